// The ball games' rules on the character rig: its real characters, its fake sequence,
// items and event items, each rule stepped by hand. Balls are the fake items (the items in
// play are not built yet), so a Basket run is tested step by step rather than to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/BallGameThrower.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRedorore.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "support/CharacterRig.h"
#include "support/FakeBackground.h"
#include "support/FakeItems.h"
#include "support/RuleValues.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;


// Setup for a rig of the given game type with the first `players` slots filled. The codes of the
// slots from `players` on are emptied: with 3 players only slot 3 is cleared, and the dodgeball
// rule then starts its place counter at 3 instead of 4.
RigSetup RigFor(int32_t type, int32_t players = GameState::kPlayerCount)
{
    RigSetup setup;
    setup.gameType = type;
    for (int32_t i = players; i < GameState::kPlayerCount; ++i)
        setup.codes[i].clear();
    return setup;
}

// A ball whose motion, position and score words a test sets; what the goal does to it is
// counted.
class TestBall : public gameItem {
public:
    void SetActive(int32_t on) override { active = on; }
    int32_t GetId() const override { return 7; }
    int32_t GetKind() const override { return kind; }
    // A thrown ball still has its owner but is not held. With the defaults (holder 0, thrown) the
    // goal therefore sees a free ball whose scorer is player 0.
    bool IsHeld() const override { return holder >= 0 && !thrown; }
    bool IsThrown() const override { return thrown; }
    int32_t GetOwnerPlayer() const override { return holder; }
    int32_t GetState() const override { return state; }
    bool GetPosition(float out[3]) const override
    {
        std::copy(position, position + 3, out);
        return true;
    }
    void GetPreviousPosition(float out[3]) const override { std::copy(previous, previous + 3, out); }
    // Hands out the live array, not a copy, so whatever a caller writes through the pointer
    // changes this ball's motion.
    float* GetMoveVector() override { return move; }
    void GetSize(float out[3]) const override { std::copy(size, size + 3, out); }
    int32_t GetPointValue() const override { return points; }
    float GetScoreFactor() const override { return factor; }
    void SetScoreFactor(float value) override { factor = value; }
    // Both goal reactions only count. Position, motion and state stay as the test set them, so the
    // same ball can be sent into the goal again without being set up anew.
    void DropThroughGoal(const float[3]) override { ++drops; }
    void BounceOffRim(const float[3], int32_t) override { ++rimOuts; }

    // The defaults describe an ordinary ball thrown by player 0 and worth 100 points at factor 1,
    // so a plain goal adds exactly 100 to that player's score.
    int32_t active = 0, kind = item_basketball, holder = 0, state = 29, points = 100;
    bool thrown = true;
    float position[3] = {}, previous[3] = {}, move[3] = {}, size[3] = {0.2f, 0.2f, 0.2f};
    float factor = 1.0f;
    int32_t drops = 0, rimOuts = 0;
};

// ---- Basket ---------------------------------------------------------------------------------

class BasketRule : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use the rig's
    // characters without checking them again.
    void SetUp() override { ASSERT_TRUE(rig_.Ok()) << rig_.Error(); }
    // The sequence state holds a plain pointer to the rule. rule_ is declared after rig_ and so is
    // destroyed before it; clearing the pointer here keeps the rig from being torn down with a
    // pointer to a dead rule.
    void TearDown() override { rig_.sequence.GetState()->rule = nullptr; }
    // Builds a rule from the option values as they stand now, so a test sets values_ before
    // calling this. The sequence is then pointed at the new rule, because calls made through the
    // sequence reach it there. A second call destroys the earlier rule, and references to that one
    // must not be used any more.
    game_GameRuleBasket& Make()
    {
        rule_ = std::make_unique<game_GameRuleBasket>();
        rule_->Initialize();
        rig_.sequence.GetState()->rule = rule_.get();
        return *rule_;
    }
    gameCharacter& C(int32_t i) { return *rig_.Character(i); }
    // The score lives in the character's 16-bit coins word, so a test value has to lie in
    // 0..65535; a larger one would wrap in the cast.
    void SetScore(int32_t i, int32_t score) { C(i).GetWork()->coins = static_cast<uint16_t>(score); }

    // Declared ahead of the rig, so the option values exist before the rig is built and outlive
    // both it and the rule.
    RuleValues values_;
    CharacterRig rig_{RigFor(3)};
    std::unique_ptr<game_GameRuleBasket> rule_;
};

TEST_F(BasketRule, TimeAndScoreOptionsGiveLimitAndTarget)
{
    // The valid rows fit (option + 1) * 3600 frames and (option + 1) * 100 points: time 9 gives
    // 36000 and score 8 gives 900. Time 10 and score 9 are the first options past the end, and
    // they give 0, as do the larger ones.
    struct Case {
        int32_t time, score, limit, target;
    } cases[] = {{0, 0, 3600, 100}, {9, 8, 36000, 900}, {10, 9, 0, 0}, {12, 20, 0, 0}};
    for (const Case& c : cases) {
        values_.Set(0, c.time);
        values_.Set(1, c.score);
        game_GameRuleBasket& rule = Make();
        EXPECT_EQ(rule.timeLimit, c.limit) << "time option " << c.time;
        EXPECT_EQ(rule.targetScore, c.target) << "score option " << c.score;
    }
}

TEST_F(BasketRule, StageIsEighteenPlusOptionFiveAndTheLoadedListsFirst)
{
    // 18 + 3 gives stage 21. The same number must also stand in the shared match state, with index
    // 0.
    values_.Set(5, 3);
    game_GameRuleBasket& rule = Make();
    EXPECT_EQ(rule.GetStageNo(), 21);
    EXPECT_EQ(GetGameState()->match.stageId, 21);
    EXPECT_EQ(GetGameState()->match.stageIndex, 0);
}

TEST_F(BasketRule, GoalPatternColumns)
{
    // The first draw of a match (column 0) always gives pattern 0.
    for (int32_t roll = 0; roll <= 99; ++roll)
        EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(0, roll), 0) << "roll " << roll;
    // Column 2: a roll of 0 reaches pattern 0's sum of 0; 71..99 pass every sum.
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(2, 0), 0);
    // The pattern picked is the first whose running sum reaches the roll. 20 stops at pattern 1,
    // 30 gets past patterns 1 and 2 and stops at 3, and 70 is the last roll that pattern 4 still
    // takes, so this column adds up to 70 and not 100.
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(2, 20), 1);
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(2, 30), 3);
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(2, 70), 4);
    for (int32_t roll = 71; roll <= 99; ++roll)
        EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(2, roll), -1) << "roll " << roll;
    // Column 1: 30, 30, 30, 0, 10.
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(1, 30), 0);
    // The running sums are 30, 60, 90, 90 and 100, and a roll equal to a sum still belongs to it:
    // 30 gives 0 and 31 gives 1. Pattern 3 adds nothing, so 91 goes from pattern 2 straight to 4.
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(1, 31), 1);
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(1, 90), 2);
    EXPECT_EQ(game_GameRuleBasket::PickGoalPattern(1, 91), 4);
    // Patterns 2 and 4 move the goal at the same pace in opposite directions, and pattern 1 lets
    // it stand.
    EXPECT_EQ(game_GameRuleBasket::GoalSpeed(2, 1), 1.0f / 30.0f);
    EXPECT_EQ(game_GameRuleBasket::GoalSpeed(4, 1), -1.0f / 30.0f);
    EXPECT_EQ(game_GameRuleBasket::GoalSpeed(1, 1), 0.0f);
}

TEST_F(BasketRule, ChanceDoublesAfterEveryMissedDrawAndReturnsToTen)
{
    values_.Set(2, 1);  // chance balls on
    values_.Set(0, 4);  // five minutes: not late by time
    game_GameRuleBasket& rule = Make();
    // Late in the match by score (40 of a target of 100), not yet at its end.
    SetScore(0, 50);
    // The score of 50 passes the bar of 40 but not the one of 100. This separates the two cases of
    // the test: late in the match, where the chance is drawn, and its very end, where the chance
    // ball is certain.
    ASSERT_TRUE(rule.IsNearEnd(90, 40));
    ASSERT_FALSE(rule.IsNearEnd(5, 100));
    std::set<int32_t> seen;
    bool returned = false;
    for (int32_t n = 0; n < 60; ++n) {
        // Read before the spawn, because SpawnBall itself changes the chance: each miss doubles it
        // and a chance ball puts it back.
        const int32_t before = rule.chancePercent;
        rule.SpawnBall(0);
        const gameItem* ball = rule.GetBall();
        ASSERT_NE(ball, nullptr);
        if (ball->GetKind() == item_chanceball_basket) {
            EXPECT_EQ(rule.chancePercent, 10) << "draw " << n;
            // A chance ball drawn at 10 leaves the value at 10 and would prove nothing. Only a
            // draw from a raised chance shows that the value really goes back.
            returned = returned || before != 10;
        } else {
            EXPECT_EQ(ball->GetKind(), item_basketball);
            // A run of misses goes 10, 20, 40, 80 and then 100, since 160 is cut to 100. These are
            // the five values the set is checked for below.
            EXPECT_EQ(rule.chancePercent, std::min(2 * before, 100)) << "draw " << n;
        }
        seen.insert(rule.chancePercent);
    }
    for (const int32_t value : seen)
        EXPECT_TRUE(value == 10 || value == 20 || value == 40 || value == 80 || value == 100) << value;
    EXPECT_TRUE(returned);
    // At the very end the ball is always a chance ball.
    SetScore(0, 100);
    // Set away from 10 so that the return to 10 can be seen after the forced chance ball.
    rule.chancePercent = 40;
    rule.SpawnBall(0);
    EXPECT_EQ(rule.GetBall()->GetKind(), item_chanceball_basket);
    EXPECT_EQ(rule.chancePercent, 10);
}

TEST_F(BasketRule, RanksShareEqualScoresAndSkip)
{
    // A rank counts from 0 and equals the number of players with a higher score. The two with 300
    // share rank 0, rank 1 is left out, 200 gets rank 2 and 0 gets rank 3.
    game_GameRuleBasket& rule = Make();
    const int32_t scores[4] = {300, 300, 200, 0};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, scores[i]);
    rule.UpdateRanks();
    const int32_t expected[4] = {0, 0, 2, 3};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        EXPECT_EQ(C(i).GetRank(), expected[i]) << "slot " << i;
}

// At the time limit the play monitor asks whether the lead is shared (the buzzer) and
// whether a ball is still in play (the time-up waits for a dead one).
TEST_F(BasketRule, TheLimitsTieBreakIsASharedLeadAndAnyLiveBallIsInPlay)
{
    game_GameRuleBasket& rule = Make();
    struct Case {
        int32_t scores[4];
        bool tie;
    };
    // Only the highest score matters: 300, 200, 200, 0 is no tie although second place is shared.
    // Four scores of 0 do tie, because 0 is then the lead, and a single player with 10 breaks
    // that.
    const Case cases[] = {
        {{300, 300, 200, 0}, true},
        {{0, 300, 200, 300}, true},
        {{300, 200, 200, 0}, false},
        {{0, 0, 0, 0}, true},
        {{0, 0, 0, 10}, false},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            SetScore(i, c.scores[i]);
        EXPECT_EQ(rule.IsTieBreak(), c.tie) << c.scores[0] << " " << c.scores[1] << " " << c.scores[2] << " "
                                            << c.scores[3];
    }
    EXPECT_FALSE(rule.IsBallInPlay()) << "no ball yet";
    rule.SpawnBall(1);
    EXPECT_TRUE(rule.IsBallInPlay());
    // -1 is the rule's mark for having no ball, and writing it here stands for losing the ball
    // during play.
    rule.ballId = -1;
    EXPECT_FALSE(rule.IsBallInPlay()) << "a lost ball is not in play";
}

TEST_F(BasketRule, AHolderInAShotKeepsPlayGoingAfterTheEnd)
{
    game_GameRuleBasket& rule = Make();
    rule.SpawnBall(1);
    chara_test::FakeItem* ball = rig_.items.Item(rule.ballId);
    ASSERT_NE(ball, nullptr);
    // The rule finds the player through the ball's holder, so player 1 must hold the ball for that
    // player's action to count below.
    ball->holder = 1;
    EXPECT_FALSE(rule.IsMatchOver()) << "play is not over yet";
    rule.SetTimeUp();
    // Action 125 is taken as a shot in progress and puts off the end even though time is up. Back
    // in action 0 the same player no longer does.
    C(1).SetAction(125);
    EXPECT_FALSE(rule.IsMatchOver());
    EXPECT_TRUE(rule.IsPlayGoingOn());
    C(1).SetAction(0);
    EXPECT_TRUE(rule.IsMatchOver());
    // No ball: the match waits.
    rule.ballId = -1;
    // Time is still up here, so it is the missing ball alone that keeps the match from being over.
    EXPECT_FALSE(rule.IsMatchOver());
}

TEST_F(BasketRule, AShotUnderWayKeepsPlayGoingAfterTheEnd)
{
    game_GameRuleBasket& rule = Make();
    rule.SpawnBall(1);
    rule.SetTimeUp();
    ASSERT_TRUE(rule.IsMatchOver());
    // Player 2 has no part in the ball, yet a shot counter above 0 is enough to hold the match
    // open. The check above has shown that the match would otherwise be over.
    C(2).GetWork()->shotCounter = 3;
    EXPECT_EQ(C(2).GetShotCounter(), 3);
    EXPECT_FALSE(rule.IsMatchOver()) << "a player's shot is still under way";
    C(2).ClearShotCounter();
    EXPECT_TRUE(rule.IsMatchOver());
}

TEST_F(BasketRule, TheThrowInClearsOnlyTheLatestScorersShotCounter)
{
    game_GameRuleBasket& rule = Make();
    rule.SpawnBall(1);
    // Everyone starts at 5, so a counter cleared for the wrong player shows up as well as one that
    // was not cleared.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).GetWork()->shotCounter = 5;
    // The goal writes its scorer at the current count, then the count moves on.
    rule.SetGoalEntry(2);
    rule.OnGoal();
    rule.Update();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        EXPECT_EQ(C(i).GetShotCounter(), i == 2 ? 0 : 5) << "slot " << i;

    // Past ten goals the table's last entry holds the scorer, and it is the one read.
    for (int32_t g = 1; g < 11; ++g) {
        // The entry is written at the current goal count, held at the last index. Goals 2 to 10
        // fill indexes 1 to 9 for player 1, and the eleventh, at g 10, overwrites index 9 with
        // player 3. The later read has to stop at index 9 in the same way.
        rule.SetGoalEntry(g == 10 ? 3 : 1);
        rule.OnGoal();
    }
    ASSERT_EQ(rule.goalCount, 11);
    C(1).GetWork()->shotCounter = 5;
    rule.Update();
    EXPECT_EQ(C(3).GetShotCounter(), 0) << "the eleventh goal's scorer";
    EXPECT_EQ(C(1).GetShotCounter(), 5);
}

TEST_F(BasketRule, ThrowInOffsetLiesInItsDiscAndRepeatsOnTheSameSeed)
{
    game_GameRuleBasket& rule = Make();
    rule.tuning->throwInSpeed[0] = 0.1f;
    rule.tuning->throwInSpeed[1] = 0.2f;
    rule.tuning->throwInSpeed[2] = 0.3f;
    rule.tuning->throwInRandomRange = 0.05f;
    auto draw = [&](std::vector<float>* out) {
        // Seeding the same generator again before each run of 50 makes both runs start from one
        // state, so the two lists must match exactly and not just lie in the same range.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 77);
        for (int32_t n = 0; n < 50; ++n) {
            float v[3];
            rule.ThrowInVelocity(v);
            const float dx = v[0] - 0.1f, dz = v[2] - 0.3f;
            // The offset is bounded by its distance on x and z together, not axis by axis: 0.04 on
            // both gives 0.0032, which is over 0.0025 and fails. The 1e-5 leaves room for float
            // rounding. The height takes no random part and is compared exactly.
            EXPECT_LE(dx * dx + dz * dz, 0.05f * 0.05f + 1e-5f) << "draw " << n;
            EXPECT_EQ(v[1], 0.2f);
            out->push_back(v[0]);
            out->push_back(v[2]);
        }
    };
    std::vector<float> first, second;
    draw(&first);
    draw(&second);
    EXPECT_EQ(first, second);
}

TEST_F(BasketRule, TuningIsReadFromTheStagesDebugKeys)
{
    game_GameRuleBasket& rule = Make();
    const nlohmann::json object = nlohmann::json::parse(R"({"DBG_ThrowInSpeed": [0.1, 0.2, 0.3],
        "DBG_ThrowInGravityMult": 0.5, "DBG_ThrowInRandomRange": 0.02, "DBG_BasketSpBallChargeFrame": 90,
        "DBG_Basket4thSpChargeMag": 1.5, "DBG_BasketSpBallReleaseChargeMax": 80,
        "DBG_DropBasketBallThrowVec": [1, 2, 3], "DBG_DropUfoBasketBallThrowVec": [4, 5, 6],
        "DBG_DropBasketBallGravityRate": 0.25, "Other": 1})");
    rule.ApplyDebugParam(&object);
    // A reference into the rule's own tuning, so the later ApplyDebugParam calls show through it
    // without fetching it again.
    const BasketTuning& t = *rule.GetBasketTuning();
    EXPECT_EQ(t.throwInSpeed[2], 0.3f);
    EXPECT_EQ(t.throwInGravityMult, 0.5f);
    EXPECT_EQ(t.throwInRandomRange, 0.02f);
    EXPECT_EQ(t.spBallChargeFrame, 90);
    EXPECT_EQ(t.fourthSpChargeMag, 1.5f);
    // The key holds a percentage and the field a fraction: 80 becomes 0.8. The other values are
    // taken over as written.
    EXPECT_FLOAT_EQ(t.spBallReleaseChargeMax, 0.8f);
    EXPECT_EQ(t.dropThrowVec[1], 2.0f);
    EXPECT_EQ(t.dropUfoThrowVec[2], 6.0f);
    EXPECT_EQ(t.dropGravityRate, 0.25f);
    // Keys not named keep their values; a non-number charge frame is the library's error.
    const nlohmann::json partial = nlohmann::json::parse(R"({"DBG_ThrowInGravityMult": 2})");
    rule.ApplyDebugParam(&partial);
    EXPECT_EQ(t.throwInGravityMult, 2.0f);
    EXPECT_EQ(t.dropGravityRate, 0.25f);
    const nlohmann::json bad = nlohmann::json::parse(R"({"DBG_BasketSpBallChargeFrame": "ninety"})");
    EXPECT_THROW(rule.ApplyDebugParam(&bad), nlohmann::json::type_error);
    // A vector of fewer than three numbers and a charge frame past its 16-bit field are
    // refused as the library's range error, before anything is read past them.
    for (const char* text : {R"({"DBG_ThrowInSpeed": [0.5]})", R"({"DBG_DropUfoBasketBallThrowVec": []})",
                             R"({"DBG_BasketSpBallChargeFrame": 1e10})", R"({"DBG_BasketSpBallChargeFrame": 40000})",
                             R"({"DBG_BasketSpBallChargeFrame": -32769})",
                             R"({"DBG_BasketSpBallChargeFrame": 18446744073709551615})"}) {
        // These texts parse without error, so the exception must come from ApplyDebugParam. 40000
        // and -32769 lie outside -32768..32767. The 20-digit number would turn into -1 if
        // converted to a signed type first and would then seem to fit, so the range has to be
        // checked on the unconverted value.
        const nlohmann::json refused = nlohmann::json::parse(text);
        EXPECT_THROW(rule.ApplyDebugParam(&refused), nlohmann::json::out_of_range) << text;
    }
    // The lowest 16-bit number is still accepted, which fixes the range check as inclusive at its
    // lower edge.
    const nlohmann::json edges = nlohmann::json::parse(R"({"DBG_BasketSpBallChargeFrame": -32768})");
    rule.ApplyDebugParam(&edges);
    EXPECT_EQ(t.spBallChargeFrame, -32768);
    // The sequence hands the stage's text through.
    const std::string text = R"({"DBG_DropBasketBallGravityRate": 0.75})";
    // Goes through the rule pointer that Make put in the sequence state, and takes raw text with
    // its length instead of a parsed object.
    rig_.sequence.ApplyDebugParam(text.data(), text.size());
    EXPECT_EQ(t.dropGravityRate, 0.75f);
}

TEST_F(BasketRule, PerGoalTableKeepsItsIndexInsideTheTable)
{
    game_GameRuleBasket& rule = Make();
    for (int32_t goal = 0; goal < 14; ++goal) {
        // The scorer has to be written before OnBasketGoal, because the entry's index is the goal
        // count at that moment. Goals 0 to 8 get entries of their own, and goals 9 to 13 all land
        // in entry 9.
        rig_.sequence.SetBasketGoalEntry(goal % 4);
        rig_.sequence.AddBasketCounter();
        rig_.sequence.OnBasketGoal();
    }
    EXPECT_EQ(rule.goalCount, 14);
    EXPECT_EQ(rig_.sequence.GetBasketCounter(), 14);
    rig_.sequence.ClearBasketCounter();
    EXPECT_EQ(rule.counter, 0);
    EXPECT_EQ(rule.resetRequested, 1);
    EXPECT_EQ(rule.GetGoalEntry(0), 0);
    EXPECT_EQ(rule.GetGoalEntry(8), 0);
    // The last entry holds the latest goal's scorer from the tenth goal on.
    EXPECT_EQ(rule.GetGoalEntry(9), 13 % 4);
    // An index outside the table gives -1, both just past the last entry and below 0, so a caller
    // can ask with an unchecked goal number.
    EXPECT_EQ(rule.GetGoalEntry(10), -1);
    EXPECT_EQ(rule.GetGoalEntry(-1), -1);
    EXPECT_EQ(rig_.sequence.GetBasketGoalEntry(100), -1);
}

TEST_F(BasketRule, ThrowInAfterAGoalSwapsSidesAndSpawnsTheNextBall)
{
    values_.Set(0, 4);  // five minutes: not late by time
    game_GameRuleBasket& rule = Make();
    // The first ball is thrown in for side 1, so the side expected after the goal is 0.
    rule.SpawnBall(1);
    const int32_t first = rule.ballId;
    // OnGoal only leaves a request. The following Update carries it out: it swaps the side, spawns
    // the new ball, restarts the gimmick timer and clears the request.
    rule.OnGoal();
    rig_.sequence.subPhase = 5;
    rule.Update();
    EXPECT_EQ(rule.side, 0);
    EXPECT_EQ(rule.resetRequested, 0);
    EXPECT_NE(rule.ballId, first);
    EXPECT_EQ(rule.gimmickTimer, game_GameRuleBasket::kGimmickFrames);
    // The new ball is launched for the throw-in (state 33, 176 frames).
    const std::string launch = "launch " + std::to_string(rule.ballId) + " 33 frames 176";
    EXPECT_NE(std::find(rig_.items.lines.begin(), rig_.items.lines.end(), launch), rig_.items.lines.end());
    // With play over the reset waits.
    rule.OnGoal();
    // Time runs out between the goal and the Update, so the request must still be standing
    // afterwards and no further throw-in starts.
    rule.SetTimeUp();
    rule.Update();
    EXPECT_EQ(rule.resetRequested, 1);
}

TEST_F(BasketRule, AStageWithoutItsThrowerPlacesNoneAndSaysSoOnce)
{
    chara_test::FakeBackground background;
    const float at[3] = {};
    // Capturing starts before the first call. The captured text is compared as a whole, so a
    // second message from the second call would fail the test.
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlaceBallThrower(&background, "NPC_Basket_Nobody", at, true, true), -1);
    EXPECT_EQ(PlaceBallThrower(&background, "NPC_Basket_Nobody", at, false, false), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "match: the stage defines no thrower \"NPC_Basket_Nobody\"; the ball is thrown without one\n");
}

TEST_F(BasketRule, StartPosesTakeTheSecondPairWithFewerPlayers)
{
    game_GameRuleBasket& rule = Make();
    // The poses and actions are left with the sequence as requests for each slot, and the test
    // takes them from there instead of looking at the characters.
    rule.SetStartPosition();
    float pose[3];
    rig_.sequence.TakePlayerPose(pose, 0);
    EXPECT_EQ(pose[0], 1.75f);
    EXPECT_EQ(pose[1], 2.6f);
    rig_.sequence.TakePlayerPose(pose, 3);
    EXPECT_EQ(pose[1], -2.2f);
    EXPECT_EQ(rig_.sequence.TakePlayerAction(2), 91);
}

// ---- The goal -------------------------------------------------------------------------------

class BasketGoal : public BasketRule {
protected:
    // The base set-up runs first so that the rig is checked. The goal is then put at z 0 with a
    // 0.5 by 0.5 footprint, which gives the ring tests known edges.
    void SetUp() override
    {
        BasketRule::SetUp();
        goal_.GetPosition()[2] = 0.0f;
        goal_.GetData()->ShapeSize[0] = goal_.GetData()->ShapeSize[2] = 0.5f;
    }
    void TearDown() override
    {
        // Debug parameters are shared beyond this fixture, so the freeze switch is put back to 0
        // here even if a test stopped early after setting it.
        SetDebugParam(game_StageObjectBasketGoal::kDebugAlwaysFreeze, 0);
        BasketRule::TearDown();
    }
    game_StageObjectBasketGoal goal_;
    TestBall ball_;
};

TEST_F(BasketGoal, MovesTurnsAndStandsAtTheCentre)
{
    // A negative speed moves the goal towards larger z: each update adds 0.3.
    goal_.SetMoveSpeed(-0.3f);
    EXPECT_TRUE(goal_.IsMovingUp());
    goal_.GetPosition()[2] = 0.9f;
    goal_.Update();
    // Within 0.15 of z 1: put at 1, still makes its step of 0.3, then stands 210 frames.
    EXPECT_FLOAT_EQ(goal_.GetPosition()[2], 1.3f);
    EXPECT_EQ(goal_.GetPauseTimer(), game_StageObjectBasketGoal::kPauseFrames);
    // These updates use up the whole pause without moving the goal, so the very next one takes a
    // step again.
    for (int32_t f = 0; f < game_StageObjectBasketGoal::kPauseFrames; ++f)
        goal_.Update();
    EXPECT_FLOAT_EQ(goal_.GetPosition()[2], 1.3f);
    // Twelve steps to 4.9, the thirteenth turns it at 5.
    for (int32_t f = 0; f < 13; ++f)
        goal_.Update();
    // 1.3 plus twelve steps of 0.3 is 4.9. The next step would reach 5.2, so the goal is held at
    // the limit and its direction turned round.
    EXPECT_EQ(goal_.GetPosition()[2], game_StageObjectBasketGoal::kMaxZ);
    EXPECT_FALSE(goal_.IsMovingUp());
    EXPECT_EQ(goal_.GetZone(), 2);
    // The goal has just turned, so without the freeze the next update would take it down from the
    // limit.
    goal_.Freeze();
    goal_.Update();
    EXPECT_EQ(goal_.GetPosition()[2], game_StageObjectBasketGoal::kMaxZ);
}

TEST_F(BasketGoal, HoopStatesDecideAnEnteringBall)
{
    // The goal writes its scorer and counter into the sequence's rule, so a rule must be in place
    // before a ball enters.
    game_GameRuleBasket& rule = Make();
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopRimOut);
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_EQ(ball_.rimOuts, 1);
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopClosed);
    goal_.OnBallEnter(&ball_, 0);
    // A closed hoop does nothing to the ball: the count is still 1 from the rim-out before it, and
    // no goal is scored.
    EXPECT_EQ(ball_.rimOuts, 1);
    EXPECT_FALSE(goal_.IsScored());
    // A ball rising in its hit state never scores.
    ball_.state = 26;
    ball_.move[1] = 0.1f;
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopRingTest);
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_FALSE(goal_.IsScored());
    // Both the state and the upward motion are changed back, after which the same ball scores in
    // the same hoop state.
    ball_.state = 29;
    ball_.move[1] = -0.1f;
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_TRUE(goal_.IsScored());
    EXPECT_EQ(ball_.drops, 1);
    EXPECT_EQ(C(0).GetScore(), 100);
    // The goal writes its scorer at the current goal count and counts the goal; the count
    // moves on when the goal is over.
    EXPECT_EQ(rule.GetGoalEntry(0), 0);
    EXPECT_EQ(rule.counter, 1);
    EXPECT_EQ(rule.goalCount, 0);
    // A second ball is ignored until the goal is set up again.
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_EQ(ball_.drops, 1);
}

TEST_F(BasketGoal, ADunkScoresAtOnceWithTheFactorReset)
{
    Make();
    // With the factor kept the dunk would give 300 points. The goal puts it back to 1 before
    // scoring, so 100 are added.
    ball_.factor = 3.0f;
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopDunk);
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_TRUE(goal_.IsScored());
    EXPECT_EQ(ball_.factor, 1.0f);
    EXPECT_EQ(C(0).GetScore(), 100);
}

TEST_F(BasketGoal, AGoalWritesItsKindsIntoTheHitHistory)
{
    Make();
    PlayerHitHistory history;
    SetPlayerHitHistory(&history);
    // Kind 8 is given to players other than the scorer, so the check below shows that the goal
    // clears it for everyone and not just for player 3.
    history.Register(8, 1);
    history.Register(8, 2);
    history.Register(8, 2);
    ball_.holder = 3;
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopDunk);
    goal_.OnBallEnter(&ball_, 0);
    // The history is a local object, so the shared pointer is taken back before it goes out of
    // scope. It comes ahead of the ASSERT, which may leave the function early.
    SetPlayerHitHistory(nullptr);
    ASSERT_TRUE(goal_.IsScored());
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        EXPECT_EQ(history.GetRecord(p)->objectHits[8], 0) << "kind 8 cleared for player " << p;
    EXPECT_EQ(history.GetRecord(3)->objectHits[7], 1) << "recorded for the scorer";
    EXPECT_EQ(history.GetRecord(3)->objectHits[6], 1);
    EXPECT_EQ(history.GetRecord(0)->objectHits[7], 0);
    // A chance ball takes the scorer's own bonus (1.0 from the characters).
    EXPECT_EQ(C(3).GetScoreBonus(), 1.0f);
    EXPECT_EQ(C(3).GetScore(), 100);
}

TEST_F(BasketGoal, TheRingTestTakesBothAxes)
{
    // A shot coming down through the ring from its far side on both axes.
    ball_.previous[1] = 1.0f;
    // The ball falls 0.2, from 1.0 to 0.8, which is more than its half height of 0.1. At 0.999 it
    // has fallen just 0.001 and is refused.
    ball_.position[1] = 0.8f;
    ball_.move[0] = ball_.move[2] = 0.05f;
    ball_.position[0] = ball_.position[2] = -0.1f;
    EXPECT_TRUE(goal_.PassesRing(&ball_));
    // Falling too little for the ball's half height: off the rim.
    ball_.position[1] = 0.999f;
    EXPECT_FALSE(goal_.PassesRing(&ball_));
    // No motion along an axis: that axis does not refuse it.
    ball_.position[1] = 0.8f;
    // The z motion stays at 0.05, so that axis is still tested while x, now without a direction,
    // is passed over.
    ball_.move[0] = 0.0f;
    EXPECT_TRUE(goal_.PassesRing(&ball_));
}

TEST_F(BasketGoal, DebugParameterFreezesAFrozenGoalsGroupToo)
{
    Make();
    goal_.Freeze();
    // The goal is already frozen when the switch is set. The ball must still score, and the goal
    // must still be frozen afterwards.
    SetDebugParam(game_StageObjectBasketGoal::kDebugAlwaysFreeze, 1);
    goal_.SetHoopState(game_StageObjectBasketGoal::kHoopRingTest);
    goal_.OnBallEnter(&ball_, 0);
    EXPECT_TRUE(goal_.IsScored());
    EXPECT_TRUE(goal_.IsFrozen());
}

// ---- Redorore -------------------------------------------------------------------------------

class RedororeRule : public ::testing::Test {
protected:
    // Takes the player count so that a derived fixture can run the same rule with an empty slot.
    // The rig is checked in SetUp and not here because gtest's ASSERT macros cannot be used in a
    // constructor.
    explicit RedororeRule(int32_t players = GameState::kPlayerCount) : rig_(std::make_unique<CharacterRig>(RigFor(2, players))) {}
    void SetUp() override { ASSERT_TRUE(rig_->Ok()) << rig_->Error(); }
    void TearDown() override { rig_->sequence.GetState()->rule = nullptr; }
    game_GameRuleRedorore& Make()
    {
        rule_ = std::make_unique<game_GameRuleRedorore>();
        rule_->Initialize();
        rig_->sequence.GetState()->rule = rule_.get();
        return *rule_;
    }
    gameCharacter& C(int32_t i) { return *rig_->Character(i); }
    // The dodgeball's stamina is the characters' guts word.
    void SetStamina(int32_t i, int32_t value) { C(i).GetWork()->guts = value; }
    void SetScore(int32_t i, int32_t score) { C(i).GetWork()->coins = static_cast<uint16_t>(score); }

    RuleValues values_;
    std::unique_ptr<CharacterRig> rig_;
    std::unique_ptr<game_GameRuleRedorore> rule_;
};

TEST_F(RedororeRule, RoundTimeOptionZeroIs3599Frames)
{
    game_GameRuleRedorore& rule = Make();
    // Option 0 gives one minute less one frame, and each step adds 3600: option 2 gives 10799. The
    // round count is its option plus one.
    EXPECT_EQ(rule.roundTimer, 3599);
    values_.Set(0, 2);
    values_.Set(1, 3);
    game_GameRuleRedorore& other = Make();
    EXPECT_EQ(other.roundTimer, 2 * 3600 + 3599);
    EXPECT_EQ(other.roundCount, 4);
    EXPECT_EQ(other.GetStageNo(), 26);
    // The stage option is read when the stage is asked for, so this change takes effect without a
    // new rule. The time and round options were taken in when the rule was made.
    values_.Set(5, 1);
    EXPECT_EQ(other.GetStageNo(), 27);
}

TEST_F(RedororeRule, TwoOutsOnOneFrameSharePlaceTwo)
{
    game_GameRuleRedorore& rule = Make();
    // End sets up the round that roundIndex names: it fills the place counter with the number of
    // players, and round 0 goes straight into play. The tests call it first for that reason.
    rule.End();
    ASSERT_EQ(rule.placeCounter, 4);
    SetStamina(1, 0);
    SetStamina(3, 0);
    rule.CheckOuts();
    // Places count from 0, and both players get the number still standing once the frame's outs
    // are taken off: 4 - 2 = 2. Taking them one after the other would have given 3 and 2. Place 2
    // is worth 60 points, place 1 80 and place 0 100.
    EXPECT_EQ(rule.places[0][1], 2);
    EXPECT_EQ(rule.places[0][3], 2);
    EXPECT_EQ(C(1).GetScore(), 60);
    EXPECT_EQ(C(3).GetScore(), 60);
    EXPECT_EQ(rule.placeCounter, 2);
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStatePlay);
    SetStamina(0, 0);
    rule.CheckOuts();
    EXPECT_EQ(rule.places[0][0], 1);
    EXPECT_EQ(C(0).GetScore(), 80);
    // Player 2 is the one left standing, and that ends the round.
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStateRoundEnd);
}

TEST_F(RedororeRule, TimeUpPlacesByStaminaShare)
{
    game_GameRuleRedorore& rule = Make();
    rule.End();
    const int32_t max = C(0).GetMaxGuts();
    ASSERT_GT(max, 0);
    // Half of each one's own maximum: equal shares.
    SetStamina(0, max / 2);
    SetStamina(1, C(1).GetMaxGuts());
    SetStamina(2, C(2).GetMaxGuts() / 2);
    SetStamina(3, 0);
    rule.TimeUpPlacing();
    EXPECT_EQ(rule.places[0][1], 0);
    EXPECT_EQ(rule.places[0][0], 1);
    EXPECT_EQ(rule.places[0][2], 1);
    EXPECT_EQ(rule.places[0][3], 4) << "a player without stamina is not placed";
    EXPECT_EQ(C(1).GetScore(), 100);
    EXPECT_EQ(C(0).GetScore(), 80);
}

TEST_F(RedororeRule, RanksByScoreShareAndSkip)
{
    game_GameRuleRedorore& rule = Make();
    const int32_t scores[4] = {300, 300, 200, 0};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        SetScore(i, scores[i]);
    rule.RankRound();
    const int32_t expected[4] = {0, 0, 2, 3};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        EXPECT_EQ(C(i).GetRank(), expected[i]) << "slot " << i;
}

TEST_F(RedororeRule, NineBallsAtMostThenNoBall)
{
    game_GameRuleRedorore& rule = Make();
    for (int32_t n = 0; n < game_GameRuleRedorore::kBalls; ++n)
        EXPECT_GE(rule.SpawnBall(), 0) << "ball " << n;
    EXPECT_EQ(rule.CountBalls(), game_GameRuleRedorore::kBalls);
    EXPECT_EQ(rule.SpawnBall(), -1);
    rule.ForgetBall(rule.balls[4]);
    // This count stays at kBalls after a ball is forgotten, so it does not tell how many places
    // are free. The spawn that follows shows that the place was given back.
    EXPECT_EQ(rig_->sequence.GetRedororeBallCount(), game_GameRuleRedorore::kBalls);
    EXPECT_GE(rule.SpawnBall(), 0);
}

TEST_F(RedororeRule, TheFirstBallsVelocityStaysNearItsBase)
{
    float v[3];
    game_GameRuleRedorore::FirstBallVelocity(19, 0, v);
    // A roll is worth 0.0015 per step, and 19 steps make 0.0285. The first roll shifts z around
    // its base of -0.041, the second shifts x around 0, and the height is fixed at 0.15.
    EXPECT_FLOAT_EQ(v[2], -0.041f + 0.0285f);
    game_GameRuleRedorore::FirstBallVelocity(-19, 19, v);
    EXPECT_FLOAT_EQ(v[2], -0.041f - 0.0285f);
    EXPECT_FLOAT_EQ(v[0], 0.0285f);
    EXPECT_EQ(v[1], 0.15f);
    game_GameRuleRedorore& rule = Make();
    rule.StartBallCountdown(0);
    // A countdown of 0 throws within the call: the first place is no longer 0, its empty mark, and
    // the countdown is already back to idle.
    EXPECT_NE(rule.balls[0], 0);
    EXPECT_EQ(rule.ballCountdown, game_GameRuleRedorore::kIdle);
}

TEST_F(RedororeRule, ARoundResetStepsAwayFromAPlayerAtTheOrigin)
{
    game_GameRuleRedorore& rule = Make();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        *C(i).GetPosition() = CharacterVec3{3.0f * static_cast<float>(i), 0.0f, 0.0f};
    *C(1).GetPosition() = CharacterVec3{0.0f, 0.0f, 0.0f};
    *C(0).GetPosition() = CharacterVec3{0.1f, 0.0f, 0.1f};
    // The reset works from where the players stand now, so the positions are set before it. Player
    // 1 is exactly on the origin, where a direction taken from its position has no length; the NaN
    // check below covers that case. Players 2 and 3 stand well away at x 6 and 9.
    rule.End();
    float pose[3];
    rig_->sequence.TakePlayerPose(pose, 0);
    EXPECT_FLOAT_EQ(pose[0], -0.6f);
    EXPECT_FLOAT_EQ(pose[1], 0.0f);
    EXPECT_FALSE(std::isnan(pose[0]));
}

TEST_F(RedororeRule, ALaterRoundRunsItsStatesInOrder)
{
    values_.Set(1, 1);  // two rounds
    game_GameRuleRedorore& rule = Make();
    rule.End();
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStatePlay) << "round 0 starts in play";
    // With two rounds, index 1 is the last one, so the match is decided when it closes. Unlike
    // round 0, it begins with its intro and not in play.
    rule.roundIndex = 1;
    rule.End();
    std::vector<int32_t> states{rule.state};
    // The limit of 2000 frames makes a rule that gets stuck fail on the list of states instead of
    // hanging the test.
    for (int32_t f = 0; f < 2000 && rule.state != game_GameRuleRedorore::kStateClosed; ++f) {
        if (rule.state == game_GameRuleRedorore::kStatePlay && rule.stateFrames == 10) {
            SetStamina(0, 0);
            SetStamina(1, 0);
            SetStamina(2, 0);
        }
        rule.Update();
        // A state is noted when it differs from the last one after an Update, so one that lasts a
        // single frame is still listed.
        if (states.back() != rule.state)
            states.push_back(rule.state);
        // The standings stay until their display is gone, and nothing in the rig closes it, so the
        // test deletes the item itself.
        if (rule.state == game_GameRuleRedorore::kStateStandings && rule.stateFrames > 2)
            rig_->events.DeleteEventItem(4, 14);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 7, 8, 13, 14}));
    EXPECT_EQ(rule.matchOver, 1);
    EXPECT_TRUE(rule.IsMatchDecided());
    EXPECT_TRUE(rule.IsFinished());
    // The one player left has place 0 and 100 points.
    EXPECT_EQ(rule.places[1][3], 0);
}

TEST_F(RedororeRule, TheLastOneStandingGoesIntoItsRoundEndAction)
{
    game_GameRuleRedorore& rule = Make();
    rule.End();
    rule.playing = 1;
    C(0).SetStatus(0x2000000u);   // standing; the others are down
    SetStamina(1, 0);
    SetStamina(2, 0);
    SetStamina(3, 0);
    rule.CheckOuts();
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStateRoundEnd);
    // The action must already be set on the character when CheckOuts returns, and the sequence
    // holds no request for it. The players who are down keep the action they had.
    EXPECT_EQ(C(0).GetActionNo(), 194) << "the character's own round-end action";
    for (int32_t i = 1; i < GameState::kPlayerCount; ++i)
        EXPECT_NE(C(i).GetActionNo(), 194) << "slot " << i << " is down";
    EXPECT_FALSE(rig_->sequence.IsPlayerActionPending(0)) << "no request through the sequence";
}

// The round reset leaves every special-shot marker hidden on the court: each player's three
// target markers (two items each) and four floor pieces, and, with the first player, the
// four aim arrows and the four gauge blocks of five.
TEST_F(RedororeRule, ARoundResetLaysEveryPlayersSpecialShotMarkersHidden)
{
    game_GameRuleRedorore& rule = Make();
    rule.End();
    // A marker that was not made counts as not hidden, so a missing item fails the check just as a
    // visible one does.
    auto hidden = [&](int32_t kind, int32_t owner) {
        auto* item = static_cast<chara_test::FakeEventItem*>(rig_->events.FindEventItem(kind, owner));
        return item != nullptr && item->phase == 2;
    };
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        // Six kinds for the three target markers of two items each. The gauge range 35 to 54
        // further down holds twenty, four blocks of five.
        for (int32_t kind = 29; kind <= 34; ++kind)
            EXPECT_TRUE(hidden(kind, p)) << "target marker " << kind << " of player " << p;
        for (int32_t kind = 55; kind <= 58; ++kind)
            EXPECT_TRUE(hidden(kind, p)) << "floor piece " << kind << " of player " << p;
    }
    for (int32_t kind = 25; kind <= 28; ++kind) {
        EXPECT_TRUE(hidden(kind, 0)) << "aim arrow " << kind;
        auto* arrow = static_cast<chara_test::FakeEventItem*>(rig_->events.FindEventItem(kind, 0));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->attached, "SPShoot_Arrow01.hip");
    }
    for (int32_t kind = 35; kind <= 54; ++kind)
        EXPECT_TRUE(hidden(kind, 0)) << "gauge block item " << kind;
    for (int32_t p = 1; p < GameState::kPlayerCount; ++p) {
        EXPECT_EQ(rig_->events.FindEventItem(25, p), nullptr) << "the arrows are the court's, made once";
        EXPECT_EQ(rig_->events.FindEventItem(35, p), nullptr) << "the gauges are the court's, made once";
    }
    // A later round lays them again after the table was emptied.
    rule.roundIndex = 1;
    // Two samples are enough to show the second laying: the first arrow, owned by slot 0, and a
    // target marker of the last player.
    rule.End();
    EXPECT_TRUE(hidden(25, 0));
    EXPECT_TRUE(hidden(33, 3));
}

TEST_F(RedororeRule, SpecialBallsRaiseTheirBannerAtTheRoundIntroAndOnceInTheFirstRound)
{
    values_.Set(1, 1);  // two rounds
    values_.Set(2, 1);  // special balls every round
    values_.Set(3, 1);  // on
    game_GameRuleRedorore& rule = Make();
    ASSERT_TRUE(rule.SpecialBallsOn());
    rule.End();
    rule.playing = 1;
    rig_->sequence.subPhase = 5;
    // The first round has no intro state to carry the banner, so it is tied to one frame of play.
    // Frame 61 must leave the count at 1.
    rig_->sequence.phaseFrame = 60;
    rule.Update();
    EXPECT_EQ(rig_->hud.specialBallBanners, 1) << "the first round shows it at play frame 60";
    rig_->sequence.phaseFrame = 61;
    rule.Update();
    EXPECT_EQ(rig_->hud.specialBallBanners, 1);
    rule.roundIndex = 1;
    rule.End();
    ASSERT_EQ(rule.state, game_GameRuleRedorore::kStateIntro);
    rule.Update();
    EXPECT_EQ(rig_->hud.specialBallBanners, 2) << "a later round shows it at its intro";
    values_.Set(3, 2);  // off
    // This replaces the rule used above, and the options are changed before it is made. The banner
    // count belongs to the rig and carries on, so it has to stay at 2.
    game_GameRuleRedorore& plain = Make();
    plain.roundIndex = 1;
    plain.End();
    plain.Update();
    EXPECT_EQ(rig_->hud.specialBallBanners, 2) << "no special balls, no banner";
}

TEST_F(RedororeRule, TheBallCountdownSetsTheBannerInWholeSeconds)
{
    game_GameRuleRedorore& rule = Make();
    rule.End();
    rule.StartBallCountdown(150);
    // 150 frames are two whole seconds and a half at 60 frames a second. The rest is dropped from
    // the banner, 2 * 60 = 120, while the countdown itself keeps all 150.
    EXPECT_EQ(rig_->sequence.GetBannerFrames(), 120) << "two whole seconds";
    EXPECT_EQ(rule.ballCountdown, 150);
    // Cleared by hand, since the 120 from the call before would otherwise hide whether the next
    // call sets a banner.
    rig_->sequence.SetBannerFrames(0);
    rule.StartBallCountdown(0);
    EXPECT_EQ(rig_->sequence.GetBannerFrames(), 0) << "thrown at once: no banner";
    // The round set-up's countdown shows the banner for three seconds.
    rule.state = game_GameRuleRedorore::kStateSetup;
    rule.stateFrames = 0;
    rule.Update();
    EXPECT_EQ(rig_->sequence.GetBannerFrames(), 180);
    // The countdown still has its full value, so the Update that starts it does not also count it
    // down.
    EXPECT_EQ(rule.ballCountdown, game_GameRuleRedorore::kBallCountdown);
}

TEST_F(RedororeRule, StandingsWaitForTheirDisplay)
{
    values_.Set(1, 2);  // three rounds
    game_GameRuleRedorore& rule = Make();
    rule.End();
    rule.state = game_GameRuleRedorore::kStateStandings;
    rule.stateFrames = 0;
    rule.Update();
    // The display has to exist first, or the wait below would test nothing. Find takes these two
    // numbers in the opposite order to DeleteEventItem, so they must not be copied from one call
    // to the other.
    ASSERT_NE(rig_->events.Find(14, 4), nullptr);
    for (int32_t f = 0; f < 5; ++f)
        rule.Update();
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStateStandings);
    rig_->events.DeleteEventItem(4, 14);
    rule.Update();
    // The rule closes on the first Update after the display is gone, although this is round 0 of
    // three.
    EXPECT_EQ(rule.state, game_GameRuleRedorore::kStateClosed);
}

class RedororeThreePlayers : public RedororeRule {
protected:
    RedororeThreePlayers() : RedororeRule(3) {}
};

TEST_F(RedororeThreePlayers, TheFirstOutTakesPlaceTwo)
{
    game_GameRuleRedorore& rule = Make();
    rule.End();
    EXPECT_EQ(rule.placeCounter, 3);
    // One out of three leaves two standing, so the place is 3 - 1 = 2 with its 60 points, the same
    // as for two outs among four. Place 3 is not given out with three players.
    SetStamina(2, 0);
    rule.CheckOuts();
    EXPECT_EQ(rule.places[0][2], 2);
    EXPECT_EQ(C(2).GetScore(), 60);
}

}  // namespace
