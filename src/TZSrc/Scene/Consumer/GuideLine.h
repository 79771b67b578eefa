#pragma once
// The two guide lines: one-line control guides that screens refresh each frame while they
// want one shown. A line holds its text with a fade and an eased bar extent, and hands the
// text to its slot of the static windows' guide display (guide line A to the first slot,
// B to the second). The consumer layer's update runs a line while its hold timer runs.
#include <cstdint>

struct GuideLine {
    static constexpr int32_t kHoldFrames = 3;

    int32_t holdTimer = 0;
    int32_t channel = 0;          // 0: the display's first slot, 1: its second
    float alpha = 0.0f;
    char texts[2][64] = {};       // the current text, the previous one
    int32_t frameCounters[2] = {};
    float fades[2] = {};          // the current text rises, the previous one falls
    float textWidths[2] = {};
    int32_t widthValid[2] = {};
    int32_t x = 0;                // eased left edge of the bar
    int32_t width = 0;            // eased width of the bar
    int32_t showOverWindows = 0;  // non-zero: stays shown while a message window is open
    int32_t spare = 0;

    // Guide line A (channel 0) and B (channel 1).
    static GuideLine& GetA();
    static GuideLine& GetB();

    // Keeps the line alive for three frames; only a caller holding the top exclusive UI
    // name changes its text (and switches its display slot on, pointed at that text).
    void SetText(int32_t ignored, const char text[64], const char* callerName);
    void Update();
    // Everything back to rest (x 1400) and the line's display slot switched off.
    void Reset();
};

// The consumer layer's steps: A then B while their hold timers run; both reset.
void UpdateGuideLines();
void ResetGuideLines();
