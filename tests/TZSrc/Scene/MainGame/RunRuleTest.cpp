// The race's rule on the character rig: the rig's real characters, its fake sequence set
// to the sub-phase a test needs, the rule stepped by hand. Arrival at a section's end is
// the characters' run-special status bit, scores their coin word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRun.h"
#include "support/CharacterRig.h"
#include "support/RuleValues.h"

namespace {

using chara_rig::CharacterRig;


// Holds the rig and one rule at a time. A test sets its rule values, calls Make, then writes
// sub-phase, scores and arrival bits by hand before each Update, as the fake sequence does not
// advance them for it.
class RunRule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig_.Ok()) << rig_.Error(); }

    // The rule made after the rule values are set (the lap count is read at construction).
    game_GameRuleRun& Make()
    {
        // A second call replaces the rule and destroys the earlier one, so a reference from a
        // previous Make must not be used afterwards.
        rule_ = std::make_unique<game_GameRuleRun>();
        rule_->Initialize();
        return *rule_;
    }
    // Dereferences without a check, so it suits the fixture's full set of four runners; the tests
    // with fewer runners build their own rig and look for null.
    gameCharacter& C(int32_t i) { return *rig_.Character(i); }
    void Arrive(int32_t i, bool on = true)
    {
        if (on)
            C(i).SetStatus(kStatusRunSpecial);
        else
            C(i).ClearStatus(kStatusRunSpecial);
    }
    void ArriveAll(bool on = true)
    {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            Arrive(i, on);
    }
    // The coin word has 16 bits, so scores must stay within 0 to 65535 or they wrap.
    void SetScore(int32_t i, int32_t score) { C(i).GetWork()->coins = static_cast<uint16_t>(score); }
    void Phase(int32_t sub) { rig_.sequence.subPhase = sub; }
    // One section raced to its end and closed as the sequence closes it; the stage word
    // written for the next one.
    int32_t RunSection(game_GameRuleRun& rule, int32_t* restarts)
    {
        // The order matters: all runners arrive, one update ends the section, a second checks that
        // the end is not taken twice, and CloseFinished then frees the rule for the next section.
        // Restart is added up after both updates, so a flag held for two frames would count as
        // two.
        Phase(kSubPlay);
        ArriveAll();
        rule.Update();
        *restarts += rule.restart;
        EXPECT_TRUE(rule.IsFinished());
        rule.Update();
        *restarts += rule.restart;
        rule.CloseFinished();
        // The arrival bits are taken back so that the next section does not start with everyone
        // already at its end.
        ArriveAll(false);
        return rule.stageWord;
    }

    RuleValues values_;
    CharacterRig rig_;
    // Declared last, so the rule is destroyed before the rig whose characters it works on.
    std::unique_ptr<game_GameRuleRun> rule_;
};

TEST_F(RunRule, OneLapRunsStagesOneToFiveThenTheRecapStage)
{
    game_GameRuleRun& rule = Make();
    EXPECT_EQ(rule.lapCount, 1);
    // The first entry is the stage set at the start; each section then adds the stage written for
    // the one after it, so five sections give six entries.
    std::vector<int32_t> stages{rule.stageWord};
    int32_t restarts = 0;
    for (int32_t section = 0; section < 5; ++section)
        stages.push_back(RunSection(rule, &restarts));
    EXPECT_EQ(stages, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rule.sectionIndex, 5);
    EXPECT_TRUE(rule.IsLastLapDone());
    // With a single lap there is no later lap to go back for, so the restart flag never comes up.
    EXPECT_EQ(restarts, 0);
    // The start, then one snapshot per section.
    EXPECT_EQ(rule.recap.snapshots.size(), 6u);
}

// The background loads the stage of the game state's stage id, and the stage's camera
// settings and back objects go by its record: the rule writes its stage to both, at the
// start and at every section's end.
TEST_F(RunRule, TheStageWordIsTheGameStatesStageIdAndRecord)
{
    GameState* state = GetGameState();
    // The rule writes into the shared match words, so the test keeps a copy and puts it back at
    // the end.
    const auto saved = state->match;
    // Zero is not a stage word the rule writes here, so the 1s below must come from Initialize.
    state->match.stageId = state->match.stageRecord = 0;
    game_GameRuleRun& rule = Make();
    EXPECT_EQ(state->match.stageId, 1);
    EXPECT_EQ(state->match.stageRecord, 1);
    // The id and the record count from one and the index from zero: stage 1 has index 0, and after
    // one section stage 2 has index 1.
    EXPECT_EQ(state->match.stageIndex, 0);
    int32_t restarts = 0;
    EXPECT_EQ(RunSection(rule, &restarts), 2);
    EXPECT_EQ(state->match.stageId, 2);
    EXPECT_EQ(state->match.stageRecord, 2);
    EXPECT_EQ(state->match.stageIndex, 1);
    state->match = saved;
}

TEST_F(RunRule, TwoLapsSkipTheStartSectionAndRestartOnOneFrame)
{
    // The value counts from zero: 1 stands for two laps.
    values_.Set(0, 1);
    game_GameRuleRun& rule = Make();
    EXPECT_EQ(rule.lapCount, 2);
    std::vector<int32_t> stages{rule.stageWord};
    int32_t restarts = 0;
    // Nine sections are raced, five in the first lap and four in the second. With the starting
    // stage that makes ten entries, and the last one is dropped below.
    for (int32_t section = 0; section < 9 && !rule.IsLastLapDone(); ++section)
        stages.push_back(RunSection(rule, &restarts));
    // The section of the last End is the recap's: the played ones are all but it.
    stages.pop_back();
    EXPECT_EQ(stages, (std::vector<int32_t>{1, 2, 3, 4, 5, 2, 3, 4, 5}));
    // The one restart belongs to the change of laps, from stage 5 back to stage 2. RunSection adds
    // the flag on each of its updates, so 1 also shows that it was up for a single frame.
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(rule.IsLastLapDone());
    EXPECT_EQ(rule.GetRoundIndex(), 2);
}

TEST_F(RunRule, TheSecondCourseVariantUsesStagesSevenToTwelve)
{
    // Value 4 picks the course. On the second one the stage is the section index plus 7, so index
    // 0 gives 7 and index 4 gives 11.
    values_.Set(4, 1);
    game_GameRuleRun& rule = Make();
    EXPECT_EQ(rule.GetStageNo(), 7);
    rule.sectionIndex = 4;
    EXPECT_EQ(rule.GetStageNo(), 11);
    // Index 6 is past the course's six stages; the result falls back to stage 1 and does not run
    // on to 13.
    rule.sectionIndex = 6;
    EXPECT_EQ(rule.GetStageNo(), 1);
}

TEST_F(RunRule, AnUnsetLapValueStillRacesOneLap)
{
    // By the usual count from zero, -1 would mean no lap at all, and the race would be over before
    // it began. The rule keeps at least one.
    values_.Set(0, -1);
    game_GameRuleRun& rule = Make();
    EXPECT_EQ(rule.lapCount, 1);
    EXPECT_FALSE(rule.IsLastLapDone());
}

TEST_F(RunRule, RunnersLeaveTwentyFramesApartInStartOrder)
{
    game_GameRuleRun& rule = Make();
    Phase(kSubPlay);
    // As after a section's end: no runner running, each with its start order.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        C(i).SetRunStatus(0);
        // The order runs against the slots, so player 3 leaves first and player 0 last. A release
        // that went by slot number would fail the frame checks.
        C(i).SetStartOrder(3 - i);
    }
    // The value -1 marks a runner still held. The frame is noted once, when the start order turns
    // to 255, which is how the rule marks a runner that has left.
    int32_t released[GameState::kPlayerCount] = {-1, -1, -1, -1};
    for (int32_t frame = 1; frame <= 100; ++frame) {
        rule.Update();
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (released[i] < 0 && C(i).GetStartOrder() == 255) {
                released[i] = frame;
                EXPECT_EQ(C(i).IsRaceActive(), 1);
                EXPECT_TRUE(C(i).IsStatus(0x2000000u));
            }
    }
    // Start order k leaves on the first frame whose count exceeds 20 k (the count starts
    // at 0 on frame 1): order 0 on frame 2, order 2 on frame 42.
    EXPECT_EQ(released[3], 2);
    EXPECT_EQ(released[2], 22);
    // In general order k leaves on frame 20 k + 2, so order 3 leaves on 62, well inside the 100
    // frames played.
    EXPECT_EQ(released[1], 42);
    EXPECT_EQ(released[0], 62);
}

TEST_F(RunRule, HeldRunnersAreShownButNotRacing)
{
    game_GameRuleRun& rule = Make();
    Phase(kSubPlay);
    C(1).SetRunStatus(0);
    // Order 3 needs a count above 60, so after a single update this runner is certain to be still
    // waiting.
    C(1).SetStartOrder(3);
    // Set beforehand to show that holding a runner clears it, which lets the next section accept a
    // new run-out vector.
    rule.afterGoal[1].runOutTaken = 1;
    rule.Update();
    EXPECT_EQ(C(1).IsRaceActive(), 0);
    EXPECT_EQ(C(1).IsHudVisible(), 1);
    EXPECT_EQ(C(1).IsEnabled(), 1);
    EXPECT_EQ(rule.afterGoal[1].runOutTaken, 0);
}

TEST_F(RunRule, EqualScoresShareTheBetterRank)
{
    game_GameRuleRun& rule = Make();
    // A rank is the number of higher scores: both 300s get 0, the 200 has two above it and gets 2,
    // the 100 gets 3. Rank 1 stays empty after a tie for first.
    const int32_t scores[GameState::kPlayerCount] = {200, 300, 100, 300};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, scores[i]);
    rule.UpdateRanks();
    EXPECT_EQ(C(1).GetScoreRank(), 0);
    EXPECT_EQ(C(3).GetScoreRank(), 0);
    EXPECT_EQ(C(0).GetScoreRank(), 2);
    EXPECT_EQ(C(2).GetScoreRank(), 3);
}

TEST_F(RunRule, RanksLeaveTheLanesAlone)
{
    game_GameRuleRun& rule = Make();
    int32_t lanes[GameState::kPlayerCount];
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        // The lanes are read before the ranks change. The scores rise with the slot, so the ranks
        // come out reversed, and a lane that followed the rank would differ.
        lanes[i] = C(i).GetLane();
        SetScore(i, 100 * (i + 1));
    }
    rule.UpdateRanks();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_EQ(C(i).GetScoreRank(), GameState::kPlayerCount - 1 - i) << "player " << i;
        EXPECT_EQ(C(i).GetRank(), C(i).GetScoreRank()) << "player " << i;
        EXPECT_EQ(C(i).GetLane(), lanes[i]) << "player " << i;
    }
}

TEST_F(RunRule, RunningOrderByStartOrderThenByDistance)
{
    game_GameRuleRun& rule = Make();
    const float xs[GameState::kPlayerCount] = {10.0f, 30.0f, 20.0f, 0.0f};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        // A start order of 255 means the runner has left, so those three are sorted by x: 30, 20,
        // 10. Player 3 stands at x 0 and would be last by distance.
        C(i).SetStartOrder(255);
        C(i).SetPosition(CharacterVec3{xs[i], 0.0f, 0.0f});
    }
    // Player 3 is still held with start order 0: it takes the first place.
    C(3).SetStartOrder(0);
    rule.UpdateRunningOrder();
    EXPECT_EQ(C(3).GetSectionOrder(), 0);
    EXPECT_EQ(C(1).GetSectionOrder(), 1);
    EXPECT_EQ(C(2).GetSectionOrder(), 2);
    EXPECT_EQ(C(0).GetSectionOrder(), 3);
}

TEST_F(RunRule, TakingTheLeadWithASpeedBuffIsAnnounced)
{
    game_GameRuleRun& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        C(i).SetStartOrder(255);
        C(i).SetPosition(CharacterVec3{static_cast<float>(i), 0.0f, 0.0f});
    }
    // The first call settles who leads, player 3 at x 3. The announcement depends on a change of
    // leader, so there must be an earlier order to compare with.
    rule.UpdateRunningOrder();
    ASSERT_EQ(C(3).GetSectionOrder(), 0);
    rig_.sound.lines.clear();
    // The buff has to be active when the lead changes hands; the move to x 10 below then puts
    // player 0 ahead of player 3.
    C(0).AddBuff(kBuffSpeedFloor, 100, 1, 0, 0);
    C(0).SetPosition(CharacterVec3{10.0f, 0.0f, 0.0f});
    rule.UpdateRunningOrder();
    EXPECT_EQ(C(0).GetSectionOrder(), 0);
    EXPECT_NE(std::find(rig_.sound.lines.begin(), rig_.sound.lines.end(), "live 5200"), rig_.sound.lines.end());
    // Keeping the lead says nothing more.
    rig_.sound.lines.clear();
    rule.UpdateRunningOrder();
    EXPECT_EQ(std::find(rig_.sound.lines.begin(), rig_.sound.lines.end(), "live 5200"), rig_.sound.lines.end());
}

TEST_F(RunRule, TheSectionEndWaitsForTheGiveUpAndIsSeenOnce)
{
    game_GameRuleRun& rule = Make();
    Phase(kSubPlay);
    ArriveAll();
    // All four have arrived, but an open menu holds the section's end back. The arrival bits stay
    // set, so the first update after the menu closes ends it.
    rig_.sequence.menuState = 1;
    rule.Update();
    EXPECT_FALSE(rule.IsFinished());
    rig_.sequence.menuState = 0;
    rule.Update();
    EXPECT_TRUE(rule.IsFinished());
    EXPECT_EQ(rule.sectionIndex, 1);
    rule.Update();
    EXPECT_EQ(rule.sectionIndex, 1) << "not counted again before the sequence closes it";
    // A runner still racing holds the section open.
    rule.CloseFinished();
    Arrive(2, false);
    rule.Update();
    EXPECT_FALSE(rule.IsFinished());
}

TEST_F(RunRule, PlacementUsesTheStartGates)
{
    game_GameRuleRun& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).SetStartGate(i);
    rule.SetStartPosition();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        // Checked before the pose is taken, since taking it is what would use up the request.
        ASSERT_TRUE(rig_.sequence.IsPlayerPosePending(i));
        float pose[3] = {};
        rig_.sequence.TakePlayerPose(pose, i);
        EXPECT_FLOAT_EQ(pose[0], -7.5f);
        // The gates lie 1.25 apart: 1.6, 0.35, -0.9 and -2.15 for gates 0 to 3, all at the same
        // -7.5.
        EXPECT_FLOAT_EQ(pose[1], 1.6f - 1.25f * static_cast<float>(i));
    }
}

TEST_F(RunRule, EachRunnerGetsItsOwnStartGateWhenPlaced)
{
    game_GameRuleRun& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).SetStartGate(3);
    rule.SetStartPosition();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_EQ(C(i).GetStartGate(), i) << "four runners: gates 0..3 in slot order";
        float pose[3] = {};
        rig_.sequence.TakePlayerPose(pose, i);
        EXPECT_FLOAT_EQ(pose[1], 1.6f - 1.25f * static_cast<float>(i));
    }
}

// Fewer than four runners leave gate 0 empty: the runners take gates 1.. in slot order,
// whichever slots are left out, and stand behind them.
void ExpectGatesWith(std::initializer_list<int32_t> absent)
{
    // Builds its own rig because the fixture's has all four runners. A failed ASSERT leaves this
    // function but not the calling test, so a second call in that test still runs.
    RuleValues values;
    chara_rig::RigSetup setup;
    // The slots are chosen before the rig is built, since it makes its characters from the setup.
    for (const int32_t slot : absent)
        setup.codes[slot] = "";
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    game_GameRuleRun rule;
    rule.Initialize();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (gameCharacter* c = rig.Character(i))
            c->SetStartGate(0);
    rule.SetStartPosition();
    // Counts the runners met so far, not the slots: without slots 1 and 3, slot 0 takes gate 1 at
    // 0.35 and slot 2 takes gate 2 at -0.9.
    int32_t gate = 1;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = rig.Character(i);
        if (c == nullptr) {
            EXPECT_FALSE(rig.sequence.IsPlayerPosePending(i)) << "slot " << i << " takes no part";
            continue;
        }
        EXPECT_EQ(c->GetStartGate(), gate) << "slot " << i;
        ASSERT_TRUE(rig.sequence.IsPlayerPosePending(i)) << "slot " << i;
        float pose[3] = {};
        rig.sequence.TakePlayerPose(pose, i);
        EXPECT_FLOAT_EQ(pose[1], 1.6f - 1.25f * static_cast<float>(gate)) << "slot " << i;
        ++gate;
    }
}

TEST(RunRuleFewerRunners, ThreeRunnersTakeGatesOneToThree)
{
    // The first call leaves slots 1, 2 and 3, whose gates equal their slot numbers. The second
    // leaves 0, 1 and 3, where they differ, so both are needed.
    ExpectGatesWith({0});
    ExpectGatesWith({2});
}

TEST(RunRuleFewerRunners, TwoRunnersTakeGatesOneAndTwo) { ExpectGatesWith({1, 3}); }

// The last slot alone moves up to gate 1, not to the gate of its own number.
TEST(RunRuleFewerRunners, ALoneRunnerTakesGateOne) { ExpectGatesWith({0, 1, 2}); }

TEST_F(RunRule, TheRunOutVectorIsTakenOncePerSection)
{
    game_GameRuleRun& rule = Make();
    const float first[3] = {0.2f, 0.0f, 0.1f};
    const float second[3] = {0.5f, 0.0f, 0.5f};
    rule.SetRunRecapPoint(1, first);
    // The second vector differs in both parts, so the checks below would show even a partial
    // overwrite.
    rule.SetRunRecapPoint(1, second);
    EXPECT_FLOAT_EQ(rule.afterGoal[1].vx, 0.2f);
    EXPECT_FLOAT_EQ(rule.afterGoal[1].vz, 0.1f);
    rule.SetRunRecapPoint(7, second);  // no such player: nothing
}

TEST_F(RunRule, AfterTheGoalARunnerMovesByItsRunOut)
{
    game_GameRuleRun& rule = Make();
    Phase(kSubPlay);
    C(0).SetPosition(CharacterVec3{5.0f, 0.0f, 1.0f});
    // While the runner is racing, this call copies its position into the record. Without it the
    // run-out would start from wherever the record was before.
    rule.UpdateAfterGoal();  // still racing: the record follows the runner
    EXPECT_FLOAT_EQ(rule.afterGoal[0].x, 5.0f);
    const float out[3] = {0.25f, 0.0f, 0.0f};
    rule.SetRunRecapPoint(0, out);
    Arrive(0);
    // Two calls add the vector twice: 5.0 + 2 x 0.25 = 5.5, with z unchanged as its part is zero.
    rule.UpdateAfterGoal();
    rule.UpdateAfterGoal();
    EXPECT_FLOAT_EQ(C(0).GetPosition()->x, 5.5f);
    EXPECT_FLOAT_EQ(C(0).GetPosition()->z, 1.0f);
}

TEST_F(RunRule, SteeringAfterTheGoalKeepsTheHeadingOfAStandingRunner)
{
    game_GameRuleRun& rule = Make();
    RunAfterGoalRecord& r = rule.afterGoal[0];
    r.x = 270.0f;
    r.z = 0.0f;
    // With no velocity there is no direction to take a heading from, and normalising a zero vector
    // would give NaN. The heading must stay, and the runner gets a speed of 0.08 from it.
    r.vx = r.vy = r.vz = 0.0f;
    r.heading = 0.6108653f;
    C(0).ClearStatus(kStatusFacesRight);  // facing on: no turn-around either
    rule.SteerAfterGoal(0);
    EXPECT_FALSE(std::isnan(r.heading));
    EXPECT_FLOAT_EQ(r.heading, 0.6108653f);
    EXPECT_FALSE(std::isnan(r.vx));
    EXPECT_NEAR(std::hypot(r.vx, r.vz), 0.08f, 1e-6f);
}

TEST_F(RunRule, SteeringAfterTheGoalFollowsTheWaypointsAndStops)
{
    game_GameRuleRun& rule = Make();
    RunAfterGoalRecord& r = rule.afterGoal[0];
    r.x = 272.0f;
    r.z = 0.0f;
    r.vx = 0.1f;
    r.vz = 0.0f;
    r.heading = 0.6108653f;
    // SteerAfterGoal changes the velocity and leaves the position to its caller, so the test adds
    // it up itself. The frame limit ends the loop for a runner that circles a waypoint without
    // reaching it.
    for (int32_t frame = 0; frame < 2000 && r.waypoint < 5; ++frame) {
        rule.SteerAfterGoal(0);
        r.x += r.vx;
        r.z += r.vz;
    }
    EXPECT_EQ(r.waypoint, 5);
    // Reaching waypoint 5 ends the run-out: the runner is disabled and its HUD hidden, so it does
    // not stay standing in view.
    EXPECT_EQ(C(0).IsEnabled(), 0);
    EXPECT_EQ(C(0).IsHudVisible(), 0);
}

TEST_F(RunRule, TheRuleFactoryMakesTheRaceForTheRaceAndUnknownTypes)
{
    // Types 0 and 9 stand for values the factory does not know; they get the race as well, so the
    // caller still receives a rule. The unique_ptr takes over the object returned.
    for (const int32_t type : {int32_t{kGameTypeRun}, 0, 9}) {
        std::unique_ptr<game_GameRuleBase> rule(CreateGameRule(type));
        EXPECT_NE(dynamic_cast<game_GameRuleRun*>(rule.get()), nullptr) << type;
    }
}

// ---- The last stretch ----

TEST_F(RunRule, HistoryOfTheLeaderEndsAtOne)
{
    game_GameRuleRun& rule = Make();
    SetScore(0, 50);
    SetScore(1, 120);
    SetScore(2, 0);
    SetScore(3, 80);
    // The ranks come first because History divides by the score of the leader, found by rank. The
    // snapshot then records the scores as the end of the history.
    rule.UpdateRanks();
    rule.recap.AddSnapshot(&rig_.Manager());
    EXPECT_FLOAT_EQ(rule.recap.History(&rig_.Manager(), 1, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(rule.recap.History(&rig_.Manager(), 3, 1.0f), 80.0f / 120.0f);
    // Half way, player 3 has 40 of its 80 points but is still measured against the leader's final
    // 120. Dividing by the leader's own half way score of 60 would give the same 2/3 as at the
    // end.
    EXPECT_FLOAT_EQ(rule.recap.History(&rig_.Manager(), 3, 0.5f), 40.0f / 120.0f);
}

TEST_F(RunRule, HistoryWithALeaderWithoutPointsIsZero)
{
    game_GameRuleRun& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, 0);
    // All four tie at rank 0 with no points, so the division would be 0 / 0; History has to give 0
    // instead of NaN, which would spoil later comparisons.
    rule.UpdateRanks();
    rule.recap.AddSnapshot(&rig_.Manager());
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const float v = rule.recap.History(&rig_.Manager(), i, 1.0f);
        EXPECT_FALSE(std::isnan(v)) << i;
        EXPECT_EQ(v, 0.0f) << i;
    }
}

TEST_F(RunRule, MarginIsTheLeadOrTenThousandOrZeroForATie)
{
    game_GameRuleRun& rule = Make();
    const int32_t scores[GameState::kPlayerCount] = {300, 120, 100, 50};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, scores[i]);
    rule.UpdateRanks();
    // The margin is the score of rank 0 less that of rank 1: 300 - 120.
    EXPECT_EQ(rule.recap.Margin(&rig_.Manager()), 180);
    // A shared first place: no lead at all.
    SetScore(1, 300);
    rule.UpdateRanks();
    EXPECT_EQ(rule.recap.Margin(&rig_.Manager()), 0);
    // Rank 0 alone with nobody of rank 1 (the others share rank 2 here by hand).
    SetScore(1, 120);
    rule.UpdateRanks();
    // Written after UpdateRanks, which would work it out anew from the scores. It leaves no runner
    // at rank 1, and 10000 then stands for a lead without a runner-up, apart from the 0 of a tie.
    C(1).SetRank(2);
    EXPECT_EQ(rule.recap.Margin(&rig_.Manager()), 10000);
}

TEST_F(RunRule, TheCornerGivesTheInnerLaneToTheLaterSlotOnATie)
{
    game_GameRuleRun& rule = Make();
    // With all scores equal, the order of the slots is the one thing left that can decide the
    // lanes.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, 100);
    rule.UpdateRanks();
    rule.recap.AddSnapshot(&rig_.Manager());
    rule.SetRecapActive(1);
    Phase(kSubResultShow);
    rule.recap.Update(&rig_.Manager(), rule.lapCount);
    // Every value is 0 on the corner's first frame (no progress yet, score curve or the
    // style curve alike): the later slot takes the inner lane.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_EQ(rule.recap.runners[i].value, 0.0f) << i;
        EXPECT_EQ(rule.recap.runners[i].lane, GameState::kPlayerCount - 1 - i) << i;
    }
    EXPECT_EQ(rule.recap.phase, RunRecap::kPhaseCorner);
    // One update has entered the corner and counted one frame, so the lanes are already given out
    // on the first frame.
    EXPECT_EQ(rule.recap.counter, 1u);
}

TEST_F(RunRule, TheFinishCueSaysHowCloseItWas)
{
    struct Case {
        int32_t scores[GameState::kPlayerCount];
        const char* cue;
    } cases[] = {
        {{400, 100, 90, 80}, "live 1700"},  // a lead above 150 per lap
        {{300, 300, 90, 80}, "live 1740"},  // a tie: margin 0, a close finish
        {{200, 170, 90, 80}, "live 1740"},  // a lead below 50 per lap
        {{200, 100, 90, 80}, "live 1710"},  // between: the leader passed nobody
    };
    for (const Case& c : cases) {
        // Each case gets a new rule, so snapshots and recap state from the previous one cannot
        // affect its cue.
        game_GameRuleRun& rule = Make();
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            SetScore(i, c.scores[i]);
        rule.UpdateRanks();
        rule.recap.AddSnapshot(&rig_.Manager());
        rule.SetRecapActive(1);
        // The recap is put straight into its last part, skipping the corner. The lanes that the
        // corner would have given out are therefore written by hand.
        rule.recap.phase = RunRecap::kPhaseStraight;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            rule.recap.runners[i].lane = i;
        Phase(kSubExtraComment);
        rig_.sequence.phaseFrame = 0;
        // The sound record belongs to the rig and outlives the rule, so a cue from the case before
        // would otherwise be found again.
        rig_.sound.lines.clear();
        rule.recap.Update(&rig_.Manager(), rule.lapCount);
        EXPECT_NE(std::find(rig_.sound.lines.begin(), rig_.sound.lines.end(), c.cue), rig_.sound.lines.end())
            << c.cue;
    }
}

// The result pose waits for the match camera: while its avatar camera sweeps along its path
// nobody is asked to cheer; on the path's last segment the runners are asked in turn.
TEST_F(RunRule, TheResultPoseCheersOnceTheMatchCameraReachesItsPathsEnd)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // Kept so that the rig gets its own camera manager back at the end.
    game_MainCameraManager* rigCamera = hub->GetMainCameraManager();
    game_MainCameraManager camera;
    camera.Init();
    hub->SetMainCameraManager(&camera);
    game_AvatarCamera* avatar = camera.GetAvatarCameras()->GetCamera();
    ASSERT_NE(avatar, nullptr);
    CameraPathKey key;
    key.distance = 10.0f;
    key.fieldOfView = 45.0f;
    key.speed = 0.1f;
    // Four equal keys are enough, since what counts here is how far along the path the camera is
    // and not where it looks.
    avatar->AddPath({key, key, key, key});
    avatar->PlayPath(0, 0);

    game_GameRuleRun& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, 100 * (i + 1));
    rule.UpdateRanks();
    rule.recap.AddSnapshot(&rig_.Manager());
    rule.SetRecapActive(1);
    rule.recap.phase = RunRecap::kPhaseStraight;
    Phase(kSubResultPose);
    rule.recap.Update(&rig_.Manager(), rule.lapCount);
    EXPECT_FALSE(rig_.sequence.IsPlayerActionPending(0)) << "the camera is still on its way";
    // Jumps to the last segment instead of stepping the camera there. The assertion confirms that
    // this counts as the end, so the second recap update differs from the first in nothing but the
    // camera.
    avatar->SetPathPosition(2, 0);
    ASSERT_TRUE(avatar->IsPathAtEnd());
    rule.recap.Update(&rig_.Manager(), rule.lapCount);
    EXPECT_TRUE(rig_.sequence.IsPlayerActionPending(0)) << "the first runner is asked to cheer";

    // The local camera manager dies with this test, so the hub has to point back to the rig's
    // before it is released.
    hub->SetMainCameraManager(rigCamera);
    camera.Release();
}

}  // namespace
