/*
 * Measures text and places characters for fonts whose sheet is a regular grid. MeasureText and
 * GetGlyph step through a string with the same rules for line breaks and two-byte characters, so
 * both split it alike; subclasses supply the cell number and the glyph's offset, width and
 * advance.
 */
#include "TZSrc/Text/TZ_CFontBase.h"

#include "TZSrc/Text/SystemFontCells.h"

#include <algorithm>
#include <cstring>

// 0 means no break. In 8-bit text a carriage return is an ordinary character.
int32_t TZ_CFontBase::LineBreakLength(const void* text, uint32_t flags)
{
    const uint32_t c = QX_TextChar(text, flags);
    if (c == '\n')
        return 1;
    const uint32_t next = QX_TextChar(text, flags, 1);
    if (c == '\\' && next == 'n')
        return 2;
    if ((flags & QX_TEXT_UTF16) && c == '\r' && next == '\n')
        return 2;
    return 0;
}

int32_t TZ_CFontBase::MeasureText(const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                                  int32_t lineSpacing, uint32_t flags)
{
    // A larger lineSpacing tightens the lines: cells of 36 with 4 give a step of 32, and two lines
    // measure 64. charSpacing is added after the last character too.
    const int32_t lineStep = m_cellHeight - lineSpacing;
    int32_t w = 0, h = lineStep, x = 0, y = lineStep, count = 0;
    const void* p = text;
    while (p && QX_TextChar(p, flags) != 0) {
        if (const int32_t n = LineBreakLength(p, flags)) {
            x = 0;
            y += lineStep;
            p = QX_TextAdvance(p, flags, n);
        } else {
            ++count;
            const int32_t step = (flags & QX_TEXT_WIDTH_STEP) ? GetGlyphWidth(p, flags)
                                                               : GetGlyphAdvance(p, flags) + GetGlyphOffset(p, flags);
            x += step + charSpacing;
            // A lead byte followed by the terminator counts as one unit, so the step cannot jump
            // past the end of the text.
            const bool pair = !(flags & QX_TEXT_UTF16) && QX_TextChar(p, flags) >= 0x80 && QX_TextChar(p, flags, 1);
            p = QX_TextAdvance(p, flags, pair ? 2 : 1);
        }
        w = std::max(w, x);
        h = std::max(h, y);
    }
    if (outWidth)
        *outWidth = w;
    if (outHeight)
        *outHeight = h;
    return count;
}

const void* TZ_CFontBase::GetGlyph(const void* text, QX_TextLayout* out, uint32_t flags)
{
    if (!text || !out)
        return nullptr;
    out->lineBreak = 0;
    out->breakAllowed = 0;
    uint32_t c = QX_TextChar(text, flags);
    if (c == 0)
        return nullptr;
    if (const int32_t n = LineBreakLength(text, flags)) {
        // A break takes no room and leaves the texture coordinates as they were.
        out->xOffset = out->advance = out->width = out->lineHeight = 0;
        return QX_TextAdvance(text, flags, n);
    }
    int32_t units = 1;
    if (c >= 0x80) {
        // Characters outside the cell sheet are drawn as a space.
        if (!(flags & QX_TEXT_UTF16) && QX_TextChar(text, flags, 1))
            units = 2;
        // Only the cell lookups see the space; offset, width and advance are still asked for with
        // the original text.
        c = ' ';
    }
    const int32_t cell = GetCellIndex(c);
    const int32_t column = m_columns > 0 ? cell % m_columns : 0;
    const int32_t row = m_columns > 0 ? cell / m_columns : 0;
    const int32_t cw = GetCellWidth(c), ch = GetCellHeight(c);
    out->advance = GetGlyphAdvance(text, flags);
    out->xOffset = GetGlyphOffset(text, flags);
    out->width = GetGlyphWidth(text, flags);
    out->lineHeight = ch;
    const float tw = static_cast<float>(m_textureWidth), th = static_cast<float>(m_textureHeight);
    // For the system font 'C' is cell 12, so column 0 and row 1: left 0, right 30/512, top 36/512,
    // bottom 72/512.
    out->left = static_cast<float>(uint32_t(cw * column + out->xOffset)) / tw;
    out->right = static_cast<float>(uint32_t(cw * column + out->xOffset + out->width)) / tw;
    out->top = static_cast<float>(uint32_t(ch * row)) / th;
    out->bottom = static_cast<float>(uint32_t(ch * (row + 1))) / th;
    return QX_TextAdvance(text, flags, units);
}

int32_t TZ_CFont_SystemFont::GetCellIndex(uint32_t ch) const { return SystemFontCell(ch); }
