// The character rig: the four made-up characters of the test content set, loaded through
// the character manager from the file-buffer slots the rig fills by the path builders'
// names, play in every game type, and their traces repeat byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// The load test and the repeat test walk this list, so a game type that is not in it is covered by
// neither.
constexpr int32_t kGameTypes[] = {kGameTypeRun, kGameTypeRedorore, kGameTypeBasket, kGameTypeDidaz, kGameTypeKivtan};

// Changes only the game type. The character codes keep the rig's defaults, which is why the tests
// built on this can count on four characters.
RigSetup TypeSetup(int32_t type)
{
    RigSetup setup;
    setup.gameType = type;
    return setup;
}

// A scenario with pads: players 0 and 2 press and hold buttons and directions.
constexpr const char* kScript =
    "1 0 right\n"
    "5 0 right a\n"
    "9 0 right\n"
    "12 2 left b\n"
    "20 2\n"
    "30 0 up lb\n"
    "40 0\n";

// Builds a fresh rig for each call and returns the trace by value, so the text outlives the rig it
// came from. The checks are EXPECT because gtest's ASSERT macros return nothing and do not compile
// in a function with a result.
std::string RunScenario(int32_t type, int32_t frames)
{
    CharacterRig rig(TypeSetup(type));
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    EXPECT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
    // The script's last line is for frame 40. Callers pass 90 or 120, so the trace also covers the
    // frames after pad 0 is let go.
    rig.Run(frames);
    return rig.Trace();
}

TEST(CharacterRig, EveryMadeUpCharacterLoadsInEveryGameTypeAndStands)
{
    for (int32_t type : kGameTypes) {
        SCOPED_TRACE("game type " + std::to_string(type));
        CharacterRig rig(TypeSetup(type));
        // ASSERT ends the whole test here, so a rig that failed to build is not asked for its
        // manager or characters below, and the remaining game types are not tried.
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        EXPECT_EQ(rig.Manager().GetCharacterCount(), 4);
        EXPECT_EQ(rig.Manager().HasPartners(), type == kGameTypeDidaz);
        // Before the start, on the rig's floor: the stands keep gravity on, and a race in
        // play would start the run.
        rig.StandBeforeTheStart();
        // Forty frames give gravity time to act: a character the floor did not hold would drop
        // below the -0.2 bound checked below.
        rig.Run(40);
        for (int32_t player = 0; player < 4; ++player) {
            const std::string& code = chara_rig::Codes()[static_cast<size_t>(player)];
            SCOPED_TRACE(code);
            gameCharacter* character = rig.Character(player);
            ASSERT_NE(character, nullptr);
            ASSERT_NE(character->GetWork(), nullptr) << "the action data loaded";
            const CharacterWork& work = *character->GetWork();
            EXPECT_EQ(work.action, kActionStand);
            // rfind with position 0 looks only at the start of the text, so a zero result means
            // the cell name begins with the character's code and "100_".
            EXPECT_EQ(std::string(work.text).rfind(code + "100_", 0), 0u) << work.text << ": a standing cell";
            EXPECT_NE(work.cellIndex, -1);
            EXPECT_GE(work.position.y, -0.2f) << "held by the floor";
            EXPECT_LE(work.position.y, 0.02f) << "no higher than its start height";
            EXPECT_TRUE(work.status & kStatusGrounded);
            EXPECT_FALSE(work.status & kStatusOutOfPlay);
            if (type == kGameTypeDidaz) {
                gameCharacter* partner = rig.Partner(player);
                ASSERT_NE(partner, nullptr);
                ASSERT_NE(partner->GetWork(), nullptr);
                EXPECT_EQ(partner->GetWork()->action, kActionStand);
                EXPECT_GE(partner->GetWork()->position.y, -0.2f) << "the partner too is held by the floor";
            } else {
                // Partners exist in this one game type only. Elsewhere the rig has to answer null,
                // not a character that is merely idle.
                EXPECT_EQ(rig.Partner(player), nullptr);
            }
        }
    }
}

// The rig starts with play already running unless StandBeforeTheStart is called. The first half
// relies on that, and the second half holds the start back and then releases it by hand.
TEST(CharacterRig, ARaceInPlaySendsItsStandingRunnersIntoTheRunOnTheFirstFrame)
{
    CharacterRig rig(TypeSetup(kGameTypeRun));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.Step();
    for (int32_t player = 0; player < 4; ++player)
        EXPECT_EQ(rig.Character(player)->GetWork()->action, 2) << player;
    // A trace line opens with the frame, "main" or "partner", the player and the action. The space
    // after the 2 matters: without it, action 20 would match as well.
    EXPECT_NE(rig.Trace().find("1 main 3 act 2 "), std::string::npos) << rig.Trace();

    // Before the start they stand, and the start of play sends them off.
    CharacterRig waiting(TypeSetup(kGameTypeRun));
    ASSERT_TRUE(waiting.Ok()) << waiting.Error();
    waiting.StandBeforeTheStart();
    waiting.Run(5);
    EXPECT_EQ(waiting.Character(0)->GetWork()->action, kActionStand);
    // The rig's sequence state is what the characters read for the phase of the match, so this one
    // write is the start of play. It takes effect in the next Step, not at once.
    waiting.sequence.subPhase = kSubPlay;
    waiting.Step();
    EXPECT_EQ(waiting.Character(0)->GetWork()->action, 2);
}

TEST(CharacterRig, TheTraceHasALinePerCharacterAndFrameWithExactFloats)
{
    CharacterRig rig(TypeSetup(kGameTypeDidaz));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    // One step only, so each line searched for below belongs to frame 1.
    rig.Step();
    const std::string& trace = rig.Trace();
    EXPECT_NE(trace.find("1 main 0 act 0 "), std::string::npos) << trace;
    EXPECT_NE(trace.find("1 partner 3 act 0 "), std::string::npos) << trace;
    // Set up 0.02 above the floor at x 0.
    EXPECT_NE(trace.find(" pos 0x0p+0 "), std::string::npos) << trace;
    // Hex keeps every bit of the float: 1.28 times 2 to the power -6 is 0.02, and 1.28 is 1.47ae14
    // in hex. A decimal rounded to a few places could hide a difference in the last bit.
    EXPECT_EQ(chara_rig::Hex(0.02f), "0x1.47ae14p-6");
}

TEST(CharacterRig, AddedTraceFieldsAndFrameHooksRunEveryFrame)
{
    CharacterRig rig(TypeSetup(kGameTypeRun));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    int32_t hooked = 0;
    // The hook runs before the characters update in the same frame. The request it writes in frame
    // 3 therefore shows as action 13 on the trace line of frame 3, not one frame later.
    rig.AddFrameHook([&hooked](CharacterRig& r, int32_t frame) {
        ++hooked;
        if (frame == 3)
            r.sequence.requestPlayer = 1, r.sequence.requestedAction = 13;
    });
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        line += " coins " + std::to_string(c.GetWork()->coins);
    });
    rig.Run(3);
    EXPECT_EQ(hooked, 3);
    EXPECT_NE(rig.Trace().find("3 main 1 act 13 "), std::string::npos) << "the hook's request reached the update";
    // The newline in the search text shows that an added field goes at the end of the line, after
    // the built-in ones.
    EXPECT_NE(rig.Trace().find(" coins 0\n"), std::string::npos);
}

TEST(CharacterRig, TwoRunsTraceTheSameBytes)
{
    for (int32_t type : kGameTypes) {
        SCOPED_TRACE("game type " + std::to_string(type));
        const std::string first = RunScenario(type, 90);
        const std::string second = RunScenario(type, 90);
        // Two empty traces would compare equal, so the comparison below proves something only if
        // this holds.
        EXPECT_FALSE(first.empty());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both traces in full when they
        // differ.
        EXPECT_TRUE(first == second) << "the second run differs";
    }
}

// Looks for state that outlives a rig. The scenario in the middle has its own scope, so its rig is
// destroyed before the first scenario is repeated, and whatever it left behind would change the
// second trace.
TEST(CharacterRig, ARunRepeatedAfterAnotherScenarioTracesTheSameBytes)
{
    const std::string first = RunScenario(kGameTypeRun, 120);
    {
        // Another scenario in between: another game type, partners, different pads, hooks.
        CharacterRig other(TypeSetup(kGameTypeDidaz));
        ASSERT_TRUE(other.Ok()) << other.Error();
        other.SetInputScript("1 1 a b\n3 3 left\n");
        other.AddFrameHook([](CharacterRig& r, int32_t frame) {
            if (frame == 5)
                r.sequence.requestPlayer = 0, r.sequence.requestedAction = 67;
        });
        other.Run(150);
        // Added straight to the character's data between two runs, so the last ten frames play
        // with the buff on.
        other.Character(2)->GetData()->AddBuffEntry(kBuffMonster, 300, 0, 0, 0);
        other.Run(10);
    }
    EXPECT_TRUE(RunScenario(kGameTypeRun, 120) == first) << "the repeated run differs";
}

TEST(CharacterRig, PadsReachTheKeyViewsByTheBitMap)
{
    CharacterRig rig(TypeSetup(kGameTypeRun));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    // The key history steps once the stand has run a frame.
    ASSERT_TRUE(rig.SetInputScript("3 0 up right a\n")) << rig.Error();
    // The script's line is for frame 3, so the run has to reach that frame before the key word is
    // read. The word is 1 for up plus 2 for right plus 0x1000 for the first button.
    rig.Run(3);
    EXPECT_EQ(rig.keys.Word(0), 0x1003u) << "up and right (3), button 1";
    EXPECT_EQ(rig.keys.Word(1), 0u) << "a pad the script never names reads nothing headless";
}

TEST(CharacterRig, KeyWordsFollowTheDocumentedMap)
{
    using plat::input::PadState;
    // Directions take the low four bits: up 1, right 2, down 4, left 8. The six buttons take bits
    // 12 to 17, together 0x3f000. A stick counts from about half of its 32767 range, so 16000
    // gives nothing and 20000 a direction, with positive y as up.
    struct Case {
        const char* name;
        uint16_t buttons;
        int16_t lx, ly;
        uint32_t word;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0u},
        {"up is 90 degrees (1)", plat::input::kPadDpadUp, 0, 0, 1u},
        {"up and left is 135 degrees (9)", plat::input::kPadDpadUp | plat::input::kPadDpadLeft, 0, 0, 9u},
        {"stick down and right is 315 degrees (6)", 0, 20000, -20000, 6u},
        {"a stick short of half way is no direction", 0, 16000, -16000, 0u},
        {"left and right together cancel", plat::input::kPadDpadLeft | plat::input::kPadDpadRight, 0, 0, 0u},
        {"every button", plat::input::kPadA | plat::input::kPadB | plat::input::kPadX | plat::input::kPadY |
                             plat::input::kPadLeftShoulder | plat::input::kPadRightShoulder,
         0, 0, 0x3f000u},
        {"start and back are no keys", plat::input::kPadStart | plat::input::kPadBack, 0, 0, 0u},
    };
    for (const Case& c : cases) {
        PadState pad;
        pad.buttons = c.buttons;
        pad.thumbLX = c.lx;
        pad.thumbLY = c.ly;
        EXPECT_EQ(chara_rig::KeyWordFromPad(pad), c.word) << c.name;
    }
}

TEST(CharacterRig, AMissingCharacterLeavesItsSlotOut)
{
    RigSetup setup = TypeSetup(kGameTypeRun);
    setup.codes[1] = "";
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    EXPECT_EQ(rig.Manager().GetCharacterCount(), 3);
    EXPECT_EQ(rig.Character(1), nullptr);
    rig.Run(2);
    // The other players keep their numbers. Had they moved down to fill the gap, one of the three
    // would be traced as "main 1".
    EXPECT_EQ(rig.Trace().find("main 1"), std::string::npos);
}

}  // namespace

namespace {

// Holding right from the stand runs: the stand's key event into the run, on the real input
// conditions over the rig's key views.
TEST(CharacterRig, AScriptedPadRunsACharacterFromItsStand)
{
    for (int32_t type : {kGameTypeRun, kGameTypeBasket}) {
        SCOPED_TRACE("game type " + std::to_string(type));
        CharacterRig rig(TypeSetup(type));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.StandBeforeTheStart();
        ASSERT_TRUE(rig.SetInputScript("3 0 right\n")) << rig.Error();
        // Frame counting goes on across Run calls: these two frames end just before the script's
        // frame 3, and the four after them are frames 3 to 6.
        rig.Run(2);
        EXPECT_EQ(rig.Character(0)->GetWork()->action, kActionStand);
        rig.Run(4);
        EXPECT_EQ(rig.Character(0)->GetWork()->action, 2) << "the run (\"102\")";
        EXPECT_EQ(rig.Character(1)->GetWork()->action, kActionStand) << "pad 1 holds nothing";
    }
}

}  // namespace
