// Image sets read through the file reader from a content folder, as start-up and the
// title loop read them: their layouts, lookups, overrides and every way a load can fail.
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

#include "../Debug/ReportSandbox.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Legacy/LegacyLayerAccess.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "font/ToolFontWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "platform/Font.h"
#include "support/SourcePaths.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Entries = std::vector<content_tools::PackageEntry>;
using report_test::ReportSandbox;

using texture_test::GeneratorFactory;
using texture_test::ListGenerator;

// A HIP image whose size tells the images apart.
Bytes Hip(int32_t width, int32_t height = 2)
{
    formats2d_tools::HipImage image;
    // Lookups are checked by reading the width back, so images that a test must tell apart need
    // different widths. The grey pixels carry no meaning.
    image.width = width;
    image.height = height;
    image.values.assign(size_t(width) * size_t(height), 0xFF808080u);
    Bytes out;
    std::string error;
    // EXPECT is used because ASSERT can only stand in a function returning void. After a failure
    // the caller still gets the bytes, whatever they hold.
    EXPECT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::Raw, out, &error)) << error;
    return out;
}

Bytes Dds(uint32_t width)
{
    // Four rows of white pixels; as with the HIP images, only the width is looked at.
    return formats2d_tools::WriteDds(
        formats2d_tools::DdsFromPixels(width, 4, std::vector<uint32_t>(size_t(width) * 4, 0xFFFFFFFFu), false));
}

Bytes Package(const Entries& entries)
{
    Bytes out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), out, &error)) << error;
    return out;
}

Bytes Utf16List(const std::u16string& text)
{
    // The byte order mark for little-endian UTF-16 comes first, then each unit low byte first,
    // whatever the host's own order: 'A' becomes 41 00.
    Bytes bytes = {0xFF, 0xFE};
    for (char16_t u : text) {
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

// Runs image sets against a real content folder in a temporary directory. SetUp points the global
// services at it, a test writes its archives and then pumps the load with Load or LoadResident,
// and TearDown puts the globals back. Files must be written before the load starts, and images
// exist only after LoadImageGroups.
class ImageSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What the texts' load changes for everybody: put back by the tear-down.
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        savedLanguage_ = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        savedFolder_ = GetContentFolder();
        savedKey_ = GetScrambleKey();
        std::string error;
        // The key has to be loaded before the first Write, since the files are stored with it.
        ASSERT_TRUE(QX_ScrambleKey::LoadFile(test_support::SourceDir() + "/content/test/test.key", key_, &error))
            << error;
        // The reader gets the same key that Write uses; with another one the stored files could
        // not be read back.
        SetScrambleKey(key_);
        SetContentFolder(Content());
        FileBufferTable::GetInstance().Clear();
        QX_CFileRequestManager::GetInstance().Init(128);
        QX_CFileCtrlFactory files;
        ASSERT_EQ(files.Init(128, &QXWin_CFileReader_Thread::GetInstance()), 1);
        // The controller moves only when tasks_.Run() is called, so a load makes no progress
        // outside the two load loops.
        tasks_.AddTask(&files, 0x1000);
        TextureListManager::GetInstance()->Init(2000);
        GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        // Set after the save manager's reset, so that the reset cannot undo it. Language 1 goes
        // with the "eng" files that the tests write.
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        ResetSets();
        // The list alternates an id line and its text line. TeamName_ROS is left out on purpose:
        // the team name check expects that id itself to be shown.
        WriteTexts("eng", u"TeamName_COS\r\nTeam Comet\r\nTeamName_FRE\r\nTeam Fern\r\n");
    }
    void TearDown() override
    {
        // The reader thread stops first, so that no read is still running while the buffers and
        // textures below are released.
        QXWin_CFileReader_Thread::GetInstance().Stop();
        ResetSets();
        // The installed factory points at generator_, a member of this fixture, so it is replaced
        // before the fixture is destroyed.
        GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        TextureListManager::GetInstance()->Init(0);
        FileBufferTable::GetInstance().FreeAll();
        QX_CFileRequestManager::GetInstance().Init(0);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        // Written after the save manager's reset, for the same reason as in SetUp.
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, savedLanguage_);
        SetContentFolder(savedFolder_);
        SetScrambleKey(savedKey_);
    }
    static void ResetSets()
    {
        // These objects outlive a single test and would carry a finished load or an old error into
        // the next one. A test that uses another shared set must add it here.
        GetResidentImageSet().ResetLoadState();
        GetImageSet("gr_gallery").ResetLoadState();
        cons_LocalizeText::GetInstance().ResetForTests();
    }

    std::string Content() const { return (dir_.Path() / "content").string(); }
    void Write(const std::string& logicalPath, const Bytes& bytes)
    {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(content_tools::WriteStoredFile(Content(), logicalPath, bytes, key_, &error)) << error;
    }
    void Remove(const std::string& logicalPath)
    {
        // The stored name starts with "asset/", and Content() already stands for that folder, so
        // the prefix is cut off. Removing a file that does not exist is no error here.
        std::filesystem::remove(std::filesystem::path(Content()) /
                                AssetNameOf(logicalPath).substr(std::string("asset/").size()));
    }
    // The id list and two small glyph sets of a language (the fixed face over ASCII).
    void WriteTexts(const std::string& code, const std::u16string& list)
    {
        Write("data/localize/" + code + "_idlist.txt", Utf16List(list));
        std::unique_ptr<plat::font::Face> face = plat::font::OpenFixedFace();
        // Each glyph set needs both of its files, the table and the image. The image is plain grey
        // at 128 by 128, the size given to the font builder, because the tests check sizes and
        // load errors and not drawn text.
        for (int set = 0; set < 2; ++set) {
            font_tools::BuiltToolFont built;
            std::string why;
            ASSERT_TRUE(font_tools::BuildToolFont(*face, u"0123456789ABCabc", 16, 128, 128, &built, &why)) << why;
            const std::string base = "data/localize/" + code + "_glyph_" + std::to_string(set);
            Write(base + ".abc", built.table);
            Write(base + ".hip", Hip(128, 128));
        }
    }

    // Runs the file controller until the set's poll answers (bounded).
    bool Load(cons_Base& set)
    {
        // This only starts the load. The loop then allows 4000 rounds with a pause of at least 200
        // microseconds each, so a load that never ends fails the test after about a second or more
        // instead of hanging it.
        set.LoadResidentData();
        for (int i = 0; i < 4000; ++i) {
            // Errors are looked at before the finished flag, so a failed set ends the loop at
            // once.
            if (!set.GetLoadError().empty())
                return false;
            // FinishLoads is called for its effect and its answer is dropped: Load returns true as
            // soon as the poll has finished.
            if (set.IsLoadFinished())
                return set.FinishLoads(nullptr) || true;
            tasks_.Run();
            // The pause gives the reader thread time to work between two runs of the controller.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    bool LoadResident()
    {
        GetResidentImageSet().LoadResidentData();
        for (int i = 0; i < 4000; ++i) {
            if (PollResidentLoad())
                return true;
            // The resident load needs both the image set and the localized texts, so an error in
            // either one ends the wait.
            if (!GetResidentImageSet().GetLoadError().empty() || !cons_LocalizeText::GetInstance().GetLoadError().empty())
                return false;
            tasks_.Run();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    static int32_t WidthOf(int32_t handle)
    {
        QX_CTexture* texture = GetTextureByHandle(handle, 0);
        // No expected width is -1, so a handle without a texture cannot pass for an image.
        return texture ? texture->GetWidth() : -1;
    }
    struct Found {
        int32_t width;
        int32_t found;
    };
    static Found Lookup(const cons_Base& set, const char* name)
    {
        // Neither output is ever expected to be -7, so one that the lookup leaves unwritten fails
        // the comparison.
        int32_t handle = -7, found = -7;
        set.FindResidentImage(&handle, name, &found);
        return {WidthOf(handle), found};
    }

    save_test::TempDir dir_;
    // Shared by Write and the reader; the two must stay the same for a stored file to be readable.
    QX_ScrambleKey key_;
    QX_ScrambleKey savedKey_;
    std::string savedFolder_;
    float savedLine_ = 0.0f, savedGap_ = 0.0f;
    int32_t savedLanguage_ = 0;
    QX_TaskList tasks_;
    // A member, not a local of SetUp, because the installed factory uses it through a pointer for
    // the whole test.
    ListGenerator generator_;
};


TEST_F(ImageSets, LookupsTryTheLanguageArchiveThenTheCommonOneThenThePlaceholder)
{
    // Widths 3 to 12 belong to the common archive and 14 to 16 to the language one. "shared.hip"
    // and "font.dds" are in both, so their width tells which archive answered: 14 and 16 mean the
    // language won.
    Write("data/gr/gr_johchu_cmn.pac",
          Package({{"fullimg.pac", Package({{"training_carsol3.hip", Hip(3)}, {"shared.hip", Hip(4)},
                                            {"common.hip", Hip(5)}})},
                   {"fhd_hds.pac", Package({{"wide.hip", Hip(6)}})},
                   {"ddsimg.pac", Package({{"font.dds", Dds(8)}, {"only.dds", Dds(12)}})}}));
    Write("data/gr/gr_johchu_eng.pac",
          Package({{"images.pac", Package({{"shared.hip", Hip(14)}, {"lang.hip", Hip(15)}})},
                   {"dds.pac", Package({{"font.dds", Dds(16)}})}}));

    const cons_Base& set = GetResidentImageSet();
    // Nothing is found before the set is built, and the answer is no texture: handle 0 is a
    // texture list of its own (the first post-effect target in the game).
    EXPECT_EQ(Lookup(set, "common.hip").found, 0);
    int32_t handle = -7;
    set.FindResidentImage(&handle, "common.hip", nullptr);
    EXPECT_EQ(handle, -1);

    ASSERT_TRUE(LoadResident()) << set.GetLoadError();
    // The load only brings the files in; this step makes the images, so it has to follow a
    // finished load.
    GetResidentImageSet().LoadImageGroups();
    ASSERT_TRUE(set.GetLoadError().empty()) << set.GetLoadError();

    // "absent.hip" gives width 3, that of training_carsol3.hip, with found 0: a miss still hands
    // back a drawable image, and only the flag tells it from a hit.
    struct Case {
        const char* name;
        int32_t width, found;
    } const cases[] = {
        {"lang.hip", 15, 1},     {"shared.hip", 14, 1}, {"common.hip", 5, 1},
        {"font.dds", 16, 1},     {"only.dds", 12, 1},   {"wide.hip", 6, 1},
        {"absent.hip", 3, 0},   // the placeholder
    };
    for (const Case& c : cases) {
        const Found f = Lookup(set, c.name);
        EXPECT_EQ(f.width, c.width) << c.name;
        EXPECT_EQ(f.found, c.found) << c.name;
    }
    // The common DDS image the language replaces is not even made; the common plain image
    // of the same name is (only top-level names of the language archive replace plain ones).
    EXPECT_EQ(set.GetImageCount(0), 5);
    // The common archive's five are the three plain images, wide.hip and only.dds, as font.dds is
    // skipped. The language's three are shared.hip, lang.hip and font.dds.
    EXPECT_EQ(set.GetImageCount(1), 3);
    int32_t wide = 0;
    set.FindInArchive(&wide, 0, "wide.hip", nullptr);
    // wide.hip comes from the fhd_hds.pac entry, whose images are marked as high resolution;
    // common.hip, checked next, comes from fullimg.pac and is not.
    EXPECT_EQ(TextureListManager::GetInstance()->GetTextureList(wide)->IsHighResolution(), 1);
    int32_t plain = 0;
    set.FindInArchive(&plain, 0, "common.hip", nullptr);
    EXPECT_EQ(TextureListManager::GetInstance()->GetTextureList(plain)->IsHighResolution(), 0);
    EXPECT_EQ(set.GetBuiltLanguage(), 1);

    // The texts came with the set: the team names and the engine's lookups read them.
    TeamNameTable::GetInstance()->Build();
    // The table is built from the texts, so this works only once LoadResident has succeeded.
    EXPECT_EQ(TeamNameTable::GetInstance()->GetBuiltinTeam(0)->name, u"Team Comet");
    EXPECT_EQ(TeamNameTable::GetInstance()->GetBuiltinTeam(2)->name, u"TeamName_ROS");   // missing: shown as the id
    EXPECT_EQ(cons_LocalizeText::GetInstance().GetGlyphSet(0).textureWidth, 128);
}

TEST_F(ImageSets, ASetWithoutALanguageArchiveSearchesItsCommonOne)
{
    // No language archive is written for this set, and the load must still finish. The order
    // counts as well: g1.hip comes first and is the image a miss returns.
    Write("data/gr/gr_gallery_cmn.pac", Package({{"fullimg.pac", Package({{"g1.hip", Hip(21)}, {"g2.hip", Hip(22)}})}}));
    cons_Base& gallery = GetImageSet("gr_gallery");
    ASSERT_TRUE(Load(gallery)) << gallery.GetLoadError();
    gallery.LoadImageGroups();
    EXPECT_EQ(Lookup(gallery, "g2.hip").width, 22);
    EXPECT_EQ(Lookup(gallery, "g2.hip").found, 1);
    // A miss, with the resident set not built: the last handle seen (the common archive's
    // first image), not found.
    EXPECT_EQ(Lookup(gallery, "zz.hip").width, 21);
    EXPECT_EQ(Lookup(gallery, "zz.hip").found, 0);
    EXPECT_EQ(gallery.GetSlot(0), 2827);
}

TEST_F(ImageSets, TheOtherLayoutTakesEntriesZeroAndOneAndLanguageOverridesBeyondAHundredAreIgnored)
{
    // The main-menu set: plain images in entry 0, DDS images in entry 1.
    Entries many;
    // The order decides which name falls off the end: l100.dds must be pushed last, as it is the
    // one that the common archive also holds.
    for (int i = 0; i < 101; ++i)
        many.push_back({"l" + std::to_string(i) + ".dds", Dds(4)});
    Write("data/gr/gr_mainmenu_cmn.pac",
          Package({{"a.pac", Package({{"m.hip", Hip(31)}})}, {"b.pac", Package({{"l100.dds", Dds(32)}})}}));
    Write("data/gr/gr_mainmenu_eng.pac", Package({{"a.pac", Package({})}, {"dds.pac", Package(many)}}));
    // A local set, so its load state ends with the test and ResetSets need not know about it.
    cons_Base menu(0, 0, "gr_mainmenu", 2416, 2417, 1);
    // Created before the load so that it catches the warning that LoadImageGroups writes.
    ReportSandbox sandbox;
    ASSERT_TRUE(Load(menu)) << menu.GetLoadError();
    menu.LoadImageGroups();
    EXPECT_EQ(Lookup(menu, "m.hip").width, 31);
    // "l100.dds" is the 101st name of the language's DDS list: past the hundred, so the
    // common image is kept (and a warning written).
    EXPECT_EQ(menu.GetImageCount(0), 2);
    EXPECT_NE(sandbox.Log().find("the rest are ignored"), std::string::npos) << sandbox.Log();
    // Too many overrides are only a warning; the set stays usable.
    EXPECT_FALSE(QX_HadFatalReport());
}

TEST_F(ImageSets, MoreThanSevenHundredFortyImagesIsFatal)
{
    Entries images;
    // The <= makes one image more than the limit. They are 1 by 1 to keep the archive small.
    for (int i = 0; i <= cons_Base::kMaxImages; ++i)
        images.push_back({"i" + std::to_string(i) + ".hip", Hip(1, 1)});
    Write("data/gr/gr_gallery_cmn.pac", Package({{"fullimg.pac", Package(images)}}));
    cons_Base& gallery = GetImageSet("gr_gallery");
    ReportSandbox sandbox;
    // The load itself succeeds, because the images are not counted until LoadImageGroups.
    ASSERT_TRUE(Load(gallery));
    gallery.LoadImageGroups();
    // The count stops at the limit: the extra image is reported and not added.
    EXPECT_EQ(gallery.GetImageCount(0), cons_Base::kMaxImages);
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(sandbox.Log().find("Texture Oh Su Gi"), std::string::npos) << sandbox.Log();
}

TEST_F(ImageSets, AFileThatCannotBeUsedIsReportedByPathAndSlot)
{
    // The good archives hold as little as possible, the placeholder image and an empty language
    // list, so that a report can only come from the one file a case changes.
    const Bytes goodCommon = Package({{"fullimg.pac", Package({{"training_carsol3.hip", Hip(3)}})}});
    const Bytes goodLanguage = Package({{"images.pac", Package({})}});
    struct Case {
        const char* name;
        const char* path;      // the file changed
        Bytes bytes;           // empty: removed
        const char* expected;
    } const cases[] = {
        {"common missing", "data/gr/gr_johchu_cmn.pac", {}, "\"data/gr/gr_johchu_cmn.pac\" (file buffer slot 9) is missing"},
        {"language missing", "data/gr/gr_johchu_eng.pac", {}, "\"data/gr/gr_johchu_eng.pac\" (file buffer slot 10) is missing"},
        {"language too large", "data/gr/gr_johchu_eng.pac", Bytes(500000, 1), "Johchu file size over.size = "},
        {"common broken", "data/gr/gr_johchu_cmn.pac", Bytes(64, 0x5a),
         "\"data/gr/gr_johchu_cmn.pac\" (file buffer slot 9) is broken"},
        {"inner archive broken", "data/gr/gr_johchu_cmn.pac", Package({{"fullimg.pac", Bytes(40, 3)}}),
         "\"fullimg.pac\" is not an archive of images"},
        {"image broken", "data/gr/gr_johchu_cmn.pac", Package({{"fullimg.pac", Package({{"x.hip", Bytes(40, 3)}})}}),
         "image \"x.hip\""},
        {"id list missing", "data/localize/eng_idlist.txt", {}, "\"data/localize/eng_idlist.txt\" (localized texts) is missing"},
        {"glyph image missing", "data/localize/eng_glyph_1.hip", {}, "\"data/localize/eng_glyph_1.hip\" (glyph set 1) is missing"},
        {"glyph table broken", "data/localize/eng_glyph_0.abc", Bytes(3, 1), "\"data/localize/eng_glyph_0.abc\" (glyph set 0) is broken"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's error, which would otherwise end the next load at once. All
        // files are then written again, so a file removed or spoiled by the last case is whole
        // before this case changes its own.
        ResetSets();
        WriteTexts("eng", u"A\nalpha\n");
        Write("data/gr/gr_johchu_cmn.pac", goodCommon);
        Write("data/gr/gr_johchu_eng.pac", goodLanguage);
        if (c.bytes.empty())
            Remove(c.path);
        else
            Write(c.path, c.bytes);
        // One sandbox for each case, so the search for a repeated report covers this case alone.
        ReportSandbox sandbox;
        // The result is not asserted, since a case may fail in either stage: a missing file
        // already stops the load, while a bad image inside a readable archive shows up when the
        // images are made.
        if (LoadResident())
            GetResidentImageSet().LoadImageGroups();
        EXPECT_TRUE(QX_HadFatalReport()) << c.name;
        EXPECT_NE(sandbox.Log().find(c.expected), std::string::npos) << c.name << "\n" << sandbox.Log();
        // The report is made once, and the poll stays unanswered.
        const size_t first = sandbox.Log().find(c.expected);
        // If the text was not found at all, first is npos and first + 1 wraps to 0. The search
        // then starts over and finds nothing, so only the check above fails.
        EXPECT_EQ(sandbox.Log().find(c.expected, first + 1), std::string::npos) << c.name;
        // Polling again after the failure must not turn it into a success, even if the fault came
        // out only while the images were made.
        EXPECT_FALSE(PollResidentLoad()) << c.name;
    }
}

} // namespace
