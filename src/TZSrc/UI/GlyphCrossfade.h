#pragma once
// What the legacy icon drawer asks of the button-glyph display: which pad glyphs stand for
// an action, the keyboard glyph of a key, how far the display has faded from pad glyphs to
// key glyphs this frame, and which input style it shows. The display (input-guide glyphs)
// answers them; until it is installed the consumer layer's hooks answer
// (SetButtonGlyphHooks in TZSrc/Scene/Consumer/cons_IconGlyph.h): no action glyphs, icon 0
// for keys, no crossfade.
#include <cstdint>

// The action of glyph icon `glyph` for input style `style`; 24 when it is no action glyph.
int32_t FindGlyphAction(int32_t glyph, int32_t style);
// The icon of keyboard key `key` for input style `style`.
int32_t GetKeyGlyph(int32_t key, int32_t style);
// The crossfade factor, 0 (pad glyphs) to 1 (key glyphs).
float GetGlyphCrossfade();
// The display's input style word (pad or keyboard display), which the icon drawer reads to
// find the key bound to an action glyph; 0 until the display sets it.
extern int32_t GlyphInputStyle;
