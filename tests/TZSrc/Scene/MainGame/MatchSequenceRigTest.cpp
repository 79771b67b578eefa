// The match sequence in the match rig: the real sequence with the scripted rule, the real
// characters, the pads read through the input task.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "ScriptedRule.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;
using sequence_test::RuleMakerScope;
using sequence_test::RuleScript;

RigSetup SequenceSetup(int32_t gameType)
{
    RigSetup setup;
    setup.gameType = gameType;
    setup.matchFrame = true;
    setup.realSequence = true;
    return setup;
}

const MainGameSequenceState& StateOf(const CharacterRig& rig) { return *rig.MatchSequence()->GetState(); }

struct EntryRun {
    int32_t entryStart = -1;    // the rig frame whose update entered sub-phase 2
    int64_t entryLastFrame = -1;  // the entry's last sub-phase frame before the introduction
};

// The skip buttons are read on the main pad (pad 0); player 0 takes no part, so its pad
// presses are no advance press and only the held-button rule skips. Commentary is busy.
EntryRun RunEntry(const std::string& script)
{
    RuleMakerScope rule;
    RigSetup setup = SequenceSetup(kGameTypeRun);
    setup.codes[0] = "";
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    EXPECT_TRUE(rig.SetInputScript(script)) << rig.Error();
    rig.live.busy = true;
    EntryRun run;
    int64_t lastEntryFrame = -1;
    for (int32_t i = 0; i < 200; ++i) {
        rig.Step();
        const MainGameSequenceState& s = StateOf(rig);
        if (s.subPhase == kSubEntry) {
            if (run.entryStart < 0)
                run.entryStart = rig.Frame();
            lastEntryFrame = s.subPhaseFrames;
        } else if (s.subPhase == kSubIntroduction && run.entryStart >= 0) {
            // After an update the sub-phase frame has moved on: the frame that advanced is
            // the entry's frame lastEntryFrame.
            run.entryLastFrame = lastEntryFrame;
            break;
        }
    }
    return run;
}

TEST(MatchSequenceRig, HeldSkipButtonSkipsTheEntryAfterTenFrames)
{
    const EntryRun held = RunEntry("1 0 a\n");
    ASSERT_GE(held.entryStart, 0);
    EXPECT_EQ(held.entryLastFrame, 10);
}

TEST(MatchSequenceRig, AfterAReleaseTheSkipButtonMustBeHeldThirtyFrames)
{
    const EntryRun first = RunEntry("1 0 a\n");
    ASSERT_GE(first.entryStart, 0);
    // The entry's frame k runs in rig frame entryStart + 1 + k: released on its frame 3,
    // held again from frame 4, so the hold has its thirty frames on frame 34.
    const int32_t release = first.entryStart + 4;
    const std::string script = "1 0 a\n" + std::to_string(release) + " 0\n" + std::to_string(release + 1) + " 0 a\n";
    const EntryRun again = RunEntry(script);
    EXPECT_EQ(again.entryStart, first.entryStart);
    EXPECT_EQ(again.entryLastFrame, 34);
}

// Pad 0 taps A every 40 frames up to the given frame (the result show waits for a press).
std::string ATaps(int32_t frames)
{
    std::string input;
    for (int32_t f = 1; f < frames; f += 40)
        input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
    return input;
}

// A scripted Run match from its first frame to its end: the trace of two runs is the same
// byte for byte, and the staging's calls are those of the race.
TEST(MatchSequenceRig, ScriptedRaceRunsTheSameTwice)
{
    std::vector<std::string> traces, logs;
    for (int run = 0; run < 2; ++run) {
        RuleScript script;
        script.decideAfter = 20;
        RuleMakerScope rule(script);
        CharacterRig rig(SequenceSetup(kGameTypeRun));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        // A presses now and then: the result show waits for one.
        ASSERT_TRUE(rig.SetInputScript(ATaps(900))) << rig.Error();
        rig.Run(900);
        EXPECT_EQ(StateOf(rig).finished, 1) << "sub-phase " << int(StateOf(rig).subPhase);
        traces.push_back(rig.Trace());
        std::string log;
        for (const std::string& line : rule.log)
            log += line + "\n";
        logs.push_back(log);
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // Entry: the four drawn offsets placed with action 88; introduction: the table's x
    // values with action 0; before the countdown: -2.1, -3.1, -2.1, -3.1 with action 90.
    EXPECT_NE(logs[0].find(" 0 88\n"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("PlaceRunners -4.1 -2.6 -5.3 -1.75 0 0\n"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("PlaceRunners -2.1 -3.1 -2.1 -3.1 1 90\n"), std::string::npos) << logs[0];
    // The opening, introduction and countdown cues, in order.
    const std::string& trace = traces[0];
    const size_t intro = trace.find("sound live 1000");
    const size_t first = trace.find("sound live 110");
    const size_t count = trace.find("sound live 1001");
    EXPECT_NE(intro, std::string::npos);
    EXPECT_LT(intro, first);
    EXPECT_LT(first, count);
}

// Each player's ring (with its plain shadow) is made when the countdown is set up, so
// that it shows from the countdown through play, and goes at the result show; before the
// countdown only the plain shadows stand under the runners.
TEST(MatchSequenceRig, PlayerRingsShowFromTheCountdownUntilTheResult)
{
    RuleScript script;
    script.decideAfter = 20;
    RuleMakerScope rule(script);
    CharacterRig rig(SequenceSetup(kGameTypeRun));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    ASSERT_TRUE(rig.SetInputScript(ATaps(900))) << rig.Error();
    auto rings = [&rig] {
        int32_t n = 0;
        for (int32_t p = 0; p < 4; ++p)
            n += rig.events.FindEventItem(kEventItemCharacterShadow, p) != nullptr ? 1 : 0;
        return n;
    };
    auto shadows = [&rig] {
        int32_t n = 0;
        for (int32_t p = 0; p < 4; ++p)
            n += rig.events.FindEventItem(kEventItemShadow, p) != nullptr ? 1 : 0;
        return n;
    };
    bool sawIntroduction = false, sawCountdown = false, sawPlay = false, sawResult = false;
    for (int32_t i = 0; i < 900 && StateOf(rig).finished == 0; ++i) {
        rig.Step();
        const int32_t sub = StateOf(rig).subPhase;
        if (sub == kSubIntroduction && !sawIntroduction) {
            sawIntroduction = true;
            EXPECT_EQ(rings(), 0) << "no ring before the countdown";
            EXPECT_EQ(shadows(), 4);
        } else if (sub == kSubCountdown && !sawCountdown) {
            sawCountdown = true;
            EXPECT_EQ(rings(), 4) << "frame " << rig.Frame();
            EXPECT_EQ(shadows(), 4);
        } else if (sub == kSubPlay && !sawPlay) {
            sawPlay = true;
            EXPECT_EQ(rings(), 4) << "frame " << rig.Frame();
        } else if (sub == kSubResultShow && !sawResult) {
            sawResult = true;
            EXPECT_EQ(rings(), 0) << "the rings go at the result show";
            EXPECT_EQ(shadows(), 4);
        }
    }
    EXPECT_TRUE(sawIntroduction && sawCountdown && sawPlay && sawResult);
}

// A scripted match of `type` with the real live commentary, run twice: the traces (with
// the live line) and the rule logs.
struct StagedRun {
    std::string trace;
    std::string log;
    bool finished = false;
};

StagedRun RunStaged(int32_t type, int32_t frames)
{
    StagedRun out;
    RuleScript script;
    script.decideAfter = 20;
    script.timeLimit = 60;
    RuleMakerScope rule(script);
    RigSetup setup = SequenceSetup(type);
    setup.realLive = true;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    if (!rig.Ok())
        return out;
    EXPECT_TRUE(rig.SetInputScript(ATaps(frames))) << rig.Error();
    rig.Run(frames);
    out.finished = StateOf(rig).finished == 1;
    out.trace = rig.Trace();
    for (const std::string& line : rule.log)
        out.log += line + "\n";
    return out;
}

// Dodgeball: the start places drawn on stream 1 (the fourth never the first's), the teams
// and each player's presentation, the round's opening lines; the same twice.
TEST(MatchSequenceRig, DodgeballStagingAndItsCommentaryRunTheSameTwice)
{
    const StagedRun first = RunStaged(kGameTypeRedorore, 900);
    const StagedRun second = RunStaged(kGameTypeRedorore, 900);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.log, second.log);
    EXPECT_TRUE(first.finished);
    // Two draws of places: the first stage's and the entry's.
    size_t at = 0;
    int32_t draws = 0;
    while ((at = first.log.find("SetupPositions ", at)) != std::string::npos) {
        int a = -1, b = -1, c = -1, d = -1;
        ASSERT_EQ(std::sscanf(first.log.c_str() + at, "SetupPositions %d %d %d %d", &a, &b, &c, &d), 4);
        for (const int p : {a, b, c, d}) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 3);
        }
        EXPECT_NE(a, d) << "the fourth place is drawn again until it differs from the first";
        ++draws;
        ++at;
    }
    EXPECT_EQ(draws, 2) << first.log;
    EXPECT_NE(first.log.find("SetupTeams\nPresentPlayer 0\nPresentPlayer 1\nPresentPlayer 2\nPresentPlayer 3\n"),
              std::string::npos)
        << first.log;
    EXPECT_NE(first.log.find("PlaceForCountdown"), std::string::npos);
    EXPECT_NE(first.log.find("FirstBall"), std::string::npos);
    // The live lines that played: the intro, an introduction, the countdown.
    const size_t intro = first.trace.find(" live 3000 ");
    const size_t introduction = first.trace.find(" live 110 ");
    const size_t countdown = first.trace.find(" live 3001 ");
    EXPECT_NE(intro, std::string::npos);
    EXPECT_NE(introduction, std::string::npos);
    EXPECT_NE(countdown, std::string::npos);
    EXPECT_LT(intro, introduction);
    EXPECT_LT(introduction, countdown);
}

// The eating race: every eater placed with the entry action, the seats set up, the start
// step at the introduction and the countdown; eater introductions; the same twice.
TEST(MatchSequenceRig, EatingRaceSeatsAndItsCommentaryRunTheSameTwice)
{
    const StagedRun first = RunStaged(kGameTypeDidaz, 900);
    const StagedRun second = RunStaged(kGameTypeDidaz, 900);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.log, second.log);
    EXPECT_NE(first.log.find("PlaceEaters 4 0 88\nSetupSeats\n"), std::string::npos) << first.log;
    const size_t seats = first.log.find("SetupSeats");
    const size_t start = first.log.find("DidazStartStep", seats);
    EXPECT_NE(start, std::string::npos) << first.log;
    EXPECT_NE(first.log.find("DidazStartStep", start + 1), std::string::npos) << "introduction and countdown";
    EXPECT_NE(first.trace.find(" live 4000 "), std::string::npos);
    EXPECT_NE(first.trace.find(" live 4100 "), std::string::npos);
    EXPECT_EQ(first.trace.find(" live 110 "), std::string::npos) << "eaters have their own introductions";
}

// The race's opening line by the line-up word, for the first runner of rank 0: one lap, so
// the first lap is also the last.
TEST(MatchSequenceRig, TheRaceOpeningLineFollowsTheLineUpWord)
{
    const struct {
        int32_t word;
        const char* cue;
    } cases[] = {{2, "1200"}, {3, "1300"}, {4, "1400"}, {5, "1502"}, {8, "1200"}, {9, "1300"},
                 {10, "1400"}, {11, "1502"}, {0, nullptr}, {6, nullptr}};
    for (const auto& c : cases) {
        RuleScript script;
        script.decideAfter = 40;
        RuleMakerScope rule(script);
        CharacterRig rig(SequenceSetup(kGameTypeRun));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        GetGameState()->match.lineUpEvent = c.word;
        std::string input;
        for (int32_t f = 1; f < 700; f += 40)
            input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
        ASSERT_TRUE(rig.SetInputScript(input)) << rig.Error();
        for (int32_t i = 0; i < 700 && StateOf(rig).subPhase < kSubPlay; ++i)
            rig.Step();
        ASSERT_EQ(StateOf(rig).subPhase, kSubPlay);
        // The opening line belongs to play's stage set-up, which a later section's stage
        // load runs (the first section's play follows the countdown without one).
        const size_t before = rig.Trace().size();
        staging::SetupPlay(*rig.MatchSequence(), *rig.MatchSequence()->GetState());
        rig.Step();
        const std::string trace = rig.Trace().substr(before);
        for (const char* cue : {"1200", "1201", "1202", "1300", "1301", "1302", "1400", "1401", "1402", "1500", "1501", "1502"}) {
            const bool expected = c.cue != nullptr && std::string(cue) == c.cue;
            EXPECT_EQ(trace.find(std::string("sound live ") + cue + "\n") != std::string::npos, expected)
                << "word " << c.word << " cue " << cue;
        }
    }
}

}  // namespace
