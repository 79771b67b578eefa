// The story play and branch scenes: registered on the title's body, the branch's decision
// from the game state's result counters (a tie loses; a skipped match plays the win scene;
// the last chapter's win pends the staff roll), a retried match decided by its own points,
// and a play scene that ends with no next scene set leaving for the title.
#include <gtest/gtest.h>

#include <string>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/AdvPlay/SCENE_CAdvPlay.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Title/TitleLoop_CBase.h"

namespace {

// The game state, the scene queue and the branch flag are shared by the whole process, so they are
// reset both before and after each test. Tests that loop over cases also call SetUp themselves to
// start each case afresh.
class StoryBranch : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGameState()->Init();
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        queue.Reset();
        queue.ClearLossCount();
        queue.SetStoryRecord(StoryResultRecord{});
        // Three different names let a test read the chosen branch straight from the queue's
        // sub-scene name.
        queue.SetWinSceneName("sceneWin");
        queue.SetLoseSceneName("sceneLose");
        queue.SetStaffrollName("sceneRoll");
        SetStoryBranchFlag(0);
    }
    void TearDown() override
    {
        SetStoryBranchFlag(0);
        CPlaySceneQueue::GetInstance().Reset();
        CPlaySceneQueue::GetInstance().ClearLossCount();
        CPlaySceneQueue::GetInstance().SetStoryRecord(StoryResultRecord{});
        GetGameState()->Init();
    }
    // Each side's five points, member by member.
    static void Points(const int32_t (&perSide)[GameState::kPlayerCount])
    {
        // A side's whole score goes to its first member and the others get 0, so the side's sum is
        // exactly the number given. Writing every slot also removes points left from an earlier
        // call.
        GameState* game = GetGameState();
        for (int32_t side = 0; side < GameState::kPlayerCount; ++side)
            for (int32_t member = 0; member < GameState::kMemberSlots; ++member)
                game->resultTotals[0][side][member] = member == 0 ? perSide[side] : 0;
    }
    // The scenario stays at 2 while the index varies. Index 6 is used as its last chapter, and the
    // lower ones as chapters with more to follow.
    static void Chapter(int32_t index)
    {
        StoryResultRecord record;
        record.scenario = 2;
        record.chapterIndex = index;
        CPlaySceneQueue::GetInstance().SetStoryRecord(record);
    }
};

// The win needs strictly more points than each other side. With 10 points, team 0 loses to a 10 on
// side 1 or on side 3, and an all-zero result is a loss too.
TEST_F(StoryBranch, Team0WinsOnlyWithMorePointsThanEveryOtherSide)
{
    const struct {
        int32_t points[GameState::kPlayerCount];
        bool won;
    } cases[] = {{{10, 9, 0, 3}, true}, {{10, 10, 0, 0}, false}, {{10, 0, 0, 10}, false}, {{0, 0, 0, 0}, false},
                 {{4, 5, 0, 0}, false}};
    for (const auto& c : cases) {
        // A decision changes the record, the loss count and the sub-scene. Without a fresh start,
        // the loss of the second case would still be counted in the third, which expects exactly
        // 1.
        SetUp();
        Chapter(1);
        Points(c.points);
        // A mark in the second table, unrelated to the points, makes it visible that the decision
        // clears this table as well as the totals.
        GetGameState()->resultCounters[3][1][1] = 9;
        DecideStoryBranch();
        const CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        const std::string shown = std::to_string(c.points[0]) + " against " + std::to_string(c.points[1]) + ", " +
                                  std::to_string(c.points[3]);
        EXPECT_EQ(queue.GetStoryRecord().cleared, c.won ? 1 : 0) << shown;
        EXPECT_EQ(queue.GetStoryRecord().returned, 1) << shown;
        EXPECT_STREQ(queue.subSceneName, c.won ? "sceneWin" : "sceneLose") << shown;
        EXPECT_EQ(queue.transition, c.won ? CPlaySceneQueue::kTransitionNextScene : CPlaySceneQueue::kTransitionRetry)
            << shown;
        EXPECT_EQ(int32_t(queue.lossCount), c.won ? 0 : 1) << shown;
        EXPECT_EQ(GetGameState()->resultTotals[0][0][0], 0) << "both tables cleared: " << shown;
        EXPECT_EQ(GetGameState()->resultCounters[3][1][1], 0) << shown;
    }
}

TEST_F(StoryBranch, APlayedMatchClearsTheMemberOptionsOfEveryTeamWithALeader)
{
    GameState* game = GetGameState();
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
            game->GetTeamMember(p, j)->SetTeamRecord(10 * p + j + 1, j == 0, 3, p == 0, false, p == 1 && j == 0, 0);
    Chapter(0);
    // The decision is what clears the options, so it has to run between setting the records and
    // reading them.
    Points({2, 1, 0, 0});
    DecideStoryBranch();
    for (int32_t j = 0; j < GameState::kMemberSlots; ++j) {
        EXPECT_EQ(game->GetTeamMember(0, j)->optionByte(), 0) << "member " << j;
        EXPECT_EQ(game->GetTeamMember(1, j)->optionByte(), 3) << "a team without a leader keeps member " << j;
    }
}

TEST_F(StoryBranch, ASkippedMatchIsClearedAndSkippedAndPlaysTheWinSceneWithoutALoss)
{
    Chapter(2);
    // By points this match would be lost 0 to 50, so a win here can only come from the skip.
    Points({0, 50, 0, 0});
    // One loss is counted beforehand; otherwise a count of 0 at the end would not show that it had
    // been cleared.
    CPlaySceneQueue::GetInstance().CountLoss();
    GetGameState()->StoryChapterSkipEnabled = 1;
    SetStoryBranchFlag(1);
    DecideStoryBranch();
    const CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    const StoryResultRecord record = queue.GetStoryRecord();
    EXPECT_EQ(record.cleared, 1);
    EXPECT_EQ(record.skipped, 1);
    EXPECT_EQ(record.returned, 1);
    EXPECT_STREQ(queue.subSceneName, "sceneWin");
    EXPECT_EQ(int32_t(queue.lossCount), 0) << "the losses are cleared";
    EXPECT_EQ(queue.nextSceneId, kSceneAdvMenu);
    // Chapter 2 is not the last one, so the menu is next and no staff roll waits in between.
    EXPECT_EQ(queue.PendingCount(), 0);
    // The decision uses up the skip request, so it does not carry over to the next match.
    EXPECT_EQ(GetGameState()->StoryChapterSkipEnabled, 0);
    EXPECT_EQ(GetGameState()->resultTotals[0][1][0], 0);
}

TEST_F(StoryBranch, WinningTheLastChapterPendsTheStaffRollBeforeTheMenu)
{
    for (const bool skipped : {false, true}) {
        // SetUp also sets the branch flag to 0, so it has to run before the flag is chosen for
        // this case.
        SetUp();
        Chapter(6);
        Points({3, 1, 0, 0});
        SetStoryBranchFlag(skipped ? 1 : 0);
        DecideStoryBranch();
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        // The win scene is checked before the pop, because popping the pending scene puts the
        // staff roll's name in the same field.
        EXPECT_STREQ(queue.subSceneName, "sceneWin") << skipped;
        ASSERT_EQ(queue.PendingCount(), 1) << skipped;
        ASSERT_TRUE(queue.PopPendingScene());
        EXPECT_STREQ(queue.subSceneName, "sceneRoll") << skipped;
    }
}

// The retry path clears the counter tables: after a lost match and its retry the branch
// decides by the second match's points alone (added up, 5 + 3 would lose to 6 + 1).
TEST_F(StoryBranch, ARetriedMatchIsDecidedByItsOwnPoints)
{
    Chapter(0);
    Points({5, 6, 0, 0});
    DecideStoryBranch();
    // The first match has to be recorded as lost, so that the 1 expected at the end can only come
    // from the second decision.
    ASSERT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().cleared, 0);
    // The retry question's "yes" (the scene player) clears the tables before the match again.
    GetGameState()->ClearResultCounters();
    GameState* game = GetGameState();
    game->resultTotals[0][0][0] += 3;
    game->resultTotals[0][1][0] += 1;
    DecideStoryBranch();
    EXPECT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().cleared, 1);
}

// This test does not use the fixture, so it initialises the game state itself and takes the scene
// registrations back at the end.
TEST(StoryScenes, BothAreRegisteredOnTheTitlesBodyAndAPlaySceneWithoutNextSceneLeavesForTheTitle)
{
    InstallStoryScenes(true);
    for (const int32_t id : {int32_t(kSceneAdvPlay), int32_t(kSceneAdvBifurcate)}) {
        EXPECT_TRUE(IsSceneBuilt(id)) << id;
        // Addresses are compared: both scenes must share the title's one body object, not merely
        // have an equal one.
        EXPECT_EQ(GetSceneRegistration(id).body, &GetTitleBody()) << id;
    }
    GetGameState()->Init();
    // The fallback to the title applies only when no next scene is set, so that condition is made
    // explicit.
    GetGameState()->nextScene = GameState::kNoScene;
    {
        QX_TaskNode* node = SCENE_CAdvPlayFactory::Create();
        auto* scene = dynamic_cast<SCENE_CAdvPlay*>(node);
        ASSERT_NE(scene, nullptr);
        // Setting the exit phase directly lets a single update run the scene's ending without
        // playing anything first.
        scene->SetPhase(SCENE_CBase::kPhaseExit);
        scene->Update();
        EXPECT_EQ(GetGameState()->nextScene, kSceneTitleLoop5);
        // The node came from the factory and is deleted here by the test, before the scenes are
        // unregistered.
        delete node;
    }
    InstallStoryScenes(false);
    EXPECT_FALSE(IsSceneBuilt(kSceneAdvPlay));
    EXPECT_FALSE(IsSceneBuilt(kSceneAdvBifurcate));
    // The exit left the title as the next scene, and this removes it from the shared state for
    // later tests.
    GetGameState()->Init();
}

} // namespace
