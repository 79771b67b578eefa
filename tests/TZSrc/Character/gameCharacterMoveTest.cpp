// The speed model, lanes, steering, the slide, bearings, gravity, jumps and landings.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CharacterMoveFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "support/CharacterRig.h"
#include "support/FakeBackground.h"
#include "support/FakeItems.h"
#include "support/FakeStageObjects.h"

namespace {

using chara_test::kDown;
using chara_test::kUp;

// The match's speed option for one scope.
class SpeedOptionScope {
public:
    // The initialiser saves the old option before the body overwrites it, so nested scopes unwind
    // in reverse order and hand back the value each one found.
    explicit SpeedOptionScope(uint8_t option) : saved_(GetGameState()->speedOption)
    {
        GetGameState()->speedOption = option;
    }
    ~SpeedOptionScope() { GetGameState()->speedOption = saved_; }

private:
    uint8_t saved_;
};

// How many times the just-timing feedback showed its success.
int JustSuccesses(const std::vector<std::string>& effects)
{
    int n = 0;
    // `rfind` with start position 0 is a prefix test: it matches only at the start of the line, so
    // a successful effect still counts when the log adds something after its name, such as "
    // mirrored".
    for (const std::string& line : effects)
        n += line.rfind("play just_success", 0) == 0 ? 1 : 0;
    return n;
}

// Shares its name with the fixture it extends, so the base must be written with its namespace.
// Tests in this namespace pick up this derived version.
class CharacterMoveTest : public chara_test::CharacterMoveTest {
protected:
    // The speeds of n runs of the model from the current state.
    std::vector<float> Speeds(int n)
    {
        // Each run starts from the speed the one before left in the work, so the result is a
        // trajectory and not n samples of one state. Calling it twice continues the same run.
        std::vector<float> speeds;
        for (int i = 0; i < n; ++i) {
            Logic().UpdateSpeed();
            speeds.push_back(Work().speed);
        }
        return speeds;
    }
};

// Each step adds a quarter of what is left to 0.2: 0 + 0.05 = 0.05, then 0.05 + 0.25 x 0.15 =
// 0.0875, then 0.0875 + 0.25 x 0.1125 = 0.115625. The speed keeps its full precision while the
// velocity derived from it is cut to four decimals, so later frames don't build on a rounded
// value.
TEST_F(CharacterMoveTest, FromRestTheSpeedClosesAQuarterOfTheGapEachFrame)
{
    Make();
    Work().topSpeed = 0.2f;
    Work().acceleration = 0.25f;
    Work().speed = 0.0f;
    const std::vector<float> speeds = Speeds(3);
    EXPECT_FLOAT_EQ(speeds[0], 0.05f);
    EXPECT_FLOAT_EQ(speeds[1], 0.0875f);
    EXPECT_FLOAT_EQ(speeds[2], 0.115625f);
    EXPECT_FLOAT_EQ(Work().velocity.x, 0.1156f) << "velocity kept to ten-thousandths";
    EXPECT_EQ(Work().velocity.z, 0.0f);
}

// The target of 0.3 lies above the speed and the acceleration is high, so the ordinary model would
// speed up here. The steady factor of 0.95 shows that action 17 uses neither: after 20 frames
// about 0.072 of the 0.2 is left.
TEST_F(CharacterMoveTest, TheStopActionBrakesFivePercentEachFrame)
{
    Make();
    character_.SetAction(17);
    Work().speed = 0.2f;
    Work().topSpeed = 0.3f;
    Work().acceleration = 0.5f;
    float expected = 0.2f;
    for (float speed : Speeds(20)) {
        expected *= 0.95f;
        EXPECT_NEAR(speed, expected, 1e-6f);
    }
}

// The factors multiply: 0.1 x 1.25 for dodgeball x 0.9 for the slow option = 0.1125. The speed is
// checked after 100 frames, when it has settled, so this test pins the target and not the way
// there.
TEST_F(CharacterMoveTest, TheDodgeballRunsAQuarterFasterAndTheSlowOptionTenPercentSlower)
{
    const struct {
        int32_t type;
        uint8_t option;
        float top;
    } cases[] = {{kGameTypeRun, GameState::kSpeedNormal, 0.1f},     {kGameTypeRedorore, GameState::kSpeedNormal, 0.125f},
                 {kGameTypeRun, GameState::kSpeedSlow, 0.09f},       {kGameTypeRun, GameState::kSpeedFast, 0.11f},
                 {kGameTypeRedorore, GameState::kSpeedSlow, 0.1125f}, {kGameTypeBasket, GameState::kSpeedNormal, 0.07f}};
    Make();
    for (const auto& c : cases) {
        // Both scopes live for one pass of the loop, so the type and the option are put back
        // before the next row sets its own.
        chara_test::GameTypeScope type(c.type);
        SpeedOptionScope option(c.option);
        Work().topSpeed = 0.1f;
        Work().acceleration = 1.0f;
        Work().speed = 0.0f;
        for (int i = 0; i < 100; ++i)
            Logic().UpdateSpeed();
        EXPECT_NEAR(Work().speed, c.top, 1e-6f) << c.type << " option " << int(c.option);
    }
}

// Checks settled speeds only. The power multipliers set here don't appear in the expected values;
// the speed ones do, as in 0.1 x 1.5 = 0.15 for the speed floor and 0.1 x 0.8 = 0.08 for the guard
// dash. An id of 0 in the table means that no buff or debuff is added.
TEST_F(CharacterMoveTest, BuffsAndDebuffsScaleTheTargets)
{
    Make();
    Params().axelFloarSpeedMult = 1.5f;
    Params().axelFloarPowerMult = 2.0f;
    Params().slowDebuffSpeedMult = 0.5f;
    Params().slowDebuffPowerMult = 0.5f;
    Params().armorDashSpeedMult = 0.8f;
    Params().armorDashPowerMult = 1.0f;
    const struct {
        const char* what;
        int32_t buff;
        int32_t debuff;
        uint32_t status;
        float top;
    } cases[] = {
        {"plain", 0, 0, 0, 0.1f},
        {"speed floor", 4, 0, 0, 0.15f},
        {"item speed", 2, 0, 0, 0.13f},
        {"mud", 0, 3, 0, 0.05f},
        {"half", 0, 17, 0, 0.05f},
        {"guard dash", 0, 0, kStatusGuardDash, 0.08f},
        {"monster form", 10, 0, 0, 0.155f},
        {"monster form running fast", 10, 0, kStatusFastRun, 0.18f},
    };
    for (const auto& c : cases) {
        Work().topSpeed = 0.1f;
        Work().acceleration = 0.25f;
        Work().speed = 0.0f;
        Work().status = c.status;
        if (c.buff != 0)
            Logic().AddBuff(c.buff, 100, 0, 0, 0);
        if (c.debuff != 0)
            Logic().AddDebuff(c.debuff, 100, 0, 0);
        // The effects are given 100 frames, yet they must still hold after 200 runs: `UpdateSpeed`
        // reads buffs but does not count them down. Were they to expire here, the speed would
        // drift back to 0.1.
        for (int i = 0; i < 200; ++i)
            Logic().UpdateSpeed();
        EXPECT_NEAR(Work().speed, c.top, 1e-5f) << c.what;
        // Without clearing both sets, the multipliers of one row would carry over into the next.
        character_.ClearBuffs();
        character_.ClearDebuffs();
    }
}

// An acceleration of 1 closes the whole gap in a single call, so the speed read afterwards is the
// target itself: 0.06 in place of the 0.01 asked for.
TEST_F(CharacterMoveTest, TheRunActionKeepsAMinimumTarget)
{
    Make();
    character_.SetAction(2);
    Work().topSpeed = 0.01f;
    Work().acceleration = 1.0f;
    Logic().UpdateSpeed();
    EXPECT_FLOAT_EQ(Work().speed, 0.06f);
}

// The contact bit is input for one run: the model turns it into the surface sound kind and then
// drops it. Clearing it first would lose the sound, and keeping it would let a surface already
// left go on counting.
TEST_F(CharacterMoveTest, TheModelKeepsGroundedButClearsTheContactBits)
{
    Make();
    Work().status = kStatusGrounded | 0x200u;
    Logic().UpdateSpeed();
    EXPECT_EQ(Work().status, kStatusGrounded);
    EXPECT_EQ(Logic().surfaceSoundKind, 3) << "bit 9";
}

TEST_F(CharacterMoveTest, HeadingsComeInWholeThousandthsOfADegree)
{
    const struct {
        float dx, dz, heading;
    } cases[] = {{0.0f, 1.0f, 90.0f},   {-1.0f, 0.0f, 180.0f},  {1.0f, 0.0f, 0.0f},   {0.0f, -1.0f, 270.0f},
                 {1.0f, 1.0f, 45.0f},   {0.0f, 0.0f, 0.0f},     {1.0f, -0.0005f, 359.942f}};
    for (const auto& c : cases)
        EXPECT_NEAR(HeadingFromVector(c.dx, c.dz), c.heading, 1e-3f) << c.dx << "," << c.dz;
    // Cut to thousandths first: 0.0009 counts as 0.
    EXPECT_EQ(HeadingFromVector(0.0009f, 1.0f), 90.0f);
}

// The first argument is both the start of the segment and the output: on a hit the crossing is
// written over it, here (1, 1) in x and z. That is why every check gets a start array of its own.
TEST_F(CharacterMoveTest, SegmentsCrossOnlyWithinBothLengths)
{
    float p[3] = {0, 0, 0};
    const float q[3] = {2, 0, 2}, a[3] = {0, 0, 2}, b[3] = {2, 0, 0};
    EXPECT_TRUE(SegmentCrossing(p, q, a, b));
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 1.0f);
    // Ends at (0.5, 0.5), on the same line as before but short of the crossing at (1, 1). The
    // lines would meet; the segments do not.
    float short_[3] = {0, 0, 0};
    const float end[3] = {0.5f, 0, 0.5f};
    EXPECT_FALSE(SegmentCrossing(short_, end, a, b));
    float parallel[3] = {0, 0, 0};
    const float along[3] = {1, 0, 0}, c[3] = {0, 0, 1}, d[3] = {1, 0, 1};
    EXPECT_FALSE(SegmentCrossing(parallel, along, c, d));
}

// The scale multiplies the step, so 2 turns -0.2455 into -0.491 and 0 switches gravity off. In
// basketball an air hop falls by the same -0.16366 as a character with no air state in a run, and
// the airborne state falls far more slowly than either.
TEST_F(CharacterMoveTest, TheGravityStepDependsOnTheAirStateAndTheGame)
{
    Make();
    const struct {
        int32_t type;
        uint32_t status;
        float scale;
        float step;
    } cases[] = {{kGameTypeRun, kStatusAirHop, 1.0f, -0.2455f},       {kGameTypeBasket, kStatusAirHop, 1.0f, -0.16366f},
                 {kGameTypeRun, kStatusAirborne, 1.0f, -0.00327f},     {kGameTypeRun, 0, 1.0f, -0.16366f},
                 {kGameTypeRun, kStatusAirHop, 2.0f, -0.491f},         {kGameTypeRun, kStatusAirHop, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        chara_test::GameTypeScope type(c.type);
        Work().status = c.status;
        Work().gravityScale = c.scale;
        EXPECT_FLOAT_EQ(Logic().GetGravityStep(), c.step) << c.type << " " << c.status;
    }
}

TEST_F(CharacterMoveTest, ScaleRunSpeedInBasketball)
{
    chara_test::GameTypeScope basket(kGameTypeBasket);
    EXPECT_FLOAT_EQ(ScaleRunSpeed(0.132f), 0.0924f);
    // Declared after the first check on purpose of order: that check needs the normal option, and
    // from here on the slow factor joins the basketball one, 0.132 x 0.9 x 0.7 = 0.08316.
    SpeedOptionScope slow(GameState::kSpeedSlow);
    EXPECT_FLOAT_EQ(ScaleRunSpeed(0.132f), 0.132f * 0.9f * 0.7f);
}

// Lanes run from 0 to 3; the first flag moves down by one, the second up by one, and the third
// forces a change while another is running. A change that happens adds the run-pace buff, and that
// buff is what makes later calls wait. A refused change must not add it, or a runner pushing
// against the edge would be locked out for nothing.
TEST_F(CharacterMoveTest, LanesStopAtTheEdgesAndWaitForTheChangeToSettle)
{
    Make();
    Work().entryOrdinal = 3;
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 3);
    EXPECT_FALSE(Data().HasBuff(kBuffRunPace)) << "no change, no blend";
    Work().entryOrdinal = 0;
    Logic().LaneChange(true, false, false);
    EXPECT_EQ(Work().entryOrdinal, 0);
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 1);
    ASSERT_EQ(character_.GetBuffFramesLeft(6), 32);
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 1) << "not while the change runs";
    // The elapsed count is written directly to stand on either side of the limit: a forced change
    // is refused at 6 and accepted at 7. An unforced one was refused above while the buff was
    // present.
    Data().FindBuff(kBuffRunPace)->elapsed = 6;
    Logic().LaneChange(false, true, true);
    EXPECT_EQ(Work().entryOrdinal, 1) << "forced, but before its seventh frame";
    Data().FindBuff(kBuffRunPace)->elapsed = 7;
    Logic().LaneChange(false, true, true);
    EXPECT_EQ(Work().entryOrdinal, 2);
    Logic().AddDebuff(kDebuffRunAction, 60, 0, 0);
    // At 10 the forced change would be past its limit, so the debuff is the one thing left that
    // can refuse it.
    Data().FindBuff(kBuffRunPace)->elapsed = 10;
    Logic().LaneChange(true, false, true);
    EXPECT_EQ(Work().entryOrdinal, 2) << "debuff 23 holds the lane";
}

// The blend is complete at frame 24 although the buff itself lasts 32. At frame 12 the weights are
// one half each: 0.63 x 0.5 + 1.88 x 0.5 = 1.255, midway between the old z and the centre of lane
// 1.
TEST_F(CharacterMoveTest, TheLaneBlendReachesTheLaneAndACourseWithoutBlendFramesJumps)
{
    Make();
    Work().entryOrdinal = 1;
    Work().position.z = 1.88f;
    Logic().AddBuff(kBuffRunPace, 32, 0, 0, 0);
    Data().FindBuff(kBuffRunPace)->elapsed = 12;
    Logic().LaneStep();
    EXPECT_NEAR(Work().position.z, 0.63f * 0.5f + 1.88f * 0.5f, 1e-6f);
    Data().FindBuff(kBuffRunPace)->elapsed = 24;
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f);
    character_.RemoveBuff(kBuffRunPace);
    // Far from any value the blend produced, so reaching 0.63 proves that the position is set
    // outright when no change is running, and not merely left where the blend ended.
    Work().position.z = 5.0f;
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f) << "without a change the runner stands in its lane";

    struct Course : game_KivtanInherentManager {
        bool IsAlternateMovement(int32_t) const override { return false; }
        void NotifyOutOfPlay(int32_t) override {}
        void NotifyDamage(int32_t, int32_t) override {}
        bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
        // Word 5 gives the length of the blend in this game type. The other words return 20, so
        // reading the wrong one would leave the runner partway between the lanes. A length of 0
        // has to be handled before the elapsed share is worked out, since that share divides by
        // it.
        int32_t GetWordAt(int32_t n) const override { return n == 5 ? 0 : 20; }
        bool IsCourseScrolling() const override { return true; }
        void HoldCourse(int32_t) override {}
    } course;
    game_MainGameCommon::GetInstance()->SetKivtanManager(&course);
    chara_test::GameTypeScope kivtan(kGameTypeKivtan);
    Work().position.z = 1.88f;
    Logic().AddBuff(kBuffRunPace, 20, 0, 0, 0);
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f) << "a blend of 0 frames completes at once";
    // `course` is a local object, so the shared instance must let go of it before the test
    // returns.
    game_MainGameCommon::GetInstance()->SetKivtanManager(nullptr);
}

TEST_F(CharacterMoveTest, HoldingUpOrDownChangesLaneAndTheRunnerFacesAhead)
{
    Make();
    Work().entryOrdinal = 2;
    Keys(kUp);
    Logic().FaceByInput();
    EXPECT_EQ(Work().entryOrdinal, 1);
    EXPECT_EQ(Work().rotation.y, 0.0f);
    // The first change is still running and would refuse the second; removing its buff stands in
    // for waiting until it ends.
    character_.RemoveBuff(kBuffRunPace);
    Keys(kDown);
    Logic().FaceByInput();
    EXPECT_EQ(Work().entryOrdinal, 2);
}

// The argument selects the behaviour. With 0 a slide faster than the target ends the action and
// clears the speed; with 1 the slide is capped and the action stays, even though the target is 0.
TEST_F(CharacterMoveTest, TheSlideDecaysByItsBrakeAndEndsTheActionWhenItOutrunsTheTarget)
{
    Make();
    character_.SetAction(5);
    Work().slideSpeed = 0.04f;
    Work().brakeRate = 0.002f;
    Work().topSpeed = 0.1f;
    Logic().SlideDecay(0);
    // One call takes off 0.01, five times the brake rate of 0.002. The result of 0.03 is below the
    // target of 0.1, so the slide goes on.
    EXPECT_NEAR(Work().slideSpeed, 0.03f, 1e-6f);
    Work().slideSpeed = 0.2f;
    Work().topSpeed = 0.0f;
    Logic().SlideDecay(1);
    // The cap comes after the brake: 0.2 - 0.01 = 0.19, then held to 0.05. In the other order 0.04
    // would be left.
    EXPECT_NEAR(Work().slideSpeed, 0.05f, 1e-6f) << "a race slide is held to 0.05";
    EXPECT_EQ(Work().action, 5) << "kept";
    // A speed well above 0 shows that the end of the slide really clears it. The remaining slide
    // of about 0.04 is above the target of 0, which is what ends the action.
    Work().speed = 0.3f;
    Logic().SlideDecay(0);
    EXPECT_EQ(Work().action, 0);
    EXPECT_EQ(Work().speed, 0.0f);
}

// A floor segment for the landing probes: ground only between x = -1 and x = 1.
class LedgeCollision : public chara_test::FakeCollision {
public:
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                              uint32_t mask) override
    {
        // Only the start of the segment is tested, with both edges counting as ground. Off the
        // ledge the outputs are left untouched, so a caller must look at the return value before
        // using them.
        if (from[0] < -1.0f || from[0] > 1.0f)
            return false;
        return FakeCollision::HitCheckStageSegment(from, to, point, flags, mask);
    }
};

// A bounce needs both conditions: the speed floor at most 5 frames old and no ground found by the
// probe. The second row breaks the first condition and the third row breaks the second, and either
// one falls back to action 19.
TEST_F(CharacterMoveTest, ALandingSoonAfterASpeedFloorChecksTheGroundAhead)
{
    Make();
    LedgeCollision ledge;
    game_MainGameCommon::GetInstance()->SetCollisionManager(&ledge);
    const struct {
        const char* what;
        float x;
        int16_t floorAge;
        uint16_t action;
    } cases[] = {
        {"within 5 frames, off the ground: bounce", 3.0f, 5, 25},
        {"6 frames after: ordinary", 3.0f, 6, 19},
        {"within 5 frames, on the ground: ordinary", 0.0f, 2, 19},
    };
    for (const auto& c : cases) {
        // Puts the character back in a neutral action, so that the action read after `Land` was
        // chosen by this row and is not left from the one before.
        character_.SetAction(0);
        Work().position = CharacterVec3{c.x, 0.1f, 0.0f};
        Work().status = kStatusAirHop;
        Logic().AddBuff(kBuffSpeedFloor, 100, 0, 0, 0);
        Data().FindBuff(kBuffSpeedFloor)->elapsed = c.floorAge;
        Logic().Land();
        EXPECT_EQ(Work().action, c.action) << c.what;
        character_.RemoveBuff(kBuffSpeedFloor);
    }
    // `ledge` dies with this test, so the shared instance must point at the hub's collision again.
    // The checks in the loop are EXPECTs, which don't return early, so this line is reached even
    // when one of them fails.
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

// The landing caps the carried speed at 0.132 and stores the same value as the speed factor. The
// vertical speed of -0.2455 equals the air-hop gravity step at scale 1, so the scale of 0 set here
// must not reach it: with that scale the step would be 0 and the character would not be drawn to
// the ground.
TEST_F(CharacterMoveTest, AnOrdinaryLandingHoldsTheSpeedAndRestartsGravity)
{
    Make();
    Work().status = kStatusAirHop;
    Work().speed = 0.3f;
    Work().gravityScale = 0.0f;
    Logic().Land();
    EXPECT_EQ(Work().action, 19);
    EXPECT_FLOAT_EQ(Work().speed, 0.132f);
    EXPECT_FLOAT_EQ(Work().speedFactor, 0.132f);
    EXPECT_FLOAT_EQ(Work().velocity.y, 0.02f);
    EXPECT_FLOAT_EQ(Work().gravityScale, 1.0f);
    EXPECT_FLOAT_EQ(Work().verticalSpeed, -0.2455f);
    EXPECT_EQ(Work().landingAction, 0);
}

// A floor everywhere whose surface carries the given attribute bits.
class AttributeFloor : public chara_test::FakeCollision {
public:
    explicit AttributeFloor(uint32_t attributes) : attributes_(attributes) {}
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                              uint32_t mask) override
    {
        // A miss returns before the flags are replaced, so the attribute bits are reported only
        // together with a real hit.
        if (!FakeCollision::HitCheckStageSegment(from, to, point, flags, mask))
            return false;
        *flags = attributes_;
        return true;
    }

private:
    uint32_t attributes_;
};

// Up to and including 5 guard presses count as quick. The bonus shows in three places that must
// agree: the dash-boost buff, the sound and the success effect. The slide itself, action 3, comes
// with or without it.
TEST_F(CharacterMoveTest, TheGuardDashLandsIntoItsSlideWithABonusForQuickPresses)
{
    Make();
    AttributeFloor slide(0x100);
    game_MainGameCommon::GetInstance()->SetCollisionManager(&slide);
    const struct {
        uint32_t presses;
        bool bonus;
        const char* sound;
    } cases[] = {{5, true, "se 34"}, {6, false, "se 32"}};
    for (const auto& c : cases) {
        // The successes are counted over the whole effect log, so it has to start empty for every
        // row. The sound log is not cleared, which is why the check below reads its last line.
        hub_.effects.lines.clear();
        character_.SetAction(0);
        Work().position = CharacterVec3{0.0f, 0.1f, 0.0f};
        Work().status = kStatusGuardDash;
        Work().guardPressCount = c.presses;
        Logic().Land();
        EXPECT_EQ(Work().action, 3);
        EXPECT_EQ(Data().HasBuff(kBuffDashBoost), c.bonus) << c.presses;
        EXPECT_EQ(hub_.sound.lines.back(), c.sound);
        EXPECT_EQ(JustSuccesses(hub_.effects.lines), c.bonus ? 1 : 0) << c.presses;
        // The boost from the first row would otherwise make the second row look as if it had
        // earned the bonus too.
        character_.RemoveBuff(kBuffDashBoost);
    }
    // The same dash onto a surface without bit 0x100. The surface decides between the slide and
    // the landing; the guard-dash state alone is not enough.
    AttributeFloor plain(0x1);
    game_MainGameCommon::GetInstance()->SetCollisionManager(&plain);
    character_.SetAction(0);
    Work().status = kStatusGuardDash;
    Logic().Land();
    EXPECT_EQ(Work().action, 86) << "no slide surface: an ordinary landing";
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

// A raised platform in front of the character: from x `front` (1.5) on, up to a given
// height; its face and top carry flag 0x8.
class WallCollision : public chara_test::FakeCollision {
public:
    // Both limits are inclusive: a segment starting exactly at the given height, or just reaching
    // the front, still hits.
    explicit WallCollision(float height, float front = 1.5f) : height_(height), front_(front) {}
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                              uint32_t) override
    {
        // Takes the farther x of the two ends, so probes to the left and to the right are treated
        // alike. A segment lying wholly beyond the front also hits, as if it were inside the
        // platform.
        const float hi = from[0] < to[0] ? to[0] : from[0];
        if (from[1] > height_ || hi < front_)
            return false;
        // The hit is placed on the front plane at the height and depth of the start, with no
        // interpolation. That is exact for level probes along x, and approximate for slanted ones.
        point[0] = front_;
        point[1] = from[1];
        point[2] = from[2];
        *flags = 0x8;
        return true;
    }

private:
    float height_;
    float front_;
};

// Action 84 follows in every row, so the action can't tell a climb from a plain jump; the fast-run
// bit does.
TEST_F(CharacterMoveTest, TheMonsterFormClimbsALowWallAndJumpsPlainlyWithoutOne)
{
    Make();
    const struct {
        float wall;  // 0: none
        float front;
        bool climbs;
    } cases[] = {{0.0f, 1.5f, false},
                 {1.2f, 1.5f, true},
                 {3.0f, 1.5f, true},
                 {1.2f, 3.4f, false}};  // past the first test's 2.8 from x 0.5: a plain jump
    for (const auto& c : cases) {
        // A height of -100 makes every segment starting near the ground pass above the wall, which
        // gives the row without a wall the same code path as the others.
        WallCollision wall(c.wall > 0.0f ? c.wall : -100.0f, c.front);
        game_MainGameCommon::GetInstance()->SetCollisionManager(&wall);
        Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
        // Overwrites the whole status, which also removes the fast-run bit a climbing row left
        // behind. Facing right turns the probe towards the wall at positive x.
        Work().status = kStatusFacesRight;
        Logic().AddBuff(kBuffMonster, 100, 0, 0, 0);
        character_.SetAction(82);
        Logic().UpdateMonsterJump();
        EXPECT_EQ(Work().action, 84);
        EXPECT_EQ((Work().status & kStatusFastRun) != 0, c.climbs) << c.wall << " at " << c.front;
        character_.RemoveBuff(kBuffMonster);
    }
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

// Everything a landing needs, grounded and falling, holds from the start, so the action timer
// alone keeps the jump going. Without that wait a jump whose grounded bit is still set at take-off
// would end at once. On landing the speed comes from the speed factor, and the vertical speed from
// the velocity.
TEST_F(CharacterMoveTest, AJumpLandsOnlyAfterItsFirstFrames)
{
    Make();
    character_.SetAction(84);
    Work().status = kStatusGrounded;
    Work().velocity.y = -0.1f;
    Work().speedFactor = 0.07f;
    Work().actionTimer = 2;
    Logic().UpdateJump();
    EXPECT_EQ(Work().action, 84) << "frames 0..2 stay";
    Work().actionTimer = 3;
    Logic().UpdateJump();
    EXPECT_EQ(Work().action, 87);
    EXPECT_FLOAT_EQ(Work().speed, 0.07f);
    EXPECT_FLOAT_EQ(Work().verticalSpeed, -0.1f);
}

TEST_F(CharacterMoveTest, TheAirDashFacesItsSideAndLeavesAfterimages)
{
    Make();
    Work().status = 0;  // facing left
    character_.SetAction(93);
    // The dash sets up its buff and effects on timer value 1. The log is cleared first so that the
    // indices below count from the dash's own effects.
    Work().actionTimer = 1;
    hub_.effects.lines.clear();
    Logic().UpdateAirDash();
    EXPECT_EQ(Work().rotation.y, 180.0f);
    ASSERT_TRUE(Data().HasBuff(kBuffAfterimage));
    EXPECT_EQ(Data().FindBuff(kBuffAfterimage)->value, 17);
    EXPECT_EQ(Data().FindBuff(kBuffAfterimage)->extra, 255);
    // An ASSERT, because the next two checks index the log and would read past its end if the
    // effects were missing.
    ASSERT_GE(hub_.effects.lines.size(), 2u);
    EXPECT_EQ(hub_.effects.lines[0], "play #1 mirrored") << "the front first, on the character's side";
    EXPECT_EQ(hub_.effects.lines[1], "play atkdash mirrored");
    EXPECT_EQ(JustSuccesses(hub_.effects.lines), 1) << "the just timing, forced";
    Work().actionTimer = 2;
    // The log is not cleared between the two calls, so the count staying at 1 means that the
    // second frame added no success.
    Logic().UpdateAirDash();
    EXPECT_EQ(JustSuccesses(hub_.effects.lines), 1) << "only on its first frame";
}

}  // namespace

namespace {

// Runs the whole action through `DispatchAction`, so one frame of input must change the lane, set
// the guard dash and pay for it once. The guard bit follows the button: it goes as soon as the key
// is released, with no timer to wait for.
TEST_F(CharacterMoveTest, TheRunSteersGuardsAndChangesLaneByThePad)
{
    Make();
    Params().defenceDashNeedStamina = 100;
    character_.SetAction(2);
    Work().entryOrdinal = 1;
    // Far above the 100 needed, so the dash can't be refused for lack of stamina and the exact
    // cost can be checked.
    Work().stamina = 50000;
    Keys(chara_test::kUp | chara_test::kButton3);
    character_.DispatchAction();
    EXPECT_EQ(Work().entryOrdinal, 0);
    EXPECT_TRUE(Work().status & kStatusGuardDash);
    EXPECT_EQ(Work().stamina, 50000 - character_.GetGuardDashDrain());
    Keys(0);
    character_.DispatchAction();
    EXPECT_FALSE(Work().status & kStatusGuardDash);
    // With this debuff the run hands over to action 13 on the next dispatch, whatever the pad
    // holds.
    Logic().AddDebuff(kDebuffOutOfPlay, 100, 0, 0);
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 13) << "out of play: the catch-up";
}

}  // namespace

// ---- The services of the items, the stage and the ball games ------------------------------

namespace {

// Installs a fake for one test and takes it back.
template <typename Manager>
class InstalledScope {
public:
    using Setter = void (game_MainGameCommon::*)(Manager*);
    InstalledScope(Setter setter, Manager* manager) : setter_(setter)
    {
        (game_MainGameCommon::GetInstance()->*setter_)(manager);
    }
    // Sets null and does not restore a manager that was there before, so two scopes for the same
    // setter must not be nested.
    ~InstalledScope() { (game_MainGameCommon::GetInstance()->*setter_)(nullptr); }
    // A copy would clear the manager in its own destructor while the original scope was still in
    // use.
    InstalledScope(const InstalledScope&) = delete;
    InstalledScope& operator=(const InstalledScope&) = delete;

private:
    Setter setter_;
};

class CharacterPushTest : public CharacterMoveTest {
protected:
    chara_test::FakeItems items_;
    chara_test::FakeStageObjects objects_;
    chara_test::FakeBackground stage_;
    // Declared after the fakes: members are destroyed in reverse order, so the managers are unset
    // before the objects they point at are gone.
    InstalledScope<game_ItemManager> itemScope_{&game_MainGameCommon::SetItemManager, &items_};
    InstalledScope<gameBGManager> stageScope_{&game_MainGameCommon::SetBGManager, &stage_};
    void TearDown() override
    {
        // The stage objects are installed by the single tests and not by a scope member, so they
        // are taken out here. Setting null also does no harm after tests that never installed
        // them.
        SetStageObjectManager(nullptr);
        CharacterMoveTest::TearDown();
    }

    // One run of the model at rest with no target: the velocity is the pushes alone.
    CharacterVec3 PushesAt(float x, float z)
    {
        // Every call is a full run of the model with its side effects. Anything the run
        // accumulates, such as the throw record in the scratch words, grows with each call, even
        // when the returned velocity is ignored.
        Work().position = CharacterVec3{x, 0.0f, z};
        Work().topSpeed = Work().speed = 0.0f;
        Work().rotation.y = 0.0f;
        Logic().UpdateSpeed();
        return Work().velocity;
    }
    chara_test::FakeStageObject& AddObject(int32_t kind)
    {
        objects_.objects.emplace_back();
        objects_.objects.back().kind = kind;
        // Tests hold on to these references while adding further objects, so the container must
        // not move its elements when it grows.
        return objects_.objects.back();
    }
    static float Scratch(const CharacterWork& work, int word)
    {
        float value;
        // The scratch area is addressed in bytes, so word 5 begins at offset 20. Copying the bytes
        // reads the float without relying on the alignment or declared type of the storage.
        std::memcpy(&value, work.actionScratch + word * 4, sizeof value);
        return value;
    }
};

// From rest the heavy ball reaches its whole target in one frame: 0.2 x 0.5 x 1.25 = 0.125. In the
// other rows dodgeball raises both the target and the step: 0.25 x 0.3125 = 0.078125. The slowdown
// needs all of kind 27, the holding bit, no special-shot state and a handle that resolves.
TEST_F(CharacterPushTest, TheHeavyBallHalvesItsHoldersTargetAndTakesTheFullStep)
{
    Make();
    chara_test::GameTypeScope dodge(kGameTypeRedorore);
    const struct {
        const char* what;
        int32_t kind;
        uint32_t status;
        int32_t handle;
        float speed;  // after one frame from rest towards 0.2 with acceleration 0.25
    } cases[] = {
        {"the heavy ball: half the target at once", 27, kStatusHolding, 1, 0.2f * 0.5f * 1.25f},
        {"another ball: a quarter of the gap", 12, kStatusHolding, 1, 0.2f * 1.25f * 0.25f * 1.25f},
        {"in the special-shot state", 27, kStatusHolding | kStatusModeMark, 1, 0.2f * 1.25f * 0.25f * 1.25f},
        {"not holding", 27, 0, 1, 0.2f * 1.25f * 0.25f * 1.25f},
        {"a handle that names nothing", 27, kStatusHolding, 9, 0.2f * 1.25f * 0.25f * 1.25f},
    };
    chara_test::FakeItem& held = items_.Add(1, 0);
    for (const auto& c : cases) {
        held.kind = c.kind;
        Work().status = c.status;
        Work().heldItemHandle = c.handle;
        Work().topSpeed = 0.2f;
        Work().acceleration = 0.25f;
        Work().speed = 0.0f;
        Logic().UpdateSpeed();
        EXPECT_FLOAT_EQ(Work().speed, c.speed) << c.what;
    }
}

// Only the first active belt counts: the second would add 0.5 along z, yet z holds nothing but the
// magnet's 0.04. The object for other players and the inactive one have large values, so taking
// either by mistake could not go unnoticed.
TEST_F(CharacterPushTest, StageObjectsPushAlongTheirDirectionAndPullTowardsThemselves)
{
    Make({137, 138, 141, 171, 181});
    EXPECT_FLOAT_EQ(PushesAt(0.0f, 0.0f).x, 0.0f) << "no object set";
    SetStageObjectManager(&objects_);
    chara_test::FakeStageObject& belt = AddObject(29);
    belt.direction[0] = 1.0f;
    belt.speed = 0.02f;
    chara_test::FakeStageObject& second = AddObject(29);
    second.direction[2] = 1.0f;
    second.speed = 0.5f;
    chara_test::FakeStageObject& magnet = AddObject(38);
    magnet.position[0] = 3.0f;
    magnet.position[2] = 4.0f;
    magnet.strength = 0.5f;
    chara_test::FakeStageObject& elsewhere = AddObject(38);
    elsewhere.players = 0xe;  // players 1..3 only
    elsewhere.position[0] = -5.0f;
    elsewhere.strength = 9.0f;
    chara_test::FakeStageObject& off = AddObject(29);
    off.active = false;
    off.direction[0] = 1.0f;
    off.speed = 9.0f;

    CharacterVec3 v = PushesAt(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(v.x, 0.02f + 0.03f) << "the first belt and the magnet's pull, 0.05 along (0.6, 0.8)";
    EXPECT_FLOAT_EQ(v.z, 0.04f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);

    // With both belts off the magnet alone is left. At distance 0 there is no unit vector, and
    // dividing by that length must not put a NaN into the velocity.
    second.active = false;
    belt.active = false;
    v = PushesAt(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.x, 0.0f) << "standing on the magnet: no direction to pull in";
    EXPECT_FLOAT_EQ(v.z, 0.0f);

    belt.active = true;
    // These actions shut out belt and magnet alike, since x is 0 and not 0.02 or 0.03. Action 137
    // afterwards shows that its neighbour 138 is exempt by itself, and that the objects were still
    // pushing.
    for (uint16_t action : {138, 141, 171, 181}) {
        character_.SetAction(action);
        EXPECT_FLOAT_EQ(PushesAt(0.0f, 0.0f).x, 0.0f) << "action " << action;
    }
    character_.SetAction(137);
    EXPECT_FLOAT_EQ(PushesAt(0.0f, 0.0f).x, 0.02f + 0.03f);
}

// While the player's throw is in the air, each run adds its pushes to scratch words 5 and 6, x and
// z. The wind along z gives 0.02 after one run and 0.04 after two. Once nothing is launched the
// words keep their value, although the wind still moves the character.
TEST_F(CharacterPushTest, ABasketballThrowerCarriesItsLaunchWithItsPushes)
{
    Make();
    chara_test::GameTypeScope basket(kGameTypeBasket);
    stage_.weather = 1;
    stage_.wind[0] = 0.01f;
    stage_.wind[2] = 0.02f;
    items_.launched[0] = true;
    CharacterVec3 v = PushesAt(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(v.x, -0.01f) << "the wind's x turned for side 0";
    EXPECT_FLOAT_EQ(Scratch(Work(), 5), -0.01f);
    EXPECT_FLOAT_EQ(Scratch(Work(), 6), 0.02f);
    PushesAt(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Scratch(Work(), 6), 0.04f) << "the record adds up";
    items_.launched[0] = false;
    PushesAt(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Scratch(Work(), 6), 0.04f) << "nothing launched: the record stays";
    hub_.sequence.windAllowed = false;
    EXPECT_FLOAT_EQ(PushesAt(0.0f, 0.0f).z, 0.0f) << "the rule holds the wind back";
    // Allows the wind again, so that the weather kind is the only thing left to stop it in the
    // last check.
    hub_.sequence.windAllowed = true;
    stage_.weather = 2;
    EXPECT_FLOAT_EQ(PushesAt(0.0f, 0.0f).z, 0.0f) << "a weather without wind";
}

// The first run doesn't just hold the character still, it writes 0 into the speed. The second
// therefore starts from rest: 0.25 x 0.2 = 0.05, where the old 0.1 would have led to 0.125.
TEST_F(CharacterPushTest, TheEatingActionStandsStillUntilItEats)
{
    Make({218});
    chara_test::GameTypeScope eat(kGameTypeDidaz);
    character_.SetAction(218);
    Work().topSpeed = 0.2f;
    Work().acceleration = 0.25f;
    Work().speed = 0.1f;
    Logic().UpdateSpeed();
    EXPECT_FLOAT_EQ(Work().speed, 0.0f);
    Work().eatingFlag = 1;
    Logic().UpdateSpeed();
    EXPECT_FLOAT_EQ(Work().speed, 0.05f);
}

// The guide is told the player and the lane reached, so "lane 0 2" is player 0 now in lane 2.
// Finishing stops the report and not the movement.
TEST_F(CharacterPushTest, TheLaneGuideLearnsARunnersNewLaneUntilItHasFinished)
{
    Make();
    SetStageObjectManager(&objects_);
    Work().entryOrdinal = 1;
    Logic().LaneChange(false, true, false);
    ASSERT_EQ(objects_.lines.size(), 1u);
    EXPECT_EQ(objects_.lines[0], "lane 0 2");
    // Otherwise the running change would refuse the next one, and the silence of the guide would
    // prove nothing about the finish.
    character_.RemoveBuff(kBuffRunPace);
    hub_.sequence.finished[0] = true;
    Logic().LaneChange(true, false, false);
    EXPECT_EQ(Work().entryOrdinal, 1) << "the lane still changes";
    EXPECT_EQ(objects_.lines.size(), 1u) << "the guide is told nothing";
}

// The thrower is on the ground in every row, so being grounded alone must not end the throw: the
// launch itself begins there. It stays in action 131 only while it is rising, in its first frames
// and with its launch still present; losing any one of these lands it in action 21.
TEST_F(CharacterPushTest, AThrowerLandsOnceItFallsOrItsLaunchIsGone)
{
    Make({120, 131});
    chara_test::GameTypeScope basket(kGameTypeBasket);
    chara_test::FakeItem ball;
    hub_.sequence.ball = &ball;
    const struct {
        const char* what;
        bool launched;
        float vy;
        int32_t frames;  // frames into the action
        bool lands;
    } cases[] = {
        {"rising just after its launch", true, 0.1f, 1, false},
        {"falling", true, -0.1f, 1, true},
        {"after its first frames", true, 0.1f, 3, true},
        {"nothing launched", false, 0.1f, 1, true},
    };
    for (const auto& c : cases) {
        character_.SetAction(131);
        Frames(c.frames);
        items_.launched[0] = c.launched;
        Work().velocity.y = c.vy;
        Work().status |= kStatusGrounded;
        // Read after the action has been restarted, so that only the shot end reported by
        // `AirControl` is compared.
        const size_t ends = hub_.sequence.shotEnds.size();
        Logic().AirControl();
        EXPECT_EQ(Work().action, c.lands ? 21 : 131) << c.what;
        EXPECT_EQ(hub_.sequence.shotEnds.size(), ends + (c.lands ? 1u : 0u)) << c.what;
    }
    EXPECT_EQ(ball.drawParamsCleared, 3) << "each landing of a shot action clears the ball's draw";
}

// The order in which the air control's ball handling ran.
std::vector<std::string> g_ballSteps;

// The four steps share one log, which makes their order visible: dribble, shot, skill, dash, each
// given the argument 1. Reordering the calls would change which of them sees the ball first.
TEST_F(CharacterPushTest, TheBasketballAirActionsHandleTheBallAfterSteering)
{
    Make({120, 131});
    chara_test::GameTypeScope basket(kGameTypeBasket);
    CharacterSteps& steps = GetCharacterSteps();
    // The log is global, because the recorders capture nothing, and so it may still hold lines
    // from an earlier run.
    g_ballSteps.clear();
    steps.basketDribble = [](gameCharacter&, int32_t argument) { g_ballSteps.push_back("dribble " + std::to_string(argument)); };
    steps.basketShootInput = [](gameCharacter&, int32_t argument) { g_ballSteps.push_back("shoot " + std::to_string(argument)); };
    steps.startBasketSkill = [](gameCharacter&, int32_t argument) { g_ballSteps.push_back("skill " + std::to_string(argument)); };
    steps.basketDash = [](gameCharacter&, int32_t argument) { g_ballSteps.push_back("dash " + std::to_string(argument)); };
    Keys(chara_test::kButton3, chara_test::kButton3);  // the guard button pressed: the skill trigger
    character_.SetAction(131);
    Logic().AirControl();
    EXPECT_EQ(g_ballSteps, (std::vector<std::string>{"dribble 1", "shoot 1", "skill 1", "dash 1"}));
    g_ballSteps.clear();
    character_.SetAction(120);
    Logic().AirControl();
    EXPECT_TRUE(g_ballSteps.empty()) << "not in action 120";
    // Takes over from the basketball scope until the test ends. The same action 131 that logged
    // four steps above must now log none.
    chara_test::GameTypeScope run(kGameTypeRun);
    character_.SetAction(131);
    Logic().AirControl();
    EXPECT_TRUE(g_ballSteps.empty()) << "only in basketball";
}

}  // namespace

namespace {

// The dodgeball tornado in the character rig: player 1 shoots it, player 0 is drawn.
TEST(CharacterTornadoPull, TheFirstTornadoShooterDrawsTheOthersTowardsItsMarkerOnceStarted)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    // The shooter's marker 0 stands at (3, 0, 4); any other marker far away.
    rig.Steps().targetMarkerCentre = [](gameCharacter&, int32_t player, int32_t marker, float out[3]) {
        // Marker 0 of player 1 lies 5 away from the origin, in the direction (0.6, 0.8). All
        // others lie at negative x, so the sign of the pull tells whose marker was used.
        const bool own = player == 1 && marker == 0;
        out[0] = own ? 3.0f : -100.0f;
        out[1] = 0.0f;
        out[2] = own ? 4.0f : 0.0f;
    };
    gameCharacter& drawn = *rig.Character(0);
    // Puts a player into a running special shot. The tornado starts at timer 10 + 5 = 15. The
    // returned pointer leads into the live parameters, so the rows below can change the rates
    // without setting the shot up again.
    auto shooter = [&](int32_t player, int32_t role, uint16_t timer) {
        gameCharacter& c = *rig.Character(player);
        CharacterParams& params = *c.GetData()->GetParams();
        params.dodgeSpShot = static_cast<uint8_t>(role);
        params.dodgeSpecialShot.firstShotStartDelayFrame = 10;
        params.dodgeSpecialShot.tornadoDelayFrame = 5;
        params.dodgeSpecialShot.tornadoMoveRate = 51;
        params.dodgeSpecialShot.tornadoMoveMax = 255;
        CharacterWork& work = *c.GetWork();
        work.status |= kStatusModeMark;
        work.action = 203;
        work.actionTimer = timer;
        return &params.dodgeSpecialShot;
    };
    auto pull = [&]() {
        CharacterWork& work = *drawn.GetWork();
        // The pull depends on the distance, so the drawn character goes back to the origin before
        // each run. With no speed of its own, the velocity is the pull alone.
        work.position = CharacterVec3{0.0f, 0.0f, 0.0f};
        work.speed = work.topSpeed = 0.0f;
        work.rotation.y = 0.0f;
        drawn.GetLogic()->UpdateSpeed();
        return work.velocity;
    };
    DodgeSpecialShotParams* shot = shooter(1, 3, 15);
    const struct {
        const char* what;
        uint8_t gain, cap;  // the shot's tornado move rate and maximum bytes
        float strength;     // along (0.6, 0.8), the unit vector to the marker 5 away
    } cases[] = {
        {"gain x distance", 51, 255, 0.1f},
        {"held to the cap", 51, 102, 0.04f},
        {"at least 0.02", 1, 255, 0.02f},
    };
    // The figures fit bytes read as parts of 255, scaled by a tenth: 51/255 x 5 x 0.1 = 0.1, and a
    // cap of 102/255 x 0.1 = 0.04. A rate of 1 gives about 0.002, which is raised to the minimum
    // of 0.02.
    for (const auto& c : cases) {
        shot->tornadoMoveRate = c.gain;
        shot->tornadoMoveMax = c.cap;
        const CharacterVec3 v = pull();
        EXPECT_NEAR(v.x, 0.6f * c.strength, 1e-6f) << c.what;
        EXPECT_NEAR(v.z, 0.8f * c.strength, 1e-6f) << c.what;
    }
    rig.Character(1)->GetWork()->actionTimer = 14;
    EXPECT_FLOAT_EQ(pull().x, 0.0f) << "before its start frame and delay";
    // Player 2's tornado is long under way, but player 1 is still the first in its special shot,
    // at timer 14. The search stops there and does not go on to a shooter that has started.
    shooter(2, 3, 99);
    EXPECT_FLOAT_EQ(pull().x, 0.0f) << "the first shooter in player order decides";
    rig.Character(1)->GetWork()->status &= ~kStatusModeMark;
    EXPECT_LT(pull().x, -0.01f) << "out of its special-shot state, the next shooter draws to its own marker";
    rig.Character(2)->GetData()->GetParams()->dodgeSpShot = 2;
    EXPECT_FLOAT_EQ(pull().x, 0.0f) << "another special shot pulls nobody";
}

}  // namespace
