#pragma once
// The layer's one proportional bitmap font, for short ASCII titles and headings: the
// resident images "tz4font0.dds" (plain) and "tz4font0hikari.hip" (glow, glyphs 3 texels
// larger on each side), cells of 50 x 50 texels (cons_BitmapFontCells.h). Glyph widths are
// 50 + 2 x (the character's base adjustment + its debug parameter 930 + entry), read afresh
// on every call, so the debug menu tunes the spacing live.
#include <cstdint>

// Draws (draw non-zero) or only measures `text` and answers its advance in pixels; 0 when
// the font image is not in the resident set. x is the left end of the base position (align
// 0), its centre (1) or its right end (2); y, truncated to a whole pixel, the top edge. Every
// character advances scaleX, a glyph also its width times scaleX, a space 8 x scaleX; the
// comma and bytes without a glyph advance only scaleX. Glyph lines are 50 x scaleY tall. The
// reserved words are ignored.
float DrawBitmapText(int32_t reserved1, int32_t reserved2, const char* reserved3, int32_t reserved4,
                     int32_t reserved5, const char* text, int32_t reserved6, float x, float y, float depth,
                     uint32_t colour, int32_t mode, int32_t renderLayer, int32_t align, int32_t glow, float scaleX,
                     float scaleY, int32_t reserved7, int32_t draw, int32_t reserved8);

// The texel width of character `c`'s glyph with the current debug adjustments; 0 for a
// character without a glyph.
int32_t BitmapGlyphWidth(char c);
