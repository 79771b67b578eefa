#pragma once
// The text parameters of a text draw request: 21 32-bit words that many screens fill,
// starting from the defaults of Init. The queued layout and the immediate path read a few
// words differently; both names are given where they do.
#include <cstdint>

struct FontDrawRequest {
    int32_t fontHandle;      // 0: font table handle; 0xFFFF = no font of the font manager
    uint32_t color;          // 1: glyph colour (ARGB)
    uint32_t addColor;       // 2 (ARGB)
    float sortDepth;         // 3: depth key
    float scale;             // 4
    float glyphScale;        // 5 (1 = none)
    float layoutWidth;       // 6: the font's layout box
    float layoutHeight;      // 7
    int32_t layer;           // 8
    int32_t blendMode;       // 9
    int32_t fixedAdvance;    // 10
    uint32_t textFlags;      // 11
    union {
        uint32_t insertFlags;   // 12, queued: 0x1000000 front, 0x2000000 tail
        uint32_t drawFlags;     // 12, immediate: sprite-list draw flags
    };
    int32_t firstChar;       // 13
    union {
        int32_t charCount;      // 14, queued: characters shown (0 or less: all)
        int32_t widthLimit;     // 14, immediate: width limit (0 or less: none)
    };
    int32_t charsPerLine;    // 15 (0 or less: no limit)
    int32_t revealLimit;     // 16 (negative: none)
    int32_t stencil;         // 17
    int32_t shader;          // 18 (-1: the default)
    union {
        int32_t laidOut;        // 19, queued: characters laid out (written back)
        float textWidth;        // 19, immediate: width of the widest line (written back)
    };
    int32_t rotation;        // 20: whole degrees

    // Font handle and colour -1, scales 1.0, blend mode 1, reveal limit and shader -1,
    // every other word 0.
    void Init();
};
static_assert(sizeof(FontDrawRequest) == 21 * 4, "a font draw request is 21 words");
