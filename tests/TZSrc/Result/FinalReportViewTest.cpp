// The final report view: the panels' order, the frame counter's timeline (panels, guide,
// end), the skip's jump and the alphas of the background, the title and the sparkles.
#include <gtest/gtest.h>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/FinalReportView.h"
#include "TZSrc/Result/ResultAwards.h"
#include "support/ResultStateGuard.h"

namespace {

using View = FinalReportView;

// The arrays are indexed by side, not by position. Taking them by reference lets the tests pass
// braced lists directly.
ResultRanking Ranking(const int32_t (&ranks)[4], const int32_t (&ties)[4], const int32_t (&scores)[4])
{
    ResultRanking r;
    for (int32_t s = 0; s < 4; ++s) {
        r.sides[s].rank = ranks[s];
        r.sides[s].tieOrder = ties[s];
        r.sides[s].score = scores[s];
    }
    return r;
}

class FinalReportViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes the first member of side 2 a person and those of the other sides not, so a panel
        // showing the wrong side also shows the wrong computer flag.
        for (int32_t side = 0; side < 4; ++side)
            GetGameState()->GetTeamMember(side, 0)->settings[GameCharaEntry::kPersonWord] = side == 2 ? 1 : 0;
    }
    // Lists the side shown by each panel from first to last, with -1 for a missing panel, so a
    // whole order can be compared at once.
    std::vector<int32_t> Sides() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < View::kPanels; ++i)
            out.push_back(view_.GetPanel(i) ? view_.GetPanel(i)->GetRecord().player : -1);
        return out;
    }
    // Declared before the view, so the view is destroyed first and the guard last.
    ResultStateGuard guard_;
    View view_;
};

TEST_F(FinalReportViewTest, PanelsStandInRankingOrderAndSlideIn)
{
    const struct Case {
        const char* name;
        int32_t ranks[4], ties[4];
        std::vector<int32_t> sides;
    } cases[] = {
        {"two first, side order", {0, 0, 2, 3}, {0, 1, 0, 0}, {0, 1, 2, 3}},
        {"reversed", {3, 2, 1, 0}, {0, 0, 0, 0}, {3, 2, 1, 0}},
        {"a position nobody holds repeats the one before", {1, 0, 1, 3}, {0, 0, 1, 0}, {1, 0, 2, 3}},
        {"nobody at position 0: side 0", {1, 1, 3, 3}, {0, 1, 0, 1}, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        // The same view is built again for each case, so the new panels must replace the old ones.
        view_.Build(Ranking(c.ranks, c.ties, {500, 400, 300, 100}));
        EXPECT_EQ(Sides(), c.sides) << c.name;
    }
    view_.Build(Ranking({0, 0, 2, 3}, {0, 1, 0, 0}, {500, 500, 300, 100}));
    const ReportPanel::Record& third = view_.GetPanel(2)->GetRecord();
    EXPECT_EQ(third.rank, 2);
    EXPECT_EQ(third.points, 300);
    EXPECT_EQ(third.computer, 0) << "side 2's leader is a person";
    EXPECT_EQ(view_.GetPanel(0)->GetRecord().computer, 1);
    EXPECT_EQ(third.entryMode, 0) << "the slide-in";
    EXPECT_EQ(third.visible, 0);
}

TEST_F(FinalReportViewTest, PanelsEnterOneAfterAnotherAndTheGuideComesWithTheEnd)
{
    EXPECT_FALSE(view_.IsRunning()) << "not built";
    view_.Update();   // nothing to update yet
    view_.Build(Ranking({0, 1, 2, 3}, {0, 0, 0, 0}, {4, 3, 2, 1}));
    EXPECT_TRUE(view_.IsRunning());
    // Panel k appears at frame 82 + 7k, that is at 82, 89, 96 and 103. The footer appears on the
    // very frame on which the view stops running.
    for (int32_t frame = 1; frame <= View::kTotal; ++frame) {
        view_.Update();
        ASSERT_EQ(view_.GetCount(), frame);
        for (int32_t k = 0; k < View::kPanels; ++k)
            ASSERT_EQ(view_.GetPanel(k)->GetRecord().visible, frame >= 82 + 7 * k ? 1 : 0)
                << "panel " << k << " at " << frame;
        ASSERT_EQ(view_.IsFooterShown(), frame == View::kTotal) << frame;
        ASSERT_EQ(view_.IsRunning(), frame != View::kTotal) << frame;
    }
    view_.Update();
    EXPECT_EQ(view_.GetCount(), View::kTotal) << "the counter stops at its end";
    EXPECT_EQ(view_.GetPanel(3)->GetRecord().counter, ReportPanel::kSlideFrames) << "the last panel slid in";
    view_.HideFooter();
    EXPECT_FALSE(view_.IsFooterShown());
    view_.Release();
    EXPECT_EQ(view_.GetPanel(0), nullptr);
}

TEST_F(FinalReportViewTest, TheSkipsJumpLeavesTheBackgroundBlackAndTheTitleTenFramesAway)
{
    view_.Build(Ranking({0, 1, 2, 3}, {0, 0, 0, 0}, {4, 3, 2, 1}));
    view_.JumpToPanels();
    EXPECT_EQ(view_.GetCount(), 20);
    EXPECT_EQ(View::BackgroundAlpha(view_.GetCount()), 255);
    EXPECT_EQ(View::TitleAlpha(view_.GetCount()), 0);
    int32_t frames = 0;
    // The count starts at 20 and the title is still 0 at 30, so it takes eleven updates to reach
    // 31.
    while (View::TitleAlpha(view_.GetCount()) == 0) {
        view_.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "the title's first visible frame is the one after frame 30";
}

TEST(FinalReportViewAlphas, BackgroundTitleAndSparkles)
{
    const struct Case {
        int32_t count, background, title, sparkles[3];
    } cases[] = {
        {0, 0, 0, {0, 0, 0}},
        {10, 127, 0, {0, 0, 0}},
        {19, 242, 0, {0, 0, 0}},
        {20, 255, 0, {0, 0, 0}},
        {30, 255, 0, {0, 0, 0}},
        {38, 255, 113, {127, 0, 0}},
        {43, 255, 184, {207, 0, 0}},
        {46, 255, 226, {255, 47, 0}},
        {48, 255, 255, {219, 79, 0}},
        {53, 255, 255, {128, 159, 0}},
        {59, 255, 255, {19, 255, 0}},
        {60, 255, 255, {0, 237, 0}},
        {76, 255, 255, {0, 0, 255}},
        {89, 255, 255, {0, 0, 19}},
        {90, 255, 255, {0, 0, 0}},
        {125, 255, 255, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(View::BackgroundAlpha(c.count), c.background) << c.count;
        EXPECT_EQ(View::TitleAlpha(c.count), c.title) << c.count;
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(View::SparkleAlpha(k, c.count), c.sparkles[k]) << "sparkle " << k << " at " << c.count;
    }
}

} // namespace
