// The UI widgets' images of the test content set, drawn from content/test/src/ui: what the
// static image archive's inner archives hold, the number font's cells, and the icon
// sheet's cells, which must differ for every pad glyph and keyboard key so that a
// screenshot tells which one was drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"
#include "UIContentImages.h"

namespace {

using namespace Scene::Common::UI;

using Decoded = uitest::DecodedImage;

// The entry of a package file, decoded as a 32-bit HIP image.
Decoded DecodeEntry(const std::string& packagePath, const char* name, std::vector<uint8_t>&)
{
    return uitest::DecodePackageImage(packagePath, name);
}

TEST(UIContent, TheStaticArchivesHoldTheWidgetsImages)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), test_support::SourceDir() + "/content/test/src",
                                                  &error))
        << error;
    std::vector<uint8_t> plainBytes, fhdBytes;
    const Decoded white = DecodeEntry(folder.Str() + "/gen/ui/fullimg.pac", "cmn_white.hip", plainBytes);
    ASSERT_EQ(white.width, 64);   // the movie widget's backing stretches its 64 x 64 texels
    EXPECT_EQ(white.At(63, 63), 0xFFFFFFFFu);
    const Decoded black = DecodeEntry(folder.Str() + "/gen/ui/fullimg.pac", "cmn_black.hip", plainBytes);
    ASSERT_EQ(black.width, 16);
    EXPECT_EQ(black.At(15, 15), 0xFF000000u);

    // 13 cells of 32 pixels, four to a row, each telling its number apart.
    const Decoded number = DecodeEntry(folder.Str() + "/gen/ui/fhd_ads.pac", "num_UserResource.hip", fhdBytes);
    ASSERT_EQ(number.width, 128);
    ASSERT_EQ(number.height, 128);
    std::set<std::vector<uint32_t>> cells;
    for (int32_t cell = 0; cell < 13; ++cell) {
        std::vector<uint32_t> texels;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
                texels.push_back(number.At((cell % 4) * 32 + x, (cell / 4) * 32 + y));
        EXPECT_TRUE(cells.insert(texels).second) << "cell " << cell;
    }
    EXPECT_EQ(number.At(1 * 32 + 5, 3 * 32 + 5), 0u);   // past the 13th cell: transparent
}

TEST(UIContent, StretchableImagesShowTheirRegionsInColoursOfTheirOwn)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), test_support::SourceDir() + "/content/test/src",
                                                  &error))
        << error;
    struct Case {
        const char* name;
        int32_t width, height, x, y;
        uint32_t argb;
    };
    const Case cases[] = {
        {"Common_PopButton_00.hip", 160, 128, 10, 64, 0xFFE0A040u},    // left end: an edge
        {"Common_PopButton_00.hip", 160, 128, 80, 64, 0xFFF0E0B0u},    // the stretch region
        {"Common_PopButton_00.hip", 160, 128, 150, 64, 0xFFA87830u},   // right end, 3/4
        {"Common_PopButton_01.hip", 160, 128, 80, 0, 0xFF2060C0u},
        {"Common_PopButton_02.hip", 160, 128, 0, 127, 0xFF60C060u},
        {"Common_SelectFrame.hip", 128, 128, 5, 5, 0xFFFFE000u},       // top-left corner
        {"Common_SelectFrame.hip", 128, 128, 120, 120, 0xFF5F5400u},   // bottom-right: 3/8
        {"Common_SelectFrame.hip", 128, 128, 60, 120, 0xFF7F4000u},    // bottom edge: 1/2
        {"Common_SelectFrame.hip", 128, 128, 60, 60, 0x00000000u},     // an outline only
        {"Common_SelectFrame.hip", 128, 128, 100, 100, 0x00000000u},   // inside the 6-texel ring
        {"Common_SelectFrame.hip", 128, 128, 1, 64, 0x00000000u},      // the 4-texel margin
        {"Common_SubWindowMask.hip", 64, 64, 30, 30, 0xC0101010u},
        {"Common_Switch_00.hip", 128, 128, 64, 20, 0xFFC0A0E0u},
        {"Common_Switch_00.hip", 128, 128, 64, 10, 0x00000000u},      // 16 transparent above
        {"Common_Switch_00.hip", 128, 128, 64, 110, 0x00000000u},     // ... and 24 below
        {"Common_Switch_01.hip", 146, 128, 72, 20, 0xFFF0A0B0u},
        {"Common_Result_Time.hip", 128, 128, 47, 10, 0xFF305070u},
        {"Common_BgmIcon_00.hip", 96, 96, 27, 50, 0x40FF00FFu},       // a margin
        {"Common_BgmIcon_00.hip", 96, 96, 28, 33, 0xFFF0F0F0u},
        {"Common_BgmIcon_02.hip", 112, 112, 31, 40, 0xFFFFD040u},
        // Scroll bars stretch their full width: a 24-row cap, 16 rows of stretch, a cap at 1/2.
        {"Common_Scroll.hip", 32, 64, 16, 23, 0xFF3060C0u},
        {"Common_Scroll.hip", 32, 64, 16, 24, 0xFF90A0B0u},
        {"Common_Scroll.hip", 32, 64, 0, 40, 0xFF183060u},
        {"Commonm_ScrollBar.hip", 32, 64, 0, 0, 0xFFF08020u},
        {"Commonm_ScrollBar.hip", 32, 64, 31, 39, 0xFFFFF060u},
        {"Commonm_ScrollBar.hip", 32, 64, 31, 63, 0xFF784010u},
        {"Common_Scroll_02.hip", 32, 64, 16, 30, 0xFFB0A080u},
        {"Common_ScrollBar_02.hip", 32, 64, 16, 30, 0xFFA0FFE0u},
        {"Common_ScrollBar_02.hip", 32, 64, 16, 50, 0xFF106050u},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        const Decoded image = DecodeEntry(folder.Str() + "/gen/ui/fhd_ads.pac", c.name, bytes);
        ASSERT_EQ(image.width, c.width) << c.name;
        ASSERT_EQ(image.height, c.height) << c.name;
        EXPECT_EQ(image.At(c.x, c.y), c.argb) << c.name << " at " << c.x << ", " << c.y;
    }
}

TEST(UIContent, EveryPadGlyphAndKeyCellOfTheIconSheetLooksDifferent)
{
    std::set<int32_t> icons;
    for (int32_t i = 0; i < kIconNameCount - 1; ++i)   // all but "Random"
        icons.insert(GetIconIndexByName(MakeName32(GetIconName(i))));
    for (int32_t key = 0; key < 128; ++key)
        for (bool small : {false, true})
            if (const int32_t icon = GetKeyboardKeyIcon(key, small))
                icons.insert(icon);
    EXPECT_EQ(icons.count(0), 0u);
    std::set<std::vector<uint32_t>> looks;
    for (int32_t icon : icons) {
        ASSERT_LT(icon, 14 * 32) << "icon " << icon << " is off the sheet";
        std::vector<uint32_t> texels;
        for (int32_t y = 0; y < 61; ++y)
            for (int32_t x = 0; x < 61; ++x)
                texels.push_back(content_tools::GlyphCellTexel(icon, x, y, 61, 9));
        EXPECT_TRUE(looks.insert(texels).second) << "icon " << icon;
    }
}

TEST(UIContent, LoadingLettersKeepTheirMarginsClearAndTheOutlineFrameItsMiddle)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), test_support::SourceDir() + "/content/test/src",
                                                  &error))
        << error;
    struct Letter {
        const char* name;
        int32_t left, right;
    };
    const Letter letters[] = {{"Common_Load_00.hip", 6, 6}, {"Common_Load_03.hip", 13, 13},
                              {"Common_Load_06.hip", 19, 18}, {"Common_Load_07.hip", 24, 26},
                              {"Common_Load_10.hip", 24, 24}};
    std::vector<uint8_t> bytes;
    for (const Letter& l : letters) {
        SCOPED_TRACE(l.name);
        const Decoded image = DecodeEntry(folder.Str() + "/gen/ui/fhd_ads.pac", l.name, bytes);
        ASSERT_EQ(image.height, 64);
        auto columnInk = [&](int32_t x) {
            int32_t ink = 0;
            for (int32_t y = 0; y < image.height; ++y)
                ink += (image.At(x, y) >> 24) != 0;
            return ink;
        };
        EXPECT_EQ(columnInk(l.left - 1), 0);
        EXPECT_GT(columnInk(l.left), 0);
        EXPECT_GT(columnInk(image.width - l.right - 1), 0);
        EXPECT_EQ(columnInk(image.width - l.right), 0);
    }
    for (const char* effect : {"Loading_Effect_00.hip", "Loading_LoadEffect_01.hip", "Loading_LoadEffect_02.hip"}) {
        const Decoded image = DecodeEntry(folder.Str() + "/gen/ui/fhd_ads.pac", effect, bytes);
        EXPECT_EQ(image.width, 48) << effect;
    }
    // A nine-slice of corners 10 and middle 12: edge texels opaque, the middle clear.
    const Decoded frame = DecodeEntry(folder.Str() + "/gen/ui/fullimg.pac", "MovieOutlineFrame.hip", bytes);
    ASSERT_EQ(frame.width, 32);
    EXPECT_EQ(frame.At(0, 16) >> 24, 0xFFu);
    EXPECT_EQ(frame.At(9, 16) >> 24, 0xFFu);
    EXPECT_EQ(frame.At(10, 16), 0u);
    EXPECT_EQ(frame.At(21, 21), 0u);
    EXPECT_EQ(frame.At(22, 21) >> 24, 0xFFu);
}

} // namespace

namespace {

// The match interface's images: the digits show their figures (a "1" only its right side,
// a "2" and a "3" their three bars, the "2" its upper right and lower left sides), the scope
// a ring with ticks pointing in and a clear middle.
TEST(UIContent, TheMatchInterfaceDigitsAndScopeShowTheirFigures)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteMatchInterfaceSources(
        folder.Str(), test_support::SourceDir() + "/content/test/src", &error))
        << error;
    const std::string archive = folder.Str() + "/gen/maingame/maingame_simg_fhd_ads.pac";
    std::vector<uint8_t> bytes;
    const uint32_t yellow = 0xFFFFE040u;
    // Segment middles of a 128 x 192 digit with 20-texel segments and margins.
    struct Segment {
        const char* name;
        int32_t x, y;
    };
    const Segment top{"top", 64, 30}, middle{"middle", 64, 96}, bottom{"bottom", 64, 162},
        upperRight{"upper right", 98, 60}, lowerRight{"lower right", 98, 130}, upperLeft{"upper left", 30, 60},
        lowerLeft{"lower left", 30, 130};
    const struct {
        const char* image;
        std::vector<Segment> lit, dark;
    } digits[] = {
        {"font_1.hip", {upperRight, lowerRight}, {top, middle, bottom, upperLeft, lowerLeft}},
        {"font_2.hip", {top, middle, bottom, upperRight, lowerLeft}, {lowerRight, upperLeft}},
        {"font_3.hip", {top, middle, bottom, upperRight, lowerRight}, {upperLeft, lowerLeft}},
    };
    for (const auto& d : digits) {
        const Decoded image = DecodeEntry(archive, d.image, bytes);
        ASSERT_EQ(image.width, 128) << d.image;
        ASSERT_EQ(image.height, 192) << d.image;
        for (const auto& s : d.lit)
            EXPECT_EQ(image.At(s.x, s.y), yellow) << d.image << " " << s.name;
        for (const auto& s : d.dark)
            EXPECT_EQ(image.At(s.x, s.y), 0u) << d.image << " " << s.name;
    }
    const Decoded scope = DecodeEntry(archive, "UI_TargetScope.hip", bytes);
    ASSERT_EQ(scope.width, 64);
    const uint32_t red = 0xFFFF3030u;
    EXPECT_EQ(scope.At(62, 32), red) << "ring";
    EXPECT_EQ(scope.At(32, 1), red) << "ring";
    EXPECT_EQ(scope.At(32, 10), red) << "the top tick";
    EXPECT_EQ(scope.At(32, 32), 0u) << "a clear middle";
    EXPECT_EQ(scope.At(20, 20), 0u) << "between the ticks";
    EXPECT_EQ(scope.At(0, 0), 0u) << "outside the ring";
    const Decoded mark = DecodeEntry(archive, "UI_TargetMark.hip", bytes);
    EXPECT_EQ(mark.At(12, 12), 0xFFFFB020u);
}

} // namespace
