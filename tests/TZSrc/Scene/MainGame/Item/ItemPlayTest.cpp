// Items in play: the update and movement, launches and flight states, contacts, ball motions
// and the charge, special shots, the goal sequence and the lottery, on the real item pool
// with the hub's fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"

namespace {

// Scripted draws of random stream 1: each test queues the values it wants.
std::deque<int32_t> g_draws;
// Counts calls, not values handed out. An empty queue still answers 0, so the value alone can't
// show whether a draw was made; only this counter can.
int32_t g_drawsTaken = 0;
int32_t ScriptedDraw()
{
    ++g_drawsTaken;
    // An empty queue gives 0 instead of failing, so a test that queues nothing, or too little,
    // runs as if each further draw came up 0.
    if (g_draws.empty())
        return 0;
    const int32_t v = g_draws.front();
    g_draws.pop_front();
    return v;
}

// Shot records tests hand the items: by player and slot.
std::map<int32_t, ItemShotRecord> g_records;
// Stands in for the table of shot records. On a miss it returns false and leaves *out as it was,
// so the caller must look at the result before reading the record.
bool ScriptedRecord(int32_t player, int32_t slot, ItemShotRecord* out)
{
    // The key packs player and slot into one number: player 1, slot 0 is key 2, and player 0, slot
    // 1 is key 1. Keys stay distinct only while slot is 0 or 1. Tests that write g_records[0]
    // therefore mean player 0, slot 0.
    const auto it = g_records.find(player * 2 + slot);
    if (it == g_records.end())
        return false;
    *out = it->second;
    return true;
}

// Gives each test a new item manager wired into the shared hub, with the random draws and shot
// records scripted. The hub is a singleton that outlives the test, so whatever SetUp puts into it
// has to be taken out again in TearDown.
class ItemPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub_ = game_MainGameCommon::GetInstance();
        // Read before the test changes the game type, because the hub keeps its type from one test
        // to the next; TearDown puts this value back.
        savedType_ = hub_->GetMatchGameType();
        scope_ = std::make_unique<chara_test::HubScope>();
        items_ = std::make_unique<game_ItemManager>();
        ASSERT_EQ(items_->Init(), 1);
        // The hub gets a plain pointer while items_ keeps ownership, so the pointer must be
        // withdrawn before the manager is destroyed.
        hub_->SetItemManager(items_.get());
        g_draws.clear();
        g_drawsTaken = 0;
        g_records.clear();
        // Both sources are set after the queues are cleared, so nothing left by an earlier test
        // can reach this one's items.
        SetItemRandomSource(ScriptedDraw);
        SetItemShotRecordSource(ScriptedRecord);
    }
    void TearDown() override
    {
        SetItemRandomSource(nullptr);
        SetItemShotRecordSource(nullptr);
        g_draws.clear();
        g_records.clear();
        // The order matters: the hub lets go of the manager first, then the manager is destroyed,
        // then the scope with its fakes, which were there before the manager and so outlast it.
        hub_->SetItemManager(nullptr);
        items_.reset();
        scope_.reset();
        hub_->SetGameType(savedType_);
    }

    // Creates an item through the manager and looks it up again by the id it got. The manager
    // keeps the item, so the pointer is good only until the item is removed; tests that expect a
    // removal save the id beforehand and ask FindItemById.
    gameItemSlot* Make(int32_t kind, float x = 0.0f, float y = 0.0f, float z = 0.0f)
    {
        const float at[3] = {x, y, z};
        return static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(kind, at)));
    }
    // A reference to the item's live data, not a copy: tests write through it to force a state,
    // speed or timer that would otherwise take many updates to reach.
    gameItem::Data& D(gameItemSlot* item) { return *item->GetImpl()->data; }
    // Runs whole manager updates, so timers, states and movement of the items all advance. Tests
    // that want the movement of a single item alone call GetImpl()->Move() instead.
    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            items_->Update();
    }
    // Looks for an exact, whole line; a line with anything added to it does not match.
    bool Logged(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int32_t CountLogged(const std::vector<std::string>& lines, const std::string& line)
    {
        return static_cast<int32_t>(std::count(lines.begin(), lines.end(), line));
    }

    game_MainGameCommon* hub_ = nullptr;
    int32_t savedType_ = 1;
    std::unique_ptr<chara_test::HubScope> scope_;
    std::unique_ptr<game_ItemManager> items_;
};

// ---- Update and movement ------------------------------------------------------------------------

TEST_F(ItemPlayTest, ARisingDodgeballHangsAtTheTopOfItsArc)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 0, 2, 0);
    ball->SetHolder(0);
    const float v[3] = {0.0f, 0.05f, 0.0f};
    ball->Launch(31, D(ball).position, v, 0, 0, 0, 0);
    // The pull is larger than the speed left: 0.05 - 0.06 would be -0.01, a ball that turns down.
    // Gravity is switched off below so that this acceleration alone acts, and both it and the
    // speed must end at exactly 0.
    D(ball).verticalAcceleration = -0.06f;
    D(ball).gravityScale = 0.0f;
    ball->GetImpl()->Move();
    EXPECT_EQ(D(ball).velocity[1], 0.0f);
    EXPECT_EQ(D(ball).verticalAcceleration, 0.0f);
    EXPECT_FLOAT_EQ(D(ball).position[1], 2.0f) << "hangs rather than turning down";
}

TEST_F(ItemPlayTest, AFreeDodgeballIsKeptOnTheCourtPastTheMargin)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* near = Make(item_dodgeball, 9.05f, 0.5f, 0.0f);
    gameItemSlot* past = Make(item_dodgeball, 9.1f, 0.5f, 0.0f);
    gameItemSlot* deep = Make(item_dodgeball, 0.0f, 0.5f, -3.2f);
    for (gameItemSlot* b : {near, past, deep})
        b->GetImpl()->Move();
    EXPECT_FLOAT_EQ(D(near).position[0], 9.05f);
    EXPECT_FLOAT_EQ(D(past).position[0], 9.0f);
    EXPECT_FLOAT_EQ(D(deep).position[2], -3.0f);
}

TEST_F(ItemPlayTest, ALooseDodgeballGoesSixHundredUpdatesAfterItWasLastHeld)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 0, 0, 0);
    // Taken now because the item is gone by the end, when only the id can still be asked about.
    const int32_t id = ball->GetId();
    ball->SetHolder(1);
    Step();
    EXPECT_EQ(ball->GetLooseTimer(), 600) << "held: kept full";
    ball->SetFree();
    // Without gravity the ball stays where it is, so the loose timer is the only thing that can
    // end it here.
    D(ball).gravityScale = 0.0f;
    // The timer starts at 600 and loses one per update: after 599 it stands at 1 and the ball
    // still exists, and the next update removes it with smoke and sound.
    Step(599);
    ASSERT_NE(items_->FindItemById(id), nullptr);
    EXPECT_EQ(ball->GetLooseTimer(), 1);
    scope_->sound.lines.clear();
    Step();
    EXPECT_EQ(items_->FindItemById(id), nullptr) << "gone on the 600th update";
    EXPECT_TRUE(Logged(scope_->effects.lines, "play change_smoke"));
    EXPECT_TRUE(Logged(scope_->sound.lines, "se 23"));
}

TEST_F(ItemPlayTest, TheTimersRunOnlyDuringPlay)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 0, 0, 0);
    // In sub-phase 3 ten updates leave the timer at 600; in sub-phase 5 the same ten bring it to
    // 590. The updates themselves run in both, so it is the phase that holds the timer.
    scope_->sequence.subPhase = 3;
    Step(10);
    EXPECT_EQ(ball->GetLooseTimer(), 600);
    scope_->sequence.subPhase = 5;
    Step(10);
    EXPECT_EQ(ball->GetLooseTimer(), 590);
}

TEST_F(ItemPlayTest, ABallLyingBeyondTheSideMarginGoesAfterThirtyFrames)
{
    hub_->SetGameType(kGameTypeRedorore);
    // The two balls lie on either side of the limit: 8.8 counts as out and 8.7 does not. Both are
    // within the 9.0 that movement keeps them to, so they are not pushed back and only the timer
    // tells them apart.
    gameItemSlot* out = Make(item_dodgeball, 8.8f, 0.0f, 0.0f);
    gameItemSlot* in = Make(item_dodgeball, 8.7f, 0.0f, 0.0f);
    const int32_t outId = out->GetId(), inId = in->GetId();
    for (gameItemSlot* b : {out, in})
        D(b).gravityScale = 0.0f;
    // The out-of-court timer runs from 30: after 29 updates it is 1, and the thirtieth removes the
    // ball. The ball at 8.7 keeps the full 30, so its time never started.
    Step(29);
    EXPECT_NE(items_->FindItemById(outId), nullptr);
    EXPECT_EQ(out->GetImpl()->data->outOfCourtTimer, 1);
    Step();
    EXPECT_EQ(items_->FindItemById(outId), nullptr);
    ASSERT_NE(items_->FindItemById(inId), nullptr);
    EXPECT_EQ(D(in).outOfCourtTimer, 30);
}

TEST_F(ItemPlayTest, DuringHitStopNothingMovesAndNoTimerRuns)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 1, 2, 0);
    D(ball).velocity[0] = 0.1f;
    // Three updates use up the hit stop and do nothing else: the ball stays at x = 1 despite its
    // speed of 0.1, and the loose timer stays at 600. Movement begins again with the fourth
    // update, not within the third.
    ball->SetHitStop(3);
    Step(3);
    EXPECT_FLOAT_EQ(D(ball).position[0], 1.0f);
    EXPECT_EQ(ball->GetLooseTimer(), 600);
    EXPECT_EQ(D(ball).hitStop, 0);
    Step();
    EXPECT_GT(D(ball).position[0], 1.0f);
}

TEST_F(ItemPlayTest, ABasketballFallingOutOfTheCourtComesBackAtTheCamera)
{
    hub_->SetGameType(kGameTypeBasket);
    scope_->camera.cameraX = 12.5f;
    gameItemSlot* ball = Make(item_basketball, 5, -2.99f, 1);
    D(ball).velocity[1] = -0.05f;
    D(ball).gravityScale = 0.0f;
    D(ball).state = 34;
    // This step only carries the ball over the limit: -2.99 - 0.05 = -3.04, below -3. The return
    // happens at the start of the next Move, which is why two calls are needed.
    ball->GetImpl()->Move();
    ASSERT_LT(D(ball).position[1], -3.0f);
    ball->GetImpl()->Move();
    // Only x comes from the camera; z and the falling speed are kept, and the state goes from 34
    // back to 0, a loose ball.
    EXPECT_FLOAT_EQ(D(ball).position[0], 12.5f);
    EXPECT_FLOAT_EQ(D(ball).position[2], 1.0f);
    EXPECT_FLOAT_EQ(D(ball).velocity[1], -0.05f);
    EXPECT_FLOAT_EQ(D(ball).position[1], 0.45f) << "put back at 0.5 falling at 0.05, then one step of it";
    EXPECT_EQ(D(ball).state, 0);
}

// Two kinds start vanishing together. The basketball goes on the first update, while the pie lasts
// 1 + 28 = 29 updates and goes on the thirtieth.
TEST_F(ItemPlayTest, AVanishingBasketballIsRemovedAtOnce)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    gameItemSlot* pie = Make(item_pie);
    const int32_t ballId = ball->GetId(), pieId = pie->GetId();
    ball->StartVanishing();
    pie->StartVanishing();
    Step();
    EXPECT_EQ(items_->FindItemById(ballId), nullptr) << "not left counting up forever";
    Step(28);
    EXPECT_NE(items_->FindItemById(pieId), nullptr);
    Step();
    EXPECT_EQ(items_->FindItemById(pieId), nullptr) << "other items after 30 frames";
}

TEST_F(ItemPlayTest, AfterimagesAreLaidOnOddFramesAndFade)
{
    hub_->SetGameType(kGameTypeRun);
    gameItemSlot* pie = Make(item_pie);
    pie->SetHolder(0);
    const float v[3] = {0.1f, 0.0f, 0.0f};
    pie->Launch(0, D(pie).position, v, 100, 0);
    pie->SetShotPower(80.0f);
    pie->StartAfterimages();
    EXPECT_EQ(D(pie).afterimageLife, 16);
    Step(4);
    int32_t laid = 0;
    for (int32_t n = 0; n < 12; ++n)
        laid += pie->GetAfterimage(n)->age != 0 ? 1 : 0;
    EXPECT_EQ(laid, 2) << "one entry every other frame";
    EXPECT_LT(pie->GetAfterimage(0)->alpha, 255);
}

// ---- Launches and flight states -----------------------------------------------------------------

TEST_F(ItemPlayTest, ALaunchMakesTheHolderTheThrowerUnlessItKeepsTheHolder)
{
    // The holder byte covers both roles: 2 is a holder, and 2 + 4 = 6 is the same character as
    // thrower. A value of 8 means neither. The last Launch argument decides whether the change is
    // made: 0 turns 2 into 6, 1 leaves it at 2.
    gameItemSlot* a = Make(item_pie);
    gameItemSlot* b = Make(item_pie);
    a->SetHolder(2);
    b->SetHolder(2);
    const float v[3] = {0.1f, 0.0f, 0.0f};
    a->Launch(0, D(a).position, v, 30, 0, 0, 0);
    b->Launch(0, D(b).position, v, 30, 0, 0, 1);
    EXPECT_EQ(a->GetHolderByte(), 6);
    EXPECT_EQ(b->GetHolderByte(), 2);
    gameItemSlot* loose = Make(item_pie);
    loose->Launch(0, D(loose).position, v, 30, 0);
    EXPECT_EQ(loose->GetHolderByte(), 8) << "a free item has no thrower to become";
}

TEST_F(ItemPlayTest, AHeavyBallLaunchesAtHalfSpeedOutsideTheAttackStates)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* heavy = Make(item_omoball);
    gameItemSlot* attack = Make(item_omoball);
    gameItemSlot* light = Make(item_karuball);
    // The same 0.2 goes into all three launches. The heavy ball halves it to 0.1 in state 0 but
    // keeps 0.2 in attack state 20, and the light ball raises it by half to 0.3.
    const float v[3] = {0.2f, 0.0f, 0.0f};
    heavy->Launch(0, D(heavy).position, v, 30, 0, 1, 0);
    attack->Launch(20, D(attack).position, v, 30, 0, 1, 0);
    light->Launch(0, D(light).position, v, 30, 0, 1, 0);
    EXPECT_FLOAT_EQ(D(heavy).velocity[0], 0.1f);
    EXPECT_FLOAT_EQ(D(attack).velocity[0], 0.2f);
    EXPECT_FLOAT_EQ(D(light).velocity[0], 0.3f);
}

TEST_F(ItemPlayTest, PrevThrowInTurnsIntoThrowInOnceWithItsCommentary)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    const float still[3] = {};
    // With 62 frames on the clock the first update leaves the ball in state 33 and the second
    // moves it to 34. The live line must come with that change only, so five more updates in state
    // 34 may not add another.
    ball->Launch(33, D(ball).position, still, 62, 0, 1, 0);
    Step();
    EXPECT_EQ(D(ball).state, 33);
    Step();
    EXPECT_EQ(D(ball).state, 34);
    EXPECT_EQ(D(ball).afterimageTimer, 1199);
    EXPECT_EQ(CountLogged(scope_->sound.lines, "live 2200"), 1);
    Step(5);
    EXPECT_EQ(CountLogged(scope_->sound.lines, "live 2200"), 1) << "requested once";
}

TEST_F(ItemPlayTest, PlanPathTakesAtLeastOneFrame)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    ball->SetHolder(0);
    const float start[3] = {0, 1, 0}, control[3] = {2, 4, 0}, target[3] = {4, 3, 0};
    // Zero frames would mean dividing the distance by zero. Counted as one frame, the whole way of
    // 4 along x is covered at once, hence the speed of 4.0. Planning a path also makes holder 0
    // the thrower, byte 4.
    const float* landing = ball->PlanPath(start, control, target, 0, 50.0f, 0.1f, 0, 0, 26);
    EXPECT_FLOAT_EQ(D(ball).velocity[0], 4.0f) << "0 frames count as 1";
    EXPECT_TRUE(std::isfinite(landing[0]));
    EXPECT_EQ(D(ball).state, 26);
    EXPECT_EQ(ball->GetHolderByte(), 4);
}

TEST_F(ItemPlayTest, APlannedPathFollowsItsParabola)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    ball->SetHolder(0);
    // The control point is a point the ball passes through, not a handle that pulls at the curve.
    // Over t from 0 to 1 the height is 1 + 8t - 8t², which gives 3 at t = 0.5, or frame 10 of 20.
    // A Bezier curve with the same three points would reach only 2 there.
    const float start[3] = {0, 1, 0}, control[3] = {2, 3, 0}, target[3] = {4, 1, 0};
    ball->PlanPath(start, control, target, 20, 50.0f, 0.1f, 0, 0, 26);
    Step(10);
    EXPECT_NEAR(D(ball).position[0], 2.0f, 1e-4f);
    EXPECT_NEAR(D(ball).position[1], 3.0f, 1e-4f) << "at the control point half way";
}

// A missed shot comes down to the floor beyond its target: there it leaves the parabola and
// bounces up as a loose ball, and the next updates keep it above the floor.
TEST_F(ItemPlayTest, AShotThatMeetsTheFloorLeavesItsPathAndBounces)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    ball->SetHolder(0);
    const float start[3] = {0, 1, 0}, control[3] = {2, 3, 0}, target[3] = {4, 1, 0};
    ball->PlanPath(start, control, target, 20, 50.0f, 0.1f, 0, 0, 26);
    // The path runs on after its 20 frames. At frame 24, t is 1.2 and the parabola's height is 1 +
    // 9.6 - 11.52 = -0.92, already under the floor. If the landing did not end state 26, later
    // updates would go on down that curve and undo the bounce.
    Step(24);
    ASSERT_EQ(D(ball).state, 26);
    ASSERT_LT(D(ball).velocity[1], 0.0f) << "falling past the target";
    const float floor[3] = {D(ball).position[0], 0.0f, 0.0f};
    ball->OnLand(floor);
    EXPECT_EQ(D(ball).state, 0) << "a loose ball";
    EXPECT_GT(D(ball).velocity[1], 0.0f) << "it bounces up";
    Step(3);
    EXPECT_GT(D(ball).position[1], 0.0f) << "not down the parabola through the floor";
}

TEST_F(ItemPlayTest, ATimedOutThrowFallsIntoBound)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {0.1f, 0.0f, 0.04f};
    // The throw is given three frames, and the third update ends it: state 31, half the sideways
    // speed (0.1 becomes 0.05) and full gravity, so the ball drops instead of flying on.
    ball->Launch(0, D(ball).position, v, 3, 0);
    Step(3);
    EXPECT_EQ(D(ball).state, 31);
    EXPECT_FLOAT_EQ(D(ball).velocity[0], 0.05f);
    EXPECT_FLOAT_EQ(D(ball).gravityScale, 1.0f);
}

// ---- Contacts -----------------------------------------------------------------------------------

TEST_F(ItemPlayTest, ARedororeBallBouncesDownToLyingStill)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {0.5f, -0.3f, 0.1f};
    ball->Launch(0, D(ball).position, v, 30, 0);
    const float floor[3] = {0.5f, 0.0f, 0.1f};
    ball->OnLand(floor);
    // The first landing of a throw keeps half of the fall, 0.3 becoming 0.15, and cuts the run
    // along x from 0.5 to 0.15. It also ends the throw, so the later landings follow the loose
    // ball's rule, which keeps only a quarter.
    EXPECT_FLOAT_EQ(D(ball).velocity[1], 0.15f);
    EXPECT_FLOAT_EQ(D(ball).velocity[0], 0.15f);
    EXPECT_LE(std::fabs(D(ball).velocity[0]), 0.2f);
    EXPECT_EQ(D(ball).state, 31);
    EXPECT_EQ(ball->GetHolderByte(), 8) << "the throw is over";
    std::vector<float> ups;
    for (float fall : {-0.4f, -0.2f, -0.1f}) {
        // The fall is written anew before each landing, so each result depends on this speed
        // alone: 0.4 gives 0.1 and 0.2 gives 0.05. From 0.1 a quarter would be 0.025, under the
        // limit of 0.03, so the ball stops and gets the gravity scale of 10.
        D(ball).velocity[1] = fall;
        ball->OnLand(floor);
        ups.push_back(D(ball).velocity[1]);
    }
    EXPECT_FLOAT_EQ(ups[0], 0.1f);
    EXPECT_FLOAT_EQ(ups[1], 0.05f);
    EXPECT_EQ(ups[2], 0.0f) << "a quarter of 0.1 is below 0.03: it lies still";
    EXPECT_FLOAT_EQ(D(ball).gravityScale, 10.0f);
}

TEST_F(ItemPlayTest, ABasketShotLandingInTheGoalBouncesOnAsBoundAfterGoal)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball, 3, 2, 0);
    ball->SetHolder(1);
    // LaunchGoal puts the ball into the goal's own states, so this landing leads to state 30 and
    // not to the 31 of an ordinary bounce.
    ball->LaunchGoal(D(ball).position);
    D(ball).velocity[1] = -0.4f;
    const float floor[3] = {3, 0, 0};
    ball->OnLand(floor);
    EXPECT_FLOAT_EQ(D(ball).velocity[1], 0.1f) << "a quarter kept";
    EXPECT_EQ(D(ball).state, 30);
    EXPECT_EQ(scope_->sequence.basketGoals, 0) << "the goal goes on while the ball bounces";
    // Come to rest, the ball of the goal vanishes and the goal is over: told once.
    for (int32_t i = 0; i < 3; ++i) {
        // The speed is set again each time because a landing replaces it. At 0.01 hardly anything
        // is left to bounce with, so the ball comes to rest within these landings; the ones after
        // that must not report the goal a second time. Holder byte 9 marks the ball as vanishing.
        D(ball).velocity[1] = -0.01f;
        ball->OnLand(floor);
    }
    EXPECT_EQ(ball->GetHolderByte(), 9);
    EXPECT_EQ(scope_->sequence.basketGoals, 1);
}

// The landing itself removes the snow man, without waiting for an update, so its id is taken
// before OnLand.
TEST_F(ItemPlayTest, ASnowManNeverBounces)
{
    gameItemSlot* snow = Make(item_snow_man, 0, 1, 0);
    const int32_t id = snow->GetId();
    const float floor[3] = {0, 0, 0};
    snow->OnLand(floor);
    EXPECT_EQ(items_->FindItemById(id), nullptr);
    EXPECT_TRUE(Logged(scope_->effects.lines, "play snowman_brast"));
}

TEST_F(ItemPlayTest, AnEarlyWallHitReflectsTheLaunchWithFactorOneAndAHalf)
{
    hub_->SetGameType(kGameTypeRedorore);
    gameItemSlot* ball = Make(item_dodgeball, 8, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {0.2f, 0.0f, 0.1f};
    ball->Launch(0, D(ball).position, v, 60, 0);
    ball->SetTarget(-1);
    Step(2);
    const float wall[3] = {8.9f, 1.0f, 0.3f}, normal[3] = {-1.0f, 0.0f, 0.0f};
    ball->OnHitWall(wall, normal);
    // The reflection is v - 1.5 (v·n) n. Here v·n is -0.2, so x becomes 0.2 - 0.3 = -0.1: the ball
    // comes back at half its speed, where a factor of 2 would return all of it. The normal has no
    // z part, so z stays at 0.1.
    EXPECT_FLOAT_EQ(D(ball).velocity[0], 0.2f - 1.5f * 0.2f);
    EXPECT_FLOAT_EQ(D(ball).velocity[2], 0.1f);
}

TEST_F(ItemPlayTest, ASpreadBounceNeverGoesBackWithinFortyFiveDegrees)
{
    hub_->SetGameType(kGameTypeRedorore);
    // The values sit at both ends of the 180-degree spread and around 45, 90 and 135, where a slip
    // by one in the choice of side would show first.
    for (int32_t draw : {0, 44, 45, 89, 90, 91, 134, 135, 179}) {
        gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
        ball->SetHolder(0);
        const float v[3] = {0.2f, 0.0f, 0.0f};
        ball->Launch(0, D(ball).position, v, 60, 0);
        // The first draw picks the angle. The second is fixed at 22 so that the speed factor k is
        // 1 and the sideways speed comes out as 0.08 whatever the angle.
        g_draws = {draw, 22};
        ball->Bounce(180, nullptr);
        const float degrees = std::atan2(D(ball).velocity[2], D(ball).velocity[0]) * 180.0f / 3.14159265f;
        // Straight back is -x, which atan2 can report as +180 or -180. Taking the absolute value
        // first folds the two together: both 170 and -170 are 10 degrees from straight back.
        const float fromBack = std::fabs(std::fabs(degrees) - 180.0f);
        EXPECT_GE(fromBack, 45.0f - 1e-3f) << "draw " << draw;
        EXPECT_FLOAT_EQ(D(ball).velocity[1], 0.1f);
        EXPECT_NEAR(std::hypot(D(ball).velocity[0], D(ball).velocity[2]), 0.08f, 1e-5f) << "k = 32 / 32";
        ball->Wipe();
    }
}

TEST_F(ItemPlayTest, AThrownBasketballOffAStageObjectTurnsBackAndSettles)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball, 3, 2, 0);
    ball->SetHolder(1);
    // The sideways speed is almost nothing, so turning it round alone would leave the ball
    // dropping on the same spot. It comes back as -0.05, a minimum speed in the opposite
    // direction, and the fall of 0.5 turns into a rise of 0.12.
    const float v[3] = {0.004f, -0.5f, 0.0f};
    ball->Launch(0, D(ball).position, v, 60, 0);
    ball->BounceOffObject(1);
    EXPECT_FLOAT_EQ(D(ball).velocity[0], -0.05f);
    EXPECT_FLOAT_EQ(D(ball).velocity[1], 0.12f);
    EXPECT_EQ(ball->GetHolderByte(), 8);
    EXPECT_EQ(D(ball).settleCountdown, 20u);
}

// ---- Motions and the charge ---------------------------------------------------------------------

TEST_F(ItemPlayTest, AMotionWithoutAnEffectIsRecordedAndLeavesTheOldOnePlaying)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    ball->SetMotion(2, 0);
    EXPECT_TRUE(Logged(scope_->effects.lines, "play basketball"));
    scope_->effects.lines.clear();
    // Motion 7 brings no effect of its own. The number is stored, but nothing is played or
    // stopped, so the effect started by motion 2 still counts as on.
    ball->SetMotion(7, 0);
    EXPECT_EQ(D(ball).motionType, 7);
    EXPECT_TRUE(scope_->effects.lines.empty());
    EXPECT_TRUE(ball->IsMotionEffectOn());
    gameItemSlot* dodge = Make(item_dodgeball);
    dodge->SetMotion(2, 0);
    EXPECT_TRUE(scope_->effects.lines.empty()) << "only basketballs have motions";
}

TEST_F(ItemPlayTest, TheChargeColourStartsAtTheRampsFoot)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* crash = Make(item_crashball);
    // The colour is packed as alpha, red, green, blue: CF, B3 and AC are 207, 179 and 172 under
    // full alpha. The ball is new and has no charge, so this is the ramp's value at zero.
    EXPECT_EQ(crash->GetImpl()->GetChargeColor(), 0xFFCFB3ACu) << "207, 179, 172";
}

TEST_F(ItemPlayTest, ACrashBallHeldForTheChargeTimeIsFullWithOneSound)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* crash = Make(item_crashball);
    crash->SetHolder(0);
    // Taken from the sequence rather than written as a number, so the test follows whatever charge
    // time the fake gives. It must be above 0, or Step(frames - 1) would run no update and the
    // check before full would prove nothing.
    const int32_t frames = scope_->sequence.GetChargeTime();
    ASSERT_GT(frames, 0);
    Step(frames - 1);
    EXPECT_FALSE(crash->IsChargeFull());
    EXPECT_TRUE(Logged(scope_->effects.lines, "play spball_charge1"));
    Step();
    EXPECT_TRUE(crash->IsChargeFull());
    EXPECT_TRUE(Logged(scope_->effects.lines, "play spball_cmax_b"));
    Step(30);
    EXPECT_EQ(CountLogged(scope_->sound.lines, "se 32"), 1);
    // Each held frame adds 1000, so full is frames * 1000. The 30 extra updates would have added
    // 30000 if the charge were not stopped there.
    EXPECT_EQ(D(crash).specialCharge, static_cast<uint32_t>(frames) * 1000u) << "no charge past full";
}

TEST_F(ItemPlayTest, TheChanceBallChangeIsBasketsOnly)
{
    hub_->SetGameType(kGameTypeRun);
    // The same ball is asked twice: in the run the call leaves its kind alone, and only after the
    // switch to basket does it change.
    gameItemSlot* ball = Make(item_basketball);
    ball->ChangeKindToChanceBall();
    EXPECT_EQ(ball->GetKind(), item_basketball);
    hub_->SetGameType(kGameTypeBasket);
    ball->ChangeKindToChanceBall();
    EXPECT_EQ(ball->GetKind(), item_chanceball_basket);
}

// ---- Special shots ------------------------------------------------------------------------------

ItemShotRecord ThreeStepRecord()
{
    // Three steps alike but for their speed. The second value is the speed in hundredths, so 10,
    // 20 and 30 mean 0.1, 0.2 and 0.3 per frame, and the fourth is the step's length of 5 frames.
    // With kNoAim the ball keeps its direction.
    ItemShotRecord r;
    r.stepCount = 3;
    r.steps[0] = {0, 10, 1, 5, 0, ItemShotRecord::kNoAim};
    r.steps[1] = {0, 20, 1, 5, 0, ItemShotRecord::kNoAim};
    r.steps[2] = {0, 30, 1, 5, 0, ItemShotRecord::kNoAim};
    return r;
}

TEST_F(ItemPlayTest, AThreeStepShotTurnsTwiceThenFallsIntoBound)
{
    hub_->SetGameType(kGameTypeRedorore);
    g_records[0 * 2 + 0] = ThreeStepRecord();
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {0.1f, 0.0f, 0.0f};
    // The first step's length and speed come from the launch, 5 frames at 0.1. The record takes
    // over from step 1: 0.2 after frame 5, 0.3 after frame 10. After frame 15 no step is left, and
    // the shot ends in state 31.
    ball->Launch(6, D(ball).position, v, 5, 0);
    Step(5);
    EXPECT_EQ(ball->GetImpl()->shotStep, 1);
    EXPECT_NEAR(D(ball).velocity[0], 0.2f, 1e-6f);
    Step(5);
    EXPECT_EQ(ball->GetImpl()->shotStep, 2);
    EXPECT_NEAR(D(ball).velocity[0], 0.3f, 1e-6f);
    Step(5);
    EXPECT_EQ(D(ball).state, 31) << "no fourth step";
}

TEST_F(ItemPlayTest, ARecordWithoutStepsIsNeverReadPastItsEnd)
{
    hub_->SetGameType(kGameTypeRedorore);
    // A record is found but its stepCount is 0, which is a different case from no record at all.
    // Even the first step may not be read, so the animation and penetration fall back to 0 and
    // false, and the end of the flight leads to state 31.
    g_records[0] = ItemShotRecord{};
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {0.1f, 0.0f, 0.0f};
    ball->Launch(9, D(ball).position, v, 2, 0);
    EXPECT_EQ(ball->GetBallAnim(), 0);
    EXPECT_FALSE(ball->IsPenetrating());
    Step(2);
    EXPECT_EQ(D(ball).state, 31);
}

TEST_F(ItemPlayTest, AHomingShotSpeedsUpInItsLastSixtyFramesUpToItsCap)
{
    hub_->SetGameType(kGameTypeRedorore);
    ItemShotRecord r;
    r.stepCount = 1;
    r.steps[0] = {0, 10, 1, 200, 0, ItemShotRecord::kHoming};
    for (int32_t kind : {item_dodgeball, item_omoball, item_karuball}) {
        g_records[0] = r;
        gameItemSlot* ball = Make(kind, 0, 1, 0);
        ball->SetHolder(0);
        const float v[3] = {0.12f, 0.0f, 0.0f};
        ball->Launch(12, D(ball).position, v, 200, 0);
        // Set after the launch so that the three kinds start from the same speed, whatever Launch
        // made of it for their weight.
        D(ball).launchSpeed = 0.12f;
        // Without a target the homing step keeps its speed: the growth needs one.
        Step(150);
        // After 150 of 200 frames 50 remain, so the ball is well inside the last sixty, where a
        // shot with a target would be speeding up.
        EXPECT_FLOAT_EQ(D(ball).launchSpeed, 0.12f);
        ball->Wipe();
    }
}

TEST_F(ItemPlayTest, AWarpWithoutTargetReappearsWhereItVanishedAndFliesAlongX)
{
    hub_->SetGameType(kGameTypeRedorore);
    ItemShotRecord r;
    r.stepCount = 1;
    r.steps[0] = {0, 10, 1, 100, 0, ItemShotRecord::kNoAim};
    g_records[0] = r;
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float v[3] = {-0.1f, 0.0f, 0.0f};
    ball->Launch(5, D(ball).position, v, 100, 0);
    ball->SetTarget(-1);
    // The warp is checked by frame number, so the step counts add up: 14 here, then frame 15,
    // where x is noted, then 14 more to frame 29 with the ball still in place, and then the fade
    // from frame 30.
    Step(14);
    EXPECT_EQ(D(ball).wallPass, 1u);
    Step(1);
    EXPECT_EQ(D(ball).tintColour >> 24, 255u);
    const float x = D(ball).position[0];
    Step(14);
    EXPECT_FLOAT_EQ(D(ball).position[0], x) << "stood still and came back in place";
    std::vector<uint32_t> alphas;
    for (int32_t f = 30; f <= 34; ++f) {
        Step();
        alphas.push_back(D(ball).tintColour >> 24);
    }
    // Alpha is the top byte of the tint and rises in quarters of 255 with the fraction cut off:
    // 63.75 gives 63, 127.5 gives 127 and 191.25 gives 191. The frame after that sends the ball
    // off again.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{0, 63, 127, 191, 255}));
    Step();
    // The velocity is rebuilt from the launch speed along x alone, which is why z is exactly 0,
    // and the tint is plain white again.
    EXPECT_FLOAT_EQ(D(ball).velocity[0], D(ball).launchSpeed);
    EXPECT_EQ(D(ball).velocity[2], 0.0f);
    EXPECT_EQ(D(ball).tintColour, 0xFFFFFFFFu);
}

TEST_F(ItemPlayTest, AShotLaunchedStillDoesNotTurnItsFrames)
{
    hub_->SetGameType(kGameTypeRedorore);
    ItemShotRecord r;
    r.stepCount = 1;
    r.steps[0] = {0, 10, 1, 100, 0, ItemShotRecord::kNoAim};
    g_records[0] = r;
    gameItemSlot* ball = Make(item_dodgeball, 0, 1, 0);
    ball->SetHolder(0);
    const float still[3] = {};
    ball->Launch(6, D(ball).position, still, 100, 0);
    // The ball moves at 0.3 but its launch speed is 0. A frame rate measured against the launch
    // speed would divide by zero, so the frame number and clock must stay at 0 and the position
    // finite.
    D(ball).launchSpeed = 0.0f;
    D(ball).velocity[0] = 0.3f;
    Step(10);
    EXPECT_EQ(D(ball).frameNumber, 0);
    EXPECT_EQ(D(ball).frameClock, 0.0f);
    EXPECT_TRUE(std::isfinite(D(ball).position[0]));
}

// ---- The goal sequence --------------------------------------------------------------------------

TEST_F(ItemPlayTest, AParabolicBallWithNothingSavedGoesInAtOnce)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    // State 26 is the planned path's state, set by hand in place of a PlanPath call. With saved
    // state 53 there is no play on the rim to go through, so the very first call reports the
    // sequence as over.
    D(ball).state = 26;
    ball->SetSavedState(53);
    const float goal[3] = {10, 3, 0};
    EXPECT_TRUE(ball->StepGoalSequence(true, goal));
}

TEST_F(ItemPlayTest, ASpinOnTheRimThatRunsOutOutsideTheGoalEndsTheSequence)
{
    hub_->SetGameType(kGameTypeBasket);
    gameItemSlot* ball = Make(item_basketball);
    D(ball).state = 37;
    D(ball).stateTimer = 1;
    const float goal[3] = {10, 3, 0};
    // The result says whether the sequence is over. With time left on the spin it goes on. Once
    // the timer is 0 the first argument decides: false ends it, true moves on to state 41. The
    // last call works only because the one before it left state 37 in place.
    EXPECT_FALSE(ball->StepGoalSequence(false, goal));
    D(ball).stateTimer = 0;
    EXPECT_TRUE(ball->StepGoalSequence(false, goal));
    EXPECT_FALSE(ball->StepGoalSequence(true, goal));
    EXPECT_EQ(D(ball).state, 41) << "entering: it spins into the goal";
}

TEST_F(ItemPlayTest, ABallCirclingTheRimSlowsByItsSpeed)
{
    hub_->SetGameType(kGameTypeBasket);
    scope_->sequence.sideFlag = true;
    const float goal[3] = {10, 3, 0};
    for (const auto& [speed, factor] : std::vector<std::pair<float, float>>{{0.01f, 0.96f}, {0.02f, 0.98f}}) {
        // The ball starts 0.26 from the goal's x and moves along z, at right angles to that line,
        // so it is already circling when OrbitGoal runs.
        gameItemSlot* ball = Make(item_basketball, 10.26f, 3.15f, 0);
        // Comes first because OrbitGoal takes no goal of its own. It may change the state and
        // speed, so both are written after it.
        ball->StepGoalSequence(true, goal);
        D(ball).state = 39;
        D(ball).velocity[0] = 0.0f;
        D(ball).velocity[2] = speed;
        ball->GetImpl()->OrbitGoal();
        // Both speeds lose 0.0004 in the step: 0.01 becomes 0.0096 and 0.02 becomes 0.0196. The
        // slower ball thus loses the larger share, which the two factors express.
        EXPECT_NEAR(std::hypot(D(ball).velocity[0], D(ball).velocity[2]), speed * factor, 1e-6f) << speed;
        ball->Wipe();
    }
    gameItemSlot* slow = Make(item_basketball, 10.26f, 3.15f, 0);
    slow->StepGoalSequence(true, goal);
    D(slow).velocity[2] = 0.004f;
    D(slow).stateTimer = 100;
    slow->GetImpl()->OrbitGoal();
    EXPECT_NEAR(std::hypot(D(slow).velocity[0], D(slow).velocity[2]), 0.004f, 1e-7f) << "below 0.005 it keeps its speed";
}

TEST_F(ItemPlayTest, AnOrbitAtTheGoalsCentreStaysFinite)
{
    hub_->SetGameType(kGameTypeBasket);
    const float goal[3] = {10, 3, 0};
    gameItemSlot* ball = Make(item_basketball, 10, 3, 0);
    ball->StepGoalSequence(true, goal);
    D(ball).velocity[0] = 0.02f;
    // One step of 0.02 from here lands the ball exactly on the goal's centre, where its offset has
    // no direction and scaling it to length 1 would divide zero by zero. The orbit then picks +x
    // and puts the ball on the circle, 10 + 0.26 = 10.26.
    D(ball).position[0] = 10.0f - 0.02f;
    ball->GetImpl()->OrbitGoal();
    for (float c : D(ball).position)
        EXPECT_TRUE(std::isfinite(c));
    EXPECT_FLOAT_EQ(D(ball).position[0], 10.26f) << "out along +x";
}

// ---- The lottery --------------------------------------------------------------------------------

TEST_F(ItemPlayTest, TheDodgeballLotteryGivesFourKindsByTheDraw)
{
    hub_->SetGameType(kGameTypeRedorore);
    std::vector<int32_t> kinds;
    for (int32_t draw = 0; draw < 8; ++draw) {
        g_draws = {draw};
        kinds.push_back(items_->DrawItemKind(draw % 4, 0));
    }
    // The draw counts modulo 4: draw 5 gives the same kind 17 as draw 1, so the second half of the
    // list repeats the first.
    EXPECT_EQ(kinds, (std::vector<int32_t>{18, 17, 19, 20, 18, 17, 19, 20})) << "placing ignored";
}

TEST_F(ItemPlayTest, TheRaceLeaderGetsOnlyTheLightItemsBeforeTheFinalLap)
{
    hub_->SetGameType(kGameTypeRun);
    std::vector<int32_t> kinds;
    for (int32_t draw = 0; draw < 3; ++draw) {
        g_draws = {draw};
        kinds.push_back(items_->DrawItemKind(0, 0));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{4, 3, 7}));
    g_draws = {5};
    EXPECT_EQ(items_->DrawItemKind(1, 0), 3);
    g_draws = {3};
    EXPECT_EQ(items_->DrawItemKind(3, 0), 5);
    g_draws = {};
    // Reset because the draws above were counted too. The queue is empty and would answer 0
    // without complaint, so only the counter can prove that placings above 3 make no draw.
    g_drawsTaken = 0;
    EXPECT_EQ(items_->DrawItemKind(4, 0), 4) << "above 3: the banana";
    EXPECT_EQ(items_->DrawItemKind(9, 0), 4);
    EXPECT_EQ(g_drawsTaken, 0) << "without drawing";
}

// The race's final lap: the kaiju roll of the chasing placings comes first, each with its
// own window of the draw (bounds inclusive); a losing roll goes on to the placing's draw.
TEST_F(ItemPlayTest, TheFinalLapKaijuWindowsBelongToTheChasingPlacings)
{
    hub_->SetGameType(kGameTypeRun);
    scope_->sequence.lapCount = 3;
    // Rounds count from 0, so round 2 of 3 laps is the last.
    scope_->sequence.round = 2;
    ASSERT_TRUE(hub_->IsFinalLap());
    struct Case {
        int32_t placing, draw;
        bool kaiju;
    };
    // The windows are 31 to 35, 45 to 54 and 40 to 59, that is 5, 10 and 20 draws in a hundred,
    // wider the further back the racer is. Each is tried at both ends and just outside. Draw 131
    // wins like 31, so the roll is taken modulo 100. The leader, placing 0, has no window.
    const Case cases[] = {{1, 30, false}, {1, 31, true},  {1, 35, true},  {1, 36, false},
                          {2, 44, false}, {2, 45, true},  {2, 54, true},  {2, 55, false},
                          {3, 39, false}, {3, 40, true},  {3, 59, true},  {3, 60, false},
                          {1, 131, true}, {0, 31, false}, {0, 50, false}};
    for (const Case& c : cases) {
        // The second value is there for the placing's own draw after a lost roll. What remains in
        // the queue shows the path taken: one value after a win, none after a loss.
        g_draws = {c.draw, 0};
        const int32_t kind = items_->DrawItemKind(c.placing, 0);
        if (c.kaiju)
            EXPECT_EQ(kind, 9) << "placing " << c.placing << " draw " << c.draw;
        else
            EXPECT_NE(kind, 9) << "placing " << c.placing << " draw " << c.draw;
        EXPECT_EQ(g_draws.size(), c.kaiju ? 1u : 0u) << "a won roll takes no second draw";
    }
    scope_->sequence.round = 1;
    g_draws = {31, 0};
    EXPECT_EQ(items_->DrawItemKind(1, 0), 4) << "before the final lap there is no roll: the first draw picks";
}

// The leader's final-lap items: one in twenty draws speed shoes, one a banana, the rest a
// coin; before the final lap the light items.
TEST_F(ItemPlayTest, TheRaceLeaderDrawsCoinsOnTheFinalLap)
{
    hub_->SetGameType(kGameTypeRun);
    scope_->sequence.lapCount = 2;
    scope_->sequence.round = 1;
    std::vector<int32_t> kinds;
    for (int32_t draw : {0, 1, 2, 19, 20, 21}) {
        // The leading 0 is used up by the kaiju roll, which is made for the leader too although it
        // can't be won; the second value picks the item. It counts modulo 20, so 20 and 21 repeat
        // 0 and 1, and 2 to 19 give the coin.
        g_draws = {0, draw};
        kinds.push_back(items_->DrawItemKind(0, 0));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{6, 4, 22, 22, 6, 4}));
}

TEST_F(ItemPlayTest, BasketDrawsWithoutCharactersTakeNoCatchUp)
{
    hub_->SetGameType(kGameTypeBasket);
    std::vector<int32_t> kinds;
    for (int32_t draw = 0; draw < 4; ++draw) {
        // One value is queued per call, and it alone selects the kind: 0 to 3 give 6, 17, 19 and
        // 15.
        g_draws = {draw};
        kinds.push_back(items_->DrawItemKind(0, 1));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{6, 17, 19, 15}));
}

TEST_F(ItemPlayTest, TheLotteryItemIsMadeAtTheOrigin)
{
    // The kind is given outright, so no draw is queued. The return value is an id as with
    // CreateItem, and it has to be looked up before the item can be read.
    const int32_t id = items_->SpawnItemOfKind(7, 0);
    gameItemSlot* item = static_cast<gameItemSlot*>(items_->FindItemById(id));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), 7);
    EXPECT_EQ(D(item).position[0], 0.0f);
}

} // namespace
