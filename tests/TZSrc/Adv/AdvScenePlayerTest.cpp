// The story scene player on the real file request ring with the test content's story
// scripts ("storytest" and the common package): the first loading step fades in, a jump
// reloads without a second fade-in, an ended scene leaves as the play-scene queue says
// (a pended scene, the next scene, the retry and back-to-menu questions, the skip-to-win
// offer after the third loss), faults of the queue end in the story menu with one report,
// and Release leaves the scene reference and the engine's stage empty. The stage managers
// are the stand-ins; the popups are the story engine's faked game services.
#include "TZSrc/System/StartupTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Adv/AdvScenePlayer.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

using namespace startup_test;
using Scene::Adv::AdvScenePlayer;
using Scene::Adv::AdvSceneReference;

// Plays a story scene from Prepare to its end and looks at where it leaves for. The play-scene
// queue and the game state are shared by all tests, so SetUp puts them in a known state and
// TearDown clears the queue again.
class AdvScenePlayerTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        TextureListManager::GetInstance()->Init(256);
        SetTextureListFactory(kTextureListStatic, &static_);
        SetTextureListFactory(kTextureListDynamic, &dynamic_);
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        queue.Reset();
        queue.ClearLossCount();
        queue.SetStoryRecord(StoryResultRecord{});
        queue.SetSceneName("storytest");
        queue.SetSubSceneName("sceneFlow");
        queue.SetNextScene(kSceneVantoMainMenu);
        // Cleared so that a scene id found here after a run was written during that run.
        GetGameState()->nextScene = GameState::kNoScene;
        services_.questionAnswer = 1;
    }
    void TearDown() override
    {
        // The player goes first, while the texture list factories are still in place. They are
        // members of this fixture, so their addresses are withdrawn afterwards.
        player_.reset();
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        TextureListManager::GetInstance()->Clear();
        CPlaySceneQueue::GetInstance().Reset();
        CPlaySceneQueue::GetInstance().ClearLossCount();
        CPlaySceneQueue::GetInstance().SetStoryRecord(StoryResultRecord{});
        StartupTest::TearDown();
    }

    // Prepared, its files loaded and started.
    void StartPlayer()
    {
        // The steps have to come in this order, with the ring running until IsLoaded. Assigning
        // builds the new player before an old one is destroyed, so a test that starts a second
        // player resets the first itself.
        player_ = std::make_unique<AdvScenePlayer>();
        ASSERT_EQ(player_->Prepare(), 1);
        ASSERT_EQ(player_->LoadResources(), 1);
        ASSERT_TRUE(RunUntil([this] { return player_->IsLoaded(); }));
        ASSERT_EQ(player_->Start(), 1);
        ASSERT_EQ(player_->GetState(), AdvScenePlayer::kQueueLoads);
    }
    // Frames (the ring running between them) until the player's result is 1 or `until`
    // holds; each state change is appended to `states`.
    template <typename Until>
    int32_t Play(Until until, int frames = 2000)
    {
        // `until` is asked before each Update, so a condition that already holds runs no frame. A
        // return of 0 means either that it held or that the frames ran out, so the state reached
        // has to be checked separately where that matters.
        int32_t result = 0;
        RunUntil(
            [&] {
                if (result == 1 || until())
                    return true;
                result = player_->Update();
                // Only changes are kept, and states isn't cleared between calls, so it covers the
                // whole test. The state Start leaves isn't recorded; the first entry is the one
                // after the first Update.
                if (states.empty() || states.back() != player_->GetState())
                    states.push_back(player_->GetState());
                return false;
            },
            frames);
        return result;
    }
    int32_t PlayToEnd()
    {
        return Play([] { return false; });
    }
    // Valid while the player holds its engine; after Release GetAdvEngine() returns null and there
    // is nothing to dereference.
    static advlib::CAdvEngine& Engine() { return *advlib::GetAdvEngine(); }

    image_test::RecordingListFactory static_{kTextureListStatic}, dynamic_{kTextureListDynamic};
    advtest::FakeAdvServices services_;
    std::unique_ptr<AdvScenePlayer> player_;
    std::vector<int32_t> states;
};

TEST_F(AdvScenePlayerTest, TheFirstLoadFadesInOnceAJumpReloadsWithoutFadingAndTheEndLeavesForTheNextScene)
{
    StartPlayer();
    EXPECT_EQ(player_->IsFadedIn(), 0);
    EXPECT_EQ(AdvSceneReference::GetInstance().effectManager->GetPackCount(), 1) << "the emote effect";
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(player_->IsFadedIn(), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), int32_t(AdvScenePlayer::kFadingIn)), 1) << "one fade-in";
    // After the fade-in the script's jump to sceneEnd loads again, straight back to running.
    const auto fade = std::find(states.begin(), states.end(), int32_t(AdvScenePlayer::kFadingIn));
    // Compares from the fade-in on. The kQueueLoads and kLoading that follow belong to the jump,
    // and they lead back to kRunning without a second kFadingIn.
    const std::vector<int32_t> after(fade, states.end());
    const std::vector<int32_t> expected = {AdvScenePlayer::kFadingIn, AdvScenePlayer::kRunning,
                                           AdvScenePlayer::kQueueLoads, AdvScenePlayer::kLoading,
                                           AdvScenePlayer::kRunning};
    EXPECT_EQ(after, expected);
    EXPECT_STREQ(Engine().GetCurrentSceneName(), "sceneEnd");
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
}

TEST_F(AdvScenePlayerTest, AScriptNeedingNothingMoreFadesInOnTheFirstLoadingStep)
{
    CPlaySceneQueue::GetInstance().SetSubSceneName(""); // "EntryMain" alone: no jump
    StartPlayer();
    EXPECT_EQ(PlayToEnd(), 1);
    // The list starts at kLoading because the first Update already moves on from kQueueLoads,
    // where Start left the player.
    const std::vector<int32_t> expected = {AdvScenePlayer::kLoading, AdvScenePlayer::kFadingIn,
                                           AdvScenePlayer::kRunning};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(player_->IsFadedIn(), 1);
}

TEST_F(AdvScenePlayerTest, AScenePendedInTheQueueLeavesForThePlaySceneWithItsName)
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    // Choosing the win scene pends "sceneEnd" in the queue, and "sceneFlow" is then set as the
    // scene to play now. At the end the pended name is taken out of the queue into subSceneName,
    // and it goes before the main menu that SetUp chose as the next scene.
    queue.SetWinSceneName("sceneEnd");
    queue.ChooseWinScene(true);
    queue.SetSubSceneName("sceneFlow");
    StartPlayer();
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvPlay);
    EXPECT_STREQ(queue.subSceneName, "sceneEnd");
    EXPECT_EQ(queue.PendingCount(), 0);
}

TEST_F(AdvScenePlayerTest, TheNextSceneBeingThePlaySceneLeavesTheStoryMenuForTheTimeAfter)
{
    CPlaySceneQueue::GetInstance().SetNextScene(kSceneAdvPlay);
    CPlaySceneQueue::GetInstance().SetSubSceneName("sceneEnd");
    StartPlayer();
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvPlay);
    // The queue's next scene is changed to the story menu on leaving. Were it left at
    // kSceneAdvPlay, the following scene would end by leading to the play scene again.
    EXPECT_EQ(CPlaySceneQueue::GetInstance().nextSceneId, kSceneAdvMenu);
}

// After a lost story match: the retry question first; "no" leads to the back-to-menu
// question with the cursor on "Common_No"; "no" there asks the retry question again.
TEST_F(AdvScenePlayerTest, AfterALossTheRetryQuestionComesFirstAndNoAlternatesWithBackToMenu)
{
    CPlaySceneQueue::GetInstance().SetRetryTransition();
    CPlaySceneQueue::GetInstance().SetSubSceneName("sceneEnd");
    services_.questionAnswer = 0;
    services_.openFrames = 2;
    StartPlayer();
    std::vector<std::string> asked;
    // Play calls this before each frame. The fake counts its openings, so a question open for
    // several frames is noted once, when the count passes the number noted so far.
    const auto question = [&] {
        if (services_.question.opens > int32_t(asked.size()))
            asked.push_back(services_.question.message + " " + services_.question.okId + "/" + services_.question.ngId +
                            " cursor " + std::to_string(services_.question.cursor));
        return asked.size() == 4;
    };
    EXPECT_EQ(Play(question), 0);
    const std::vector<std::string> expected = {
        "Story_Retry GB_Yes/GB_No cursor 0", "Story_BackToMenu Common_Yes/Common_No cursor 1",
        "Story_Retry GB_Yes/GB_No cursor 0", "Story_BackToMenu Common_Yes/Common_No cursor 1"};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(player_->GetState(), AdvScenePlayer::kPopups);

    // Play stopped right after the fourth question, back to the menu, was noted, so the changed
    // answer applies to that one.
    services_.questionAnswer = 1; // "yes" to going back to the menu
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvMenu);
    EXPECT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().returned, 0) << "no menu request was made";
}

TEST_F(AdvScenePlayerTest, RetryYesLeavesForTheMatchWithTheResultCountersCleared)
{
    CPlaySceneQueue::GetInstance().SetRetryTransition();
    CPlaySceneQueue::GetInstance().SetSubSceneName("sceneEnd");
    GameState* game = GetGameState();
    game->resultTotals[0][0][0] = 5;
    game->resultCounters[0][1][2] = 7;
    StartPlayer();
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(game->nextScene, kSceneEyecatch);
    EXPECT_EQ(game->resultTotals[0][0][0], 0);
    EXPECT_EQ(game->resultCounters[0][1][2], 0);
}

TEST_F(AdvScenePlayerTest, ABackToMenuRequestAsksWithTheCursorOnYesAndNoResumesTheScript)
{
    CPlaySceneQueue::GetInstance().SetSubSceneName("sceneEnd");
    services_.questionAnswer = 0;
    StartPlayer();
    // The script has to be running before the request is made, so that "no" has something to
    // resume.
    EXPECT_EQ(Play([this] { return player_->GetState() == AdvScenePlayer::kRunning; }), 0);
    Engine().RequestBackToMenu();
    EXPECT_EQ(Play([this] { return player_->GetState() == AdvScenePlayer::kPopups; }), 0);
    EXPECT_TRUE(player_->IsReturnRequested());
    EXPECT_EQ(services_.question.message, "Story_BackToMenu");
    EXPECT_EQ(services_.question.cursor, 0) << "on Common_Yes";
    // The answer is no: the player returns to kRunning, drops the request and lets the engine go
    // on.
    EXPECT_EQ(Play([this] { return player_->GetState() == AdvScenePlayer::kRunning; }), 0);
    EXPECT_FALSE(player_->IsReturnRequested());
    EXPECT_EQ(Engine().GetState(), advlib::CAdvEngine::kStateRunning) << "resumed";
    EXPECT_EQ(PlayToEnd(), 1) << "and the script runs on to its end";
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
}

TEST_F(AdvScenePlayerTest, YesToABackToMenuRequestMarksTheChapterReturned)
{
    CPlaySceneQueue::GetInstance().SetSubSceneName("sceneEnd");
    StartPlayer();
    EXPECT_EQ(Play([this] { return player_->GetState() == AdvScenePlayer::kRunning; }), 0);
    Engine().RequestBackToMenu();
    EXPECT_EQ(PlayToEnd(), 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvMenu);
    // Differs from leaving by the question after a loss, where returned stays 0: here the way back
    // was requested while the scene was running.
    EXPECT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().returned, 1);
}

TEST_F(AdvScenePlayerTest, TheThirdLossWithoutAnEarlierClearOffersTheSkipToWin)
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.SetSubSceneName("sceneEnd");
    // Three losses with an empty story record, as SetUp left it, bring the offer in place of the
    // retry question.
    for (int i = 0; i < 3; ++i)
        queue.CountLoss();
    queue.SetRetryTransition();
    // Long enough that the question is still unanswered when the checks below look at it.
    services_.openFrames = 1000;
    StartPlayer();
    EXPECT_EQ(Play([] { return advlib::GetAdvEngine()->GetState() == advlib::CAdvEngine::kStateSkipToWinConfirm; }),
              0);
    // Checked again because Play returns 0 as well when its frames run out.
    EXPECT_EQ(Engine().GetState(), advlib::CAdvEngine::kStateSkipToWinConfirm);
    EXPECT_EQ(services_.question.cursor, 0);
    EXPECT_EQ(player_->GetState(), AdvScenePlayer::kRunning) << "no retry question";
}

// The queue's faults end the scene for the story menu with one report, rather than a
// report every frame (an unknown transition) or the ended engine running for ever (no next
// scene).
TEST_F(AdvScenePlayerTest, AnUnknownTransitionOrNoNextSceneIsReportedOnceAndTheStoryMenuFollows)
{
    struct Case {
        int32_t transition;
        int32_t nextScene;
        const char* report;
    };
    // Transition 2 is none the player knows, while kNoNextScene leaves a known transition without
    // a target.
    for (const Case& c : {Case{2, kSceneVantoMainMenu, "TransitionType[2]"},
                          Case{CPlaySceneQueue::kTransitionNextScene, CPlaySceneQueue::kNoNextScene, "no next scene"}}) {
        SCOPED_TRACE(c.report);
        // The log is emptied so that the count covers this case alone. nextScene is reset below
        // for the same reason, as the first case already leaves it at the story menu.
        QX_ResetReportLogForTests();
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        queue.SetSubSceneName("sceneEnd");
        queue.transition = c.transition;
        queue.nextSceneId = c.nextScene;
        GetGameState()->nextScene = GameState::kNoScene;
        StartPlayer();
        EXPECT_EQ(PlayToEnd(), 1);
        EXPECT_EQ(GetGameState()->nextScene, kSceneAdvMenu);
        const std::string log = AssertLog();
        std::size_t count = 0;
        // Counts matches by searching on from one character past the last one. A report made every
        // frame would give a count far above 1.
        for (std::size_t at = log.find(c.report); at != std::string::npos; at = log.find(c.report, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << log;
        player_->Release();
        player_.reset();
    }
}

TEST_F(AdvScenePlayerTest, ThePlayerPublishesItsManagersAndReleaseLeavesEveryPointerAndTheStageEmpty)
{
    StartPlayer();
    // A reference to the singleton, not a copy, so the checks after Release read its current
    // pointers.
    const AdvSceneReference& ref = AdvSceneReference::GetInstance();
    EXPECT_NE(ref.uiManager, nullptr);
    EXPECT_NE(ref.resourceLoadManager, nullptr);
    EXPECT_NE(advlib::GetAdvStage(), nullptr);
    EXPECT_EQ(player_->Release(), 1);
    // The pointers are of different types and are cast to const void* to share one list. A manager
    // added to AdvSceneReference needs its own entry here to be covered.
    for (const void* p : {static_cast<const void*>(ref.cameraManager), static_cast<const void*>(ref.effectManager),
                          static_cast<const void*>(ref.characterManager), static_cast<const void*>(ref.bgManager),
                          static_cast<const void*>(ref.stageObjectManager),
                          static_cast<const void*>(ref.objectResourceManager),
                          static_cast<const void*>(ref.soundResourceManager),
                          static_cast<const void*>(ref.resourceLoadManager), static_cast<const void*>(ref.uiManager)})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(advlib::GetAdvStage(), nullptr);
    EXPECT_EQ(advlib::GetAdvEngine(), nullptr);
    player_.reset(); // the destructor's second release finds nothing left
}

} // namespace
