/*
 * Turns the bytes of a glyph table file into a checked Table view and answers measuring and glyph
 * queries from it. Parse compares the sizes in the header with the size of the data, so the later
 * readers can index records without knowing the file size. TableIndex maps a code to a record
 * number, and 0 doubles as the answer for no glyph; ReadRecord and FillAnswer then read that
 * record. The plain methods use the main table, while the Ex methods also follow escapes into the
 * extra tables once SetExtraTableData has loaded one.
 */
#include "QXLib/Text/QX_CFont_Tool.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/ByteReader.h"

namespace {

using plat::bytes::F32;
using plat::bytes::U16;
using plat::bytes::U32;

constexpr uint32_t kSquare = 0x25A1;

// Feeds breakAllowed in GetGlyph: a line may be wrapped at white space or at these four
// punctuation marks.
bool IsBreakChar(uint32_t c) { return QX_CFont_Tool::IsSpaceChar(c) || c == '.' || c == ',' || c == '?' || c == '!'; }

} // namespace

bool QX_CFont_Tool::Parse(const void* data, size_t size, Table* out)
{
    // Both layouts read header fields that end within the first 24 bytes, so this check comes
    // before any read.
    if (!data || size < 24)
        return false;
    const auto* p = static_cast<const uint8_t*>(data);
    const uint32_t type = U32(p);
    Table t;
    if (type == kTypeRange) {
        if (size < 28)
            return false;
        // The clamp keeps the unsigned file value from turning negative in the signed field.
        t.lineHeight = static_cast<int32_t>(std::min<uint32_t>(U32(p + 4), 0x7FFFFFFF));
        t.first = U16(p + 20);
        t.last = U16(p + 22);
        if (t.last < t.first)
            return false;
        // Both ends are included: first 0x20 and last 0x7E give 95 glyphs.
        t.count = uint32_t(t.last - t.first) + 1;
        // Dividing the bytes that are left, instead of multiplying the count, cannot overflow, and
        // the check for 28 above keeps the subtraction from wrapping.
        if ((size - 28) / 24 < t.count)
            return false;
        t.glyphs = p + 28;
    } else if (type == kTypeMap || type == kTypeMapPixels) {
        const float lh = F32(p + 4);
        // These types store the line height as a float. NaN fails both comparisons and becomes 0,
        // and the upper bound keeps the cast within int32_t.
        t.lineHeight = (lh >= 0.0f && lh < 2147483520.0f) ? static_cast<int32_t>(lh) : 0;
        t.last = U16(p + 20);
        // The map holds one 16-bit entry for each code from 0 to last: last 255 means 256 entries,
        // so the map ends at byte 534.
        const size_t mapEnd = 22 + 2 * (size_t(t.last) + 1);
        if (size < mapEnd + 4)
            return false;
        t.codeMap = p + 22;
        t.count = U32(p + mapEnd);
        // With pixel records each glyph costs 24 + 32 bytes. The pixel block follows all the glyph
        // records and is not interleaved with them.
        const size_t per = type == kTypeMapPixels ? 56 : 24;
        if ((size - mapEnd - 4) / per < t.count)
            return false;
        t.glyphs = p + mapEnd + 4;
        if (type == kTypeMapPixels)
            t.pixels = t.glyphs + 24 * size_t(t.count);
        // Derived so that first to last spans count codes: last 255 with 100 glyphs gives 156.
        // TableIndex does not use first when there is a code map.
        t.first = static_cast<uint16_t>(int32_t(t.last) - int32_t(t.count) + 1);
    } else {
        return false;
    }
    *out = t;
    return true;
}

int QX_CFont_Tool::SetFontData(const void* data, size_t size)
{
    Table t;
    if (!Parse(data, size, &t))
        return 0;
    m_main = t;
    return 1;
}

int QX_CFont_Tool::SetExtraTableData(int table, const void* data, size_t size)
{
    Table t;
    if (table < 0 || table >= kExtraTables || !Parse(data, size, &t))
        return 0;
    m_extra[table] = t;
    // Switches MeasureTextEx and GetGlyphEx from their fallbacks to the handling of escapes.
    m_extendedTables = 1;
    return 1;
}

int32_t QX_CFont_Tool::TableIndex(const Table& t, uint32_t code)
{
    // Covers a table that was never loaded, and also bounds the map read below, since the map has
    // exactly last + 1 entries.
    if (!t.glyphs || code > t.last)
        return 0;
    int32_t index;
    // The entry is signed, so values from 0x8000 up become negative and end as 0 in the return
    // below.
    if (t.codeMap)
        index = static_cast<int16_t>(U16(t.codeMap + 2 * size_t(code)));
    else
        index = code < t.first ? 0 : static_cast<int32_t>(code - t.first);
    // A map entry that points outside the glyph records is treated as no glyph.
    return index > 0 && uint32_t(index) < t.count ? index : 0;
}

int32_t QX_CFont_Tool::CodeToIndex(uint32_t code) const { return TableIndex(m_main, code); }

int32_t QX_CFont_Tool::ExtraCodeToIndex(int table, uint32_t code) const
{
    return table >= 0 && table < kExtraTables ? TableIndex(m_extra[table], code) : 0;
}

QX_CFont_Tool::Record QX_CFont_Tool::ReadRecord(const Table& t, int32_t index)
{
    Record r{};
    // An empty table answers with an all-zero record, so callers need no test of their own.
    if (!t.glyphs || t.count == 0)
        return r;
    // Any bad index falls back to record 0, whose metrics therefore stand in for glyphs that are
    // not found.
    if (index < 0 || uint32_t(index) >= t.count)
        index = 0;
    // Fields are read by byte offset because a map can leave the records off a 4-byte boundary:
    // last 255 puts the first one at byte 538.
    const uint8_t* p = t.glyphs + 24 * size_t(index);
    r.left = F32(p);
    r.top = F32(p + 4);
    r.right = F32(p + 8);
    r.bottom = F32(p + 12);
    // The step through int16_t restores the sign: a stored 0xFFFF becomes -1.
    r.xOffset = static_cast<int16_t>(U16(p + 16));
    r.width = static_cast<int16_t>(U16(p + 18));
    r.advance = static_cast<int16_t>(U16(p + 20));
    return r;
}

uint32_t QX_CFont_Tool::GetDisplayChar(const void* text, uint32_t flags) const
{
    if (!text)
        return 0;
    const uint32_t c = QX_TextChar(text, flags);
    // White space leaves before the lookup; otherwise a font with no record for it would show a
    // square in its place.
    if (!(flags & QX_TEXT_UTF16) || IsSpaceChar(c))
        return c;
    const int32_t index = CodeToIndex(c);
    const Record r = GetRecord(index);
    // A record with exactly these metrics counts as missing even though the table has an index for
    // it.
    const bool placeholder = r.xOffset == 0 && r.width == 1 && r.advance == 10;
    if (index == 0 || placeholder)
        return (flags & QX_TEXT_MISSING_AS_SPACE) ? 0x20 : kSquare;
    return c;
}

int32_t QX_CFont_Tool::LineBreakLength(const void* text, uint32_t flags)
{
    const uint32_t c = QX_TextChar(text, flags);
    if (c == '\n')
        return 1;
    // UTF-16 text also breaks at carriage return + line feed and at a typed backslash followed by
    // n, each taking two units. Callers have already ruled out the terminator at `text`, so
    // peeking one unit ahead stays within the string.
    if (flags & QX_TEXT_UTF16) {
        const uint32_t next = QX_TextChar(text, flags, 1);
        if ((c == '\r' && next == '\n') || (c == '\\' && next == 'n'))
            return 2;
    }
    return 0;
}

int32_t QX_CFont_Tool::StepOf(const Table& t, int32_t index, uint32_t flags) const
{
    const Record r = ReadRecord(t, index);
    // The pen moves by the bare glyph width or by offset plus advance: offset 2 and advance 12
    // give 14. Character spacing is left to the callers.
    return (flags & QX_TEXT_WIDTH_STEP) ? r.width : r.xOffset + r.advance;
}

int32_t QX_CFont_Tool::MeasureText(const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                                   int32_t lineSpacing, uint32_t flags)
{
    const int32_t lineStep = m_main.lineHeight + lineSpacing;
    // Height starts at one line, so empty or null text still measures one line high. With line
    // height 20 and spacing 4, two lines give 48.
    int32_t w = 0, h = lineStep, x = 0, y = lineStep, count = 0;
    const void* p = text;
    while (p && QX_TextChar(p, flags) != 0) {
        const uint32_t c = QX_TextChar(p, flags);
        if (const int32_t n = LineBreakLength(p, flags)) {
            x = 0;
            y += lineStep;
            p = QX_TextAdvance(p, flags, n);
        } else if ((flags & QX_TEXT_UTF16) && c == '^' &&
                   (QX_TextChar(p, flags, 1) == 'm' ||
                    (QX_TextChar(p, flags, 1) == 'd' && QX_TextChar(p, flags, 2) == 'q'))) {
            // An inline tag up to the next ';': one glyph of no width.
            const char16_t* q = static_cast<const char16_t*>(p);
            // An unclosed tag runs to the terminator. The ';' is skipped only if found, so p then
            // rests on the terminator and the outer loop ends.
            while (*q && *q != u';')
                ++q;
            if (*q)
                ++q;
            p = q;
            ++count;
        } else {
            ++count;
            int32_t index;
            // In byte text a byte from 0x80 up starts a two-byte character, measured with record
            // 0. If the terminator follows at once, only one byte is taken, so the loop cannot
            // step over the end.
            if (!(flags & QX_TEXT_UTF16) && c >= 0x80) {
                index = 0;
                p = QX_TextAdvance(p, flags, QX_TextChar(p, flags, 1) ? 2 : 1);
            } else {
                index = CodeToIndex(c);
                p = QX_TextAdvance(p, flags, 1);
            }
            // Spacing follows every glyph, the last one too: three steps of 10 with spacing 2
            // measure 36.
            x += StepOf(m_main, index, flags) + charSpacing;
        }
        // x restarts at each break, so w keeps the widest line.
        w = std::max(w, x);
        h = std::max(h, y);
    }
    if (outWidth)
        *outWidth = w;
    if (outHeight)
        *outHeight = h;
    return count;
}

bool QX_CFont_Tool::GetPixelRect(int32_t index, int32_t out[4]) const
{
    if (!m_main.pixels || index < 0 || uint32_t(index) >= m_main.count)
        return false;
    // Pixel records are 32 bytes apart; the rectangle is in the first 16.
    const uint8_t* p = m_main.pixels + 32 * size_t(index);
    if constexpr (std::endian::native == std::endian::little) {
        // One 16-byte store: the text layer reads the four back at once, per glyph, and a
        // wide read of four separate narrow stores waits for them to retire.
        std::memcpy(out, p, 16);
    } else {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<int32_t>(U32(p + 4 * i));
    }
    return true;
}

void QX_CFont_Tool::FillAnswer(const Table& t, int32_t index, QX_TextLayout* out) const
{
    const Record r = ReadRecord(t, index);
    out->xOffset = r.xOffset;
    out->width = r.width;
    out->advance = r.advance;
    out->lineHeight = t.lineHeight;
    out->pixelLeft = out->pixelRight = out->pixelTop = out->pixelBottom = 0;
    // Index 0 keeps the metrics of record 0 but gets an empty texture rectangle, so a missing
    // glyph can still take up room in the line.
    if (index == 0) {
        out->left = out->right = out->top = out->bottom = 0.0f;
        return;
    }
    const float W = m_textureWidth > 0.0f ? m_textureWidth : 1024.0f;
    const float H = m_textureHeight > 0.0f ? m_textureHeight : 1024.0f;
    if (t.pixels) {
        const uint8_t* p = t.pixels + 32 * size_t(index);
        out->pixelLeft = static_cast<int32_t>(U32(p));
        out->pixelRight = static_cast<int32_t>(U32(p + 4));
        out->pixelTop = static_cast<int32_t>(U32(p + 8));
        out->pixelBottom = static_cast<int32_t>(U32(p + 12));
        // Texel edges become texture coordinates without an inset: 256 in a texture 1024 wide
        // gives 0.25.
        out->left = float(out->pixelLeft) / W;
        out->right = float(out->pixelRight) / W;
        out->top = float(out->pixelTop) / H;
        out->bottom = float(out->pixelBottom) / H;
        return;
    }
    // Stored coordinates are pulled in by half a texel on each side, which keeps linear filtering
    // from picking up neighbouring glyphs. At width 1024 that is about 0.00049.
    out->left = r.left + 0.5f / W;
    out->right = r.right - 0.5f / W;
    out->top = r.top + 0.5f / H;
    out->bottom = r.bottom - 0.5f / H;
}

const void* QX_CFont_Tool::GetGlyph(const void* text, QX_TextLayout* out, uint32_t flags)
{
    if (!text || !out)
        return nullptr;
    // Cleared before the end test, so both flags are valid even when null reports the end of the
    // text.
    out->lineBreak = 0;
    out->breakAllowed = 0;
    const uint32_t c = QX_TextChar(text, flags);
    if (c == 0)
        return nullptr;
    int32_t brk = LineBreakLength(text, flags);
    // LineBreakLength does not count a lone carriage return, so the flag is handled here. This is
    // the one case that sets lineBreak.
    if (!brk && c == '\r' && (flags & QX_TEXT_LONE_CR_BREAK)) {
        brk = 1;
        out->lineBreak = 1;
    }
    if (brk) {
        // A break has zero metrics; the texture rectangle in `out` keeps its earlier values.
        out->xOffset = out->advance = out->width = out->lineHeight = 0;
        return QX_TextAdvance(text, flags, brk);
    }
    int32_t index;
    const void* next;
    if (flags & QX_TEXT_UTF16) {
        out->breakAllowed = IsBreakChar(c) ? 1 : 0;
        index = CodeToIndex(c);
        if (index == 0 && !IsSpaceChar(c))
            index = CodeToIndex((flags & QX_TEXT_MISSING_AS_SPACE) ? 0x20 : kSquare);
        next = QX_TextAdvance(text, flags, 1);
    } else if (c >= 0x80) {
        index = 0;
        next = QX_TextAdvance(text, flags, QX_TextChar(text, flags, 1) ? 2 : 1);
    } else {
        out->breakAllowed = IsBreakChar(c) ? 1 : 0;
        index = CodeToIndex(c);
        next = QX_TextAdvance(text, flags, 1);
    }
    FillAnswer(m_main, index, out);
    return next;
}

int32_t QX_CFont_Tool::MeasureTextEx(int32_t table, const void* text, int32_t* outWidth, int32_t* outHeight,
                                     int32_t charSpacing, int32_t lineSpacing, uint32_t flags, int32_t* outTableCount)
{
    if (!m_extendedTables)
        return QX_CFontBase::MeasureTextEx(table, text, outWidth, outHeight, charSpacing, lineSpacing, flags,
                                           outTableCount);
    // Line height comes from the main table, even for lines with glyphs from extra tables.
    const int32_t lineStep = m_main.lineHeight + lineSpacing;
    int32_t w = 0, h = lineStep, x = 0, y = lineStep, count = 0, tableCount = 0;
    const void* p = text;
    while (p && QX_TextChar(p, flags) != 0) {
        const uint32_t c = QX_TextChar(p, flags);
        if (const int32_t n = LineBreakLength(p, flags)) {
            x = 0;
            y += lineStep;
            p = QX_TextAdvance(p, flags, n);
        } else {
            ++count;
            int32_t which = 0, index;
            // An escape takes three units: kExtraEscape, '2' and a code measure one glyph from
            // m_extra[1]. The tests run left to right and stop at a terminator, and an incomplete
            // escape is measured as an ordinary character.
            if ((flags & QX_TEXT_UTF16) && c == kExtraEscape && QX_TextChar(p, flags, 1) >= '1' &&
                QX_TextChar(p, flags, 1) <= '4' && QX_TextChar(p, flags, 2) != 0) {
                which = static_cast<int32_t>(QX_TextChar(p, flags, 1) - '0');
                index = ExtraCodeToIndex(which - 1, QX_TextChar(p, flags, 2));
                x += StepOf(m_extra[which - 1], index, flags) + charSpacing;
                p = QX_TextAdvance(p, flags, 3);
            } else if (!(flags & QX_TEXT_UTF16) && c >= 0x80) {
                x += StepOf(m_main, 0, flags) + charSpacing;
                p = QX_TextAdvance(p, flags, QX_TextChar(p, flags, 1) ? 2 : 1);
            } else {
                x += StepOf(m_main, CodeToIndex(c), flags) + charSpacing;
                p = QX_TextAdvance(p, flags, 1);
            }
            // Table 0 is the main table and 1 to 4 are the extra ones, so `table` uses the numbers
            // of the selector, not the array index.
            if (which == table)
                ++tableCount;
        }
        w = std::max(w, x);
        h = std::max(h, y);
    }
    if (outWidth)
        *outWidth = w;
    if (outHeight)
        *outHeight = h;
    // Escapes exist only in UTF-16 text, so byte text reports the full count whatever `table` is.
    if (outTableCount)
        *outTableCount = (flags & QX_TEXT_UTF16) ? tableCount : count;
    return count;
}

const void* QX_CFont_Tool::GetGlyphEx(const void* text, QX_TextLayout* out, uint32_t flags)
{
    if (!m_extendedTables)
        return GetGlyph(text, out, flags);
    if (!text || !out)
        return nullptr;
    const uint32_t c = QX_TextChar(text, flags);
    if (c == 0)
        return nullptr;
    out->table = 0;
    if (const int32_t n = LineBreakLength(text, flags)) {
        out->xOffset = out->advance = out->width = out->lineHeight = 0;
        return QX_TextAdvance(text, flags, n);
    }
    if ((flags & QX_TEXT_UTF16) && c == kExtraEscape && QX_TextChar(text, flags, 1) >= '1' &&
        QX_TextChar(text, flags, 1) <= '4' && QX_TextChar(text, flags, 2) != 0) {
        const int32_t which = static_cast<int32_t>(QX_TextChar(text, flags, 1) - '0');
        // The metrics and line height come from the extra table, but FillAnswer scales by the one
        // texture size the font holds.
        FillAnswer(m_extra[which - 1], ExtraCodeToIndex(which - 1, QX_TextChar(text, flags, 2)), out);
        out->table = which;
        return QX_TextAdvance(text, flags, 3);
    }
    if (!(flags & QX_TEXT_UTF16) && c >= 0x80) {
        FillAnswer(m_main, 0, out);
        return QX_TextAdvance(text, flags, QX_TextChar(text, flags, 1) ? 2 : 1);
    }
    // No square is substituted here: a missing code answers with the metrics of record 0 and an
    // empty rectangle.
    FillAnswer(m_main, CodeToIndex(c), out);
    return QX_TextAdvance(text, flags, 1);
}
