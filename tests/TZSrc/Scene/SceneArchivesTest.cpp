// What a scene does with a broken object archive: said on stderr by archive and entry, and
// the file ring marked broken so that the scene's load guard ends it.
#include "TZSrc/Scene/SceneTestSupport.h"

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "content/PackageWriter.h"

namespace {

using namespace scene_test;
using scene_tools::Command;

// A failed build is reported by the non-fatal expectation and the helper still returns, so a test
// goes on with whatever bytes were written. Calls nest: a package built here can be the content of
// an entry in another, which is how "coldata.pac" gets its layouts.
std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), bytes, nullptr));
    return bytes;
}

class SceneArchivesTest : public SceneFixture {};

TEST_F(SceneArchivesTest, AGoodArchiveAttachesItsScriptAndLayoutsInPackageOrder)
{
    scene_tools::Script script;
    script.entries.push_back({"Root", {Command(13, {1})}});
    // The first bytes differ, 1 against 5, so one byte is enough to tell which layout sits at an
    // index.
    const std::vector<uint8_t> layouts = Package({{"a.jon", {1, 2, 3, 4}}, {"b.jon", {5, 6, 7, 8}}});
    const std::vector<uint8_t> archive =
        Package({{"Script.bin", scene_tools::WriteScript(script)}, {"coldata.pac", layouts}});
    ASSERT_TRUE(AttachSceneObjects(archive.data(), uint32_t(archive.size()), "data/ETC/x_obj.pac"));
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    EXPECT_EQ(m.GetScriptTable(0).FindEntry("Root"), 0);
    // This has to be fatal, because the next line dereferences the second layout. Its first byte 5
    // is that of "b.jon", which shows that package order was kept.
    ASSERT_EQ(m.GetCollisionCount(0), 2);
    EXPECT_EQ(static_cast<const uint8_t*>(m.GetCollision(1, 0).bytes)[0], 5);
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_NONE);
}

TEST_F(SceneArchivesTest, ABrokenArchiveIsNamedAndMarksTheRingBroken)
{
    scene_tools::Script script;
    script.entries.push_back({"Root", {Command(13, {1})}});
    std::vector<uint8_t> cut = scene_tools::WriteScript(script);
    // Only the script's bytes lose their last 20. The package around them is built afterwards and
    // stays whole, so this case gets as far as the script reader.
    cut.resize(cut.size() - 20);
    // Each expected text is only the start of the message. Where it ends in a colon and a space,
    // the reason that follows is left open.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"no package", std::vector<uint8_t>(40, 7), "data/ETC/x_obj.pac: package: "},
        {"no script", Package({{"coldata.pac", Package({})}}),
         "data/ETC/x_obj.pac: Script.bin: the archive holds no scene script"},
        {"script cut short", Package({{"Script.bin", cut}}),
         "data/ETC/x_obj.pac: Script.bin: the scene script is broken: "},
        {"layouts not a package", Package({{"Script.bin", scene_tools::WriteScript(script)}, {"coldata.pac", {1, 2}}}),
         "data/ETC/x_obj.pac: coldata.pac: "},
    };
    for (const auto& c : cases) {
        // The ring is a singleton that outlives each pass. Without this reset, the broken mark of
        // the previous case would satisfy the last check of this one even if nothing had been set.
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(AttachSceneObjects(c.bytes.data(), uint32_t(c.bytes.size()), "data/ETC/x_obj.pac")) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        // With a start position of 0, rfind can match only at the very beginning, so 0 means
        // "starts with" and any other text gives npos.
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.what << ": " << said;
        EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_BROKEN) << c.what;
    }
}

// Layouts are optional unless the scene requires them: then an archive without
// "coldata.pac" is named like one without its script.
TEST_F(SceneArchivesTest, RequiredLayoutsMissingAreNamedAndMarkTheRingBroken)
{
    scene_tools::Script script;
    script.entries.push_back({"Root", {Command(13, {1})}});
    const std::vector<uint8_t> bare = Package({{"Script.bin", scene_tools::WriteScript(script)}});
    // The call without the last argument and the one with kOptional must behave alike, which pins
    // the default.
    EXPECT_TRUE(AttachSceneObjects(bare.data(), uint32_t(bare.size()), "data/ETC/x_obj.pac"));
    EXPECT_TRUE(AttachSceneObjects(bare.data(), uint32_t(bare.size()), "data/ETC/x_obj.pac", SceneLayouts::kOptional));
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_NONE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AttachSceneObjects(bare.data(), uint32_t(bare.size()), "data/ETC/x_obj.pac", SceneLayouts::kRequired));
    // The whole output is compared, line end included, so a second message would fail here too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "data/ETC/x_obj.pac: coldata.pac: the archive holds no layouts\n");
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_BROKEN);
    // With them the same archive attaches.
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
    const std::vector<uint8_t> whole =
        Package({{"Script.bin", scene_tools::WriteScript(script)}, {"coldata.pac", Package({{"a.jon", {1, 2}}})}});
    // Nothing is cleared between the calls of this test, so this attach also has to succeed
    // straight after a refused one.
    EXPECT_TRUE(
        AttachSceneObjects(whole.data(), uint32_t(whole.size()), "data/ETC/x_obj.pac", SceneLayouts::kRequired));
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_NONE);
}

} // namespace
