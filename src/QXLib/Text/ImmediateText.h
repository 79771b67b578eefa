#pragma once
// Text laid out and drawn at once: a UTF-16 string with one of the localized-text layer's
// two fonts, wrapped or cut at a width limit, aligned, optionally transformed, and
// submitted as one sprite list. Strings drawn with a loaded font go to the font manager's
// queue instead.
#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/QX_CFontBase.h"

#include <cstdint>

class IFontDrawParameter;
class QX_CFont_Tool;

// Text flags of the immediate path (request word 11).
constexpr uint32_t QX_TEXTFLAG_CENTRE = 0x1;
constexpr uint32_t QX_TEXTFLAG_RIGHT = 0x2;       // only without QX_TEXTFLAG_CENTRE
constexpr uint32_t QX_TEXTFLAG_MIDDLE = 0x100;
constexpr uint32_t QX_TEXTFLAG_BOTTOM = 0x200;    // only without QX_TEXTFLAG_MIDDLE
constexpr uint32_t QX_TEXTFLAG_UTF16 = 0x20000;
constexpr uint32_t QX_TEXTFLAG_AT_ONCE = 0x80000;

// Layout modes.
constexpr int32_t QX_TEXT_WRAP = 0;
constexpr int32_t QX_TEXT_ELLIPSIS = 1;
constexpr int32_t QX_TEXT_NO_LIMIT = 2;

constexpr char16_t kEllipsis = 0x2026;
constexpr int32_t kImmediateVertexCapacity = 4096;
constexpr int32_t kImmediateVertexStop = 4080;
constexpr int32_t kImmediateShader = 50;

struct RC_SpriteListVertex;

// Whether the player's language is Chinese or Korean (glyphs are then looked up in those forms);
// the save layer installs the query at start-up, until then the answer is no.
void QX_SetTextLanguageQuery(bool (*chineseOrKorean)());
bool QX_IsTextLanguageChineseOrKorean();

// What a glyph is drawn with.
struct GlyphContext {
    QX_CFont_Tool* font = nullptr;
    float scale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    IFontDrawParameter* parameter = nullptr;
};

// Measures one glyph and, with `build` and a vertex pointer, writes its four corners.
void BuildGlyphQuad(bool build, const GlyphContext& context, RC_SpriteListVertex* out, float penX, float penY,
                    const QX_TextLayout& layout, uint32_t code, bool notFirstOnLine, float* outAdvance,
                    int32_t* outVertexCount);

// Lays out and submits; writes the widest line's width to request word 19 and returns it.
float LayoutFontText(const char16_t* text, float x, float y, FontDrawRequest* request, int32_t fontIndex,
                     const float* world, int32_t mode);

// The width LayoutFontText would give the text without a width limit; nothing is drawn.
float MeasureFontText(const char16_t* text, const FontDrawRequest& request, int32_t fontIndex);

// At once (font handle 0xFFFF or QX_TEXTFLAG_AT_ONCE): LayoutFontText's width; otherwise the
// string is queued in the font manager and 0 is returned.
float DrawFontText(const char16_t* text, float x, float y, FontDrawRequest* request, const float* world,
                   int32_t fontIndex, int32_t mode);
float DrawFontTextInWidth(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, uint32_t colour,
                          float scale, int32_t widthLimit, int32_t mode);
float DrawFontTextEx(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth,
                     uint32_t colour, float scale, int32_t widthLimit, int32_t stencil, const float* world,
                     int32_t fontIndex, int32_t mode);
void DrawFontTextPlain(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth,
                       uint32_t colour);
