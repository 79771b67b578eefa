/*
 * Checks that Notice() reads and writes through a pointer that can be aimed at another owner's
 * variable, that it falls back to the record's own word, and which notice values block a
 * withdrawal.
 */
#include "QXLib/Online/OnlineMatchingWords.h"

#include <gtest/gtest.h>

namespace {

class OnlineMatchingWordsTest : public ::testing::Test {
protected:
    // The instance outlives the test, while its notice pointer may refer to a local variable such
    // as flowsNotice; Reset points it back at ownNotice before the next test.
    void TearDown() override { OnlineMatchingWords::GetInstance().Reset(); }
};

TEST_F(OnlineMatchingWordsTest, TheNoticeFollowsThePointerTheFlowGivesAndResetTakesItBack)
{
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    int32_t flowsNotice = OnlineMatchingWords::kNoticeConfirm;
    words.notice = &flowsNotice;
    EXPECT_EQ(words.Notice(), 3);
    words.Notice() = OnlineMatchingWords::kNoticeAnswered;
    EXPECT_EQ(flowsNotice, 4);
    words.notice = nullptr;
    EXPECT_EQ(words.Notice(), 0) << "a cleared pointer reads the record's own word";
    words.state = OnlineMatchingWords::kStateWithdrawn;
    words.Reset();
    EXPECT_EQ(words.state, 0);
    EXPECT_EQ(words.notice, &words.ownNotice);
}

TEST_F(OnlineMatchingWordsTest, OnlyNoticesTwoToFourBlockAWithdrawal)
{
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    const struct { int32_t notice; bool blocks; } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}, {-1, false}};
    for (const auto& c : cases) {
        words.Notice() = c.notice;
        EXPECT_EQ(words.NoticeBlocksWithdrawal(), c.blocks) << c.notice;
    }
}

} // namespace
