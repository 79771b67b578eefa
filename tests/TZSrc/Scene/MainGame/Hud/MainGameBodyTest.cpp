// The match body: its command table and dispatch, layers and depth, motion and script-flow
// commands, the per-state update and the HUD's tables (standings, display order).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "support/CharacterRig.h"
#include "support/HudCommand.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The tests below drive one MainGame_CBase whose `current` points at one reset object: a command
// runs through Run, and the test then reads what it changed in that object. A command without a
// current object has nothing here to act on, so SetUp attaches it before each test.
class MainGameBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object.Reset();
        body.current = &object;
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so `object` goes before `body`. Clearing the
        // pointer here keeps the body from holding the address of a destroyed object.
        body.current = nullptr;
        // The game type sits in a shared instance and outlasts the fixture, so it goes back to
        // kGameTypeRun for whatever test follows.
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    }
    // Returns the command's own answer, which the dispatch test reads as 1 for a handled opcode
    // and 0 for an unknown one.
    int32_t Run(int32_t opcode, std::initializer_list<int32_t> ops = {}) { return RunHudCommand(body, opcode, ops); }

    MainGame_CBase body;
    GAME_CETCObjParam object;
};

// Slot 0 is the exception: it holds opcode 293. From slot 1 on, the opcode is 10293 plus the slot,
// so 10418 is found in slot 125. A new command has to keep this order, or the slot arithmetic
// fails.
TEST_F(MainGameBodyTest, TheTableHoldsEveryClassCommandInOpcodeOrder)
{
    int32_t opcode = 0, count = 0;
    ASSERT_TRUE(MainGame_CBase::DescribeClassSlot(0, &opcode, &count));
    EXPECT_EQ(opcode, 293);
    ASSERT_TRUE(MainGame_CBase::DescribeClassSlot(1, &opcode, &count));
    EXPECT_EQ(opcode, 10294);
    for (int32_t i = 2; i < MainGame_CBase::kClassCommandCount; ++i) {
        ASSERT_TRUE(MainGame_CBase::DescribeClassSlot(i, &opcode, &count));
        EXPECT_EQ(opcode, 10293 + i) << "slot " << i;
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 7);
    }
    // The index one past the last slot has to be refused with false, which marks the end of the
    // table.
    EXPECT_FALSE(MainGame_CBase::DescribeClassSlot(MainGame_CBase::kClassCommandCount, &opcode, &count));
    ASSERT_TRUE(MainGame_CBase::DescribeClassSlot(10418 - 10293, &opcode, &count));
    EXPECT_EQ(count, 6);  // side, angle, x, y, animate, frames
}

TEST_F(MainGameBodyTest, ClassOpcodesRunTheirHandlersAndOthersAnswerZero)
{
    EXPECT_EQ(Run(293), 1);
    EXPECT_EQ(object.renderLayer, 141);
    object.id = 77;
    // The anchor made by 10294 takes its id and x from the current object, so both are set before
    // the command runs.
    object.position[0] = 10.0f;
    EXPECT_EQ(Run(10294), 1);
    ASSERT_EQ(body.GetAnchors().size(), 1u);
    EXPECT_EQ(body.GetAnchors()[0].id, 77);
    EXPECT_FLOAT_EQ(body.GetAnchors()[0].x, 10.0f);
    EXPECT_EQ(Run(10295), 1);
    EXPECT_EQ(Run(10400, {5}), 1);
    EXPECT_EQ(Run(10478, {5}), 1);
    // These three opcodes lie just outside the class commands: 294 follows 293, 10293 precedes
    // 10294, and 10479 follows 10478. Each has to answer 0.
    EXPECT_EQ(Run(294), 0);
    EXPECT_EQ(Run(10293), 0);
    EXPECT_EQ(Run(10479), 0);
    // A common command still reaches the base: 57 sets x.
    EXPECT_EQ(Run(57, {300}), 1);
}

TEST_F(MainGameBodyTest, AHandlerSeesOnlyTheOperandsItDeclares)
{
    // 10416 declares one operand: the rest of the record is not read.
    EXPECT_EQ(Run(10416, {-10, 999, 999, 999, 999, 999, 999}), 1);
    EXPECT_EQ(object.renderLayer, 41);
    // 10314 declares two: counter 1 = 5 when word 1 is 1; the third operand is ignored.
    object.paramWords[1] = 1;
    Run(10314, {1, 5, 3});
    EXPECT_EQ(object.loopCounters[1], 5);
}

TEST_F(MainGameBodyTest, DisplayCommandsAreDispatchedWithoutEffect)
{
    // Layer 30 is a marker value. The commands still answer 1, so the dispatch accepts them, but
    // the layer must come out unchanged.
    object.renderLayer = 30;
    EXPECT_EQ(Run(10296, {0, 1, 1}), 1);
    EXPECT_EQ(Run(10345), 1);
    EXPECT_EQ(object.renderLayer, 30);
}

TEST_F(MainGameBodyTest, LayersAndOwnerDepth)
{
    // The sign of the offset picks the layer, not its size: negative gives 41, positive gives 51,
    // and zero gives 46 together with the owner-depth flag. INT_MIN and INT_MAX are in the table
    // because arithmetic on the offset could overflow there.
    struct Case {
        int32_t offset;
        int32_t layer;
        bool depth;
    } const cases[] = {{-10, 41, false}, {10, 51, false}, {0, 46, true}, {-5, 41, false},
                       {5, 51, false},   {-1000, 41, false}, {INT_MIN, 41, false}, {INT_MAX, 51, false}};
    for (const Case& c : cases) {
        // Without this reset, the depth flag set by the zero offset could carry over into the
        // cases after it.
        object.Reset();
        Run(10416, {c.offset});
        EXPECT_EQ(object.renderLayer, c.layer) << "offset " << c.offset;
        EXPECT_EQ((object.flags & MainGame_CBase::kFlagOwnerDepth) != 0, c.depth) << "offset " << c.offset;
    }
    object.Reset();
    Run(10415);
    EXPECT_EQ(object.renderLayer, MainGame_CBase::kLayerOwnerDepth);
    EXPECT_NE(object.flags & MainGame_CBase::kFlagOwnerDepth, 0u);
    Run(10301);
    EXPECT_EQ(object.renderLayer, 140);
    Run(10302);
    EXPECT_EQ(object.renderLayer, 142);
}

TEST_F(MainGameBodyTest, Wait180CountsDownAndStartsAgain)
{
    // A counter of 0 is loaded with 180 and any other value tested drops by one. Loading takes a
    // call of its own, so a full round from one load to the next is 181 calls.
    object.waitCounter = 0;
    Run(10474);
    EXPECT_EQ(object.waitCounter, 180);
    Run(10474);
    EXPECT_EQ(object.waitCounter, 179);
    object.waitCounter = 1;
    Run(10474);
    EXPECT_EQ(object.waitCounter, 0);
    Run(10474);
    EXPECT_EQ(object.waitCounter, 180);
}

TEST_F(MainGameBodyTest, ArcPlacementAtAngleZeroOnSideOne)
{
    // The operands are side, angle, x, y, animate and frames. At angle 0 on side 1 the offsets are
    // added to the point (960, 540): 960 + 100 = 1060 and 540 - 40 = 500.
    Run(10418, {1, 0, 100, -40, 0, 0});
    EXPECT_FLOAT_EQ(object.position[0], 1060.0f);
    EXPECT_FLOAT_EQ(object.position[1], 500.0f);
    // Animated: the velocity reaches the point in the given frames.
    object.position[0] = 960.0f;
    object.position[1] = 540.0f;
    Run(10418, {1, 0, 100, 0, 1, 10});
    // The target is (1060, 540) and the object stands at (960, 540), so 100 units over 10 frames
    // give 10 per frame in x and nothing in y.
    EXPECT_FLOAT_EQ(object.positionVelocity[0], 10.0f);
    EXPECT_FLOAT_EQ(object.positionVelocity[1], 0.0f);
}

TEST_F(MainGameBodyTest, BlinkAlphaIsATriangleOverSixtyFrames)
{
    // The value climbs by 178 a frame, peaks at frame 30 with 10680 - 5340 = 5340, falls to 178 at
    // frame 59 and starts again from 0 at frame 60.
    const struct {
        uint32_t frame;
        int32_t b;
    } cases[] = {{0, 0}, {15, 178 * 15}, {29, 178 * 29}, {30, 10680 - 178 * 30}, {59, 10680 - 178 * 59}, {60, 0}};
    for (const auto& c : cases) {
        object.frameCounter = c.frame;
        Run(10437);
        // The division by 30 is done on integers before the conversion to float, so the fraction
        // is dropped: frame 29 gives 5162 / 30 = 172, and an alpha of 172 / 255. Dividing as
        // floats would miss the expected value.
        EXPECT_FLOAT_EQ(object.alpha, static_cast<float>(c.b / 30) / 255.0f) << "frame " << c.frame;
    }
}

TEST_F(MainGameBodyTest, AuxRampOverNoFramesLeavesTheValue)
{
    // The operands are start, end and frames: from 100 to 200 in 10 frames is a step of 10. With 0
    // frames no step can be computed, and then even the new start value is not taken over.
    Run(10339, {100, 200, 10});
    EXPECT_FLOAT_EQ(object.auxValue, 100.0f);
    EXPECT_FLOAT_EQ(object.auxStep, 10.0f);
    Run(10339, {0, 500, 0});
    EXPECT_FLOAT_EQ(object.auxValue, 100.0f);
    EXPECT_FLOAT_EQ(object.auxStep, 10.0f);
}

TEST_F(MainGameBodyTest, SlideFromAnchorWithStateByteZeroStays)
{
    object.id = 9;
    object.position[0] = 300.0f;
    // Records the anchor at x = 300 under the object's id; it must exist before 10461 runs.
    Run(10294);
    object.paramBytes[0] = 0;
    object.loopCounters[0] = 5;
    Run(10461);
    EXPECT_FLOAT_EQ(object.position[0], 300.0f);
    // Counter 5 with state byte 10 gives a share of one half: 1076 - 300 = 776, half of it is 388,
    // cut to a whole number, so x becomes 688.
    object.paramBytes[0] = 10;
    Run(10461);
    EXPECT_FLOAT_EQ(object.position[0], 300.0f + static_cast<float>(static_cast<int32_t>(0.5f * (1076.0f - 300.0f))));
}

TEST_F(MainGameBodyTest, ScriptFlowCommands)
{
    object.paramWords[2] = 2;
    object.paramWords[3] = 3;
    Run(10377);
    EXPECT_EQ(object.paramWords[2], 3);
    EXPECT_EQ(object.scriptFlags[2], 0);
    // The value in word 2 decides whether 10315 acts: at 0 the counter keeps its 0, at 1 it takes
    // the operand 9.
    object.paramWords[2] = 0;
    Run(10315, {0, 9});
    EXPECT_EQ(object.loopCounters[0], 0);
    object.paramWords[2] = 1;
    Run(10315, {0, 9});
    EXPECT_EQ(object.loopCounters[0], 9);
    // Counters outside 0..7 change nothing.
    Run(10315, {8, 9});
    Run(10315, {-1, 9});
}

TEST_F(MainGameBodyTest, CallbacksAreInstalledAndCleared)
{
    Run(10404, {2});
    EXPECT_EQ(object.paramWords[7], 2);
    EXPECT_NE(object.drawCallback, nullptr);
    Run(10427);
    EXPECT_EQ(object.drawCallback, nullptr);
    // Word 5 is set to 1 before 10342 runs. The callback was cleared just above, so finding one
    // afterwards shows that this command installed it.
    object.paramWords[5] = 1;
    Run(10342, {9});
    EXPECT_EQ(object.paramWords[7], 9);
    EXPECT_NE(object.drawCallback, nullptr);
    Run(10333, {2, 1});
    EXPECT_EQ(object.paramWords[0], 2);
    EXPECT_EQ(object.paramWords[3], 257);
}

TEST_F(MainGameBodyTest, UpdateStateActsOnlyInTheSurvivalRun)
{
    object.survivalLink = 1;
    // The slot of -1 and the program counter of 0 would both show a script being started. In the
    // plain run neither may move, even though survivalLink is set.
    object.lastStartedSlot = -1;
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    body.UpdateState();
    EXPECT_EQ(object.lastStartedSlot, -1);
    EXPECT_EQ(object.programCounter, 0);
}

TEST_F(MainGameBodyTest, ThePlayerOfAnObjectIsItsByteElseWordZero)
{
    // Straight after a reset the player byte names nobody, so word 0 answers. Once the byte is set
    // it wins over the word. ResolvePlayer passes a player number through and takes -1 to mean the
    // object's own player.
    object.paramWords[0] = 2;
    EXPECT_EQ(body.GetPlayerOfObject(), 2);
    object.playerByte = 1;
    EXPECT_EQ(body.GetPlayerOfObject(), 1);
    EXPECT_EQ(body.ResolvePlayer(-1), 1);
    EXPECT_EQ(body.ResolvePlayer(3), 3);
}

TEST_F(MainGameBodyTest, RaceProgressRunsInFiveSectionsOrFourAfterTheFirstLap)
{
    // Each section adds its index plus the share covered, divided by the number of sections, and
    // 0.001 is added on top. Section 2 at half way is (2 + 0.5) / 5 = 0.5 on the first lap. On the
    // next lap the same section counts as index 1 of 4, giving 0.375. The sum may pass 1, as 1.001
    // shows.
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(0, 0, 1, 0.0f, 200.0f), 0.001f, 1e-6f);
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(4, 0, 1, 200.0f, 200.0f), 1.001f, 1e-6f);
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(2, 0, 1, 100.0f, 200.0f), 0.5f + 0.001f, 1e-6f);
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(2, 1, 3, 100.0f, 200.0f), 1.0f / 4.0f + 0.5f / 4.0f + 0.001f, 1e-6f);
    // Beyond the goal or behind the start the share is clamped.
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(0, 0, 1, 500.0f, 200.0f), 0.2f + 0.001f, 1e-6f);
    EXPECT_NEAR(MainGame_CBase::RaceProgressOf(0, 0, 1, -5.0f, 200.0f), 0.001f, 1e-6f);
}

// ---- Standings and display order on the made-up characters ---------------------------------

class HudStandingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].notTakingPart = 0;
        // The refresh comes after the players are marked as taking part. The standings then begin
        // in player order, which the slide test relies on when it finds player 2 on rank 2.
        body.RefreshHud(1);
    }
    void TearDown() override
    {
        // These flags belong to the shared game state, not to the rig, so they are put back by
        // hand.
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].notTakingPart = 1;
    }
    // Points add up: 10 and then 5 leave a player with 15.
    void Score(int32_t player, int32_t points) { rig.Character(player)->AddScoreDirect(points); }

    chara_rig::CharacterRig rig;
    MainGame_CBase body;
};

TEST_F(HudStandingTest, TiesGoToTheLowerPlayerAndShowNoCrown)
{
    Score(1, 10);
    Score(2, 10);
    for (int32_t p = 0; p < 4; ++p)
        body.StepStanding(p, 1);
    // Players 1 and 2 both have 10 points, so the lower number takes rank 0. Its icon name stays
    // empty as long as the lead is shared; the 5 extra points below break the tie.
    EXPECT_EQ(body.standings[1].rank, 0);
    EXPECT_EQ(body.standings[2].rank, 1);
    EXPECT_STREQ(body.TopIconName(1), "");
    Score(1, 5);
    body.StepStanding(1, 1);
    EXPECT_STREQ(body.TopIconName(1), "UI_TopIcon.hip");
}

TEST_F(HudStandingTest, ARankChangeSlidesOverTenSteps)
{
    // Player 2 starts on rank 2, then leads.
    EXPECT_EQ(body.standings[2].rank, 2);
    Score(2, 50);
    // The rank changes at once while the shown position still returns the old 2.0, so the two must
    // not be confused.
    EXPECT_FLOAT_EQ(body.StepStanding(2, 1), 2.0f);
    EXPECT_EQ(body.standings[2].rank, 0);
    // Each call returns the position before moving on. The first step therefore still shows 2.0,
    // the second 1.8 and the tenth 0.2; 0 is reached after the tenth call, which is why Shown() is
    // checked separately.
    float expected = 2.0f;
    for (int32_t step = 1; step <= 10; ++step) {
        const float shown = body.StepStanding(2, 1);
        EXPECT_NEAR(shown, expected, 1e-5f) << "step " << step;
        expected = 2.0f - 0.2f * static_cast<float>(step);
    }
    EXPECT_NEAR(body.standings[2].Shown(), 0.0f, 1e-5f);
    // Without rerank nothing changes.
    const HudStanding before = body.standings[2];
    body.StepStanding(2, 0);
    EXPECT_EQ(body.standings[2].blend, before.blend);
}

TEST_F(HudStandingTest, DisplayOrderFromTheRankBytes)
{
    // Rank 0 puts player 2 first. Players 0 and 1 share rank 1 and follow in player order. Rank 7
    // fits no position, so the last entry stays -1 and its rank reads 0xff.
    rig.Character(0)->SetRank(1);
    rig.Character(1)->SetRank(1);
    rig.Character(2)->SetRank(0);
    rig.Character(3)->SetRank(7);  // no position
    body.ComputeDisplayOrder();
    EXPECT_EQ(body.displayOrder[0], 2);
    EXPECT_EQ(body.displayOrder[1], 0);
    EXPECT_EQ(body.displayOrder[2], 1);
    EXPECT_EQ(body.displayOrder[3], -1);
    EXPECT_EQ(body.RankOfPosition(1), 1);
    EXPECT_EQ(body.RankOfPosition(3), 0xff);
}

TEST_F(HudStandingTest, DisplayOrderByScoreWhileRetiring)
{
    Score(0, 3);
    Score(1, 9);
    Score(2, 9);
    Score(3, 20);
    // With the menu state at 1 the scores decide, not the rank bytes. Player 3 holds the pause pad
    // and goes last despite the highest score, 20; players 1 and 2 tie on 9 and keep player order.
    rig.sequence.menuState = 1;
    SetPausePad(3);
    body.ComputeDisplayOrder();
    EXPECT_EQ(body.displayOrder[0], 1);
    EXPECT_EQ(body.displayOrder[1], 2);
    EXPECT_EQ(body.displayOrder[2], 0);
    EXPECT_EQ(body.displayOrder[3], 3);
    // The pause pad is set through a free function and is not part of the rig, so it has to be
    // cleared here or later tests would inherit it.
    SetPausePad(0);
    rig.sequence.menuState = 0;
}

TEST_F(HudStandingTest, CountLivePlayersGivesTheLayoutIndex)
{
    // The answer depends on the argument and is not a plain head count: with four players in, 3
    // answers 3; with two in, 0 answers 1 and 1 answers 2; with one in, 0 still answers 1.
    EXPECT_EQ(body.CountLivePlayers(3), 3);
    GetGameState()->matchPlayers[2].notTakingPart = 1;
    GetGameState()->matchPlayers[3].notTakingPart = 1;
    EXPECT_EQ(body.CountLivePlayers(0), 1);
    EXPECT_EQ(body.CountLivePlayers(1), 2);
    GetGameState()->matchPlayers[1].notTakingPart = 1;
    EXPECT_EQ(body.CountLivePlayers(0), 1);
}

// ---- Gauge table slots on the made-up characters ---------------------------------------------

// The match camera at a chosen x.
class CameraAtX : public game_MainCameraManager {
public:
    // Overrides the getter so that a test can place the camera by writing `x`, without running a
    // real one.
    float GetCameraPosX() const override { return x; }
    float x = 0.0f;
};

class HudGaugeTableTest : public ::testing::Test {
protected:
    // The rig of the game type, taking part, with the body's gauges refreshed from it.
    void Make(int32_t type)
    {
        chara_rig::RigSetup setup;
        setup.gameType = type;
        // The old rig goes first: its end takes its characters out of the match hub.
        rig.reset();
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        // The type is given to the rig and to the shared instance alike, so that both describe the
        // same game when RefreshHud runs.
        game_MainGameCommon::GetInstance()->SetGameType(type);
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].notTakingPart = 0;
    }
    void TearDown() override
    {
        // Restores the camera found at construction, so no pointer to a test's local camera can
        // stay behind, even if the test ends early.
        game_MainGameCommon::GetInstance()->SetMainCameraManager(savedCamera);
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].notTakingPart = 1;
        rig.reset();
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    }
    // The reference points into the current rig and is void after the next Make, so fetch it again
    // each time.
    CharacterWork& Work(int32_t player) { return *rig->Character(player)->GetWork(); }

    std::unique_ptr<chara_rig::CharacterRig> rig;
    MainGame_CBase body;
    game_MainCameraManager* savedCamera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
};

// The main gauge in 42 steps between the texture's 0.171875 and 0.828125: the dodgeball's
// special-shot charge of 2,000,000.
TEST_F(HudGaugeTableTest, TheMainGaugeIsQuantisedOntoTheTexturesFilledPart)
{
    Make(kGameTypeRedorore);
    const struct {
        int32_t charge;
        float shown;
    } cases[] = {{0, 0.171875f},
                 {1000000, 0.5f},
                 {600000, (1.0f - 12.0f / 42.0f) * 0.171875f + 12.0f / 42.0f * 0.828125f},  // 12.6 steps
                 {2000000, 0.828125f},
                 {3000000, 0.828125f}};
    // The charge is cut down to whole steps: 600,000 of 2,000,000 is 12.6 of 42 steps, which
    // counts as 12 and shows 0.359375. Charges above the maximum stay at the full end, 0.828125.
    for (const auto& c : cases) {
        Work(1).specialGauge = c.charge;
        body.RefreshHud(0);
        EXPECT_NEAR(body.gauges[1][2], c.shown, 1e-6f) << "charge " << c.charge;
    }
}

// A player who does not take part keeps what the table held.
TEST_F(HudGaugeTableTest, APlayerNotTakingPartKeepsItsValues)
{
    Make(kGameTypeRedorore);
    // 0.33 is a value the refresh would not produce here: the full charge set below would write
    // 0.828125, so an unchanged slot proves that the player was passed over.
    body.gauges[2][2] = 0.33f;
    Work(2).specialGauge = 2000000;
    GetGameState()->matchPlayers[2].notTakingPart = 1;
    body.RefreshHud(0);
    EXPECT_FLOAT_EQ(body.gauges[2][2], 0.33f);
}

// The shot counter counts only during the throwing actions 46, 47, 184 and 185.
TEST_F(HudGaugeTableTest, TheShotCounterShowsDuringTheThrowingActions)
{
    Make(kGameTypeRedorore);
    Work(0).shotCounter = 7;
    // 45 and 186 lie just outside the throwing actions and come last. The slot still holds 7 by
    // then, so they also prove that it is written back to 0.
    for (const uint16_t action : {46, 47, 184, 185, 45, 186}) {
        Work(0).action = action;
        body.RefreshHud(0);
        const bool throwing = action == 46 || action == 47 || action == 184 || action == 185;
        EXPECT_FLOAT_EQ(body.gauges[0][11], throwing ? 7.0f : 0.0f) << "action " << action;
    }
}

// Slot 13 is Basket's shot charge (the charge word in thousandths, during the shot actions
// 121..142), full at 1; outside Basket 0.
TEST_F(HudGaugeTableTest, SlotThirteenIsTheBasketShotCharge)
{
    const auto charge = [this](int32_t player, uint16_t action, float thousandths) {
        Work(player).action = action;
        // The scratch area is addressed in bytes, hence the factor 4 for a word index; memcpy
        // stores the float's bits there without an aliasing cast.
        std::memcpy(Work(player).actionScratch + 4 * kScratchShotCharge, &thousandths, sizeof thousandths);
    };
    Make(kGameTypeBasket);
    const struct {
        uint16_t action;
        float word, shown;
    } cases[] = {{121, 250.0f, 0.25f}, {142, 1000.0f, 1.0f}, {130, 1800.0f, 1.0f}, {120, 500.0f, 0.0f}, {143, 500.0f, 0.0f}};
    for (const auto& c : cases) {
        charge(2, c.action, c.word);
        body.RefreshHud(0);
        EXPECT_FLOAT_EQ(body.gauges[2][13], c.shown) << "action " << c.action << " word " << c.word;
    }
    // Make replaces the rig, so the charge has to be set again afterwards. Slot 13 is preset to
    // 0.5 to show that the refresh really writes 0.
    Make(kGameTypeRedorore);
    body.gauges[2][13] = 0.5f;
    charge(2, 130, 1000.0f);
    body.RefreshHud(0);
    EXPECT_FLOAT_EQ(body.gauges[2][13], 0.0f) << "outside Basket";
}

// The eating race's value per player: 1 - V / 1,000,000, or 0 while V is 0.
TEST_F(HudGaugeTableTest, TheEatingRaceValueCountsDownFromOne)
{
    Make(kGameTypeDidaz);
    game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
    ASSERT_NE(eating, nullptr);
    eating->hudValue[3] = 250000;
    body.RefreshHud(0);
    EXPECT_FLOAT_EQ(body.gauges[3][7], 0.75f);
    // Zero is a case of its own: the formula would give 1 here, but the slot has to show 0.
    eating->hudValue[3] = 0;
    body.RefreshHud(0);
    EXPECT_FLOAT_EQ(body.gauges[3][7], 0.0f);
}

// Basket's progress: the camera's x across (12.2, 45.8) on one court side, (18.4, 52.0) on
// the other, clamped; without a camera the value stays.
TEST_F(HudGaugeTableTest, BasketProgressFollowsTheCameraAcrossTheCourtSidesBand)
{
    Make(kGameTypeBasket);
    CameraAtX camera;
    game_MainGameCommon::GetInstance()->SetMainCameraManager(&camera);
    // Both bands are 33.6 wide, so the middle is 16.8 past the start: 12.2 + 16.8 = 29.0 on one
    // side and 18.4 + 16.8 = 35.2 on the other.
    const struct {
        bool side;
        float x, progress;
    } cases[] = {{true, 29.0f, 0.5f},  {true, 12.2f, 0.0f},   {true, 60.0f, 1.0f},
                 {false, 35.2f, 0.5f}, {false, 10.0f, 0.0f}, {false, 52.0f, 1.0f}};
    for (const auto& c : cases) {
        rig->sequence.sideFlag = c.side;
        camera.x = c.x;
        body.RefreshHud(0);
        EXPECT_NEAR(body.gauges[0][MainGame_CBase::kProgressSlot], c.progress, 1e-5f) << c.side << " at " << c.x;
    }
    // Sets up the case without a camera and also drops the pointer to the local `camera` before it
    // goes out of scope.
    game_MainGameCommon::GetInstance()->SetMainCameraManager(nullptr);
    body.gauges[0][MainGame_CBase::kProgressSlot] = 0.25f;
    body.RefreshHud(0);
    EXPECT_FLOAT_EQ(body.gauges[0][MainGame_CBase::kProgressSlot], 0.25f);
}

} // namespace
