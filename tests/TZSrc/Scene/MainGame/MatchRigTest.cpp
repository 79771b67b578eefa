// The match rig: the match object with its manager set runs the four made-up characters of
// the test content set in every game type, fed by scripted headless pads through the real
// key history, and its per-frame traces repeat byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

constexpr int32_t kGameTypes[] = {kGameTypeRun, kGameTypeRedorore, kGameTypeBasket, kGameTypeDidaz, kGameTypeKivtan};

RigSetup MatchSetup(int32_t type)
{
    RigSetup setup;
    setup.gameType = type;
    setup.matchFrame = true;
    return setup;
}

// Players 0 and 2 run, jump and guard; player 1 taps a button.
constexpr const char* kScript =
    "1 0 right\n"
    "5 0 right a\n"
    "9 0 right\n"
    "12 2 left b\n"
    "15 1 x\n"
    "16 1\n"
    "20 2\n"
    "30 0 up lb\n"
    "40 0\n";

std::string RunMatch(int32_t type, int32_t frames)
{
    const int fatalBefore = QX_FatalReportCount();
    std::string trace;
    {
        CharacterRig rig(MatchSetup(type));
        EXPECT_TRUE(rig.Ok()) << rig.Error();
        EXPECT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
        rig.Run(frames);
        trace = rig.Trace();
    }
    // The rig carries no survival data package, so the survival run reports its tables
    // missing, fatally; the process's fatal mark would stop every later test's scene
    // scripts, so it goes with the run. Only the survival run may report one.
    if (QX_FatalReportCount() != fatalBefore) {
        EXPECT_EQ(type, kGameTypeKivtan) << "a fatal report in game type " << type;
        QX_ResetReportLogForTests();
    }
    return trace;
}

// The lines of one frame that start with "F what".
std::string LinesOf(const std::string& trace, int32_t frame, const std::string& what)
{
    const std::string head = std::to_string(frame) + " " + what;
    std::string out;
    size_t at = 0;
    while (at < trace.size()) {
        const size_t end = trace.find('\n', at);
        const std::string line = trace.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, head.size(), head) == 0)
            out += line + "\n";
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return out;
}

// Where two traces part: a stretch of each around the first differing byte.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 300 ? at - 300 : 0;
    return a.substr(from, 600) + "\n---- the second run ----\n" + b.substr(from, 600);
}

TEST(MatchRig, TwoRunsOfEveryGameTypeTraceTheSameBytes)
{
    for (int32_t type : kGameTypes) {
        SCOPED_TRACE("game type " + std::to_string(type));
        const std::string first = RunMatch(type, 90);
        const std::string second = RunMatch(type, 90);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == second) << FirstDifference(first, second);
        EXPECT_NE(first.find("90 match phase 2 5 rules"), std::string::npos) << "every frame has its match line";
        EXPECT_NE(first.find("90 main 3 act"), std::string::npos) << "the fourth character plays to the end";
    }
}

TEST(MatchRig, TheManagerSetRunsTheRealKeyHistoryFromThePads)
{
    CharacterRig rig(MatchSetup(kGameTypeRun));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    ASSERT_NE(rig.Game(), nullptr);
    MainGameWork* work = rig.Game()->GetWork();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    EXPECT_EQ(hub->GetKeyManager(), work->keys) << "the match's own key history, not the rig's";
    EXPECT_EQ(hub->GetCharacterManager(), &rig.Manager());
    EXPECT_EQ(hub->GetSequenceManager(), &rig.sequence);
    EXPECT_EQ(GetGameState()->sceneId, 1) << "the match has started";
    rig.StandBeforeTheStart();
    ASSERT_TRUE(rig.SetInputScript("1 0 right a\n4 0 right\n")) << rig.Error();
    // The key history steps once the stand has run two frames.
    rig.Run(3);
    MainGameKeyManager* keys = rig.MatchKeys();
    ASSERT_NE(keys, nullptr);
    // The battle key controller's default map: right is numpad 6, the pad's A button 4.
    EXPECT_EQ(keys->GetRecord(0)->rawKey, 6 | 0x80);
    EXPECT_EQ(keys->GetRecord(0)->Newest().keys, kKeyRight | kKeyButton4);
    EXPECT_EQ(keys->GetRecord(1)->Newest().keys, 0) << "an untouched pad reads nothing";
    const float start = rig.Character(0)->GetWork()->position.x;
    rig.Run(30);
    EXPECT_GT(rig.Character(0)->GetWork()->position.x, start) << "held right runs the first character";
}

TEST(MatchRig, AHeldFrameShowsInTheTraceAndMovesNoCharacter)
{
    CharacterRig rig(MatchSetup(kGameTypeRedorore));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    ASSERT_TRUE(rig.SetInputScript("1 0 right\n")) << rig.Error();
    rig.Run(5);
    rig.AddFrameHook([](CharacterRig&, int32_t frame) { SetGamePaused(frame == 6 ? 1 : 0); });
    rig.Run(2);
    const std::string held = LinesOf(rig.Trace(), 6, "match");
    EXPECT_NE(held.find(" ran 0 "), std::string::npos) << held;
    EXPECT_EQ(LinesOf(rig.Trace(), 6, "main 0"), [&] {
        std::string before = LinesOf(rig.Trace(), 5, "main 0");
        return "6" + before.substr(1);
    }()) << "the held frame leaves the character where it stood";
    EXPECT_NE(LinesOf(rig.Trace(), 7, "match").find(" ran 1 "), std::string::npos);
}

TEST(MatchRig, TheMatchLineCarriesTheRuleWordsAndTheStreamDraws)
{
    CharacterRig rig(MatchSetup(kGameTypeBasket));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.Step();
    std::string expected = "1 match phase 2 5 rules";
    for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule)
        expected += " " + std::to_string(GameState::GetDefaultMatchRule(kGameTypeBasket, rule));
    EXPECT_EQ(LinesOf(rig.Trace(), 1, "match").substr(0, expected.size()), expected);
    EXPECT_NE(LinesOf(rig.Trace(), 1, "match").find(" draws "), std::string::npos);
}

TEST(MatchRig, TheRigPutsTheGameStateAndHubBack)
{
    GameState* state = GetGameState();
    const GameEventRules rules = state->eventRules[0];
    const int32_t scene = state->sceneId;
    {
        CharacterRig rig(MatchSetup(kGameTypeDidaz));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.Run(2);
        EXPECT_NE(rig.Partner(0), nullptr) << "the eating race loads the partners";
    }
    EXPECT_EQ(std::memcmp(&state->eventRules[0], &rules, sizeof rules), 0);
    EXPECT_EQ(state->sceneId, scene);
    EXPECT_EQ(game_MainGameCommon::GetInstance()->GetKeyManager(), nullptr);
    EXPECT_EQ(game_MainGameCommon::GetInstance()->GetCharacterManager(), nullptr);
}

} // namespace
