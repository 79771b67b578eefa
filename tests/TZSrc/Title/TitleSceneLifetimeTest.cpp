// The title scene's lifetime: once its loading has built the visit's objects (the title
// sequence controller's members, the background viewer in the scene's own task list, the
// visual task), a scene destroyed before its Exit ran (a return removing every scene task)
// still tears the controller down and leaves it at the title screen, asking for the main
// menu only when the title had finished; a scene whose Exit ran is not torn down twice.
#include <gtest/gtest.h>

#include <memory>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Title/SCENE_CTitleLoop.h"
#include "TZSrc/Title/TitleFakes.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

using TSC = TitleSequenceController;

// The phases the tests step by hand.
class TitleSceneProbe : public SCENE_CTitleLoop {
public:
    using SCENE_CTitleLoop::Exit;
    using SCENE_CTitleLoop::Load;
    using SCENE_CTitleLoop::WaitLoad;
};

class TitleSceneLifetime : public consdraw::ResidentDrawTest {
protected:
    void SetUp() override
    {
        ResidentDrawTest::SetUp();
        SetTitleSequenceServices(&fake_);
        const GameState& game = *GetGameState();
        saved_ = {game.sceneId, game.matchMode, game.flags, game.nextScene, game.furtherScene,
                  game.eventRules[0].gameTypes[0]};
        flow_ = NetworkFlow::GetInstance();
        // The resident set built for the saved language: the load starts at the visit's step.
        std::string error;
        ASSERT_TRUE(resident_.Build(&error)) << error;
        ASSERT_EQ(GetResidentImageSet().GetBuiltLanguage(), CSaveDataManager::GetInstance()->GetLanguage());
        GetTitleSequenceController().PresetTitleScreen();
    }
    void TearDown() override
    {
        QX_CFileRequestManager::GetInstance().ClearAll();
        GetTitleSequenceController().Teardown();
        GetTitleSequenceController().ResetState();
        GameState& game = *GetGameState();
        game.sceneId = saved_.sceneId;
        game.matchMode = saved_.matchMode;
        game.flags = saved_.flags;
        game.nextScene = saved_.nextScene;
        game.furtherScene = saved_.furtherScene;
        game.eventRules[0].gameTypes[0] = saved_.firstGameType;
        NetworkFlow::GetInstance() = flow_;
        SetTitleSequenceServices(nullptr);
        ResidentDrawTest::TearDown();
    }
    // A scene loaded as far as the visit's objects: Load, then WaitLoad's visit step.
    std::unique_ptr<TitleSceneProbe> LoadedScene()
    {
        auto scene = std::make_unique<TitleSceneProbe>();
        scene->Load();
        EXPECT_EQ(scene->GetLoadStep(), SCENE_CTitleLoop::kStepQueue);
        scene->WaitLoad();
        EXPECT_EQ(scene->GetLoadStep(), SCENE_CTitleLoop::kStepWait);
        EXPECT_TRUE(scene->IsExitPending());
        const TSC& title = GetTitleSequenceController();
        EXPECT_NE(title.GetVisualTask(), nullptr);
        EXPECT_NE(title.GetEffects(), nullptr);
        return scene;
    }
    static void ExpectAtTheTitleScreenTornDown()
    {
        const TSC& title = GetTitleSequenceController();
        EXPECT_EQ(title.GetState(), TSC::kStateTitle);
        EXPECT_EQ(title.GetFrame(), 0);
        EXPECT_EQ(title.GetTitleStep(), 0);
        EXPECT_EQ(title.GetPolicyMode(), 0);
        EXPECT_EQ(title.GetExitConfirm(), 0);
        EXPECT_EQ(title.GetVisualTask(), nullptr);
        EXPECT_EQ(title.GetEffects(), nullptr);
        EXPECT_EQ(title.GetCharacters(), nullptr);
        EXPECT_EQ(title.GetPolicy(), nullptr);
    }

    titletest::FakeTitleServices fake_;
    consdraw::ResidentImages resident_;
    // The game-state words the scene writes.
    struct {
        int32_t sceneId, matchMode, flags, nextScene, furtherScene, firstGameType;
    } saved_{};
    NetworkFlow::State flow_{};
};

TEST_F(TitleSceneLifetime, DestroyedBeforeExitTearsTheControllerDownAtTheTitleScreen)
{
    GetGameState()->nextScene = GameState::kNoScene;
    std::unique_ptr<TitleSceneProbe> scene = LoadedScene();
    // The visit went on a while: the controller stands elsewhere than the title screen.
    GetTitleSequenceController().SetState(TSC::kStateLogo, 40);
    scene.reset();
    ExpectAtTheTitleScreenTornDown();
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene) << "an unfinished title asks for nothing";
}

TEST_F(TitleSceneLifetime, DestroyedBeforeExitAfterTheTitleFinishedAsksForTheMainMenu)
{
    GetGameState()->nextScene = GameState::kNoScene;
    GetGameState()->eventRules[0].gameTypes[0] = 3;
    NetworkFlow::GetInstance().mainPadKnown = 0;
    std::unique_ptr<TitleSceneProbe> scene = LoadedScene();
    GetTitleSequenceController().SetState(TSC::kStateFinished, 0);
    scene.reset();
    ExpectAtTheTitleScreenTornDown();
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
    EXPECT_EQ(GetGameState()->furtherScene, GameState::kNoScene);
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[0], 0);
    EXPECT_EQ(NetworkFlow::GetInstance().mainPadKnown, 1);
}

TEST_F(TitleSceneLifetime, AfterExitTheDestructorLeavesTheControllerAlone)
{
    std::unique_ptr<TitleSceneProbe> scene = LoadedScene();
    scene->Exit();
    EXPECT_FALSE(scene->IsExitPending());
    ExpectAtTheTitleScreenTornDown();
    // A later visit's preset stands when the old scene goes at the end of the frame.
    GetTitleSequenceController().SetState(TSC::kStateLogo, 7);
    scene.reset();
    EXPECT_EQ(GetTitleSequenceController().GetState(), TSC::kStateLogo);
    EXPECT_EQ(GetTitleSequenceController().GetFrame(), 7);
}

}  // namespace
