// The play-scene queue: pended scenes, the branch names and the lost-match count.
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

#include "support/ReportFolder.h"

#include <gtest/gtest.h>

namespace {

// Each test works on a queue of its own: the program's one record stays as it was.
class CPlaySceneQueueTest : public ::testing::Test {
protected:
    std::string Log() const { return reports.Log(); }
    // Comes before the queue so that it is constructed first and still exists while the queue is
    // destroyed.
    test_support::ReportFolder reports;
    CPlaySceneQueue queue;
};

TEST_F(CPlaySceneQueueTest, AFreshQueueHasNoNextSceneAndNothingPended)
{
    EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionNextScene);
    EXPECT_EQ(queue.nextSceneId, 0xffff);
    EXPECT_STREQ(queue.sceneName, "");
    EXPECT_EQ(queue.storyRecord.chapterId, "");
    EXPECT_FALSE(queue.PopPendingScene());
}

TEST_F(CPlaySceneQueueTest, PendedScenesComeBackInTheOrderTheyWerePended)
{
    queue.SetWinSceneName("won");
    queue.SetStaffrollName("credits");
    // With true the win scene waits in the pending list, and its name reaches subSceneName only
    // through PopPendingScene.
    queue.ChooseWinScene(true);
    queue.PushStaffrollScene();
    EXPECT_STREQ(queue.subSceneName, "");   // pending, not chosen
    ASSERT_TRUE(queue.PopPendingScene());
    EXPECT_STREQ(queue.subSceneName, "won");
    ASSERT_TRUE(queue.PopPendingScene());
    EXPECT_STREQ(queue.subSceneName, "credits");
    EXPECT_FALSE(queue.PopPendingScene());
    // A pop that finds nothing returns false and leaves the last chosen name in place.
    EXPECT_STREQ(queue.subSceneName, "credits");
    // The nodes are free again.
    queue.ChooseWinScene(true);
    // Pending the same scene twice takes two places; duplicates are not merged. Both fit without a
    // log line only because the two pops above gave their nodes back.
    queue.ChooseWinScene(true);
    EXPECT_EQ(queue.PendingCount(), 2);
    EXPECT_EQ(Log(), "");
}

TEST_F(CPlaySceneQueueTest, AThirdPendIsDroppedWithALogLine)
{
    queue.SetWinSceneName("won");
    queue.SetStaffrollName("credits");
    queue.ChooseWinScene(true);
    queue.ChooseWinScene(true);
    queue.PushStaffrollScene();
    EXPECT_EQ(queue.PendingCount(), 2);
    // The newcomer is the one dropped. The two scenes already waiting keep their places, so both
    // pops below give "won".
    EXPECT_EQ(Log(), "CPlaySceneQueue: two scenes are pended already; credits is dropped\n");
    ASSERT_TRUE(queue.PopPendingScene());
    ASSERT_TRUE(queue.PopPendingScene());
    EXPECT_STREQ(queue.subSceneName, "won");
    EXPECT_FALSE(queue.PopPendingScene());
}

TEST_F(CPlaySceneQueueTest, ResetEmptiesThePendingScenesAndKeepsTheBranchNames)
{
    queue.SetSceneName("chapter1");
    queue.SetSubSceneName("start");
    queue.SetWinSceneName("won");
    queue.ChooseWinScene(true);
    // The transition, and the flags on the next line, are moved off their starting values first,
    // so that the checks after Reset can tell a real reset from a field never touched.
    queue.SetRetryTransition();
    queue.flags = 5;
    queue.Reset();
    EXPECT_FALSE(queue.PopPendingScene());
    EXPECT_STREQ(queue.sceneName, "");
    EXPECT_STREQ(queue.subSceneName, "");
    EXPECT_STREQ(queue.winSceneName, "won");
    EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionNextScene);
    EXPECT_EQ(queue.nextSceneId, 0xffff);
    EXPECT_EQ(queue.flags, 0u);
    // The branch names have a clearing call of their own, since they must outlast a Reset between
    // scenes.
    queue.ClearBranchNames();
    EXPECT_STREQ(queue.winSceneName, "");
}

TEST_F(CPlaySceneQueueTest, NamesKeepThirtyOneCharacters)
{
    queue.SetSceneName("0123456789012345678901234567890123456789");
    // Of the 40 characters given, the first 31 stay and the tail is cut without an error; the
    // result is still a terminated string.
    EXPECT_STREQ(queue.sceneName, "0123456789012345678901234567890");
}

TEST_F(CPlaySceneQueueTest, BranchChoicesAndTransitions)
{
    queue.SetWinSceneName("won");
    queue.SetLoseSceneName("lost");
    queue.ChooseLoseScene();
    EXPECT_STREQ(queue.subSceneName, "lost");
    // With false the win name replaces the sub-scene at once and uses no pending node, hence the
    // count of 0 below.
    queue.ChooseWinScene(false);
    EXPECT_STREQ(queue.subSceneName, "won");
    EXPECT_EQ(queue.PendingCount(), 0);
    queue.SetRetryTransition();
    EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionRetry);
    // This sets two fields: the scene id, and the transition, which would otherwise still be the
    // retry set just above.
    queue.SetNextToMatch();
    EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionNextScene);
    EXPECT_EQ(queue.nextSceneId, CPlaySceneQueue::kSceneMatch);
    queue.SetNextScene(29);
    EXPECT_EQ(queue.nextSceneId, 29);
}

TEST_F(CPlaySceneQueueTest, ThreeLossesReachTheLimitAndAFourthStaysThere)
{
    EXPECT_TRUE(queue.IsSkipOfferSuppressed());   // no loss pending
    for (int loss = 1; loss <= 2; ++loss) {
        // CountLoss raises the count and marks a loss as pending. The mark lifts the suppression
        // until TakeLossLimit takes it; the count stays, so losses add up over the rounds.
        queue.CountLoss();
        EXPECT_FALSE(queue.IsSkipOfferSuppressed());
        EXPECT_FALSE(queue.TakeLossLimit()) << "loss " << loss;
        EXPECT_TRUE(queue.IsSkipOfferSuppressed()) << "taken";
    }
    queue.CountLoss();
    EXPECT_TRUE(queue.TakeLossLimit());
    // The count stops at 3, so a fourth loss still reports the limit. Taking the limit does not
    // reset the count, which is why it can be true twice.
    queue.CountLoss();
    EXPECT_EQ(queue.lossCount, 3);
    EXPECT_TRUE(queue.TakeLossLimit());

    StoryResultRecord record;
    // This outweighs a pending loss: the offer stays suppressed even straight after CountLoss.
    record.alreadyCleared = 1;
    queue.SetStoryRecord(record);
    queue.CountLoss();
    EXPECT_TRUE(queue.IsSkipOfferSuppressed()) << "a chapter cleared before offers no skip";

    queue.ClearLossCount();
    EXPECT_EQ(queue.lossCount, 0);
    EXPECT_EQ(queue.lossPending, 0);
    EXPECT_FALSE(queue.TakeLossLimit());
}

TEST_F(CPlaySceneQueueTest, TheStoryRecordIsCopiedWhole)
{
    // The values go in by member order, so the 6 in third place is chapterIndex; reordering the
    // record's fields would change what this line means.
    StoryResultRecord record{2, 1, 6, "Story_Prologue", 1, 0, 1, 0};
    queue.SetStoryRecord(record);
    // Changed after the record was handed over, so a queue that merely referred to the caller's
    // record would give "changed" here.
    record.chapterId = "changed";
    const StoryResultRecord back = queue.GetStoryRecord();
    EXPECT_EQ(back.chapterId, "Story_Prologue");
    EXPECT_EQ(back.chapterIndex, 6);
    EXPECT_EQ(back.skipped, 1);
}

}  // namespace
