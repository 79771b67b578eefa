#pragma once
// The working record of one measure or draw pass of the localized-text layer, and the
// helpers the layer's passes share. The operations themselves are cons_LocalizeText's
// (cons_LocalizeText.h): layout in cons_TextLayout.cpp, tokens and lines in
// cons_TextDraw.cpp.
#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_TextMarkup.h"

struct TextDrawParam;
struct TextTransform;
class FontDrawParameterBase;
struct TextListState;

struct TextDrawContext {
    explicit TextDrawContext(TextDrawParam* r);

    TextDrawParam* request = nullptr;
    int32_t draw = 0;                        // 0 measure, 1 draw
    int32_t vertexCount = 0;                 // vertices of the list being filled
    const TextTransform* transform = nullptr;
    float depth = 0.0f;
    float shift = 0.0f;                      // the marquee's offset
    int32_t marquee = 0;
    int32_t tokenCounter = 0;
    uint32_t baseColour = 0xFFFFFFFFu;
    uint32_t finalColour = 0xFFFFFFFFu;
    FontDrawParameterBase* font = nullptr;   // spacing and line metrics
    int32_t italic = 0;
    TextListState* list = nullptr;           // where drawn quads go (drawing passes only)
};

// Text quads are 4 vertices of 24 bytes; one sprite list holds at most this many (the
// renderer refuses a record above 0x20000 bytes: an 88-byte head and tail, then 24 per
// vertex). A request that writes more goes out as several lists.
constexpr int32_t kTextListVertexCapacity = (0x20000 - 88) / 24 / 4 * 4;

// Glyph metrics are taken at two thirds of the glyph images' size.
constexpr float kTextScale = 2.0f / 3.0f;

// The horizontal slant of an italic glyph of height h: h / tan 77 degrees.
float ItalicShearOffset(float h);
