/*
 * Checks text decoding, measuring and glyph drawing, first on the built-in fixed face, where exact
 * numbers can be expected, and then on an installed CJK font. TextAdvance works per code point,
 * not per UTF-16 unit, which is why the decoding of surrogate pairs is tested first.
 */
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace plat::font;

TEST(FontUtf16, DecodesPairsAndReplacesLoneSurrogates)
{
    // n receives the units consumed. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600 and takes two; a lone surrogate takes one, so the 'B' after it is not swallowed.
    const char16_t text[] = {u'A', 0xD83D, 0xDE00, 0xD800, u'B', 0xDC00};
    size_t n = 0;
    EXPECT_EQ(DecodeUtf16(text, 6, 0, &n), U'A');
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(DecodeUtf16(text, 6, 1, &n), char32_t(0x1F600));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(DecodeUtf16(text, 6, 3, &n), char32_t(0xFFFD));   // high surrogate before 'B'
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(DecodeUtf16(text, 6, 5, &n), char32_t(0xFFFD));   // lone low surrogate
    // The length of 4 hides the 'B' that follows in the array.
    EXPECT_EQ(DecodeUtf16(text, 4, 3, &n), char32_t(0xFFFD));   // high surrogate at the end
}

TEST(FontFixed, AdvancesAreHalfOrWholeCells)
{
    auto face = OpenFixedFace();
    ASSERT_TRUE(face->IsFixed());
    // At size 20 a half cell is 10 and a whole one 20, so the last text is 10 + 20 + 10 = 40.
    struct Case {
        std::u16string text;
        int32_t width;
    } cases[] = {
        {u"", 0},
        {u"Ab", 20},
        {u"\u3042", 20},                       // kana: a whole cell
        {u"\U0001F600", 20},                   // one code point, not two units
        {u"a\U0001F600b", 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAdvance(*face, c.text.data(), c.text.size(), 20), c.width) << int(c.text.size());
    EXPECT_EQ(TextAdvance(*face, nullptr, 4, 20), 0);
}

TEST(FontFixed, RasterisesABoxAndABlankSpace)
{
    auto face = OpenFixedFace();
    GlyphBitmap g;
    ASSERT_TRUE(face->Rasterize(U'X', 16, &g));
    EXPECT_EQ(g.advance, 8);
    ASSERT_EQ(g.coverage.size(), size_t(g.width) * g.height);
    EXPECT_EQ(g.coverage.front(), 0xFF);
    ASSERT_TRUE(face->Rasterize(U' ', 16, &g));
    // A blank glyph succeeds with no pixels, while size 0 fails, so callers must not take empty
    // coverage for an error.
    EXPECT_TRUE(g.coverage.empty());
    EXPECT_FALSE(face->Rasterize(U'X', 0, &g));
}

TEST(FontFreeType, MissingFileIsReportedAndTheDefaultFallsBack)
{
    std::string why;
    EXPECT_EQ(OpenFace("/nonexistent/font.ttc", 0, &why), nullptr);
    EXPECT_FALSE(why.empty());
    // The index goes to OpenFace as the face within a font collection.
    EXPECT_EQ(FaceIndexFor(Script::Japanese), 0);
    EXPECT_EQ(FaceIndexFor(Script::Korean), 1);
    EXPECT_EQ(FaceIndexFor(Script::SimplifiedChinese), 2);
    EXPECT_EQ(FaceIndexFor(Script::TraditionalChinese), 3);
}

TEST(FontFreeType, CjkFaceMeasuresAndRasterises)
{
    auto face = OpenFace(DefaultFontPath(), FaceIndexFor(Script::Japanese));
    // The font depends on the machine, so its absence skips the test instead of failing it.
    if (!face)
        GTEST_SKIP() << "no CJK font installed at " << DefaultFontPath();
    EXPECT_FALSE(face->IsFixed());
    EXPECT_TRUE(face->HasGlyph(U'\u3042'));
    EXPECT_TRUE(face->HasGlyph(U'\u6F22'));
    EXPECT_GT(face->Advance(U'W', 32), face->Advance(U'i', 32));
    EXPECT_EQ(face->Advance(U'\u3042', 32), 32);   // full-width kana: one em
    GlyphBitmap g;
    ASSERT_TRUE(face->Rasterize(U'\u3042', 32, &g));
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.height, 10);
    EXPECT_GT(*std::max_element(g.coverage.begin(), g.coverage.end()), 200);
    const std::u16string text = u"Ab\u3042";
    // The width is the plain sum of the advances, with no kerning between glyphs.
    EXPECT_EQ(TextAdvance(*face, text.data(), text.size(), 32),
              face->Advance(U'A', 32) + face->Advance(U'b', 32) + face->Advance(U'\u3042', 32));
    EXPECT_GT(face->LineHeight(32), 32);
    EXPECT_GT(face->Ascender(32), 0);
}

} // namespace
