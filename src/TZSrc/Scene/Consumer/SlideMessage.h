#pragma once
// The slide message: a one-line banner that slides in from the right edge near the top of
// the screen, stays while its timer runs and slides out. The online flow, the pad layer (a
// pad disconnected), the scene framework and the save sequence request it by text id. The
// consumer layer's per-frame update steps and draws it (SlideMessage::Step, then Draw).
#include <cstdint>

struct SlideMessage {
    static constexpr int32_t kRenderLayer = 283;
    static constexpr float kTop = 24.0f;
    static constexpr float kHeight = 85.333374f;   // 128 x 2/3
    static constexpr float kMinWidth = 400.0f;     // 600 x 2/3
    static constexpr int32_t kStepWidth = 80;
    static constexpr int32_t kHeldTimer = 5;       // a stepped banner lives while re-requested

    char textId[64] = {};
    int32_t timer = 0;
    float level = 0.0f;     // 0..1: slide-in fraction and alpha
    int32_t step = 0;       // the banner is narrower by step x 80 pixels
    int32_t restart = 0;    // a new request waits for its timer to be measured
    int32_t number = 0;     // the text's number (the pad number of a pad notice)

    static SlideMessage& GetInstance();

    // A different text starts the slide-in over (level 0); the text is copied (at most 63
    // characters). With step non-zero the banner stays for 5 frames (the caller repeats
    // the call to keep it); with step 0 its timer is measured on the next Step.
    void Set(const char* id, int32_t newStep);
    // Measures a restarted request (once the resident set is built; until then nothing
    // moves), then runs the timer and eases the level in, or lets it fall to 40 % a frame.
    void Step();
    // The banner and its text; nothing while the level is below 0.01, the resident set is
    // not built or a request waits.
    void Draw() const;
};

// A different text starts the slide-in over; the timer is measured on the next step.
void RequestSlideMessage(const char* textId);
// A different number starts the slide-in over; then SlideMessage::Set.
void SetSlideMessage(const char* textId, int32_t step, int32_t number);

// The notice log's line: the sub-line (a literal, skipped when null) then the line (a text
// id), both with a drop shadow, right-aligned so that they end at 1000 - x, over the
// "tz15miniwaku_tips.hip" panel.
void DrawNoticeLine(const char* line, const char* subLine, float x, float y, uint32_t panelColour,
                    uint32_t textColour, int32_t renderLayer);
