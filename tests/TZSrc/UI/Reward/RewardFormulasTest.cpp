// The match and story reward formulas: single-precision multipliers with double products,
// truncation, the 1.3 cap, rounding up to 10, and no table read for bad input.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "RewardTestSupport.h"
#include "TZSrc/UI/Reward/RewardFormulas.h"

namespace {

using namespace Scene::Common::UI;

class RewardFormulas : public rewardtest::RewardFixture {};

TEST_F(RewardFormulas, FirstPlaceModeOneDodgeballPaysTheTableOfflineAndMoreOnline)
{
    SetMatch(1, 2);
    EXPECT_EQ(ComputeMatchMoney(0, false), 1000);
    EXPECT_EQ(ComputeMatchFans(0, false), 500);
    // Two bonus flags: 1000 x 1.2 = 1200; 1200 x 1.15 in single precision truncates to
    // 1379, which rounds up to 1380.
    Entry(0).settings[GameCharaEntry::kRewardBonusWord] = 1;
    Entry(3).settings[GameCharaEntry::kRewardBonusWord] = 7;
    EXPECT_EQ(ComputeMatchMoney(0, true), 1380);
    EXPECT_EQ(ComputeMatchMoney(0, false), 1200);
}

TEST_F(RewardFormulas, RowsFollowTheModeAndGameType)
{
    struct Case {
        int32_t mode, type, place;
        int64_t money, fans;
    } const cases[] = {
        {2, 1, 0, 3800, 1950}, {2, 4, 3, 800, 450},   // mode 2 ignores the game type
        {2, 5, 1, 2700, 1350},                          // ... even one outside 1..4
        {1, 1, 1, 450, 200},   {1, 3, 2, 250, 150},  {1, 4, 0, 850, 450},
        {3, 1, 0, 240, 120},   {3, 4, 3, 40, 20},
    };
    for (const Case& c : cases) {
        SetMatch(c.mode, c.type);
        EXPECT_EQ(ComputeMatchMoney(c.place, false), c.money) << "mode " << c.mode << " type " << c.type;
        EXPECT_EQ(ComputeMatchFans(c.place, false), c.fans) << "mode " << c.mode << " type " << c.type;
    }
}

// The row follows the match style the set-up screens write, not the start-up's scene-mode
// word: a local match leaves that word at 0, and one that says 2 chooses nothing either.
TEST_F(RewardFormulas, TheMatchStyleChoosesTheRowNotTheSceneModeWord)
{
    GameState* state = GetGameState();
    const int32_t saved = state->matchMode;
    SetMatch(1, 2);
    state->matchMode = 0;
    EXPECT_EQ(ComputeMatchMoney(0, false), 1000);
    state->matchMode = 2;
    EXPECT_EQ(ComputeMatchMoney(0, false), 1000);
    SetMatch(0, 2);
    EXPECT_EQ(ComputeMatchMoney(0, false), 0);
    state->matchMode = saved;
}

// Players without a bonus flag and with the grade switch at 0 add their grade's bonus;
// the sum stops at 1.3 and may fall below 1.
TEST_F(RewardFormulas, GradeBonusesAndTheCap)
{
    struct Case {
        const char* name;
        int32_t grades[4];   // -1: grade switch left at 1
        int32_t bonusPlayer; // -1: none
        int64_t money;
    } const cases[] = {
        {"four grade 0: 0.8", {0, 0, 0, 0}, -1, 800},
        {"four grade 3: 1.4 capped at 1.3", {3, 3, 3, 3}, -1, 1300},
        {"two grade 2: 1.1", {2, 2, -1, -1}, -1, 1100},
        {"grade 1 adds nothing", {1, 1, 1, 1}, -1, 1000},
        {"a bonus flag wins over the grade", {0, 0, 0, 0}, 0, 950},   // 1 + 0.1 - 3 x 0.05
        {"a grade outside 0..3 adds nothing", {9, 200, -1, -1}, -1, 1000},
    };
    SetMatch(1, 2);
    for (const Case& c : cases) {
        for (int32_t p = 0; p < 4; ++p) {
            Entry(p).settings[GameCharaEntry::kRewardBonusWord] = p == c.bonusPlayer ? 1 : 0;
            Entry(p).settings[GameCharaEntry::kRewardGradeSwitchWord] = c.grades[p] < 0 ? 1 : 0;
            Entry(p).settings[GameCharaEntry::kRewardGradeWord] = c.grades[p] < 0 ? 1 : c.grades[p];
        }
        EXPECT_EQ(ComputeMatchMoney(0, false), c.money) << c.name;
    }
    EXPECT_FLOAT_EQ(GetRewardGradeBonus(0), -0.05f);
    EXPECT_FLOAT_EQ(GetRewardGradeBonus(3), 0.1f);
    EXPECT_EQ(GetRewardGradeBonus(4), 0.0f);
    EXPECT_EQ(GetRewardGradeBonus(-1), 0.0f);
}

TEST_F(RewardFormulas, AResetCharacterEntryHasTheGradeSwitchAndGradeAtOne)
{
    GameCharaEntry& entry = Entry(2);
    entry.settings[GameCharaEntry::kRewardGradeSwitchWord] = 0;
    GetGameState()->ResetPlayer(2);
    EXPECT_EQ(entry.settings[GameCharaEntry::kRewardGradeSwitchWord], 1);
    EXPECT_EQ(entry.settings[GameCharaEntry::kRewardGradeWord], 1);
    EXPECT_EQ(entry.settings[GameCharaEntry::kRewardBonusWord], 0);
}

TEST_F(RewardFormulas, BadPlacesModesAndGameTypesPayNothing)
{
    struct Case {
        int32_t mode, type, place;
    } const cases[] = {
        {1, 2, 4}, {1, 2, -1}, {2, 1, 100}, {0, 1, 0}, {4, 1, 0}, {-1, 1, 0},
        {1, 0, 0}, {1, 5, 0},  {3, 0, 0},   {3, 5, 0}, {3, -7, 0},
    };
    for (const Case& c : cases) {
        SetMatch(c.mode, c.type);
        EXPECT_EQ(ComputeMatchMoney(c.place, true), 0) << c.mode << "/" << c.type << "/" << c.place;
        EXPECT_EQ(ComputeMatchFans(c.place, false), 0) << c.mode << "/" << c.type << "/" << c.place;
    }
}

TEST_F(RewardFormulas, OnlyTheLowWordOfATableAmountCounts)
{
    MatchRewardTable table = GetMatchMoneyTable();
    table.rows[2].byPlace[0] = (int64_t{5} << 32) + 700;
    table.rows[2].byPlace[1] = int64_t{0xFFFFFFFF};   // -1 as a signed low word
    SetMatch(1, 2);
    EXPECT_EQ(ComputeMatchReward(table, 0, false), 700);
    EXPECT_EQ(ComputeMatchReward(table, 1, false), 0);   // -1 rounds up to 0
}

TEST_F(RewardFormulas, StoryRewardRoundsUpToTen)
{
    struct Case {
        uint32_t count;
        uint8_t grade;
        int64_t base, expected;
    } const cases[] = {
        {1, 1, 100, 30},      // 25 x 1.1 = 27.5 -> 27 -> 30
        {2, 1, 130, 80},      // 65 x 1.1 -> 71 -> 80
        {4, 1, 1000, 1100},   // 1000 x 1.1000000238 = 1100.00002 -> 1100
        {3, 3, 1000, 980},    // 750 x 1.3 (capped; single precision 1.29999995) -> 974 -> 980
        {5, 0, 400, 450},     // 500 x 0.9 -> 450
        {0, 2, 1000, 0},      // no clears, nothing paid (count - 1 wraps; the product is 0)
        {1, 1, 0, 0},
        // The story chapters' five worked examples: teams, CPU level, amount.
        {2, 1, 100, 60},      // 50 x 1.1 = 55 -> 60
        {3, 2, 100, 90},      // 75 x 1.2 -> 90
        {4, 3, 100, 130},     // 100 x 1.4, capped at 1.3 -> 129 -> 130
        {4, 0, 500, 480},     // 500 x 0.95 -> 475 -> 480
        {2, 1, 30, 20},       // 15 x 1.1 = 16.5 -> 16 -> 20
        {7, 4, 1000, 0},      // a grade outside the table pays nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeStoryReward(c.count, c.grade, c.base), c.expected)
            << c.count << " x " << c.base << " grade " << int(c.grade);
}

TEST_F(RewardFormulas, HugeStoryInputsStopAtTheEndsOfTheRange)
{
    const int64_t top = std::numeric_limits<int64_t>::max() / 10 * 10;
    EXPECT_EQ(ComputeStoryReward(std::numeric_limits<uint32_t>::max(), 3, std::numeric_limits<int64_t>::max()), top);
    EXPECT_LE(ComputeStoryReward(std::numeric_limits<uint32_t>::max(), 3, std::numeric_limits<int64_t>::min()), 0);
    EXPECT_EQ(ComputeStoryReward(2, 1, -1000), -540);   // -500 x 1.1 = -550, rounded up: -540
}

} // namespace
