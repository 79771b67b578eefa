// Score uploads: handed to the online flow when online, kept in the save record offline.
#include <gtest/gtest.h>

#include "../UI/Reward/RewardTestSupport.h"
#include "TZSrc/Online/ScoreUploadRequest.h"

namespace {

class ScoreUpload : public rewardtest::RewardFixture {
protected:
    SystemData& Record() { return *GetSystemData(); }
};

TEST_F(ScoreUpload, OfflineTheFanScoreWaitsAsAFlagAndTheCallerGoesOnAtOnce)
{
    EXPECT_FALSE(ScoreUploadRequest(kScoreKindFans, 1234));
    EXPECT_EQ(Record().pendingFanScore, 1);
    EXPECT_EQ(Record().pendingSurvivalFlag, 0);
    EXPECT_TRUE(IsScoreUploadDone());
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(ScoreUpload, OfflineOnlyABestSurvivalScoreIsKept)
{
    Record().pendingSurvivalScore = 500;
    Record().pendingSurvivalTime = 0;

    EXPECT_FALSE(ScoreUploadRequest(kScoreKindSurvival, 499));   // lower: nothing changes
    EXPECT_EQ(Record().pendingSurvivalFlag, 0);
    EXPECT_EQ(Record().pendingSurvivalScore, 500u);
    EXPECT_EQ(Record().pendingSurvivalTime, 0);

    EXPECT_FALSE(ScoreUploadRequest(kScoreKindSurvivalSecond, 500));   // equal: the time refreshed
    EXPECT_EQ(Record().pendingSurvivalFlag, 1);
    EXPECT_GT(Record().pendingSurvivalTime, 0);

    // The comparison is unsigned: -1 is the largest score.
    EXPECT_FALSE(ScoreUploadRequest(kScoreKindSurvival, -1));
    EXPECT_EQ(Record().pendingSurvivalScore, 0xFFFFFFFFu);

    EXPECT_FALSE(ScoreUploadRequest(2, 9999));   // another kind is ignored offline
    EXPECT_EQ(Record().pendingSurvivalScore, 0xFFFFFFFFu);
    EXPECT_EQ(Record().pendingFanScore, 0);
}

TEST_F(ScoreUpload, OnlineTheFlowTakesTheRequestAndTheCallerWaitsForIt)
{
    flow.online = true;
    NetworkFlow::GetInstance().scoreUploadDone = 1;
    EXPECT_TRUE(ScoreUploadRequest(kScoreKindSurvivalSecond, 777));
    EXPECT_EQ(flow.pushed, std::vector<int32_t>{NetworkFlow::kRequestScoreUpload});
    EXPECT_EQ(NetworkFlow::GetInstance().scoreKind, 3);
    EXPECT_EQ(NetworkFlow::GetInstance().scoreValue, 777);
    EXPECT_FALSE(IsScoreUploadDone());
    NetworkFlow::GetInstance().scoreUploadDone = 1;   // the flow served it
    EXPECT_TRUE(IsScoreUploadDone());
    EXPECT_EQ(Record().pendingSurvivalFlag, 0);

    // A second request before the flow served the first overwrites the words.
    EXPECT_TRUE(ScoreUploadRequest(kScoreKindFans, 1));
    EXPECT_TRUE(ScoreUploadRequest(2, 5));
    EXPECT_EQ(NetworkFlow::GetInstance().scoreKind, 2);
    EXPECT_EQ(NetworkFlow::GetInstance().scoreValue, 5);
}

// A request ring that refuses the request would leave the caller waiting for an upload
// nobody serves: the score waits in the save record instead.
TEST_F(ScoreUpload, ARefusedRequestWaitsInTheSaveRecord)
{
    flow.online = true;
    flow.refuse = true;
    NetworkFlow::GetInstance().scoreUploadDone = 1;
    EXPECT_FALSE(ScoreUploadRequest(kScoreKindFans, 10));
    EXPECT_EQ(Record().pendingFanScore, 1);
    EXPECT_TRUE(IsScoreUploadDone());
}

} // namespace
