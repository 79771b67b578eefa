// The normal, intro, eating-race, result, title and survival-run cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraIntro.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraResult.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"
#include "AvatarCameraDriver.h"
#include "support/CharacterRig.h"

namespace {

using namespace avatar_test;
using M = game_AvatarCameraManager;

TEST_F(AvatarCameraTest, ResultAndTitleFrameTheStagePointFromEightUnits)
{
    // The follow point is far from the stage point on purpose, so any share of it in the target
    // would show. Checking from the first frame, without tolerance, also rules out a blend towards
    // the stage point; the two kinds differ here in their yaw.
    for (int32_t kind : {M::kResult, M::kTitle}) {
        AvatarCameraDriver driver;
        driver.SetMode(kind, StageCameraSettings{});
        DriverFrame f;
        f.point = {-50.0f, 9.0f, 3.0f};  // replaced by the stage point
        for (int frame = 0; frame < 3; ++frame) {
            driver.Frame(f);
            const auto& camera = static_cast<const game_AvatarCameraResult&>(*driver.manager.GetCamera());
            EXPECT_EQ(camera.GetDistance(), 8.0f) << "kind " << kind;
            EXPECT_EQ(camera.GetLookAhead(), 3.0f) << "kind " << kind;
            ExpectVec(driver.Data().target, 26.0f, 0.0f, 0.0f, 0.0f, "the stage point");
        }
        EXPECT_FLOAT_EQ(driver.manager.GetCamera()->GetYaw(), kind == M::kResult ? 15.4f : 23.44f);
    }
}

// The target trails the point by 1.6 in x and is then capped at the manager's view distance, or at
// 250 without a manager. The cap comes after the trail: 300 becomes 298.4 and then 250, not 248.4.
// The stage's low x still holds, but its high x of 10 does not limit the target, as 98.4 shows.
TEST_F(AvatarCameraTest, SurvivalCameraHoldsItsHeightAndFollowsAsFarAsTheViewDistance)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeKivtan);
    FakeSurvival survival;
    struct Case {
        CameraVec3 point;
        float viewDistance;
        bool withManager;
        float x;
    } cases[] = {
        {{100.0f, 40.0f, 0.0f}, 250.0f, true, 98.4f},
        {{300.0f, -7.0f, 0.0f}, 250.0f, true, 250.0f},
        {{300.0f, 0.0f, 0.0f}, 500.0f, true, 298.4f},
        {{600.0f, 0.0f, 0.0f}, 500.0f, true, 500.0f},
        {{300.0f, 0.0f, 0.0f}, 0.0f, false, 250.0f},
        {{-20.0f, 0.0f, 0.0f}, 250.0f, true, -10.0f},  // the stage bounds' low x
    };
    for (const Case& c : cases) {
        survival.viewDistance = c.viewDistance;
        game_MainGameCommon::GetInstance()->SetKivtanManager(c.withManager ? &survival : nullptr);
        // A new driver for each case, so that each target comes from a first frame and not from
        // following the previous case's point.
        AvatarCameraDriver driver;
        StageCameraSettings stage;
        stage.low = {-10.0f, -10.0f, -3.0f};
        stage.high = {10.0f, 10.0f, 3.0f};
        driver.SetMode(M::kKivtan, stage);
        DriverFrame f;
        f.point = c.point;
        driver.Frame(f);
        // The height is the same for points at 40, -7 and 0, so the point's y has no part in it.
        EXPECT_FLOAT_EQ(driver.Data().target.y, -2.9f) << c.point.x;
        EXPECT_NEAR(driver.Data().target.x, c.x, 1e-4f) << c.point.x;
        EXPECT_FLOAT_EQ(Renderer(0)->viewHeight, 1126.0f);
        EXPECT_EQ(driver.Data().fieldOfView, 45.0f);
    }
}

// Left and up stay held for 20 frames, yet the yaw remains at one step of 2 and does not grow to
// 40. The camera starts each frame from its fixed values again, and the pitch of 14 below already
// includes its single step.
TEST_F(AvatarCameraTest, NormalCameraMovesOnlyOneStepFromItsFixedValues)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack();
    driver.SetMode(M::kNormal, stage);
    DriverFrame f;
    f.left = 1;
    f.up = 1;
    f.point = {5.0f, 0.0f, 0.0f};
    const double pitch = Rad(14.0), yaw = Rad(2.0);
    for (int frame = 0; frame < 20; ++frame) {
        driver.Frame(f);
        EXPECT_FLOAT_EQ(driver.manager.GetCamera()->GetYaw(), 2.0f);
    }
    const CameraVec3& eye = driver.Data().eye;
    // The orbit of radius 10 around the point, worked out in double: about 5 - 0.34 = 4.66 in x,
    // 2.42 in y and -9.70 in z.
    ExpectVec(eye, float(5.0 - 10.0 * std::cos(pitch) * std::sin(yaw)), float(10.0 * std::sin(pitch)),
              float(-10.0 * std::cos(pitch) * std::cos(yaw)), 1e-4f, "eye");
    ExpectVec(driver.Data().lookAt, 5.0f, 1.0f, -5.0f, 0.0f, "look-at");
    // The second eye is the same orbit without the follow point, so the point's x of 5 is taken
    // off; its y and z are 0 and change nothing.
    ExpectVec(driver.Data().secondEye, eye.x - 5.0f, eye.y, eye.z, 1e-5f, "second eye: the orbit offset");
}

TEST_F(AvatarCameraTest, DodgeballIntroKeepsTheTargetOnTheCourt)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    // The plain intro is included because under this game type it keeps the same court limits and
    // ortho blend. It differs in its lens, which stays at the stage's 45 while the other two set
    // their own.
    for (int32_t kind : {M::kIntroRedorore, M::kIntroRedorore2, M::kIntro}) {
        AvatarCameraDriver driver;
        driver.SetMode(kind, StageCameraSettings{});
        for (int32_t frame = 1; frame <= 60; ++frame) {
            DriverFrame f;
            // Swings to 30 in x and 9 in z, beyond the limits of 10 and 5, with a height that must
            // be dropped completely.
            f.point = {30.0f * std::sin(float(frame)), 4.0f, 9.0f * std::cos(float(frame))};
            driver.Frame(f);
            const CameraVec3& t = driver.Data().target;
            ASSERT_EQ(t.y, 0.0f);
            ASSERT_LE(std::fabs(t.x), 10.0f);
            ASSERT_LE(std::fabs(t.z), 5.0f);
        }
        EXPECT_FLOAT_EQ(Renderer(0)->orthoBlend, 0.92f);
        const float fov = kind == M::kIntroRedorore ? 20.0f : (kind == M::kIntroRedorore2 ? 25.0f : 45.0f);
        EXPECT_EQ(driver.Data().fieldOfView, fov) << "kind " << kind;
    }
}

TEST_F(AvatarCameraTest, BasketballIntroFramesFromThePointTowardsTheCourtEnd)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    AvatarCameraDriver driver;
    driver.SetMode(M::kIntroBasket, StageCameraSettings{});
    DriverFrame f;
    // Outside the stage on all three axes, so each one has to be clamped: 14 to 10, 20 to 10 and
    // -9 to -5.
    f.point = {14.0f, 20.0f, -9.0f};
    driver.Frame(f);
    // The target is the clamped point; the camera stands 4.8 back from it (the look-at 5
    // ahead of that), placed from a copy so that the kept target does not move back again.
    ExpectVec(driver.Data().target, 10.0f, 10.0f, -5.0f, 1e-6f, "clamped");
    EXPECT_NEAR(driver.Data().lookAt.z, -5.0f - 4.8f + 5.0f, 1e-5f) << "placed 4.8 back";
    // The same input again: had the 4.8 been written into the kept target, this frame would start
    // from the moved one.
    driver.Frame(f);
    EXPECT_NEAR(driver.Data().target.z, -5.0f, 1e-6f) << "not moved back again";
    EXPECT_EQ(driver.Data().fieldOfView, 20.0f);
}

TEST_F(AvatarCameraTest, RaceIntroCatchesUpByTheLevelsShare)
{
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack();
    driver.SetMode(M::kIntro, stage);
    DriverFrame f;
    f.point = {10.0f, 0.0f, 0.0f};
    driver.Frame(f);  // from x -1000: a jump of 100 or more is taken whole
    EXPECT_FLOAT_EQ(driver.Data().target.x, 10.0f);
    f.point = {12.0f, 0.0f, 0.0f};
    driver.Frame(f);
    // The share depends on the gap. A gap of 2 closes by 15 percent, from 10 to 10.3, while the
    // gap of 0.5 below closes by 10 percent, another 0.05.
    EXPECT_FLOAT_EQ(driver.Data().target.x, 10.0f + 2.0f * 0.15f);
    f.point = {driver.Data().target.x + 0.5f, 0.0f, 0.0f};
    // Copied before the frame, because Data() shows the new target afterwards.
    const float before = driver.Data().target.x;
    driver.Frame(f);
    EXPECT_FLOAT_EQ(driver.Data().target.x, before + 0.5f * 0.1f);
    EXPECT_EQ(static_cast<game_AvatarCameraIntro&>(*driver.manager.GetCamera()).GetDistance(), 8.0f);
}

TEST_F(AvatarCameraTest, EatingRaceIntroFramesTheDesignatedPlayersCharacter)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.Run(5);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // Replaces the rig's sequence, so that the designated player set below is the one the camera
    // asks for. The rig's own sequence is put back at the end of the test.
    hub->SetSequenceManager(&sequence);  // the rig's sequence names no player
    // All four characters are placed before any camera runs, each at its own x and z, so picking
    // the wrong player cannot pass. The x values are -12, -4, 4 and 12, and the outer two lie
    // beyond the stage's 10.
    for (int32_t player = 0; player < 4; ++player) {
        gameCharacter* character = rig.Character(player);
        ASSERT_NE(character, nullptr);
        CharacterVec3* position = character->GetPosition();
        ASSERT_NE(position, nullptr);
        *position = {float(player) * 8.0f - 12.0f, 0.5f, float(player) - 2.0f};
    }
    for (int32_t player = 0; player < 4; ++player) {
        sequence.designated = player;
        AvatarCameraDriver driver;
        driver.SetMode(M::kIntroDidaz, StageCameraSettings{});
        DriverFrame f;
        f.point = {100.0f, 3.0f, 3.0f};
        driver.Frame(f);
        const CharacterVec3& p = *rig.Character(player)->GetPosition();
        // The character's x is clamped to the stage, its height is dropped and its z moves up by
        // 0.25. Player 0 at (-12, 0.5, -2) therefore gives the target (-10, 0, -1.75).
        const float x = p.x < -10.0f ? -10.0f : (p.x > 10.0f ? 10.0f : p.x);
        ExpectVec(driver.Data().target, x, 0.0f, p.z + 0.25f, 1e-6f, "player " + std::to_string(player));
    }
    // Without a character for the player, the follow point stays (within the stage).
    sequence.designated = 7;
    AvatarCameraDriver driver;
    driver.SetMode(M::kIntroDidaz, StageCameraSettings{});
    DriverFrame f;
    f.point = {4.0f, 0.0f, 0.0f};
    driver.Frame(f);
    EXPECT_FLOAT_EQ(driver.Data().target.x, 4.0f);
    hub->SetSequenceManager(&rig.sequence);
}

TEST_F(AvatarCameraTest, EatingRaceCameraSettlesOnItsSteepLevel)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeDidaz);
    AvatarCameraDriver driver;
    StageCameraSettings stage;
    stage.track = FlatTrack();
    driver.SetMode(M::kDidaz, stage);
    sequence.counter = 20;
    // The point moves forward one unit a frame, and 40 frames are enough for the level's distance,
    // pitch and look-ahead to arrive at their final values.
    driver.Run(40, [](int32_t frame) {
        DriverFrame f;
        f.point = {float(frame), 0.0f, 0.0f};
        return f;
    });
    const auto& camera = static_cast<const game_AvatarCameraRun&>(*driver.manager.GetCamera());
    EXPECT_EQ(camera.GetZoomLevel(), 2);
    EXPECT_FLOAT_EQ(camera.GetOrbit().distance, 10.0f);
    EXPECT_FLOAT_EQ(camera.GetOrbit().pitch, 38.5f);
    EXPECT_FLOAT_EQ(camera.GetOrbit().lookAhead, 2.0f);
    // Backwards it hardly moves.
    const float x = driver.Data().target.x;
    DriverFrame back;
    back.point = {x - 10.0f, 0.0f, 0.0f};
    driver.Frame(back);
    // Moving backwards takes 1 percent of the gap: with the point 10 behind, the target gives way
    // by just 0.1.
    EXPECT_FLOAT_EQ(driver.Data().target.x, (x - 10.0f) * 0.01f + x * 0.99f);
}

} // namespace

namespace {

using namespace avatar_test;

TEST_F(AvatarCameraTest, RaceIntroLevelsFollowTheDelayedSpreadAfterSixtyFrames)
{
    struct Case {
        int32_t zone;
        float spread;
        int32_t level;
        // In zone 0 the middle spread of 6 moves to level 2, while 2 and 10 both stay at level 1.
        // In zones 2 and 3 the spreads of 2 and 8 give level 2.
        float distance;  // 30 frames after the change
    } cases[] = {
        {0, 6.0f, 2, 10.0f}, {2, 2.0f, 2, 10.0f}, {0, 2.0f, 1, 8.0f}, {0, 10.0f, 1, 8.0f}, {3, 8.0f, 2, 10.0f},
    };
    for (const Case& c : cases) {
        // The wait is counted in frames from the start of the mode, so each case needs a fresh
        // driver.
        AvatarCameraDriver driver;
        StageCameraSettings stage;
        stage.track = FlatTrack(c.zone);
        driver.SetMode(game_AvatarCameraManager::kIntro, stage);
        DriverFrame f;
        f.spread = {c.spread, 0.0f, 0.0f};
        // Stops one frame short of 60. The level must still be 1 here in every case, including
        // those that change later, so a change made too early is caught.
        driver.Run(59, [&](int32_t) { return f; });
        const auto& camera = static_cast<const game_AvatarCameraIntro&>(*driver.manager.GetCamera());
        EXPECT_EQ(camera.GetZoomLevel(), 1) << "before frame 60";
        // 59 + 32 = 91 frames, which is 30 after the change at 61. The blend from distance 8 to 10
        // has just finished then, so the level's own distance can be compared.
        driver.Run(32, [&](int32_t) { return f; });  // the change at frame 61, then 30 frames of blend
        EXPECT_EQ(camera.GetZoomLevel(), c.level) << "zone " << c.zone << " spread " << c.spread;
        EXPECT_FLOAT_EQ(camera.GetDistance(), c.distance) << "zone " << c.zone << " spread " << c.spread;
    }
}

} // namespace
