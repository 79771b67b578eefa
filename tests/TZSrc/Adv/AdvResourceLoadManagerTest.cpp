// The story scenes' resource loading on the real file request ring with the test content
// set (and files a test adds to its copy): the load list's entries by type, the story slot
// pool, image packages queued once and registered in the story engine in either form, a
// sound package read once per path, the staff roll file handed to the story UI manager.
#include "TZSrc/System/StartupTestSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Adv/AdvResourceLoadManager.h"
#include "TZSrc/Adv/AdvResourceLoaders.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvSoundResourceManager.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/AdvUIResourceLoader.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "xactwriter/XactWriter.h"

namespace {

using namespace startup_test;
using Scene::Adv::AdvResourceLoadManager;
using Scene::Adv::AdvSceneReference;
using Scene::Adv::AdvSoundResourceManager;
using content_tools::PackageEntry;

// Zeroing the entry and copying at most one character less than the field holds keeps the name
// terminated; a longer name would be cut.
advlib::AdvLoadFile Entry(int32_t type, const char* name)
{
    advlib::AdvLoadFile entry{};
    std::strncpy(entry.name, name, sizeof entry.name - 1);
    entry.type = type;
    return entry;
}

std::vector<uint8_t> Hip(uint32_t colour)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::HipBytes(8, 8, [colour](int32_t, int32_t) { return colour; }, bytes, &error)) << error;
    return bytes;
}

std::vector<uint8_t> Package(const std::vector<PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// A package of packages by resolution, each inner package holding one image.
std::vector<uint8_t> ResolutionPackage(const std::vector<std::pair<std::string, std::string>>& innerAndImage)
{
    // Nests two levels: {"fhd_ads.pac", "top.hip"} becomes an entry "fhd_ads.pac" whose bytes are
    // themselves a package with the one file "top.hip". The entries are passed on in the order
    // given.
    std::vector<PackageEntry> outer;
    for (const auto& [inner, image] : innerAndImage)
        outer.push_back({inner, Package({{image, Hip(0xFF336699u)}})});
    return Package(outer);
}

// Runs AdvResourceLoadManager on the real reader thread. The managers are members of the fixture
// and are published through the AdvSceneReference singleton, so their pointers are set before
// anything loads and cleared before the fixture goes. Static texture lists come from a recording
// factory.
class AdvResourceLoading : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        TextureListManager::GetInstance()->Init(256);
        SetTextureListFactory(kTextureListStatic, &static_);
        advlib::CreateAdvEngine();
        AdvSceneReference& ref = AdvSceneReference::GetInstance();
        ref.resourceLoadManager = &loads_;
        ref.soundResourceManager = &sounds_;
        ref.uiManager = &ui_;
        ref.characterManager = &characters_;
        ref.stageObjectManager = &objects_;
        ref.bgManager = &backgrounds_;
        ui_.Init();
        // AddFile stores its files with the key of this test's own content copy, so this has to
        // run before the first AddFile.
        QX_ScrambleKey::LoadFile((dir_.Path() / "content" / "content.key").string(), key_, nullptr);
    }
    void TearDown() override
    {
        // These go before the members they point to are destroyed: first the scene reference's
        // pointers, then the engine, then the address of static_ held as texture list factory. The
        // base class comes last, as it came first in SetUp.
        AdvSceneReference::GetInstance().Clear();
        advlib::DestroyAdvEngine();
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
        StartupTest::TearDown();
    }
    // Writes into the test's copy under data/, while the loaders ask for the path without it:
    // "adv/ui/unknown.json" is content/data/adv/ui/unknown.json on disk. A failed ASSERT leaves
    // this helper but not the test that called it.
    void AddFile(const std::string& logicalPath, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(content_tools::WriteStoredFile((dir_.Path() / "content").string(), "data/" + logicalPath, bytes,
                                                   key_, &error))
            << error;
    }
    // Steps the loader once per round until nothing is loading. False means RunUntil gave up
    // first.
    bool LoadAll()
    {
        return RunUntil([this] {
            loads_.Update();
            return !loads_.IsLoading();
        });
    }
    // A name found with a negative image index counts as missing. The palette index is dropped
    // here; the test that needs it calls FindImage itself.
    static bool HasImage(const char* name)
    {
        int32_t a = -1, b = -1;
        return advlib::GetAdvEngine()->FindImage(name, &a, &b) && a >= 0;
    }

    image_test::RecordingListFactory static_{kTextureListStatic};
    QX_ScrambleKey key_;
    AdvResourceLoadManager loads_;
    AdvSoundResourceManager sounds_;
    Scene::Adv::AdvUIManager ui_;
    Scene::Adv::AdvCharacterManager characters_;
    Scene::Adv::AdvStageObjectManager objects_;
    Scene::Adv::AdvBGManager backgrounds_;
};

TEST_F(AdvResourceLoading, TwoCgOfOneNameQueueOneLoaderAndItsImagesAreRegistered)
{
    AddFile("adv/image/cg/storytest_cg.pac", ResolutionPackage({{"fhd_ads.pac", "cg_hero.hip"}}));
    const int32_t freeBefore = loads_.GetPool().FreeCount();
    EXPECT_TRUE(loads_.LoadByType(Entry(advlib::kLoadCg, "storytest_cg")));
    // Asked before anything has been read: the path counts as known from the moment it is queued.
    // The refused request adds no loader, and since the free count is down by 1 and not 2, it
    // holds no slot either.
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadCg, "storytest_cg"))) << "the package is known";
    EXPECT_EQ(loads_.GetCount(), 1);
    EXPECT_EQ(loads_.GetPool().FreeCount(), freeBefore - 1);
    ASSERT_TRUE(LoadAll());
    EXPECT_TRUE(HasImage("cg_hero")) << "registered under its name without the extension";
    EXPECT_EQ(loads_.GetLoadedImagePackages(), std::vector<std::string>{"adv/image/cg/storytest_cg.pac"});
}

TEST_F(AdvResourceLoading, AnImagePackageRegistersTheBestResolutionItHoldsOrItsImagesWithTheirPalettes)
{
    std::vector<uint8_t> palette;
    {
        // A palette file: the shared effect palettes of the test content, entry 0.
        const std::vector<uint8_t> archive = menutest::Content().Read("data/char/char_e0_pal.pac");
        QX_CPackage pac;
        ASSERT_TRUE(pac.Open(archive.data(), archive.size(), "char_e0_pal.pac", nullptr));
        // Copied out because pac and archive end with this block, while the cases below still need
        // the bytes.
        palette.assign(pac.GetFileData(0), pac.GetFileData(0) + pac.GetFileSize(0));
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> package;
        std::vector<const char*> registered;
        std::vector<const char*> notRegistered;
        bool withPalette;
    };
    // The engine keeps its images from one case to the next, so a name expected to be missing must
    // not have been registered before: the first case registers "mid", and the second calls its
    // passed-over image "mid2". The order of preference shown is fhd_ads.pac, fhd_hds.pac,
    // hd_hds.pac, wherever they stand in the package.
    const std::vector<Case> cases = {
        {"fhd_hds.pac without fhd_ads.pac", ResolutionPackage({{"hd_hds.pac", "low"}, {"fhd_hds.pac", "mid.hip"}}),
         {"mid"}, {"low"}, false},
        {"fhd_ads.pac first", ResolutionPackage({{"fhd_hds.pac", "mid2.hip"}, {"fhd_ads.pac", "top.hip"}}), {"top"},
         {"mid2"}, false},
        {"hd_hds.pac alone", ResolutionPackage({{"hd_hds.pac", "only.hip"}}), {"only"}, {}, false},
        {"one package of another name", ResolutionPackage({{"cmn_icon_a.pac", "icon.hip"}}), {}, {"icon"}, false},
        {"images and palettes", Package({{"img.pac", Package({{"pal_a.hip", Hip(0xFF00FF00u)}, {"pal_b.hip", Hip(0xFF0000FFu)}})},
                                         {"pal.pac", Package({{"pal_a.pal", palette}, {"pal_b.pal", palette}})}}),
         {"pal_a", "pal_b"}, {}, true},
        {"no package at all", std::vector<uint8_t>(64, 0x5A), {}, {}, false},
    };
    // The test content's icons, which the match and the results read as "cmn_icon_a.pac".
    const std::vector<uint8_t> icons = menutest::Content().Read("data/common/icon_a/cmn_icon_a.pac");
    EXPECT_GT(Scene::Adv::RegisterScriptImagePackage(icons.data(), icons.size(), "cmn_icon_a.pac"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is of images, not of files: the case with two images and two palettes gives 2.
        // Bytes that are no package give 0.
        const int32_t count = Scene::Adv::RegisterScriptImagePackage(c.package.data(), c.package.size(), c.what);
        EXPECT_EQ(count, int32_t(c.registered.size()));
        for (const char* name : c.registered) {
            int32_t image = -1, pal = -1;
            EXPECT_TRUE(advlib::GetAdvEngine()->FindImage(name, &image, &pal)) << name;
            EXPECT_GE(image, 0) << name;
            // An image gets its palette by the shared stem, pal_a.hip with pal_a.pal. In the other
            // cases the image is found with a negative palette index.
            EXPECT_EQ(pal >= 0, c.withPalette) << name;
        }
        for (const char* name : c.notRegistered)
            EXPECT_FALSE(HasImage(name)) << name;
    }
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_NONE)
        << "no package is no file error that would end the scene";
}

TEST_F(AdvResourceLoading, ASecondShowStaffrollQueuesNothingAndTheFileReachesTheUIManagerOnce)
{
    AddFile("adv/image/common/staffroll_ui.pac", ResolutionPackage({{"fhd_ads.pac", "Staffroll_Bg.hip"}}));
    const std::string roll = R"({"CallBlockList": [{"Name": "storytest_roll", "NodeList": []}], "LastNode": {"Type": "Row1"}})";
    // The bytes are copied without a terminating zero, so the reader has to go by the size of the
    // file it loaded.
    AddFile("adv/ui/staffroll/staffroll.json", std::vector<uint8_t>(roll.begin(), roll.end()));
    EXPECT_EQ(ui_.GetStaffroll(), nullptr) << "no screen before the first file";
    EXPECT_TRUE(loads_.LoadByType(Entry(advlib::kLoadStaffroll, "storytest_roll")));
    // One staff roll entry stands for two files and is refused as a whole the second time, so the
    // count stays at 2.
    EXPECT_EQ(loads_.GetCount(), 2) << "the images and the file";
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadStaffroll, "storytest_roll")));
    EXPECT_EQ(loads_.GetCount(), 2);
    ASSERT_TRUE(LoadAll());
    ASSERT_NE(ui_.GetStaffroll(), nullptr);
    const Scene::Adv::UI::Staffroll::StaffrollCallBlock* block = nullptr;
    EXPECT_TRUE(ui_.GetStaffroll()->GetData().FindBlock("storytest_roll", &block)) << "read by its loaded size";
    EXPECT_TRUE(HasImage("Staffroll_Bg"));
}

TEST_F(AdvResourceLoading, ACharacterTakesThreeSlotsAtOnceOrNothingAndAnUnknownNameIsSkipped)
{
    // Record 7 is filled by hand so that the code "hero" resolves to a character. "nobody" matches
    // no record, and asking for it must leave the pool full.
    CharaRecord& hero = GetCharaDataTable()->records[7];
    std::strcpy(hero.code, "hero");
    hero.filled = 1;
    Scene::Common::ResourceManagement::HeapIDManager& pool = loads_.GetPool();

    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadCharacter, "nobody")));
    EXPECT_EQ(pool.FreeCount(), int32_t(AdvResourceLoadManager::kPoolSlots)) << "no slot taken for no character";
    EXPECT_NE(AssertLog().find("\"nobody\" names no character"), std::string::npos) << AssertLog();

    // Leaves two slots free, one short of the three a character takes. The count afterwards must
    // still be 2: taking those two and then failing would lose them.
    std::vector<int32_t> taken(AdvResourceLoadManager::kPoolSlots - 2);
    ASSERT_TRUE(pool.AllocMany(taken.data(), int32_t(taken.size())));
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadCharacter, "hero")));
    EXPECT_EQ(pool.FreeCount(), 2) << "two free slots are not taken for a character";
    pool.FreeMany(taken.data(), 1);
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadCharacter, "hero"))) << "the loader is not built yet";
    EXPECT_EQ(pool.FreeCount(), 3) << "its three slots come back";
    EXPECT_EQ(loads_.GetCount(), 0);
    pool.FreeMany(taken.data(), int32_t(taken.size()));
}

TEST_F(AdvResourceLoading, AFullPoolLoadsNothingAndNoSettingOrUnknownTypeQueuesNothing)
{
    AddFile("adv/image/cg/full.pac", ResolutionPackage({{"fhd_ads.pac", "full.hip"}}));
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadBgModel, "bgtest"))) << "no background setting yet";
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadStageObject, "storytest_props")));
    EXPECT_FALSE(loads_.LoadByType(Entry(99, "what")));
    EXPECT_NE(AssertLog().find("type[99] file[what]"), std::string::npos) << AssertLog();
    EXPECT_EQ(loads_.GetPool().FreeCount(), int32_t(AdvResourceLoadManager::kPoolSlots));

    std::vector<int32_t> all(AdvResourceLoadManager::kPoolSlots);
    ASSERT_TRUE(loads_.GetPool().AllocMany(all.data(), int32_t(all.size())));
    // With no slot left the request must leave no trace. Had the path been noted as loaded, the
    // same request would be refused as known once the slots come back, and the last lines expect
    // it to be accepted.
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadCg, "full")));
    EXPECT_FALSE(loads_.LoadVoicePackage("adv/sound/voice/a/voice_b.pac"));
    EXPECT_TRUE(loads_.GetLoadedImagePackages().empty()) << "a package not queued can be asked for again";
    EXPECT_EQ(loads_.GetCount(), 0);
    loads_.GetPool().FreeMany(all.data(), int32_t(all.size()));
    EXPECT_TRUE(loads_.LoadByType(Entry(advlib::kLoadCg, "full")));
    ASSERT_TRUE(LoadAll());
}

TEST_F(AdvResourceLoading, APathTooLongForItsFieldIsReportedAndNotCutIntoAnotherName)
{
    // 13 + 260 + 4 = 277 characters, above the limit of 255. A cut path could name another file,
    // so the request is refused, with no slot kept and no path noted.
    const std::string longPath = "adv/image/cg/" + std::string(260, 'x') + ".pac";
    EXPECT_FALSE(loads_.LoadImagePackage(longPath.c_str()));
    EXPECT_NE(AssertLog().find("longer than 255 characters"), std::string::npos) << AssertLog();
    EXPECT_EQ(loads_.GetPool().FreeCount(), int32_t(AdvResourceLoadManager::kPoolSlots));
    EXPECT_TRUE(loads_.GetLoadedImagePackages().empty());
}

TEST_F(AdvResourceLoading, UIResourceBuildWaitsForItsFileAndAnUnknownKindIsReportedYetBuilt)
{
    const std::string roll = "{}";
    AddFile("adv/ui/unknown.json", std::vector<uint8_t>(roll.begin(), roll.end()));
    Scene::Adv::AdvUIResourceLoader early;
    // This loader is never handed to loads_, so its file is never read. Build has to answer false
    // and create no staff roll.
    early.SetKind(Scene::Adv::AdvUIResourceLoader::kKindStaffroll);
    EXPECT_FALSE(early.Build()) << "nothing read yet";
    EXPECT_FALSE(early.Get());
    EXPECT_EQ(ui_.GetStaffroll(), nullptr);

    // Handed over with DeleteLoader, so it belongs to the load manager from AddLoader on and isn't
    // deleted here.
    auto* odd = new Scene::Adv::AdvUIResourceLoader;
    odd->SetKind(7);
    odd->File().path.Set("adv/ui/unknown.json");
    // A buffer number picked by the test rather than taken from the pool, which is why the test
    // frees it itself at the end.
    odd->File().heapId = 2600;
    ASSERT_TRUE(loads_.AddLoader(odd, Scene::Common::ResourceManagement::DeleteLoader));
    ASSERT_TRUE(LoadAll()) << "built all the same";
    EXPECT_NE(AssertLog().find("ResourceType[7]"), std::string::npos) << AssertLog();
    EXPECT_EQ(ui_.GetStaffroll(), nullptr);
    FileBufferTable::GetInstance().Free(2600);
}

class AdvSoundPackages : public AdvResourceLoading {
protected:
    void SetUp() override
    {
        // The base comes first, as AddFile needs its content copy and key. The sound slot table is
        // global, so it is reset here and again in TearDown to keep one test's slots out of the
        // next.
        AdvResourceLoading::SetUp();
        ASSERT_TRUE(engine_.Start(8));
        GetSoundSlotTable() = SoundSlotTable{};
        xact_tools::BankSet sets;
        std::string error;
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("story", {"bgm000"}, {xact_tools::MakeToneWave(8000, 800)}, &sets,
                                                   &error))
            << error;
        AddFile("sound/BGM/bgm000.pac", Package({{"sounds", sets.soundBank}, {"waves", sets.waveBank}}));
    }
    void TearDown() override
    {
        sounds_.ClearList(AdvSoundResourceManager::kMusic);
        GetSoundSlotTable() = SoundSlotTable{};
        engine_.Stop();
        AdvResourceLoading::TearDown();
    }
    sound_test::HeadlessSoundEngine engine_;
};

TEST_F(AdvSoundPackages, AKnownMusicPathIsNotReadTwiceAndCommitRebuildsSlot5)
{
    EXPECT_TRUE(loads_.LoadByType(Entry(advlib::kLoadBgm, "bgm000")));
    ASSERT_TRUE(LoadAll());
    ASSERT_EQ(sounds_.GetList(0).size(), 1u);
    // The package stays in its buffer after loading, so its pool slot stays taken, and the free
    // count below is measured with that slot in use.
    EXPECT_GE(sounds_.GetList(0)[0].fileBuffer, AdvResourceLoadManager::kFirstPoolSlot) << "the read took its slot";
    const int32_t freeAfterRead = loads_.GetPool().FreeCount();
    EXPECT_FALSE(loads_.LoadByType(Entry(advlib::kLoadBgm, "bgm000"))) << "registered already";
    EXPECT_EQ(loads_.GetCount(), 0);
    EXPECT_EQ(loads_.GetPool().FreeCount(), freeAfterRead) << "the refused loader's slot came back";
    EXPECT_EQ(sounds_.GetList(0).size(), 1u);

    EXPECT_EQ(GetSoundSlotTable().slots[5].loaded, 0);
    // Reading the package doesn't fill the slot yet: slots[5].loaded is still 0 until Commit. Slot
    // 21 stays empty because the voice list is.
    sounds_.Commit();
    EXPECT_EQ(GetSoundSlotTable().slots[5].loaded, 1) << "the music slot made from the package read";
    EXPECT_EQ(GetSoundSlotTable().slots[21].loaded, 0) << "no voice registered";
}

TEST(AdvSoundResourceManager, RegisterKeepsAPathOnceAndSetSlotFillsItOnce)
{
    AdvSoundResourceManager sounds;
    EXPECT_TRUE(sounds.Register(AdvSoundResourceManager::kVoice, "adv/sound/voice/a.pac"));
    EXPECT_FALSE(sounds.Register(AdvSoundResourceManager::kVoice, "adv/sound/voice/a.pac"));
    EXPECT_TRUE(sounds.Register(AdvSoundResourceManager::kMusic, "adv/sound/voice/a.pac")) << "another list";
    EXPECT_FALSE(sounds.Register(4, "x.pac"));
    EXPECT_FALSE(sounds.Register(AdvSoundResourceManager::kThird, std::string(256, 'p').c_str()));
    // -1 marks a path that is registered but has no buffer yet. SetSlot replaces it once: 3000 is
    // taken, 3001 is refused and leaves 3000 in place.
    EXPECT_EQ(sounds.GetList(1).front().fileBuffer, -1);
    EXPECT_FALSE(sounds.SetSlot(AdvSoundResourceManager::kVoice, "unknown.pac", 3000));
    EXPECT_TRUE(sounds.SetSlot(AdvSoundResourceManager::kVoice, "adv/sound/voice/a.pac", 3000));
    EXPECT_FALSE(sounds.SetSlot(AdvSoundResourceManager::kVoice, "adv/sound/voice/a.pac", 3001)) << "has one";
    EXPECT_EQ(sounds.GetList(1).front().fileBuffer, 3000);
}

} // namespace
