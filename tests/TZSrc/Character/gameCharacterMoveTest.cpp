// The speed model, lanes, steering, the slide, bearings, gravity, jumps and landings.
#include <cmath>

#include "CharacterMoveFixture.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

using chara_test::kDown;
using chara_test::kUp;

// The match's speed option for one scope.
class SpeedOptionScope {
public:
    explicit SpeedOptionScope(uint8_t option) : saved_(GetGameState()->speedOption)
    {
        GetGameState()->speedOption = option;
    }
    ~SpeedOptionScope() { GetGameState()->speedOption = saved_; }

private:
    uint8_t saved_;
};

class CharacterMoveTest : public chara_test::CharacterMoveTest {
protected:
    // The speeds of n runs of the model from the current state.
    std::vector<float> Speeds(int n)
    {
        std::vector<float> speeds;
        for (int i = 0; i < n; ++i) {
            Logic().UpdateSpeed();
            speeds.push_back(Work().speed);
        }
        return speeds;
    }
};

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
        for (int i = 0; i < 200; ++i)
            Logic().UpdateSpeed();
        EXPECT_NEAR(Work().speed, c.top, 1e-5f) << c.what;
        character_.ClearBuffs();
        character_.ClearDebuffs();
    }
}

TEST_F(CharacterMoveTest, TheRunActionKeepsAMinimumTarget)
{
    Make();
    character_.SetAction(2);
    Work().topSpeed = 0.01f;
    Work().acceleration = 1.0f;
    Logic().UpdateSpeed();
    EXPECT_FLOAT_EQ(Work().speed, 0.06f);
}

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

TEST_F(CharacterMoveTest, SegmentsCrossOnlyWithinBothLengths)
{
    float p[3] = {0, 0, 0};
    const float q[3] = {2, 0, 2}, a[3] = {0, 0, 2}, b[3] = {2, 0, 0};
    EXPECT_TRUE(SegmentCrossing(p, q, a, b));
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 1.0f);
    float short_[3] = {0, 0, 0};
    const float end[3] = {0.5f, 0, 0.5f};
    EXPECT_FALSE(SegmentCrossing(short_, end, a, b));
    float parallel[3] = {0, 0, 0};
    const float along[3] = {1, 0, 0}, c[3] = {0, 0, 1}, d[3] = {1, 0, 1};
    EXPECT_FALSE(SegmentCrossing(parallel, along, c, d));
}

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
    SpeedOptionScope slow(GameState::kSpeedSlow);
    EXPECT_FLOAT_EQ(ScaleRunSpeed(0.132f), 0.132f * 0.9f * 0.7f);
}

TEST_F(CharacterMoveTest, LanesStopAtTheEdgesAndWaitForTheChangeToSettle)
{
    Make();
    Work().entryOrdinal = 3;
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 3);
    EXPECT_FALSE(Data().HasBuff(6)) << "no change, no blend";
    Work().entryOrdinal = 0;
    Logic().LaneChange(true, false, false);
    EXPECT_EQ(Work().entryOrdinal, 0);
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 1);
    ASSERT_EQ(character_.GetBuffFramesLeft(6), 32);
    Logic().LaneChange(false, true, false);
    EXPECT_EQ(Work().entryOrdinal, 1) << "not while the change runs";
    Data().FindBuff(6)->elapsed = 6;
    Logic().LaneChange(false, true, true);
    EXPECT_EQ(Work().entryOrdinal, 1) << "forced, but before its seventh frame";
    Data().FindBuff(6)->elapsed = 7;
    Logic().LaneChange(false, true, true);
    EXPECT_EQ(Work().entryOrdinal, 2);
    Logic().AddDebuff(23, 60, 0, 0);
    Data().FindBuff(6)->elapsed = 10;
    Logic().LaneChange(true, false, true);
    EXPECT_EQ(Work().entryOrdinal, 2) << "debuff 23 holds the lane";
}

TEST_F(CharacterMoveTest, TheLaneBlendReachesTheLaneAndACourseWithoutBlendFramesJumps)
{
    Make();
    Work().entryOrdinal = 1;
    Work().position.z = 1.88f;
    Logic().AddBuff(6, 32, 0, 0, 0);
    Data().FindBuff(6)->elapsed = 12;
    Logic().LaneStep();
    EXPECT_NEAR(Work().position.z, 0.63f * 0.5f + 1.88f * 0.5f, 1e-6f);
    Data().FindBuff(6)->elapsed = 24;
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f);
    character_.RemoveBuff(6);
    Work().position.z = 5.0f;
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f) << "without a change the runner stands in its lane";

    struct Course : game_KivtanInherentManager {
        bool IsAlternateMovement(int32_t) const override { return false; }
        void NotifyOutOfPlay(int32_t) override {}
        void NotifyDamage(int32_t, int32_t) override {}
        bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
        int32_t GetWordAt(int32_t n) const override { return n == 5 ? 0 : 20; }
        bool IsCourseScrolling() const override { return true; }
        void HoldCourse(int32_t) override {}
    } course;
    game_MainGameCommon::GetInstance()->SetKivtanManager(&course);
    chara_test::GameTypeScope kivtan(kGameTypeKivtan);
    Work().position.z = 1.88f;
    Logic().AddBuff(6, 20, 0, 0, 0);
    Logic().LaneStep();
    EXPECT_FLOAT_EQ(Work().position.z, 0.63f) << "a blend of 0 frames completes at once";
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
    character_.RemoveBuff(6);
    Keys(kDown);
    Logic().FaceByInput();
    EXPECT_EQ(Work().entryOrdinal, 2);
}

TEST_F(CharacterMoveTest, TheSlideDecaysByItsBrakeAndEndsTheActionWhenItOutrunsTheTarget)
{
    Make();
    character_.SetAction(5);
    Work().slideSpeed = 0.04f;
    Work().brakeRate = 0.002f;
    Work().topSpeed = 0.1f;
    Logic().SlideDecay(0);
    EXPECT_NEAR(Work().slideSpeed, 0.03f, 1e-6f);
    Work().slideSpeed = 0.2f;
    Work().topSpeed = 0.0f;
    Logic().SlideDecay(1);
    EXPECT_NEAR(Work().slideSpeed, 0.05f, 1e-6f) << "a race slide is held to 0.05";
    EXPECT_EQ(Work().action, 5) << "kept";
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
        if (from[0] < -1.0f || from[0] > 1.0f)
            return false;
        return FakeCollision::HitCheckStageSegment(from, to, point, flags, mask);
    }
};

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
        character_.SetAction(0);
        Work().position = CharacterVec3{c.x, 0.1f, 0.0f};
        Work().status = kStatusAirHop;
        Logic().AddBuff(4, 100, 0, 0, 0);
        Data().FindBuff(4)->elapsed = c.floorAge;
        Logic().Land();
        EXPECT_EQ(Work().action, c.action) << c.what;
        character_.RemoveBuff(4);
    }
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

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
        if (!FakeCollision::HitCheckStageSegment(from, to, point, flags, mask))
            return false;
        *flags = attributes_;
        return true;
    }

private:
    uint32_t attributes_;
};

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
        character_.SetAction(0);
        Work().position = CharacterVec3{0.0f, 0.1f, 0.0f};
        Work().status = kStatusGuardDash;
        Work().guardPressCount = c.presses;
        Logic().Land();
        EXPECT_EQ(Work().action, 3);
        EXPECT_EQ(Data().HasBuff(30), c.bonus) << c.presses;
        EXPECT_EQ(hub_.sound.lines.back(), c.sound);
        character_.RemoveBuff(30);
    }
    AttributeFloor plain(0x1);
    game_MainGameCommon::GetInstance()->SetCollisionManager(&plain);
    character_.SetAction(0);
    Work().status = kStatusGuardDash;
    Logic().Land();
    EXPECT_EQ(Work().action, 86) << "no slide surface: an ordinary landing";
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

// A raised platform in front of the character: from x 1.5 on, up to a given height; its
// face and top carry flag 0x8.
class WallCollision : public chara_test::FakeCollision {
public:
    explicit WallCollision(float height) : height_(height) {}
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                              uint32_t) override
    {
        const float hi = from[0] < to[0] ? to[0] : from[0];
        if (from[1] > height_ || hi < 1.5f)
            return false;
        point[0] = 1.5f;
        point[1] = from[1];
        point[2] = from[2];
        *flags = 0x8;
        return true;
    }

private:
    float height_;
};

TEST_F(CharacterMoveTest, TheMonsterFormClimbsALowWallAndJumpsPlainlyWithoutOne)
{
    Make();
    const struct {
        float wall;  // 0: none
        bool climbs;
    } cases[] = {{0.0f, false}, {1.2f, true}, {3.0f, true}};
    for (const auto& c : cases) {
        WallCollision wall(c.wall > 0.0f ? c.wall : -100.0f);
        game_MainGameCommon::GetInstance()->SetCollisionManager(&wall);
        Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
        Work().status = kStatusFacesRight;
        Logic().AddBuff(10, 100, 0, 0, 0);
        character_.SetAction(82);
        Logic().UpdateMonsterJump();
        EXPECT_EQ(Work().action, 84);
        EXPECT_EQ((Work().status & kStatusFastRun) != 0, c.climbs) << c.wall;
        character_.RemoveBuff(10);
    }
    game_MainGameCommon::GetInstance()->SetCollisionManager(&hub_.collision);
}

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
    Work().actionTimer = 1;
    Logic().UpdateAirDash();
    EXPECT_EQ(Work().rotation.y, 180.0f);
    ASSERT_TRUE(Data().HasBuff(7));
    EXPECT_EQ(Data().FindBuff(7)->value, 17);
    EXPECT_EQ(Data().FindBuff(7)->extra, 255);
}

}  // namespace

namespace {

TEST_F(CharacterMoveTest, TheRunSteersGuardsAndChangesLaneByThePad)
{
    Make();
    Params().defenceDashNeedStamina = 100;
    character_.SetAction(2);
    Work().entryOrdinal = 1;
    Work().stamina = 50000;
    Keys(chara_test::kUp | chara_test::kButton3);
    character_.DispatchAction();
    EXPECT_EQ(Work().entryOrdinal, 0);
    EXPECT_TRUE(Work().status & kStatusGuardDash);
    EXPECT_EQ(Work().stamina, 50000 - character_.GetGuardDashDrain());
    Keys(0);
    character_.DispatchAction();
    EXPECT_FALSE(Work().status & kStatusGuardDash);
    Logic().AddDebuff(1, 100, 0, 0);
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 13) << "out of play: the catch-up";
}

}  // namespace
