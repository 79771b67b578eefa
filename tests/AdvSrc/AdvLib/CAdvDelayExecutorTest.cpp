// Delayed calls of the story engine.
#include "AdvSrc/AdvLib/CAdvDelayExecutor.h"

#include "support/ReportFolder.h"

#include <gtest/gtest.h>

namespace {

using advlib::CAdvDelayExecutor;

// Gives each test an executor with eight slots and a list that records which calls ran and in what
// order.
class CAdvDelayExecutorTest : public ::testing::Test {
protected:
    std::string Log() const { return reports.Log(); }
    test_support::ReportFolder reports;
    CAdvDelayExecutor delay{8};
    std::vector<std::string> calls;
    std::function<void()> Note(std::string what)
    {
        // The callback holds the fixture's address, so it must not run after the fixture is gone.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(CAdvDelayExecutorTest, ZeroFramesCallsBeforeAddReturnsAndNoCallbackIsNothing)
{
    delay.Add("now", 0, Note("now"));
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    // A null callback takes no slot, whatever its delay.
    delay.Add("none", 5, nullptr);
    EXPECT_EQ(delay.ActiveCount(), 0);
}

// Added during a frame, before that frame's Update: 30 frames later is the 31st Update.
TEST_F(CAdvDelayExecutorTest, ThirtyFramesRunInTheThirtiethFrameAfter)
{
    delay.Add("stop music", 30, Note("stop"));
    for (int frame = 0; frame < 30; ++frame) {
        delay.Update();
        ASSERT_TRUE(calls.empty()) << "frame " << frame;
    }
    delay.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(delay.ActiveCount(), 0);
    // One more Update shows that a call that has run is not repeated.
    delay.Update();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CAdvDelayExecutorTest, DueCallsRunInTheOrderTheyCameAndTheRestKeepTheirs)
{
    // "b" is added first but waits two frames, so it runs in the third Update. "a" and "c" wait
    // one frame and both run in the second, in the order they were added.
    delay.Add("b", 2, Note("b"));
    delay.Add("a", 1, Note("a"));
    delay.Add("c", 1, Note("c"));
    delay.Update();
    delay.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    delay.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(CAdvDelayExecutorTest, ClearAllDropsWaitingCallsAndFreesTheirSlots)
{
    delay.Add("x", 1, Note("x"));
    delay.ClearAll();
    for (int i = 0; i < 3; ++i)
        delay.Update();
    EXPECT_TRUE(calls.empty());
    // All eight adds fit only if ClearAll gave the slot of "x" back; the empty log shows that none
    // was refused.
    for (int i = 0; i < 8; ++i)
        delay.Add("fill", 1, Note("fill"));
    EXPECT_EQ(delay.ActiveCount(), 8);
    EXPECT_EQ(Log(), "");
}

TEST_F(CAdvDelayExecutorTest, ANinthWaitingCallIsRefusedWithALogLine)
{
    for (int i = 0; i < 8; ++i)
        delay.Add("fill", 1, Note("fill"));
    delay.Add("ninth", 1, Note("ninth"));
    EXPECT_EQ(delay.ActiveCount(), 8);
    EXPECT_EQ(Log(), "CAdvDelayExecutor: all 8 slots wait; the call ninth is dropped\n");
    // A delay of one frame runs in the second Update, so after two the eight accepted calls have
    // run and "ninth" has not.
    delay.Update();
    delay.Update();
    EXPECT_EQ(calls, std::vector<std::string>(8, "fill"));
    // A slot freed by a call is there for the call to use.
    delay.Add("again", 1, [this] { delay.Add("chained", 1, Note("chained")); });
    delay.Update();
    delay.Update();
    EXPECT_EQ(delay.ActiveCount(), 1);
    // "chained" was added during an Update, so its one frame is over at the very next one; a call
    // added between Updates needs two.
    delay.Update();
    EXPECT_EQ(calls.back(), "chained");
}

}  // namespace
