// The story camera: moves and follows with their frame counts, easing, zooms, the two
// shakes and a disabled camera, each on the controller alone (the manager's engine camera is
// not needed to step it).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_stage.h"
#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Adv/AdvCameraController.h"

namespace {

using Scene::Adv::AdvCameraController;

// Checks the first three floats behind p against x, y and z. The checks are non-fatal, so one run
// reports each axis that is off, and 1e-5 leaves room for float rounding in the interpolation.
void ExpectPoint(const float* p, float x, float y, float z)
{
    EXPECT_NEAR(p[0], x, 1e-5f);
    EXPECT_NEAR(p[1], y, 1e-5f);
    EXPECT_NEAR(p[2], z, 1e-5f);
}

// Zero and negative counts differ: 0 is raised to 1 so that the change still takes one frame,
// while anything below 0 becomes 0. Positive counts pass unchanged. The next test shows what the
// two results mean for moves and follows.
TEST(AdvCameraController, FramesOfAMoveOrZoom)
{
    struct Case {
        int32_t given, used;
    } cases[] = {{-7, 0}, {-1, 0}, {0, 1}, {1, 1}, {2, 2}, {90, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(AdvCameraController::Duration(c.given), c.used) << c.given;
}

// A move jumps to its target on the first update for 0, 1 or negative frames. A follow does so for
// 0 frames, but with a negative count it leaves the base point at its start of (1, 1, 1).
TEST(AdvCameraController, ShortAndNegativeMovesJumpAndANegativeFollowStays)
{
    const float target[3] = {4, 2, -6};
    struct Case {
        const char* what;
        int32_t frames;
        bool follow;
        float afterFirst[3];
    } cases[] = {
        {"a move of 0 frames", 0, false, {4, 2, -6}},
        {"a move of 1 frame", 1, false, {4, 2, -6}},
        {"a negative move", -5, false, {4, 2, -6}},
        {"a follow of 0 frames", 0, true, {4, 2, -6}},
        {"a negative follow", -5, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdvCameraController camera(0, 1);
        // Differs from the target on every axis, so staying put and jumping cannot be mistaken for
        // each other on any of them.
        const float start[3] = {1, 1, 1};
        camera.SetBasePoint(start);
        float followed[3] = {4, 2, -6};
        if (c.follow)
            camera.Follow(c.frames, followed);
        else
            camera.MoveTo(c.frames, target);
        camera.PrepareUpdate();
        ExpectPoint(camera.GetBasePoint(), c.afterFirst[0], c.afterFirst[1], c.afterFirst[2]);
        // With no shake running, the look-at point equals the base point.
        ExpectPoint(camera.GetFocus(), c.afterFirst[0], c.afterFirst[1], c.afterFirst[2]);
        // Ten more updates show that the result is final: a finished jump does not overshoot, and
        // a negative follow does not start late.
        for (int i = 0; i < 10; ++i)
            camera.PrepareUpdate();
        ExpectPoint(camera.GetBasePoint(), c.afterFirst[0], c.afterFirst[1], c.afterFirst[2]);
    }
}

TEST(AdvCameraController, AMoveReachesItsEndOnItsLastFrameAndThenStops)
{
    AdvCameraController camera(0, 1);
    const float target[3] = {10, 0, 0};
    camera.MoveTo(4, target);
    const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (float x : expected) {
        camera.PrepareUpdate();
        EXPECT_NEAR(camera.GetBasePoint()[0], x, 1e-5f);
        EXPECT_EQ(camera.GetMoveMode(), AdvCameraController::kMoveToPoint);
    }
    // The mode is still kMoveToPoint on the frame that arrives; only the fifth update returns it
    // to idle, without shifting the point. Code that waits for idle therefore sees the end one
    // frame after the arrival.
    camera.PrepareUpdate();
    EXPECT_EQ(camera.GetMoveMode(), AdvCameraController::kMoveIdle) << "mode 1 ends on the next frame";
    EXPECT_NEAR(camera.GetBasePoint()[0], 10.0f, 1e-5f);
}

// A second MoveTo replaces the running one and takes the current point as its start, not the start
// of the old move.
TEST(AdvCameraController, ANewMoveStartsFromWhereTheBasePointIs)
{
    AdvCameraController camera(0, 1);
    const float first[3] = {10, 0, 0}, second[3] = {10, 10, 0};
    camera.MoveTo(10, first);
    for (int i = 0; i < 5; ++i)
        camera.PrepareUpdate();
    ExpectPoint(camera.GetBasePoint(), 5, 0, 0);
    camera.MoveTo(5, second);
    camera.PrepareUpdate();
    // From (5, 0, 0) to (10, 10, 0) in 5 frames is (1, 2, 0) a frame, hence (6, 2, 0). Starting
    // again from the origin would give (2, 2, 0).
    ExpectPoint(camera.GetBasePoint(), 6, 2, 0);
}

// Follow reads the caller's array anew on each update, so the array has to stay alive for as long
// as the follow runs.
TEST(AdvCameraController, AFollowTracksTheMovingPointAndKeepsTrackingAfterItsFrames)
{
    AdvCameraController camera(0, 1);
    float followed[3] = {0, 0, 0};
    camera.Follow(2, followed);
    // Changed after Follow was called: halfway from 0 to the present 4 is 2. On the second of the
    // 2 frames the weight is full, so the point sits exactly on the new x of 6.
    followed[0] = 4;
    camera.PrepareUpdate();
    ExpectPoint(camera.GetBasePoint(), 2, 0, 0);
    followed[0] = 6;
    camera.PrepareUpdate();
    ExpectPoint(camera.GetBasePoint(), 6, 0, 0);
    // Past its 2 frames the follow copies the point's position with no lag and stays in
    // kMoveFollow, unlike a move, which goes idle.
    followed[2] = -3;
    camera.PrepareUpdate();
    ExpectPoint(camera.GetBasePoint(), 6, 0, -3);
    EXPECT_EQ(camera.GetMoveMode(), AdvCameraController::kMoveFollow);
}

// The name is matched with its exact case; every other name in the table, the empty one included,
// falls back to kind 0 with gain 0.
TEST(AdvCameraController, TheSigmoidCurveEasesAMoveAndOnlyItsExactNameChoosesIt)
{
    struct Case {
        const char* curve;
        int32_t kind;
        float gain;
    } cases[] = {{"sigmoid", 1, 4.0f}, {"Sigmoid", 0, 0.0f}, {"SIGMOID", 0, 0.0f}, {"linear", 0, 0.0f},
                 {"dummy", 0, 0.0f}, {"", 0, 0.0f}};
    for (const Case& c : cases) {
        const advlib::AdvCameraEasing e = advlib::ParseCameraEasing(c.curve);
        EXPECT_EQ(e.kind, c.kind) << c.curve;
        EXPECT_EQ(e.gain, c.gain) << c.curve;
    }
    AdvCameraController camera(0, 1);
    const float target[3] = {10, 0, 0};
    camera.MoveTo(4, target);
    camera.SetEasing(1, 4.0f);
    camera.PrepareUpdate();
    // After 1 of 4 frames the linear progress is 0.25; the sigmoid with gain 4 reshapes that value
    // before it scales the 10 units.
    EXPECT_NEAR(camera.GetBasePoint()[0], 10.0f * SigmoidLerp(0.0f, 1.0f, 0.25f, 4.0f), 1e-5f);
    // This move starts at the eased point reached above. Kind 7 is no known curve, so the update
    // leaves the point there and the expected value is the same as before.
    camera.MoveTo(4, target);
    camera.SetEasing(7, 1.0f);
    camera.PrepareUpdate();
    EXPECT_NEAR(camera.GetBasePoint()[0], 10.0f * SigmoidLerp(0.0f, 1.0f, 0.25f, 4.0f), 1e-5f)
        << "an unknown kind holds the move at its start";
}

// The zoom is linear from the current angle: 45 to 30 over 3 frames is 5 degrees a frame, and a
// fourth update holds 30. A count of 0 reaches its angle in a single update, as a move does.
TEST(AdvCameraController, ZoomsTheFieldOfViewFromWhereItIs)
{
    AdvCameraController camera(0, 1);
    EXPECT_FLOAT_EQ(camera.GetFov(), 45.0f);
    camera.ZoomTo(3, 30.0f);
    const float expected[] = {40.0f, 35.0f, 30.0f, 30.0f};
    for (float fov : expected) {
        camera.PrepareUpdate();
        EXPECT_NEAR(camera.GetFov(), fov, 1e-4f);
    }
    camera.ZoomTo(0, 60.0f);
    camera.PrepareUpdate();
    EXPECT_NEAR(camera.GetFov(), 60.0f, 1e-4f);
}

// Speeds of 180 and more are cut to 179 and 0 is raised to 1. A negative speed ends at the upper
// limit, not the lower: -5 gives 179.
TEST(AdvCameraController, SineShakeSpeedsAreKeptInsideOneTo179Degrees)
{
    struct Case {
        float given, used;
    } cases[] = {{0, 1}, {1, 1}, {90, 90}, {179, 179}, {180, 179}, {500, 179}, {-5, 179}};
    const float amplitude[3] = {1, 1, 0};
    for (const Case& c : cases) {
        AdvCameraController camera(0, 1);
        camera.StartSineShake(10, amplitude, c.given);
        EXPECT_EQ(camera.GetShakeSpeed(), c.used) << c.given;
    }
    AdvCameraController camera(0, 1);
    camera.StartSineShake(0, amplitude, 30.0f);
    EXPECT_EQ(camera.GetShakeMode(), AdvCameraController::kShakeNone) << "0 frames: no shake";
}

// The last of the n updates clears the offset and ends the shake, so n = 1 shows nothing and n = 5
// shows four shaken frames.
TEST(AdvCameraController, AShakeOfNFramesShowsNMinusOneShakenFrames)
{
    const float amplitude[3] = {0.5f, 0.25f, 0.0f};
    for (int32_t n : {1, 2, 5, 12}) {
        AdvCameraController camera(0, 1);
        camera.StartSineShake(n, amplitude, 30.0f);
        int32_t shaken = 0;
        // Runs three updates past the end, so an offset that came back after the shake would be
        // counted.
        for (int32_t frame = 1; frame <= n + 3; ++frame) {
            camera.PrepareUpdate();
            const float* offset = camera.GetShakeOffset();
            // For n = 12, frame 6 is at 180 degrees. The expected count of 11 includes it, so its
            // offset has to come out as a tiny rounding remainder and not as exactly 0.
            if (offset[0] != 0.0f || offset[1] != 0.0f) {
                ++shaken;
                // The phase already stands at one step on the first frame: 30 degrees, a sine of
                // 0.5, and so an x offset of 0.25.
                const float s = std::sin(float((frame * 30) % 360) * 2.0f * 3.14159265f / 360.0f);
                EXPECT_NEAR(offset[0], 0.5f * s, 1e-5f) << n << " frame " << frame;
                EXPECT_NEAR(offset[1], 0.25f * s, 1e-5f) << n << " frame " << frame;
                EXPECT_NEAR(camera.GetFocus()[0], offset[0], 1e-6f) << "the look-at is the base point shaken";
            }
        }
        EXPECT_EQ(shaken, n - 1) << n;
        EXPECT_EQ(camera.GetShakeMode(), AdvCameraController::kShakeNone);
        ExpectPoint(camera.GetFocus(), 0, 0, 0);
    }
}

TEST(AdvCameraController, TheRandomShakeSpansMinusOneToOneOfItsAmplitude)
{
    // Stream 0 of its own, put back after.
    const int32_t streams = QX_CRandom::GetInstance()->GetStreamCount();
    QX_CRandom::GetInstance()->Init(1);
    // A fixed seed makes the drawn factors the same on each run, which the range checks at the end
    // depend on.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 12345);
    const float amplitude[3] = {2.0f, 1.0f, 0.5f};
    AdvCameraController camera(0, 1);
    camera.StartRandomShake(400, amplitude);
    float low = 0, high = 0;
    // Stops two updates short of the 400, so the offsets are read while the shake is still
    // running.
    for (int i = 0; i < 398; ++i) {
        camera.PrepareUpdate();
        const float* o = camera.GetShakeOffset();
        EXPECT_LE(std::fabs(o[0]), 2.0f);
        // The amplitudes are 2, 1 and 0.5, so with one shared random factor y times 2 and z times
        // 4 both equal x.
        EXPECT_NEAR(o[1] * 2.0f, o[0], 1e-5f) << "one factor on every axis";
        EXPECT_NEAR(o[2] * 4.0f, o[0], 1e-5f);
        low = std::min(low, o[0]);
        high = std::max(high, o[0]);
    }
    QX_CRandom::GetInstance()->Init(streams);
    // Three quarters of the amplitude has to be reached on both sides; a factor running only from
    // 0 to 1 would fail the low check.
    EXPECT_LT(low, -1.5f);
    EXPECT_GT(high, 1.5f);
}

// Disabling freezes the progress of move, zoom and shake without ending them, and enabling
// continues from there. Update is used here because the eye in State() is checked as well.
TEST(AdvCameraController, ADisabledCameraKeepsItsLookAtZoomAndShakeButIsStillPlaced)
{
    AdvCameraController camera(0, 1);
    const float target[3] = {10, 0, 0}, amplitude[3] = {1, 1, 0};
    camera.MoveTo(10, target);
    camera.ZoomTo(10, 25.0f);
    camera.StartSineShake(10, amplitude, 45.0f);
    camera.Update();
    // After one update the base point is at 1, the angle at 43 (20 degrees over 10 frames) and the
    // shake at sin 45, about 0.71. None is at its starting value, so the later comparisons show a
    // freeze and not a reset.
    const float base = camera.GetBasePoint()[0], fov = camera.GetFov(), shake = camera.GetShakeOffset()[0];
    const float eye = camera.State().eye[0];
    camera.SetEnabled(false);
    for (int i = 0; i < 5; ++i)
        camera.Update();
    EXPECT_EQ(camera.GetBasePoint()[0], base);
    EXPECT_EQ(camera.GetFov(), fov);
    EXPECT_EQ(camera.GetShakeOffset()[0], shake);
    EXPECT_EQ(camera.State().eye[0], eye) << "placed from the frozen point";
    camera.SetEnabled(true);
    camera.Update();
    EXPECT_GT(camera.GetBasePoint()[0], base);
}

// The controller belongs to the manager and Reset clears it in place: the pointer fetched before
// the reset is used again after it.
TEST(AdvCameraController, TheManagersResetClearsEverything)
{
    Scene::Adv::AdvCameraControllerManager manager;
    AdvCameraController* camera = manager.GetController();
    const float target[3] = {3, 0, 0}, amplitude[3] = {1, 1, 1};
    // Puts the base point away from the origin first; otherwise the final check for (0, 0, 0)
    // would pass without any reset.
    camera->SetBasePoint(target);
    camera->MoveTo(10, target);
    camera->StartRandomShake(10, amplitude);
    manager.Reset();
    EXPECT_EQ(camera->GetMoveMode(), AdvCameraController::kMoveIdle);
    EXPECT_EQ(camera->GetShakeMode(), AdvCameraController::kShakeNone);
    ExpectPoint(camera->GetBasePoint(), 0, 0, 0);
}

} // namespace
