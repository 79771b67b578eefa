// The dummy main menu's record driven by pad 0 on the headless back ends: its cursor, its
// input hold, the key configuration and the save after it, and its ways out.
#include "TZSrc/System/WiringTestSupport.h"

#include <string>
#include <vector>

#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/Debug/DummyMainMenuWork.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace {

namespace pi = plat::input;
using W = DummyMainMenuWork;

constexpr uint16_t kPadUp = pi::kPadDpadUp;
constexpr uint16_t kPadDown = pi::kPadDpadDown;
constexpr uint16_t kPadDecide = pi::kPadA;

struct IdleTask : QX_TaskNode {
    int32_t Update() override { return 0; }
};
struct IdleFactory : QX_TaskNodeFactory {
    QX_TaskNode* Create() override { return new IdleTask; }
};

class DummyMainMenuTest : public wiring_test::WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        SetDebugTaskList(tasks_.get());
        gameTypeParam_ = GetDebugParam(kDbgGameType);
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        testing::internal::CaptureStderr();
        work().Build();
        said_ = testing::internal::GetCapturedStderr();
        Step();   // no fade runs: input at once
        ASSERT_EQ(work().state, W::kStateInput);
        Sounds();
    }
    void TearDown() override
    {
        work().Clear();
        // The key configuration's screens this test opened are closed, and the registry's
        // run traces settle, so the next test sees its menus start.
        DeactivateAllMenus();
        UpdateAllMenus();
        ResetKeyConfigForTests();
        SetDebugParam(kDbgGameType, gameTypeParam_);
        menuSounds_.Remove();
        sound_.Stop();
        SetDebugTaskList(nullptr);
        WiredGameTest::TearDown();
    }
    static W& work() { return GetDummyMainMenuWork(); }
    // One frame with these pad buttons held: input, then the menu.
    int32_t Step(uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        return work().Update();
    }
    // A press, then frames without keys until the menu reads input again.
    void Press(uint16_t button)
    {
        Step(button);
        while (work().waitFrames > 0)
            Step();
        Step();
    }
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> played = sound_test::MenuSoundBank::Played(sound_.control->Calls());
        sound_.control->ClearCalls();
        return played;
    }
    // Decides the button under the cursor and runs the frames until the menu acts.
    void DecideHere()
    {
        Step(kPadDecide);
        for (int i = 0; i < 120 && work().state == W::kStateDecided; ++i)
            Step();
    }

    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
    std::string said_;
    int32_t gameTypeParam_ = 0;
};

TEST_F(DummyMainMenuTest, WithoutTheCanvasTheMenuSaysSoAndStillWorks)
{
    EXPECT_NE(said_.find("dummy menu: the scene script has no \"Canvas\" entry; no buttons are drawn"),
              std::string::npos)
        << said_;
    EXPECT_EQ(work().objectIds, std::vector<int32_t>(6, 0));
    ASSERT_NE(work().GetButtonRoot(), nullptr);
    EXPECT_EQ(work().GetButtonRoot()->GetChildCount(), 5u);
    // The buttons under the root in cursor order, each named by its label.
    for (int32_t i = 0; i < W::kButtonCount; ++i)
        EXPECT_STREQ(work().GetButtonRoot()->GetChild(uint32_t(i))->GetName(), W::kLabels[i]);
    Press(kPadDown);
    EXPECT_EQ(work().cursor, 1);
}

TEST_F(DummyMainMenuTest, TheCursorStaysInsideAndOnlyAMoveSounds)
{
    Step(kPadUp);
    EXPECT_EQ(work().cursor, 0);
    EXPECT_EQ(work().waitFrames, 0) << "nothing moved: no hold";
    EXPECT_TRUE(Sounds().empty());
    Step();
    // Up on the first button gives way to down in the same frame.
    Step(kPadUp | kPadDown);
    EXPECT_EQ(work().cursor, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se002"});
    while (work().waitFrames > 0)
        Step();
    Step();
    for (int i = 0; i < 3; ++i)
        Press(kPadDown);
    ASSERT_EQ(work().cursor, 4);
    Sounds();
    Step(kPadDown);
    EXPECT_EQ(work().cursor, 4);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(DummyMainMenuTest, AMoveHoldsInputForTheNextTwoFrames)
{
    Step(kPadDown);
    ASSERT_EQ(work().cursor, 1);
    Step();          // release, so that the next press is new
    Step(kPadDown);     // second frame after the move: still held
    EXPECT_EQ(work().cursor, 1);
    Step();
    Step(kPadDown);     // read again
    EXPECT_EQ(work().cursor, 2);
}

TEST_F(DummyMainMenuTest, TheKeyConfigurationReturnsToItsButtonAndSavesOnceTheServiceIsFree)
{
    for (int i = 0; i < 3; ++i)
        Press(kPadDown);
    ASSERT_EQ(work().cursor, 3);
    // The save service is busy with another request when the configuration closes.
    CSaveDataManager& saves = *CSaveDataManager::GetInstance();
    ASSERT_EQ(saves.RequestExists(1), 1);
    testing::internal::CaptureStderr();
    DecideHere();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("dummy menu: button 3\n"), std::string::npos) << said;
    ASSERT_EQ(work().state, W::kStateKeyConfig);
    ASSERT_TRUE(IsKeyConfigOnTop());
    Step();
    EXPECT_EQ(work().state, W::kStateKeyConfig) << "nothing while the configuration is open";
    CloseKeyConfigMenus();
    Step();
    EXPECT_EQ(work().state, W::kStateInput);
    EXPECT_EQ(work().cursor, 3);
    EXPECT_TRUE(work().IsSavePending()) << "refused while busy, kept for later";
    RunSave();
    Step();
    EXPECT_FALSE(work().IsSavePending());
    EXPECT_NE(saves.GetSaveState(), CSaveDataManager::kStateIdle) << "the system data save was taken";
    RunSave();
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(saves.GetSaveState(), CSaveDataManager::kStateIdle) << "one save only";
}

TEST_F(DummyMainMenuTest, TheLastButtonEndsTheScenesAndOpensTheTopMenu)
{
    IdleFactory idle;
    tasks_->AddTask(&idle, QX_TASKPRI_SCENE);
    tasks_->AddTask(&idle, kDebugPriorityCamera);
    for (int i = 0; i < 4; ++i)
        Press(kPadDown);
    ASSERT_EQ(work().cursor, 4);
    GetGameState()->nextScene = GameState::kNoScene;
    DecideHere();
    int32_t ended = 0;
    for (int i = 0; i < 60 && !FindDebugTask(QX_TASKPRI_DEBUG_MENU); ++i)
        ended |= Step();
    EXPECT_EQ(ended, 0) << "the scene does not end by itself: the top menu ends it";
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    Frame();
    const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
    EXPECT_EQ(tasks_->SearchTask(&scenes), nullptr);
    EXPECT_EQ(FindDebugTask(kDebugPriorityCamera), nullptr);
    EXPECT_NE(dynamic_cast<DEBUG_CTopMenu*>(FindDebugTask(QX_TASKPRI_DEBUG_MENU)), nullptr);
}

TEST_F(DummyMainMenuTest, TheFirstButtonPreparesTheEventFromTheGameTypeParameter)
{
    const SceneRegistration was = GetSceneRegistration(kSceneTeamSelect);
    RegisterScene(kSceneTeamSelect, [] { return static_cast<QX_TaskNode*>(nullptr); });
    SetDebugParam(kDbgGameType, 6);
    GetGameState()->currentEvent = 2;
    game_MainGameCommon::GetInstance()->SetGameType(3);
    DecideHere();
    int32_t ended = 0;
    for (int i = 0; i < 60 && !ended; ++i)
        ended = Step();
    RegisterScene(kSceneTeamSelect, was.create, was.body);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneTeamSelect);
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[0], 2);
    EXPECT_EQ(GetGameState()->currentEvent, 0);
    EXPECT_EQ(GetGameType(), 1) << "the game type word is Run";
}

TEST_F(DummyMainMenuTest, AButtonWhoseSceneIsNotBuiltKeepsTheMenu)
{
    const SceneRegistration was = GetSceneRegistration(kSceneDummyAdvMenu);
    RegisterScene(kSceneDummyAdvMenu, nullptr);
    Press(kPadDown);
    Press(kPadDown);
    testing::internal::CaptureStderr();
    DecideHere();
    const std::string said = testing::internal::GetCapturedStderr();
    RegisterScene(kSceneDummyAdvMenu, was.create, was.body);
    EXPECT_NE(said.find("dummy menu: scene 35 (SCENE_CDummyAdvMenu) is not built yet; the menu stays"),
              std::string::npos)
        << said;
    EXPECT_EQ(work().state, W::kStateInput);
    EXPECT_EQ(work().cursor, 2);
}

} // namespace
