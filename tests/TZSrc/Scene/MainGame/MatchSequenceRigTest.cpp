// The match sequence in the match rig: the real sequence with the scripted rule, the real
// characters, the pads read through the input task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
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
        std::string input;
        for (int32_t f = 1; f < 900; f += 40)
            input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
        ASSERT_TRUE(rig.SetInputScript(input)) << rig.Error();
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

}  // namespace
