// The bitmap font read back from the render command buffer: widths of letters, digits,
// spaces and bytes without a glyph, the quads of each alignment, the glow's larger quads,
// high-resolution sheets, the debug adjustments and outlines, and long texts that no longer
// lose their sprite list. Its glyph source is checked against the widths the font gives.
#include "ConsumerDrawSupport.h"
#include "ResidentImagesSupport.h"

#include <fstream>
#include <sstream>
#include <string>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "content/BitmapFontContent.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "support/SourcePaths.h"

namespace {

using consdraw::Command;
using consdraw::TakeCommands;
using Bytes = std::vector<uint8_t>;

// Index of the debug parameter that widens glyphs: set to 2, it takes "AB" from 74 to 78, 2 more
// for each letter.
constexpr int32_t kAdjustA = 930;
constexpr int32_t kOutline = 926;

// Passes 0 as the last but one argument where Draw passes 1, so the call returns the text's width
// and queues no command.
float Measure(const char* text, float scaleX = 1.0f)
{
    return DrawBitmapText(0, 1, nullptr, 0, 0, text, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 0, scaleX, 1.0f, 0, 0, 0);
}

float Draw(const char* text, float x, float y, int32_t align, int32_t glow, float scaleX = 1.0f, float scaleY = 1.0f)
{
    return DrawBitmapText(0, 1, nullptr, 0, 0, text, 0, x, y, 0.5f, 0xFFFFFFFFu, 1, 140, align, glow, scaleX, scaleY,
                          0, 1, 0);
}

// A failed build is reported with EXPECT because ASSERT cannot be used in a function that returns
// a value; the test then goes on with whatever was built.
Bytes Package(const std::vector<content_tools::PackageEntry>& entries)
{
    Bytes out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), out, &error)) << error;
    return out;
}

class BitmapFontTest : public consdraw::ResidentDrawTest {
protected:
    // Debug parameters are global, so a value left behind would change the widths and command
    // counts of the next test. They go back to 0 even when an ASSERT has ended the test early.
    void TearDown() override
    {
        SetDebugParam(kAdjustA, 0);
        SetDebugParam(kOutline, 0);
        consdraw::ResidentDrawTest::TearDown();
    }
    // A resident set of a plain 512-texel glow sheet and a high-resolution 768-texel DDS
    // sheet, so both texture sizes meet the 512-unit grid.
    void BuildSheets()
    {
        formats2d_tools::HipImage glowSheet;
        glowSheet.width = glowSheet.height = 512;
        glowSheet.values.assign(512 * 512, 0xFFFFFFFFu);
        Bytes hip;
        std::string error;
        // A failing ASSERT leaves just this method; the calling test runs on and then fails at its
        // own checks.
        ASSERT_TRUE(formats2d_tools::WriteHip(glowSheet, formats2d_tools::HipEncoding::RunLength, hip, &error));
        const Bytes dds = formats2d_tools::WriteDds(
            formats2d_tools::DdsFromPixels(768, 768, std::vector<uint32_t>(768 * 768, 0xFFFFFFFFu), false));
        std::vector<content_tools::PackageEntry> archive = {
            {"fullimg.pac", Package({{"tz4font0hikari.hip", hip}})},
            {"ddsimg.pac", Package({{"tz4font0.dds", dds}})},
        };
        common_ = Package(archive);
        ASSERT_TRUE(GetResidentImageSet().BuildFromArchives(common_.data(), uint32_t(common_.size()), nullptr, 0,
                                                            &error))
            << error;
    }
    // Takes the pending commands and returns the vertices of the one sprite list expected, so a
    // test has to call it after each Draw. With no command or several the result is empty, which
    // also keeps c[0] from being read when there is none.
    static std::vector<RC_SpriteListVertex> OnlyList()
    {
        const std::vector<Command> c = TakeCommands();
        EXPECT_EQ(c.size(), 1u);
        if (c.size() != 1u)
            return {};
        EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_LIST));
        EXPECT_EQ(c[0].Head().shader, 50);
        return c[0].Vertices();
    }

    Bytes common_;
};

// A glyph advances by one unit of step plus the width of its drawing: "A" is 1 + 38 = 39 and "B" 1
// + 34 = 35. A space advances 9, a comma no more than the step. The sum is multiplied by scaleX,
// so "AB" at 2 gives 2 * 74 = 148.
TEST_F(BitmapFontTest, WidthsOfLettersDigitsSpacesAndBytesWithoutAGlyph)
{
    BuildSheets();
    const struct {
        const char* text;
        float scaleX;
        float width;
    } cases[] = {
        {"AB", 1, (1 + 38) + (1 + 34)},
        {"I", 1, 1 + 20},
        {"W", 1, 1 + 46},
        {"im", 1, (1 + 16) + (1 + 44)},
        {"10", 1, 2 * (1 + 28)},
        {"88", 1, 2 * (1 + 28)},
        {"!|~", 1, (1 + 14) + (1 + 8) + (1 + 36)},
        {" ", 1, 9},
        {",", 1, 1},
        {"\x80\xff", 1, 2},   // bytes of 0x80 and above: only the step
        {"A B", 1, 39 + 9 + 35},
        {"AB", 2, 148},
        {"", 1, 0},
    };
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(Measure(k.text, k.scaleX), k.width) << '"' << k.text << "\" at " << k.scaleX;
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(BitmapFontTest, QuadsOfEachAlignment)
{
    BuildSheets();
    EXPECT_FLOAT_EQ(Draw("AB", 100, 20.7f, 0, 0), 74.0f);
    // A glyph has four vertices, so "A" is v[0] to v[3] and "B" v[4] to v[7]. "A" starts after the
    // step, at 100 + 1 = 101, and is 38 wide, ending at 139; one more step puts "B" at 140.
    std::vector<RC_SpriteListVertex> v = OnlyList();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].x, 101.0f);
    EXPECT_EQ(v[1].x, 139.0f);
    EXPECT_EQ(v[4].x, 140.0f);
    EXPECT_EQ(v[5].x, 174.0f);
    EXPECT_EQ(v[0].y, 20.0f);   // truncated
    EXPECT_EQ(v[2].y, 70.0f);
    // "A" is cell 0: centre column 25, 38 texels wide, rows 0..50 with half a texel more.
    EXPECT_FLOAT_EQ(v[0].u, (25.0f - 19.0f - 0.5f) / 512.0f);
    EXPECT_FLOAT_EQ(v[1].u, (25.0f + 19.0f + 0.5f) / 512.0f);
    EXPECT_FLOAT_EQ(v[0].v, -0.5f / 512.0f);
    EXPECT_FLOAT_EQ(v[2].v, 50.5f / 512.0f);

    Draw("AB", 100, 0, 1, 0);
    // Alignment 1 centres the text on x: half of 74 is 37, so the text starts at 63 and its first
    // quad at 64. Alignment 2 below ends the text at x.
    v = OnlyList();
    EXPECT_FLOAT_EQ(v[0].x, 100.0f - 37.0f + 1.0f);
    Draw("AB", 100, 0, 2, 0);
    v = OnlyList();
    EXPECT_FLOAT_EQ(v[5].x, 100.0f);

    // Scaled: widths and steps by scaleX, the line by scaleY.
    Draw("B", 0, 0, 0, 0, 2.0f, 0.5f);
    v = OnlyList();
    EXPECT_EQ(v[0].x, 2.0f);
    EXPECT_EQ(v[1].x, 2.0f + 68.0f);
    EXPECT_EQ(v[2].y, 25.0f);
    // A plain sheet keeps the glyph scale 1.
    Draw("B", 0, 0, 0, 1);
    EXPECT_EQ(TakeCommands()[0].Head().scale[0], 1.0f);
}

// The glow reaches 3 past the glyph on either side, so "A" covers 98 to 142 instead of 101 to 139
// and overlaps the quad of "B", which begins at 137. The returned width stays 74, so glow and
// plain text drawn at the same place line up.
TEST_F(BitmapFontTest, GlowQuadsAreSixPixelsWiderWithTheSameAdvance)
{
    BuildSheets();
    Draw("AB", 100, 0, 0, 0);
    const std::vector<RC_SpriteListVertex> plain = OnlyList();
    EXPECT_FLOAT_EQ(Draw("AB", 100, 0, 0, 1), 74.0f);
    const std::vector<RC_SpriteListVertex> glow = OnlyList();
    ASSERT_EQ(glow.size(), 8u);
    ASSERT_EQ(plain.size(), 8u);
    for (size_t q = 0; q < 8; q += 4) {
        EXPECT_EQ(glow[q].x, plain[q].x - 3.0f) << q;
        EXPECT_EQ(glow[q + 1].x - glow[q].x, plain[q + 1].x - plain[q].x + 6.0f) << q;
    }
    // The glow sheet's texture coordinates reach the pad too: 3.5 texels past the glyph.
    EXPECT_FLOAT_EQ(glow[0].u, (25.0f - 19.0f - 3.0f - 0.5f) / 512.0f);
}

TEST_F(BitmapFontTest, DebugAdjustmentsAreReadOnEveryCallAndOutlinesShowTheQuads)
{
    BuildSheets();
    // Set after the sheets are built and cleared again between two measurements, so a width cached
    // at load or at first use would fail here.
    SetDebugParam(kAdjustA, 2);
    EXPECT_FLOAT_EQ(Measure("AB"), 78.0f);
    EXPECT_EQ(BitmapGlyphWidth('A'), 42);
    SetDebugParam(kAdjustA, 0);
    EXPECT_FLOAT_EQ(Measure("AB"), 74.0f);

    SetDebugParam(kOutline, 1);
    Draw("AB", 100, 10, 0, 0);
    // One rectangle for each of the two letters comes first, with the left edge and size of its
    // quad, and the list follows.
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 3u);
    const RC_Rect a = c[0].As<RC_Rect>();
    EXPECT_EQ(a.flags, 29u);
    EXPECT_EQ(a.colour, 0x80FF0000u);
    EXPECT_EQ(a.xy[0], 101.0f);
    EXPECT_EQ(a.size[0], 38.0f);
    EXPECT_EQ(a.size[1], 50.0f);
    EXPECT_EQ(c[1].As<RC_Rect>().xy[0], 140.0f);
    EXPECT_EQ(c[2].id, uint32_t(QX_RC_SPRITE_LIST));
}

TEST_F(BitmapFontTest, MeasuringOnlyEmptyTextsAndAMissingSheet)
{
    // Before the resident set is built there is no sheet: 0, nothing drawn.
    EXPECT_EQ(Draw("AB", 0, 0, 0, 0), 0.0f);
    EXPECT_EQ(Measure("AB"), 0.0f);
    EXPECT_TRUE(TakeCommands().empty());

    BuildSheets();
    // An empty text still hands a list of no vertices over, which the renderer refuses.
    EXPECT_EQ(Draw("", 0, 0, 0, 0), 0.0f);
    EXPECT_EQ(Draw(nullptr, 0, 0, 0, 0), 0.0f);
    EXPECT_TRUE(TakeCommands().empty());
}

// 3000 glyphs need 12000 vertices, more than one list may hold. Splitting must not drop a glyph,
// which the vertex sum shows, nor restart the pen: the last right edge is still at 3000 * 39 =
// 117000.
TEST_F(BitmapFontTest, LongTextsGoOutInSeveralListsAndLoseNoGlyph)
{
    BuildSheets();
    const std::string text(3000, 'A');
    EXPECT_FLOAT_EQ(Draw(text.c_str(), 0, 0, 0, 0), 3000.0f * 39.0f);
    const std::vector<Command> c = TakeCommands();
    uint32_t vertices = 0;
    for (const Command& command : c) {
        EXPECT_EQ(command.id, uint32_t(QX_RC_SPRITE_LIST));
        EXPECT_LE(command.Head().vertexCount, uint32_t(kMaxSpriteListVertices));
        vertices += command.Head().vertexCount;
    }
    EXPECT_EQ(c.size(), 3u);
    EXPECT_EQ(vertices, 12000u);
    EXPECT_EQ(c.back().Vertices().back().x, 3000.0f * 39.0f);
}

// Uses the image set built from the test content instead of the white sheets. "B" is centred at
// column 75 and 34 wide, so its left edge is 57.5 / 512 plain and 54.5 / 512 with glow.
TEST_F(BitmapFontTest, TheContentSetsSheetsCountAsFiveHundredTwelveTexels)
{
    consdraw::ResidentImages images;
    std::string error;
    ASSERT_TRUE(images.Build(&error)) << error;
    for (int32_t glow : {0, 1}) {
        Draw("B", 0, 0, 0, glow);
        const std::vector<Command> c = TakeCommands();
        ASSERT_EQ(c.size(), 1u);
        const std::vector<RC_SpriteListVertex> v = c[0].Vertices();
        ASSERT_EQ(v.size(), 4u);
        const float pad = glow ? 3.0f : 0.0f;
        EXPECT_FLOAT_EQ(v[0].u, (75.0f - 17.0f - pad - 0.5f) / 512.0f) << glow;
        // Drawn at the size measured: the renderer's 2/3 for the sheet is undone.
        EXPECT_NEAR(c[0].Head().scale[0], 1.0f, 1e-5f) << glow;
        EXPECT_NEAR(c[0].Head().scale[1], 1.0f, 1e-5f) << glow;
    }
}

// Compares the drawings in the font's source with the widths in the code: a glyph's columns times
// kBitmapPixel, plus 2, may not exceed BitmapGlyphWidth.
TEST(BitmapFontSource, EveryGlyphFitsTheWidthTheFontGivesIt)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/fonts/bitmap_font.txt");
    ASSERT_TRUE(in.good());
    std::stringstream source;
    source << in.rdbuf();
    std::vector<content_tools::BitmapGlyph> glyphs;
    std::string error;
    // A source that does not parse ends the test here, since the loop below would pass on an empty
    // list.
    ASSERT_TRUE(content_tools::ParseBitmapFont(source.str(), glyphs, &error)) << error;
    for (const content_tools::BitmapGlyph& g : glyphs)
        EXPECT_LE(g.width * content_tools::kBitmapPixel + 2, BitmapGlyphWidth(g.character))
            << "'" << g.character << "' reaches past its width";
}

TEST(BitmapFontSource, BrokenSourcesAreRefusedByLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"A .#.\n", "line 1: expected"},
        {"# comment\n',' #\n", "line 2: the font has no cell"},
        {"'A' #/#\n'A' #\n", "line 2: 'A' is drawn twice"},
        {"'A' ##/#\n", "line 1: rows must be"},
        {"'A' #x\n", "line 1: rows must be"},
        {"'A' #/#/#/#/#/#/#/#/#/#\n", "line 1: more than 9 rows"},
        {"'A' #\n", "no glyph for cell 1"},
    };
    for (const auto& k : cases) {
        std::vector<content_tools::BitmapGlyph> glyphs;
        std::string error;
        EXPECT_FALSE(content_tools::ParseBitmapFont(k.source, glyphs, &error)) << k.source;
        EXPECT_NE(error.find(k.error), std::string::npos) << k.source << " gave: " << error;
    }
}

} // namespace
