// The computer players on the character rig: real characters, the rig's fakes for the rest.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "support/CharacterRig.h"

using ai_test::AIPackageScope;
using chara_rig::CharacterRig;
using chara_rig::RigSetup;

namespace {

// Nothing is built until a test calls Start, so C() must not be called before it: rig is still
// null then. googletest makes a new fixture object per test, so a rig and its characters never
// carry over into the next one.
class AIPlayersTest : public testing::Test {
protected:
    // Players whose slot a computer plays at `grade` (the others are people at pads).
    void Start(std::initializer_list<int32_t> computers, int32_t grade = 2)
    {
        RigSetup setup;
        // The remote slots have to be marked before the rig is made, because the setup is what its
        // constructor works from. The grades go straight into the game state once the rig stands.
        for (int32_t p : computers)
            setup.remote[p] = true;
        rig = std::make_unique<CharacterRig>(setup);
        // A fatal assertion leaves just this helper, not the test that called it. Callers
        // therefore wrap Start in ASSERT_NO_FATAL_FAILURE, or they would go on with a rig that
        // failed to build.
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        for (int32_t p : computers)
            GetGameState()->matchPlayers[p].computerGrade = grade;
    }
    gameCharacter* C(int32_t p) { return rig->Character(p); }
    std::unique_ptr<CharacterRig> rig;
};

TEST_F(AIPlayersTest, OnlyComputerSlotsAreComputerPlayers)
{
    ASSERT_NO_FATAL_FAILURE(Start({1, 3}, 3));
    EXPECT_FALSE(C(0)->IsComputerPlayer());
    EXPECT_TRUE(C(1)->IsComputerPlayer());
    EXPECT_TRUE(C(3)->IsComputerPlayer());
    EXPECT_EQ(C(1)->GetAILevel(), 3);
    // A person at a pad reads as level 0, which is also the lowest computer grade, so the level
    // alone does not tell the two apart; IsComputerPlayer does.
    EXPECT_EQ(C(0)->GetAILevel(), 0);
    // A grade out of range is held to 0..3.
    GetGameState()->matchPlayers[1].computerGrade = 9;
    EXPECT_EQ(C(1)->GetAILevel(), 3);
}

TEST_F(AIPlayersTest, TheHoldCounterFallsFromEightAndRestartsOnAChange)
{
    ASSERT_NO_FATAL_FAILURE(Start({0}));
    ai_test::ScriptedRule rule;
    // Eleven 6s, then 5 and 0x15. The counter starts at 8 on frame 0, reaches 0 on frame 8 and
    // stays there for frames 9 and 10. The 5 on frame 11 is a change and restarts it at 8. The low
    // four bits of 0x15 are again 5, so the new button is no change and the count goes on to 7.
    rule.script = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 0x15};
    const int32_t expected[] = {8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 8, 7};
    for (int32_t i = 0; i < 13; ++i) {
        rule.UpdatePlayers();
        EXPECT_EQ(C(0)->GetAiByte(kAIByteHoldCounter), expected[i]) << "frame " << i;
        EXPECT_EQ(C(0)->GetAiByte(kAIByteLastDirection), rule.script[static_cast<size_t>(i)] & 0xF);
        EXPECT_EQ(rig->keys.GetRecord(0)->rawKey, rule.script[static_cast<size_t>(i)]) << "the word goes where a pad's goes";
    }
    // The loop left the counter at 7 with 5 as the last direction. HoldDirection swaps the 2 in
    // 0x12 for that 5 and keeps the button bit 0x10, which gives 0x15.
    uint16_t word = 0x12;
    HoldDirection(C(0), &word);
    EXPECT_EQ(word, 0x15) << "the last direction while the counter runs";
}

TEST_F(AIPlayersTest, HumansAreObservedOnlyWhenComputersWereCounted)
{
    // An empty list leaves the four slots to people, so five passes neither think nor observe.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ai_test::ScriptedRule humans;
    for (int32_t i = 0; i < 5; ++i)
        humans.UpdatePlayers();
    EXPECT_EQ(humans.observed, 0);
    EXPECT_EQ(humans.thought, 0);
    EXPECT_EQ(humans.GetParamTable().cpuCount, 0);
    // The first pass has already taken the count, and it stands at 0. This rule will go on
    // believing there are no computers until it is Reset, which the end of the test relies on.
    EXPECT_EQ(humans.GetParamTable().firstUpdate, 0);

    // Start made no slot remote here, so player 2 is turned into a computer player by hand, with a
    // grade in the game state and the lowest control flag on the character.
    GetGameState()->matchPlayers[2].computerGrade = 1;
    rig->Character(2)->GetWork()->controlFlags |= 1u;
    ai_test::ScriptedRule mixed;
    mixed.UpdatePlayers();
    mixed.UpdatePlayers();
    EXPECT_EQ(mixed.GetParamTable().cpuCount, 1);
    // One computer thinks in both passes, which makes 2. The three humans are observed in the
    // second pass alone, which makes 3.
    EXPECT_EQ(mixed.thought, 2);
    EXPECT_EQ(mixed.observed, 3) << "the first pass counts before any human is observed";
    // A new count only after a Reset.
    humans.Reset();
    humans.UpdatePlayers();
    EXPECT_EQ(humans.GetParamTable().cpuCount, 1);
}

TEST_F(AIPlayersTest, TheManagerStandsStillWhileAMenuIsUpOrDisabled)
{
    ASSERT_NO_FATAL_FAILURE(Start({0}));
    game_AIManager manager;
    // The test never deletes the rule after handing it to the manager; the raw pointer is kept
    // just to read the counters. Those reads also need Init to leave the rule in place.
    auto* rule = new ai_test::ScriptedRule;
    manager.SetRule(rule);
    rig->sequence.menuState = 1;
    manager.Update();
    EXPECT_EQ(rule->thought, 0);
    rig->sequence.menuState = 0;
    manager.SetEnabled(0);
    manager.Update();
    EXPECT_EQ(rule->thought, 0);
    // Init switches the manager on again without a SetEnabled call. A count of exactly 1
    // afterwards shows that the two blocked updates were dropped, not made up for later.
    manager.Init();
    manager.Update();
    EXPECT_EQ(rule->thought, 1);
}

TEST_F(AIPlayersTest, DirectionAvoidingPlayersTurnsAwayFromTheFirstCloseCharacter)
{
    ASSERT_NO_FATAL_FAILURE(Start({0}));
    // Players 2 and 3 stand 30.0 away, far beyond the 2.0 that counts as close, so player 1 alone
    // can change the answer.
    C(0)->SetPosition(CharacterVec3{0.0f, 0.0f, 0.0f});
    C(1)->SetPosition(CharacterVec3{1.0f, 0.0f, 0.0f});   // right of player 0, within 2.0
    C(2)->SetPosition(CharacterVec3{30.0f, 0.0f, 0.0f});
    C(3)->SetPosition(CharacterVec3{-30.0f, 0.0f, 0.0f});
    // The first three arguments are the wanted move as x, y, z. Player 1 stands on the +x side, so
    // 6 is bent to 9, while a move along -x leads away from that player and stays 4.
    EXPECT_EQ(DirectionAvoidingPlayers(1.0f, 0.0f, 0.0f, C(0)), 9) << "right turns up-right";
    EXPECT_EQ(DirectionAvoidingPlayers(-1.0f, 0.0f, 0.0f, C(0)), 4) << "the other side stays";
    C(1)->SetPosition(CharacterVec3{5.0f, 0.0f, 0.0f});
    EXPECT_EQ(DirectionAvoidingPlayers(1.0f, 0.0f, 0.0f, C(0)), 6) << "nobody close";
}

// ---- The race's runner on the rig ------------------------------------------------------

class RunRuleRigTest : public AIPlayersTest {
protected:
    // Player 0 is the one computer, at grade 3. That is the fourth level, which is why the tests
    // below put their numbers in the "G1" entry and the "Level4" column. The start at x 10.0 is
    // the base for the distances they quote.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Start({0}, 3));
        rule.Reset();
        C(0)->SetRunStatus(1);
        C(0)->SetPosition(CharacterVec3{10.0f, 0.0f, 0.0f});
    }
    game_AIRule_Run rule;
};

TEST_F(RunRuleRigTest, ARunnerWithoutProgressPressesStackAndCrossesTheCourse)
{
    // AI word 1 holds the runner's lane, counted from 0.
    C(0)->SetAiWord(1, 1);
    // The rig's phase counter stays 0, so player 0 plans every frame.
    uint16_t word = rule.Think(C(0));
    // The position never changes, so no frame brings progress. The Think above is the first frame
    // and the loop adds ten; the flag is checked before each one, so it must come up on the
    // eleventh and not earlier.
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_FALSE(C(0)->GetAiFlag(1)) << "frame " << i;
        word = rule.Think(C(0));
    }
    EXPECT_TRUE(C(0)->GetAiFlag(1)) << "stuck after eleven frames";
    // The frame that finds the runner stuck just raises the flag. The next Think acts on it,
    // pressing 0x40, changing lane and clearing the flag, so one stop causes one crossing.
    EXPECT_EQ(word & 0x40, 0);
    word = rule.Think(C(0));
    EXPECT_EQ(word & 0x40, 0x40) << "Stack";
    EXPECT_EQ(C(0)->GetAiWord(1), 2) << "lane 1 of four crosses to lane 2";
    EXPECT_FALSE(C(0)->GetAiFlag(1));
}

TEST_F(RunRuleRigTest, AnIdleRunnerResetsItsMemory)
{
    C(0)->SetRunStatus(0);
    // The 0x16 is a leftover plan: direction 6 with button 0x10. It has to be wiped while the run
    // status is 0, or the runner would start again with an old word.
    C(0)->SetAiWord(7, 0x16);
    EXPECT_EQ(rule.Think(C(0)), 0);
    EXPECT_EQ(C(0)->GetAiWord(7), 0);
    EXPECT_EQ(C(0)->GetAiByte(2), kRunDefaultLanes);
    EXPECT_EQ(C(0)->GetAiFloat(), -100.0f);
}

TEST_F(RunRuleRigTest, SteeringPushesForwardTowardTheTargetLane)
{
    // Four lanes lie 1.25 apart around z 0, so lane n is at (n - 1.5) x 1.25 and lane 3 at 1.5 x
    // 1.25 = 1.875. From z 0 the target is on the +z side, which turns 6 into 9.
    C(0)->SetAiWord(1, 3);   // lane 3 of four: 1.875 along +z
    const uint16_t word = rule.Think(C(0));
    EXPECT_EQ(word & 0xF, 9) << "forward and up toward the lane";
    C(0)->SetPosition(CharacterVec3{10.0f, 0.0f, 1.875f});
    EXPECT_EQ(rule.Plan(C(0)) & 0xF, 6) << "on the lane: straight on";
}

TEST_F(RunRuleRigTest, LowStaminaLowersAnOffensiveDash)
{
    AIPackageScope package({{"Param.json", "[{\"Level\":\"OP\"},{\"Level\":\"G3\"},{\"Level\":\"G2\"},"
                                           "{\"Level\":\"G1\",\"StaminaActionCheckPer\":\"100\","
                                           "\"ReactionXMAX\":\"10\"}]"},
                            {"Run_Reaction.json", "[{\"Situation\":\"Dirt\",\"Action\":\"OffensiveDash\","
                                                  "\"ContinueFrame\":\"5\",\"Level4\":\"100\"}]"}});
    // Both loads read the package in the AI slot, so they have to run while `package` is alive;
    // its destructor empties the slot.
    rule.LoadRuleData();
    rule.LoadParam();
    // Every probe ahead finds a muddy floor.
    const ai_test::SegmentFlagsScope muddy(0x200);
    // One point under the dash cost is the closest case that must still be lowered.
    C(0)->GetWork()->stamina = C(0)->GetDashCost() - 1;
    rule.Plan(C(0));
    EXPECT_EQ(C(0)->GetAiByte(1), 1) << "OffensiveDash becomes NormalDash";
    EXPECT_EQ(C(0)->GetAiWord(6), 5);
    EXPECT_EQ(C(0)->GetAiInt(2), kRunDirt);
    // Word 6 holds the frames the chosen reaction still has to run, 5 after the first plan.
    // Clearing it lets the next Plan choose afresh with the new stamina.
    C(0)->SetAiWord(6, 0);
    C(0)->GetWork()->stamina = C(0)->GetDashCost() + 1000;
    rule.Plan(C(0));
    EXPECT_EQ(C(0)->GetAiByte(1), 2) << "enough stamina keeps OffensiveDash";
}

TEST_F(RunRuleRigTest, OrAttackHoldsAtFullAndLowStaminaOnly)
{
    // Bits 14 and 10 are the full and the low stamina checks, and combine 1 joins them with "or";
    // no single stamina value could meet both. Half and a fifth of the maximum fail, a tenth
    // passes, so the low limit lies below a fifth. The answer -2 means the rule does not hold.
    RunAttackRule attack;
    attack.combine = 1;
    attack.checks = (uint64_t{1} << 14) | (uint64_t{1} << 10);
    const int32_t max = C(0)->GetMaxStamina();
    const struct {
        int32_t stamina;
        bool holds;
    } cases[] = {{max, true}, {max / 2, false}, {max / 10, true}, {max / 5, false}};
    for (const auto& c : cases) {
        C(0)->GetWork()->stamina = c.stamina;
        EXPECT_EQ(rule.CheckAttack(attack, C(0)) != -2, c.holds) << c.stamina << " of " << max;
    }
}

TEST_F(RunRuleRigTest, CharaSearchFindsTheNearestOpponentInsideTheArea)
{
    RunAttackRule attack;
    attack.checks = uint64_t{1} << 18;
    // The area's last field repeats the bit of the check it belongs to. Its x range of 0 to 10 is
    // in steps of 0.6, so it reaches from the runner to 6.0 ahead, with the far end left out; z is
    // open on both sides.
    attack.areas.push_back(RunCheckArea{0, 10, kAIAreaOpen, kAIAreaOpen, 1 << 18});
    // The opponents are first sent far behind, so that a hit can come just from the one placed
    // next.
    for (int32_t p = 1; p < 4; ++p)
        C(p)->SetPosition(CharacterVec3{-50.0f, 0.0f, 0.0f});
    C(2)->SetPosition(CharacterVec3{15.0f, 0.0f, 0.0f});
    EXPECT_EQ(rule.CheckAttack(attack, C(0)), 2) << "5.0 ahead is inside";
    C(2)->SetPosition(CharacterVec3{16.0f, 0.0f, 0.0f});
    EXPECT_EQ(rule.CheckAttack(attack, C(0)), -2) << "6.0 = 0.6 x 10 is outside";
    C(2)->SetPosition(CharacterVec3{9.5f, 0.0f, 0.0f});
    EXPECT_EQ(rule.CheckAttack(attack, C(0)), -2) << "0.5 behind is outside";
    // Player 2 is 2.0 ahead and player 3 is 1.0 ahead. The answer 3 shows that distance decides,
    // not the order of the player numbers.
    C(2)->SetPosition(CharacterVec3{12.0f, 0.0f, 0.0f});
    C(3)->SetPosition(CharacterVec3{11.0f, 0.0f, 0.0f});
    EXPECT_EQ(rule.CheckAttack(attack, C(0)), 3) << "the nearest";
}

TEST_F(RunRuleRigTest, MoveRuleWithCharaSearchAndGimmickSearchNeverHolds)
{
    RunMoveRule move;
    move.checks = (uint64_t{1} << 11) | (uint64_t{1} << 17);
    move.points = {5, 5, 5, 5};
    // An opponent stands 1.0 ahead, so the -2 does not come from an empty course.
    C(1)->SetPosition(CharacterVec3{11.0f, 0.0f, 0.0f});
    EXPECT_EQ(rule.EvaluateMove(move, C(0), 1), -2);
    RunMoveRule none;
    none.checks = 1;
    // Four different values show which one is picked: the runner's grade 3 is the index, so the
    // result is 4.
    none.points = {1, 2, 3, 4};
    EXPECT_EQ(rule.EvaluateMove(none, C(0), 0), 4) << "the points of the runner's grade";
    RunMoveRule empty;
    EXPECT_EQ(rule.EvaluateMove(empty, C(0), 0), -2) << "no checks, result 0";
}

TEST_F(RunRuleRigTest, AReactionLetsItsButtonGoOnItsLastFrame)
{
    // ContinueFrame 2 is the shortest reaction that can both press and let go. Without the release
    // on its last frame, reactions following one another would keep 0x20 down and the second would
    // not be a new press.
    AIPackageScope package({{"Param.json", "[{\"Level\":\"OP\"},{\"Level\":\"G3\"},{\"Level\":\"G2\"},"
                                           "{\"Level\":\"G1\",\"ReactionXMAX\":\"10\"}]"},
                            {"Run_Reaction.json", "[{\"Situation\":\"Dirt\",\"Action\":\"UseItem\","
                                                  "\"ContinueFrame\":\"2\",\"Level4\":\"100\"}]"}});
    rule.LoadRuleData();
    rule.LoadParam();
    const ai_test::SegmentFlagsScope muddy(0x200);
    // The rig's phase counter stays 0: player 0 plans every frame.
    EXPECT_EQ(rule.Think(C(0)) & 0x20, 0x20) << "pressed";
    EXPECT_EQ(rule.Think(C(0)) & 0x20, 0) << "let go on the reaction's last frame";
    EXPECT_EQ(rule.Think(C(0)) & 0x20, 0x20) << "the next reaction is a new press";
}

// In every section after the first the runner waits out the first 140 frames the race rule
// counts in play, forgetting its plan; the first section has no such wait.
TEST_F(RunRuleRigTest, ALaterSectionsFirstFramesOfPlayKeepTheRunnerIdle)
{
    const struct {
        int32_t section, frames;
        bool idle;
    } cases[] = {{0, 0, false}, {1, 0, true}, {1, 139, true}, {1, 140, false}, {4, 10, true}};
    for (const auto& c : cases) {
        rig->sequence.section = c.section;
        rig->sequence.runPlayFrames = c.frames;
        // Both leftovers are planted again for each case, because an idle frame wipes them. Idle
        // means all three signs together: word 0, plan 0 and flag 2 cleared.
        C(0)->SetAiWord(7, 0x16);
        C(0)->SetAiFlag(2, true);
        const uint16_t word = rule.Think(C(0));
        EXPECT_EQ(word == 0 && C(0)->GetAiWord(7) == 0 && !C(0)->GetAiFlag(2), c.idle)
            << "section " << c.section << " at play frame " << c.frames << ": word " << word;
    }
    rig->sequence.section = 0;
    rig->sequence.runPlayFrames = 0;
}

// The race's stage for the length of a test: its own background with the stage objects and
// back objects a test adds.
class RunStageRigTest : public RunRuleRigTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RunRuleRigTest::SetUp());
        // The hub is a singleton that outlives the test, so its background is remembered here and
        // put back in TearDown.
        saved = hub->GetBGManager();
        background = std::make_unique<gameBGManager>();
        background->Init();
        hub->SetBGManager(background.get());
    }
    void TearDown() override
    {
        // The hub gets its old background back before ours is released, so it never points at a
        // destroyed one. googletest runs TearDown even after a fatal failure in SetUp, hence the
        // null check.
        hub->SetBGManager(saved);
        if (background)
            background->Release();
        background.reset();
    }
    game_BackObject* AddBackObject(const char* name, float x, float z, bool drawable = true, bool leaving = false)
    {
        definitions.emplace_back();
        BackObjectDefinition& d = definitions.back();
        std::snprintf(d.objectName, sizeof d.objectName, "%s", name);
        BackObjectPlacement placement;
        placement.definition = &d;
        placement.position[0] = x, placement.position[2] = z;
        game_BackObject* object = game_BackObject::Create(placement, nullptr);
        // The object goes to the background's manager and is not deleted here; the returned
        // pointer is for looking at it.
        background->GetBackObjectManager()->AddObject(object);
        object->GetControl()->Set(ObjectCommonControl::kDrawable, drawable);
        object->GetControl()->Set(ObjectCommonControl::kDeleteRequested, leaving);
        return object;
    }
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager* saved = nullptr;
    std::unique_ptr<gameBGManager> background;
    // Placements keep pointers to these definitions. A deque does not move its elements when one
    // is added at the end, while a vector could and would leave earlier pointers dangling.
    std::deque<BackObjectDefinition> definitions;
};

// A perfect dash in front of a perfect floor is timed against the nearest shown
// "perfect_line001" ahead in the runner's lane; without one, against the floor probe's point.
TEST_F(RunStageRigTest, APerfectDashAimsAtTheNearestPerfectLineAhead)
{
    AIPackageScope package({{"Param.json", "[{\"Level\":\"OP\"},{\"Level\":\"G3\"},{\"Level\":\"G2\"},"
                                           "{\"Level\":\"G1\",\"ReactionXMAX\":\"10\"}]"},
                            {"Run_Reaction.json", "[{\"Situation\":\"Dirt\",\"Action\":\"PerfectDash\","
                                                  "\"ContinueFrame\":\"20\",\"Level4\":\"100\"}]"}});
    rule.LoadRuleData();
    rule.LoadParam();
    const ai_test::SegmentFlagsScope perfect(0x100);
    const float position[3] = {10.0f, 0.0f, 0.0f};
    // CheckReactions is called directly here, so the tracker is given the runner's position by
    // hand.
    rule.GetTracker(0).Update(nullptr, 0, position);
    // The first probe is 1.2 ahead (a reach of 6.0 in five steps).
    EXPECT_EQ(rule.CheckReactions(C(0)).command, 4);
    EXPECT_FLOAT_EQ(C(0)->GetAiPoint().x, 11.2f) << "no line: the probe's point";
    AddBackObject("perfect_line001", 9.0f, 0.0f);             // behind
    AddBackObject("perfect_line001", 11.0f, 0.7f);            // beyond 0.625 across
    AddBackObject("perfect_line002", 10.5f, 0.0f);            // another name
    AddBackObject("perfect_line001", 10.8f, 0.0f, false);     // not shown
    AddBackObject("perfect_line001", 10.9f, 0.0f, true, true);  // being removed
    // Both remaining lines lie within 0.625 across, at 4.0 and 2.5 ahead. The nearer one was added
    // last, so taking the first match would give 14.0 and not 12.5.
    AddBackObject("perfect_line001", 14.0f, -0.6f);
    AddBackObject("perfect_line001", 12.5f, 0.6f);
    EXPECT_EQ(rule.CheckReactions(C(0)).command, 4);
    EXPECT_FLOAT_EQ(C(0)->GetAiPoint().x, 12.5f) << "the nearest line that counts";
    float x = 0.0f;
    C(0)->SetPosition(CharacterVec3{20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(game_AIRule_Run::FindPerfectLine(C(0), &x)) << "every line behind";
}

// A stage object whose skip flag is set is no gimmick in the runner's lane.
TEST_F(RunStageRigTest, ASkippedObstacleIsNoGimmickInTheLane)
{
    auto* obstacle = new game_StageObject;
    obstacle->SetCategory(2);
    // Lane 2 is centred on z 0.625 and reaches 0.625 to each side; 0.3 is 0.325 off its centre.
    obstacle->GetPosition()[0] = 12.0f;
    obstacle->GetPosition()[2] = 0.3f;
    ASSERT_EQ(background->GetStageObjectManager()->AddObject(obstacle, false, false), 0);
    AIPackageScope package({{"Param.json", "[{\"Level\":\"OP\"},{\"Level\":\"G3\"},{\"Level\":\"G2\"},"
                                           "{\"Level\":\"G1\",\"MoveXMAX\":\"10\"}]"}});
    rule.LoadParam();
    C(0)->SetAiByte(2, 4);
    RunMoveRule move;
    move.checks = uint64_t{1} << 5;   // GimmickInLane, 6.0 ahead
    move.points = {7, 7, 7, 7};
    const float position[3] = {10.0f, 0.0f, 0.0f};
    rule.GetTracker(0).Update(nullptr, 0, position);
    // Lane 2 of four lies along z 0.625: the obstacle 2.0 ahead at z 0.3 is in it.
    EXPECT_EQ(rule.EvaluateMove(move, C(0), 2), 7);
    obstacle->SetSkipFlag(1);
    EXPECT_EQ(rule.EvaluateMove(move, C(0), 2), -2);
    // The skip flag is cleared again first, so that the -2 that follows is due to Kill alone.
    obstacle->SetSkipFlag(0);
    obstacle->Kill();
    EXPECT_EQ(rule.EvaluateMove(move, C(0), 2), -2) << "a dead one neither";
}

}  // namespace
