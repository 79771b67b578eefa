#pragma once
// The open and close animation the character menu's popups share: on Open the window zooms
// from half size past full size (1.02) and settles within 8 updates while the screen shade
// fades in; on Close it fades out while sliding 80 (2D units) down in 7 updates. `opened`
// and `closed` are raised on exactly the update their counter reaches 0; the owner polls
// them after each update. Each popup and view runs its own copy.
#include <cstdint>

namespace Scene::CharaMenu {

struct PopupAnimation {
    static constexpr int32_t kOpenUpdates = 8;
    static constexpr int32_t kCloseUpdates = 7;
    static constexpr float kSlide = 80.0f;
    // The 2D screen's centre, which the opening window moves toward.
    static constexpr float kCentreX = 640.0f;
    static constexpr float kCentreY = 360.0f;

    int32_t openCounter = -1;
    int32_t closeCounter = -1;
    int32_t opened = 0;
    int32_t closed = 0;
    float scale = 1.0f;
    uint8_t openAlpha = 255;
    float slide = 0.0f;
    uint8_t closeAlpha = 255;
    uint8_t shadeOpenAlpha = 255;
    uint8_t shadeCloseAlpha = 255;

    void Reset() { *this = PopupAnimation(); }
    // Starts the opening (a running close is dropped).
    void Open();
    // Starts the closing.
    void Close() { closeCounter = kCloseUpdates; }
    // One update: the counters step, the flags and the phase's values follow.
    void Step();

    bool IsOpening() const { return openCounter >= 0; }
    bool IsRunning() const { return openCounter >= 0 || closeCounter >= 0; }
    // The content's alpha of the phase: openAlpha while opening, else closeAlpha.
    uint8_t Alpha() const { return IsOpening() ? openAlpha : closeAlpha; }
    uint8_t ShadeAlpha() const { return IsOpening() ? shadeOpenAlpha : shadeCloseAlpha; }
    // A point (2D units) as the phase places it: moved toward the centre by the scale while
    // opening, slid down while closing (the slide is 0 when idle).
    float PlaceX(float x) const { return IsOpening() ? kCentreX - (kCentreX - x) * scale : x; }
    float PlaceY(float y) const { return IsOpening() ? kCentreY - (kCentreY - y) * scale : y + slide; }
};

// The screen shade under a popup: the whole 2D screen darkened with the phase's shade alpha,
// just behind the popup's depth.
void DrawPopupShade(const PopupAnimation& anim, float depth, int32_t layer);

} // namespace Scene::CharaMenu
