// The eating race's computer players: the rule files, the points of an entry, the mode
// choice, the modes' steps, the replan and the guard and jump reactions (on the character rig
// for the characters' levels, positions, hands and actions).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"
#include "support/CharacterRig.h"

using ai_test::AIPackageScope;

namespace {

TEST(DidazRuleFiles, ReadsModePointsInterruptsAndGuardParams)
{
    // The entries to be ignored also lack fields that a valid entry must have, and still raise
    // nothing: the mode name is judged before the rest of the entry is asked for. Text after the
    // closing bracket is ignored in the mode point and guard files alike.
    AIPackageScope package(
        {{"Ogui_ModePoint.json",
          "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\", \"Situation2\": \"IHaveTwo\","
          " \"Situation3\": \"Nothing\", \"Situation4\": \"\", \"PointMin\": \"10\", \"PointMax\": \"50\","
          " \"PointType\": \"Linear\", \"AILevel\": \"G2\"},"
          " {\"Situation1\": \"Distance\"},"
          " {\"ListType\": \"Dance\"},"
          " 7,"
          " {\"ListType\": \"Wait\", \"Situation1\": \"FreeMyHand\", \"Situation2\": \"\", \"Situation3\": \"\","
          " \"Situation4\": \"\", \"PointLimit\": \"0\", \"PointType\": \"Other\", \"AILevel\": \"all\"}]"
          "\r\n\r\nnotes"},
         {"Ogui_Interrupt.json", "[{\"ListType\": \"Serve\", \"BiasType\": \"Plus\"},"
                                 " {\"ListType\": \"Drop\", \"BiasType\": \"Minus\"}, {\"BiasType\": \"Plus\"}]"},
         {"Ogui_GuardParam.json", "[{\"ParamName\": \"GuardContinue\", \"Value\": \"2.5\"},"
                                  " {\"ParamName\": \"Unknown\", \"Value\": \"7\"},"
                                  " {\"ParamName\": \"GuardContinue\", \"Value\": \"9\"}]ZZZ"}});
    game_AIRule_Didaz rule;
    rule.LoadRuleData();
    const auto& m = rule.GetParams().modePoints;
    ASSERT_EQ(m.size(), 2u) << "no ListType, an unknown one and a non-object are ignored";
    EXPECT_EQ(m[0].listType, kDidazModeDish);
    EXPECT_EQ(m[0].situation[0], kDidazDistance);
    EXPECT_EQ(m[0].situation[1], kDidazIHaveTwo);
    EXPECT_EQ(m[0].situation[2], kDidazNoSituation);
    EXPECT_EQ(m[0].pointMax, 50);
    // -1 stands for an absent PointLimit. A written 0, as in the second entry, is a real limit and
    // must stay distinct from it.
    EXPECT_EQ(m[0].pointLimit, -1);
    EXPECT_EQ(m[0].pointType, kDidazLinear);
    EXPECT_EQ(m[0].aiLevel, 2);
    EXPECT_EQ(m[1].pointLimit, 0);
    EXPECT_EQ(m[1].pointType, kDidazEqual) << "an unknown point type is Equal";
    EXPECT_EQ(m[1].aiLevel, -1) << "an unknown level is every level";
    const auto& i = rule.GetParams().interrupts;
    ASSERT_EQ(i.size(), 2u);
    EXPECT_EQ(i[0].listType, kDidazModeServe);
    EXPECT_EQ(i[0].plus, 1);
    EXPECT_EQ(i[1].plus, 0);
    // Loading keeps all three parameters, even the repeated name. It is the lookup that settles on
    // the first match, so GuardContinue gives 2.5 and not 9, and a name that was not stored gives
    // 0.
    ASSERT_EQ(rule.GetParams().guardParams.size(), 3u);
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazGuardContinue), 2.5f) << "the first of a name";
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazReaction), 7.0f) << "an unknown name stores Reaction";
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazJumpStart), 0.0f);
}

TEST(DidazRuleFiles, MalformedFilesRaiseNamingTheFile)
{
    // The cases are a decimal comma, a number where text is expected, a missing ParamName, a
    // missing Situation2, a PointMin too large for 32 bits and a missing BiasType.
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"Ogui_GuardParam.json", "[{\"ParamName\": \"Reaction\", \"Value\": \"2,5\"}]"},
        {"Ogui_GuardParam.json", "[{\"ParamName\": \"Reaction\", \"Value\": 2.5}]"},
        {"Ogui_GuardParam.json", "[{\"Value\": \"2\"}]"},
        {"Ogui_ModePoint.json", "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\"}]"},
        {"Ogui_ModePoint.json", "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\", \"Situation2\": \"\","
                                " \"Situation3\": \"\", \"Situation4\": \"\", \"PointType\": \"Equal\","
                                " \"AILevel\": \"OP\", \"PointMin\": \"99999999999\"}]"},
        {"Ogui_Interrupt.json", "[{\"ListType\": \"Dish\"}]"},
    };
    for (const auto& c : cases) {
        // The package holds only the broken file of the case, and the error has to name that file.
        AIPackageScope package({{c.file, c.text}});
        game_AIRule_Didaz rule;
        try {
            rule.LoadRuleData();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, c.file) << error.what;
        }
    }
}

// Fills only the first situation, since ScoreEntry gets the value of that situation from the
// caller. A limit of -1 means none.
DidazModePoint Entry(int32_t type, int32_t first, int32_t min, int32_t max = 0, int32_t limit = -1)
{
    DidazModePoint e;
    e.pointType = type;
    e.situation[0] = first;
    e.pointMin = min;
    e.pointMax = max;
    e.pointLimit = limit;
    return e;
}

TEST(DidazRuleScores, PointsOfAnEntry)
{
    const DidazModePoint linear = Entry(kDidazLinear, kDidazDistance, 10, 50);
    // Distance values: 0 at the dish, 50 at 7.0, 100 at 14.0 or farther.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 0), 50);
    // Halfway along the line: 50 - 40 * 50 / 100 = 30.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 50), 30);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 100), 10);
    // IHaveOne scores nothing by itself whatever the point type, even with a value of 1 and 9
    // points on offer.
    for (int32_t type : {kDidazEqual, kDidazLinear, kDidazXDish, kDidazXCombo})
        EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(type, kDidazIHaveOne, 9, 9), 1), 0) << type;
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazEqual, kDidazFreeMyHand, 9), 1), 9);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazEqual, kDidazFreeMyHand, 9), 0), 0);
    // XDish and XCombo multiply pointMin by the count: 3 * 4 dishes = 12, and 3 * 2 combos = 6 on
    // the next line.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, 3), 4), 12);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXCombo, kDidazComboCount, 3), 2), 6);
    // A limit of 0 caps positive points and keeps negative ones.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, 3, 0, 0), 4), 0);
    // The limit cuts from above only: 3 * 4 = 12 is brought down to 0, but -3 * 4 = -12 is already
    // below the limit and stays.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, -3, 0, 0), 4), -12);
}

// Puts the rule on an eating race in which player 0 is the computer player under test, at grade 3.
// No rule files are loaded, so the scores and parameters are those that a test writes itself.
class DidazRuleRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        chara_rig::RigSetup setup;
        setup.gameType = kGameTypeDidaz;
        setup.remote[0] = true;
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        GetGameState()->matchPlayers[0].computerGrade = 3;
        rule.Reset();
    }
    gameCharacter* C(int32_t p) { return rig->Character(p); }
    std::unique_ptr<chara_rig::CharacterRig> rig;
    game_AIRule_Didaz rule;
};

TEST_F(DidazRuleRigTest, WithoutModePointsEveryPlanWaits)
{
    // No entry is loaded, so no mode gets any points and the choice falls back to Wait. Plan also
    // switches the player to executing.
    rule.Plan(C(0));
    EXPECT_EQ(C(0)->GetAiByte(2), kDidazModeWait);
    EXPECT_EQ(C(0)->GetAiWord(0), 1) << "executing";
}

TEST_F(DidazRuleRigTest, EqualBestModesAtTheTopLevelAreBothCandidates)
{
    DidazScoreBoard& b = rule.GetBoard(0);
    std::set<int32_t> chosen;
    // The choice between tied modes is random, so it is repeated often enough for both to turn up.
    // The scores are cleared and written again on each pass so that all the draws start alike.
    for (int32_t i = 0; i < 60; ++i) {
        rule.ClearScores(0);
        b.points[kDidazModeDrop][0] = 7;
        b.points[kDidazModeServeTotal][0] = 7;
        b.points[kDidazModeWait][0] = 6;
        chosen.insert(rule.ChooseMode(C(0)));
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{kDidazModeDrop, kDidazModeServeTotal})) << "one point less is never chosen";
}

TEST_F(DidazRuleRigTest, AForcedReplanPushesWaitDown)
{
    rule.ClearScores(0);
    // Byte 1 holds the player's bias, and -7 is what a replan forced by the end of the race leaves
    // there. It pushes Wait from 5 to below the single point of Drop.
    C(0)->SetAiByte(1, -7);
    rule.GetBoard(0).points[kDidazModeWait][0] = 5;
    rule.GetBoard(0).points[kDidazModeDrop][0] = 1;
    EXPECT_EQ(rule.ChooseMode(C(0)), kDidazModeDrop);
    rule.ClearScores(0);
    // With Drop cleared nothing else has points. Wait is pushed down as a candidate but comes back
    // as the fallback.
    rule.GetBoard(0).points[kDidazModeWait][0] = 5;
    EXPECT_EQ(rule.ChooseMode(C(0)), kDidazModeWait) << "no candidate left: Wait";
}

// The steps of the modes and the reactions: player 0 (grade 3) executes, the others stand
// far off unless a test moves them.
class DidazStepTest : public DidazRuleRigTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only returns from that function. Without this wrapper
        // the lines below would go on with a rig that may not have been built.
        ASSERT_NO_FATAL_FAILURE(DidazRuleRigTest::SetUp());
        Place(0, 0.0f, 0.0f);
        Place(1, 30.0f, 5.0f);
        Place(2, -30.0f, 5.0f);
        Place(3, 30.0f, -5.0f);
        // Action 0 counts as no attack, so no guard or replan starts unless a test asks for one.
        for (int32_t p = 0; p < 4; ++p)
            C(p)->GetWork()->action = 0;
    }
    void Place(int32_t p, float x, float z) { C(p)->SetPosition(CharacterVec3{x, 0.0f, z}); }
    // Player 0 executing `mode`.
    void Executing(int32_t mode)
    {
        // Byte 2 is the mode and word 0 the state, with 1 for executing. Word 1 counts the frames
        // the mode has run and word 2 the frames toward its next press, so clearing both starts
        // the mode from its beginning.
        C(0)->SetAiByte(2, mode);
        C(0)->SetAiWord(0, 1);
        C(0)->SetAiWord(1, 0);
        C(0)->SetAiWord(2, 0);
    }
    // Runs one frame of the current mode and returns the buttons and direction it pressed,
    // starting from an empty word.
    uint16_t Step()
    {
        uint16_t word = 0;
        rule.Execute(C(0), &word);
        return word;
    }
    bool Executes() { return C(0)->GetAiWord(0) == 1; }
    // The byte is read as signed, so a stored pattern of 253 comes back as -3.
    int32_t Bias() { return static_cast<int8_t>(C(0)->GetAiByte(1)); }
    // Sets the bit of one hand, the first or the second, and leaves the other alone. It cannot
    // empty a hand; the tests clear the bit themselves.
    void Hold(int32_t p, bool first) { C(p)->GetWork()->status |= first ? 0x2000000u : 0x4000000u; }
    // Appends a parameter. The lookup takes the first of a name, so calling this again for the
    // same name changes nothing; a test that needs a new value edits the stored entry.
    void Guard(int32_t name, float value) { rule.GetParams().guardParams.push_back(DidazGuardParam{name, value}); }
};

TEST_F(DidazStepTest, DropPutsAHeldDishDownEverySixthFrameAndEndsWithEmptyHands)
{
    Executing(kDidazModeDrop);
    Hold(0, false);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Step(), 0) << "frame " << i;
    EXPECT_EQ(Step(), AICommandToButtons(37)) << "PutFloor on the sixth frame";
    // The press puts the frame counter back to 0, so a second dish would have to wait another six
    // frames.
    EXPECT_EQ(C(0)->GetAiWord(2), 0);
    EXPECT_TRUE(Executes());
    C(0)->GetWork()->status &= ~0x4000000u;
    Step();
    EXPECT_FALSE(Executes()) << "nothing left to put down";
}

TEST_F(DidazStepTest, ChasingDashesAtAFarHolderAndGivesUpWithoutStaminaOrWhenItsHandsEmpty)
{
    Executing(kDidazModePlayer);
    // Flag 3 says that there is a target and word 6 which player it is, here player 1.
    C(0)->SetAiFlag(3, true);
    C(0)->SetAiWord(6, 1);
    Place(1, 5.0f, 0.0f);
    Hold(1, true);
    // Just above the cost of a dash, so stamina cannot be what holds back the first five frames.
    C(0)->GetWork()->stamina = C(0)->GetDashCost() + 100;
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Step(), 6) << "toward the holder, frame " << i;
    EXPECT_EQ(Step(), 6 | AICommandToButtons(33)) << "OffensiveDash on the sixth frame";
    EXPECT_TRUE(Executes());
    // Lack of stamina ends the chase at once, without waiting for the next sixth frame, and leaves
    // a bias of -3.
    C(0)->GetWork()->stamina = 0;
    Step();
    EXPECT_FALSE(Executes()) << "too tired to dash";
    EXPECT_EQ(Bias(), -3);

    Executing(kDidazModePlayer);
    // The bias of the first chase is wiped so that the -3 checked below can only come from the
    // second one.
    C(0)->SetAiByte(1, 0);
    // Stamina is still 0 here, but at a distance of 1 no dash is needed and the chase goes on.
    Place(1, 1.0f, 0.0f);
    EXPECT_EQ(Step(), 6) << "near: no dash";
    EXPECT_TRUE(Executes());
    C(1)->GetWork()->status &= ~0x2000000u;
    Step();
    EXPECT_FALSE(Executes()) << "the target holds nothing any more";
    EXPECT_EQ(Bias(), -3);
    // Without a target the chase neither steers nor ends.
    Executing(kDidazModeDisturb);
    C(0)->SetAiFlag(3, false);
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(Executes());
}

TEST_F(DidazStepTest, ServingAtTheServingPlacePutsTheDishOnTheThirdFrame)
{
    Executing(kDidazModeServeTotal);
    Hold(0, true);
    // This bit marks the player as standing at the serving place, so the mode skips the walk.
    C(0)->GetWork()->status |= 0x8000000u;
    EXPECT_EQ(Step(), 8);
    EXPECT_EQ(Step(), 8);
    EXPECT_TRUE(Executes());
    // The press and the end of the mode fall on the same frame: two frames of direction 8, then
    // the button together with the neutral direction 5.
    EXPECT_EQ(Step(), AICommandToButtons(31) | 5) << "PutLeftCuisine";
    EXPECT_FALSE(Executes());
    // Empty hands: nothing to serve.
    Executing(kDidazModeServeTotal);
    C(0)->GetWork()->status &= ~0x2000000u;
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(Executes());
}

TEST_F(DidazStepTest, ServingWalksToTheSeatsPointAndPlansAgainAfterReturnSelectFrame)
{
    // The 4 stands in the entry at index 3, which is the one that applies to player 0's grade of
    // 3. The other entries leave ReturnSelectFrame out.
    AIPackageScope package({{"Param.json", R"([{"Level":"OP"},{"Level":"G3"},{"Level":"G2"},)"
                                           R"({"Level":"G1","ReturnSelectFrame":"4"}])"}});
    rule.LoadParam();
    Executing(kDidazModeServeTotal);
    Hold(0, true);
    // With three people at the table player 0 serves at its own seat's point, x -4.6875.
    Place(0, 0.0f, 0.0f);
    // The seat's point lies on the -x side, hence direction 4. Three frames pass and the fourth
    // reaches ReturnSelectFrame, ending the mode although the dish has not been served.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Step(), 4) << "toward the serving point, frame " << i;
        EXPECT_TRUE(Executes());
    }
    Step();
    EXPECT_FALSE(Executes()) << "a fresh plan after four frames";
}

TEST_F(DidazStepTest, WaitingWandersFromItsHomeAndEndsAfterSixtyFrames)
{
    Executing(kDidazModeWait);
    Place(0, 7.0f, 0.0f);
    const uint16_t first = Step();
    // The ring is the eight directions around 5, so a waiting player starts by moving and not by
    // standing.
    EXPECT_NE(std::set<int32_t>({1, 2, 3, 6, 9, 8, 7, 4}).count(first), 0u) << "a direction of the ring: " << first;
    // The player stands at x 7, outside the allowed range, so its home is pulled in to 5.
    EXPECT_FLOAT_EQ(C(0)->GetAiPoint().x, 5.0f) << "home is held to the table's side";
    EXPECT_FLOAT_EQ(C(0)->GetAiPoint().z, -1.4f);
    EXPECT_TRUE(Executes());
    // 61 is the first count above 60. The closing frame presses 5, which is standing still.
    C(0)->SetAiWord(1, 61);
    EXPECT_EQ(Step(), 5);
    EXPECT_FALSE(Executes()) << "done once the mode has run more than 60 frames";
}

// A far attacker in one of the attack actions: with GuardSelectorNot 100 the player guards for
// GuardContinue frames (the step's own end waits), with -1 it jumps once the attacker is
// within JumpStart.
TEST_F(DidazStepTest, AnAttackerStartsAGuardOrAJump)
{
    // The distances of the guard file are scaled by 3.6. The attacker at 5 is beyond 1.0 * 3.6 =
    // 3.6 and within 2.0 * 3.6 = 7.2, so it satisfies both Reaction and JumpStart.
    Guard(kDidazReaction, 1.0f);   // farther than 3.6
    Guard(kDidazGuardSelectorNot, 100.0f);
    Guard(kDidazGuardFailure, -1.0f);
    Guard(kDidazGuardContinue, 12.0f);
    Guard(kDidazJumpStart, 2.0f);   // within 7.2
    Guard(kDidazJumpFailure, -1.0f);
    Place(2, 5.0f, 0.0f);
    // Action 10 is one of the attack actions the reaction looks for.
    C(2)->GetWork()->action = 10;
    Executing(kDidazModeWait);
    C(0)->SetAiWord(1, 61);   // the wait would end this frame
    EXPECT_EQ(Step(), 5);
    // Word 3 holds the frames left of the guard or jump, and 0 means that neither is running.
    EXPECT_EQ(C(0)->GetAiWord(3), 12) << "GuardContinue";
    EXPECT_EQ(C(0)->GetAiByte(0), 2) << "the attacker";
    EXPECT_TRUE(Executes()) << "a started hold keeps the mode this frame";
    // Puts the wait back below its limit, so that from here on only the reaction decides what
    // happens.
    C(0)->SetAiWord(1, 10);
    Step();
    // A further frame has passed and the count is still 12: it does not run down while the attack
    // lasts.
    EXPECT_EQ(C(0)->GetAiWord(3), 12) << "held while the attacker attacks";
    C(2)->GetWork()->action = 0;
    Step();
    EXPECT_EQ(C(0)->GetAiWord(3), 0) << "over when it stops";

    // Index 1 is GuardSelectorNot, the second parameter pushed above.
    rule.GetParams().guardParams[1].value = -1.0f;   // never guard: jump
    C(2)->GetWork()->action = 10;
    Step();
    // A jump starts with 30 frames, whatever GuardContinue says.
    EXPECT_EQ(C(0)->GetAiWord(3), 30);
    EXPECT_FALSE(C(0)->GetAiFlag(4)) << "the jump choice";
    EXPECT_EQ(Step(), 5) << "the first held frame only stands";
    EXPECT_EQ(C(0)->GetAiWord(3), 29);
    EXPECT_EQ(Step(), AICommandToButtons(29) | 5) << "then jumps";
    EXPECT_EQ(C(0)->GetAiWord(3), 28);
    Place(2, 9.0f, 0.0f);
    EXPECT_EQ(Step(), 5) << "beyond JumpStart it waits";
    // At 9 the attacker is beyond 7.2, so the player stands and the count does not run, leaving
    // the jump available if the attacker comes closer.
    EXPECT_EQ(C(0)->GetAiWord(3), 28);
}

TEST_F(DidazStepTest, AnAttackerNearerThanReactionStartsNothing)
{
    // The same attacker at 5 as in the test above is now inside 2.0 * 3.6 = 7.2, and that alone
    // keeps the guard from starting.
    Guard(kDidazReaction, 2.0f);   // 7.2
    Guard(kDidazGuardSelectorNot, 100.0f);
    Guard(kDidazGuardFailure, -1.0f);
    Guard(kDidazGuardContinue, 12.0f);
    Place(2, 5.0f, 0.0f);
    C(2)->GetWork()->action = 10;
    Executing(kDidazModeWait);
    Step();
    EXPECT_EQ(C(0)->GetAiWord(3), 0);
}

// The start of play, the end of the race, an attack in the field or a vanished target dish
// forces a new plan; an interrupt of the running mode sets its bias.
TEST_F(DidazStepTest, TheRacesEndAnAttackOrALostDishForceAReplan)
{
    Executing(kDidazModeWait);
    rig->sequence.phaseFrame = 0;
    rule.CheckReplan(C(0));
    EXPECT_FALSE(Executes()) << "the first frame of play";
    // A forced replan takes the player out of executing, so the mode has to be started again
    // before each further check.
    Executing(kDidazModeWait);
    rig->sequence.phaseFrame = 10;
    rule.CheckReplan(C(0));
    EXPECT_TRUE(Executes()) << "nothing happened";
    // The flag is raised for this one call only; left on, it would force the replans of the checks
    // that follow.
    rig->sequence.didazFinished = true;
    rule.CheckReplan(C(0));
    rig->sequence.didazFinished = false;
    EXPECT_FALSE(Executes());
    EXPECT_EQ(Bias(), -7);

    Executing(kDidazModeWait);
    // Player 3 stands about 30 away, so this replan depends on the action alone and not on the
    // distance.
    C(3)->GetWork()->action = 70;
    rule.CheckReplan(C(0));
    EXPECT_FALSE(Executes()) << "a player in an action of 62..80";
    C(3)->GetWork()->action = 0;

    Executing(kDidazModeDish);
    // Flag 2 says that the mode has a target dish and int 0 is its handle, which no dish on the
    // field answers to.
    C(0)->SetAiFlag(2, true);
    C(0)->SetAiInt(0, 1234);   // no such dish
    rule.CheckReplan(C(0));
    EXPECT_FALSE(Executes());

    rule.GetParams().interrupts.push_back(DidazInterrupt{kDidazModeDrop, 1});
    Executing(kDidazModeDrop);
    C(0)->SetAiByte(1, 0);
    rule.CheckReplan(C(0));
    EXPECT_TRUE(Executes());
    // An interrupt leaves the plan running and only writes the bias: the mode's number plus 1,
    // positive for Plus and negative otherwise. The 1 keeps a mode with the number 0 from giving a
    // bias of 0, which would have no sign.
    EXPECT_EQ(Bias(), kDidazModeDrop + 1) << "Plus";
    rule.GetParams().interrupts.back().plus = 0;
    rule.CheckReplan(C(0));
    EXPECT_EQ(Bias(), -(kDidazModeDrop + 1));
}

// With the skill ready and another player within 1.2, the Skill buttons alone go out on the
// frames where the press countdown (from 120) is below 5.
TEST_F(DidazStepTest, TheSkillIsPressedNearAnotherPlayerAtTheEndOfItsCountdown)
{
    // This status bit means that the skill is ready. Player 1, placed at a distance of 1, is
    // within the 1.2 that the press requires.
    C(0)->GetWork()->status |= 0x400000u;
    Place(1, 1.0f, 0.0f);
    Executing(kDidazModeWait);
    std::vector<int32_t> pressed;
    // The countdown starts at 120, so 130 frames run through it once with some to spare.
    for (int32_t i = 0; i < 130; ++i) {
        // Held at 10 so that the wait does not reach its 60 frames long before the countdown is
        // through.
        C(0)->SetAiWord(1, 10);
        // The comparison is for the whole word, so a frame with a direction added to the skill
        // buttons would not be counted.
        if (Step() == AICommandToButtons(35))
            pressed.push_back(C(0)->GetAiWord(5));
    }
    EXPECT_EQ(pressed, (std::vector<int32_t>{4, 3, 2, 1, 0}));
    C(0)->GetWork()->status &= ~0x400000u;
    Step();
    EXPECT_EQ(C(0)->GetAiWord(5), 0) << "reset without the skill";
}

}  // namespace
