// Basketball shots, passes, steals and actions on a character of a small document: the
// charge's timing, the chance with range, buff 12 and the 0/100 ends, the flight's minimum,
// the input angle, the shot, pass and dash choices, the jump shot's rise, the spring jump
// and the dunk, with the match's ball services faked and logged.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "BallGameFakes.h"
#include "CharacterMoveFixture.h"
#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "support/FakeItems.h"
#include "support/FakeStageObjects.h"

namespace {

using chara_test::Has;
using chara_test::kButton1;
using chara_test::kButton3;
using chara_test::kDown;
using chara_test::kLeft;
using chara_test::kRight;
using chara_test::kUp;

constexpr uint32_t kButtonY = 0x8000;   // condition 13, the pass and jump button

// The word index counts 4-byte units, so word 2 reads bytes 8 to 11 of the scratch area. The copy
// through memcpy reads the float without casting the storage to another type, which would break
// the aliasing rules.
float Scratch(const CharacterWork& work, int32_t word)
{
    float value;
    std::memcpy(&value, work.actionScratch + 4 * word, sizeof value);
    return value;
}

// Every test here first calls MakeHolding, which builds the character and puts the ball in its
// hand. After that the tests mostly set the action and its timer by hand and call one step, so a
// check on frame 17 needs no 17 real frames and nothing else moves in between.
class BasketTest : public chara_test::CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        gameType.Set(kGameTypeBasket);
        game_MainGameCommon::GetInstance()->SetItemManager(&items_);
    }
    void TearDown() override
    {
        // The match object is a singleton that outlives the test, while items_ dies with the
        // fixture. The pointer has to be taken back here, or the next test would find a manager
        // that is gone.
        game_MainGameCommon::GetInstance()->SetItemManager(nullptr);
        CharacterMoveTest::TearDown();
    }
    // A character of the basketball actions, standing in play with the ball in hand.
    void MakeHolding(std::initializer_list<int32_t> more = {})
    {
        // These are the action numbers the tests set or expect to be chosen. Each becomes an entry
        // in the character's document through Waiting, so a new test that leads to another action
        // has to add its number here or pass it in `more`.
        std::vector<int32_t> waiting = {106, 110, 113, 115, 116, 121, 122, 123, 124, 125, 126, 127, 128, 131,
                                        133, 135, 136, 137, 138, 139, 140, 141, 143, 151, 156, 171, 172, 175, 176, 177,
                                        178, 179, 180};
        waiting.insert(waiting.end(), more.begin(), more.end());
        chara_test::json extra = chara_test::json::array();
        for (int32_t n : waiting)
            extra.push_back(Waiting(n));
        Make({}, extra);
        ball_ = &items_.Add(30, item_basketball);
        // The same ball is known in two places, to the item manager under id 30 and to the
        // sequence by pointer. TakeBasketBall is given the id, so the 30 here and in the call
        // above must stay equal.
        hub_.sequence.ball = ball_;
        Logic().TakeBasketBall(30);
        ASSERT_TRUE(Work().status & kStatusHolding);
        // Taking the ball may have logged lines of its own. The log is emptied so that a test sees
        // just what it causes itself.
        items_.lines.clear();
    }

    chara_test::FakeItems items_;
    // Set by MakeHolding from the reference items_ returns and null before that. Tests change the
    // ball through it, for example its kind or its active flag.
    chara_test::FakeItem* ball_ = nullptr;
    chara_test::FakeBallGame balls_;
};

// ---- The charge ----------------------------------------------------------------------------

TEST_F(BasketTest, TheChargeReachesItsTopOnTheFrameThatRangeLeavesBeforeThePeak)
{
    MakeHolding();
    // With a rise of 20 frames and a range of 5 the top comes on frame 20 - (5 + 1) / 2 = 17 in
    // whole numbers. The loop therefore stops at 16, where the charge must be above 900 but still
    // short of 1000.
    Params().basketTimingShootYUpFrame = 20;
    Params().basketTimingShootMaxFrameRange = 5;
    Params().basketShootChargeZeroYPos = 0.0f;
    character_.SetAction(127);
    Work().position.y = 2.0f;
    // The jump shot's dispatch first sees timer 1 (a timer 0 is advanced once more).
    for (uint16_t t = 1; t <= 16; ++t) {
        Work().actionTimer = t;
        Logic().UpdateShotCharge(0);
    }
    EXPECT_LT(Scratch(Work(), kScratchShotCharge), 1000.0f) << "frame 16 is one short";
    EXPECT_GT(Scratch(Work(), kScratchShotCharge), 900.0f);
    Work().actionTimer = 17;
    Logic().UpdateShotCharge(0);
    EXPECT_EQ(Scratch(Work(), kScratchShotCharge), 1000.0f) << "20 - (5 + 1) / 2 = 17";
    EXPECT_TRUE(character_.IsCharged1000());
    // The window holds the top until g + R, where the jump's height becomes the reference.
    for (uint16_t t = 18; t <= 22; ++t) {
        Work().actionTimer = t;
        Logic().UpdateShotCharge(0);
        EXPECT_EQ(Scratch(Work(), kScratchShotCharge), 1000.0f) << t;
    }
    EXPECT_EQ(Scratch(Work(), kScratchShotReference), 2.0f);
    // Past the window the charge falls with the height.
    Work().position.y = 1.0f;
    Work().actionTimer = 23;
    Logic().UpdateShotCharge(0);
    EXPECT_EQ(Scratch(Work(), kScratchShotCharge), 500.0f);
    // A height below the zero level would give -500 by the same ratio. The charge is held at 0
    // instead.
    Work().position.y = -1.0f;
    Work().actionTimer = 24;
    Logic().UpdateShotCharge(0);
    EXPECT_EQ(Scratch(Work(), kScratchShotCharge), 0.0f);
}

TEST_F(BasketTest, TheReleaseQueryOpensAtTheChargeFramesLessTheRise)
{
    MakeHolding();
    Params().basketTimingShootYUpFrame = 20;
    Params().basketShootChargeFrame[0] = 30;
    Params().basketShootChargeFrame[2] = 40;
    character_.SetAction(121);
    // The cases come in pairs, the last frame that is still shut and the first that is open. Table
    // entry 0 gives 30 - 20 = 10, and out of play entry 2 gives 40 - 20 = 20. With buff 25 as
    // well, the out-of-play release opens at 8 instead of 20.
    const struct {
        uint16_t timer;
        bool zone29;
        bool buff25;
        bool release;
    } cases[] = {
        {9, false, false, false},  {10, false, false, true}, {19, true, false, false},
        {20, true, false, true},   {7, true, true, false},   {8, true, true, true},
    };
    for (const auto& c : cases) {
        Work().actionTimer = c.timer;
        // All cases share one character, so the flag and the buff are set or removed explicitly
        // each time. Otherwise a case would inherit the state of the one before it.
        Work().status = c.zone29 ? (Work().status | kStatusOutOfPlay) : (Work().status & ~kStatusOutOfPlay);
        if (c.buff25)
            Logic().AddBuff(kBuffHit25, 100, 0, 0, 0);
        else
            Logic().RemoveBuff(kBuffHit25);
        // The argument 1 asks for the release answer, while the charge tests pass 0 and read the
        // charge from the scratch words.
        EXPECT_EQ(Logic().UpdateShotCharge(1), c.release) << c.timer << " " << c.zone29 << " " << c.buff25;
    }
}

// ---- The chance ----------------------------------------------------------------------------

TEST_F(BasketTest, RangeTakesNothingUpTo12Point3AndAllFrom17)
{
    MakeHolding();
    Params().basketShootGoalPerArr[0] = 60;
    // The plain and the full-charge table hold the same 60, so the charge cannot shift the result
    // and range alone decides it.
    Params().basketShootChargeMaxGoalPerArr[0] = 60;
    Params().basketShootLongRangeAttenuateMax = 20;
    hub_.sequence.subPhase = 5;
    balls_.goal.position[0] = 0.0f;
    balls_.goal.position[2] = 1.0f;
    character_.SetAction(131);
    // Between 12.3 and 17 the loss grows in a straight line up to the 20 set above. At 14.65 it is
    // (14.65 - 12.3) / 4.7 = 0.5 of 20, so 60 falls to 50. Beyond 17 the loss stays at 20, which
    // is why 25 gives the same 40 as 17.
    const struct {
        float distance;
        float chance;
    } cases[] = {{5.0f, 60.0f}, {12.3f, 60.0f}, {14.65f, 50.0f}, {17.0f, 40.0f}, {25.0f, 40.0f}};
    for (const auto& c : cases) {
        Work().position = CharacterVec3{c.distance, 0.0f, 1.0f};  // z 1: no side term
        EXPECT_NEAR(Logic().ComputeShotChance(0), c.chance, 1e-3f) << c.distance;
    }
    // The side term: |z - 1| / (max z - 1) x 1.5 joins the distance.
    balls_.goal.position[2] = 10.0f;
    Work().position = CharacterVec3{12.3f, 0.0f, 10.0f};   // fake field: max z 10
    EXPECT_NEAR(Logic().ShotRange(), 12.3f + 1.5f, 1e-3f);
}

TEST_F(BasketTest, Buff12DoublesTheChanceButNeverPast100)
{
    MakeHolding();
    Params().basketShootLongRangeAttenuateMax = 0;
    character_.SetAction(131);
    Logic().AddBuff(kBuffAudience, 600, 0, 0, 0);
    // The three pairs cover the cap, the plain doubling and zero: 60 would become 120 and is cut
    // to 100, 40 becomes 80, and 0 stays 0. The range loss is switched off above so that it cannot
    // blur these numbers.
    for (const auto& c : {std::pair{60, 100.0f}, std::pair{40, 80.0f}, std::pair{0, 0.0f}}) {
        Params().basketShootGoalPerArr[0] = static_cast<uint8_t>(c.first);
        Params().basketShootChargeMaxGoalPerArr[0] = static_cast<uint8_t>(c.first);
        EXPECT_EQ(Logic().ComputeShotChance(0), c.second) << c.first;
    }
    // The one-button shot reads its own table, at index 2.
    Params().basketOneButtonShootGoalPerArr[2] = 45;
    // Argument 1 selects the one-button table. The buff is still active, so its 45 is doubled to
    // 90.
    EXPECT_EQ(Logic().ComputeShotChance(1), 90.0f);
}

TEST_F(BasketTest, AChanceOf0AlwaysMissesAnd100AlwaysScores)
{
    MakeHolding();
    const float from[3] = {0.0f, 1.0f, 0.0f};
    for (const auto& c : {std::pair{0.0f, std::string("goal 0 1")}, std::pair{100.0f, std::string("goal 0 2")}}) {
        // The outcome is rolled, so one launch proves little. An end that was wrong by a single
        // roll value would show up just now and then, and 50 launches make that far more likely to
        // be seen.
        for (int32_t i = 0; i < 50; ++i) {
            balls_.lines.clear();
            // A launch takes the ball out of the hand, so the flag is put back for each round.
            Work().status |= kStatusHolding;
            Logic().LaunchBall(from, c.first, 0);
            ASSERT_FALSE(balls_.lines.empty());
            EXPECT_EQ(balls_.lines.front(), c.second) << c.first << " roll " << i;
        }
    }
}

TEST_F(BasketTest, AShotCountsAndLetsTheBallGo)
{
    MakeHolding();
    Params().basketShootGoalScoreArr[0] = 2;
    Params().basketUseStaminaCoolFrame = 44;
    character_.SetAction(131);
    // Setting the timer to 2 goes straight to the frame of action 131 on which the ball leaves. A
    // single dispatch must then launch it, clear the holding flag, start the stamina cooldown and
    // call the sounds.
    Work().actionTimer = 2;
    character_.DispatchAction();
    EXPECT_FALSE(Work().status & kStatusHolding);
    EXPECT_EQ(Work().staminaCooldown, 44);
    ASSERT_EQ(balls_.launches.size(), 1u);
    EXPECT_EQ(balls_.launches[0].start[1], Work().position.y + 1.2f);
    EXPECT_TRUE(Has(hub_.sound.lines, "se 27"));
    EXPECT_TRUE(Has(hub_.sound.lines, "live 5230"));
    EXPECT_TRUE(Has(hub_.sound.lines, "voice 0 201"));
}

TEST_F(BasketTest, ALaunchFromAStageObjectLeavesFromItsPlaceWithTheShotIndexPoints)
{
    MakeHolding();
    Params().basketShootGoalScoreArr[0] = 2;
    Params().basketShootGoalScoreArr[1] = 3;
    Params().basketShootGoalScoreArr[2] = 5;
    chara_test::FakeStageObject area;
    area.position[0] = -4.0f;
    area.position[1] = 0.5f;
    area.position[2] = 1.5f;
    character_.LaunchBallAt(&area, 100.0f, 2);
    ASSERT_EQ(balls_.launches.size(), 1u);
    EXPECT_EQ(balls_.launches[0].start[0], -4.0f) << "from the object, not the character";
    EXPECT_EQ(balls_.launches[0].start[1], 0.5f);
    EXPECT_EQ(balls_.launches[0].start[2], 1.5f);
    EXPECT_EQ(balls_.launches[0].chance, 100);
    EXPECT_EQ(ball_->pointValue, 5);
    EXPECT_TRUE(Has(balls_.lines, "goal 0 2")) << "the same launch: the goal is told the roll";
    EXPECT_FALSE(Work().status & kStatusHolding) << "the ball left the hand";

    // Indices past the three entries are held to them; no object launches nothing.
    for (const auto& c : {std::pair{-3, 2}, std::pair{7, 5}}) {
        Work().status |= kStatusHolding;
        character_.LaunchBallAt(&area, 0.0f, c.first);
        EXPECT_EQ(ball_->pointValue, c.second) << c.first;
    }
    // The count is taken after the loop, which launched twice more. The null call is thus compared
    // with the launches so far and not with a fixed number.
    const size_t launched = balls_.launches.size();
    character_.LaunchBallAt(nullptr, 50.0f, 0);
    EXPECT_EQ(balls_.launches.size(), launched);
}

// ---- The flight ----------------------------------------------------------------------------

TEST_F(BasketTest, AFlightNeverTakesFewerThan12Frames)
{
    MakeHolding();
    // Both speed entries are set alike, here and below, so the result does not depend on which of
    // them, or what blend of them, is used. At a speed of 50 a path of 0.1 would be over in a
    // fraction of a frame, and the floor of 12 takes over.
    Params().basketShootSpeedArr[0] = 50.0f;
    Params().basketShootSpeedArr[1] = 50.0f;
    float apex[3];
    float speed = 0.0f;
    const float start[3] = {0.0f, 1.0f, 0.0f};
    const float near[3] = {0.1f, 1.0f, 0.0f};
    EXPECT_EQ(Logic().ComputeBallFlight(start, near, 0, 0.4f, 0.0f, apex, &speed), 12);
    Params().basketShootSpeedArr[0] = 0.3f;
    Params().basketShootSpeedArr[1] = 0.3f;
    // A known flight: d 6, rise 2: ratio 0.25, apex 0.72 above the target at 5/8 of the way.
    const float far[3] = {6.0f, 3.0f, 0.0f};
    // The horizontal distance counts, not the rise: 6 / 0.3 = 20 seconds, and at 60 frames a
    // second that is 1200 frames.
    EXPECT_EQ(Logic().ComputeBallFlight(start, far, 0, 0.4f, 0.0f, apex, &speed), 1200);
    EXPECT_NEAR(apex[0], 3.75f, 1e-5f);
    EXPECT_NEAR(apex[1], 3.72f, 1e-5f);
    EXPECT_EQ(speed, 0.3f);
    // Downwards: the apex is h + the lift over the target, before the middle.
    const float low[3] = {4.0f, 0.0f, 0.0f};
    // The start is 1 above the target and the lift is 0.4, so the apex lies at 1.4. It sits at 0.4
    // of the way, x 1.6, because a falling shot peaks nearer to its start, whereas the rising one
    // above peaked past the middle.
    Logic().ComputeBallFlight(start, low, 0, 0.4f, 0.0f, apex, &speed);
    EXPECT_NEAR(apex[1], 1.4f, 1e-5f);
    EXPECT_NEAR(apex[0], 4.0f * (0.5f - 0.1f), 1e-5f);
    // Content with no speed: the shortest flight, not a division by zero.
    Params().basketShootSpeedArr[0] = 0.0f;
    Params().basketShootSpeedArr[1] = 0.0f;
    EXPECT_EQ(Logic().ComputeBallFlight(start, far, 0, 0.4f, 0.0f, apex, &speed), 12);
}

// ---- Input angle and choices ---------------------------------------------------------------

TEST_F(BasketTest, TheInputAngleTurnsWithTheFacing)
{
    MakeHolding();
    // Angles are measured from +x, and a diagonal counts as 30 degrees up or down, not 45. The
    // angle is first formed as if facing right and then mirrored as 180 - angle when facing left:
    // up and forward is 30, which gives 150.
    const struct {
        bool right;
        uint32_t keys;
        int32_t keepSide;
        float angle;
    } cases[] = {
        {true, 0, 0, 0.0f},
        {true, kDown, 0, -90.0f},
        {true, kDown | kRight, 0, -30.0f},
        {true, kDown | kLeft, 0, 210.0f},   // behind: 180 - (-30)
        {true, kDown | kLeft, 1, -30.0f},   // the side kept
        {true, kLeft, 0, 180.0f},
        {true, kUp | kRight, 0, 30.0f},
        {false, 0, 0, 180.0f},
        {false, kUp | kLeft, 0, 150.0f},    // in front when facing left: mirrored
        {false, kRight, 0, 0.0f},           // straight back, then mirrored
        {false, kUp, 0, 90.0f},
    };
    for (const auto& c : cases) {
        Work().status = c.right ? (Work().status | kStatusFacesRight) : (Work().status & ~kStatusFacesRight);
        Keys(c.keys);
        EXPECT_EQ(Logic().GetInputAngle(c.keepSide, 0, nullptr, nullptr), c.angle)
            << c.right << " keys " << c.keys << " keep " << c.keepSide;
    }
    // Written back, and with nothing held the kept angle answers.
    Work().status |= kStatusFacesRight;
    Keys(kDown);
    // The second argument 1 stores the angle as the kept one. That is why the next call, with no
    // key held, still answers -90, while the table above passed 0 and left nothing behind.
    EXPECT_EQ(Logic().GetInputAngle(0, 1, nullptr, nullptr), -90.0f);
    Keys(0);
    EXPECT_EQ(Logic().GetInputAngle(0, 1, nullptr, nullptr), -90.0f);
    // Outside basketball the query answers 0 even with a direction held.
    gameType.Set(kGameTypeRun);
    Keys(kDown);
    EXPECT_EQ(Logic().GetInputAngle(0, 0, nullptr, nullptr), 0.0f);
}

TEST_F(BasketTest, TheShootButtonPicksTheShotByTheCourtZone)
{
    MakeHolding();
    // The zone flag picks the family of shots and the aim argument the variant within it. Out of
    // play the held direction counts too: towards the goal gives 138 and away from it 123.
    const struct {
        uint32_t zone;
        uint32_t keys;
        int32_t aim;
        uint16_t action;
    } cases[] = {
        {kStatusZoneMark, 0, 0, 121},
        {kStatusZoneMark, 0, 1, 122},
        {kStatusFastRun, 0, 1, 124},
        {kStatusOutOfPlay, kLeft, 0, 138},   // side flag clear: the goal lies towards -x
        {kStatusOutOfPlay, kRight, 0, 123},
        {kStatusOutOfPlay, kLeft, 1, 139},
    };
    for (const auto& c : cases) {
        // The case before has already switched to a shot, so each one starts again from action
        // 115. The three zone flags are cleared together and then one is set, so that exactly one
        // zone is in force.
        character_.SetAction(115);
        Work().status = (Work().status & ~(kStatusZoneMark | kStatusFastRun | kStatusOutOfPlay)) | c.zone | kStatusHolding;
        Keys(c.keys | kButton1, kButton1);
        Logic().HandleBasketShootInput(c.aim);
        EXPECT_EQ(Work().action, c.action) << c.zone << " " << c.keys << " " << c.aim;
        EXPECT_EQ(Work().queuedBasketInput, 0);
    }
    // Outside every zone the button does nothing.
    character_.SetAction(115);
    Work().status &= ~(kStatusZoneMark | kStatusFastRun | kStatusOutOfPlay);
    Logic().HandleBasketShootInput(0);
    EXPECT_EQ(Work().action, 115);
}

TEST_F(BasketTest, AReadyCrashBallFiresOneOfTheSpecialShots)
{
    MakeHolding();
    ball_->kind = item_crashball;
    Work().status |= kStatusZoneMark;
    Logic().ChooseShotAction(0);
    EXPECT_EQ(Work().action, 121) << "a crash ball not yet charged shoots as any ball";
    // The special shot is not a fixed one, so the test accepts the four possible actions and
    // repeats the choice 20 times. The active flag is what marks the crash ball as ready and is
    // set afresh before each choice.
    for (int32_t i = 0; i < 20; ++i) {
        ball_->active = 1;
        character_.SetAction(115);
        Logic().ChooseShotAction(1);
        const uint16_t a = Work().action;
        EXPECT_TRUE(a == 172 || a == 176 || a == 178 || a == 180) << a;
    }
}

TEST_F(BasketTest, ReleasingTheButtonEarlyFeintsAndLateShoots)
{
    MakeHolding();
    Params().basketEnableShootFakeFrame = 10;
    // The limit is 10 frames. Releasing 121 at frame 5 feints into 135, or 136 when aiming, and at
    // frame 12 it shoots with 131. Action 125 goes to 133 on both sides of the limit, and the jump
    // shot 127 shoots even at frame 3, so the limit does not apply to them.
    const struct {
        uint16_t action;
        uint16_t timer;
        int32_t aim;
        uint16_t next;
    } cases[] = {
        {121, 5, 0, 135}, {121, 5, 1, 136}, {125, 5, 0, 133}, {121, 12, 0, 131}, {125, 12, 0, 133}, {127, 3, 0, 131},
    };
    for (const auto& c : cases) {
        character_.SetAction(c.action);
        Work().status |= kStatusHolding;
        Work().actionTimer = c.timer;
        Keys(0, 0, kButton1);
        Logic().HandleBasketShootInput(c.aim);
        EXPECT_EQ(Work().action, c.next) << c.action << " at " << c.timer;
    }
    // Held, nothing happens.
    character_.SetAction(121);
    Work().status |= kStatusHolding;
    Keys(kButton1);
    Logic().HandleBasketShootInput(0);
    EXPECT_EQ(Work().action, 121);
}

TEST_F(BasketTest, TheDashSpendsStaminaOnlyWhenItIsThere)
{
    MakeHolding({10});
    Params().basketAttackUseStamina = 3000;
    Params().basketAttackRankStamina = 0;
    const int32_t cost = character_.GetBasketDashCost();
    // The cost comes from the character's own calculation, so the test follows the formula. It
    // must be above 0, or cost - 1 below would be a negative stamina and the refusal would mean
    // nothing.
    ASSERT_GT(cost, 0);
    Params().basketUseStaminaCoolFrame = 30;
    character_.SetAction(115);
    Work().stamina = cost - 1;
    Keys(kButton3, kButton3);
    Logic().TryBasketDash(0);
    EXPECT_EQ(Work().action, 115);
    // A refused dash must not stay queued, or it would start by itself once the stamina had
    // recovered.
    EXPECT_EQ(Work().queuedBasketInput, 0);
    Work().stamina = cost + 5;
    Logic().TryBasketDash(0);
    EXPECT_EQ(Work().action, 143);
    EXPECT_EQ(Work().stamina, 5);
    EXPECT_EQ(Work().staminaCooldown, 30);
}

TEST_F(BasketTest, TheJumpButtonPassesWithTheBallAndBlocksWithout)
{
    MakeHolding();
    character_.SetAction(115);
    Keys(kButtonY, kButtonY);
    Logic().HandleBasketButton();
    EXPECT_EQ(Work().action, 110);
    // The same key press is used for all three checks. Only the status changes: with the ball 110,
    // without it 156, and without it in a fast run 151.
    Work().status &= ~kStatusHolding;
    character_.SetAction(115);
    Logic().HandleBasketButton();
    EXPECT_EQ(Work().action, 156);
    character_.SetAction(115);
    Work().status |= kStatusFastRun;
    Logic().HandleBasketButton();
    EXPECT_EQ(Work().action, 151);
}

// ---- Range and loss ------------------------------------------------------------------------

TEST_F(BasketTest, TheGoalRangeMarksAndTellsOnce)
{
    MakeHolding();
    Logic().UpdateGoalRange(20.0f);   // 20 away
    EXPECT_FALSE(Work().status & kStatusZoneMark);
    // The argument is the goal's x. Moving to 4 brings the distance from 20 down to 16, which is
    // in range, and the repeated update after it must not log the message a second time.
    Work().position.x = 4.0f;
    Logic().UpdateGoalRange(20.0f);
    EXPECT_TRUE(Work().status & kStatusZoneMark);
    Logic().UpdateGoalRange(20.0f);
    EXPECT_EQ(std::count(balls_.lines.begin(), balls_.lines.end(), "in range 0"), 1);
    // The two other zone flags are set by hand. Leaving the range, here at a distance of 21, has
    // to clear all three, since the shoot button reads them to pick a shot.
    Work().status |= kStatusFastRun | kStatusOutOfPlay;
    Work().position.x = -1.0f;
    Logic().UpdateGoalRange(20.0f);
    EXPECT_FALSE(Work().status & (kStatusZoneMark | kStatusFastRun | kStatusOutOfPlay));
}

TEST_F(BasketTest, RetakingWithTheFlagDropsTheBallFirst)
{
    MakeHolding();
    character_.RetakeBasketBall(true);
    EXPECT_TRUE(Has(balls_.lines, "drop thrown 1 priority 30"));
    EXPECT_TRUE(Has(balls_.lines, "ball free 0"));
    EXPECT_TRUE(Has(hub_.sound.lines, "se 58"));
    EXPECT_FALSE(Has(hub_.sound.lines, "live 5280")) << "a thrown loss calls no live cue";
}

TEST_F(BasketTest, AStealHandsTheBallToTheThief)
{
    MakeHolding();
    // The thief is a second full character built from the same document text. The text belongs to
    // the fixture and is passed as a bare pointer, so it outlives the thief.
    gameCharacter thief;
    CharaRecord record{};
    std::strcpy(record.code, "basil");
    MatchCharacterDocuments documents;
    documents.character = text_.c_str();
    ASSERT_TRUE(thief.Initialise(&record, 1, documents, nullptr, 0, 0));
    // The ball is marked as held by nobody before the steal, so the old holder does not stand in
    // the way of the thief taking it.
    ball_->holder = -1;
    character_.OnBallStolen(thief);
    EXPECT_FALSE(Work().status & kStatusHolding);
    EXPECT_TRUE(thief.GetWork()->status & kStatusHolding);
    EXPECT_EQ(Work().hitStopFrames, 8);
    EXPECT_TRUE(Work().status & kStatusRunSpecial);
    EXPECT_TRUE(Has(hub_.sound.lines, "live 5290"));
    // The record and the documents are declared after the thief and so are destroyed before it.
    // Releasing it here does the work while they still exist.
    thief.Release();
}

// ---- Actions --------------------------------------------------------------------------------

TEST_F(BasketTest, TheJumpShotRisesToItsPeakInTheRiseFrames)
{
    MakeHolding();
    Params().basketTimingShootYUpFrame = 10;
    character_.SetAction(127);
    Work().actionTimer = 1;
    // A leftover speed is planted on purpose. The first frame of the jump must reset it to 0, or
    // it would add to the rise.
    Work().verticalSpeed = 0.25f;
    character_.DispatchAction();
    // It is airborne from its start, so the rise is reckoned with the air's gravity step and
    // from rest.
    ASSERT_TRUE(Work().status & kStatusAirborne);
    EXPECT_FALSE(Work().status & kStatusGrounded);
    EXPECT_EQ(Work().verticalSpeed, 0.0f);
    const float g = std::fabs(Logic().GetGravityStep());
    // For a rise of 10 frames the factor is 1 + 2 + ... + 10 = 10 x 11 / 2 = 55 gravity steps. The
    // absolute value makes the check independent of the sign of the step.
    EXPECT_FLOAT_EQ(Work().velocity.y, 55.0f * g);
    EXPECT_TRUE(Has(balls_.lines, "shot start 0"));
    EXPECT_GT(balls_.ballTargets, 0) << "the ball follows";
}

TEST_F(BasketTest, ASpringJumpWithoutAGoalFallsAtOnce)
{
    MakeHolding();
    balls_.hasGoal = false;
    character_.SetAction(140);
    Work().actionTimer = 1;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 113);
}

TEST_F(BasketTest, ASpringJumpEndsAfter300FramesWithoutADunk)
{
    MakeHolding();
    // A goal at x 30 is too far away to be reached, so the jump can end by its time limit alone.
    balls_.goal.position[0] = 30.0f;
    character_.SetAction(140);
    Work().actionTimer = 1;
    character_.DispatchAction();
    EXPECT_TRUE(Has(balls_.lines, "goal 0 4"));
    EXPECT_TRUE(Has(hub_.sound.lines, "voice 0 204"));
    for (uint16_t t : {2, 150, 300}) {
        Work().actionTimer = t;
        character_.DispatchAction();
        EXPECT_EQ(Work().action, 140) << t;
    }
    // Frame 300 is still part of the jump and 301 is the first beyond it. Ending this way must
    // also undo what the jump set up, the ball's draw parameters and the afterimage buff.
    Work().actionTimer = 301;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 113);
    EXPECT_EQ(ball_->drawParamsCleared, 1);
    EXPECT_FALSE(character_.HasBuff(kBuffAfterimage));
}

TEST_F(BasketTest, TheDunkHangsOnTheRimAndScores)
{
    MakeHolding();
    balls_.goal.position[0] = -8.0f;
    balls_.goal.position[1] = 3.0f;
    Work().position = CharacterVec3{-6.0f, 2.0f, 0.0f};
    character_.SetAction(141);
    // The dunk is built from steps tied to single frames, so unlike in the other tests each frame
    // from 1 to 13 is dispatched in order. The position is checked inside the loop because it
    // changes again later: x is -7.55 on frame 5 and -7.9 at the end.
    for (uint16_t t = 1; t <= 13; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
        if (t == 5) {
            EXPECT_FLOAT_EQ(Work().position.x, -8.0f + 0.45f) << "side flag clear: the goal lies at -x";
            // The character hangs 0.9 below the rim, 3.0 - 0.9 = 2.1.
            EXPECT_FLOAT_EQ(Work().position.y, 2.1f);
        }
    }
    EXPECT_TRUE(Has(balls_.lines, "goal line 0 1250"));
    EXPECT_TRUE(Has(balls_.lines, "net"));
    EXPECT_TRUE(Has(hub_.sound.lines, "voice 0 205"));
    EXPECT_FALSE(Work().status & kStatusHolding);
    EXPECT_FLOAT_EQ(Work().position.x, -8.0f + 0.1f);
    EXPECT_FALSE(Work().status & kStatusFacesRight);
}

}  // namespace
