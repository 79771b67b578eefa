/*
 * Turns glyph tables into little-endian bytes and builds such a table, with its atlas image, from
 * a font face. BuildToolFont gathers the codes, rasterises them all to settle one cell height,
 * then packs the cells into rows and records each rectangle in the description. It passes the
 * finished description to WriteToolFont, which answers an inconsistent one with an empty vector;
 * BuildToolFont reports that as a failure.
 */
#include "font/ToolFontWriter.h"

#include "platform/Font.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace font_tools {
namespace {

class Bytes {
public:
    // Takes 32 bits but keeps the low 16, low byte first, so U32 can hand over its two halves
    // directly.
    void U16(uint32_t v)
    {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Zero(size_t n) { b.insert(b.end(), n, 0); }
    std::vector<uint8_t> b;
};

// One record is 24 bytes: four floats, three 16-bit metrics and a zero 16-bit field. A negative
// xOffset is stored as its two's complement, so -2 becomes 0xFFFE.
void Glyph(Bytes& w, const ToolGlyph& g)
{
    w.F32(g.left);
    w.F32(g.top);
    w.F32(g.right);
    w.F32(g.bottom);
    w.U16(uint16_t(g.xOffset));
    w.U16(uint16_t(g.width));
    w.U16(uint16_t(g.advance));
    w.U16(0);
}

} // namespace

std::vector<uint8_t> WriteToolFont(const ToolFontDesc& d)
{
    Bytes w;
    w.U32(d.type);
    if (d.type == kTypeRange) {
        // Both ends of the range count: codes 0x20 to 0x7E need 95 glyphs. The order test comes
        // first because a reversed range would give a meaningless count.
        if (d.lastCode < d.firstCode || d.glyphs.size() != size_t(d.lastCode - d.firstCode + 1))
            return {};
        w.U32(uint32_t(d.lineHeight));
        w.Zero(12);
        w.U16(d.firstCode);
        w.U16(d.lastCode);
        w.Zero(4);
        for (const ToolGlyph& g : d.glyphs)
            Glyph(w, g);
        return w.b;
    }
    if (d.type != kTypeMap && d.type != kTypeMapPixels)
        return {};
    if (d.codeMap.size() != size_t(d.lastCode) + 1)
        return {};
    w.F32(d.lineHeight);
    w.Zero(12);
    w.U16(d.lastCode);
    for (int16_t e : d.codeMap)
        w.U16(uint16_t(e));
    w.U32(uint32_t(d.glyphs.size()));
    for (const ToolGlyph& g : d.glyphs)
        Glyph(w, g);
    // The pixel rectangles follow as a second array after all the glyph records, in the same glyph
    // order, 32 bytes per glyph.
    if (d.type == kTypeMapPixels)
        for (const ToolGlyph& g : d.glyphs) {
            w.U32(uint32_t(g.pixelLeft));
            w.U32(uint32_t(g.pixelRight));
            w.U32(uint32_t(g.pixelTop));
            w.U32(uint32_t(g.pixelBottom));
            w.Zero(16);
        }
    return w.b;
}

bool BuildToolFont(plat::font::Face& face, const std::u16string& characters, int32_t size, int32_t aw, int32_t ah,
                   BuiltToolFont* out, std::string* why)
{
    auto fail = [&](const std::string& m) {
        if (why)
            *why = m;
        return false;
    };
    if (!out || size <= 0 || aw <= 0 || ah <= 0)
        return fail("bad size");
    // The set drops duplicates and sorts the codes, which the code map below relies on for its
    // highest code. The two inserted codes keep it from ever being empty.
    std::set<char16_t> codes(characters.begin(), characters.end());
    codes.insert(u' ');
    codes.insert(u'\u25A1');
    // erase returns the following iterator, so the loop must not advance again after removing a
    // surrogate or a control code below 0x20.
    for (auto it = codes.begin(); it != codes.end();)
        it = (*it >= 0xD800 && *it <= 0xDFFF) || *it < 0x20 ? codes.erase(it) : std::next(it);

    BuiltToolFont& b = *out;
    // The result is cleared before any glyph is drawn, so a later failure leaves it partly filled.
    b = BuiltToolFont{};
    b.atlasWidth = aw;
    b.atlasHeight = ah;
    b.bgra.assign(size_t(aw) * ah * 4, 0);
    // Every glyph first: the cells share one baseline, which must leave room above for the
    // tallest glyph and below for the lowest. The face's ascender and descent (the rest of its
    // line height) are the least room; a glyph reaching beyond them makes the cell taller.
    std::vector<std::pair<char16_t, plat::font::GlyphBitmap>> bitmaps;
    bitmaps.reserve(codes.size());
    const int32_t ascender = face.Ascender(size);
    int32_t above = ascender, below = std::max(face.LineHeight(size) - ascender, 0);
    for (char16_t c : codes) {
        plat::font::GlyphBitmap g;
        if (!face.Rasterize(c, size, &g))
            return fail("the face cannot rasterise U+" + std::to_string(unsigned(c)));
        // An empty bitmap, such as that of a space, has no rows and must not influence the cell
        // height.
        if (g.height > 0) {
            above = std::max(above, g.top);
            below = std::max(below, g.height - g.top);
        }
        bitmaps.emplace_back(c, std::move(g));
    }
    const int32_t baseline = b.baseline = above;
    const int32_t lineHeight = std::max(above + below, 1);
    ToolFontDesc& d = b.desc;
    d.type = kTypeMapPixels;
    d.lineHeight = float(lineHeight);
    d.lastCode = *codes.rbegin();
    // Codes that get no glyph keep index 0 and so lead to the blank record pushed next.
    d.codeMap.assign(size_t(d.lastCode) + 1, 0);
    // Glyph 0: blank, the metrics of a space.
    ToolGlyph blank;
    blank.advance = int16_t(face.Advance(U' ', size));
    blank.width = blank.advance;
    d.glyphs.push_back(blank);

    // The pen starts at 1 and moves on by the cell size plus 1, which leaves an empty texel
    // between neighbouring cells and along the top and left edges.
    int32_t penX = 1, penY = 1;
    for (const auto& [c, g] : bitmaps) {
        // A glyph reaching left of its origin widens the cell instead of leaving it. With left -2,
        // width 10 and advance 7, cellLeft is -2 and cellW is max(7, 8, 1) + 2 = 10.
        const int32_t cellLeft = std::min(0, g.left);
        const int32_t cellW = std::max({g.advance, g.left + g.width, 1}) - cellLeft;
        if (penX + cellW + 1 > aw) {
            penX = 1;
            penY += lineHeight + 1;
        }
        if (penY + lineHeight + 1 > ah)
            return fail("the glyphs do not fit into the atlas");
        for (int32_t y = 0; y < g.height; ++y) {
            // The baseline is at least g.top, so the first row lands at or below penY.
            const int32_t ty = penY + baseline - g.top + y;
            for (int32_t x = 0; x < g.width; ++x) {
                const int32_t tx = penX + g.left - cellLeft + x;
                uint8_t* p = &b.bgra[(size_t(ty) * aw + tx) * 4];
                p[0] = p[1] = p[2] = 0xFF;
                p[3] = g.coverage[size_t(y) * g.width + x];
            }
        }
        ToolGlyph t;
        t.xOffset = int16_t(cellLeft);
        t.width = int16_t(cellW);
        // The advance is counted from the cell's left edge, so the overhang is added: 7 becomes 9
        // in the example above.
        t.advance = int16_t(g.advance - cellLeft);
        t.pixelLeft = penX;
        t.pixelRight = penX + cellW;
        t.pixelTop = penY;
        t.pixelBottom = penY + lineHeight;
        t.left = float(t.pixelLeft) / float(aw);
        t.right = float(t.pixelRight) / float(aw);
        t.top = float(t.pixelTop) / float(ah);
        t.bottom = float(t.pixelBottom) / float(ah);
        // Indices must fit the signed 16-bit code map; the highest one given out is 0x7FFE.
        if (d.glyphs.size() >= 0x7FFF)
            return fail("too many glyphs");
        // The index is the size before the push, so this must come before push_back. The space is
        // the lowest code kept and gets index 1.
        d.codeMap[c] = int16_t(d.glyphs.size());
        d.glyphs.push_back(t);
        penX += cellW + 1;
    }
    b.table = WriteToolFont(d);
    return !b.table.empty() || fail("inconsistent table");
}

} // namespace font_tools
