#pragma once
// What the four-player and the menu-key popups share: the 8-frame zoom and fade of opening
// and closing, and the window behind the slots (black cover, window, title).
#include <cstdint>

class KeyEntryPrompt;

namespace Scene::Options {

struct KeyConfigPopupFade {
    enum State : int32_t { kOpening = 0, kClosing = 1, kActive = 2, kClosed = 3 };
    static constexpr int32_t kFrames = 8;
    static constexpr float kCentreX = 640.0f;
    static constexpr float kCentreY = 360.0f;

    int32_t counter = 0;
    int32_t limit = kFrames;
    uint8_t alpha = 0xFF;
    int32_t state = kClosed;
    float zoom = 0.0f;

    void Open();
    // One frame of opening: zoom 0, then (c - 1) / 6 x 0.52 + 0.5 (1.02 at c = 7), then 1;
    // alpha 0 below c = 6, then 127 and 255. Ends in the active state.
    void StepOpening();
    // One frame of closing: alpha (1 - c / 8) x 255; answers true when it has ended (state
    // closed).
    bool StepClosing();
    // A point of the popup zoomed about the screen centre, moving down while it closes.
    void Place(float x, float y, float out[2]) const;
};

// The cover, the window and the title text id at the popup's origin.
void DrawKeyConfigWindow(const KeyConfigPopupFade& fade, float x, float y, const char* title, float depth,
                         int32_t layer);
// The slot background "Option_KeyConfigBg_0<slot + 1>.hip" at the slot's origin; answers
// that origin (zoomed) in `out`.
void DrawKeyConfigSlot(const KeyConfigPopupFade& fade, float x, float y, int32_t slot, float out[2], float depth,
                       int32_t layer);

// The invitation of a slot nobody has joined: the dimmed window, the text strip and the
// join prompt with pad glyphs, at the slot's origin.
void DrawKeyConfigInvitation(const KeyEntryPrompt& prompt, const float origin[2], float zoom, uint8_t alpha,
                             float depth, int32_t layer);

} // namespace Scene::Options
