/*
 * Checks how Compute turns the series' stored totals and event entries into one award per slot and
 * side, and how ResultRanking then orders the sides. The tests write straight into the shared game
 * state through small helpers, run Compute on the fixture's table and compare a slot's four
 * answers, one per side, where -1 means no award. Compute also changes that state, since award
 * points are added to the totals of kinds 0 and 1, so expected scores include awards a test did
 * not set up. The most frequent extra is 20 stamina points: with no stamina totals written, they
 * go to member 0 of every side.
 */
#include "TZSrc/Result/ResultAwards.h"

#include <gtest/gtest.h>

#include "TZSrc/GameState/GameState.h"
#include "support/ResultStateGuard.h"

namespace {

using A = ResultAwards;

class ResultAwardsTest : public ::testing::Test {
protected:
    // Unique character numbers let an entry name exactly one member: 23 is member 3 of side 2, and
    // 99 is nobody.
    void SetUp() override
    {
        // Side s's member m plays character 10 s + m.
        for (int32_t s = 0; s < 4; ++s)
            for (int32_t m = 0; m < 5; ++m)
                G().GetTeamMember(s, m)->chara = 10 * s + m;
        // 77 is neither a member index nor -1, so a slot that Compute leaves unwritten fails its
        // comparison.
        for (auto& slot : awards_)
            for (int32_t& a : slot)
                a = 77;
    }
    static GameState& G() { return *GetGameState(); }
    static void Total(int32_t kind, int32_t side, int32_t member, int32_t v) { G().resultTotals[kind][side][member] = v; }
    // Placing counts from 0, so 3 is fourth and 0 is a win. The second character defaults to 128,
    // the number FindRepeatedPlacingMember also returns when nobody qualifies.
    static void Entry(int32_t event, int32_t side, int32_t placing, int32_t chara, int32_t second = 128)
    {
        // Rows run by event, then side: event 2 of side 2 is row 10.
        int32_t* e = G().resultEntries[event * 4 + side];
        e[0] = placing, e[1] = chara, e[2] = second;
    }
    static int32_t Score(int32_t side)
    {
        int32_t sum = 0;
        for (int32_t m = 0; m < 5; ++m)
            sum += G().GetResultTotal(0, side, m);
        return sum;
    }
    // Awards of the slot by side.
    std::vector<int32_t> Slot(int32_t slot) const { return {awards_[slot][0], awards_[slot][1], awards_[slot][2], awards_[slot][3]}; }

    // GoogleTest builds a new fixture for each test, and members are constructed before SetUp
    // runs, so the guard is in place before the first write to the game state.
    ResultStateGuard guard_;
    A::Table awards_;
};

using V = std::vector<int32_t>;

TEST_F(ResultAwardsTest, ZeroedSeriesGivesOnlyTheStaminaAwardToEveryFirstMember)
{
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotStamina), (V{0, 0, 0, 0})) << "minimum 0 equals every total";
    for (int32_t slot = 1; slot < A::kSlots; ++slot)
        EXPECT_EQ(Slot(slot), (V{-1, -1, -1, -1})) << "slot " << slot;
    for (int32_t s = 0; s < 4; ++s) {
        // The 20 points must arrive in kind 0 and in kind 1 alike.
        EXPECT_EQ(G().GetResultTotal(0, s, 0), 20);
        EXPECT_EQ(G().GetResultTotal(1, s, 0), 20);
        EXPECT_EQ(G().GetResultCount(0, s, 0), 0) << "the event block is folded in";
    }
    ResultRanking ranking;
    ranking.Compute();
    for (int32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(ranking.sides[s].rank, 0);
        EXPECT_EQ(ranking.sides[s].tieOrder, s);
    }
    // The count is indexed by rank: four sides with 20 points each share rank 0, which leaves
    // ranks 1 to 3 empty.
    EXPECT_EQ((V{ranking.count[0], ranking.count[1], ranking.count[2], ranking.count[3]}), (V{4, 0, 0, 0}));
}

TEST_F(ResultAwardsTest, StatisticAwardsGoToEverySideHoldingTheBestAndTheMinimumItselfWins)
{
    Total(7, 1, 2, 9);
    Total(7, 3, 0, 9);
    Total(7, 3, 4, 9);   // the first member holding it wins
    Total(7, 0, 1, 8);
    Total(8, 2, 3, 6);   // equal to the minimum
    Total(8, 1, 1, 5);   // below it
    Total(6, 0, 0, 199); // below the race's 200
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotBasket), (V{-1, 2, -1, 0}));
    EXPECT_EQ(Slot(A::kSlotDodge), (V{-1, -1, 3, -1}));
    EXPECT_EQ(Slot(A::kSlotRace), (V{-1, -1, -1, -1}));
    // Member 2 gets the basket award's 60 alone, because side 1's stamina award went to member 0.
    EXPECT_EQ(G().GetResultTotal(0, 1, 2), 60);
    EXPECT_EQ(G().GetResultTotal(1, 3, 0), 60 + 20) << "basket and stamina points";
    EXPECT_EQ(G().GetResultTotal(7, 1, 2), 9) << "statistics stay";
}

TEST_F(ResultAwardsTest, AllRoundAwardNeedsTheSameMemberInTheFirstThreeSlots)
{
    // Kinds 5, 2 and 3 feed the first three slots. Member 2 takes 20 points from each and 90 for
    // holding all three, 150 in total.
    Total(5, 0, 2, 50), Total(2, 0, 2, 4), Total(3, 0, 2, 120);  // side 0: member 2 everywhere
    Total(5, 1, 1, 50), Total(2, 1, 1, 4), Total(3, 1, 3, 120);  // side 1: another item winner
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotAllRound), (V{2, -1, -1, -1}));
    EXPECT_EQ(G().GetResultTotal(0, 0, 2), 20 + 20 + 20 + 90);
    EXPECT_EQ(Slot(A::kSlotStamina), (V{2, 1, -1, -1})) << "nobody else reaches 50";
}

TEST_F(ResultAwardsTest, RepeatedFourthPlaceGoesToTheLowestScoringCandidate)
{
    // Side 2: member 3 (character 23) fourth in events 0 and 2, as the eater the second time.
    Entry(0, 2, 3, 23);
    // Both character columns count: 21 is fourth once here, while 23 reaches its second fourth
    // place through the second column.
    Entry(2, 2, 3, 21, 23);
    // Side 1: character 11 fourth only once; character 12 fourth twice.
    Entry(0, 1, 3, 11);
    Entry(1, 1, 3, 12);
    Entry(3, 1, 3, 12);
    // Side 0: a character twice fourth that none of its members plays.
    Entry(1, 0, 3, 99);
    Entry(3, 0, 3, 99);
    // The answer is a character number, not a member index. 99 is returned for side 0 although
    // nobody there plays it; Compute later gives that side -1.
    EXPECT_EQ(A::FindRepeatedPlacingMember(2), 23);
    EXPECT_EQ(A::FindRepeatedPlacingMember(1), 12);
    EXPECT_EQ(A::FindRepeatedPlacingMember(0), 99);
    EXPECT_EQ(A::FindRepeatedPlacingMember(3), 128);
    // The side's sum decides, not the candidate's own points. Characters 12 and 23 both have 0,
    // but with the stamina points side 1 stands at 320 and side 2 at 120.
    Total(0, 1, 0, 300);
    Total(0, 2, 4, 100);
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotRepeatedLast), (V{-1, -1, 3, -1})) << "side 2 scores less than side 1";
    EXPECT_EQ(G().GetResultTotal(0, 2, 3), 5);
}

TEST_F(ResultAwardsTest, SingleFourthPlaceAndEqualScoresOfTheRepeatedFourth)
{
    Entry(0, 3, 3, 31);
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotRepeatedLast), (V{-1, -1, -1, -1})) << "one fourth place is not enough";

    // Member 1 is expected below because character 11 is looked up among side 1's members, so the
    // numbers given in SetUp must still hold after this second guard.
    ResultStateGuard again;
    Entry(0, 1, 3, 11), Entry(1, 1, 3, 11);
    Entry(0, 3, 3, 34), Entry(1, 3, 3, 34);
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotRepeatedLast), (V{-1, 1, -1, -1})) << "equal scores: the earlier side";
}

TEST_F(ResultAwardsTest, BestWinnerAmongEventWinners)
{
    // No event won by anyone: every entry placed second or lower.
    for (int32_t e = 0; e < 4; ++e)
        for (int32_t s = 0; s < 4; ++s)
            Entry(e, s, 1 + s % 3, 10 * s);
    // The highest total of kind 1 must not matter here, as no entry has placing 0.
    Total(1, 0, 0, 900);
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotBestWinner), (V{-1, -1, -1, -1}));
}

TEST_F(ResultAwardsTest, BestWinnerTiesGoToTheHigherSideScore)
{
    Entry(0, 0, 0, 2);        // side 0 member 2 won event 0
    Entry(1, 2, 0, 20, 24);   // side 2 members 0 and 4 won event 1 together
    Entry(2, 3, 0, 33);
    // Equal totals of 10 move the 20 stamina points to member 1 of every side, so the watched
    // members' totals stay as written below.
    for (int32_t s = 0; s < 4; ++s)
        Total(5, s, 1, 10);  // the stamina award goes to members the test does not watch
    // Three winners tie at 700 in kind 1 and side 3's 500 drops out. Side 2's two members bring
    // 400 each, which beats side 0's 700; between those two, the earlier member 0 wins.
    Total(1, 0, 2, 700), Total(1, 2, 0, 700), Total(1, 2, 4, 700), Total(1, 3, 3, 500);
    Total(0, 0, 2, 700), Total(0, 2, 0, 400), Total(0, 2, 4, 400);
    A::Compute(awards_);
    EXPECT_EQ(Slot(A::kSlotBestWinner), (V{-1, -1, 0, -1})) << "side 2 scores 800 + 20 against 700 + 20";
    EXPECT_EQ(G().GetResultTotal(1, 2, 0), 700 + 100);
}

TEST_F(ResultAwardsTest, RankingSharesTiedRanksAndSkipsTheNext)
{
    // A rank is the number of sides with a higher score, and the tie order is the number of
    // earlier sides with the same score. For 500, 300, 500, 100 the ranks are 0, 2, 0, 3 and side
    // 2 has tie order 1.
    struct Case {
        int32_t scores[4];
        V ranks, ties, count;
    };
    const Case cases[] = {
        {{500, 300, 500, 100}, {0, 2, 0, 3}, {0, 0, 1, 0}, {2, 0, 1, 1}},
        {{400, 400, 400, 400}, {0, 0, 0, 0}, {0, 1, 2, 3}, {4, 0, 0, 0}},
        {{100, 200, 300, 400}, {3, 2, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {{900, 200, 200, 200}, {0, 1, 1, 1}, {0, 0, 1, 2}, {1, 3, 0, 0}},
        {{0, 700, 0, 700}, {2, 0, 2, 0}, {0, 0, 1, 1}, {2, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        for (int32_t s = 0; s < 4; ++s) {
            // The score is split over the first and last member, so the ranking has to sum a whole
            // side. Each case overwrites the same two totals, which keeps earlier cases out.
            Total(0, s, 0, c.scores[s] / 2);
            Total(0, s, 4, c.scores[s] - c.scores[s] / 2);
        }
        ResultRanking r;
        r.Compute();
        const V ranks{r.sides[0].rank, r.sides[1].rank, r.sides[2].rank, r.sides[3].rank};
        const V ties{r.sides[0].tieOrder, r.sides[1].tieOrder, r.sides[2].tieOrder, r.sides[3].tieOrder};
        EXPECT_EQ(ranks, c.ranks) << c.scores[0] << " " << c.scores[1];
        EXPECT_EQ(ties, c.ties) << c.scores[0] << " " << c.scores[1];
        EXPECT_EQ((V{r.count[0], r.count[1], r.count[2], r.count[3]}), c.count) << c.scores[0] << " " << c.scores[1];
        EXPECT_EQ(r.sides[2].score, Score(2));
    }
}

TEST_F(ResultAwardsTest, MergeAddsPointsAndKeepsTheBestStatistic)
{
    // Kinds 0 and 1 are summed, 400 + 300 = 700, while kinds 5 and 7 keep the larger value. Kind 5
    // has it in the counter and kind 7 in the total, so both directions are covered.
    G().resultTotals[0][1][2] = 400;
    G().resultCounters[0][1][2] = 300;
    G().resultTotals[1][1][2] = 400;
    G().resultCounters[1][1][2] = 300;
    G().resultTotals[5][1][2] = 900;
    G().resultCounters[5][1][2] = 1200;
    G().resultTotals[7][0][0] = 8;
    G().resultCounters[7][0][0] = 3;
    A::MergeEventCounters();
    EXPECT_EQ(G().GetResultTotal(0, 1, 2), 700);
    EXPECT_EQ(G().GetResultTotal(1, 1, 2), 700);
    EXPECT_EQ(G().GetResultTotal(5, 1, 2), 1200);
    EXPECT_EQ(G().GetResultTotal(7, 0, 0), 8);
    // Emptied counters keep a later merge from adding the same points again.
    EXPECT_EQ(G().GetResultCount(5, 1, 2), 0);
    EXPECT_EQ(G().GetResultCount(0, 1, 2), 0);
}

TEST_F(ResultAwardsTest, SlotInfoTable)
{
    EXPECT_EQ(A::GetSlotInfo(A::kSlotBestWinner).points, 100);
    EXPECT_STREQ(A::GetSlotInfo(A::kSlotBestWinner).titleImage, "Report_PersonText_01.hip");
    EXPECT_EQ(A::GetSlotInfo(A::kSlotAllRound).firstCue, 9015);
    // A slot number outside the table still gets an answer, with first cue 9006.
    EXPECT_EQ(A::GetSlotInfo(42).firstCue, 9006);
}

} // namespace
