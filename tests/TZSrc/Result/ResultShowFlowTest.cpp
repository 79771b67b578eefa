// The final result's show and report frame by frame against a recording stage: the skip's
// hand-over (report at its panels after 20 frames, the cover gone after 50), the report's
// own start when the show ends, the achievements written once, the keys that leave, who may
// skip online and the online timeout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Result/FinalReportView.h"
#include "TZSrc/Result/ResultShowFlow.h"
#include "support/ResultShowRecorder.h"
#include "support/ResultStateGuard.h"

namespace {

using F = ResultShowFlow;
using test_support::RecordingStage;

// Stands in for the network control and keeps the side of each leave signal in call order, so a
// test can tell for whom a leave went out, or that none did.
struct LeaveControl : GAME_CNetworkCtrl {
    void SignalLeave(int32_t side) override { leaves.push_back(side); }
    std::vector<int32_t> leaves;
};

// Holds one flow, one report view and one recording stage; every test starts from a show just
// begun. Show and Report each advance one frame and return the flow's state. The stage's trace
// grows until it is cleared or replaced, so Traced and Count look at everything recorded since
// then.
class ResultShowFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& slot : awards_)
            for (int32_t& side : slot)
                side = ResultAwards::kNone;
        for (int32_t side = 0; side < 4; ++side)
            awards_[0][side] = 0;
        // Side 1 wins with 420, side 0 is second with 300, side 2 third and side 3 last. There are
        // no ties, so the four places of count end at 1 each, provided ResultRanking starts them
        // at zero.
        const int32_t ranks[4] = {1, 0, 2, 3}, scores[4] = {300, 420, 200, 100};
        for (int32_t side = 0; side < 4; ++side) {
            ranking_.sides[side].rank = ranks[side];
            ranking_.sides[side].score = scores[side];
            ++ranking_.count[ranks[side]];
        }
        view_.Build(ranking_);
        flow_.Start(stage_, awards_, ranking_);
    }
    void TearDown() override
    {
        // The online test registers a control from its own stack, so the global must not keep
        // pointing at it once that test is over.
        SetNetworkCtrl(nullptr);
        view_.Release();
    }
    int32_t Show(const F::Input& input = {}) { return flow_.UpdateShow(stage_, nullptr, input); }
    int32_t Report(const F::Input& input = {}) { return flow_.UpdateReport(stage_, nullptr, view_, input); }
    bool Traced(const std::string& s) const
    {
        return std::find(stage_.trace.begin(), stage_.trace.end(), s) != stage_.trace.end();
    }
    int32_t Count(const std::string& s) const
    {
        return static_cast<int32_t>(std::count(stage_.trace.begin(), stage_.trace.end(), s));
    }

    ResultStateGuard guard_;
    ResultAwards::Table awards_;
    ResultRanking ranking_;
    FinalReportView view_;
    RecordingStage stage_;
    F flow_;
};

TEST_F(ResultShowFlowTest, ASkipOnTheFirstFrameHandsOverInFiftyFramesWithTheReportAtTwenty)
{
    F::Input skip;
    skip.skip = true;
    EXPECT_EQ(Show(skip), F::kReport);
    EXPECT_TRUE(stage_.cues.empty()) << "nothing else runs on the skip's frame";
    EXPECT_TRUE(flow_.IsHandingOver());
    EXPECT_EQ(flow_.HandOverId(), 7);
    EXPECT_EQ(stage_.confirms, 1);

    // Twenty calls leave the report untouched; the jump comes with the next one, the 21st.
    for (int32_t frame = 0; frame < F::kHandOverJump; ++frame)
        Report();
    EXPECT_EQ(view_.GetCount(), 0) << "the report waits behind the cover";
    EXPECT_FALSE(Traced("effects cleared"));
    Report();
    EXPECT_EQ(view_.GetCount(), 20) << "the report jumps to its panels";
    EXPECT_TRUE(Traced("effects cleared"));
    EXPECT_TRUE(Traced("music 100/60")) << "no jingle plays: the music comes back";
    EXPECT_EQ(flow_.Timeline().drum, 0);
    // The 29 calls here bring the total to 50, and the end must come with the last of them. The
    // check stands before Report, so it covers the frames up to the 49th.
    for (int32_t frame = F::kHandOverJump + 1; frame < F::kHandOverEnd; ++frame) {
        EXPECT_FALSE(Traced("hand-over 7 ends")) << frame;
        Report();
    }
    EXPECT_TRUE(Traced("hand-over 7 ends"));
    EXPECT_FALSE(flow_.IsHandingOver());
    EXPECT_EQ(view_.GetCount(), 20);
    Report();
    EXPECT_EQ(view_.GetCount(), 21) << "the report runs on from its panels";
}

TEST_F(ResultShowFlowTest, TheJinglePlayingKeepsTheMusicDownThroughTheHandOver)
{
    stage_.jingle = true;
    F::Input skip;
    skip.skip = true;
    Show(skip);
    // Drops what the skip's own frame recorded, so only the hand-over can put the music line in
    // the trace.
    stage_.trace.clear();
    for (int32_t frame = 0; frame < F::kHandOverEnd; ++frame)
        Report();
    EXPECT_FALSE(Traced("music 100/60"));
    EXPECT_TRUE(Traced("hand-over 7 ends"));
}

TEST_F(ResultShowFlowTest, TheShowEndingByItselfStartsTheReportAtZeroAndWritesTheAchievementsOnce)
{
    int32_t frames = 0;
    // The cap keeps a show that never ends from hanging the run; the assertion on the state then
    // reports it.
    while (Show() == F::kShow && frames < 100000)
        ++frames;
    ASSERT_EQ(flow_.GetState(), F::kReport);
    EXPECT_TRUE(flow_.Timeline().IsOver());
    EXPECT_FALSE(flow_.IsHandingOver());
    EXPECT_EQ(stage_.cues.back(), 9064);

    F::Input own;
    own.ownSide = 1;   // the winners
    int32_t reportFrames = 0;
    // The check comes before the call, so the Report that stops the view may write the
    // achievements in that same frame, but no earlier one may.
    while (view_.IsRunning()) {
        EXPECT_FALSE(Traced("achievement 31 = 420"));
        Report(own);
        ++reportFrames;
    }
    EXPECT_EQ(reportFrames, FinalReportView::kTotal) << "from the report's own start";
    EXPECT_EQ(Count("achievement 30 +1"), 1);
    EXPECT_EQ(Count("achievement 31 = 420"), 1);
    for (int32_t frame = 0; frame < 30; ++frame)
        EXPECT_EQ(Report(own), F::kReport) << "waiting for the advance key";
    EXPECT_EQ(Count("achievement 30 +1"), 1) << "once";
    EXPECT_EQ(Count("achievement 31 = 420"), 1);

    F::Input advance = own;
    advance.advance = true;
    EXPECT_EQ(Report(advance), F::kMenu);
    EXPECT_EQ(stage_.confirms, 1);
}

TEST_F(ResultShowFlowTest, AchievementsFollowTheDecidingSidesRank)
{
    // Side 1 holds rank 0, so it gets the win as well as its score; sides 0 and 3 get their scores
    // alone.
    const struct Case {
        int32_t side;
        bool win;
        const char* score;
    } cases[] = {{1, true, "achievement 31 = 420"}, {0, false, "achievement 31 = 300"}, {3, false, "achievement 31 = 100"}};
    for (const Case& c : cases) {
        // Recorder, view and flow start afresh for each case, or the lines traced for the case
        // before could satisfy this one.
        stage_ = RecordingStage();
        view_.Build(ranking_);
        flow_.Start(stage_, awards_, ranking_);
        F::Input skip;
        skip.skip = true;
        Show(skip);
        F::Input own;
        own.ownSide = c.side;
        // The hand-over takes 50 frames and the report 105 more from its panels, so 200 passes its
        // end with 45 to spare.
        for (int32_t frame = 0; frame < 200; ++frame)
            Report(own);
        EXPECT_EQ(Traced("achievement 30 +1"), c.win) << c.side;
        EXPECT_TRUE(Traced(c.score)) << c.side;
    }
}

TEST_F(ResultShowFlowTest, TheAdvanceKeyEndsAWaitAndFinishesTheAnimations)
{
    // Six frames speak the intro's six lines and the seventh sets the wait.
    for (int32_t frame = 0; frame < 7; ++frame)
        Show();
    ASSERT_EQ(flow_.Timeline().waitTarget, 10) << "the intro's last wait";
    F::Input advance;
    advance.advance = true;
    Show(advance);
    EXPECT_EQ(stage_.cues.back(), 9006) << "the award begins at once";
    EXPECT_EQ(stage_.finished, 1);
    EXPECT_EQ(flow_.GetState(), F::kShow);
}

TEST_F(ResultShowFlowTest, OnlineOnlyTheHostSkipsAndAWatcherFollowsTheHostsLeave)
{
    LeaveControl control;
    SetNetworkCtrl(&control);
    F::Input watcher;
    watcher.online = true;
    watcher.mayDecide = false;
    watcher.skip = true;
    EXPECT_EQ(Show(watcher), F::kShow) << "a watcher's own skip key is nothing";
    watcher.hostLeft = true;
    EXPECT_EQ(Show(watcher), F::kReport);
    EXPECT_TRUE(control.leaves.empty()) << "a watcher sends no leave";

    // Starts the show over, since the watcher's half left the flow in the report. The view needs
    // no rebuilding because Report is not called in this test.
    flow_.Start(stage_, awards_, ranking_);
    // mayDecide stays at its default, which must allow the decision for the skip below to count.
    F::Input host;
    host.online = true;
    host.hostLeft = true;   // a guest's byte means nothing to the host
    EXPECT_EQ(Show(host), F::kShow);
    host.skip = true;
    host.ownSide = 2;
    EXPECT_EQ(Show(host), F::kReport);
    EXPECT_EQ(control.leaves, std::vector<int32_t>{2});
}

TEST_F(ResultShowFlowTest, OnlineTheReportLeavesByItselfAfterItsTimeout)
{
    F::Input skip;
    skip.skip = true;
    Show(skip);
    // No key is set from here on, so the timeout alone can end the report; the skip before was
    // made offline and just shortens the way there.
    F::Input online;
    online.online = true;
    int32_t frames = 0;
    while (Report(online) == F::kReport && frames < 2000)
        ++frames;
    EXPECT_EQ(flow_.GetState(), F::kMenu);
    EXPECT_EQ(flow_.OnlineCounter(), F::kOnlineTimeout);
    // Frames that stayed in the report: the hand-over's 50, the report's 105 from its
    // panels (its last frame counts the first of the timeout), then the timeout's rest up
    // to the frame before the one that leaves.
    EXPECT_EQ(frames, F::kHandOverEnd + (FinalReportView::kTotal - 20) - 1 + F::kOnlineTimeout - 1);
}

} // namespace
