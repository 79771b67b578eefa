// The race cameras driven frame by frame: zoom levels from the delayed spread and the
// track zones, the follow's smoothing, the look-at effect and the finish cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "AvatarCameraDriver.h"

namespace {

using namespace avatar_test;
using M = game_AvatarCameraManager;

// The cast is unchecked and the camera is dereferenced straight away, so call this only after
// SetMode has put a race camera into the manager. A mode such as kNone leaves GetCamera null.
game_AvatarCameraRun& RunCamera(AvatarCameraDriver& driver)
{
    return static_cast<game_AvatarCameraRun&>(*driver.manager.GetCamera());
}

// Builds one frame's input with the followed point and the spread on the x axis alone, so the
// expected values in these tests can be worked out in one dimension.
DriverFrame At(float x, float spread = 0.0f)
{
    DriverFrame f;
    f.point = {x, 0.0f, 0.0f};
    f.spread = {spread, 0.0f, 0.0f};
    return f;
}

TEST_F(AvatarCameraTest, RaceLevelsChangeOnlySixtyFramesAfterTheLastChangeAndBlendBack)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(0);
    driver.SetMode(M::kRun, stage);
    // Spread 5 for 30 frames, then 12: the delayed spread reaches level 2 at frame 61, and
    // the 12 waits for the next 60 frames although it arrives at frame 91.
    for (int32_t frame = 1; frame <= 121; ++frame) {
        driver.Frame(At(0.0f, frame <= 30 ? 5.0f : 12.0f));
        // In zone 0 a spread of 5 asks for level 2 and one of 12 for level 3. The 12 first arrives
        // at frame 31 + 60 = 91, but the change at frame 61 blocks another one until 61 + 60 =
        // 121.
        const int32_t expected = frame < 61 ? 1 : (frame < 121 ? 2 : 3);
        ASSERT_EQ(RunCamera(driver).GetZoomLevel(), expected) << "frame " << frame;
        // The blend is complete at frame 91, so the frames up to 100 also check that it then rests
        // on level 2. At frame 61 itself f is 0 and w is 1: the level number has changed while the
        // framing is still that of level 1.
        if (frame >= 61 && frame <= 100) {
            // From level 1 (8, 3) to level 2 (10, 5) with w = (1 - f)^2 over 30 frames.
            const float f = std::min(float(frame - 61) / 30.0f, 1.0f);
            // At frame 76, f is 0.5 and w is 0.25, which gives distance 10 - 2 * 0.25 = 9.5 and
            // look-ahead 5 - 2 * 0.25 = 4.5. The blend moves fast first and slows towards its end.
            const float w = (1.0f - f) * (1.0f - f);
            EXPECT_NEAR(RunCamera(driver).GetOrbit().distance, 10.0f + (8.0f - 10.0f) * w, 1e-5f) << frame;
            EXPECT_NEAR(RunCamera(driver).GetOrbit().lookAhead, 5.0f + (3.0f - 5.0f) * w, 1e-5f) << frame;
        }
    }
    EXPECT_EQ(RunCamera(driver).GetPreviousLevel(), 2);
}

TEST_F(AvatarCameraTest, RaceZonesChooseTheirLevels)
{
    // The spread limits are inclusive: 4 is still level 1, 8 still level 2 and 15 still level 3.
    // The rows for zones 2, 3 and 4 fit a lowest level that the spread can raise but not undercut:
    // zone 2 gives 2 for spread 3 and 3 for spread 9. Zone 7 chooses as zone 0 does.
    struct Case {
        int32_t zone;
        float spread;
        int32_t level;
    } cases[] = {
        {0, 3.0f, 1}, {0, 4.0f, 1}, {0, 8.0f, 2}, {0, 15.0f, 3}, {0, 15.5f, 4}, {2, 3.0f, 2}, {2, 9.0f, 3},
        {3, 3.0f, 3}, {3, 16.0f, 4}, {4, 0.0f, 4}, {4, 100.0f, 4}, {7, 6.0f, 2},
    };
    for (const Case& c : cases) {
        // A new driver for each row keeps the delayed spreads and the wait between level changes
        // of one row out of the next.
        AvatarCameraDriver driver;
        StageCameraSettings stage;
        stage.track = FlatTrack(c.zone);
        driver.SetMode(M::kRun, stage);
        // Frame 61 is the first to see the spread of frame 1. One frame fewer and the level would
        // still be chosen from a delayed spread of zero.
        driver.Run(61, [&](int32_t) { return At(0.0f, c.spread); });
        EXPECT_EQ(RunCamera(driver).GetZoomLevel(), c.level) << "zone " << c.zone << " spread " << c.spread;
    }
}

TEST_F(AvatarCameraTest, RaceCameraStepsBackOnePercentOfAJumpPerFrame)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(0);
    driver.SetMode(M::kRun, stage);
    driver.Run(3, [](int32_t) { return At(50.0f); });
    EXPECT_FLOAT_EQ(driver.Data().target.x, 50.0f);
    driver.Frame(At(40.0f));
    // Stepping back from 50 to 40 gives 0.4 + 49.5 = 49.9.
    EXPECT_FLOAT_EQ(driver.Data().target.x, 40.0f * 0.01f + 50.0f * 0.99f);
    // The next step starts from the camera's own last target, not from the runners' last point:
    // 0.4 + 49.9 * 0.99 = 49.801. The expected value therefore has to be read back before the next
    // frame overwrites it.
    const float last = driver.Data().target.x;
    driver.Frame(At(40.0f));
    EXPECT_FLOAT_EQ(driver.Data().target.x, 40.0f * 0.01f + last * 0.99f);
    // Forward the camera follows at once while the sequence counter is 10 or below ...
    driver.Frame(At(60.0f));
    EXPECT_FLOAT_EQ(driver.Data().target.x, 60.0f);
    // ... and lags behind by the level's share after it (level 1: 0.1), then in sub-phases
    // 1 to 3 moves a tenth (below 1) or 0.15 of the step.
    sequence.counter = 11;
    driver.Frame(At(70.0f));
    // Level 1 keeps a tenth of the old target: 63 + 6 = 69. The check depends on the frame before
    // having landed exactly on 60.
    EXPECT_FLOAT_EQ(driver.Data().target.x, 70.0f * 0.9f + 60.0f * 0.1f);
    sequence.subPhase = 2;
    const float before = driver.Data().target.x;
    // The step of 0.5 stays below 1 and so takes the tenth: from 69 towards 69.5 the target moves
    // to 69.05.
    driver.Frame(At(before + 0.5f));
    EXPECT_FLOAT_EQ(driver.Data().target.x, before + 0.5f * 0.1f);
}

// At the next section's stage the race camera follows the runners at their new start at
// once instead of creeping back from where the last section ended.
TEST_F(AvatarCameraTest, ANewStageStartsTheRaceFollowOver)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(0);
    driver.SetMode(M::kRun, stage);
    // The camera has to have stepped on the old stage first, since a stage change is found by
    // comparing with the stage noted in an earlier step.
    driver.Run(3, [](int32_t) { return At(45.0f); });
    ASSERT_FLOAT_EQ(driver.Data().target.x, 45.0f);
    GetGameState()->stageNo += 1;
    driver.Frame(At(45.0f));   // the stage change is met after this frame's follow
    driver.Frame(At(5.0f));
    // The one percent rule for steps back would leave the target at 0.05 + 44.55 = 44.6, so
    // reading 5 shows that the follow began afresh.
    EXPECT_FLOAT_EQ(driver.Data().target.x, 5.0f);
    EXPECT_EQ(RunCamera(driver).GetZoomLevel(), 1);
}

TEST_F(AvatarCameraTest, RaceLookAtEasesInEightFramesHoldsAndEasesBack)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(4);  // level 4: distance 20, look-ahead 10
    driver.SetMode(M::kRun, stage);
    driver.Run(70, [](int32_t) { return At(3.0f); });
    // The expected values below start from distance 20 and target x 3, so level 4 has to be in
    // force before the effect is requested.
    ASSERT_EQ(RunCamera(driver).GetZoomLevel(), 4);
    driver.LookAt({10.0f, 2.0f, 0.0f}, 100);
    for (int32_t c = 1; c <= 100; ++c) {
        driver.Frame(At(3.0f));
        float tx, ty, distance;
        if (c < 9) {
            // The ease is linear. At frame 4, f is 0.5, giving x 6.5, y 1 and distance 14; at
            // frame 8 it is 1 and meets the held values without a jump.
            const float f = float(c) * 0.125f;
            tx = 3.0f * (1.0f - f) + 10.0f * f, ty = 2.0f * f, distance = 20.0f * (1.0f - f) + 8.0f * f;
        } else if (c < 92) {
            tx = 10.0f, ty = 2.0f, distance = 8.0f;
        } else {
            // The way back fills the last eight frames of the requested 100. Frame 92 has f = 0
            // and still shows the held values, frame 96 is half way, and frame 100 is back on the
            // race framing.
            const float f = float(c - 92) / 8.0f;
            tx = 10.0f * (1.0f - f) + 3.0f * f, ty = 2.0f * (1.0f - f), distance = 8.0f * (1.0f - f) + 20.0f * f;
        }
        ASSERT_NEAR(driver.Data().target.x, tx, 1e-5f) << "frame " << c;
        ASSERT_NEAR(driver.Data().target.y, ty, 1e-5f) << "frame " << c;
        ASSERT_NEAR(RunCamera(driver).GetOrbit().distance, distance, 1e-5f) << "frame " << c;
    }
    const CameraLookAtEffect& e = *driver.manager.GetCamera()->GetLookAtEffect();
    EXPECT_FALSE(driver.manager.GetCamera()->IsLookAtActive());
    // An effect that has run out keeps its kind and clears its duration, so ask IsLookAtActive,
    // not the kind, whether one is running.
    EXPECT_EQ(e.kind, CameraLookAtEffect::kFixedPoint);
    EXPECT_EQ(e.duration, 0);
}

TEST_F(AvatarCameraTest, RaceCameraKeepsTheStartOfLaterLapsOnStagesTwoAndEight)
{
    // The runners stand at x 4 in each row, so 10 means the camera is held ahead of them and 4
    // that it follows freely. Stage 2 holds in round 1 of 3 but not in round 0, stage 8 holds in
    // round 0 with a single lap, and stage 5 does not hold in round 1.
    struct Case {
        int32_t stage, round, laps;
        float x;
    } cases[] = {{2, 1, 3, 10.0f}, {8, 0, 1, 10.0f}, {2, 0, 3, 4.0f}, {5, 1, 3, 4.0f}};
    for (const Case& c : cases) {
        GetGameState()->stageNo = c.stage;
        sequence.round = c.round;
        sequence.laps = c.laps;
        AvatarCameraDriver driver;
        StageCameraSettings stage;
        // With track ends at 0 and 100, neither x 4 nor x 10 is a track limit, so the held value
        // cannot come from pinning to the track.
        stage.track = {{0.0f, 0.0f, 0.0f, 0}, {100.0f, 0.0f, 0.0f, 0}};
        driver.SetMode(M::kRun, stage);
        driver.Frame(At(4.0f));
        EXPECT_FLOAT_EQ(driver.Data().target.x, c.x) << "stage " << c.stage << " round " << c.round;
    }
}

// Makes keys 10 units apart that differ in target x alone, so a blended target x tells directly
// which key and fraction is shown. The speed is the share of a key passed per frame: 0.5 takes two
// frames from key to key.
std::vector<CameraPathKey> LinePath(float x0, int keys, float speed)
{
    std::vector<CameraPathKey> path;
    for (int i = 0; i < keys; ++i) {
        CameraPathKey key;
        key.targetX = x0 + 10.0f * float(i);
        key.distance = 6.0f;
        key.headingZ = 1.0f;
        key.pitch = 15.0f;
        key.fieldOfView = 35.0f;
        key.speed = speed;
        path.push_back(key);
    }
    return path;
}

TEST_F(AvatarCameraTest, SecondFinishCameraBlendsOntoTheGoalWithinFiveUnitsInSixFrames)
{
    MainGame_CBase body;
    // The finish camera reports the goal on the registered body, so it is registered before the
    // first frame.
    game_MainGameCommon::GetInstance()->SetMainGameBody(&body);
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(0);
    // The goal key is the first key of the second path, at x 100. The point at 94 is 6 units short
    // of it and starts nothing; 95.5 is 4.5 units short and starts the blend.
    stage.paths = {LinePath(0.0f, 3, 0.5f), LinePath(100.0f, 5, 0.5f)};
    driver.SetMode(M::kRunInGoal2, stage);
    const auto& camera = static_cast<game_AvatarCameraRun_InGoal2&>(*driver.manager.GetCamera());
    driver.Frame(At(94.0f));
    EXPECT_EQ(camera.GetBlend(), 0.0f) << "6 units before the goal key";
    ExpectVec(driver.Data().target, 94.0f, -1.0f, 0.0f, 1e-6f, "the follow on the line");
    for (int32_t frame = 1; frame <= 6; ++frame) {
        driver.Frame(At(95.5f));
        EXPECT_NEAR(camera.GetBlend(), float(frame) / 6.0f, 1e-6f);
        // The picture is one frame behind the blend value. On frame 4 the blend reads 4/6 but the
        // target uses 3/6, so x is 97.75; on frame 6 it is 99.25, while the blend is already full
        // and the goal is reported.
        const float f = float(frame - 1) / 6.0f;  // the key shown this frame
        EXPECT_NEAR(driver.Data().target.x, 95.5f * (1.0f - f) + 100.0f * f, 1e-4f) << "frame " << frame;
        EXPECT_EQ(body.GetGoalFlag(), frame == 6 ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(sequence.goalState, frame == 6 ? 2 : 0) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(sequence.goalFactor, 0.3f);
    // Then the path plays from key 1, and the goal state drops once 80 % of it is done.
    driver.Frame(At(95.5f));
    EXPECT_NEAR(driver.Data().target.x, 110.0f, 1e-5f);
    EXPECT_EQ(sequence.goalState, 2);
    int32_t frames = 0;
    // The limit of 10 makes a goal state that fails to drop a failed check instead of an endless
    // loop. Progress over five keys counts in thirds and moves by a sixth per frame, so the first
    // value above 0.8 is 2.5 / 3.
    while (sequence.goalState != 0 && frames < 10) {
        driver.Frame(At(95.5f));
        ++frames;
    }
    EXPECT_EQ(sequence.goalState, 0);
    EXPECT_GT(driver.manager.GetCamera()->GetPathProgress(), 0.8f);
}

TEST_F(AvatarCameraTest, SecondFinishCameraWithoutPathsKeepsFollowing)
{
    MainGame_CBase body;
    game_MainGameCommon::GetInstance()->SetMainGameBody(&body);
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack(0);
    driver.SetMode(M::kRunInGoal2, stage);
    // Run numbers its frames from 1, so the last point is x 10, and the target matches it without
    // lag. Without paths there is no goal key to blend onto and the goal flag stays down.
    driver.Run(10, [](int32_t frame) { return At(float(frame)); });
    EXPECT_EQ(body.GetGoalFlag(), 0);
    EXPECT_FLOAT_EQ(driver.Data().target.x, 10.0f);
}

TEST_F(AvatarCameraTest, FirstFinishCameraZoomsAndLooksTowardsTheFocusByTheWeight)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.paths = {LinePath(0.0f, 4, 0.25f)};
    driver.SetMode(M::kRunInGoal1, stage);
    DriverFrame f = At(0.0f);
    f.weight = 0.25f;
    f.focus = {4.0f, 8.0f, 12.0f};
    driver.Frame(f);
    // This refers to the camera's live record, so the checks after the second frame read the new
    // values.
    const AvatarCameraData& d = driver.Data();
    // Key 10 of a four-key path reads its last pair: target 20, 2 x weight gives fov 25.
    EXPECT_FLOAT_EQ(d.target.x, 20.0f);
    EXPECT_FLOAT_EQ(d.fieldOfView, 25.0f);
    // The look-at of the frame before (zero: a new camera) drawn a quarter to the focus.
    ExpectVec(d.lookAt, 1.0f, 2.0f, 3.0f, 1e-6f, "look-at");
    // At full weight nothing of the previous look-at remains, so the result is the focus itself
    // whatever the first frame left behind.
    f.weight = 1.0f;
    driver.Frame(f);
    ExpectVec(d.lookAt, 4.0f, 8.0f, 12.0f, 1e-6f, "weight 1");
    EXPECT_FLOAT_EQ(d.fieldOfView, 20.0f);
}

TEST_F(AvatarCameraTest, RaceResultKeepsTheFramingInsideItsGameTypesBounds)
{
    // Run is limited to 15 on either side of zero, and the Redorore and Didaz rows stop at 10 and
    // -10. The basket rows stop at 30 and 0, which are the two ends of the track set below.
    struct Case {
        int32_t gameType;
        float x, expected;
    } cases[] = {{kGameTypeRun, 40.0f, 15.0f},     {kGameTypeRun, -40.0f, -15.0f},  {kGameTypeRedorore, 40.0f, 10.0f},
                 {kGameTypeDidaz, -40.0f, -10.0f}, {kGameTypeBasket, 40.0f, 30.0f}, {kGameTypeBasket, -5.0f, 0.0f}};
    for (const Case& c : cases) {
        game_MainGameCommon::GetInstance()->SetGameType(c.gameType);
        AvatarCameraDriver driver;
        StageCameraSettings stage;
        stage.track = {{0.0f, 0.0f, 0.0f, 0}, {30.0f, 0.0f, 0.0f, 0}};
        driver.SetMode(M::kRunResult, stage);
        DriverFrame f = At(c.x);
        // The height of the point must not carry over: the target's y is 1 for each game type
        // although the point is at 5.
        f.point.y = 5.0f;
        driver.Frame(f);
        EXPECT_FLOAT_EQ(driver.Data().target.x, c.expected) << "type " << c.gameType << " x " << c.x;
        EXPECT_FLOAT_EQ(driver.Data().target.y, 1.0f);
    }
}

} // namespace
