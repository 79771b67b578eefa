#pragma once
// The icon sheet's glyphs by name and their metrics, and the small helpers the 2D screens
// share (keyframe curve, quad vertices, version label). The sheet is "icon.hip": cells of
// 63 x 63 texels, 14 to a row, on a 1024 x 2048 texture.
#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_Name32.h"

struct RC_SpriteListVertex;

constexpr int32_t kIconCell = 63;
constexpr int32_t kIconsPerRow = 14;
constexpr float kIconSheetWidth = 1024.0f;
constexpr float kIconSheetHeight = 2048.0f;

// The keyboard key names a "Key..." glyph name is looked up in (116, "KeyA" ... "KeyEquals").
constexpr int32_t kKeyNameCount = 116;
const char* GetKeyName(int32_t key);   // null outside 0..115

// What the button-glyph display (installed by the UI layer) answers about key glyphs.
struct ButtonGlyphHooks {
    // The icon of keyboard key `key` for input style `style`.
    int32_t (*getKeyGlyph)(int32_t key, int32_t style) = nullptr;
    // The action of a glyph icon for an input style; 24 when it is no action glyph.
    int32_t (*findGlyphAction)(int32_t glyph, int32_t style) = nullptr;
    // The display's crossfade factor, 0..1.
    float (*getGlyphCrossfade)() = nullptr;
    // The glyph of the keyboard key bound to the action of action glyph `icon`.
    int32_t (*getActionKeyGlyph)(int32_t icon) = nullptr;
};
void SetButtonGlyphHooks(const ButtonGlyphHooks* hooks);   // null: none installed
int32_t GetKeyGlyph(int32_t key, int32_t style);           // 0 without a display
int32_t FindGlyphAction(int32_t glyph, int32_t style);     // 24 without a display
float GetGlyphCrossfade();                                 // 0 without a display
int32_t GetActionKeyGlyph(int32_t icon);                   // 0 (no key) without a display

// The icon of a glyph name; 0 for a name not in the table. "Random" picks one of the 24 pad
// icons from random stream 0.
int32_t GetIconIndexByName(Name32 name);
// The icon of pad button code 5..24 (low 8 bits, signed); -1 for any other code.
int32_t GetPadGlyphIndex(int32_t code);
// Advance width, y offset and x offset of an icon; null pointers are skipped.
void GetIconGlyphMetrics(int32_t icon, int32_t* width, int32_t* yOffset, int32_t* xOffset);
// The name the UI layer uses for the same call.
inline constexpr void (&GetIconMetrics)(int32_t, int32_t*, int32_t*, int32_t*) = GetIconGlyphMetrics;

// Texture coordinates of icon `icon` on the sheet: u left, u right, v top, v bottom, with v
// negated as the screen-sprite requests take it.
void GetIconTexCoords(int32_t icon, float out[4]);

// Keys (0, value0), (t1, value1) ... (t4, value4); unused keys are -1. Linear inside each
// segment, the frame clamped to 0..last key.
float InterpolateThreePhase(int32_t frame, float value0, int32_t t1, float value1, int32_t t2, float value2,
                            int32_t t3, float value3, int32_t t4, float value4);

// Appends the quad's four vertices (top-left, top-right, bottom-left, bottom-right).
void AppendQuad(RC_SpriteListVertex* vertices, int32_t* count, float left, float right, float top, float bottom,
                float uLeft, float uRight, float vTop, float vBottom, uint32_t colour);

// "Ver.1.%02d" into a zeroed 16-byte buffer.
void GetVersionLabel(char out[16], int32_t index);
