// How the member selection rates a team: ranks, the fatigue correction and the leader's
// bonus, the recommendation marks with their tie-break and story presets, and the
// computer's pick by grade on the seeded choice stream.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"
#include "TZSrc/MatchSetup/CharSelectServices.h"

namespace {

using Choice = CharSelectMemberChoice;

// Seeds the choice stream for each test and puts the previous state back.
class MemberChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_streams = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        Seed(12345);
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(m_streams);
        QX_CRandom::GetInstance()->ResetCounters();
    }
    static void Seed(uint32_t seed) { SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), seed); }
    static uint32_t Draws() { return QX_CRandom::GetInstance()->GetCounter(1); }

    // Five selectable, rested members with ids 10..14 and every stat 50.
    static Choice Team(int32_t gameType)
    {
        Choice c;
        c.gameType = gameType;
        for (int32_t j = 0; j < Choice::kMembers; ++j) {
            c.memberIds[j] = 10 + j;
            c.selectable[j] = 1;
            for (int32_t& s : c.stats[j])
                s = 50;
        }
        return c;
    }
    static std::set<int32_t> Marked(const Choice& c, int32_t pick)
    {
        std::set<int32_t> out;
        for (int32_t j = 0; j < Choice::kMembers; ++j)
            if (c.marks[pick][j])
                out.insert(j);
        return out;
    }

private:
    int32_t m_streams = 0;
};

TEST_F(MemberChoice, RanksAndTheFatigueCorrection)
{
    const struct {
        int32_t value, rank;
    } ranks[] = {{150, 0}, {100, 0}, {99, 1}, {90, 1}, {89, 2}, {19, 9}, {10, 9}, {9, 10}, {-5, 10}};
    for (const auto& r : ranks)
        EXPECT_EQ(GetStatusRank(r.value), r.rank) << r.value;

    EXPECT_EQ(GetFatigueCorrection(80, 0, true, 80), 0) << "a rested member loses nothing";
    EXPECT_LT(GetFatigueCorrection(80, 4, false, 80), GetFatigueCorrection(80, 1, false, 80));
    // Scaled: (200 - base) x entry x 5 / 1000, in integers.
    const int32_t entry = GetFatigueCorrection(80, 2, false, 0);
    EXPECT_EQ(GetFatigueCorrection(80, 2, true, 80), (200 - 80) * entry * 5 / 1000);
}

TEST_F(MemberChoice, TheLeaderScoresTenMoreWithItsOwnRaisedScale)
{
    const int32_t stats[5] = {60, 60, 60, 60, 60};
    EXPECT_EQ(Choice::GetMemberScore(stats, 0, 0, true), Choice::GetMemberScore(stats, 0, 0, false) + 10);
    // Tired, the leader's correction is scaled by its stat 3 plus the bonus.
    EXPECT_EQ(Choice::GetMemberScore(stats, 0, 3, true), 70 + GetFatigueCorrection(70, 3, true, 70));
    EXPECT_EQ(Choice::GetMemberScore(stats, 0, 3, false), 60 + GetFatigueCorrection(60, 3, true, 60));
    EXPECT_EQ(Choice::GetMemberScore(stats, 3, 0, true), 70) << "stat 3 is the base itself";
}

TEST_F(MemberChoice, MarksTheBestRankThenBreaksTiesByTheSecondStat)
{
    Choice c = Team(1);   // the race: stat 0, ties by stat 1
    c.stats[2][0] = c.stats[4][0] = 85;
    c.stats[4][1] = 75;
    c.ComputeRecommendations();
    EXPECT_EQ(Marked(c, 0), (std::set<int32_t>{4}));
    EXPECT_EQ(c.refined[0], 1);

    // Alike, the leader's bonus lifts it a rank above the others.
    Choice alike = Team(2);
    alike.ComputeRecommendations();
    EXPECT_EQ(Marked(alike, 0), (std::set<int32_t>{0}));
    // All of the best rank by both stats: every selectable member is marked.
    Choice same = Team(2);
    for (auto& member : same.stats)
        for (int32_t& s : member)
            s = 100;
    same.selectable[3] = 0;
    same.ComputeRecommendations();
    EXPECT_EQ(Marked(same, 0), (std::set<int32_t>{0, 1, 2, 4}));
    Choice flat = Team(5);
    flat.selectable[3] = 0;
    flat.ComputeRecommendations();
    EXPECT_EQ(Marked(flat, 0), (std::set<int32_t>{0, 1, 2, 4})) << "a game type without a stat";

    // The eating race marks both picks: the server by stat 1, the eater by stat 3.
    Choice eat = Team(4);
    eat.stats[1][1] = 95;
    eat.stats[3][3] = 95;
    eat.ComputeRecommendations();
    EXPECT_EQ(Marked(eat, 0), (std::set<int32_t>{1}));
    EXPECT_EQ(Marked(eat, 1), (std::set<int32_t>{3}));
}

TEST_F(MemberChoice, StoryPresetsNarrowTheMarksAndTheComputerTakesThem)
{
    Choice c = Team(4);
    c.story = true;
    c.stats[1][1] = 95;   // the best server, but the story wants member 2
    c.presets[0] = 2;
    c.presets[1] = 1;
    c.ComputeRecommendations();
    EXPECT_EQ(Marked(c, 0), (std::set<int32_t>{2}));
    EXPECT_EQ(Marked(c, 1), (std::set<int32_t>{1}));
    const uint32_t before = Draws();
    EXPECT_EQ(c.ChooseCpuMember(), 2);
    c.server = 2;
    EXPECT_EQ(c.ChooseCpuMember(), 1);
    EXPECT_EQ(c.cpuTargets[0], 2);
    EXPECT_EQ(c.cpuTargets[1], 1);
    EXPECT_EQ(Draws(), before) << "no random draw for a preset";
}

TEST_F(MemberChoice, ComputerPicksByGrade)
{
    // Member 3 is the fastest runner, members 1 and 4 are rested, the rest tired.
    auto team = [](uint8_t grade) {
        Choice c = Team(1);
        c.grade = grade;
        c.stats[3][0] = 95;
        c.fatigue[0] = c.fatigue[2] = c.fatigue[3] = 2;
        c.ComputeRecommendations();
        return c;
    };
    std::set<int32_t> weak, normal, strong, crazy;
    for (int32_t i = 0; i < 200; ++i) {
        weak.insert(team(Choice::kWeak).ChooseCpuMember());
        normal.insert(team(Choice::kNormal).ChooseCpuMember());
        strong.insert(team(Choice::kStrong).ChooseCpuMember());
        crazy.insert(team(Choice::kCrazy).ChooseCpuMember());
    }
    EXPECT_EQ(weak, (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(normal, (std::set<int32_t>{1, 4})) << "the least tired";
    EXPECT_EQ(strong, (std::set<int32_t>{3}));
    EXPECT_EQ(crazy, (std::set<int32_t>{3}));

    // All equally tired: a Normal computer still has the whole team.
    std::set<int32_t> allTired;
    for (int32_t i = 0; i < 200; ++i) {
        Choice c = Team(1);
        c.grade = Choice::kNormal;
        for (int32_t& f : c.fatigue)
            f = 4;
        allTired.insert(c.ChooseCpuMember());
    }
    EXPECT_EQ(allTired, (std::set<int32_t>{0, 1, 2, 3, 4}));

    // Seeded, the same picks again.
    std::vector<int32_t> first, second;
    for (auto* run : {&first, &second}) {
        Seed(99);
        for (int32_t i = 0; i < 20; ++i)
            run->push_back(team(Choice::kWeak).ChooseCpuMember());
    }
    EXPECT_EQ(first, second);
}

TEST_F(MemberChoice, TakenCharactersAreSkippedInAStoryUntilNoneIsLeft)
{
    CharSelectChoice table;
    Choice c = Team(1);
    c.story = true;
    c.decisions = &table;
    table.picks[0] = 10;
    table.picks[5] = 11;
    std::set<int32_t> picks;
    for (int32_t i = 0; i < 100; ++i)
        picks.insert(c.ChooseCpuMember());
    EXPECT_EQ(picks, (std::set<int32_t>{2, 3, 4}));

    // Every member taken: the rule gives way instead of leaving the computer without one.
    for (int32_t j = 0; j < 5; ++j)
        table.picks[j] = 10 + j;
    picks.clear();
    for (int32_t i = 0; i < 100; ++i)
        picks.insert(c.ChooseCpuMember());
    EXPECT_EQ(picks, (std::set<int32_t>{0, 1, 2, 3, 4}));
    c.grade = Choice::kStrong;
    EXPECT_GE(c.ChooseCpuMember(), 0);

    // Nobody selectable: no member at all.
    for (int32_t& s : c.selectable)
        s = 0;
    c.grade = Choice::kWeak;
    EXPECT_EQ(c.ChooseCpuMember(), -1);
    EXPECT_EQ(c.ChooseBestMember(0), -1);
}

} // namespace
