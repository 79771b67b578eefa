// The room rule rows: every group's rules with their labels, value cycles, defaults, shown
// numbers and texts (one table with the local match's), stepping and wrapping, the
// defaults, a room's out-of-list rule value, and what a row draws for the host and a guest
// (read back from the render command buffer with every image a named memory texture).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RowDrawFixture.h"
#include "TZSrc/Scene/Roommatch/RoomRuleElement.h"

namespace {

using namespace Scene::RoomRule::UI;

// What one rule row must do. The cycle holds stored values in stepping order, and shown and texts
// run parallel to it: entry i of each belongs to cycle[i].
struct RuleCase {
    int32_t group, rule;
    const char* label;
    std::vector<int32_t> cycle;   // stepping right from the first value
    std::vector<int32_t> shown;   // empty: no numbers
    int32_t defaultValue;
    std::vector<const char*> texts;   // per value of the cycle
};

// Indexed by the stored value of an on/off rule: 0 is disabled, 1 is enabled.
const char* const kRuleSwitch[] = {"LM_CustomRule_Disable", "LM_CustomRule_Enable"};

// Stored values are neither the shown numbers nor always in rising order. The Basket score stores
// 2 for 300, the double ball steps from 2 to 1, and the Basket stage goes 0, 2, 4, 1, 3, 5.
// Defaults are stored values as well: the time of group 3 defaults to 2, which shows as 3 minutes.
const RuleCase kTable[] = {
    {0, 0, "LM_CustomRule_Rap", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 0,
     {"LM_CustomRule_RapVal", "LM_CustomRule_RapVal_plural", "LM_CustomRule_RapVal_plural",
      "LM_CustomRule_RapVal_plural", "LM_CustomRule_RapVal_plural"}},
    {0, 1, "LM_CustomRule_Speed", {0, 1, 2}, {}, 0,
     {"LM_CustomRule_Normal", "LM_CustomRule_Fast", "LM_CustomRule_RunSoFast"}},
    {0, 2, "LM_CustomRule_EnableItem", {0, 1}, {}, 1, {kRuleSwitch[0], kRuleSwitch[1]}},
    {0, 3, "LM_CustomRule_EnableCoin", {0, 1}, {}, 1, {kRuleSwitch[0], kRuleSwitch[1]}},
    {0, 4, "LM_CustomRule_Stage", {0, 1}, {}, 0, {"LM_CustomRule_Fes", "LM_CustomRule_Pre"}},
    {1, 0, "LM_CustomRule_Time", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 2,
     {"LM_CustomRule_Minute", "LM_CustomRule_Minute_plural", "LM_CustomRule_Minute_plural",
      "LM_CustomRule_Minute_plural", "LM_CustomRule_Minute_plural"}},
    {1, 1, "LM_CustomRule_Score", {0, 2, 4, 6}, {100, 300, 500, 700}, 2,
     {"LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal"}},
    {1, 2, "LM_CustomRule_ChanceBall", {0, 1}, {}, 1, {kRuleSwitch[0], kRuleSwitch[1]}},
    {1, 3, "LM_CustomRule_SpecialBall", {0, 1}, {}, 1, {kRuleSwitch[0], kRuleSwitch[1]}},
    {1, 4, "LM_CustomRule_Gimmick", {0, 1}, {}, 1, {kRuleSwitch[0], kRuleSwitch[1]}},
    {1, 5, "LM_CustomRule_Stage", {0, 2, 4, 1, 3, 5}, {}, 0,
     {"LM_CustomRule_FesG", "LM_CustomRule_FesR", "LM_CustomRule_FesB", "LM_CustomRule_PreG", "LM_CustomRule_PreR",
      "LM_CustomRule_PreB"}},
    {2, 0, "LM_CustomRule_Time", {0, 1, 2}, {1, 2, 3}, 1,
     {"LM_CustomRule_Minute", "LM_CustomRule_Minute_plural", "LM_CustomRule_Minute_plural"}},
    {2, 1, "LM_CustomRule_Round", {0, 1, 2}, {1, 2, 3}, 2,
     {"LM_CustomRule_RoundVal", "LM_CustomRule_RoundVal_plural", "LM_CustomRule_RoundVal_plural"}},
    {2, 2, "LM_CustomRule_DoubleBall", {2, 1}, {1, 2}, 1, {"LM_CustomRule_BallNum", "LM_CustomRule_BallNum_plural"}},
    {2, 3, "LM_CustomRule_SpecialBall", {0, 1, 2}, {}, 0,
     {"LM_CustomRule_FinalRound", "LM_CustomRule_EveryRound", "LM_CustomRule_Disable"}},
    {2, 4, "LM_CustomRule_Damage", {0, 1, 2, 3}, {}, 1,
     {"LM_CustomRule_Small", "LM_CustomRule_Medium", "LM_CustomRule_Large", "LM_CustomRule_OnePunch"}},
    {2, 5, "LM_CustomRule_Stage", {0, 1}, {}, 0, {"LM_CustomRule_Fes", "LM_CustomRule_Pre"}},
    {3, 0, "LM_CustomRule_Time", {0, 2, 4, 9}, {1, 3, 5, 10}, 2,
     {"LM_CustomRule_Minute", "LM_CustomRule_Minute_plural", "LM_CustomRule_Minute_plural",
      "LM_CustomRule_Minute_plural"}},
    {3, 1, "LM_CustomRule_Score", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99}, 0,
     {"LM_CustomRule_Disable", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal",
      "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal",
      "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal", "LM_CustomRule_ScoreVal"}},
    {3, 2, "LM_CustomRule_FoodVolume", {0, 1, 2}, {}, 1,
     {"LM_CustomRule_Few", "LM_CustomRule_Normal", "LM_CustomRule_Much"}},
    {3, 3, "LM_CustomRule_Hungriness", {0, 1, 2, 3}, {}, 1,
     {"LM_CustomRule_Moderate", "LM_CustomRule_Normal", "LM_CustomRule_Fast", "LM_CustomRule_Hungry"}},
    {3, 4, "LM_CustomRule_Stage", {0, 1}, {}, 0, {"LM_CustomRule_Fes", "LM_CustomRule_Pre"}},
};

// Asks the rule table whether the row shows a number, so a test row agrees with the table instead
// of repeating that choice.
RoomRuleElement MakeRow(int32_t group, int32_t rule, int32_t value)
{
    return RoomRuleElement(group, rule, GroupRuleShowsNumber(group, rule) ? 1 : 0, value);
}

TEST(RoomRuleTableTest, EveryGroupsRulesCycleTheirValuesWithTheirNumbersTextsAndDefaults)
{
    // These add up to the 22 entries of kTable, so a rule added to a group needs both its count
    // here and an entry there.
    const int32_t rowCounts[kRuleGroups] = {5, 6, 6, 5};
    for (int32_t group = 0; group < kRuleGroups; ++group)
        EXPECT_EQ(GroupRuleCount(group), rowCounts[group]) << group;
    for (const RuleCase& c : kTable) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.rule));
        EXPECT_EQ(GroupRuleShowsNumber(c.group, c.rule), !c.shown.empty());
        EXPECT_EQ(GroupRuleDefault(c.group, c.rule), c.defaultValue);
        // Starts on the first value of the cycle, which need not be the default, so the steps
        // below line up with the table's columns.
        RoomRuleElement row = MakeRow(c.group, c.rule, c.cycle[0]);
        EXPECT_STREQ(row.GetLabelId(), c.label);
        // Right runs through the whole list and wraps to its first value; left runs it back.
        for (size_t i = 0; i <= c.cycle.size(); ++i) {
            const size_t at = i % c.cycle.size();
            EXPECT_EQ(row.GetCurrentValue(), c.cycle[at]) << "step " << i;
            EXPECT_STREQ(row.GetValueTextId(), c.texts[at]) << "step " << i;
            // A rule without numbers answers -1, which cannot be mistaken for a real number such
            // as the 0 of a disabled score.
            EXPECT_EQ(row.GetShownNumber(), c.shown.empty() ? -1 : c.shown[at]) << "step " << i;
            row.StepValue(true);
        }
        // The loop stepped once more than the cycle is long, leaving the row on its second value.
        // The first step left returns to the first value and the second wraps to the last.
        row.StepValue(false);
        row.StepValue(false);
        EXPECT_EQ(row.GetCurrentValue(), c.cycle.back());
        // The last value may itself be the default, as with the item switch (cycle 0, 1 and
        // default 1); the row must then report no change.
        EXPECT_EQ(row.IsChangedFromDefault(), c.cycle.back() != c.defaultValue);
        row.ResetToDefault();
        EXPECT_EQ(row.GetCurrentValue(), c.defaultValue);
        EXPECT_FALSE(row.IsChangedFromDefault());
    }
}

TEST(RoomRuleTableTest, TheGroupsAreRunBasketRedororeDidazAndAnyOtherGroupIsRun)
{
    // The group order differs from the game type numbers: groups 1 and 2 are types 3 and 2, so
    // neither can be used in place of the other.
    EXPECT_EQ(GroupGameType(0), 1);
    EXPECT_EQ(GroupGameType(1), 3);
    EXPECT_EQ(GroupGameType(2), 2);
    EXPECT_EQ(GroupGameType(3), 4);
    for (const int32_t group : {-1, 4, 99})
        EXPECT_EQ(GroupGameType(group), 1) << group;
    // A row of a group outside the four reports no change and takes the Run default.
    RoomRuleElement odd(7, 0, 1, 3);
    EXPECT_STREQ(odd.GetLabelId(), "LM_CustomRule_Rap");
    EXPECT_FALSE(odd.IsChangedFromDefault());
    // The row was given 3, a legal value for the laps of group 0, but reads 0: for an unknown
    // group the passed value is dropped even where it would fit.
    EXPECT_EQ(odd.GetCurrentValue(), 0);
}

// A room's value comes from another player's game, so it may be one the rule's cycle lacks. The
// row and GroupRuleValueOrDefault must both turn it into the rule's default, or the two would
// disagree about the same room.
TEST(RoomRuleTableTest, ARoomsRuleValueOutsideItsListShowsTheRulesDefault)
{
    struct Case {
        int32_t group, rule, value, shown;
    };
    // 4-bit words from the host's game: the Basket score never holds 3, the double ball never 0.
    const Case cases[] = {{1, 1, 3, 2}, {1, 1, 15, 2}, {2, 2, 0, 1}, {3, 0, 5, 2}, {0, 1, 9, 0}, {3, 1, 11, 0}};
    // Some values lie inside the range but are missing from the cycle: 5 minutes-value in group 3
    // falls between 4 and 9 and becomes 2. Others are past its end, such as 11 for the score,
    // which becomes 0.
    for (const Case& c : cases) {
        const RoomRuleElement row = MakeRow(c.group, c.rule, c.value);
        EXPECT_EQ(row.GetCurrentValue(), c.shown) << c.group << "/" << c.rule << " " << c.value;
        EXPECT_EQ(GroupRuleValueOrDefault(c.group, c.rule, c.value), c.shown);
    }
    // The partner of the 11 above: 10 is the last legal score value and must be kept, which fixes
    // the edge of the list.
    EXPECT_EQ(GroupRuleValueOrDefault(3, 1, 10), 10);
}

TEST(RoomRuleTableTest, AStepFlashesTheArrowOfItsSideForTwelveFramesThenTheBobStartsOver)
{
    // The damage rule on value 1, so that a step to the left lands on 0 without wrapping.
    RoomRuleElement row = MakeRow(2, 4, 1);
    row.SetSelect(true);
    EXPECT_EQ(row.GetArrowMode(), RoomRuleElement::kArrowIdle);
    // After 22 frames of the idle bob both arrows stand 4 units out, which shows that they move
    // together until a step is made.
    for (int32_t f = 0; f < 22; ++f)
        row.Update();
    float left = -1.0f, right = -1.0f;
    row.ArrowOffsets(&left, &right);
    EXPECT_FLOAT_EQ(left, 4.0f);
    EXPECT_FLOAT_EQ(right, 4.0f);
    row.StepValue(false);
    EXPECT_EQ(row.GetCurrentValue(), 0);
    EXPECT_EQ(row.GetArrowMode(), RoomRuleElement::kArrowStep);
    // Three frames into the step only the left arrow has moved; the right one rests at 0, although
    // both were at 4 just before.
    for (int32_t f = 0; f < 3; ++f)
        row.Update();
    row.ArrowOffsets(&left, &right);
    EXPECT_FLOAT_EQ(left, 4.0f);
    EXPECT_FLOAT_EQ(right, 0.0f);
    // Ten more frames, 13 since the step: the twelve of the flash are over and the next update has
    // put the row back to idle with its counter at 0.
    for (int32_t f = 3; f < 13; ++f)
        row.Update();
    EXPECT_EQ(row.GetArrowMode(), RoomRuleElement::kArrowIdle);
    EXPECT_EQ(row.GetArrowFrame(), 0);
    // An unselected row does not count.
    row.SetSelect(false);
    // Even with an update the counter stays at 0, and the mode is kArrowNone rather than
    // kArrowIdle.
    row.Update();
    EXPECT_EQ(row.GetArrowMode(), RoomRuleElement::kArrowNone);
    EXPECT_EQ(row.GetArrowFrame(), 0);
}

class RoomRuleRowDrawTest : public roomtest::RowDrawFixture {
protected:
    void SetUp() override
    {
        // The names registered here are the keys that the expected counts use, so an image added
        // to the row's drawing has to be added in both places.
        RegisterImages({"Common_ListButtonBg_00.hip", "Common_ListButtonBg_01.hip", "Common_ListButtonPattern_00.hip",
                        "Common_ListButtonPattern_01.hip", "Common_Arrow_00.hip", "Common_SelectFrame.hip"});
    }
};

using roomtest::Counts;

// Compares complete image counts, so an image drawn too often or one that should be absent fails
// as well as a missing one.
TEST_F(RoomRuleRowDrawTest, OnlyTheHostsSelectedRowHasArrowsAndOnlyASelectedRowItsFrame)
{
    const Counts idle = {{"Common_ListButtonBg_00.hip", 1}, {"Common_ListButtonPattern_00.hip", 1}};
    // Selection swaps the background and the pattern from their 00 image to their 01 image and
    // adds the frame; the unselected images must be gone.
    const Counts guestSelected = {
        {"Common_ListButtonBg_01.hip", 1}, {"Common_ListButtonPattern_01.hip", 1}, {"Common_SelectFrame.hip", 1}};
    // The host's row differs from the guest's by the arrows alone. Both sides use the same image,
    // hence a count of 2.
    Counts hostSelected = guestSelected;
    hostSelected["Common_Arrow_00.hip"] = 2;
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host ? "host" : "guest");
        RoomRuleElement row = MakeRow(1, 5, 0);
        row.SetHost(host);
        EXPECT_EQ(Drawn(row), idle);
        row.SetSelect(true);
        row.Update();
        EXPECT_EQ(Drawn(row), host ? hostSelected : guestSelected);
        // No update follows, so the row must draw as unselected right after SetSelect(false), with
        // no arrows or frame left for another frame.
        row.SetSelect(false);
        EXPECT_EQ(Drawn(row), idle);
    }
}

} // namespace
