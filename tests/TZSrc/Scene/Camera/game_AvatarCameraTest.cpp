// The avatar camera base and its manager: the delayed input ring, the shake, the track,
// the paths and their spline, the look-at effect, the renderer cameras and the kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "TZSrc/Scene/Camera/game_AvatarCameraBasket.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraDidaz.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraDodge.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraIntro.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraKivtan.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraNormal.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraResult.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"
#include "AvatarCameraDriver.h"

namespace {

using namespace avatar_test;
using M = game_AvatarCameraManager;

// A mode that places the camera where the test says.
class PlacedCamera : public game_AvatarCamera {
public:
    void Init() override {}
    // Writes the test's placement into the record on each step, before the renderer cameras are
    // filled from it. To move the camera, change eye or lookAt; a value written straight into the
    // record would be replaced on the next step.
    void Update(AvatarCameraInput*) override
    {
        Data().eye = eye;
        Data().lookAt = lookAt;
    }
    // Counts the calls so that a test can see ResetHistory reach the derived camera.
    void OnHistoryReset() override { ++resets; }
    void Reserved6(int32_t) override {}
    // The default looks down +z from ten units away, with eye and look-at both at x 0 and y 0. A
    // shake offset can therefore be read directly from the renderer's eye and target.
    CameraVec3 eye{0.0f, 0.0f, -10.0f};
    CameraVec3 lookAt{};
    int resets = 0;
};

// Makes a key that faces along +z and sets the fields the path tests vary; the remaining fields
// keep their defaults.
CameraPathKey Key(float x, float distance, float pitch, float fov, float speed)
{
    CameraPathKey key;
    key.targetX = x;
    key.distance = distance;
    key.headingZ = 1.0f;
    key.pitch = pitch;
    key.fieldOfView = fov;
    key.speed = speed;
    return key;
}

TEST_F(AvatarCameraTest, DelayedSpreadIsTheSpreadOfSixtyUpdatesBeforeAndZeroAfterAReset)
{
    PlacedCamera camera;
    const CameraVec3 point{};
    for (int32_t frame = 1; frame <= 200; ++frame) {
        // Step writes the delayed spread back into the input it is given, so each frame starts
        // with a new one and cannot read the result of the frame before.
        AvatarCameraInput input;
        input.spread = {float(frame), 0.5f, -float(frame)};
        camera.Step(&point, &input);
        // Frame 60 still reads zero and frame 61 reads the spread of frame 1. The x and z values
        // have opposite signs, so swapping the two would fail.
        const float expected = frame > 60 ? float(frame - 60) : 0.0f;
        ASSERT_EQ(input.delayedSpread.x, expected) << "frame " << frame;
        ASSERT_EQ(input.delayedSpread.z, -expected) << "frame " << frame;
    }
    camera.ResetHistory();
    EXPECT_EQ(camera.resets, 1);
    for (int32_t frame = 1; frame <= 61; ++frame) {
        AvatarCameraInput input;
        // These values start at 101 to stand apart from the old ones. Had the history survived the
        // reset, the first frame here would read the spread of frame 141 instead of zero.
        input.spread = {100.0f + float(frame), 0.0f, 0.0f};
        camera.Step(&point, &input);
        ASSERT_EQ(input.delayedSpread.x, frame > 60 ? 101.0f : 0.0f) << "frame " << frame << " after the reset";
    }
}

TEST_F(AvatarCameraTest, ShakeOfKindThreeCirclesEveryEightFramesAndMovesEyeAndLookAtAlike)
{
    PlacedCamera camera;
    camera.StartShake(3, 12, 0.5f, 0.25f);
    const float a = 0.5f, b = 0.25f;
    // The offset is x = a sin, y = b cos, with the angle advancing 90 degrees every two frames: 90
    // at frame 2, 180 at frame 4, 270 at frame 6, 360 at frame 8 and round to 90 at frame 10. The
    // first two frames have no offset at all, although the cosine of 0 would give y = b.
    const float expected[12][2] = {{0, 0}, {0, 0}, {a, 0}, {a, 0}, {0, -b}, {0, -b},
                                   {-a, 0}, {-a, 0}, {0, b}, {0, b}, {a, 0}, {a, 0}};
    const CameraVec3 point{};
    for (int frame = 0; frame < 12; ++frame) {
        AvatarCameraInput input;
        camera.Step(&point, &input);
        const AvatarCameraData& d = camera.Data();
        EXPECT_NEAR(d.shakeEye.x, expected[frame][0], 1e-6f) << "frame " << frame;
        EXPECT_NEAR(d.shakeEye.y, expected[frame][1], 1e-6f) << "frame " << frame;
        // The comparison is exact because eye and look-at have to receive the same offset. A
        // difference between them would turn the view.
        EXPECT_EQ(d.shakeEye.x, d.shakeLookAt.x);
        EXPECT_EQ(d.shakeEye.y, d.shakeLookAt.y);
        // The renderer's eye is the placed eye moved by the offset: a shift, not a turn.
        EXPECT_NEAR(Renderer(0)->eye[0], expected[frame][0], 1e-6f);
        EXPECT_NEAR(Renderer(0)->target[1], expected[frame][1], 1e-6f);
    }
    // Ended after its twelve frames; the offsets are cleared on the next frame.
    EXPECT_EQ(camera.Data().shakeKind, 0);
    AvatarCameraInput input;
    camera.Step(&point, &input);
    ExpectVec(camera.Data().shakeEye, 0, 0, 0, 0, "after the shake");
}

TEST_F(AvatarCameraTest, ShakeKindsOneAndTwoMoveOneAxisAndAShakeWithoutFramesEndsAtOnce)
{
    const CameraVec3 point{};
    for (int kind : {1, 2}) {
        PlacedCamera camera;
        camera.StartShake(kind, 8, 2.0f, 9.0f);
        // The third step is the first with an offset, as the first two frames of a shake stay at
        // rest.
        for (int frame = 0; frame < 3; ++frame) {
            AvatarCameraInput input;
            camera.Step(&point, &input);
        }
        // Frame 2: angle 90, sin 1, cos 0: kind 1 at x = a, kind 2 at y = a cos 90 (about 0).
        EXPECT_NEAR(camera.Data().shakeEye.x, kind == 1 ? 2.0f : 0.0f, 1e-6f) << "kind " << kind;
        EXPECT_NEAR(camera.Data().shakeEye.y, 0.0f, 1e-6f) << "kind " << kind;
    }
    PlacedCamera camera;
    // A shake of zero frames is still accepted as a request. The first step has to end it without
    // showing an offset, even though both amplitudes are 1.
    camera.StartShake(3, 0, 1.0f, 1.0f);
    AvatarCameraInput input;
    camera.Step(&point, &input);
    EXPECT_EQ(camera.Data().shakeKind, 0);
    ExpectVec(camera.Data().shakeEye, 0, 0, 0, 0, "no frames");
}

TEST_F(AvatarCameraTest, TrackBoundsBlendTheHeightAndPinOutsideTheTrack)
{
    PlacedCamera camera;
    const CameraTrackPoint points[] = {{0.0f, 0.0f, 4.0f, 1}, {10.0f, 2.0f, 6.0f, 3}};
    for (const CameraTrackPoint& p : points)
        camera.AddTrackPoint(&p);
    // At x 5 the height is half way between 0 and 2, so both bounds get 1, while x and z stay
    // those of the two neighbouring points. A segment includes its start but not its end: x 0
    // still spans 0 to 10, and x 10 already gives the last point twice. The zone is that of the
    // low point.
    struct Case {
        float x;
        float lowX, highX, height, lowZ, highZ;
        int32_t zone;
    } cases[] = {
        {5.0f, 0.0f, 10.0f, 1.0f, 4.0f, 6.0f, 1},
        {-3.0f, 0.0f, 0.0f, 0.0f, 4.0f, 4.0f, 1},   // left of the track: pinned to x 0
        {12.0f, 10.0f, 10.0f, 2.0f, 6.0f, 6.0f, 3}, // right of it: the last point both ways
        {10.0f, 10.0f, 10.0f, 2.0f, 6.0f, 6.0f, 3},
        {0.0f, 0.0f, 10.0f, 0.0f, 4.0f, 6.0f, 1},
    };
    for (const Case& c : cases) {
        CameraVec3 p{c.x, 0.0f, 0.0f}, low, high;
        camera.GetTrackBounds(&p, &low, &high);
        const std::string what = "x " + std::to_string(c.x);
        ExpectVec(low, c.lowX, c.height, c.lowZ, 1e-6f, what + " low");
        ExpectVec(high, c.highX, c.height, c.highZ, 1e-6f, what + " high");
        EXPECT_EQ(camera.GetTrackZone(&p), c.zone) << what;
    }
}

TEST_F(AvatarCameraTest, ShortAndUnorderedTracksStayInsideTheirPoints)
{
    PlacedCamera camera;
    const CameraVec3 defaultLow{-1, -2, -3}, defaultHigh{1, 2, 3};
    // A segment needs two points, so with a shorter track GetTrackBounds hands out these defaults.
    camera.SetDefaultBounds(&defaultLow, &defaultHigh);
    const CameraTrackPoint only{5.0f, 9.0f, 9.0f, 4};
    camera.AddTrackPoint(&only);
    CameraVec3 p{5.0f, 0.0f, 0.0f}, low, high;
    camera.GetTrackBounds(&p, &low, &high);
    ExpectVec(low, -1, -2, -3, 0, "one point: the default low bound");
    ExpectVec(high, 1, 2, 3, 0, "one point: the default high bound");
    // The zone is 0 as well, although the single point carries zone 4 and lies exactly at p.x.
    EXPECT_EQ(camera.GetTrackZone(&p), 0);

    // Out of x order: the walk stops at the first point above p.x and keeps the one before.
    camera.ClearTrack();
    const CameraTrackPoint unordered[] = {{20.0f, 4.0f, 1.0f, 1}, {0.0f, 0.0f, 2.0f, 2}, {10.0f, 2.0f, 3.0f, 3}};
    for (const CameraTrackPoint& point : unordered)
        camera.AddTrackPoint(&point);
    p = {5.0f, 0.0f, 0.0f};
    camera.GetTrackBounds(&p, &low, &high);
    ExpectVec(low, 20, 4, 1, 0, "the first point is already above");
    ExpectVec(high, 20, 4, 1, 0, "the first point is already above");
    // The last point is the last one added, x 10, not the one with the greatest x, which is 20.
    // Tracks therefore have to be added in rising x to be read properly.
    p = {25.0f, 0.0f, 0.0f};
    camera.GetTrackBounds(&p, &low, &high);
    ExpectVec(low, 10, 2, 3, 0, "none above: the last point");
    EXPECT_EQ(camera.GetTrackZone(&p), 3);
}

TEST_F(AvatarCameraTest, ManagerKindsMakeTheirCamerasAndKindsSixAndEighteenLeaveNone)
{
    struct Row {
        int32_t kind;
        // The exact dynamic type expected, or null where the kind must leave the manager without a
        // camera. A class derived from the expected one would not match.
        const std::type_info* type;
    } rows[] = {
        {M::kNormal, &typeid(game_AvatarCameraNormal)},   {M::kIntro, &typeid(game_AvatarCameraIntro)},
        {M::kRun, &typeid(game_AvatarCameraRun)},         {M::kRunInGoal1, &typeid(game_AvatarCameraRun_InGoal1)},
        {M::kRunInGoal2, &typeid(game_AvatarCameraRun_InGoal2)},
        {M::kRunResult, &typeid(game_AvatarCameraRun_Result)},
        {M::kNone, nullptr},                               {M::kIntroRedorore, &typeid(game_AvatarCameraIntro)},
        {M::kIntroRedorore2, &typeid(game_AvatarCameraIntro)}, {M::kDodge, &typeid(game_AvatarCameraDodge)},
        {M::kIntroBasket, &typeid(game_AvatarCameraIntro)},  {M::kIntroBasket2, &typeid(game_AvatarCameraIntro)},
        {M::kBasket, &typeid(game_AvatarCameraBasket)},      {M::kIntroDidaz, &typeid(game_AvatarCameraIntro)},
        {M::kDidaz, &typeid(game_AvatarCameraDidaz)},        {M::kKivtan, &typeid(game_AvatarCameraKivtan)},
        {M::kTitle, &typeid(game_AvatarCameraTitle)},        {M::kResult, &typeid(game_AvatarCameraResult)},
        {18, nullptr},                                     {-1, nullptr},
    };
    for (const Row& row : rows) {
        M manager;
        manager.SetMode(row.kind);
        // The mode is stored as given, even for 18 and -1, which have no camera.
        EXPECT_EQ(manager.GetMode(), row.kind);
        game_AvatarCamera* camera = manager.GetCamera();
        if (row.type == nullptr) {
            EXPECT_EQ(camera, nullptr) << "kind " << row.kind;
            // Updates do nothing without a camera.
            const CameraVec3 point{};
            AvatarCameraInput input;
            manager.Update(&point, &input);
            EXPECT_EQ(input.delayedSpread.x, 0.0f);
            // This is the way out of a mode without a camera: a normal camera is made in its
            // place.
            manager.EnsureCamera();
            EXPECT_EQ(typeid(*manager.GetCamera()), typeid(game_AvatarCameraNormal));
        } else {
            // Stops the test here if there is no camera, because typeid on a dereferenced null
            // pointer throws.
            ASSERT_NE(camera, nullptr) << "kind " << row.kind;
            EXPECT_EQ(typeid(*camera), *row.type) << "kind " << row.kind;
        }
    }
}

TEST_F(AvatarCameraTest, ANewCameraStartsFromTheEyeOfTheOneItReplaces)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack();
    driver.SetMode(M::kNormal, stage);
    DriverFrame f;
    f.point = {3.0f, 0.0f, 0.0f};
    driver.Frame(f);
    // Taken as a copy, since the next SetMode replaces the camera this record belongs to.
    const CameraVec3 eye = driver.Data().eye;
    driver.SetMode(M::kRun, stage);
    ExpectVec(*driver.manager.GetCamera()->GetPreviousEye(), eye.x, eye.y, eye.z, 0, "previous eye");
    // The eye is already in place before the new camera's first frame, so a camera that eases its
    // eye has a sensible place to start from.
    ExpectVec(driver.Data().eye, eye.x, eye.y, eye.z, 0, "eye after activation");
    // No camera in between: the next one starts from the zero eye.
    driver.SetMode(M::kNone, stage);
    driver.SetMode(M::kRun, stage);
    ExpectVec(driver.Data().eye, 0, 0, 0, 0, "after a gap");
}

TEST_F(AvatarCameraTest, PathsNeedThreeKeysAndEndFromKeyCountMinusTwo)
{
    PlacedCamera camera;
    // No path at all: nothing plays, the path is at its end and done.
    camera.PlayPath(0, 3);
    camera.StepPath();
    EXPECT_TRUE(camera.IsPathAtEnd());
    EXPECT_EQ(camera.GetPathProgress(), 1.0f);
    // This is the eye a new record starts with; a path that did place the camera would have moved
    // it.
    ExpectVec(camera.Data().eye, 0, 0, 1, 0, "untouched");

    // Two keys are one short of what a path needs, so this path counts as finished the moment it
    // is played.
    camera.AddPath({Key(0, 5, 10, 30, 0.5f), Key(10, 5, 10, 30, 0.5f)});
    camera.PlayPath(0, 0);
    camera.StepPath();
    EXPECT_TRUE(camera.IsPathAtEnd());
    EXPECT_EQ(camera.GetPathProgress(), 1.0f);
    EXPECT_EQ(camera.Data().pathFraction, 0.0f) << "a two-key path is never stepped";

    std::vector<CameraPathKey> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Key(float(i), 5, 10, 30, 0.5f));
    camera.AddPath(five);
    {
        // A separate camera, so that nothing from the path played above can make the positioned
        // one step.
        PlacedCamera positioned;
        positioned.AddPath(five);
        positioned.SetPathPosition(1, 0);
        positioned.StepPath();
        EXPECT_EQ(positioned.Data().pathFraction, 0.0f) << "only positioned: not stepped";
        ExpectVec(positioned.Data().eye, 0, 0, 1, 0, "only positioned: not placed");
    }
    for (int32_t key = 0; key < 5; ++key) {
        camera.SetPathPosition(key, 1);
        // With five keys the end is key 5 - 2 = 3, the start of the last pair. Keys 3 and 4 both
        // count as at the end.
        EXPECT_EQ(camera.IsPathAtEnd(), key >= 3) << "key " << key;
    }
    camera.PlayPath(0, 7);  // clamped to the last path
    EXPECT_EQ(camera.Data().pathNumber, 1);
    EXPECT_EQ(camera.GetPathProgress(), 0.0f);
    // Half a key a frame: keys 0, 1 and 2 take two frames each (the fraction reaches 1 and
    // only passes it on the next), the seventh lands on key 3 = n - 2 and stays there.
    const float progress[7] = {0.5f / 3, 1.0f / 3, 1.5f / 3, 2.0f / 3, 2.5f / 3, 1.0f, 1.0f};
    for (int step = 0; step < 7; ++step) {
        camera.StepPath();
        // Progress is key plus fraction over 3, the key count minus two. After the third step, key
        // 1 with fraction 0.5 gives 1.5 / 3.
        EXPECT_NEAR(camera.GetPathProgress(), progress[step], 1e-6f) << "step " << step;
        // Progress already reads 1 at step 5, where the path stands on key 2 with fraction 1, but
        // the path is at its end one step later, when the key itself becomes 3. The two must not
        // be used in place of each other.
        EXPECT_EQ(camera.IsPathAtEnd(), step >= 6) << "step " << step;
    }
    EXPECT_EQ(camera.Data().pathKey, 3);
    EXPECT_EQ(camera.Data().pathFraction, 0.0f);
    // A start key past the path reads its last pair, not beyond it.
    camera.PlayPath(40, 1);
    camera.StepPath();
    EXPECT_EQ(camera.Data().pathKey, 3);
    // The target is that of key 3, whose x is 3, which shows that the start key 40 was brought
    // inside the path before the keys were read.
    EXPECT_NEAR(camera.Data().target.x, 3.0f, 1e-6f);
}

TEST_F(AvatarCameraTest, APlayingPathPlacesTheCameraFromTheBlendedKey)
{
    PlacedCamera camera;
    CameraPathKey a = Key(0, 4, 30, 20, 0.25f), b = Key(8, 8, 30, 40, 0.25f), c = Key(16, 8, 30, 40, 0.25f);
    a.headingX = 1.0f, a.headingZ = 0.0f, a.yawOffset = -90.0f;  // yaw 90 - 90 = 0
    b.headingX = 1.0f, b.headingZ = 0.0f, b.yawOffset = -90.0f;
    // The third key is not reached here; it is there because a path with two keys is not played.
    camera.AddPath({a, b, c});
    camera.PlayPath(0, 0);
    camera.StepPath();  // fraction 0: key a
    // A step places the camera from the current fraction and advances it afterwards. This one
    // shows 0.25 and leaves 0.5 behind, which is what the last check reads.
    camera.StepPath();  // fraction 0.25
    const AvatarCameraData& d = camera.Data();
    // A quarter of the way from key a to key b: distance 4 + 4 * 0.25 = 5, target x 2 and field of
    // view 25. At pitch 30 the eye is 2.5 above the target and about 4.33 behind it.
    const double distance = 5.0, pitch = Rad(30.0);
    ExpectVec(d.target, 2.0f, 0.0f, 0.0f, 1e-6f, "target");
    ExpectVec(d.eye, 2.0f, float(distance * std::sin(pitch)), float(-distance * std::cos(pitch)), 1e-5f, "eye");
    ExpectVec(d.lookAt, 2.0f, 1.0f, 0.0f, 1e-6f, "look-at");
    EXPECT_NEAR(d.fieldOfView, 25.0f, 1e-5f);
    // The second camera orbits from the first key, without yaw.
    ExpectVec(d.secondEye, 0.0f, float(4.0 * std::sin(pitch)), float(-4.0 * std::cos(pitch)), 1e-5f, "second eye");
    EXPECT_NEAR(d.pathFraction, 0.5f, 1e-6f);
}

TEST_F(AvatarCameraTest, SplinePathReproducesLinesAndBendsAsANaturalSpline)
{
    std::vector<CameraPathKey> in, out;
    for (int i = 0; i < 4; ++i) {
        CameraPathKey key = Key(2.0f * float(i), 10.0f - float(i), 20.0f, 30.0f, 1.0f);
        // The single bump in y is the one field that is not a straight line. It shows the bending,
        // while the other fields show that straight data is left straight.
        key.targetY = i == 2 ? 1.0f : 0.0f;
        in.push_back(key);
    }
    // Four samples are made for each key, the last one included, so 4 keys become 16. The last
    // three samples lie beyond the final key: sample 15 is at 3.75 and its target x is 7.5.
    game_AvatarCamera::BuildSplinePath(in, out, 4);
    ASSERT_EQ(out.size(), 16u);
    // Straight fields stay straight, the last knot's segment goes on past it.
    for (size_t j = 0; j < out.size(); ++j) {
        const float x = float(j) / 4.0f;
        EXPECT_NEAR(out[j].targetX, 2.0f * x, 1e-5f) << j;
        EXPECT_NEAR(out[j].distance, 10.0f - x, 1e-5f) << j;
        EXPECT_NEAR(out[j].pitch, 20.0f, 1e-5f) << j;
        // The samples are closer together than the keys, so the speed grows with the subdivision:
        // 1 * 4 * 0.6 = 2.4.
        EXPECT_FLOAT_EQ(out[j].speed, 1.0f * 4.0f * 0.6f) << j;
    }
    // y = 0, 0, 1, 0 with h = 1: 4 M1 + M2 = 6, M1 + 4 M2 = -12, so M1 = 2.4, M2 = -3.6; at
    // x = 1.5, segment 1: y1 + d1 s + M1/2 s^2 + (M2 - M1)/6 s^3 with d1 = 1 - (4.8 - 3.6)/6.
    const double d1 = 1.0 - (2.0 * 2.4 - 3.6) / 6.0;
    // With d1 = 0.8 this is 0.4 + 0.3 - 0.125 = 0.575. A straight blend between the keys would
    // give 0.5, so the check tells the two apart.
    const double expected = d1 * 0.5 + 1.2 * 0.25 + (-6.0 / 6.0) * 0.125;
    EXPECT_NEAR(out[6].targetY, float(expected), 1e-5f);
    // Samples 8 and 4 fall on keys 2 and 1, where the curve has to pass through the given values.
    EXPECT_NEAR(out[8].targetY, 1.0f, 1e-5f);
    EXPECT_NEAR(out[4].targetY, 0.0f, 1e-5f);
}

TEST_F(AvatarCameraTest, SplinePathCopiesWhatItCannotFit)
{
    struct Case {
        const char* what;
        std::vector<CameraPathKey> keys;
        int32_t subdivisions;
    } cases[] = {
        {"no key", {}, 4},
        {"one key", {Key(1, 2, 3, 4, 1.0f)}, 4},
        {"zero speed", {Key(1, 2, 3, 4, 0.0f), Key(5, 6, 7, 8, 1.0f)}, 4},
        {"negative speed", {Key(1, 2, 3, 4, -1.0f), Key(5, 6, 7, 8, 1.0f), Key(9, 9, 9, 9, 1.0f)}, 4},
        {"no subdivision", {Key(1, 2, 3, 4, 1.0f), Key(5, 6, 7, 8, 1.0f)}, 0},
    };
    for (const Case& c : cases) {
        // The output starts with a key of its own to show that it is replaced and not added to.
        // For the row without keys it has to end up empty.
        std::vector<CameraPathKey> out{Key(99, 99, 99, 99, 99)};
        game_AvatarCamera::BuildSplinePath(c.keys, out, c.subdivisions);
        ASSERT_EQ(out.size(), c.keys.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].targetX, c.keys[i].targetX) << c.what;
            // The speed is copied unscaled; the factor for subdivision and 0.6 belongs to fitted
            // paths.
            EXPECT_EQ(out[i].speed, c.keys[i].speed) << c.what;
        }
    }
}

TEST_F(AvatarCameraTest, LookAtRequestsStartFromTheFarPointAndStop)
{
    PlacedCamera camera;
    const CameraVec3 point{3, 4, 5};
    camera.StartLookAtPoint(&point, 40);
    // The reference stays on the camera's one effect, so the checks after the later calls see each
    // change made to it.
    const CameraLookAtEffect& e = *camera.GetLookAtEffect();
    EXPECT_TRUE(camera.IsLookAtActive());
    EXPECT_EQ(e.kind, CameraLookAtEffect::kFixedPoint);
    // The counter starts at 1, so the request already counts as active before a step has run.
    EXPECT_EQ(e.counter, 1);
    EXPECT_EQ(e.duration, 40);
    ExpectVec(e.from, -10000, -10000, -10000, 0, "from");
    ExpectVec(e.to, 3, 4, 5, 0, "to");
    camera.StartLookAtPointer(nullptr, 12);
    EXPECT_EQ(e.kind, CameraLookAtEffect::kPointOrOrigin);
    ExpectVec(e.to, 0, 0, 0, 0, "a null point is the origin");
    // Stopping clears the kind as well, unlike an effect that runs out by itself in the race
    // camera, which keeps its kind.
    camera.StopLookAt();
    EXPECT_FALSE(camera.IsLookAtActive());
    EXPECT_EQ(e.kind, 0);

    // Kind 3 follows a moving point each frame.
    CameraVec3 moving{1, 1, 1};
    CameraLookAtEffect& follow = *camera.GetLookAtEffect();
    follow.kind = CameraLookAtEffect::kFollowPoint;
    follow.counter = 1;
    // The effect holds a pointer here, so the point has to stay alive while it is followed.
    follow.followed = &moving;
    follow.followOffset = {0, 2, 0};
    // Moved after the pointer was stored: reading (7, 2, 0) afterwards shows that the step looks
    // through the pointer and adds the offset each time, instead of using the position (1, 1, 1)
    // from the start.
    moving = {7, 0, 0};
    AvatarCameraInput input;
    const CameraVec3 target{};
    camera.Step(&target, &input);
    ExpectVec(follow.to, 7, 2, 0, 0, "followed point plus offset");
}

TEST_F(AvatarCameraTest, RendererCamerasGetTheRecordWithTheDerivedUpVector)
{
    PlacedCamera camera;
    // Five units from the look-at point, which makes the normalised direction come out in round
    // numbers: 3 / 5 and 4 / 5.
    camera.eye = {0.0f, 3.0f, -4.0f};
    camera.lookAt = {0.0f, 0.0f, 0.0f};
    *camera.GetSecondEye() = {1, 2, 3};
    *camera.GetFocus() = {0, 1, 0};
    camera.SetFov(60.0f);
    AvatarCameraInput input;
    const CameraVec3 point{};
    camera.Step(&point, &input);
    const QX_CCamera* main = Renderer(0);
    // d = (0, 3, -4) / 5: up = (0, 0.8, 0.6).
    ExpectVec(camera.Data().up, 0.0f, 0.8f, 0.6f, 1e-6f, "up");
    EXPECT_NEAR(main->up[1], 0.8f, 1e-6f);
    EXPECT_NEAR(main->up[2], 0.6f, 1e-6f);
    EXPECT_EQ(main->nearZ, 1.0f);
    EXPECT_NEAR(main->fovY, float(Rad(60.0)), 1e-6f);
    EXPECT_FLOAT_EQ(main->aspect, 16.0f / 9.0f);
    // The second renderer camera takes its eye from the second eye and its target from the focus,
    // independently of the placement of the main camera.
    const QX_CCamera* second = Renderer(1);
    EXPECT_EQ(second->eye[0], 1.0f);
    EXPECT_EQ(second->target[1], 1.0f);
    EXPECT_NEAR(second->fovY, float(Rad(120.0)), 1e-6f);

    // An eye on its look-at point keeps the last up vector.
    camera.eye = camera.lookAt = {2, 2, 2};
    camera.Step(&point, &input);
    // The direction has length zero here and dividing by it would give NaN, so the up vector must
    // be left exactly as it was, hence the tolerance of 0.
    ExpectVec(camera.Data().up, 0.0f, 0.8f, 0.6f, 0.0f, "kept up");
    EXPECT_FALSE(std::isnan(Renderer(0)->up[1]));
}

TEST_F(AvatarCameraTest, ViewAndProjectionMatchHandComputedValues)
{
    // Placements of the title, result, survival and normal cameras, their eyes and look-at
    // points worked out from the camera rules; yaw 0 leaves the view's x axis on world x.
    struct Placement {
        int32_t kind;
        CameraVec3 point;
        CameraVec3 eye, look;
        float fov;
    };
    // Sines and cosines of the pitch angles. An eye lies distance * sin above the orbit centre and
    // distance * cos behind it. For the normal camera, with distance 10 and pitch 13, the centre
    // (4, 2, 0.5) gives an eye of about (4, 4.25, -9.24).
    const double s154 = std::sin(Rad(15.4)), c154 = std::cos(Rad(15.4));
    const double s2344 = std::sin(Rad(23.44)), c2344 = std::cos(Rad(23.44));
    const double s44 = std::sin(Rad(44.0)), c44 = std::cos(Rad(44.0));
    const double s13 = std::sin(Rad(13.0)), c13 = std::cos(Rad(13.0));
    const Placement placements[] = {
        {M::kResult, {}, {26.02f, float(-0.04 + 8 * s154), float(1.4 - 8 * c154)}, {26.02f, 0.96f, 4.4f}, 45.0f},
        {M::kTitle, {}, {27.34f, float(2.08 + 8 * s2344), float(-5.19 - 8 * c2344)}, {27.34f, 3.08f, -2.19f}, 45.0f},
        {M::kKivtan, {40.0f, 5.0f, 1.0f}, {38.4f, float(-2.9 + 14 * s44), float(1.0 - 14 * c44)}, {38.4f, -1.9f, 8.0f},
         45.0f},
        {M::kNormal, {4.0f, 2.0f, 0.5f}, {4.0f, float(2.0 + 10 * s13), float(0.5 - 10 * c13)}, {4.0f, 3.0f, -4.5f},
         45.0f},
    };
    for (const Placement& p : placements) {
        AvatarCameraDriver driver;
        driver.SetMode(p.kind, StageCameraSettings{});
        DriverFrame f;
        f.point = p.point;
        driver.Frame(f);
        const std::string what = "kind " + std::to_string(p.kind);
        const QX_CCamera* camera = Renderer(0);
        ExpectVec({camera->eye[0], camera->eye[1], camera->eye[2]}, p.eye.x, p.eye.y, p.eye.z, 1e-4f, what + " eye");
        ExpectVec({camera->target[0], camera->target[1], camera->target[2]}, p.look.x, p.look.y, p.look.z, 1e-4f,
                  what + " look-at");
        // z = (look - eye) / |look - eye| = (0, -b, a); up = (0, a, b); x = (1, 0, 0).
        const double dy = double(p.look.y) - p.eye.y, dz = double(p.look.z) - p.eye.z;
        const double n = std::sqrt(dy * dy + dz * dz);
        const double b = -dy / n, a = dz / n;
        // The axes stand in the columns, and elements 12 to 14 hold the translation, each the
        // negated dot product of the eye with one axis. This is the layout for row vectors.
        const double view[16] = {1, 0, 0, 0, 0, a, -b, 0, 0, b, a, 0, -double(p.eye.x), -(a * p.eye.y + b * p.eye.z),
                                 -(-b * p.eye.y + a * p.eye.z), 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(camera->view[i], view[i], 2e-4) << what << " view " << i;
        const double yScale = 1.0 / std::tan(Rad(p.fov) / 2.0), zf = camera->farZ;
        // The near plane is at 1. Depth becomes (z - 1) * zf / (zf - 1) divided by z, which is 0
        // at the near plane and 1 at the far plane; element 11 carries the view depth into w.
        const double projection[16] = {yScale / (16.0 / 9.0), 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - 1.0), 1,
                                       0, 0, -zf / (zf - 1.0), 0};
        // The expected matrix is a pure perspective one, so the orthographic share has to be next
        // to nothing before the elements are compared.
        ASSERT_LT(camera->orthoBlend, 0.01f) << what;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(camera->projection[i], projection[i], 1e-4) << what << " projection " << i;
    }
}

TEST_F(AvatarCameraTest, WorldToScreenAndViewToWorldGoThroughTheRendererCamera)
{
    PlacedCamera camera;
    camera.eye = {0.0f, 0.0f, -10.0f};
    camera.lookAt = {};
    camera.SetFov(90.0f);
    AvatarCameraInput input;
    const CameraVec3 point{};
    camera.Step(&point, &input);
    // Up (0, -d.z, d.y) with d = (0, 0, -1) is (0, 1, 0): a plain view down +z.
    struct Case {
        CameraVec3 world;
        float sx, sy, w;
    } cases[] = {
        {{0, 0, 0}, 0.5f, 0.5f, 10.0f},
        {{10, 0, 0}, 0.5f + 0.5f * (9.0f / 16.0f), 0.5f, 10.0f},  // tan 45 = 1: x / (w aspect)
        {{0, 5, 0}, 0.5f, 0.25f, 10.0f},                          // up is screen top
        {{0, 0, 10}, 0.5f, 0.5f, 20.0f},
    };
    for (const Case& c : cases) {
        // Filled with screen x, screen y, depth and w.
        float out[4];
        ASSERT_TRUE(camera.WorldToScreenW(&c.world, out, false));
        EXPECT_NEAR(out[0], c.sx, 1e-5f);
        EXPECT_NEAR(out[1], c.sy, 1e-5f);
        EXPECT_NEAR(out[3], c.w, 1e-4f);
        CameraVec3 screen;
        ASSERT_TRUE(camera.WorldToScreen(&c.world, &screen, false));
        // Exact, because both functions have to give the same projection; WorldToScreen just
        // leaves out w.
        EXPECT_EQ(screen.x, out[0]);
        EXPECT_EQ(screen.z, out[2]);
    }
    // Camera 1 sits at the record's second eye (0, 0, 1) looking at the origin: down -z.
    CameraVec3 forward{0, 0, 1}, world;
    ASSERT_TRUE(camera.ViewToWorld(&forward, &world, false));
    // The eye stands at z -10 and yet the result is (0, 0, 1): ViewToWorld turns a direction and
    // adds no position.
    ExpectVec(world, 0, 0, 1, 1e-6f, "main forward");
    ASSERT_TRUE(camera.ViewToWorld(&forward, &world, true));
    ExpectVec(world, 0, 0, -1, 1e-6f, "second forward");

    CameraManager::GetInstance()->Init(2);  // no cameras at all
    // A value neither call would produce by chance, to show that a failed conversion leaves its
    // output alone.
    CameraVec3 untouched{7, 7, 7};
    EXPECT_FALSE(camera.WorldToScreen(&forward, &untouched, false));
    EXPECT_FALSE(camera.ViewToWorld(&forward, &untouched, true));
    ExpectVec(untouched, 7, 7, 7, 0, "untouched");
    camera.Step(&point, &input);  // skipped cameras, no crash
}

TEST_F(AvatarCameraTest, AStageChangeResetsTheRecordButNotTheLens)
{
    PlacedCamera camera;
    const CameraVec3 low{1, 1, 1}, high{2, 2, 2};
    camera.SetDefaultBounds(&low, &high);
    camera.SetFov(30.0f);
    *camera.GetPreviousEye() = {5, 5, 5};
    const CameraTrackPoint point{0, 0, 0, 0};
    // The track is loaded separately from the rest of the record and has to survive the reset, as
    // does the field of view set above.
    camera.AddTrackPoint(&point);
    AvatarCameraInput input;
    const CameraVec3 target{};
    camera.Step(&target, &input);  // the first step only notes the stage
    EXPECT_EQ(camera.Data().defaultLow.x, 1.0f);
    GetGameState()->stageNo = 2;
    camera.Step(&target, &input);
    const AvatarCameraData& d = camera.Data();
    ExpectVec(d.defaultLow, 0, 0, 0, 0, "low bound");
    ExpectVec(d.previousEye, 0, 0, 0, 0, "previous eye");
    // Update put the eye at (0, 0, -10) during this same step, so finding the starting eye here
    // shows that the reset comes after the camera's update.
    ExpectVec(d.eye, 0, 0, 1, 0, "eye");
    EXPECT_EQ(d.fieldOfView, 30.0f);
    EXPECT_EQ(d.track.size(), 1u);
    // The new stage is noted along with the reset; otherwise the next step would find the same
    // change and reset again.
    EXPECT_EQ(d.stageWord, 2);
}

TEST_F(AvatarCameraTest, OrthoSettingsGoToTheMainRendererCamera)
{
    PlacedCamera camera;
    // Both setters reach the renderer camera at once, without a step in between, and leave the
    // second one as it was.
    camera.SetOrthoBlend(0.92f);
    camera.SetOrthoHeight(1126);
    EXPECT_FLOAT_EQ(Renderer(0)->orthoBlend, 0.92f);
    EXPECT_FLOAT_EQ(Renderer(0)->viewHeight, 1126.0f);
    // The width follows from the height and the 16 to 9 aspect, so callers set the height alone.
    EXPECT_FLOAT_EQ(Renderer(0)->viewWidth, 1126.0f * 16.0f / 9.0f);
    EXPECT_EQ(Renderer(1)->orthoBlend, 0.0f);
}

} // namespace
