// A survival run of one made-up character on the character rig: it runs, jumps (Y, the
// run's jump), jumps again into the air jump and its stomp that fires a bullet, is knocked
// out by a scripted hit and revives with its reserve, and runs on. The survival run's manager is a
// fake with a scrolling course; the trace shows every action and two runs give the same
// bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "support/CharacterRig.h"
#include "support/FakeKivtan.h"

namespace {

constexpr int32_t kFrames = 520;
constexpr int32_t kAirJumpFrame = 120;
constexpr int32_t kHitFrame = 250;
constexpr uint32_t kReviveReserve = 1u << 27;

// Pad 0: Y jumps on frame 20 and again on frame 120.
const char* const kScript =
    "1 0\n"
    "20 0 y\n21 0\n"
    "120 0 y\n121 0\n";

std::string SurvivalRun(std::string* course)
{
    GameState* state = GetGameState();
    const int32_t saved[2] = {state->speedOption, state->damageOption};
    state->speedOption = GameState::kSpeedNormal;
    state->damageOption = 1;
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeKivtan;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    chara_test::FakeKivtan run;
    run.scrolling = true;
    run.words[1] = 30;   // acceleration frames
    run.words[2] = 20;   // slow-down frames
    run.words[3] = 120;  // scroll 0.12
    run.words[4] = 30;   // fall-back frames
    run.words[47] = 500;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    std::string trace;
    {
        chara_rig::CharacterRig rig(setup);
        EXPECT_TRUE(rig.Ok()) << rig.Error();
        hub->SetKivtanManager(&run);
        EXPECT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
        rig.AddFloorContact();
        rig.AddFrameHook([](chara_rig::CharacterRig& r, int32_t frame) {
            gameCharacter* c = r.Character(0);
            CharacterWork* w = c != nullptr ? c->GetWork() : nullptr;
            if (w == nullptr)
                return;
            // The run's rule: the runner is in the run from the start.
            if (frame == 1)
                w->status |= kStatusOutOfPlay;
            // The second jump's start leads into the air jump (set once it has started: a full
            // gauge bit would send Y to the skill instead).
            if (frame == kAirJumpFrame + 1)
                w->status |= kStatusGaugeFull;
            // A knock-out with a revive in reserve.
            if (frame == kHitFrame) {
                w->guts = 0;
                w->status |= kReviveReserve;
                c->SetAction(68);
            }
        });
        rig.AddTraceField([](const gameCharacter& c, std::string& line) {
            const CharacterWork& w = *c.GetWork();
            line += " slide " + chara_rig::Hex(w.slideSpeed) + (c.HasBuff(kBuffInvincible2) ? " invincible" : "");
        });
        rig.Run(kFrames);
        trace = rig.Trace();
        hub->SetKivtanManager(nullptr);
    }
    *course = "";
    for (const std::string& line : run.lines)
        *course += line + "\n";
    state->speedOption = saved[0];
    state->damageOption = saved[1];
    return trace;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CharacterKivtanScenario : public chara_test::CharacterDataTest {};

TEST_F(CharacterKivtanScenario, ARunnerRunsJumpsStompsAndRevives)
{
    std::string course;
    const std::string trace = SurvivalRun(&course);
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(Has(trace, " main 0 act 2 ")) << "the run";
    EXPECT_TRUE(Has(trace, " main 0 act 17 ")) << "the jump's start";
    EXPECT_TRUE(Has(trace, " main 0 act 18 ")) << "the jump";
    EXPECT_TRUE(Has(trace, " main 0 act 247 ")) << "the air jump";
    EXPECT_TRUE(Has(trace, " main 0 act 248 ")) << "the stomp";
    EXPECT_TRUE(Has(course, "bullet kind 19 ")) << "the stomp's bullet";
    EXPECT_TRUE(Has(trace, " main 0 act 64 ")) << "down";
    EXPECT_TRUE(Has(trace, " main 0 act 244 ")) << "the revive";
    EXPECT_TRUE(Has(trace, " main 0 act 245 "));
    // Revived with 50 guts, held to the made-up character's small survival maximum.
    const size_t down = trace.find(" main 0 act 64 ");
    const size_t up = trace.find(" main 0 act 244 ");
    ASSERT_NE(down, std::string::npos);
    ASSERT_NE(up, std::string::npos);
    EXPECT_NE(trace.find("guts 0 ", down), std::string::npos);
    EXPECT_EQ(trace.find("guts 0 ", up), std::string::npos) << "no guts left after the revive";
    EXPECT_TRUE(Has(trace, "hud revive 0"));
    EXPECT_TRUE(Has(trace, "effect play Resurrection_A"));
    // Back in the run after the revive.
    const size_t revived = trace.find(" main 0 act 245 ");
    ASSERT_NE(revived, std::string::npos);
    EXPECT_NE(trace.find(" main 0 act 2 ", revived), std::string::npos) << "running again";
    std::string again;
    EXPECT_EQ(trace, SurvivalRun(&again));
    EXPECT_EQ(course, again);
}

}  // namespace
