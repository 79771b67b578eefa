// The story menu's screens on the OpenGL device over the test content's menu archives, its
// story data and game tables, with made-up English texts: the scenario page with the
// summary view and its movie, a frame in mid-slide, and the chapter page with the banner
// and the stamped rewards of a chapter cleared twice. Compared with reviewed references.
#include <gtest/gtest.h>

#include <filesystem>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"
#include "TZSrc/Scene/AdvMenu/StoryDataStore.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/Scene/AdvMenu/StoryTeamPanel.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

using S = StoryMenuScreens;

// The headless pads behind the menu pad, for the frames a shot needs input in.
class ScriptedPads : public input_test::KeyControlerTest {
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    // Held for one frame of the screens, released for one.
    void Press(uint16_t buttons)
    {
        for (uint16_t held : {buttons, uint16_t(0)}) {
            Pad(0, held);
            Frame();
            GetStoryMenuScreens().Update();
        }
    }
};

const std::filesystem::path kStoryReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/AdvMenu/reference";

class StoryMenuScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("Story_Team_A\nRed Team\nStory_Team_B\nBlue Team\nStory_Team_C\nGreen Team\nStory_Team_D\n"
                  "Violet Team\nStory_Title_A\nThe Red Cup\nStory_Title_Prologue\nPrologue\n"
                  "Story_Chapter_image_1\nChapter ^d;\nStory_Chapter_image_2\nSummary\nStory_Reword\nRewards\n"
                  "Story_ChapterTitle_A7\nThe Final\nStory_ChapterTitle_A6\nSemi-final\n"
                  "Story_Outline_A7\nThe last race of the cup.\nCommon_CompetitionClear\nEvery win\n"
                  "Story_ScenarioClear\nFirst story clear\nStory_CompetitionClear\nFirst match clear\n"
                  "Common_Number_Of_Fans\nFans\nCommon_TP\nTP\nGB_ReturnMainMenu\nMain menu\nGB_Decide\nDecide\n"
                  "GB_Return\nBack\nStory_Scenario_image_1\nMembers\n");
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/advmenu_simg.pac");
        RegisterArchiveImages("data/ETC/advmenu_simg_lang/advmenu_simg_eng.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        CSaveDataManager::GetInstance()->SetFlag(512);
        // The first scenario cleared twice up to its sixth chapter: seven chapters listed.
        for (int32_t id = 0; id < 7; ++id) {
            CSaveDataManager::GetInstance()->SetStageMark(id, 0);
            CSaveDataManager::GetInstance()->SetStageMark(id, 1);
        }
        const std::vector<uint8_t> story =
            menutest::Content().Read(std::string("data/") + Scene::AdvMenu::kStoryDataPath);
        FileBufferTable& files = FileBufferTable::GetInstance();
        files.Alloc(Scene::AdvMenu::kStoryDataSlot, int32_t(story.size()));
        std::copy(story.begin(), story.end(), files.GetBuffer(Scene::AdvMenu::kStoryDataSlot));
    }
    void TearDown() override
    {
        GetStoryMenuScreens().Release();
        FileBufferTable::GetInstance().Free(Scene::AdvMenu::kStoryDataSlot);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetCharaDataTable()->ResetToBuiltIn();
        Scene::AdvMenu::RebuildCharacterIdTable(*GetCharaDataTable());
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }
    static S& Screens() { return GetStoryMenuScreens(); }
    plat::gpu::Image Shot()
    {
        ClearScreen(0, 0, 0xFF203040u, 0);
        Screens().Draw();
        return DrawFrame();
    }
    // Updates (no input is read outside states 1 and 5) until `state`.
    static void RunUntil(uint32_t state)
    {
        for (int32_t i = 0; i < 60 && Screens().GetState() != state; ++i)
            Screens().Update();
    }
    int32_t m_language = 0;
};

TEST_F(StoryMenuScreenshot, TheScenarioPageWithTheSummaryView)
{
    Screens().Initialize();
    Screens().LoadLists();
    for (int32_t i = 0; i < 20; ++i)
        Screens().GetScenarioList()->UpdateElements();
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kStoryReferences / "scenario-page.png", 6));
}

TEST_F(StoryMenuScreenshot, TheMemberViewOfTheFirstScenario)
{
    Screens().Initialize();
    Screens().LoadLists();
    ScriptedPads pads;
    pads.Start();
    pads.Press(plat::input::kPadX);
    pads.Press(plat::input::kPadRightShoulder);
    pads.Stop();
    ASSERT_TRUE(Screens().GetTeamPanel()->IsMemberView());
    EXPECT_EQ(Screens().GetTeamPanel()->GetSelectedMember(), 1);
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kStoryReferences / "member-view.png", 6));
}

TEST_F(StoryMenuScreenshot, AFrameInMidSlideAndTheChapterPage)
{
    Screens().Initialize();
    Screens().LoadLists();
    Screens().SetState(S::kScenarioOut);
    RunUntil(S::kChapterIn);
    for (int32_t i = 0; i < 5; ++i)
        Screens().Update();
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kStoryReferences / "chapter-slide-in.png", 6));
    RunUntil(S::kChapterInput);
    EXPECT_EQ(Screens().GetSelectedChapter(), 6);
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kStoryReferences / "chapter-page.png", 6));
}

} // namespace
