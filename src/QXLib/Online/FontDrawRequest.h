#pragma once
// The text parameters of a text draw request: 21 32-bit words that many screens fill,
// starting from the defaults of Init.
#include <cstdint>

struct FontDrawRequest {
    int32_t fontHandle;      // 0
    uint32_t color;          // 1: glyph colour (ARGB)
    uint32_t addColor;       // 2 (ARGB)
    int32_t sortDepth;       // 3
    float scale;             // 4
    float glyphScale;        // 5 (1 = none)
    float layoutWidth;       // 6: the font's layout box
    float layoutHeight;      // 7
    int32_t layer;           // 8
    int32_t blendMode;       // 9
    int32_t fixedAdvance;    // 10
    uint32_t textFlags;      // 11
    uint32_t insertFlags;    // 12
    int32_t firstChar;       // 13
    int32_t charCount;       // 14 (0 or less: all)
    int32_t charsPerLine;    // 15 (0 or less: no limit)
    int32_t revealLimit;     // 16 (negative: none)
    int32_t stencil;         // 17
    int32_t shader;          // 18 (-1: the default)
    int32_t laidOut;         // 19: written back
    int32_t rotation;        // 20: whole degrees

    // Font handle and colour -1, scales 1.0, blend mode 1, reveal limit and shader -1,
    // every other word 0.
    void Init();
};
static_assert(sizeof(FontDrawRequest) == 21 * 4, "a font draw request is 21 words");
