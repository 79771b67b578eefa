// The ball games on the match rig: the match object with the real sequence and the rule the
// factory makes for the game type, the real characters and the pads read through the input
// task (every press skips the opening). The items in play are not built, so no ball moves:
// the dodgeball round is ended by the players' stamina, which a frame hook takes away.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRedorore.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

struct MatchRun {
    std::string trace;
    bool finished = false;
    int32_t firstPlayFrame = -1;
    int32_t resultFrame = -1;
    int32_t rounds = -1;
    int32_t roundCount = -1;
    int32_t winnerScore = -1;
};

// A match of the type for up to `frames` frames, a skip press every 40 frames; with
// `knockOut` players 1..3 lose their stamina 120 frames into play.
MatchRun RunMatch(int32_t type, int32_t frames, bool knockOut)
{
    MatchRun out;
    RigSetup setup;
    setup.gameType = type;
    setup.matchFrame = true;
    setup.realSequence = true;
    setup.realLive = true;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    if (!rig.Ok())
        return out;
    std::string input;
    for (int32_t f = 1; f < frames; f += 40)
        input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
    EXPECT_TRUE(rig.SetInputScript(input)) << rig.Error();
    rig.AddFrameHook([&out, knockOut](CharacterRig& r, int32_t frame) {
        const MainGameSequenceState& s = *r.MatchSequence()->GetState();
        if (s.subPhase == kSubPlay && out.firstPlayFrame < 0)
            out.firstPlayFrame = frame;
        if (s.subPhase == kSubResultHandOver && out.resultFrame < 0)
            out.resultFrame = frame;
        auto* rule = dynamic_cast<game_GameRuleRedorore*>(s.rule);
        if (!knockOut || rule == nullptr)
            return;
        // Every round: players 1..3 lose their stamina 120 frames into its play; the
        // standings display (the HUD's, a fake event item here) is gone at once.
        if (rule->state == game_GameRuleRedorore::kStatePlay && rule->IsPlaying() && rule->roundFrames == 120)
            for (int32_t i = 1; i < 4; ++i)
                r.Character(i)->GetWork()->guts = 0;
        if (rule->state == game_GameRuleRedorore::kStateStandings)
            r.events.DeleteEventItem(4, 14);
    });
    rig.Run(frames);
    const MainGameSequenceState& s = *rig.MatchSequence()->GetState();
    out.finished = s.finished == 1;
    if (const auto* rule = dynamic_cast<const game_GameRuleRedorore*>(s.rule)) {
        out.rounds = rule->roundIndex;
        out.roundCount = rule->roundCount;
        out.winnerScore = rig.Character(0)->GetScore();
    }
    out.trace = rig.Trace();
    return out;
}

// The match's rules are the type's defaults the rig writes; every round ends with player 0
// left standing, so it wins every round.
TEST(BallGameMatchRig, ADodgeballMatchRunsItsRoundsToItsResultTheSameTwice)
{
    const MatchRun first = RunMatch(kGameTypeRedorore, 6000, true);
    const MatchRun second = RunMatch(kGameTypeRedorore, 6000, true);
    ASSERT_GE(first.firstPlayFrame, 0) << "the match reached play";
    EXPECT_GT(first.resultFrame, first.firstPlayFrame) << "the rounds ended and the result showed";
    ASSERT_GE(first.roundCount, 1);
    EXPECT_GE(first.rounds, first.roundCount);
    EXPECT_EQ(first.winnerScore, 100 * first.roundCount);
    EXPECT_TRUE(first.finished);
    EXPECT_EQ(first.trace, second.trace);
}

TEST(BallGameMatchRig, ABasketballMatchPlaysTheSameTwice)
{
    const MatchRun first = RunMatch(kGameTypeBasket, 1500, false);
    const MatchRun second = RunMatch(kGameTypeBasket, 1500, false);
    ASSERT_GE(first.firstPlayFrame, 0) << "the match reached play";
    EXPECT_FALSE(first.finished) << "without a ball nothing settles: the match plays on";
    EXPECT_EQ(first.trace, second.trace);
}

}  // namespace
