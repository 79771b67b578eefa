// Dodgeball throws and special shots on a character of a small document: the held throw
// against stamina and the charge time, the aimed throw's speed, the special shot's leap and
// shot count, the crane cursor, the rotation's spin, the reflection's turn and path, the
// Slide floor, the markers' pulses and the steering, with the match's services faked.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BallGameFakes.h"
#include "CharacterMoveFixture.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "support/FakeItems.h"

namespace {

using chara_test::FakeEventItem;
using chara_test::Has;
using chara_test::kButton1;
using chara_test::kRight;
using chara_test::kUp;

constexpr float kPi = 3.14159265358979f;

class DodgeTest : public chara_test::CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        gameType.Set(kGameTypeRedorore);
        // The singleton receives a pointer to a member of this fixture, so TearDown must take it
        // back before items_ is destroyed.
        game_MainGameCommon::GetInstance()->SetItemManager(&items_);
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetItemManager(nullptr);
        CharacterMoveTest::TearDown();
    }
    // A dodgeball character holding a special ball (kind 27), its stamina set as is.
    void MakeDodge(const int32_t* status = nullptr)
    {
        // Actions 182 to 213 and the five listed below get waiting records. Those the tests enter
        // directly, such as 46, 50, 184, 195 and 209, all lie among them.
        chara_test::json extra = chara_test::json::array();
        for (int32_t n = 182; n <= 213; ++n)
            extra.push_back(Waiting(n));
        for (int32_t n : {46, 47, 50, 106, 108})
            extra.push_back(Waiting(n));
        Make({}, extra, status);
        // The stamina step becomes a plain store without a clamp, so the values written during a
        // charge are exactly those the action computed.
        GetCharacterSteps().setStamina = [](gameCharacter& c, int32_t value) { c.GetWork()->stamina = value; };
        ball_ = &items_.Add(30, 27);
        Logic().TakeItem(0, 30, 0);
        Work().specialShot.heldBallKind = 27;
        // Taking the ball may log lines of its own. They are dropped so that a test can compare
        // the whole item log, as the drop test does.
        items_.lines.clear();
    }
    // The special-shot record of a small shot: start delay 5, aim 10, follow-ups 10.
    DodgeSpecialShotParams& Record()
    {
        // The reference points into the live parameters, so a caller's later edits take effect.
        // Each call writes these fields again, so a test must call Record before it sets its own
        // values.
        DodgeSpecialShotParams& r = Params().dodgeSpecialShot;
        r.firstShotStartDelayFrame = 5;
        r.firstShotAimFrame = 10;
        r.secondShotAimFrame = 10;
        r.shotCount = 1;
        r.attackFrame = 30;
        r.eraseLineFrameBeforeAttack = 255;
        r.rotateSpeedPerSec = 65535;
        r.collisionSize[0] = r.collisionSize[1] = r.collisionSize[2] = 2.0f;
        return r;
    }
    // Runs the current action frame by frame (timer 1, 2, ...) until it changes or `limit`
    // frames pass; the actions reached, in order.
    std::vector<uint16_t> RunActions(int32_t limit)
    {
        // The list starts with the current action, so a run without any change returns one entry.
        // The limit counts frames over all actions together, and an action that enters itself
        // again goes unnoticed.
        std::vector<uint16_t> seen{Work().action};
        uint16_t t = 1;
        for (int32_t i = 0; i < limit; ++i) {
            Work().actionTimer = t;
            const uint16_t before = Work().action;
            character_.DispatchAction();
            if (Work().action != before) {
                seen.push_back(Work().action);
                // A new action starts at timer 1 on the next pass, so its frame 1 is not skipped.
                t = 1;
            } else {
                ++t;
            }
        }
        return seen;
    }
    FakeEventItem* Marker(int32_t kind, int32_t owner = 0)
    {
        // Makes the marker that the logic later finds by kind and owner. The cast is unchecked and
        // relies on the fake hub creating FakeEventItem objects.
        return static_cast<FakeEventItem*>(hub_.events.CreateEventItem(kind, owner, nullptr, 0, 0));
    }

    chara_test::FakeItems items_;
    chara_test::FakeItem* ball_ = nullptr;
    chara_test::FakeBallGame balls_;
};

// ---- Throws ---------------------------------------------------------------------------------

TEST_F(DodgeTest, AHeldThrowLeavesWhenStaminaRunsOutButNotBeforeFrame25)
{
    MakeDodge();
    // Guards the cases below: with a charge time above 40, neither the throw at 25 nor the one at
    // 30 can come from a full charge.
    ASSERT_GT(Logic().GetChargeTime(0), 40);
    const struct {
        int32_t stamina;   // frames of holding it pays for
        uint16_t thrownAt;
    } cases[] = {{10, 25}, {30, 30}};
    for (const auto& c : cases) {
        // The throw of the previous case released the ball, so each case takes it again.
        Logic().TakeItem(0, 30, 0);
        character_.SetAction(46);
        // Holding costs 1250 a frame. 12500 is used up at frame 10, but the throw waits until 25;
        // 37500 lasts until frame 30 and the throw leaves at once.
        Work().stamina = 1250 * c.stamina;
        Keys(kButton1);
        uint16_t thrown = 0;
        for (uint16_t t = 1; t <= 80 && thrown == 0; ++t) {
            Work().actionTimer = t;
            character_.DispatchAction();
            if (Work().action == 184)
                thrown = t;
        }
        EXPECT_EQ(thrown, c.thrownAt) << c.stamina;
        EXPECT_EQ(Work().stamina, 0);
    }
}

TEST_F(DodgeTest, AChargeHeldPastTheChargeTimeThrowsByItself)
{
    // The second value is the stamina, as the assertion below confirms. It is raised to 100 to
    // give a long charge time.
    const int32_t status[5] = {80, 100, 80, 80, 80};
    MakeDodge(status);
    ASSERT_EQ(character_.GetData()->GetEffectiveStamina(0), 100);
    ASSERT_EQ(Logic().GetChargeTime(0), 125);   // (100 - 60) x 3 / 2 + 65
    character_.SetAction(46);
    // At 1250 a frame, 125 frames cost 156250, so stamina cannot end this charge and only the
    // charge time can.
    Work().stamina = 1000000000;
    Keys(kButton1);
    uint16_t thrown = 0;
    for (uint16_t t = 1; t <= 200 && thrown == 0; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
        if (Work().action == 184)
            thrown = t;
    }
    EXPECT_EQ(thrown, 125);
    EXPECT_TRUE(Has(hub_.sound.lines, "se 32")) << "the charge passed 60";
}

TEST_F(DodgeTest, TheAimedThrowsSpeedFollowsPowerAndTheShotRecord)
{
    MakeDodge();
    Params().dodgeBaseShotSpeed = 0.2f;
    Params().dodgePowerBaseShotSpeedMul = 0.001f;
    Params().dodgeNormalSpShotPattern = 1;   // factor 1
    Params().dodgeShotSpeedLevelMul = 0.5f;
    Params().dodgeNormalShot[0].balls[0].ballSpeed = 150;
    Params().dodgeNormalShot[0].balls[0].lifeTime = 40;
    // The speed of an uncharged throw. Counters 10 and 45 give exactly this; at 60 the level
    // factor of 0.5 is added once, which makes it 1.5 times as fast.
    const float base = 0.2f + 0.001f * static_cast<float>(character_.GetData()->GetEffectivePower(0));
    const struct {
        int32_t counter;
        const char* sound;
        const char* live;
        float speed;
    } cases[] = {{10, "se 27", "live 5310", base}, {45, "se 27", "live 5310", base}, {60, "se 29", "live 5320", base * 1.5f}};
    for (const auto& c : cases) {
        if (!(Work().status & kStatusHolding))
            Logic().TakeItem(0, 30, 0);
        // The scratch is addressed by byte, four to a slot, so the counter is copied in as raw
        // bytes at four times its slot number.
        std::memcpy(Work().actionScratch + 4 * kScratchAimCounter, &c.counter, 4);
        hub_.sound.lines.clear();
        balls_.lines.clear();
        Logic().ThrowAimed(0);
        EXPECT_TRUE(Has(hub_.sound.lines, c.sound)) << c.counter;
        EXPECT_TRUE(Has(hub_.sound.lines, c.live)) << c.counter;
        ASSERT_EQ(balls_.lines.size(), 1u);
        const std::string& line = balls_.lines[0];
        // The speed is the last field of the logged line, so everything after the final space is
        // parsed. The assertion above ensures that there is a line to read.
        const float speed = std::stof(line.substr(line.rfind(' ') + 1));
        EXPECT_NEAR(speed, c.speed, 1e-3f) << line;
        EXPECT_FALSE(Work().status & kStatusHolding) << "the hold is released";
    }
}

TEST_F(DodgeTest, AnAimedThrowThatTookTheReserveBallStandsHoldingItAfterFrame5)
{
    MakeDodge();
    items_.Add(31, 27);
    // The throw moves this ball into the hand, so the holding flag is set again while action 184
    // still runs. The flag may therefore end the action only after frame 5, otherwise the throw
    // would be cut short.
    Work().secondItemHandle = 31;
    character_.SetAction(184);
    for (uint16_t t = 1; t <= 5; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
        EXPECT_EQ(Work().action, 184) << "holding before the throw is no end: frame " << t;
    }
    EXPECT_EQ(Work().heldItemHandle, 31) << "the throw took the reserve ball";
    ASSERT_TRUE(Work().status & kStatusHolding);
    Work().actionTimer = 6;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 183) << "the holding stand";
}

TEST_F(DodgeTest, AnAimedThrowWithoutAReserveBallPlaysOut)
{
    MakeDodge();
    character_.SetAction(184);
    for (uint16_t t = 1; t <= 30; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
    }
    // The counterpart of the test above: with the hand empty after the throw, nothing switches to
    // the holding stand in thirty frames.
    EXPECT_EQ(Work().action, 184);
    EXPECT_FALSE(Work().status & kStatusHolding);
    EXPECT_EQ(Logic().dodgeThrown, 1);
}

TEST_F(DodgeTest, TheDodgeballDropLetsTheCarriedItemFallOnFrame10)
{
    MakeDodge();
    items_.Add(32, 3);
    Work().secondItemHandle = 32;   // carried beside the special ball
    character_.SetAction(50);
    for (uint16_t t = 1; t <= 12; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
        if (t == 1) {
            EXPECT_TRUE(Has(hub_.sound.lines, "se 28"));
        }
        if (t == 9) {
            EXPECT_TRUE(items_.lines.empty()) << "nothing before frame 10";
        }
    }
    // The whole log is compared, so the order matters, owner before launch, and no other item call
    // may happen up to frame 12.
    EXPECT_EQ(items_.lines, (std::vector<std::string>{"owner 32 0", "launch 32 3 frames 1200"}));
    EXPECT_TRUE(Has(hub_.sound.lines, "voice 0 035"));
    EXPECT_EQ(Work().secondItemHandle, -1) << "the carried item is given up";
    EXPECT_EQ(Work().heldItemHandle, 30) << "the special ball stays in hand";
    EXPECT_TRUE(Work().status & kStatusHolding);
}

TEST_F(DodgeTest, TheBrakeAndTheFeintEndVariantsHaveNoBehaviourOfTheirOwn)
{
    MakeDodge();
    for (uint16_t action : {182, 191}) {
        character_.SetAction(action);
        Work().speed = 0.1f;
        Work().velocity = CharacterVec3{0.01f, 0.02f, 0.0f};
        // A copy of the whole work record, taken after speed and velocity are set, so that twenty
        // frames can be compared against it.
        const CharacterWork before = Work();
        hub_.sound.lines.clear();
        for (uint16_t t = 1; t <= 20; ++t) {
            Work().actionTimer = t;
            character_.DispatchAction();
        }
        EXPECT_EQ(Work().action, action);
        EXPECT_EQ(Work().speed, before.speed);
        EXPECT_EQ(Work().velocity.y, before.velocity.y);
        EXPECT_EQ(Work().status, before.status);
        EXPECT_TRUE(hub_.sound.lines.empty()) << action;
    }
}

// ---- The sequence ----------------------------------------------------------------------------

TEST_F(DodgeTest, ALaserShotLeapsToItsLaunchPointAndBackOntoTheKeptStart)
{
    MakeDodge();
    Record();
    Params().dodgeSpShot = 0;
    // The start is kept as whole 3000ths with the rest cut off: 1.23456 x 3000 = 3703.68 is kept
    // as 3703, and 0.98765 x 3000 = 2962.95 as 2962. The values have extra digits so that this
    // loss shows in the position after the return.
    Work().position = CharacterVec3{1.23456f, 0.0f, 0.98765f};
    character_.SetAction(193);
    const std::vector<uint16_t> out = RunActions(69);
    // back() is the action running when the limit ends, so 69 frames must be enough to reach 195
    // and too few to leave it.
    ASSERT_EQ(out.back(), 195);
    EXPECT_FLOAT_EQ(Work().position.x, -10.0f);
    EXPECT_FLOAT_EQ(Work().position.z, static_cast<float>(2962) / 3000.0f);
    EXPECT_TRUE(Work().status & kStatusRunSpecial);
    // Enters the return directly, without the aim and the shot. It relies on the start kept by the
    // run of 193 above, so the two halves cannot be swapped.
    character_.SetAction(194);
    Work().position = CharacterVec3{-9.0f, 0.0f, 2.0f};   // walked while aiming
    const std::vector<uint16_t> back = RunActions(66);
    ASSERT_EQ(back.back(), 0);
    EXPECT_FLOAT_EQ(Work().position.x, static_cast<float>(3703) / 3000.0f);
    EXPECT_FLOAT_EQ(Work().position.z, static_cast<float>(2962) / 3000.0f);
    EXPECT_FALSE(Work().status & kStatusRunSpecial);
    EXPECT_TRUE(Has(balls_.lines, "special ended 0"));
}

TEST_F(DodgeTest, ThreeShotsFireTheFirstActionOnceAndTheFollowUpTwice)
{
    MakeDodge();
    Record().shotCount = 3;
    items_.nextId = 100;
    Params().dodgeSpShot = 0;
    character_.SetAction(195);
    const std::vector<uint16_t> seen = RunActions(120);
    // One 196 and two passes through 197 and 198 make the three shots, and 194 leaps back.
    const std::vector<uint16_t> expected = {195, 196, 197, 198, 197, 198, 194};
    ASSERT_GE(seen.size(), expected.size());
    // Only the beginning is compared, since 120 frames may carry the run past 194 into further
    // actions. The size check above keeps the end iterator inside the list.
    EXPECT_EQ(std::vector<uint16_t>(seen.begin(), seen.begin() + expected.size()), expected);
    EXPECT_EQ(Work().specialShot.shotCounter, 3);
    EXPECT_GE(balls_.framings, 1) << "every handler asks for the special-shot framing";
}

TEST_F(DodgeTest, ZeroFramesFromContentStillEndTheShot)
{
    MakeDodge();
    DodgeSpecialShotParams& r = Record();
    r.firstShotStartDelayFrame = 0;
    r.firstShotAimFrame = 0;
    r.secondShotAimFrame = 0;
    // Even a count of 0 fires the first shot: 196 is reached once, then 194 follows directly
    // without a follow-up.
    r.shotCount = 0;
    Params().dodgeSpShot = 7;
    character_.SetAction(209);
    const std::vector<uint16_t> seen = RunActions(10);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], 196);
    EXPECT_EQ(seen[2], 194);
}

// ---- Kinds -----------------------------------------------------------------------------------

TEST_F(DodgeTest, TheCraneCursorBrakesByRateBAndStopsAtZ3)
{
    MakeDodge();
    DodgeSpecialShotParams& r = Record();
    r.moveRateB = 255;   // 10000 / 60 a frame
    r.moveRateA = 255;
    Work().specialShot.craneVelocityZ = 50;
    Logic().MoveCraneCursor();
    EXPECT_EQ(Work().specialShot.craneVelocityZ, 48);   // 5000 - 166.7, in hundreds
    Logic().MoveCraneCursor();
    // The second step starts from the stored 48: 4800 - 166.7 = 4633.3, which is kept as 46.
    EXPECT_EQ(Work().specialShot.craneVelocityZ, 46);
    Work().specialShot.craneVelocityZ = 0;
    Logic().MoveCraneCursor();
    EXPECT_EQ(Work().specialShot.craneVelocityZ, 0) << "within 10 of 0 it shrinks by 0.9";
    // Pushed up at full speed, line marker 0 stops at z 3.
    FakeEventItem* line = Marker(35);
    // Only 0.05 below the bound, so that a single step at full speed ends exactly on 3 through the
    // stop.
    line->offset[2] = 2.95f;
    Work().specialShot.craneVelocityZ = 100;
    r.moveSpeed = 1.0f;
    Keys(kUp);
    Logic().MoveCraneCursor();
    EXPECT_FLOAT_EQ(line->offset[2], 3.0f);
}

TEST_F(DodgeTest, TheRotationStepIsTruncatedEveryFrame)
{
    MakeDodge();
    Record();
    Work().specialShot.cursorByte = 6;   // level 3
    Work().specialShot.cursorAngle = 0;
    Keys(kRight);                        // holds the level at 3
    // Level 3 turns 1.5 a frame, and the fraction is lost each time: 1.5 is kept as 1, then 1 +
    // 1.5 = 2.5 as 2. Four frames give 4 where an exact sum would give 6.
    for (int16_t expected : {1, 2, 3, 4}) {
        Logic().StepSpin(90);
        EXPECT_EQ(Work().specialShot.cursorAngle, expected);
    }
    Keys(0);
    const struct {
        // Truncation goes towards zero: 10 + 0.5 = 10.5 falls back to 10, while -10 + 0.5 = -9.5
        // becomes -9.
        int16_t from;
        int16_t to;
    } levelOne[] = {{10, 10}, {-10, -9}};   // a step of 0.5: positive stays, negative rises
    for (const auto& c : levelOne) {
        Work().specialShot.cursorByte = 5;   // level 2, falling to 1 with nothing held
        Work().specialShot.cursorAngle = c.from;
        Logic().StepSpin(90);
        EXPECT_EQ(Work().specialShot.cursorByte, 4);
        EXPECT_EQ(Work().specialShot.cursorAngle, c.to) << c.from;
    }
}

TEST_F(DodgeTest, AReflectionNearTheFarSideTurnsDownAndBouncesOffTheBounds)
{
    MakeDodge();
    Record();
    Work().specialShot.cursorByte = 15;   // 45
    Work().specialShot.cursorAngle = 45;
    Work().position = CharacterVec3{0.0f, 0.0f, 2.8f};   // past 3 - 0.3
    Logic().AimReflection();
    // The byte holds the angle in steps of 3 degrees. The upward 45 is mirrored to 360 - 45 = 315,
    // stored as 105.
    EXPECT_EQ(Work().specialShot.cursorByte * 3, 315);
    EXPECT_TRUE(Work().status & kStatusFacesRight);
    // From the centre at 45 degrees: up to z 10 (the fake field), then down to z -10.
    FakeEventItem* first = Marker(29, 0);
    FakeEventItem* second = Marker(31, 0);
    Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
    // The first call left the mirrored angle behind, so byte and angle are both put back to 45
    // before the path is measured.
    Work().specialShot.cursorByte = 15;
    Work().specialShot.cursorAngle = 45;
    Logic().AimReflection();
    // At 45 degrees x and z change by the same amount. The rise from 0 to 10 covers 10 in x, and
    // the fall from 10 to -10 covers another 20, which ends at x 30.
    EXPECT_NEAR(first->offset[0], 10.0f, 1e-4f);
    EXPECT_NEAR(first->offset[2], 10.0f, 1e-4f);
    EXPECT_NEAR(second->offset[0], 30.0f, 1e-3f);
    EXPECT_NEAR(second->offset[2], -10.0f, 1e-3f);
}

TEST_F(DodgeTest, TheSlideFloorKeepsTenUnitsASecond)
{
    MakeDodge();
    Record();
    FakeEventItem* left = Marker(55, 0);
    FakeEventItem* right = Marker(56, 0);
    left->velocity[0] = 10.0f;
    right->velocity[0] = -10.0f;
    // The byte holds the speed in tenths, so 100 matches the 10 units a second given to the
    // markers. The two sides move in opposite directions.
    Work().specialShot.cursorByte = 100;
    character_.SetAction(205);
    for (uint16_t t = 1; t <= 5; ++t) {
        Work().actionTimer = t;
        character_.DispatchAction();
    }
    EXPECT_EQ(Work().specialShot.cursorByte, 100);
    EXPECT_EQ(left->velocity[0], 10.0f);
    EXPECT_EQ(right->velocity[0], -10.0f);
    // A floor at rest starts at 1 unit a second and its byte at 10.
    Work().specialShot.cursorByte = 0;
    Work().actionTimer = 6;
    character_.DispatchAction();
    EXPECT_EQ(Work().specialShot.cursorByte, 10);
    // The markers were still moving at 10 when the byte was set to 0. They now follow the byte's
    // new 10, so the byte decides the speed and not the marker's own velocity.
    EXPECT_FLOAT_EQ(left->velocity[0], 1.0f);
    EXPECT_FLOAT_EQ(right->velocity[0], -1.0f);
    // After frame 300 the floors leave and the shot leaps back.
    Work().actionTimer = 301;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 194);
    EXPECT_EQ(left->phase, 2);
}

TEST_F(DodgeTest, ThePocketCourtsQuartersSitAtTheirCorners)
{
    MakeDodge();
    std::vector<FakeEventItem*> edges;
    for (int32_t k = 0; k < 4; ++k)
        edges.push_back(Marker(37 + 5 * k));
    // Half of each side of 2 gives the 1.0 in the expected corners, and only the signs differ
    // between the quarters.
    const float size[3] = {2.0f, 1.0f, 2.0f};
    Logic().PlacePocketCourt(size);
    const float expected[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(edges[k]->area0, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(edges[k]->area1, 0.04f) << k;
        EXPECT_FLOAT_EQ(edges[k]->area2, expected[k][1]) << k;
        // Each quarter is turned a further 90 degrees, so one shape serves all four corners.
        EXPECT_NEAR(edges[k]->rotation[1], static_cast<float>(k) * kPi / 2.0f, 1e-5f) << k;
    }
}

TEST_F(DodgeTest, AMissingMarkerIsSkipped)
{
    MakeDodge();
    Logic().HideLineMarker(2);
    Logic().HideTargetMarker(0, 1);
    Logic().HidePocketCourt();
    // Starts at 5 so that the 0 read afterwards proves the centre is written even when no marker
    // exists.
    float out[3] = {5.0f, 5.0f, 5.0f};
    Logic().GetTargetMarkerCentre(out, 0, 0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FALSE(Logic().GetLineMarkerAnchor(0, out));
    // None of the calls may create the marker it failed to find.
    EXPECT_EQ(hub_.events.count, 0);
}

TEST_F(DodgeTest, TheReflectedBallFliesAt06WithoutItsOwnSpeed)
{
    MakeDodge();
    // A negative speed in the record selects the fixed 0.6. With the cursor angle at 0 all of it
    // goes into x, hence 0.600 0.000 0.000.
    Record().ballShootSpeed = -1.0f;
    Work().specialShot.cursorAngle = 0;
    Logic().ReleaseShot(6);
    ASSERT_FALSE(balls_.lines.empty());
    EXPECT_NE(balls_.lines[0].find("kind 22 frames 30"), std::string::npos) << balls_.lines[0];
    EXPECT_NE(balls_.lines[0].find("v 0.600 0.000 0.000"), std::string::npos) << balls_.lines[0];
    EXPECT_EQ(Work().specialShot.releasedBall, 30);
}

TEST_F(DodgeTest, ReleasingWithAReserveBallTakesIt)
{
    MakeDodge();
    Record();
    items_.Add(31, 27);
    Work().secondItemHandle = 31;
    Work().status |= kStatusGaugeFull;
    Logic().ReleaseShot(0);
    // The reserve ball moves into the hand and its slot goes back to -1, so the same handle is
    // never held in both places.
    EXPECT_EQ(Work().heldItemHandle, 31);
    EXPECT_EQ(Work().secondItemHandle, -1);
    EXPECT_FALSE(Work().status & kStatusGaugeFull);
}

// ---- Marker motion ----------------------------------------------------------------------------

TEST_F(DodgeTest, TargetMarkersPulseInAlphaAndScale)
{
    MakeDodge();
    FakeEventItem* edge = Marker(30, 0);
    const float at[3] = {1.0f, 0.0f, 2.0f};
    const float size[3] = {1.0f, 1.0f, 1.0f};
    const struct {
        float phase;
        uint32_t alpha;
        // In the first half alpha and scale rise together at 1.6 times the phase: 0.25 gives 0.4
        // and 0.4 x 255 = 102, 0.5 gives 0.8 and 204. At the end the marker has faded out
        // completely but grown to 1.1.
        float scale;
    } cases[] = {{0.5f, 204, 0.8f}, {1.0f, 0, 1.1f}, {0.25f, 102, 0.4f}};
    for (const auto& c : cases) {
        Logic().UpdateTargetMarker(0, 0, at, size, c.phase);
        // Alpha is the top byte of the colour. The lower 24 bits must stay white, so the pulse may
        // not spill into them.
        EXPECT_EQ(edge->colour >> 24, c.alpha) << c.phase;
        EXPECT_EQ(edge->colour & 0xffffffu, 0xffffffu);
        EXPECT_NEAR(edge->scale[0], c.scale, 1e-5f) << c.phase;
        EXPECT_FLOAT_EQ(edge->offset[1], 0.01f);
    }
}

TEST_F(DodgeTest, GuidesGrowInTheFirstThirdAndRestAfterTwoThirds)
{
    MakeDodge();
    FakeEventItem* guide = Marker(25, 0);
    const float at[3] = {0.0f, 0.0f, 0.0f};
    const float angle = kPi / 2;   // along x: area parameter 0 carries the length
    const struct {
        float phase;
        // Phases 1/6 and 1/2 are the middles of the first and second thirds, and both add 0.125 to
        // the given length of 2. At 0.9 the guide is back at the plain length.
        float length;
    } cases[] = {{1.0f / 6.0f, 2.125f}, {0.9f, 2.0f}, {0.5f, 2.125f}};
    for (const auto& c : cases) {
        Logic().UpdateShotGuide(0, at, angle, 2.0f, c.phase);
        EXPECT_NEAR(guide->area0, c.length, 1e-5f) << c.phase;
    }
}

TEST_F(DodgeTest, SteeringFollowsTheAllowedAxes)
{
    const struct {
        float held;
        bool x, z;
        float heading;   // -1: no branch applies
    } cases[] = {
        {45.0f, true, true, 90.0f}, {45.0f, false, true, 90.0f}, {30.0f, true, true, -1.0f},
        {0.0f, true, true, 0.0f},   {180.0f, true, true, 180.0f}, {270.0f, true, false, -1.0f},
        {315.0f, true, false, 0.0f}, {200.0f, true, false, 180.0f}, {0.0f, false, true, -1.0f},
    };
    // The rows fix the edges of the branches: 45 already counts as up while 30 matches nothing,
    // and with x alone 315 goes to 0 and 200 to 180. A direction straight along a barred axis
    // gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(SpecialShotSteerHeading(c.held, c.x, c.z), c.heading) << c.held << " " << c.x << c.z;
    // Nothing held: the character stops and faces its side.
    MakeDodge();
    Record().moveSpeed = 0.1f;
    Work().speed = 0.5f;
    // With the right-facing flag cleared, the stop below must turn the character to 180.
    Work().status &= ~kStatusFacesRight;
    Logic().SteerSpecialShotMove(1, 1);
    EXPECT_EQ(Work().speed, 0.0f);
    EXPECT_EQ(Work().rotation.y, 180.0f);
    Keys(kUp);
    Logic().SteerSpecialShotMove(1, 1);
    EXPECT_EQ(Work().rotation.y, 90.0f);
    EXPECT_FLOAT_EQ(Work().speed, 0.05f) << "halved while the held ball is of kind 27";
}

}  // namespace
