// What a match leaves for its series' result screens: the entries and points it writes at
// the end of its result, on the character rig's characters.
#include "TZSrc/Scene/MainGame/MatchResultRecord.h"

#include <gtest/gtest.h>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "support/CharacterRig.h"
#include "support/ResultStateGuard.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

RigSetup WithType(int32_t type)
{
    RigSetup setup;
    setup.gameType = type;
    return setup;
}

void PrepareMembers(const int32_t ranks[4], CharacterRig& rig)
{
    GameState& g = *GetGameState();
    for (int32_t p = 0; p < 4; ++p) {
        g.matchPlayers[p].notTakingPart = 0;
        rig.Character(p)->SetRank(ranks[p]);
        // The player's character is team member 2, the eater (if any) member 4; the others
        // play ids no player holds.
        for (int32_t m : {0, 1, 3})
            g.GetTeamMember(p, m)->chara = 200 + 5 * p + m;
        g.GetTeamMember(p, 2)->chara = g.GetPlayerChara(p)->chara;
        g.GetTeamMember(p, 4)->chara = g.GetPlayerSecondChara(p)->chara;
    }
}

TEST(MatchResultRecord, PlacingsWritePointsAndEntriesThenFoldIntoTheTotals)
{
    ResultStateGuard guard;
    CharacterRig rig(WithType(3));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    GameState& g = *GetGameState();
    const int32_t ranks[4] = {2, 0, 1, 3};
    PrepareMembers(ranks, rig);
    g.matchPlayers[3].notTakingPart = 1;   // an empty slot writes nothing
    g.currentEvent = 1;
    g.resultCounters[7][1][2] = 4;         // counted by the rule during play
    g.resultTotals[7][1][2] = 9;
    g.resultTotals[0][0][2] = 300;         // the first event's points
    MatchResultRecord::RecordEventResult();
    for (int32_t p = 0; p < 3; ++p) {
        const int32_t* e = g.GetResultEntry(1, p);
        EXPECT_EQ(e[0], ranks[p]) << p;
        EXPECT_EQ(e[1], g.GetPlayerChara(p)->chara) << p;
        EXPECT_EQ(e[2], 128) << "no second member outside the eating race";
        EXPECT_EQ(g.GetResultTotal(1, p, 2), MatchResultRecord::PointsOfPlacing(ranks[p])) << p;
    }
    EXPECT_EQ(g.GetResultTotal(0, 0, 2), 300 + 200);
    EXPECT_EQ(g.GetResultTotal(0, 1, 2), 400);
    EXPECT_EQ(g.GetResultTotal(7, 1, 2), 9) << "the best event's statistic stays";
    EXPECT_EQ(g.GetResultTotal(0, 3, 2), 0);
    EXPECT_EQ(g.GetResultEntry(1, 3)[1], 128);
    for (const auto& kind : g.resultCounters)
        for (const auto& side : kind)
            for (int32_t v : side)
                EXPECT_EQ(v, 0);
}

TEST(MatchResultRecord, TheEatingRaceCountsTheEaterToo)
{
    ResultStateGuard guard;
    CharacterRig rig(WithType(4));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    GameState& g = *GetGameState();
    const int32_t ranks[4] = {3, 2, 1, 0};
    PrepareMembers(ranks, rig);
    g.currentEvent = 0;   // the entries' page, whatever an earlier test left
    for (int32_t p = 0; p < 4; ++p)
        ASSERT_NE(g.GetPlayerSecondChara(p)->chara, g.GetPlayerChara(p)->chara) << "the rig's eaters differ";
    MatchResultRecord::RecordEventResult();
    const int32_t* e = g.GetResultEntry(0, 0);
    EXPECT_EQ(e[0], 3);
    EXPECT_EQ(e[2], g.GetPlayerSecondChara(0)->chara);
    EXPECT_EQ(g.GetResultTotal(0, 0, 4), 100);
    EXPECT_EQ(g.GetResultTotal(0, 3, 4), 400);
    EXPECT_EQ(g.GetResultTotal(0, 3, 2), 400);
}

TEST(MatchResultRecord, PointsOfPlacings)
{
    const int32_t expected[6] = {0, 400, 300, 200, 100, 0};
    for (int32_t placing = -1; placing <= 4; ++placing)
        EXPECT_EQ(MatchResultRecord::PointsOfPlacing(placing), expected[placing + 1]) << placing;
}

} // namespace
