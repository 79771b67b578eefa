// The UI widgets' images of the test content set, drawn from content/test/src/ui: what the
// static image archive's inner archives hold, the number font's cells, and the icon
// sheet's cells, which must differ for every pad glyph and keyboard key so that a
// screenshot tells which one was drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::Common::UI;

struct Decoded {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int32_t x, int32_t y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The entry of a package file, decoded as a 32-bit HIP image.
Decoded DecodeEntry(const std::string& packagePath, const char* name, std::vector<uint8_t>& bytes)
{
    Decoded out;
    std::string error;
    EXPECT_TRUE(content_tools::ReadWholeFile(packagePath, bytes, &error)) << error;
    QX_CPackage package;
    if (!package.Open(bytes.data(), bytes.size(), packagePath.c_str(), &error))
        return out;
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    EXPECT_TRUE(found.found) << name;
    if (!found.found)
        return out;
    QX_CTexture_HIP image;
    image.m_dataSize = package.GetFileSize(found.index);
    EXPECT_EQ(image.Bind(package.GetFileData(found.index)), 1) << name;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    out.argb.resize(size_t(out.width) * size_t(out.height));
    EXPECT_EQ(image.Decode(out.argb.data(), out.width, out.height, out.width * 4, 0), 1);
    return out;
}

TEST(UIContent, TheStaticArchivesHoldTheWidgetsImages)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src",
                                                  &error))
        << error;
    std::vector<uint8_t> plainBytes, fhdBytes;
    const Decoded white = DecodeEntry(folder.Str() + "/gen/ui/fullimg.pac", "cmn_white.hip", plainBytes);
    ASSERT_EQ(white.width, 16);
    EXPECT_EQ(white.At(7, 7), 0xFFFFFFFFu);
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

} // namespace
