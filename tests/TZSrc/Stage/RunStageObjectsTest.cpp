// The race's stage objects on the character rig: check points, coins and the spray,
// hurdles, cones and stones, the item box with fake items, the floors, lane guides and
// lane effects. The objects live in a manager of the test's own, installed for the test.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObjectCoin.h"
#include "TZSrc/Stage/game_StageObjectFloor.h"
#include "TZSrc/Stage/game_StageObjectItemBox.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectObstacle.h"
#include "TZSrc/Stage/game_StageObjectRunMarker.h"
#include "StageObjectRigTest.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

namespace {

// The textured floor square every square floor shows.
constexpr int32_t kSquareEventKind = 22;

// Compares whole lines, so "se 3" does not match a logged "se 39" and an expected line must be
// spelled out in full.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// For events that must happen an exact number of times, where Has would also accept a repeated
// one.
int32_t CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int32_t>(std::count(lines.begin(), lines.end(), line));
}

// The item lottery of the fakes: every draw is kind 7, spawned as a fake item.
class LotteryItems : public chara_test::FakeItems {
public:
    int32_t DrawItemKind(int32_t placing, int32_t player) override
    {
        // Packs both arguments into one number: player 1 at placing 2 gives 12. Dividing by 10
        // returns the player as long as the placing stays below 10.
        draws.push_back(player * 10 + placing);
        return 7;
    }
    // Ignores the second argument and creates the item at the origin through the base class, so a
    // test can find it in the items list by its kind.
    int32_t SpawnItemOfKind(int32_t kind, int32_t) override
    {
        const float zero[3] = {};
        return CreateItem(kind, zero);
    }
    std::vector<int32_t> draws;
};

// The sequence catching the goal's hand-over and answering the rule flag.
class GoalSequence : public chara_rig::RigSequence {
public:
    // Copies the three floats, so the record does not depend on the caller's array after the call.
    void SetRunRecapPoint(int32_t player, const float point[3]) override
    {
        players.push_back(player);
        points.push_back({point[0], point[1], point[2]});
    }
    bool GetRuleFlag() const override { return playing; }
    std::vector<int32_t> players;
    std::vector<std::vector<float>> points;
    // Tests switch this off to put the game out of play; it is what GetRuleFlag answers.
    bool playing = true;
};

// Hands the race kinds' register and unregister functions to the base fixture and adds an effect
// log and a fixed random seed, so each test starts from the same conditions.
class RunStageObjects : public stage_test::StageObjectRigTest {
protected:
    RunStageObjects() : StageObjectRigTest(RegisterRunStageObjectKinds, UnregisterRunStageObjectKinds) {}
    void SetUp() override
    {
        StageObjectRigTest::SetUp();
        // Coin sprays draw their angles at random; a fixed seed keeps every test's draws the same
        // from run to run.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 12345);
    }
    // Starts the rig of that game type (the hub's managers are the rig's while it lives).
    void StartRig(int32_t gameType)
    {
        // The rig has to start first, since starting it puts the rig's own managers into the hub;
        // the effect log then takes the place of the effect manager.
        StageObjectRigTest::StartRig(gameType);
        game_MainGameCommon::GetInstance()->SetEffectManager(&effects);
    }
    // Looks the object up by handle instead of keeping a pointer, because an object that has gone
    // leaves its pointer dangling. One still listed but marked dead counts as not alive.
    bool Alive(int32_t handle) const
    {
        const game_StageObject* object = objects.FindByHandle(handle);
        return object != nullptr && !object->IsObjectDead();
    }
    // One log holds sound effects ("se"), voices ("voice") and commentary ("live"). It is returned
    // by reference so that a test can clear it just before the step it checks.
    std::vector<std::string>& Sounds() { return rig->sound.lines; }

    chara_test::SpawnLogEffects effects;
};

}  // namespace

// ---- Check point and goal ---------------------------------------------------------------------

TEST_F(RunStageObjects, CheckPointPaysByRunningOrderOnce)
{
    StartRig(kGameTypeRun);
    auto* point = static_cast<game_StageObjectCheckPoint*>(Add(kStageCheckPoint, 10.0f, 0.0f, 0.0f));
    ASSERT_NE(point, nullptr);
    EXPECT_FLOAT_EQ(point->GetPositionConst()[1], game_StageObjectCheckPoint::kRaise);
    EXPECT_EQ(point->GetLineHandle(), -1) << "no goal-line definition on this stage";
    // Runners cross in the order 3, 1, 0, 2: their running orders pick the points.
    const int32_t orders[4] = {2, 1, 3, 0};
    int32_t before[4];
    for (int32_t p = 0; p < 4; ++p) {
        // The order is set by hand, as no race is run here. Player 3 holds order 0, player 1 order
        // 1, player 0 order 2 and player 2 order 3, which is also the sequence they cross in
        // below.
        rig->Character(p)->SetSectionOrder(orders[p]);
        before[p] = rig->Character(p)->GetScore();
    }
    for (int32_t p : {3, 1, 0, 2}) {
        // Both logs are emptied per runner, so a line found below must come from this runner's
        // touch and not from an earlier one.
        Sounds().clear();
        effects.lines.clear();
        EXPECT_EQ(point->IsTouchable(p), 1);
        point->TryTouch(p);
        EXPECT_EQ(point->IsTouchable(p), 0) << p;
        const int32_t order = orders[p];
        // Points are looked up by running order, not by player number: player 3 has order 0 and
        // gets kPoints[0], player 2 has order 3 and gets kPoints[3].
        EXPECT_EQ(rig->Character(p)->GetScore() - before[p], game_StageObjectCheckPoint::kPoints[order]) << p;
        EXPECT_EQ(rig->Character(p)->GetStartOrder(), order);
        EXPECT_TRUE(rig->Character(p)->IsStatus(0x20000000u));
        EXPECT_TRUE(Has(Sounds(), order == 0 ? "se 39" : "se 38")) << p;
        // Comparing with order == 0 checks both sides at once: the first runner must have the
        // voice line and the other three must not.
        EXPECT_EQ(Has(Sounds(), "voice " + std::to_string(p) + " 125"), order == 0) << p;
        // The effect name counts players from one, so player 3 plays "cprun_4_".
        EXPECT_TRUE(Has(effects.lines, "play cprun_" + std::to_string(p + 1) + "_ mirrored")) << p;
    }
    EXPECT_EQ(rig->live.GetEnabled(), 0) << "everybody crossed: commentary off";
}

TEST_F(RunStageObjects, CheckPointWithoutOrderCountsAsPassedOnly)
{
    StartRig(kGameTypeRun);
    auto* point = static_cast<game_StageObjectCheckPoint*>(Add(kStageCheckPoint, 10.0f, 0.0f, 0.0f));
    EXPECT_EQ(rig->live.GetEnabled(), 1) << "armed: commentary on";
    gameCharacter* c = rig->Character(1);
    // Order 7 lies outside the four paid places. The touch must then give no points and leave the
    // start order at 255, yet still mark the player as passed.
    c->SetSectionOrder(7);
    c->SetStartOrder(255);
    const int32_t score = c->GetScore();
    Sounds().clear();
    point->TryTouch(1);
    EXPECT_EQ(c->GetScore(), score);
    EXPECT_EQ(c->GetStartOrder(), 255);
    EXPECT_FALSE(Has(Sounds(), "se 38"));
    EXPECT_TRUE(point->HasPassed(1));
    // The commentary is switched off only when all four have crossed, and a runner without a valid
    // order counts as one of them.
    EXPECT_EQ(rig->live.GetEnabled(), 1) << "three still to cross";
    // A second touch of the same player is refused by the touch test.
    EXPECT_EQ(point->IsTouchable(1), 0);
    point->TryTouch(9);   // no such player: nothing
}

TEST_F(RunStageObjects, GoalHandsOverTheRunOutUpToTheLimit)
{
    StartRig(kGameTypeRun);
    GoalSequence sequence;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // The hub keeps a raw pointer to the local sequence, so the former one is saved here and put
    // back before the first ASSERT, which could leave the test early.
    MainGameSequenceManager* saved = hub->GetSequenceManager();
    hub->SetSequenceManager(&sequence);
    const int32_t savedSpeed = GetGameState()->speedOption;
    auto* goal = static_cast<game_StageObjectGoal*>(Add(kStageGoal, 0.0f, 0.0f, 0.0f));
    // Length 5, so the goal's unit direction is (0.6, 0, 0.8). The unequal parts also show a
    // mix-up of x and z.
    const float direction[3] = {3.0f, 0.0f, 4.0f};
    goal->SetGoalDirection(direction);
    GetGameState()->speedOption = GameState::kSpeedFast;
    // The last argument of Place is the speed. The three runners cover standing still, a speed of
    // 0.5 above the limit and one of 0.1 below it.
    Place(0, 0.0f, 0.0f, 0.0f, 0.0f);
    goal->TryTouch(0);
    Place(1, 0.0f, 0.0f, 0.0f, 0.5f);
    goal->TryTouch(1);
    Place(2, 0.0f, 0.0f, 0.0f, 0.1f);
    goal->TryTouch(2);
    // Sequence and speed option are shared state and go back before the checks, so that a failed
    // ASSERT cannot leak them into later tests.
    hub->SetSequenceManager(saved);
    GetGameState()->speedOption = savedSpeed;
    ASSERT_EQ(sequence.players, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(sequence.points[0][0], 0.0f) << "standing still: zero";
    // 0.5 is cut to the fast limit and then spread over the direction: 0.6 of it on x and 0.8 on
    // z.
    EXPECT_FLOAT_EQ(sequence.points[1][0], 0.6f * game_StageObjectGoal::kSpeedLimitFast);
    EXPECT_FLOAT_EQ(sequence.points[1][2], 0.8f * game_StageObjectGoal::kSpeedLimitFast);
    // 0.1 is under the limit and passes unchanged: 0.8 * 0.1 = 0.08 on z.
    EXPECT_FLOAT_EQ(sequence.points[2][2], 0.8f * 0.1f);
    EXPECT_FLOAT_EQ(game_StageObjectGoal::SpeedLimit(GameState::kSpeedSlow), 0.1188f);
    // An option value outside the known ones falls back to 0.132; the slow limit above is nine
    // tenths of that.
    EXPECT_FLOAT_EQ(game_StageObjectGoal::SpeedLimit(9), 0.132f);
}

// ---- Coins --------------------------------------------------------------------------------

TEST_F(RunStageObjects, CoinsPayTheirValuesAndAnnounceThem)
{
    StartRig(kGameTypeRun);
    // One row per coin kind. The HUD number runs against the value: 3 for the coin worth 1, 1 for
    // the coin worth 10.
    struct Case {
        int32_t type;
        int32_t value;
        const char* sound;
        const char* effect;
        const char* live;
        int32_t hud;
    } cases[] = {
        {kStageCoinIron, 1, "se 35", "play coinget_small", "live 5030", 3},
        {kStageCoinGold, 5, "se 36", "play coinget_big", "live 5040", 2},
        {kStageCoinRainbow, 10, "se 37", "play coinget_rainbow", "live 5050", 1},
    };
    GameState* state = GetGameState();
    // Coins count as a result only in a race event.
    const int32_t savedEvent = state->currentEvent;
    const auto savedType = state->eventRules[0].gameTypes[0];
    state->currentEvent = 0;
    state->eventRules[0].gameTypes[0] = 1;
    // Sums over every member slot, so the check does not depend on which slot the coins are booked
    // to. Only differences are used, which keeps earlier counts out of it.
    auto counted = [state]() {
        int32_t sum = 0;
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot)
            sum += state->GetResultCount(game_StageObjectCoinBase::kResultCoins, 2, slot);
        return sum;
    };
    for (const Case& k : cases) {
        // Each round adds a fresh coin at the same place. No collision manager runs here, so the
        // coins of earlier rounds are not touched by accident.
        game_StageObject* coin = Add(k.type, 1.0f, 0.5f, 0.0f);
        ASSERT_NE(coin, nullptr) << k.type;
        const int32_t score = rig->Character(2)->GetScore();
        const int32_t before = counted();
        Sounds().clear();
        effects.lines.clear();
        rig->hud.lines.clear();
        EXPECT_EQ(coin->IsTouchable(2), 1);
        coin->TryTouch(2);
        EXPECT_EQ(rig->Character(2)->GetScore() - score, k.value) << k.type;
        EXPECT_EQ(counted() - before, k.value) << k.type;
        EXPECT_TRUE(Has(Sounds(), k.sound)) << k.type;
        EXPECT_TRUE(Has(Sounds(), k.live)) << k.type;
        EXPECT_TRUE(Has(effects.lines, k.effect)) << k.type;
        EXPECT_TRUE(Has(rig->hud.lines, "coin kind 2 " + std::to_string(k.hud))) << k.type;
        // A second player in the same frame gets nothing.
        const int32_t other = rig->Character(3)->GetScore();
        EXPECT_EQ(coin->IsTouchable(3), 0);
        // Asks before touching, as a caller of the touch test would. Should the coin wrongly
        // answer yes, the touch goes through and the score check below fails as well.
        if (coin->IsTouchable(3))
            coin->TryTouch(3);
        EXPECT_EQ(rig->Character(3)->GetScore(), other);
    }
    // The game state outlives the test, so the event number and the rule changed above are put
    // back.
    state->currentEvent = savedEvent;
    state->eventRules[0].gameTypes[0] = savedType;
}

TEST_F(RunStageObjects, GoldRisesForASecondAndIronGoesAtOnce)
{
    StartRig(kGameTypeRun);
    game_StageObject* gold = Add(kStageCoinGold, 0.0f, 1.0f, 0.0f);
    game_StageObject* iron = Add(kStageCoinIron, 2.0f, 1.0f, 0.0f);
    // Handles are read while both coins exist; after they are removed the pointers must no longer
    // be used.
    const int32_t goldHandle = gold->GetHandle(), ironHandle = iron->GetHandle();
    gold->SetAnimSetId(0);   // as with the stage's sprite set: the touch test reads the animation
    objects.Update();
    gold->TryTouch(0);
    iron->TryTouch(1);
    EXPECT_EQ(gold->GetAnimNo(), 1);
    EXPECT_EQ(iron->GetAnimNo(), 0) << "the iron coin keeps its idle spin";
    // A return of 1 is the refusal by the animation: the gold coin already plays animation 1, so
    // player 2 gets nothing from it.
    EXPECT_EQ(gold->TryTouch(2), 1) << "the pick-up animation takes no more touches";
    objects.Update();
    EXPECT_TRUE(Alive(ironHandle));
    // The rise already shows after the first update that follows the touch.
    EXPECT_GT(gold->GetPositionConst()[1], 1.0f);
    objects.Update();
    EXPECT_FALSE(Alive(ironHandle)) << "dies on the second update";
    // With the two updates above this makes 60 since the touch, and the gold coin is still there;
    // the next one removes it.
    for (int32_t i = 0; i < 58; ++i)
        objects.Update();
    EXPECT_TRUE(Alive(goldHandle));
    objects.Update();
    EXPECT_FALSE(Alive(goldHandle)) << "gone after sixty frames";
}

TEST_F(RunStageObjects, RainbowCoinComesBackAtItsHeight)
{
    StartRig(kGameTypeRun);
    auto* coin = static_cast<game_StageObjectCoinRainbow*>(Add(kStageCoinRainbow, 0.0f, 0.75f, 0.0f));
    objects.Update();
    coin->TryTouch(0);
    // Player 1's score is read after player 0 took the coin, so the 10 points at the end can only
    // come from the second pick-up.
    const int32_t score = rig->Character(1)->GetScore();
    // The coin refuses touches through all 59 updates, both while it still shows and after it is
    // hidden; the 60th brings it back.
    for (int32_t frame = 1; frame <= 59; ++frame) {
        objects.Update();
        EXPECT_EQ(coin->IsTouchable(1), 0) << frame;
        if (frame == 30) {
            EXPECT_FALSE(coin->IsObjectActive()) << "hidden from frame 30";
        }
    }
    // Emptied just before the 60th update, so the smoke found below belongs to the return and not
    // to the pick-up.
    effects.lines.clear();
    objects.Update();
    EXPECT_TRUE(coin->IsObjectActive());
    EXPECT_EQ(coin->GetAnimNo(), 0);
    // The coin has to stand at its placed height again; a leftover from the pick-up movement would
    // add up with each round.
    EXPECT_FLOAT_EQ(coin->GetPositionConst()[1], 0.75f);
    EXPECT_TRUE(Has(effects.lines, "play change_smoke mirrored"));
    EXPECT_EQ(coin->IsTouchable(1), 1);
    coin->TryTouch(1);
    EXPECT_EQ(rig->Character(1)->GetScore() - score, 10);
}

TEST_F(RunStageObjects, IronCoinOnTheCourtNeedsPlayAndAnOpenPlayer)
{
    StartRig(kGameTypeRedorore);
    GoalSequence sequence;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    MainGameSequenceManager* saved = hub->GetSequenceManager();
    hub->SetSequenceManager(&sequence);
    game_StageObject* coin = Add(kStageCoinIron, 0.0f, 0.0f, 0.0f);
    // First the rule flag alone blocks the coin, then the character's status bit 4 alone. The
    // third touch has neither in its way and takes it, which proves that the two refusals came
    // from those conditions.
    sequence.playing = false;
    coin->TryTouch(0);
    EXPECT_EQ(coin->IsTouchable(0), 1) << "out of play: the coin stays";
    sequence.playing = true;
    rig->Character(0)->SetStatus(4);
    coin->TryTouch(0);
    EXPECT_EQ(coin->IsTouchable(0), 1) << "protected: the coin stays";
    rig->Character(0)->ClearStatus(4);
    coin->TryTouch(0);
    EXPECT_EQ(coin->IsTouchable(0), 0);
    hub->SetSequenceManager(saved);
}

TEST_F(RunStageObjects, SprayThrowsWithinItsArcAtTwiceTheReach)
{
    StartRig(kGameTypeRun);
    auto* spray = static_cast<game_StageObjectCoinScatter*>(Add(kStageCoinScatter, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(spray, nullptr);
    // Value A is the number of coins and value B the middle of the throw in degrees. Both must be
    // set before the first update, because that update throws the coins.
    spray->SetUserValueA(3);
    spray->SetUserValueB(90);
    objects.Update();
    ASSERT_EQ(spray->GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const auto& r = spray->GetRecord(i);
        ASSERT_TRUE(Alive(r.handle)) << i;
        // Back from the speeds (one step of gravity already taken on y): angle within 90 +- 45.
        const float cx = r.speed[0] / (2.0f * 0.04f), sz = r.speed[2] / (2.0f * 0.025f);
        EXPECT_NEAR(cx * cx + sz * sz, 1.0f, 1e-4f) << i;
        const float degrees = std::atan2(sz, cx) * 180.0f / 3.14159265f;
        // The arc runs from 45 to 135 degrees; the extra tenth on each side allows for float
        // rounding.
        EXPECT_GE(degrees, 44.9f) << i;
        EXPECT_LE(degrees, 135.1f) << i;
        EXPECT_FALSE(objects.FindByHandle(r.handle)->IsNotBroken()) << "no contact while it flies";
    }
}

TEST_F(RunStageObjects, SprayTakesAtMostTenAndSettles)
{
    StartRig(kGameTypeRun);
    auto* spray = static_cast<game_StageObjectCoinScatter*>(Add(kStageCoinScatter, 0.0f, 0.0f, 0.0f));
    const int32_t handle = spray->GetHandle();
    spray->SetUserValueA(25);
    objects.Update();
    ASSERT_EQ(spray->GetCount(), game_StageObjectCoinScatter::kMaxCoins) << "a count above ten is ten";
    // The handles are copied out now, because the spray that holds the records is gone by the time
    // the coins are checked.
    std::vector<int32_t> coins;
    for (int32_t i = 0; i < spray->GetCount(); ++i)
        coins.push_back(spray->GetRecord(i).handle);
    // Starts at 1 for the update already done. The bound of 400 ends the loop when a spray never
    // goes away.
    int32_t frames = 1;
    while (Alive(handle) && frames < 400) {
        objects.Update();
        ++frames;
    }
    EXPECT_LT(frames, 301) << "settled before the limit";
    for (int32_t coin : coins) {
        ASSERT_TRUE(Alive(coin));
        // The spray switches contact off for flying coins and has to switch it on again before it
        // goes, or the coins would lie there untakeable.
        EXPECT_TRUE(objects.FindByHandle(coin)->IsNotBroken()) << "settled coins can be taken";
        EXPECT_FLOAT_EQ(objects.FindByHandle(coin)->GetPositionConst()[1], 0.0f);
    }
}

TEST_F(RunStageObjects, SprayWhoseCoinsAreAllTakenLivesItsFullTime)
{
    StartRig(kGameTypeRun);
    auto* spray = static_cast<game_StageObjectCoinScatter*>(Add(kStageCoinScatter, 0.0f, 0.0f, 0.0f));
    const int32_t handle = spray->GetHandle();
    spray->SetUserValueA(2);
    // The coins exist only after this update, so there is nothing to kill before it.
    objects.Update();
    // With its coins gone the spray has none left to settle, so it does not end early and runs to
    // its time limit: it is gone after 301 updates, the first one included.
    for (int32_t i = 0; i < 2; ++i)
        objects.FindByHandle(spray->GetRecord(i).handle)->Kill();
    int32_t updates = 1;
    while (Alive(handle) && updates < 400) {
        objects.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 301);
}

// ---- Hurdles, cones, stones -------------------------------------------------------------------

TEST_F(RunStageObjects, HurdleFliesForwardBlinksAndGoes)
{
    StartRig(kGameTypeRun);
    auto* hurdle = static_cast<game_StageObjectKnockable*>(Add(kStageHurdle, 5.0f, 0.0f, 0.0f));
    ASSERT_NE(hurdle, nullptr);
    const int32_t handle = hurdle->GetHandle();
    // The speed is negative and beyond the cap: -0.8 becomes 0.8 in size and is then cut to 0.3,
    // so the hurdle flies forward even when it is hit by a runner going backwards.
    Place(0, 5.0f, 0.0f, 0.0f, -0.8f);
    Sounds().clear();
    hurdle->TryTouch(0);
    auto flight = hurdle->GetFlight();
    EXPECT_FLOAT_EQ(flight.speedX, 0.3f) << "only the size of the speed, at most 0.3";
    EXPECT_FLOAT_EQ(flight.speedY, 0.2f);
    EXPECT_FALSE(hurdle->IsNotBroken());
    EXPECT_TRUE(Has(Sounds(), "se 45"));
    // A slow second runner is chosen on purpose: if the touch launched the hurdle anew, speedX
    // would drop to 0.05.
    Place(1, 5.0f, 0.0f, 0.0f, 0.05f);
    hurdle->TryTouch(1);
    EXPECT_FLOAT_EQ(hurdle->GetFlight().speedX, 0.3f) << "a second runner changes nothing";
    for (int32_t n = 1; n < 50; ++n) {
        objects.Update();
        // Blinking starts at update 20 in steps of four: shown at 20 and 21, hidden at 22 and 23,
        // shown again at 24.
        if (n >= 20) {
            EXPECT_EQ(hurdle->IsObjectActive(), (n - 20) % 4 < 2) << n;
        }
    }
    EXPECT_FLOAT_EQ(hurdle->GetPositionConst()[0], 5.0f) << "the place stays; the offset flies";
    // The flight moves only the offset. Code that needs to know where the flying hurdle is seen
    // must add this to the position, which stays at 5.
    EXPECT_GT(hurdle->GetOffset()[0], 10.0f);
    // The loop made 49 updates; this is the 50th and removes the hurdle.
    objects.Update();
    EXPECT_FALSE(Alive(handle));
}

TEST_F(RunStageObjects, StoneGoesWhenTouched)
{
    StartRig(kGameTypeRun);
    game_StageObject* stone = Add(kStageStone, 0.0f, 0.0f, 0.0f);
    // An index without a character must leave the stone alone.
    stone->TryTouch(8);
    EXPECT_FALSE(stone->IsObjectDead()) << "no character";
    stone->TryTouch(0);
    // The dead mark is set by the touch itself, without an update in between, so the pointer can
    // still be read here.
    EXPECT_TRUE(stone->IsObjectDead());
}

// ---- Item box -----------------------------------------------------------------------------

TEST_F(RunStageObjects, ItemBoxGivesALotteryItemAndPuffsAway)
{
    StartRig(kGameTypeRun);
    LotteryItems items;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    game_ItemManager* saved = hub->GetItemManager();
    hub->SetItemManager(&items);
    game_StageObject* box = Add(kStageItemBox, 3.0f, 0.0f, 0.0f);
    const int32_t handle = box->GetHandle();
    Sounds().clear();
    // Player 1 opens the box and player 2 touches it before any update. One sound and one draw
    // must come out of the two touches.
    box->TryTouch(1);
    box->TryTouch(2);   // same frame: already open (no sprite set on this stage)
    EXPECT_EQ(box->GetAnimNo(), game_StageObjectItemBox::kAnimOpenRun);
    EXPECT_EQ(CountOf(Sounds(), "se 31"), 1);
    ASSERT_EQ(items.draws.size(), 1u);
    // The draw was logged as player * 10 + placing, so dividing by 10 shows that the item was
    // drawn for player 1; the placing is left open.
    EXPECT_EQ(items.draws[0] / 10, 1);
    ASSERT_EQ(items.items.size(), 1u);
    EXPECT_EQ(items.items[0].kind, 7);
    EXPECT_TRUE(Has(Sounds(), "voice 1 032"));
    // Emptied after the opening, so the smoke found at the end comes from the box going away at
    // the 60th update.
    effects.lines.clear();
    for (int32_t i = 0; i < 59; ++i)
        objects.Update();
    EXPECT_TRUE(Alive(handle));
    objects.Update();
    EXPECT_FALSE(Alive(handle));
    EXPECT_TRUE(Has(effects.lines, "play change_smoke mirrored"));
    hub->SetItemManager(saved);
}

TEST_F(RunStageObjects, ItemBoxStaysOpenInBasket)
{
    StartRig(kGameTypeBasket);
    LotteryItems items;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    game_ItemManager* saved = hub->GetItemManager();
    hub->SetItemManager(&items);
    game_StageObject* box = Add(kStageItemBox, 3.0f, 0.0f, 0.0f);
    box->TryTouch(0);
    EXPECT_EQ(box->GetAnimNo(), game_StageObjectItemBox::kAnimOpenOther);
    // Twice the 60 updates after which an opened box goes away in a run; here it has to stay.
    for (int32_t i = 0; i < 120; ++i)
        objects.Update();
    EXPECT_FALSE(box->IsObjectDead());
    box->TryTouch(1);
    EXPECT_EQ(items.draws.size(), 1u) << "an open box gives nothing more";
    // Without a sprite set the touch test passes and the box itself refuses. With one, the open
    // animation already stops the touch, and the return value 2 shows it.
    box->SetAnimSetId(0);
    EXPECT_EQ(box->TryTouch(1), 2) << "with a sprite set the touch test sees the open animation";
    hub->SetItemManager(saved);
}

TEST_F(RunStageObjects, ItemBoxOnTheCourtFallsAndExpires)
{
    StartRig(kGameTypeRedorore);
    game_StageObject* box = Add(kStageItemBox, 0.0f, 3.0f, 0.0f);
    const int32_t handle = box->GetHandle();
    // Enough updates to bring the box down from height 3; it has to rest at exactly 0 and not sink
    // below.
    for (int32_t i = 0; i < 61; ++i)
        objects.Update();
    EXPECT_FLOAT_EQ(box->GetPositionConst()[1], 0.0f);
    // Goes on counting from the 61 updates above, up to 959. The next one is the 960th: 16 seconds
    // at 60 updates a second.
    for (int32_t i = 61; i < 959; ++i)
        objects.Update();
    EXPECT_TRUE(Alive(handle));
    objects.Update();
    EXPECT_FALSE(Alive(handle)) << "sixteen seconds";
}

// ---- Floors -------------------------------------------------------------------------------

TEST_F(RunStageObjects, SpeedFloorTriggersOncePerEntry)
{
    StartRig(kGameTypeRun);
    game_StageObject* floor = Add(kStageSpeedFloor, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(floor->GetScale()[1], 0.3f);
    // Counts entries by the commentary line that the floor sends when somebody steps on it, not by
    // touches.
    auto entries = [&]() { return CountOf(Sounds(), "live 5150"); };
    Sounds().clear();
    // One update and one touch per frame, the pattern of a runner standing on the floor: ten
    // touches, but only the first is an entry.
    for (int32_t frame = 0; frame < 10; ++frame) {
        objects.Update();
        floor->TryTouch(0);
    }
    EXPECT_EQ(entries(), 1) << "standing on it";
    objects.Update();   // stepped off for a frame
    // One update between two touches still counts as standing, as in the loop above. It takes a
    // second update without a touch in between before the next touch is a new entry.
    objects.Update();
    floor->TryTouch(0);
    EXPECT_EQ(entries(), 2) << "back on";
}

TEST_F(RunStageObjects, EachFloorHasItsOwnSquareAndTakesOnlyItsOwnAway)
{
    StartRig(kGameTypeRun);
    auto* first = static_cast<game_StageObjectSpeedFloor*>(Add(kStageSpeedFloor, 0.0f, 0.0f, 0.0f));
    game_StageObject* second = Add(kStageSpeedFloor, 6.0f, 0.0f, 0.0f);
    // Looks up the square by kind and owning floor. Sharing one square between floors would make
    // the release of one floor take away the other's.
    chara_test::FakeEventItem* mine = rig->events.FindOf(kSquareEventKind, first);
    chara_test::FakeEventItem* theirs = rig->events.FindOf(kSquareEventKind, second);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs) << "two floors, two squares";
    // Called directly, so only the release is tested and both floors stay in the manager.
    first->OnRelease();
    EXPECT_EQ(rig->events.FindOf(kSquareEventKind, first), nullptr);
    EXPECT_EQ(rig->events.FindOf(kSquareEventKind, second), theirs) << "the other floor keeps its square";
}

TEST_F(RunStageObjects, HealPadHealsOnEntry)
{
    StartRig(kGameTypeRun);
    game_StageObject* pad = Add(kStageStaminaHeal, 0.0f, 0.0f, 0.0f);
    objects.Update();
    Sounds().clear();
    pad->TryTouch(2);
    // The effect on the runner is checked through the buff, not through a stamina value.
    EXPECT_TRUE(rig->Character(2)->HasBuff(kBuffStaminaPickup));
    EXPECT_TRUE(Has(Sounds(), "live 5160"));
}

TEST_F(RunStageObjects, IceWearsOutAfterTwoEntries)
{
    StartRig(kGameTypeRun);
    auto* ice = static_cast<game_StageObjectSlipArea*>(Add(kStageSlipArea, 0.0f, 0.0f, 0.0f));
    const int32_t handle = ice->GetHandle();
    // One update comes before the first touch, so the ice is touched in a frame of its own as it
    // would be in play.
    objects.Update();
    ice->TryTouch(0);
    EXPECT_TRUE(rig->Character(0)->IsStatus(0x1000u));
    EXPECT_FALSE(ice->IsWearingOut());
    // The second entry comes from another player, so entries are counted for the ice as a whole
    // and not per runner. Player 1 is the last one it takes.
    ice->TryTouch(1);
    EXPECT_TRUE(ice->IsWearingOut());
    objects.Update();
    ice->TryTouch(2);
    EXPECT_FALSE(rig->Character(2)->IsStatus(0x1000u)) << "blinking ice does not slip";
    // 58 updates and the one above make 59 with the ice still there; the 60th removes it.
    for (int32_t i = 0; i < 58; ++i)
        objects.Update();
    EXPECT_TRUE(Alive(handle));
    objects.Update();
    EXPECT_FALSE(Alive(handle));
}

TEST_F(RunStageObjects, StairsWithNegativeScaleAreLeftHanded)
{
    StartRig(kGameTypeRun);
    // Created by hand instead of with Add, because the negative scale has to be in place before
    // the object is added.
    game_StageObject* stairs = objects.CreateObject(kStageStairs, nullptr);
    const float p[3] = {}, r[3] = {}, s[3] = {-2.0f, 1.0f, 1.0f};
    stairs->SetTransform(p, r, s);
    objects.AddObject(stairs, true, true);
    EXPECT_STREQ(stairs->GetMeshName(), "stairs_l_col.fod");
    // The sign only chooses the left-handed mesh. The scale itself ends up positive, 2 instead of
    // -2, so the mesh is not mirrored a second time.
    EXPECT_FLOAT_EQ(stairs->GetScale()[0], 2.0f);
}

TEST_F(RunStageObjects, SlimePiecesStickEveryoneButTheOwner)
{
    StartRig(kGameTypeRun);
    auto* slime = static_cast<game_StageObjectNebanebaFloor*>(Add(kStageSlimeFloor, 0.0f, 0.0f, 0.0f));
    // Set before the first update, since the pieces take over the owner when the floor breaks up.
    slime->SetOwner(1);
    const int32_t handle = slime->GetHandle();
    int32_t updates = 0;
    // Runs until the parent floor has gone, with 100 as the bound against an endless loop; the
    // pieces are left in the manager by then.
    while (Alive(handle) && updates < 100) {
        objects.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 31);
    int32_t pieces = 0;
    for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
        // The pieces are found by type, as the test holds no handles to them. Empty slots and
        // other objects give null and are skipped.
        auto* piece = dynamic_cast<game_StageObjectNebanebaFloorChild*>(objects.GetObject(slot));
        if (piece == nullptr)
            continue;
        ++pieces;
        EXPECT_EQ(piece->GetOwner(), 1);
        EXPECT_EQ(piece->GetAnimNo(), 3);
        // The owner touches every piece before player 0 does. All nine must let player 1 off,
        // since a single one that does not would set the status bit.
        piece->TryTouch(1);
        piece->TryTouch(0);
    }
    EXPECT_EQ(pieces, 9) << "no mesh: nine pieces at the floor's height";
    EXPECT_FALSE(rig->Character(1)->IsStatus(0x800u));
    EXPECT_TRUE(rig->Character(0)->IsStatus(0x800u));
}

// ---- Lanes --------------------------------------------------------------------------------

TEST_F(RunStageObjects, LaneGuidesResolveTheirSuccessors)
{
    StartRig(kGameTypeRun);
    // Guides find each other through the hub's background, so the test needs one of its own in the
    // hub before the successors are resolved.
    gameBGManager background;
    background.GetStageObjectSet()->Init(kGameTypeRun);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager* saved = hub->GetBGManager();
    hub->SetBGManager(&background);
    game_StageObjectManager* own = background.GetStageObjectManager();
    game_RunAILaneGuideStageObjectManager* guides = background.GetRunAILaneGuideManager();
    std::vector<game_StageObjectLaneGuide*> list;
    for (int32_t i = 0; i < 5; ++i) {
        auto* guide = static_cast<game_StageObjectLaneGuide*>(own->CreateObject(kStageLaneGuide, nullptr));
        own->AddObject(guide, false, false);
        // Each guide goes into two lists: the object manager, which runs its setup, and the guide
        // manager, whose order gives the indices that successors refer to. Guide i here is index
        // i.
        guides->AddGuide(guide);
        list.push_back(guide);
    }
    // There are five guides, so 7 and 9 are out of range. Dropping fills the gap from the end: {7,
    // 2, -1, 9, 1} becomes {1, 2, -1, 9} and then {1, 2, -1}.
    list[0]->AddSuccessor(7);
    list[0]->AddSuccessor(2);
    list[0]->AddSuccessor(-1);
    list[0]->AddSuccessor(9);
    list[0]->AddSuccessor(1);
    list[1]->AddSuccessor(-1);
    // Successors are resolved here, after all five guides are registered, because an index may
    // name a guide that was added later.
    own->ReInitAll();
    ASSERT_EQ(list[0]->GetSuccessorCount(), 3) << "indices past the guides are dropped";
    EXPECT_EQ(list[0]->GetSuccessorEntry(0).first, 1) << "the last pair moved into the first's place";
    // The argument is a place in the successor list and is clamped to it: -1 gives the first
    // entry, 40 the last. That differs from a stored -1, which stands for the last guide.
    EXPECT_EQ(list[0]->GetSuccessor(-1), list[1]);
    EXPECT_EQ(list[0]->GetSuccessor(1), list[2]);
    EXPECT_EQ(list[0]->GetSuccessor(2), list[4]) << "-1 is the last guide";
    EXPECT_EQ(list[0]->GetSuccessor(40), list[4]) << "a large n is the last successor";
    EXPECT_EQ(list[1]->GetSuccessor(0), list[4]);
    // A guide without successors gives null, so a caller has to check the result.
    EXPECT_EQ(list[2]->GetSuccessor(0), nullptr);
    EXPECT_EQ(list[0]->GetLane(), game_StageObjectLaneGuide::kNoLane);
    hub->SetBGManager(saved);
}

TEST_F(RunStageObjects, LitLaneArrowPulsesOnceAndDims)
{
    StartRig(kGameTypeRun);
    auto* arrow = static_cast<game_StageObjectLaneEffect*>(Add(kStageLaneEffect, 0.0f, 0.0f, 0.0f));
    // The resting height has to be known before the arrow is lit, because it is what the scale
    // returns to after the pulse.
    arrow->SetRestScaleY(0.4f);
    arrow->SetLit(true);
    EXPECT_TRUE(arrow->IsLit());
    EXPECT_FLOAT_EQ(arrow->GetScale()[1], game_StageObjectLaneEffect::kLitScaleY);
    std::vector<int32_t> alpha;
    // alpha[i] is the value after update i + 1, so the 14th frame of the pulse is found at index
    // 13.
    for (int32_t i = 0; i < 30; ++i) {
        objects.Update();
        alpha.push_back(arrow->GetAlpha());
    }
    // Brightens over 14 frames, holds for 3, fades over 13 and is dim again.
    for (int32_t i = 1; i < 14; ++i)
        EXPECT_GT(alpha[i], alpha[i - 1]) << i;
    // Index 13 is the end of the brightening; 14 to 16 are the three frames of holding.
    EXPECT_EQ(alpha[13], 255);
    EXPECT_EQ(alpha[14], 255);
    EXPECT_EQ(alpha[15], 255);
    EXPECT_EQ(alpha[16], 255);
    // The fade covers indices 17 to 29. The loop stops at 28, and the last step has to land on the
    // dim value exactly.
    for (int32_t i = 17; i < 29; ++i)
        EXPECT_LT(alpha[i], alpha[i - 1]) << i;
    EXPECT_EQ(alpha[29], game_StageObjectLaneEffect::kDimAlpha);
    // The pulse ends by itself: with no call from outside the arrow is unlit and back at its
    // resting height.
    EXPECT_FALSE(arrow->IsLit());
    EXPECT_FLOAT_EQ(arrow->GetScale()[1], 0.4f);
}

TEST_F(RunStageObjects, ShowingALaneLightsOnlyItsArrows)
{
    StartRig(kGameTypeRun);
    game_LaneEffectStageObjectManager lanes;
    game_StageObjectLaneEffect* arrows[3];
    for (int32_t i = 0; i < 3; ++i) {
        arrows[i] = static_cast<game_StageObjectLaneEffect*>(Add(kStageLaneEffect, 2.0f * i, 0.0f, 0.0f));
        // Arrows 0 and 2 share lane 0 and arrow 1 has lane 1, so showing a lane must reach several
        // arrows and skip one lying between them.
        arrows[i]->SetLane(i == 2 ? 0 : i);
        arrows[i]->SetRestScaleY(0.4f);
        lanes.AddLaneEffect(arrows[i]);
    }
    EXPECT_FALSE(arrows[0]->IsObjectActive()) << "hidden until a lane is shown";
    // Arrow 1 is unlit before and after this call, so it gets no message and keeps the hidden
    // state it was added with.
    lanes.ShowLane(0);
    EXPECT_TRUE(arrows[0]->IsLit());
    EXPECT_FALSE(arrows[1]->IsLit());
    EXPECT_TRUE(arrows[2]->IsLit());
    EXPECT_FALSE(arrows[1]->IsObjectActive()) << "an arrow whose state does not change is not told";
    objects.Update();
    // Now arrows 0 and 2 change from lit to unlit and are told so, which makes them show dimmed;
    // arrow 1 is lit for the first time and starts its pulse at counter 0.
    lanes.ShowLane(1);
    EXPECT_FALSE(arrows[0]->IsLit());
    EXPECT_TRUE(arrows[0]->IsObjectActive()) << "dimmed arrows show";
    EXPECT_FLOAT_EQ(arrows[0]->GetScale()[1], 0.4f);
    EXPECT_TRUE(arrows[1]->IsLit());
    EXPECT_EQ(arrows[1]->GetRecord().counter, 0);
}

TEST_F(RunStageObjects, ADroppedSprayThrowsTheCoinsItWasAskedFor)
{
    StartRig(kGameTypeRun);
    const float at[3] = {1.0f, 0.0f, 0.0f};
    objects.AddCoinScatter(at, 4, 180);
    ASSERT_EQ(objects.GetListedCount(), 1);
    // The spray is the only object in the list at this point, so it is fetched by id 0. The cast
    // also proves that the right kind was made.
    auto* spray = dynamic_cast<game_StageObjectCoinScatter*>(objects.GetObjectByID(0));
    ASSERT_NE(spray, nullptr);
    objects.Update();
    EXPECT_EQ(spray->GetCount(), 4);
    // The arc is 45 degrees to each side, so angles run from 135 to 225. The cosine is negative
    // over all of that, hence x below zero for every coin.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_LT(spray->GetRecord(i).speed[0], 0.0f) << "thrown towards 180 degrees";
    UnregisterRunStageObjectKinds();
    // The count must stay at 5, the spray and its four coins: with the kind unregistered the
    // object cannot be created, and the call has to cope with that.
    objects.AddCoinScatter(at, 4, 180);
    EXPECT_EQ(objects.GetListedCount(), 5) << "without the kind nothing is added";
    // Registers the kinds again, so the fixture's own unregistering finds them as it set them up.
    RegisterRunStageObjectKinds();
}

TEST_F(RunStageObjects, TrampolineBouncesOnlyALandingRunner)
{
    StartRig(kGameTypeBasket);
    game_StageObject* trampoline = Add(kStageTrampoline, 0.0f, 0.0f, 0.0f);
    gameCharacter* c = rig->Character(0);
    // The bit is cleared explicitly, so the refusal does not depend on the state in which the rig
    // starts its characters.
    c->ClearStatus(1);
    const uint16_t before = c->GetActionNo();
    trampoline->TryTouch(0);
    EXPECT_EQ(c->GetActionNo(), before) << "without status bit 1 nothing happens";
    c->SetStatus(1);
    trampoline->TryTouch(0);
    // The jump has two actions: 151 for a runner with the speed floor's boost and 156 without it.
    // The check follows whichever the character has.
    EXPECT_EQ(c->GetActionNo(), c->HasBuff(kBuffSpeedFloor) ? 151 : 156);
    // The jump refuses to restart itself, so staying in contact with the trampoline does not begin
    // it again every frame.
    EXPECT_EQ(c->TrampolineJump(), 0) << "already in the jump";
}
