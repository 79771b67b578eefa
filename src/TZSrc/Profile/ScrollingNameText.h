#pragma once
// A one-line text (a player name) clipped to a fixed-width window: when it does not fit it
// rests 61 frames at its start, scrolls left 0.2 layout units a frame until its end shows,
// rests 61 frames there and jumps back; an ellipsis marks the cut while the end is not in
// view. Widths and offsets are layout units, 1.5 times screen units (drawn at 2/3 unless
// a caller passes its own scale). A value owned by its user; the text itself is the
// caller's, drawn each frame with the current offset.
#include <cstdint>

class GAME_CETCObjParam;

namespace Scene::Profile {

// What the marquee draws through: a UTF-16 string with the immediate font (answers the
// drawn width), a mask rectangle of a stencil value, and the measuring of a text. Tests
// install a recorder; null restores the engine's.
struct ScrollingNameDraws {
    float (*text)(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth,
                  uint32_t colour, float scale, uint32_t stencil);
    void (*mask)(float x, float y, float w, float h, uint32_t stencilWord, int32_t layer);
    float (*measure)(const char16_t* text, int32_t layer);
};
void SetScrollingNameDraws(const ScrollingNameDraws* draws);

class ScrollingNameText {
public:
    enum Phase : int32_t { kWaitStart = 0, kScrolling = 1, kWaitEnd = 2, kPaused = 3 };
    enum Alignment : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };
    static constexpr int32_t kRestFrames = 60;   // the counter's limit: a rest lasts 61 frames
    static constexpr float kSpeed = 0.2f;

    ScrollingNameText() = default;
    explicit ScrollingNameText(float width) { Construct(width); }

    void Construct(float windowWidth);
    // Paused: back to the start, held there. Unpaused: scrolling from the current offset at
    // once.
    void SetPaused(bool paused);
    // The text changed: measure it again on the next Prepare.
    void Remeasure() { measured = 0; }
    // Measures the text once (until Remeasure) and works out the anchor of an overflowing
    // centred or right-aligned text.
    void Prepare(int32_t layer, int32_t align, const char16_t* text);
    // One frame of the scroll and the ellipsis, for a text of that drawn width at (x, y).
    void Step(float textWidth, float x, float y, float depth, float scaleX, float scaleY, int32_t layer,
              uint32_t colour, uint32_t flags);
    // The text at (x - offset, y) and a frame of the scroll; the text's width as drawn.
    float Draw(const char16_t* text, float x, float y, float depth, float scale, int32_t layer, uint32_t colour,
               uint32_t flags);
    // For a script object: its position x 2/3, depth and alpha (replacing the colour's alpha),
    // its layer; the object's clip mask, then the scroll at scale 2/3.
    void DrawForObject(const GAME_CETCObjParam& object, const char16_t* text, uint32_t colour);
    // The clip of a row: from x (moved left for centred and right-aligned texts), `height`
    // tall, the window's width wide, writing the stencil value `mask`.
    static void DrawRowMask(float x, float y, float height, int32_t alignment, int32_t layer, uint8_t mask,
                            float windowWidth);

    int32_t phase = kWaitStart;
    float offset = 0.0f;
    int32_t counter = 0;
    uint8_t measured = 0;
    float anchorOffset = 0.0f;
    int32_t alignment = kLeft;
    float windowWidth = 0.0f;
};

} // namespace Scene::Profile
