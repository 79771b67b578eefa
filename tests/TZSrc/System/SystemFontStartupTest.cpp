// The system fonts of the resident font package: one texture list and one font per image,
// the tool font for "Font00.hip", and a named fatal report for every package that cannot
// be used.
#include <gtest/gtest.h>

#include <ostream>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/Text/SystemFontStartup.h"
#include "TZSrc/Text/TZ_CFontBase.h"
#include "content/PackageWriter.h"
#include "font/ToolFontWriter.h"
#include "formats2d/HipWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

using texture_test::GeneratorFactory;
using texture_test::ListGenerator;

// Makes a raw-encoded HIP image with all its values set to 0xFFFFFFFF. The pictures differ only in
// size, so the tests tell by width which image a font's texture came from. A failed write marks
// the test as failed but does not leave the function, so the caller still gets whatever is in out.
Bytes Hip(int32_t width, int32_t height)
{
    formats2d_tools::HipImage image;
    image.width = width;
    image.height = height;
    image.values.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
    Bytes out;
    std::string error;
    EXPECT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::Raw, out, &error)) << error;
    return out;
}

// A glyph table of three codes (A to C).
Bytes GlyphTable()
{
    // The glyph count must match the code range: 'A' to 'C' is 3 codes, so 3 glyphs. The count 3
    // and the line height 12 are read back from the tool font in the first test.
    font_tools::ToolFontDesc desc;
    desc.type = font_tools::kTypeRange;
    desc.lineHeight = 12;
    desc.firstCode = 'A';
    desc.lastCode = 'C';
    desc.glyphs.resize(3);
    for (font_tools::ToolGlyph& g : desc.glyphs)
        g.width = g.advance = 6;
    return font_tools::WriteToolFont(desc);
}

// Keeps the entries in the order given, which matters because the loader goes by position: entry 0
// is the glyph table and entry 1 the package of images.
Bytes Package(const std::vector<content_tools::PackageEntry>& entries)
{
    Bytes out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), out, &error)) << error;
    return out;
}

// The images form a package of their own, stored whole as entry 1 of the outer one. The glyph
// bytes go in unchecked, so a test can pass a broken table here.
Bytes FontPackage(const Bytes& glyphs, const std::vector<content_tools::PackageEntry>& images)
{
    return Package({{"Font.abc", glyphs}, {"images.pac", Package(images)}});
}

// Gives each test freshly sized managers and a temporary working directory, from which the report
// log assert.txt is read back.
class SystemFonts : public ::testing::Test {
protected:
    SystemFonts() : cwd_(dir_.Path()) {}

    void SetUp() override
    {
        // Clears the fatal flag and log state an earlier test may have left, since tests check
        // both for their own reports.
        QX_ResetReportLogForTests();
        TextureListManager::GetInstance()->Init(16);
        // The second number is the size of the font table, so up to eight fonts fit here.
        FontManager::GetInstance()->Init(4, 8);
        // The factory only hands out the address of generator_; the fixture keeps ownership, so
        // the generator has to be replaced before the fixture is destroyed.
        GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
    }
    void TearDown() override
    {
        // A factory that yields null takes the place of the one pointing at generator_, which dies
        // with the fixture right after this.
        GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        // The fonts go before the file buffers, because a tool font reads its glyph table in place
        // in slot 2.
        FontManager::GetInstance()->Init(0, 0);
        TextureListManager::GetInstance()->Init(0);
        FileBufferTable::GetInstance().FreeAll();
        QX_ResetReportLogForTests();
    }

    // Each image gets a texture list of its own, so its texture is number 0. An unknown handle
    // gives null, which the caller can assert on.
    static QX_CTexture* ImageOf(int32_t textureList)
    {
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(textureList);
        return list ? list->GetTexture(0) : nullptr;
    }
    std::string AssertLog() const
    {
        // If no report was written the file does not open and the result is an empty string, so a
        // search in it simply finds nothing.
        std::ifstream in(dir_.Path() / "assert.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The order of these members matters: dir_ is built first because cwd_ takes its path, and it
    // is destroyed after cwd_.
    save_test::TempDir dir_;
    save_test::ScopedCwd cwd_;
    ListGenerator generator_;
};

// Font00 sits in the middle of the package, so the test shows that the tool font is chosen by name
// and not by position. The three widths differ, so a font tied to the wrong texture list would be
// noticed.
TEST_F(SystemFonts, EachImageBecomesATextureAndAFontWithFont00TheToolFont)
{
    const Bytes package = FontPackage(GlyphTable(), {{"Font01.hip", Hip(16, 16)}, {"Font00.hip", Hip(32, 8)},
                                                     {"Font02.hip", Hip(8, 4)}});
    ASSERT_EQ(LoadSystemFontPackage(package.data(), package.size()), 1) << AssertLog();
    FontManager* fonts = FontManager::GetInstance();
    ASSERT_EQ(fonts->GetFontTable().GetCount(), 3);
    EXPECT_EQ(TextureListManager::GetInstance()->GetCount(), 3);

    // In package order; each font draws from the texture list made from its own image.
    const int32_t widths[3] = {16, 32, 8};
    for (int32_t i = 0; i < 3; ++i) {
        QX_CTexture* image = ImageOf(fonts->GetFont(i)->m_textureHandle);
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(image->GetWidth(), widths[i]) << i;
    }
    EXPECT_NE(dynamic_cast<TZ_CFont_SystemFont*>(fonts->GetFont(0)), nullptr);
    EXPECT_NE(dynamic_cast<TZ_CFont_SystemFont*>(fonts->GetFont(2)), nullptr);
    auto* tool = dynamic_cast<QX_CFont_Tool*>(fonts->GetFont(1));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetGlyphCount(), 3u);
    EXPECT_EQ(tool->GetLineHeight(), 12.0f);
    EXPECT_EQ(tool->GetTextureWidth(), 32.0f);
    EXPECT_EQ(tool->GetTextureHeight(), 8.0f);
    EXPECT_FALSE(QX_HadFatalReport());
}

// Five bytes of 0xEE are no glyph table. Loading still succeeds because only Font00.hip needs the
// table; the GlyphTableBroken case below fails with similar bytes once that image is present.
TEST_F(SystemFonts, WithoutFont00EveryImageIsASystemFontAndTheGlyphTableIsNotRead)
{
    const Bytes package = FontPackage(Bytes(5, 0xEE), {{"Font01.hip", Hip(16, 16)}, {"Font03.hip", Hip(4, 4)}});
    ASSERT_EQ(LoadSystemFontPackage(package.data(), package.size()), 1) << AssertLog();
    FontManager* fonts = FontManager::GetInstance();
    ASSERT_EQ(fonts->GetFontTable().GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(dynamic_cast<TZ_CFont_SystemFont*>(fonts->GetFont(i)), nullptr) << i;
}

TEST_F(SystemFonts, TheStartUpStepReadsFileBufferSlot2)
{
    EXPECT_EQ(InitSystemFont(), 0);
    EXPECT_NE(AssertLog().find("\"data/ETC/Font.pac\" (file buffer slot 2) is broken: it was not loaded"),
              std::string::npos)
        << AssertLog();

    QX_ResetReportLogForTests();
    const Bytes package = FontPackage(GlyphTable(), {{"Font00.hip", Hip(8, 8)}});
    FileBufferTable& files = FileBufferTable::GetInstance();
    ASSERT_TRUE(files.Alloc(2, int32_t(package.size())));
    std::memcpy(files.GetBuffer(2), package.data(), package.size());
    EXPECT_EQ(InitSystemFont(), 1) << AssertLog();
    EXPECT_NE(dynamic_cast<QX_CFont_Tool*>(FontManager::GetInstance()->GetFont(0)), nullptr);
    // The tool font reads its glyph table in place: the buffer stays.
    EXPECT_NE(files.GetBuffer(2), nullptr);
}

// make is a function so that the package is built while the test runs, not when the cases are
// registered. reason is a piece of text the log must contain.
struct BadPackage {
    const char* name;
    std::function<Bytes()> make;
    const char* reason;
};

// By its name: GoogleTest's fallback prints a record's bytes, its padding too, which
// nothing ever set.
void PrintTo(const BadPackage& c, std::ostream* os) { *os << c.name; }

class SystemFontsBadPackage : public SystemFonts, public ::testing::WithParamInterface<BadPackage> {};

TEST_P(SystemFontsBadPackage, IsAFatalReportNamingTheFileAndWhatIsWrong)
{
    const Bytes package = GetParam().make();
    // In the Empty case data() may be null and the size is 0, and the loader must still answer
    // with a report.
    EXPECT_EQ(LoadSystemFontPackage(package.data(), package.size()), 0);
    EXPECT_TRUE(QX_HadFatalReport());
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/ETC/Font.pac\" (file buffer slot 2) is broken: "), std::string::npos) << log;
    EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;
}

// The cases work inwards from the outer package to its entry count, the image package, a single
// image and the glyph table. In ImageNotHip the first image is good, so the report has to name the
// second. GlyphTableBroken includes Font00.hip because the table is not read without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFontsBadPackage,
    ::testing::Values(
        BadPackage{"NotAPackage", [] { return Bytes(64, 0x5A); }, "FPAC"},
        BadPackage{"Empty", [] { return Bytes(); }, "broken"},
        BadPackage{"OneEntry", [] { return Package({{"Font.abc", GlyphTable()}}); },
                   "holds 1 entries, not a glyph table and a package of font images"},
        BadPackage{"ImagesNotAPackage", [] { return Package({{"Font.abc", GlyphTable()}, {"x", Bytes(40, 1)}}); },
                   "entry 1 is not a package of font images"},
        BadPackage{"ImageNotHip",
                   [] { return FontPackage(GlyphTable(), {{"Font01.hip", Hip(4, 4)}, {"Font02.hip", Bytes(12, 3)}}); },
                   "font image \"Font02.hip\": it is not a HIP image"},
        BadPackage{"GlyphTableBroken", [] { return FontPackage(Bytes(6, 0xEE), {{"Font00.hip", Hip(4, 4)}}); },
                   "entry 0 is not a glyph table"}),
    [](const ::testing::TestParamInfo<BadPackage>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SystemFonts, AFullFontTableIsReportedNotOverrun)
{
    // Sizes the font table again for a single font, in place of the eight from SetUp.
    FontManager::GetInstance()->Init(4, 1);
    const Bytes package = FontPackage(GlyphTable(), {{"Font01.hip", Hip(4, 4)}, {"Font02.hip", Hip(4, 4)}});
    EXPECT_EQ(LoadSystemFontPackage(package.data(), package.size()), 0);
    EXPECT_NE(AssertLog().find("font image \"Font02.hip\": the font table is full"), std::string::npos)
        << AssertLog();
    // The first image took the only place and stays registered, although the load as a whole
    // returned 0.
    EXPECT_EQ(FontManager::GetInstance()->GetFontTable().GetCount(), 1);
}

} // namespace
