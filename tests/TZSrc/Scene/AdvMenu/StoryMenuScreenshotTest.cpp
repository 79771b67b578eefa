// The story menu's screens on the OpenGL device over the test content's menu archives, its
// story data, game tables, out-game figures and header image list, with made-up English
// texts: the scenario page with the summary view and a frame of its movie, the member view
// with the team's pictures, a frame in mid-slide, the chapter page with the banner and the
// stamped rewards of a chapter cleared twice, and the story tutorial's first page read
// from the content. Compared with reviewed references.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "StoryTutorialReads.h"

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
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "platform/MovieTestSupport.h"
#include "support/ContentMovies.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/OutGameFigureFiles.h"
#include "support/SourcePaths.h"

namespace {

using S = StoryMenuScreens;

// The headless pads behind the menu pad, for the frames a shot needs input in.
class ScriptedPads : public input_test::KeyControlerTest {
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    // Frames of the screens with nothing held.
    void Idle(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            Pad(0, 0);
            Frame();
            GetStoryMenuScreens().Update();
        }
    }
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
                  "GB_Return\nBack\nStory_Scenario_image_1\nMembers\n"
                  "Tutorial_Story_Headline_0\nStory mode\nTutorial_Story_Explanation_0\nPick a team, then a chapter.\n");
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/advmenu_simg.pac");
        RegisterArchiveImages("data/ETC/advmenu_simg_lang/advmenu_simg_eng.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        // The figures' images, the tutorial's pages and the movie go to device lists, as the
        // game's start-up makes them.
        UseDeviceTextureLists();
        test_support::LoadOutGameFigureFiles();
        const std::vector<uint8_t> headers = menutest::Content().Read("data/ui/ui_headerimage_database_eng.json");
        ASSERT_FALSE(headers.empty());
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(kSlotHeaderDatabase, int32_t(headers.size()));
        std::copy(headers.begin(), headers.end(), buffers.GetBuffer(kSlotHeaderDatabase));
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
        // The tutorial's images went to the scene table; the suite's own are static.
        GAME_CETCManager::GetInstance().ReleaseSceneData();
        test_support::FreeOutGameFigureFiles();
        FileBufferTable::GetInstance().Free(kSlotHeaderDatabase);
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
    std::optional<test_support::ContentMovies> m_movies;
};

TEST_F(StoryMenuScreenshot, TheScenarioPageWithTheSummaryView)
{
    // Kept by the fixture: the screens' movie lists go in the tear-down, before their factory.
    m_movies.emplace(&SetMovieLists);
    Screens().Initialize();
    Screens().LoadLists();
    // The panel's movie waits its ten updates (the page's input frames), then opens.
    ScriptedPads pads;
    pads.Start();
    pads.Idle(Scene::Common::UI::game_MovieBackground::kWaitLength);
    pads.Stop();
    Scene::Common::UI::game_MovieBackground& movie = Screens().GetTeamPanel()->Movie();
    ASSERT_FALSE(movie.IsFailed()) << "data/movie/story_movie_a1.wmv did not open";
    ASSERT_TRUE(movietest::PollUntil([&] { return movie.IsReady() == 1; }));
    m_movies->time.Advance(50000);   // its first frame
    ASSERT_TRUE(movietest::PollUntil([&] { return movie.HasFrame() == 1; }));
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

TEST_F(StoryMenuScreenshot, TheStoryTutorialsFirstPage)
{
    storymenu_test::StoryTutorialReads reads(nullptr);   // into the scene's texture table
    CSaveDataManager::GetInstance()->ResetManagerForTests();
    Screens().Initialize();
    Screens().LoadLists();
    ScriptedPads pads;
    pads.Start();
    pads.Idle(2);
    ASSERT_EQ(Screens().GetState(), S::kTutorial);
    ASSERT_EQ(reads.Serve(Screens().GetTutorial()), 2);
    // The archives registered, then the thirty frames of the fade-in.
    pads.Idle(31);
    pads.Stop();
    ASSERT_EQ(Screens().GetTutorial().state, Scene::Common::UI::game_TutorialBase::kShowPages);
    EXPECT_EQ(Screens().GetTutorial().pages.currentIndex, 0u);
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kStoryReferences / "tutorial-first-page.png", 6));
}

} // namespace
