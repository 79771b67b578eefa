// The menu frame's part of the test content set, read from a content folder the content
// tool builds: the guide character's package and voice bank (played through the voice
// manager on sound slot 21), the header's image lists, and every image the frame names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuiltTestContent.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UIAnimationManager.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::Common::UI;
using menutest::Content;

std::string Entry(const QX_CPackage& package, const char* name)
{
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    if (!found.found)
        return {};
    const char* data = reinterpret_cast<const char*>(package.GetFileData(found.index));
    return std::string(data, package.GetFileSize(found.index));
}

// The sound engine on the headless output and the guide character's buffers, emptied after.
class MenuFrameContentTest : public sound_test::SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        ASSERT_TRUE(Content().built) << Content().error;
        Manager().Release();
        Manager().Create(64, new QX_CSoundBankFactory_XACT(), &Engine());
        GetSoundSlotTable() = SoundSlotTable{};
        QX_ResetReportLogForTests();
    }
    void TearDown() override
    {
        GetSoundSlotTable() = SoundSlotTable{};
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kDataBuffer);
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kVoiceBuffer);
        QX_ResetReportLogForTests();
        SoundEngineTest::TearDown();
    }
    // The names of the cues the bank object is playing.
    static std::set<std::string> Playing(QX_CSoundBank_XACT& bank)
    {
        std::set<std::string> names;
        for (int32_t slot = 0; slot < 64; ++slot) {
            char name[64] = {};
            if (bank.IsCuePlaying(slot, name))
                names.insert(name);
        }
        return names;
    }
    static void Put(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        ASSERT_FALSE(bytes.empty()) << "file buffer " << slot;
        ASSERT_EQ(FileBufferTable::GetInstance().Alloc(slot, int32_t(bytes.size())), 1);
        std::memcpy(FileBufferTable::GetInstance().GetBuffer(slot), bytes.data(), bytes.size());
    }

    test_support::TempDir reports;
    test_support::ScopedCwd cwd{reports.Path()};
};

TEST_F(MenuFrameContentTest, TheGuideCharacterSpeaksWithTheVoicesOfItsBank)
{
    Put(game_GuideCharacter::kDataBuffer, Content().Read("data/ui/ui_guidecharacter.pac"));
    Put(game_GuideCharacter::kVoiceBuffer, Content().Read("data/sound/Voice/voiceguidemessage.pac"));
    game_GuideCharacter guide;
    guide.Setup(nullptr);   // the voice manager of the game
    EXPECT_FALSE(std::filesystem::exists(reports.Path() / "assert.txt"));
    int32_t handle = 0;
    ASSERT_EQ(GetSoundSlotTable().GetHandle(&handle, 21), 1);
    EXPECT_EQ(guide.GetAnimation().GetAnimationCount(), 4u);
    // The test lines, the story menu's two and the online match menu's thirteen.
    ASSERT_EQ(guide.GetCouplings().size(), 17u);

    // Each coupling plays its tone, as long as the bank's description says.
    const std::pair<const char*, int32_t> lines[] = {{"GC_Test_Welcome", 90}, {"GC_Test_Hint", 30}};
    for (const auto& [text, frames] : lines) {
        guide.Speak(text, 0);
        EXPECT_EQ(guide.GetLimit(), frames) << text;
    }
    auto* bank = static_cast<QX_CSoundBank_XACT*>(Manager().GetSoundBank(handle));
    ASSERT_NE(bank, nullptr);
    // Both lines play at once: a new line does not cut the one before; StopVoice stops the
    // last one.
    EXPECT_EQ(Playing(*bank), (std::set<std::string>{"GuideVoice_Welcome", "GuideVoice_Hint"}));
    guide.StopVoice();
    bank->Update();
    EXPECT_EQ(Playing(*bank), std::set<std::string>{"GuideVoice_Welcome"});

    // The story menu's lines speak with the two test voices.
    for (const auto& [text, frames] : {std::pair{"GC_Story_Default", 90}, std::pair{"GC_Story_0", 30}}) {
        guide.Speak(text, 0);
        EXPECT_EQ(guide.GetLimit(), frames) << text;
    }
}

TEST_F(MenuFrameContentTest, TheVoiceManagerPlaysOnSlot21)
{
    VoiceManager voices;
    int32_t frames = -1;
    EXPECT_FALSE(voices.LoadVoiceBank(nullptr));
    EXPECT_FALSE(voices.PlayVoice("GuideVoice_Welcome.wav", &frames));   // no bank yet
    EXPECT_EQ(frames, 0);

    const std::vector<uint8_t> bytes = Content().Read("data/sound/Voice/voiceguidemessage.pac");
    QX_CPackage package;
    ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), "voiceguidemessage.pac", nullptr));
    ASSERT_TRUE(voices.LoadVoiceBank(&package));
    EXPECT_TRUE(voices.PlayVoice("GuideVoice_Welcome.wav", &frames));
    EXPECT_EQ(frames, 90);
    EXPECT_TRUE(voices.PlayVoice("GuideVoice_Hint", &frames));
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(voices.PlayVoice("guidevoice_hint.wav", &frames));
    EXPECT_EQ(frames, 0);
    // A name longer than the 31-character key is cut before it is looked up.
    EXPECT_FALSE(voices.PlayVoice((std::string(40, 'x') + ".wav").c_str(), &frames));

    int32_t handle = 0;
    ASSERT_EQ(GetSoundSlotTable().GetHandle(&handle, 21), 1);
    auto* bank = static_cast<QX_CSoundBank_XACT*>(Manager().GetSoundBank(handle));
    ASSERT_NE(bank, nullptr);
    voices.StopVoice();
    bank->Update();
    EXPECT_EQ(Playing(*bank), std::set<std::string>{"GuideVoice_Welcome"});
}

// The image names of an image archive of the content: its "fullimg.pac" and "fhd_ads.pac",
// whichever it holds.
std::set<std::string> ArchiveImages(const std::string& path)
{
    const std::vector<uint8_t> bytes = Content().Read(path);
    QX_CPackage archive;
    EXPECT_TRUE(archive.Open(bytes.data(), bytes.size(), path.c_str(), nullptr)) << path;
    std::set<std::string> names;
    for (const char* inner : {"fullimg.pac", "fhd_ads.pac"}) {
        const QX_CPackage::SearchResult found = archive.SearchFile(inner);
        if (!found.found)
            continue;
        QX_CPackage images;
        EXPECT_TRUE(images.Open(archive.GetFileData(found.index), archive.GetFileSize(found.index), inner, nullptr));
        for (uint32_t i = 0; i < images.GetFileNum(); ++i)
            names.insert(images.GetFileName(i));
    }
    EXPECT_FALSE(names.empty()) << path << " holds no image";
    return names;
}

TEST_F(MenuFrameContentTest, EveryImageTheFrameNamesIsInTheStaticArchive)
{
    const std::set<std::string> names = ArchiveImages("data/ETC/static_simg.pac");
    std::vector<std::string> wanted = {"MenuBg.hip", "MenuBg_Scroll.hip", "cmn_white.hip", "cmn_black.hip",
                                       "Common_MenuBg_LeftMask.hip", "MenuBg_Header.hip", "MenuBg_Header_Icon.hip",
                                       "Common_Footer.hip", "Common_GuideDialogue.hip", "TestGuide.hip",
                                       "Common_TextBgWhite_00.hip"};
    // The faces' cells and the header lists' titles.
    const std::vector<uint8_t> package = Content().Read("data/ui/ui_guidecharacter.pac");
    QX_CPackage data;
    ASSERT_TRUE(data.Open(package.data(), package.size(), "ui_guidecharacter.pac", nullptr));
    const nlohmann::json animation = nlohmann::json::parse(Entry(data, "ui_guidecharacter_anim.json"));
    std::set<std::string> animations;
    for (const nlohmann::json& a : animation.at("UIAnimationList")) {
        animations.insert(a.at("Name").get<std::string>());
        for (const nlohmann::json& cell : a.at("CellDataList"))
            wanted.push_back(cell.at("Image").get<std::string>());
    }
    EXPECT_EQ(animations, (std::set<std::string>{"normal_idle", "normal_talk", "smile_idle", "smile_talk"}));
    // The header lists' titles: the frame's own test titles are static images; the story
    // menu's, the shop's and the profile's come with their language archives, which the
    // screens register while they show.
    std::vector<std::pair<std::string, std::string>> storyTitles, shopTitles, profileTitles;
    for (const char* language : {"eng", "jpn"}) {
        const std::vector<uint8_t> list = Content().Read(std::string("data/ui/ui_headerimage_database_") + language +
                                                         ".json");
        game_MenuHeader header;
        header.Setup("Header_Test_A.hip", list.data(), list.size(), language);
        EXPECT_EQ(header.GetImageListCount(), 12) << language;
        const nlohmann::json document = nlohmann::json::parse(list);
        for (const nlohmann::json& image : document.at("ImageList")) {
            const std::string name = image.at("Name").get<std::string>() + ".hip";
            if (name.rfind("Story_", 0) == 0)
                storyTitles.emplace_back(language, name);
            else if (name.rfind("Shop_", 0) == 0)
                shopTitles.emplace_back(language, name);
            else if (name.rfind("Profile_", 0) == 0)
                profileTitles.emplace_back(language, name);
            else
                wanted.push_back(name);
        }
        EXPECT_NE(header.FindImageEntry("Story_HeaderSubText_01.hip"), nullptr) << language;
    }
    EXPECT_FALSE(std::filesystem::exists(reports.Path() / "assert.txt"));
    for (const std::string& name : wanted)
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(storyTitles.size(), 6u);
    for (const auto& [language, name] : storyTitles) {
        const std::set<std::string> story =
            ArchiveImages("data/ETC/advmenu_simg_lang/advmenu_simg_" + language + ".pac");
        EXPECT_EQ(story.count(name), 1u) << language << ": " << name;
    }
    EXPECT_EQ(shopTitles.size(), 6u);
    for (const auto& [language, name] : shopTitles)
        EXPECT_EQ(ArchiveImages("data/ETC/shop_simg_lang/shop_simg_" + language + ".pac").count(name), 1u)
            << language << ": " << name;
    EXPECT_EQ(profileTitles.size(), 6u);
    for (const auto& [language, name] : profileTitles)
        EXPECT_EQ(ArchiveImages("data/ETC/profile_simg_lang/profile_simg_" + language + ".pac").count(name), 1u)
            << language << ": " << name;
}

} // namespace
