// The dodgeball's computer players: the move file, the phases with and without it, the
// throw's target, charge and aim, the catch, and the special shots' steering and evasion
// (on the character rig, whose fake sequence holds the balls and the event items the
// markers).
#include <gtest/gtest.h>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "support/CharacterRig.h"

using ai_test::AIPackageScope;
using ai_test::TestBall;

namespace {

TEST(DodgeRuleFiles, ReadsMoveEntriesSkippingTheUnused)
{
    // The loader ignores the notes after the closing bracket. The columns land in value[] in the
    // order OP, G3, G2, G1, so the second entry gives value[0] = 5 from OP and value[3] = -8 from
    // G1.
    AIPackageScope package({{"Dodge_Move.json", R"([
        {"NotUse": "yes", "Phase": "BallFree", "Type": "Wait", "OP": "1", "G3": "1", "G2": "1", "G1": "1"},
        {"NotUse": "", "Phase": "NormalShoot", "Type": "Tame150", "OP": "5", "G3": "50%", "G2": "7", "G1": "-8"},
        {"Phase": "Nowhere", "Type": "Nothing", "OP": "1", "G3": "2", "G2": "3", "G1": "4"},
        {"Type": "Target_LowestHP", "OP": "", "G3": "2", "G2": "3", "G1": "4"}]
        ZZZ notes)"}});
    ASSERT_TRUE(package.ok);
    game_AIRule_Dodge rule;
    rule.LoadRuleData();
    const auto& e = rule.GetEntries();
    ASSERT_EQ(e.size(), 3u) << "a NotUse text drops its entry, an empty one keeps it";
    EXPECT_EQ(e[0].phase, kDodgeNormalShoot);
    EXPECT_EQ(e[0].type, kDodgeTame150);
    EXPECT_EQ(e[0].value[0], 5);
    EXPECT_EQ(e[0].value[1], kAIIntNotGiven) << "50% is no number: it always wins its roll";
    EXPECT_EQ(e[0].value[3], -8);
    EXPECT_EQ(e[1].phase, 0) << "an unknown phase stays 0";
    EXPECT_EQ(e[1].type, 0) << "an unknown type stays 0";
    EXPECT_EQ(e[2].type, kDodgeTargetLowestHP);
    EXPECT_EQ(e[2].value[0], kAIIntNotGiven);
    // Loading again appends.
    rule.LoadRuleData();
    EXPECT_EQ(rule.GetEntries().size(), 6u);
}

TEST(DodgeRuleFiles, MalformedFilesRaiseNamingTheFile)
{
    // In order: no Type, no G1, OP as a number instead of a text, a sign without digits, NotUse as
    // a number, and JSON that breaks off. A lone "-" raises, whereas an empty text or "50%" is
    // taken as not given.
    for (const std::string text : {R"([{"Phase": "GotoBall", "OP": "1", "G3": "1", "G2": "1", "G1": "1"}])",
                                   R"([{"Type": "Wait", "OP": "1", "G3": "1", "G2": "1"}])",
                                   R"([{"Type": "Wait", "OP": 1, "G3": "1", "G2": "1", "G1": "1"}])",
                                   R"([{"Type": "Wait", "OP": "-", "G3": "1", "G2": "1", "G1": "1"}])",
                                   R"([{"NotUse": 1, "Type": "Wait", "OP": "1", "G3": "1", "G2": "1", "G1": "1"}])",
                                   R"([{"Type": "Wait",)"}) {
        AIPackageScope package({{"Dodge_Move.json", text}});
        game_AIRule_Dodge rule;
        try {
            rule.LoadRuleData();
            ADD_FAILURE() << text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, "Dodge_Move.json") << error.what;
        }
    }
}

TEST(DodgeRuleThrow, TheChargeFollowsTheRoll)
{
    const struct {
        int32_t roll, frames;
    } cases[] = {{95, 5}, {70, 30}, {45, 60}, {10, 90}, {29, 90}, {30, 60}, {89, 30}, {90, 5}};
    // Each weight of 30 takes the next band of rolls from 0 up: 0 to 29 charges 90 frames, 30 to
    // 59 charges 60, 60 to 89 charges 30, and the rest 5. The last four cases sit on band edges.
    for (const auto& c : cases)
        EXPECT_EQ(game_AIRule_Dodge::ChargeForRoll(c.roll, 30, 30, 30), c.frames) << c.roll;
    EXPECT_EQ(game_AIRule_Dodge::ChargeForRoll(0, 0, 0, 0), 5) << "no entries: the shortest charge";
}

TEST(DodgeRuleSpecial, TheSpecialStateShooterDodgesDiagonallyOnLowRolls)
{
    const uint16_t diagonals[4] = {9, 7, 3, 1};
    // A value of 40 dodges on rolls 0 to 19 only, and the same roll then picks the corner by its
    // remainder: roll 5 gives 5 % 4 = 1, so 7. From roll 20 on the answer is 0, no dodge.
    for (int32_t roll = 0; roll < 100; ++roll)
        EXPECT_EQ(game_AIRule_Dodge::DiagonalForRoll(roll, 40), roll < 20 ? diagonals[roll % 4] : 0) << roll;
}

// Four characters on one rig, player p with grade p, and two balls the tests move by hand. The
// rule keeps its state in the character's AI words: word 0 is the phase, word 1 the step inside
// it, word 2 the step's frame count and word 3 the evasion's. Tests set these words to enter a
// step directly.
class DodgeRuleRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        chara_rig::RigSetup setup;
        setup.gameType = kGameTypeRedorore;
        for (bool& r : setup.remote)
            r = true;
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = p;
        rig->sequence.phaseFrame = 10;
        rig->sequence.dodgeBalls = {&balls[0], &balls[1]};
        rule.Reset();
        Place(0, 0.0f, 0.0f);
        Place(1, 4.0f, 0.0f);
        Place(2, -6.0f, 2.0f);
        Place(3, 7.0f, -2.0f);
        for (TestBall& b : balls) {
            b.kind = 11;
            b.position[0] = 8.0f;
        }
    }
    void TearDown() override
    {
        // The grades are written through GetGameState() and not to a fixture member, so they are
        // put back to -1 here instead of reaching the next test.
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = -1;
    }
    gameCharacter* C(int32_t p) { return rig->Character(p); }
    void Place(int32_t p, float x, float z) { C(p)->SetPosition(CharacterVec3{x, 0.0f, z}); }
    void SetStatus(int32_t p, uint32_t mask, bool on)
    {
        CharacterWork* w = C(p)->GetWork();
        w->status = on ? (w->status | mask) : (w->status & ~mask);
    }
    void Add(int32_t phase, int32_t type, int32_t value)
    {
        // The value goes to all four grades, so it holds for whichever player a test drives. The
        // order of calls matters when a phase and type repeat, because the lookup takes the first
        // match.
        DodgeMoveEntry e;
        e.phase = static_cast<uint8_t>(phase);
        e.type = static_cast<uint8_t>(type);
        e.value.fill(value);
        rule.GetEntries().push_back(e);
    }
    std::unique_ptr<chara_rig::CharacterRig> rig;
    TestBall balls[2];
    game_AIRule_Dodge rule;
};

constexpr uint32_t kHolds = 0x800000u;

TEST_F(DodgeRuleRigTest, WithoutTheFileBallFreeGoesForTheBallAtOnce)
{
    rule.Think(C(1));
    EXPECT_EQ(C(1)->GetAiWord(0), kDodgeGotoBall);
}

TEST_F(DodgeRuleRigTest, BallFreeWaitsItsGradesFramesFirst)
{
    Add(kDodgeBallFree, kDodgeWait, 3);
    Add(kDodgeBallFree, kDodgeWait, 50);
    // The phase is read before each Think, so with a wait of 3 the third call still answers 0 but
    // leaves the player in GotoBall.
    for (int32_t frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(C(1)->GetAiWord(0), kDodgeBallFree) << frame;
        EXPECT_EQ(rule.Think(C(1)), 0);
    }
    EXPECT_EQ(C(1)->GetAiWord(0), kDodgeGotoBall) << "the first of two entries counts";
    EXPECT_EQ(rule.GetMoveValue(C(1), kDodgeWait), 0) << "the value is the phase's: GotoBall has none";
}

TEST_F(DodgeRuleRigTest, AGradeOutsideTheTableTakesTheNearestGradesValue)
{
    DodgeMoveEntry e;
    // The phase keeps its default, which matches the phase a player starts in; otherwise
    // GetMoveValue would not find the entry.
    e.type = kDodgeWait;
    // Indexed by grade, so in the move file grade 0 uses OP and grade 3 uses G1. Grades 7 and 200
    // are held to 3 and give 40.
    e.value = {10, 20, 30, 40};
    rule.GetEntries().push_back(e);
    const struct {
        int32_t grade, value;
    } cases[] = {{0, 10}, {3, 40}, {7, 40}, {200, 40}};
    for (const auto& c : cases) {
        GetGameState()->matchPlayers[2].computerGrade = c.grade;
        EXPECT_EQ(rule.GetMoveValue(C(2), kDodgeWait), c.value) << c.grade;
    }
}

TEST_F(DodgeRuleRigTest, AKnockedOutOrIdlePlayerSendsNoMove)
{
    C(0)->GetWork()->guts = 0;
    // Think answers with a pad word: the low four bits are a direction laid out as on a number pad
    // (5 stands, 4 is -x, 6 is +x, 8 is +z), higher bits are buttons. Masking with 0xF compares
    // the direction alone.
    EXPECT_EQ(rule.Think(C(0)), 5) << "no stamina";
    rig->sequence.dodgeIdle = true;
    Place(1, 4.0f, 0.0f);
    EXPECT_EQ(rule.Think(C(1)) & 0xF, 4) << "between rounds back to the middle";
    Place(1, 1.0f, 1.0f);
    EXPECT_EQ(rule.Think(C(1)), 5) << "near the middle it stands";
}

TEST_F(DodgeRuleRigTest, GotoBallWalksToTheFreeBallAndCatchesOneThrownAtIt)
{
    C(0)->SetAiWord(0, kDodgeGotoBall);
    balls[0].position[0] = -5.0f;
    balls[1].holder = 8;
    balls[1].position[0] = 6.0f;
    // The nearest free ball lies toward -x.
    EXPECT_EQ(rule.Think(C(0)) & 0xF, 4);
    // A throw at the player, nearer than the free ball.
    balls[1].holder = 4 + 3;
    // The holder 4 + 3 marks a ball in flight from player 3. At a distance of 3 it beats the free
    // ball at 5, so the walk gives way to the catch.
    balls[1].target = 0;
    balls[1].position[0] = 3.0f;
    rule.Think(C(0));
    EXPECT_EQ(C(0)->GetAiWord(0), kDodgeCatch);
}

TEST_F(DodgeRuleRigTest, TheThrowTargetFollowsTheWeights)
{
    C(0)->SetAiWord(0, kDodgeNormalShoot);
    // Weights of 0 and 100 leave the roll no choice. The squared distances from player 0 are 16,
    // 40 and 53 for players 1, 2 and 3, so Far means player 3.
    Add(kDodgeNormalShoot, kDodgeTargetNear, 0);
    Add(kDodgeNormalShoot, kDodgeTargetFar, 100);
    C(0)->SetAiWord(1, 1);
    C(0)->SetAiWord(2, 1);
    rule.ChooseThrowTarget(C(0));
    EXPECT_EQ(C(0)->GetAiByte(1), kDodgeTargetFar);
    EXPECT_EQ(C(0)->GetAiByte(0), 3) << "player 3 stands farthest";
    EXPECT_EQ(C(0)->GetAiWord(1), 3) << "no JumpShoot chance: the ground throw";
    // No target entry: no target type, and the aim counts as done at once.
    rule.GetEntries().clear();
    C(0)->SetAiWord(2, 1);
    rule.ChooseThrowTarget(C(0));
    EXPECT_EQ(C(0)->GetAiByte(1), kDodgeNoTarget);
    EXPECT_TRUE(rule.IsAimDone(C(0)));
}

TEST_F(DodgeRuleRigTest, TargetTypesPickTheirPlayers)
{
    C(2)->GetWork()->coins = 40;
    C(1)->GetWork()->coins = 40;
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetNear), 1);
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetFar), 3);
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetHighestScore), 1) << "ties: the lower player";
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetHasBall), -1);
    SetStatus(2, kHolds, true);
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetHasBall), 2);
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetRoulette), -1);
    EXPECT_EQ(rule.TargetByType(C(0), kDodgeTargetLowestHP), -1) << "nobody at 20 % or below";
}

TEST_F(DodgeRuleRigTest, ABallThrownAtTheCatcherSwitchesItToTheCatchTiming)
{
    for (int32_t step : {0, 1}) {
        C(0)->SetAiWord(0, kDodgeCatch);
        C(0)->SetAiWord(1, step);
        // Player 3 holding a ball does not keep the catcher waiting: the ball already in flight
        // decides, and the frame count restarts at 0 for the timing step.
        SetStatus(3, kHolds, true);
        balls[0].holder = 4 + 1;
        balls[0].position[0] = 3.0f;
        rule.DodgeCatch(C(0));
        EXPECT_EQ(C(0)->GetAiWord(1), 2) << step;
        EXPECT_EQ(C(0)->GetAiWord(2), 0);
    }
}

TEST_F(DodgeRuleRigTest, TheCatchIsPressedOnceTheBallIsInReach)
{
    Add(kDodgeCatch, kDodgeDiffence, 100);
    C(0)->SetAiWord(0, kDodgeCatch);
    C(0)->SetAiWord(1, 2);
    balls[0].holder = 4 + 1;
    balls[0].velocity[0] = -0.25f;  // reach: 1.0 + 0.6 + 0.5
    // The third argument is the squared distance, so the reach of 2.1 is compared as 4.41: 4.84 is
    // outside and leaves step 2 alone, 4.0 is inside. With Diffence at 100 the roll cannot miss,
    // which gives the button 0x10 and step 3.
    EXPECT_EQ(rule.DodgeCatchTiming(C(0), &balls[0], 2.2f * 2.2f), 0) << "still out of reach";
    EXPECT_EQ(C(0)->GetAiWord(1), 2);
    EXPECT_EQ(rule.DodgeCatchTiming(C(0), &balls[0], 2.0f * 2.0f), 0x10);
    EXPECT_EQ(C(0)->GetAiWord(1), 3);
    // Catch step 3 ends after ten frames.
    for (int32_t frame = 1; frame <= 9; ++frame) {
        C(0)->SetAiWord(2, frame);
        rule.DodgeCatch(C(0));
        EXPECT_EQ(C(0)->GetAiWord(0), kDodgeCatch) << frame;
    }
    C(0)->SetAiWord(2, 10);
    rule.DodgeCatch(C(0));
    EXPECT_EQ(C(0)->GetAiWord(0), 0);
}

TEST_F(DodgeRuleRigTest, ARollThatMissesTheCatchStepsAside)
{
    C(0)->SetAiWord(1, 2);
    balls[0].holder = 4 + 1;
    // At distance 0 the ball is in reach, so only the roll decides. Without an entry the chance is
    // 0: no button is sent and step 4 follows.
    EXPECT_EQ(rule.DodgeCatchTiming(C(0), &balls[0], 0.0f), 0);
    EXPECT_EQ(C(0)->GetAiWord(1), 4) << "no Diffence chance";
}

TEST_F(DodgeRuleRigTest, EvasionReAimsByTheChoiceThreshold)
{
    const struct {
        uint8_t threshold;
        int32_t period;
    } cases[] = {{8, 6}, {2, 1}, {0, 1}, {3, 2}, {40, 30}};
    // The period is three quarters of ChoiceThreshold rounded down, and at least 1: 3 gives 2.25
    // and so 2, while 0 is raised to 1. Each period here divides 60, so the count of ticks comes
    // out exact.
    for (const auto& c : cases) {
        rule.GetParamTable().levels[1].ChoiceThreshold = c.threshold;
        EXPECT_EQ(rule.EvasionPeriod(C(1)), c.period) << int(c.threshold);
        C(1)->SetAiWord(3, 0);
        int32_t ticks = 0;
        for (int32_t frame = 0; frame < 60; ++frame) {
            C(1)->SetAiWord(3, C(1)->GetAiWord(3) + 1);
            ticks += rule.EvasionTick(C(1)) ? 1 : 0;
        }
        EXPECT_EQ(ticks, 60 / c.period) << int(c.threshold);
    }
}

TEST_F(DodgeRuleRigTest, EveryEvaderJumpsOnTheReAimFramesOfAType9Holder)
{
    rule.GetParamTable().levels[1].ChoiceThreshold = 8;
    C(1)->SetAiWord(0, kDodgeSPBallEvasion);
    C(1)->SetAiWord(3, 0);
    // A threshold of 8 gives a period of 6, so the ticks fall on 6, 12, 18 and 24. The else branch
    // makes sure that no multiple of 6 passes without one.
    for (int32_t frame = 1; frame <= 24; ++frame) {
        C(1)->SetAiWord(3, C(1)->GetAiWord(3) + 1);
        if (rule.EvasionTick(C(1)))
            EXPECT_EQ(rule.EvadeSpecialShot(C(1), C(3), 9), 0x80) << frame;
        else
            EXPECT_NE(frame % 6, 0) << frame;
    }
}

TEST_F(DodgeRuleRigTest, AChasedOrEvadedMarkerIsSteeredByItsPositionNotItsVelocity)
{
    auto* square = static_cast<chara_test::FakeEventItem*>(rig->events.CreateEventItem(55, 0, nullptr, 0, 0));
    ASSERT_NE(square, nullptr);
    // The square stands 3 toward +x of player 1 and moves toward -z.
    square->SetOffset(7.0f, 0.0f, 0.0f);
    square->SetMoveVelocity(0.0f, 0.0f, -5.0f);
    square->SetPhase(0);
    EXPECT_EQ(rule.EvadeSpecialShot(C(1), C(0), 8) & 0xF, 6) << "toward the square's point, not along its motion";
    // The type-8 shooter steers by the square and its nearest opponent (player 3 at 7, -2):
    // the square is pushed away from that player, toward +z.
    C(0)->SetAiWord(4, 0);
    // From the square at (7, 0), player 3 is 2 away and player 1 is 3 away, so player 3 counts
    // even though player 1 is the one passed in.
    EXPECT_EQ(rule.SteerSpecialShot(C(0), C(1), 8) & 0xF, 8);
    square->SetPhase(2);
    EXPECT_EQ(rule.EvadeSpecialShot(C(1), C(0), 8), 0) << "a closing square is left alone";
    EXPECT_EQ(rule.SteerSpecialShot(C(0), C(1), 8), 0);
}

}  // namespace
