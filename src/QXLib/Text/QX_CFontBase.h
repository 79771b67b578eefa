#pragma once
// The engine's font interface. A font answers how large a text is and, character by
// character, which part of its texture to draw and how far the pen moves on. Fonts live in
// the font manager's table and are created by factories.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

// Text flags every text operation takes.
constexpr uint32_t QX_TEXT_WIDTH_STEP = 0x00010000u;     // a glyph's step is its width alone
constexpr uint32_t QX_TEXT_UTF16 = 0x00020000u;          // 16-bit characters; else bytes (0x80 and above start a pair)
constexpr uint32_t QX_TEXT_LONE_CR_BREAK = 0x00040000u;  // a carriage return without line feed ends the line
constexpr uint32_t QX_TEXT_MISSING_AS_SPACE = 0x10000000u;   // a character without glyph shows as a space, not U+25A1

// What a font says about one character (the text layout record, 15 words).
struct QX_TextLayout {
    float left, right, top, bottom;   // texture coordinates
    int32_t xOffset;
    int32_t advance;
    int32_t width;
    int32_t lineHeight;
    int32_t lineBreak;      // 1 after a lone carriage return under QX_TEXT_LONE_CR_BREAK
    int32_t breakAllowed;   // 1 for space characters and . , ? !
    int32_t table;          // 0 main table, 1-4 an extra table
    int32_t pixelLeft, pixelRight, pixelTop, pixelBottom;   // texels (fonts with pixel records)
};
static_assert(sizeof(QX_TextLayout) == 15 * 4, "the text layout record is 15 words");

// All words 0 except the line-break mark, which starts at 1.
void InitTextLayout(QX_TextLayout* layout);

class QX_CFontBase : public QX_CResourceItem {
public:
    QX_CFontBase() = default;
    ~QX_CFontBase() override = default;

    virtual float GetLineHeight() const = 0;
    // Measures a zero-terminated text; answers the number of glyphs.
    virtual int32_t MeasureText(const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                                int32_t lineSpacing, uint32_t flags) = 0;
    // Describes the character at `text`; answers the position of the next character, or
    // null at the end of the text.
    virtual const void* GetGlyph(const void* text, QX_TextLayout* out, uint32_t flags) = 0;
    // MeasureText with the count also written to *outTableCount (the table is ignored here).
    virtual int32_t MeasureTextEx(int32_t table, const void* text, int32_t* outWidth, int32_t* outHeight,
                                  int32_t charSpacing, int32_t lineSpacing, uint32_t flags, int32_t* outTableCount);
    // GetGlyph here.
    virtual const void* GetGlyphEx(const void* text, QX_TextLayout* out, uint32_t flags);

    // The per-character layout the text drawers call.
    const void* LayoutCharacter(const void* text, QX_TextLayout* out, uint32_t flags) { return GetGlyph(text, out, flags); }

    int32_t m_textureHandle = 0;      // texture list of the font image
    uint32_t m_extendedTables = 0;    // 0: the main table only
    int32_t m_baseWords[4] = {};
};

// Reads the character at a text position: a 16-bit unit, or a byte.
inline uint32_t QX_TextChar(const void* text, uint32_t flags, int32_t offset = 0)
{
    if (!text)
        return 0;
    if (flags & QX_TEXT_UTF16)
        return static_cast<const char16_t*>(text)[offset];
    return static_cast<const uint8_t*>(text)[offset];
}
// The position `n` characters further.
inline const void* QX_TextAdvance(const void* text, uint32_t flags, int32_t n)
{
    if (flags & QX_TEXT_UTF16)
        return static_cast<const char16_t*>(text) + n;
    return static_cast<const uint8_t*>(text) + n;
}
