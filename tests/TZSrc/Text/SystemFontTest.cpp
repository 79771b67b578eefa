#include "TZSrc/Text/TZ_CFontBase.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemFont, CellsOfTheSheet)
{
    TZ_CFont_SystemFont f;
    struct Case {
        uint32_t c;
        int32_t cell;
    } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'Z', 35}, {'a', 36}, {'z', 61}, {16, 62}, {23, 69},
                 {'+', 70}, {',', 79}, {'<', 80}, {'?', 89}, {'"', 90}, {'_', 95}, {24, 96}, {29, 101},
                 {8, 102}, {9, 103}, {5, 104}, {7, 106}, {' ', 119}, {0x141, 36 + 0}};   // low byte 'A'+... of 0x141 is 'A'
    for (const Case& c : cases)
        EXPECT_EQ(f.GetCellIndex(c.c), c.c == 0x141 ? 10 : c.cell) << c.c;
}

TEST(SystemFont, GlyphsAndMeasures)
{
    TZ_CFont_SystemFont f;
    QX_TextLayout g;
    InitTextLayout(&g);
    f.GetGlyph("a", &g, 0);
    EXPECT_FLOAT_EQ(g.top, 108.0f / 512.0f);   // cell 36: column 0, row 3
    EXPECT_FLOAT_EQ(g.left, 0.0f);
    EXPECT_FLOAT_EQ(g.right, 30.0f / 512.0f);
    EXPECT_EQ(g.lineHeight, 36);
    f.GetGlyph(" ", &g, 0);
    EXPECT_FLOAT_EQ(g.top, 36.0f * 9 / 512.0f);   // cell 119: row 9, column 11
    EXPECT_FLOAT_EQ(g.left, 330.0f / 512.0f);
    int32_t w = 0, h = 0;
    EXPECT_EQ(f.MeasureText("ab\\ncd", &w, &h, 2, 4, 0), 4);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);   // line step is the cell height minus the line spacing
    const char16_t wide[] = u"\u3042x";
    EXPECT_EQ(f.GetGlyph(wide, &g, QX_TEXT_UTF16), wide + 1);   // drawn as a space
    EXPECT_FLOAT_EQ(g.left, 330.0f / 512.0f);
    EXPECT_EQ(f.GetLineHeight(), 36.0f);
}

} // namespace
