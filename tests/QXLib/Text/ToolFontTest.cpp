/*
 * Feeds QX_CFont_Tool tables written in memory and checks how it finds characters, measures text,
 * steps through glyphs and refuses bad data. Many tests share RangeFont, whose glyphs all measure
 * 10 on a line of 20, so expected sizes can be counted off the text. Tests of missing characters
 * use a code map instead, with a different width per glyph to show which one was picked. The built
 * fonts go further and compare the records with the atlas texels.
 */
#include "TextTestSupport.h"

#include <cstring>

namespace {

using font_tools::ToolFontDesc;
using font_tools::ToolGlyph;

// Leaves the pixel rectangle at its defaults, so it suits tests that look at widths and texture
// coordinates only.
ToolGlyph G(int16_t off, int16_t w, int16_t adv, float l = 0.25f, float t = 0.25f, float r = 0.5f, float b = 0.5f)
{
    ToolGlyph g;
    g.xOffset = off;
    g.width = w;
    g.advance = adv;
    g.left = l;
    g.top = t;
    g.right = r;
    g.bottom = b;
    return g;
}

// Codes 32..'d' in one range; every glyph 1 + 9 wide.
ToolFontDesc RangeFont()
{
    ToolFontDesc d;
    d.type = font_tools::kTypeRange;
    d.lineHeight = 20;
    d.firstCode = 32;
    d.lastCode = 'd';
    // 'd' is 100, so this makes 100 - 32 + 1 = 69 records, and a code's index is the code minus
    // 32.
    for (int c = 32; c <= 'd'; ++c)
        d.glyphs.push_back(G(1, 8, 9));
    return d;
}

// Index 0 has two meanings in a range table: it is the first code's own record, and it is also the
// answer for codes outside the range.
TEST(ToolFont, RangeTableSpaceUsesRecordZeroAndDrawsNothing)
{
    const std::vector<uint8_t> file = font_tools::WriteToolFont(RangeFont());
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(file.data(), file.size()), 1);
    // 32 - 32 = 0, so the space cannot be told from a missing code by its index.
    EXPECT_EQ(f.CodeToIndex(' '), 0);
    EXPECT_EQ(f.CodeToIndex('a'), 'a' - 32);
    EXPECT_EQ(f.CodeToIndex('e'), 0);   // above the last code
    EXPECT_EQ(f.CodeToIndex(10), 0);    // below the first code
    int32_t w = 0, h = 0;
    EXPECT_EQ(f.MeasureText(" ", &w, &h, 0, 0, 0), 1);
    EXPECT_EQ(w, 10);
    QX_TextLayout g;
    InitTextLayout(&g);
    const char16_t space[] = u" ";
    f.GetGlyph(space, &g, QX_TEXT_UTF16);
    // The record itself holds 0.25 to 0.5; the zero coordinates show that the space does not take
    // them over, although its width still counts.
    EXPECT_EQ(g.left, 0.0f);
    EXPECT_EQ(g.right, 0.0f);
    EXPECT_EQ(g.breakAllowed, 1);
}

TEST(ToolFont, CarriageReturnLineFeedMakesTwoLines)
{
    const std::vector<uint8_t> file = font_tools::WriteToolFont(RangeFont());
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(file.data(), file.size()), 1);
    // count leaves out line breaks, width is the widest line and height is 20 per line: "ab" over
    // "cd" gives 4 glyphs, 2 * 10 = 20 and 2 * 20 = 40. A tag counts as a glyph but adds no width,
    // so the text with ^dq; has 3 glyphs and measures 20. Empty text is still one line high.
    struct Case {
        std::u16string text;
        int32_t count, width, height;
    } cases[] = {
        {u"ab\r\ncd", 4, 20, 40},
        {u"ab\\ncd", 4, 20, 40},
        {u"ab\ncd", 4, 20, 40},
        {u"a\rb", 3, 30, 20},       // a lone carriage return is a glyph when measured
        {u"^mOK;", 1, 0, 20},       // an inline tag: one glyph, no width
        {u"a^dq;b", 3, 20, 20},
        {u"", 0, 0, 20},
    };
    for (const Case& c : cases) {
        // Started at -1 so that the empty text also proves both results are written.
        int32_t w = -1, h = -1;
        EXPECT_EQ(f.MeasureText(c.text.c_str(), &w, &h, 0, 0, QX_TEXT_UTF16), c.count);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    // Spacing and the width-only step.
    int32_t w = 0, h = 0;
    // Each step is the glyph width 8 plus the spacing 2, so three characters make 30; the other 4
    // goes on the line height of 20.
    f.MeasureText(u"abc", &w, &h, 2, 4, QX_TEXT_UTF16 | QX_TEXT_WIDTH_STEP);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 24);
    // Byte text: "\n" is two characters; a byte of 0x80 or above takes two bytes.
    EXPECT_EQ(f.MeasureText("a\\nb", &w, &h, 0, 0, 0), 4);
    // The literal is split before the b, which would otherwise be read as one more digit of the
    // hex escape.
    EXPECT_EQ(f.MeasureText("a\x82\xA0" "b", &w, &h, 0, 0, 0), 3);
}

TEST(ToolFont, MissingCharacterShowsTheSquareOrASpace)
{
    ToolFontDesc d;
    d.type = font_tools::kTypeMap;
    // The fraction is there to show that the reader cuts the line height down to a whole number:
    // 24.9 reads back as 24.
    d.lineHeight = 24.9f;
    d.lastCode = 0x25A1;
    // The map is indexed by code from 0, so it needs one entry more than the last code.
    d.codeMap.assign(0x25A2, 0);
    // Widths 10 to 13 differ on purpose: the width alone tells which record was used. Record 0
    // stands for no glyph.
    d.glyphs = {G(0, 10, 10), G(0, 11, 11, 0.1f), G(0, 12, 12, 0.2f), G(0, 13, 13, 0.3f)};
    d.codeMap[' '] = 1;
    d.codeMap['A'] = 2;
    d.codeMap[0x25A1] = 3;
    const std::vector<uint8_t> file = font_tools::WriteToolFont(d);
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(file.data(), file.size()), 1);
    EXPECT_EQ(f.GetLineHeight(), 24.0f);
    EXPECT_EQ(f.GetLastCode(), 0x25A1);
    QX_TextLayout g;
    // B lies inside the map but its entry is 0, which makes it missing just like a code past the
    // end.
    const char16_t missing[] = u"B";
    f.GetGlyph(missing, &g, QX_TEXT_UTF16);
    EXPECT_EQ(g.width, 13);   // the square
    f.GetGlyph(missing, &g, QX_TEXT_UTF16 | QX_TEXT_MISSING_AS_SPACE);
    EXPECT_EQ(g.width, 11);   // the space
    EXPECT_EQ(f.GetDisplayChar(missing, QX_TEXT_UTF16), 0x25A1u);
    EXPECT_EQ(f.GetDisplayChar(missing, QX_TEXT_UTF16 | QX_TEXT_MISSING_AS_SPACE), 0x20u);
    const char16_t a[] = u"A";
    EXPECT_EQ(f.GetDisplayChar(a, QX_TEXT_UTF16), uint32_t('A'));
    // Texture width 0: coordinates inset by half a texel of 1024.
    f.GetGlyph(a, &g, QX_TEXT_UTF16);
    EXPECT_FLOAT_EQ(g.left, 0.2f + 0.5f / 1024.0f);
    EXPECT_FLOAT_EQ(g.right, 0.5f - 0.5f / 1024.0f);
    // A code beyond the map's end.
    const char16_t far[] = u"\u4E00";
    EXPECT_EQ(f.GetDisplayChar(far, QX_TEXT_UTF16), 0x25A1u);
}

TEST(ToolFont, LineBreaksInGetGlyph)
{
    const std::vector<uint8_t> file = font_tools::WriteToolFont(RangeFont());
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(file.data(), file.size()), 1);
    QX_TextLayout g;
    const char16_t crlf[] = u"\r\nx";
    // The pair is taken in one step, leaving the pointer on the x. Stopping between the two would
    // give a second break at the line feed.
    EXPECT_EQ(f.GetGlyph(crlf, &g, QX_TEXT_UTF16), crlf + 2);
    EXPECT_EQ(g.width, 0);
    EXPECT_EQ(g.lineHeight, 0);
    const char16_t cr[] = u"\rx";
    // The flag changes only whether a lone carriage return is marked as a break; with or without
    // it, one unit is consumed.
    EXPECT_EQ(f.GetGlyph(cr, &g, QX_TEXT_UTF16 | QX_TEXT_LONE_CR_BREAK), cr + 1);
    EXPECT_EQ(g.lineBreak, 1);
    EXPECT_EQ(f.GetGlyph(cr, &g, QX_TEXT_UTF16), cr + 1);
    EXPECT_EQ(g.lineBreak, 0);
    const char16_t end[] = u"";
    // A null return marks the end of the text, so a caller's loop must test it before going on.
    EXPECT_EQ(f.GetGlyph(end, &g, QX_TEXT_UTF16), nullptr);
}

// A refused table must not disturb the one already loaded, so each bad input is offered to a font
// that holds a good one, and that font is looked at again afterwards.
TEST(ToolFont, BadTablesAreRefusedAndLeaveTheFontAlone)
{
    const std::vector<uint8_t> good = font_tools::WriteToolFont(RangeFont());
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(good.data(), good.size()), 1);
    std::vector<uint8_t> wrongType = good;
    // The first byte belongs to the table type, and 6 is a type the reader refuses.
    wrongType[0] = 6;
    EXPECT_EQ(f.SetFontData(wrongType.data(), wrongType.size()), 0);
    EXPECT_EQ(f.SetFontData(good.data(), good.size() - 1), 0);   // last record cut short
    EXPECT_EQ(f.SetFontData(good.data(), 10), 0);
    EXPECT_EQ(f.SetFontData(nullptr, 100), 0);
    ToolFontDesc d;
    d.type = font_tools::kTypeMapPixels;
    d.lastCode = 100;
    d.codeMap.assign(101, 0);
    d.glyphs = {G(0, 1, 1), G(0, 2, 2)};
    std::vector<uint8_t> map = font_tools::WriteToolFont(d);
    EXPECT_EQ(f.SetFontData(map.data(), map.size() - 32), 0);   // pixel records missing
    // Still the range font.
    EXPECT_EQ(f.GetFirstCode(), 32);
    EXPECT_EQ(f.CodeToIndex('a'), 'a' - 32);
    // A map entry pointing past the glyph records is no glyph.
    d.codeMap['Z'] = 40;
    map = font_tools::WriteToolFont(d);
    // The table as a whole is accepted; only the lookup of the stray entry answers 0.
    ASSERT_EQ(f.SetFontData(map.data(), map.size()), 1);
    EXPECT_EQ(f.CodeToIndex('Z'), 0);
    // The writer refuses inconsistent descriptions.
    d.codeMap.pop_back();
    EXPECT_TRUE(font_tools::WriteToolFont(d).empty());
}

TEST(ToolFont, BuiltFontRoundTripsThroughTheReader)
{
    texttest::BuiltFont b(u"AB\u3042\u3044!");
    const font_tools::ToolFontDesc& d = b.built.desc;
    EXPECT_EQ(b.font.GetGlyphCount(), d.glyphs.size());
    // The space and the square were not asked for above, so finding them shows that the builder
    // adds both.
    for (char16_t c : std::u16string(u"AB\u3042\u3044! \u25A1")) {
        const int32_t index = b.font.CodeToIndex(c);
        // In a built font 0 means no glyph, so every one of these characters has to land above it.
        ASSERT_GT(index, 0) << int(c);
        const char16_t text[2] = {c, 0};
        QX_TextLayout g;
        InitTextLayout(&g);
        b.font.GetGlyph(text, &g, QX_TEXT_UTF16);
        const ToolGlyph& w = d.glyphs[size_t(index)];
        EXPECT_EQ(g.width, w.width);
        EXPECT_EQ(g.advance, w.advance);
        EXPECT_EQ(g.pixelLeft, w.pixelLeft);
        EXPECT_EQ(g.pixelRight, w.pixelRight);
        EXPECT_EQ(g.pixelTop, w.pixelTop);
        EXPECT_EQ(g.pixelBottom, w.pixelBottom);
        // Here the coordinates are the exact cell edges over the atlas size of 256, without the
        // half-texel inset.
        EXPECT_FLOAT_EQ(g.left, float(w.pixelLeft) / 256.0f);
        EXPECT_EQ(g.lineHeight, int32_t(d.lineHeight));
    }
    // Measured widths are the face's advances (fixed face at 24: 12 narrow, 24 wide).
    int32_t w = 0, h = 0;
    EXPECT_EQ(b.font.MeasureText(u"AB\u3042", &w, &h, 0, 0, QX_TEXT_UTF16), 3);
    EXPECT_EQ(w, 12 + 12 + 24);
    EXPECT_EQ(h, 30);
    // A glyph cell holds ink; the atlas is white with coverage as alpha.
    const ToolGlyph& a = d.glyphs[size_t(b.font.CodeToIndex('A'))];
    int ink = 0;
    for (int32_t y = a.pixelTop; y < a.pixelBottom; ++y)
        for (int32_t x = a.pixelLeft; x < a.pixelRight; ++x)
            ink += b.built.bgra[(size_t(y) * 256 + x) * 4 + 3] != 0;
    EXPECT_GT(ink, 10);
}

TEST(ToolFont, EveryGlyphSitsWholeOnOneBaselineOfItsCell)
{
    // The glyph sets are built from the Noto face: letters that hang below the line, tall
    // ones and marks that sit low must keep every inked texel, all on one baseline, so that
    // cells drawn edge to edge line up.
    std::unique_ptr<plat::font::Face> face = plat::font::OpenDefaultFace(plat::font::Script::Japanese);
    // The fixed face would not show these shapes, so the test stops here if the real font is not
    // installed.
    ASSERT_FALSE(face->IsFixed()) << "no CJK font at " << plat::font::DefaultFontPath();
    const std::u16string chars = u"xgjpqyQ_,|\u00C5\u00E7\u3042\u3050";
    constexpr int32_t kSize = 36, kAtlas = 512;
    texttest::BuiltFont b(chars, kSize, face.get(), kAtlas);
    const font_tools::ToolFontDesc& d = b.built.desc;
    const int32_t descent = face->LineHeight(kSize) - face->Ascender(kSize);
    int32_t baseline = -1;
    for (char16_t c : chars) {
        const ToolGlyph& g = d.glyphs[size_t(b.font.CodeToIndex(c))];
        EXPECT_EQ(g.pixelBottom - g.pixelTop, int32_t(d.lineHeight)) << "a cell is one line high";
        plat::font::GlyphBitmap bmp;
        ASSERT_TRUE(face->Rasterize(c, kSize, &bmp));
        // Sums of coverage rather than counts of texels: a cut row or column lowers kept even if
        // it held only faint edge texels.
        int64_t drawn = 0, kept = 0;
        for (uint8_t a : bmp.coverage)
            drawn += a;
        int32_t lowest = -1;
        for (int32_t y = g.pixelTop; y < g.pixelBottom; ++y)
            for (int32_t x = g.pixelLeft; x < g.pixelRight; ++x)
                if (const uint8_t a = b.built.bgra[(size_t(y) * kAtlas + size_t(x)) * 4 + 3]) {
                    kept += a;
                    lowest = y - g.pixelTop;
                }
        EXPECT_EQ(kept, drawn) << "U+" << std::hex << int(c) << ": the cell cuts the glyph";
        // The bitmap's last row lies (height - top) rows below the baseline (a tight box: its
        // last row holds ink).
        const int32_t glyphBaseline = lowest + 1 - (bmp.height - bmp.top);
        // The first character sets the reference, -1 meaning none yet. For example, lowest 35 with
        // a bitmap 27 high and a top of 20 gives 36 - 7 = 29.
        if (baseline < 0)
            baseline = glyphBaseline;
        EXPECT_EQ(glyphBaseline, baseline) << "U+" << std::hex << int(c);
    }
    // Below the baseline the cell holds the face's whole descent.
    EXPECT_GE(int32_t(d.lineHeight) - baseline, descent);
    EXPECT_EQ(baseline, b.built.baseline);
    EXPECT_EQ(baseline, face->Ascender(kSize)) << "no glyph of these is taller than the face's ascender";
}

TEST(ToolFont, AtlasTooSmallIsReported)
{
    auto face = plat::font::OpenFixedFace();
    font_tools::BuiltToolFont out;
    std::string why;
    // Sixteen letters 12 wide need 192 texels, and with a line height of 30 a 32-texel atlas holds
    // just one row of two.
    EXPECT_FALSE(font_tools::BuildToolFont(*face, u"ABCDEFGHIJKLMNOP", 24, 32, 32, &out, &why));
    EXPECT_FALSE(why.empty());
}

TEST(ToolFont, ExtraTablesThroughTheEscape)
{
    const std::vector<uint8_t> main = font_tools::WriteToolFont(RangeFont());
    ToolFontDesc extra = RangeFont();
    // Three times the main table's width, so a glyph from the extra table shows in the measured
    // sum.
    for (ToolGlyph& g : extra.glyphs)
        g = G(0, 30, 30);
    const std::vector<uint8_t> second = font_tools::WriteToolFont(extra);
    QX_CFont_Tool f;
    ASSERT_EQ(f.SetFontData(main.data(), main.size()), 1);
    // Slot 1 is what the text calls table 2; the number after the escape character is one higher
    // than the slot.
    ASSERT_EQ(f.SetExtraTableData(1, second.data(), second.size()), 1);
    const std::u16string text = u"a\u337B2bc";
    int32_t w = 0, h = 0, inTable = 0;
    // The escape character and its digit produce no glyph: a, b and c are counted, and only b
    // comes from the extra table.
    EXPECT_EQ(f.MeasureTextEx(2, text.c_str(), &w, &h, 0, 0, QX_TEXT_UTF16, &inTable), 3);
    EXPECT_EQ(w, 10 + 30 + 10);
    EXPECT_EQ(inTable, 1);
    QX_TextLayout g;
    const void* next = f.GetGlyphEx(text.c_str() + 1, &g, QX_TEXT_UTF16);
    // Three units are consumed in one step: the escape character, the digit and the character
    // itself.
    EXPECT_EQ(next, text.c_str() + 4);
    EXPECT_EQ(g.table, 2);
    EXPECT_EQ(g.width, 30);
}

} // namespace
