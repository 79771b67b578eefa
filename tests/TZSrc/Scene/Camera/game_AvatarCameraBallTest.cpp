// The basketball and dodgeball cameras and the manual control they share.
#include <gtest/gtest.h>

#include <cmath>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraBasket.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraDodge.h"
#include "AvatarCameraDriver.h"
#include "support/FakeStageObjects.h"

namespace {

using namespace avatar_test;
using M = game_AvatarCameraManager;

// Sets the saved camera-inversion options for one scope.
class InversionScope {
public:
    // Reads both old values before writing either new one. The options live in the global save
    // record, so without the restore in the destructor they would leak into later tests.
    InversionScope(int32_t horizontal, int32_t vertical)
    {
        SystemData& save = *GetSystemData();
        savedX_ = GetRecordWord(save, SaveOption::kCameraInvertHorizontal);
        savedY_ = GetRecordWord(save, SaveOption::kCameraInvertVertical);
        SetRecordWord(save, SaveOption::kCameraInvertHorizontal, horizontal);
        SetRecordWord(save, SaveOption::kCameraInvertVertical, vertical);
    }
    // Runs on an early return from a failed ASSERT too, so the saved options come back whichever
    // way the scope ends.
    ~InversionScope()
    {
        SystemData& save = *GetSystemData();
        SetRecordWord(save, SaveOption::kCameraInvertHorizontal, savedX_);
        SetRecordWord(save, SaveOption::kCameraInvertVertical, savedY_);
    }

private:
    int32_t savedX_ = 0, savedY_ = 0;
};

// The cast is unchecked, so call this only after the driver has been set to kBasket.
game_AvatarCameraBasket& Basket(AvatarCameraDriver& driver)
{
    return static_cast<game_AvatarCameraBasket&>(*driver.manager.GetCamera());
}

TEST_F(AvatarCameraTest, BasketballAttackZoomsOutAfterFortyFiveFramesAndBlendsBack)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    AvatarCameraDriver driver;
    driver.SetMode(M::kBasket, StageCameraSettings{});
    DriverFrame f;
    f.attacking = 1;
    // The level changes on the 45th attacking frame itself, so frame 44 still expects 2 and frame
    // 45 expects 3.
    for (int32_t frame = 1; frame <= 45; ++frame) {
        driver.Frame(f);
        ASSERT_EQ(Basket(driver).GetZoomLevel(), frame < 45 ? 2 : 3) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(Basket(driver).GetDistance(), 10.0f);  // the blend starts at level 2's values
    f.attacking = 0;
    // Leaving the attack takes as long as entering it: frames 46 to 90 are again 45 frames, and
    // level 2 returns on the last of them. By then the earlier blend has reached level 3's
    // distance 14 and pitch 19, which the way back starts from.
    for (int32_t frame = 46; frame <= 120; ++frame) {
        driver.Frame(f);
        ASSERT_EQ(Basket(driver).GetZoomLevel(), frame < 90 ? 3 : 2) << "frame " << frame;
        if (frame >= 90) {
            // The way back eases out over 30 frames with a squared weight. At frame 105 c is 0.5
            // and w is 0.25, giving distance 11 and pitch 17.5; from frame 120 on w is 0 and level
            // 2's 10 and 17 are reached.
            const float c = std::min(float(frame - 90), 30.0f) / 30.0f;
            const float w = (1.0f - c) * (1.0f - c);
            EXPECT_NEAR(Basket(driver).GetDistance(), 10.0f + (14.0f - 10.0f) * w, 1e-5f) << "frame " << frame;
            EXPECT_NEAR(Basket(driver).GetPitch(), 17.0f + (19.0f - 17.0f) * w, 1e-5f) << "frame " << frame;
        }
    }
}

TEST_F(AvatarCameraTest, BasketballHoldKeepsATargetNearTheEyeAndStepsTowardsAFarOne)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    AvatarCameraDriver driver;
    driver.SetMode(M::kBasket, StageCameraSettings{});
    DriverFrame f;
    // Lets the camera settle first, so that there is a last target to keep and an eye to measure
    // from.
    driver.Run(20, [&](int32_t) { return f; });
    const CameraVec3 last = driver.Data().target;
    const float eyeX = driver.Data().eye.x;
    f.hold = 1;
    f.point = {eyeX + 2.5f, 1.0f, 0.5f};
    driver.Frame(f);
    ExpectVec(driver.Data().target, last.x, last.y, last.z, 0.0f, "within 3 of the eye: the last target");
    // The eye is read again because the frame before may have moved it. A held target stops 3
    // short of a far point, so a point 10 ahead of the eye puts the target 7 ahead.
    f.point = {driver.Data().eye.x + 10.0f, 0.0f, 0.0f};
    const float expected = f.point.x - 3.0f;
    driver.Frame(f);
    EXPECT_FLOAT_EQ(driver.Data().target.x, expected);
    // Attacking lifts the hold.
    f.attacking = 1;
    // This point is 1 from the eye and hold is still set, so without the attack the last target
    // would be kept. Reaching the point itself shows that attacking takes priority.
    f.point = {driver.Data().eye.x + 1.0f, 0.0f, 0.0f};
    driver.Frame(f);
    EXPECT_FLOAT_EQ(driver.Data().target.x, f.point.x);
}

TEST_F(AvatarCameraTest, BasketballLeansTowardsTheTopGoalWhileAttackingAtLevelThree)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    FakeStageObject goal;
    goal.position[0] = 20.0f;
    goal.offset[0] = 1.0f;
    AvatarCameraDriver driver;
    driver.SetMode(M::kBasket, StageCameraSettings{});
    DriverFrame f;
    f.attacking = 1;
    // Level 3 starts at frame 45, so 46 frames leave the camera there. The goal is set afterwards,
    // which keeps the lean out of the frames before the cases.
    driver.Run(46, [&](int32_t) { return f; });
    ASSERT_EQ(Basket(driver).GetZoomLevel(), 3);
    sequence.goal = &goal;
    struct Case {
        int32_t nearGoal, side;
        float s;
    } cases[] = {{0, 1, -5.8f}, {1, 1, -4.8f}, {0, 0, 7.8f}, {1, 0, 6.8f}};
    // The goal's x is its position plus its offset, 20 + 1 = 21, and s shifts it by side and
    // nearness. Each frame mixes in 5 percent of that: with the last x at 0, the first case gives
    // (21 - 5.8) * 0.05 = 0.76.
    for (const Case& c : cases) {
        // The point stays on the last target, so only the lean towards the goal moves it.
        const float x = driver.Data().target.x;
        f.nearGoal = c.nearGoal, f.attackSide = c.side;
        f.point = {x, 0.0f, 0.0f};
        driver.Frame(f);
        // Equal to x apart from rounding; it repeats the follow step of a tenth new and nine
        // tenths old. Each case starts from the target the case before left, so x is read again
        // every time.
        const float smoothed = x * 0.1f + x * 0.9f;
        EXPECT_NEAR(driver.Data().target.x, (21.0f + c.s) * 0.05f + smoothed * 0.95f, 1e-5f) << c.s;
        // The kept target leans 1.5 in z; the camera stands 1.8 in front of it (a copy).
        EXPECT_NEAR(driver.Data().target.z, (0.0f + 1.5f) * 0.95f, 1e-5f) << c.s;
    }
}

TEST_F(AvatarCameraTest, DodgeballKeepsTheTargetOnTheCourtLine)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    AvatarCameraDriver driver;
    driver.SetMode(M::kDodge, StageCameraSettings{});
    for (int32_t frame = 1; frame <= 200; ++frame) {
        DriverFrame f;
        // The point swings to 40 either side and also moves in y and z, far outside what the
        // target may do. The zeros are compared exactly, so a follow that merely came close to the
        // line would fail.
        f.point = {40.0f * std::sin(float(frame) * 0.1f), 3.0f + float(frame % 7), -2.0f + float(frame % 5)};
        driver.Frame(f);
        const CameraVec3& t = driver.Data().target;
        ASSERT_EQ(t.y, 0.0f) << frame;
        ASSERT_EQ(t.z, 0.0f) << frame;
        ASSERT_LE(std::fabs(t.x), 3.0f) << frame;
    }
    EXPECT_EQ(static_cast<game_AvatarCameraDodge&>(*driver.manager.GetCamera()).GetZoomLevel(), 2);
    EXPECT_FLOAT_EQ(Renderer(0)->orthoBlend, 0.92f);
}

TEST_F(AvatarCameraTest, DodgeballFieldOfViewSettlesAtSeventy)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    AvatarCameraDriver driver;
    driver.SetMode(M::kDodge, StageCameraSettings{});  // field of view 45
    int32_t within = 0;
    // Stops at the first frame within 0.5 of 70, starting 25 away, so settling a frame earlier or
    // later fails as well. If 40 frames are not enough, within stays 0 and the test fails too.
    for (int32_t frame = 1; frame <= 40 && within == 0; ++frame) {
        driver.Frame(DriverFrame{});
        if (std::fabs(driver.Data().fieldOfView - 70.0f) < 0.5f)
            within = frame;
    }
    EXPECT_EQ(within, 25);
}

// One frame turns by 2, tilts by 1 or zooms by 0.2. Yaw wraps, so 359 + 2 gives 1, while pitch and
// distance are clamped: 79.5 + 1 stops at 80 and 19.9 + 0.2 at 20. With the zoom modifier held, up
// and down change the distance and leave the pitch alone.
TEST_F(AvatarCameraTest, ManualControlTurnsZoomsAndStaysInItsBounds)
{
    struct Case {
        const char* what;
        int32_t invertX, invertY;
        AvatarCameraInput input;
        float yaw, pitch, distance;  // after one frame from (359, 79.5, 19.9)
    };
    auto input = [](int32_t l, int32_t r, int32_t u, int32_t d, int32_t zoom) {
        AvatarCameraInput in;
        in.left = l, in.right = r, in.up = u, in.down = d, in.zoomModifier = zoom;
        return in;
    };
    const Case cases[] = {
        {"left wraps past 360", 0, 0, input(1, 0, 0, 0, 0), 1.0f, 79.5f, 19.9f},
        {"right", 0, 0, input(0, 1, 0, 0, 0), 357.0f, 79.5f, 19.9f},
        {"left inverted", 1, 0, input(1, 0, 0, 0, 0), 357.0f, 79.5f, 19.9f},
        {"left wins over right", 0, 0, input(1, 1, 0, 0, 0), 1.0f, 79.5f, 19.9f},
        {"up to the pitch bound", 0, 0, input(0, 0, 1, 0, 0), 359.0f, 80.0f, 19.9f},
        {"up inverted", 0, 1, input(0, 0, 1, 0, 0), 359.0f, 78.5f, 19.9f},
        {"down", 0, 0, input(0, 0, 0, 1, 0), 359.0f, 78.5f, 19.9f},
        {"zoom out to the bound", 0, 0, input(0, 0, 0, 1, 1), 359.0f, 79.5f, 20.0f},
        {"zoom in", 0, 0, input(0, 0, 1, 0, 1), 359.0f, 79.5f, 19.7f},
    };
    for (const Case& c : cases) {
        // Lives for one case, so the options are restored before the next case sets its own.
        InversionScope inversion(c.invertX, c.invertY);
        float yaw = 359.0f, pitch = 79.5f, distance = 19.9f;
        avatar_camera::ApplyManualControl(c.input, yaw, pitch, distance);
        EXPECT_NEAR(yaw, c.yaw, 1e-4f) << c.what;
        EXPECT_NEAR(pitch, c.pitch, 1e-4f) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
    }
    // Held for long, the values stay in 10..80 and 2..20.
    float yaw = 0.0f, pitch = 45.0f, distance = 10.0f;
    // Two calls per pass, because the modifier decides whether up and down tilt or zoom. From 45
    // the pitch needs 35 steps to reach 10, and the distance needs 40 to go from 10 to 2, so 200
    // passes press against the bounds for a long time. No InversionScope is active here, so the
    // expected directions rely on the saved options being off.
    for (int i = 0; i < 200; ++i) {
        avatar_camera::ApplyManualControl(input(0, 0, 0, 1, 0), yaw, pitch, distance);
        avatar_camera::ApplyManualControl(input(0, 0, 1, 0, 1), yaw, pitch, distance);
    }
    EXPECT_EQ(pitch, 10.0f);
    EXPECT_EQ(distance, 2.0f);
    for (int i = 0; i < 200; ++i) {
        avatar_camera::ApplyManualControl(input(0, 0, 1, 0, 0), yaw, pitch, distance);
        avatar_camera::ApplyManualControl(input(0, 0, 0, 1, 1), yaw, pitch, distance);
    }
    EXPECT_EQ(pitch, 80.0f);
    EXPECT_EQ(distance, 20.0f);
}

TEST_F(AvatarCameraTest, DodgeballTurnsWithTheHeldStick)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    AvatarCameraDriver driver;
    driver.SetMode(M::kDodge, StageCameraSettings{});
    DriverFrame f;
    f.left = 1;
    driver.Run(10, [&](int32_t) { return f; });
    EXPECT_FLOAT_EQ(driver.manager.GetCamera()->GetYaw(), 20.0f);
    // The options take effect while the camera is running: 10 frames at 2 degrees reach 20, then
    // 15 inverted frames take off 30, and -10 wraps to 350.
    InversionScope inverted(1, 0);
    driver.Run(15, [&](int32_t) { return f; });
    EXPECT_FLOAT_EQ(driver.manager.GetCamera()->GetYaw(), 350.0f);
}

} // namespace

namespace {

using namespace avatar_test;

TEST_F(AvatarCameraTest, BallCamerasEndTheirLookAtEffectsTheirOwnWay)
{
    // Basketball: the race's look-at follow at its own levels; the effect stops (kind 0).
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    AvatarCameraDriver basket;
    basket.SetMode(game_AvatarCameraManager::kBasket, StageCameraSettings{});
    basket.Run(5, [](int32_t) { return DriverFrame{}; });
    basket.LookAt({4.0f, 1.0f, 0.0f}, 20);
    // Runs exactly the 20 frames the effect was given, so the checks below see the first state
    // after it ended. In the middle frames the target must equal the point with no tolerance.
    for (int32_t c = 1; c <= 20; ++c) {
        basket.Frame(DriverFrame{});
        if (c >= 9 && c < 12)
            ExpectVec(basket.Data().target, 4.0f, 1.0f, 0.0f, 0.0f, "held on the point");
    }
    const CameraLookAtEffect& e = *basket.manager.GetCamera()->GetLookAtEffect();
    EXPECT_EQ(e.kind, CameraLookAtEffect::kNone);
    EXPECT_EQ(e.counter, 0);

    // Dodgeball: a kind-2 effect switches the level to 4 when the level is next chosen and
    // advances the effect there.
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    AvatarCameraDriver dodge;
    dodge.SetMode(game_AvatarCameraManager::kDodge, StageCameraSettings{});
    const CameraVec3 ball{5.0f, 2.0f, 3.0f};
    dodge.manager.GetCamera()->StartLookAtPointer(&ball, 20);
    // The effect was given 20 frames but is still pending after 29, since the level is not chosen
    // again until frame 30. The counter of 2 there shows that it did not count the frames spent
    // waiting.
    dodge.Run(29, [](int32_t) { return DriverFrame{}; });
    const auto& camera = static_cast<game_AvatarCameraDodge&>(*dodge.manager.GetCamera());
    EXPECT_EQ(camera.GetZoomLevel(), 2);
    dodge.Run(1, [](int32_t) { return DriverFrame{}; });
    EXPECT_EQ(camera.GetZoomLevel(), 4);
    EXPECT_EQ(dodge.manager.GetCamera()->GetLookAtEffect()->counter, 2);
    dodge.Run(10, [](int32_t) { return DriverFrame{}; });
    EXPECT_FLOAT_EQ(camera.GetDistance(), 14.0f);
}

} // namespace
