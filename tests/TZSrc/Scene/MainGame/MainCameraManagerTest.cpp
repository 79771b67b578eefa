// The match's main camera over the real avatar cameras and the two renderer cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QXLib/Render/QX_CCamera.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MainCameraRecord.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Scene/Camera/AvatarCameraDriver.h"

namespace {

using avatar_test::AvatarCameraTest;
using avatar_test::CameraSequence;
using avatar_test::ExpectVec;

class MainCamera : public AvatarCameraTest {
protected:
    void SetUp() override
    {
        AvatarCameraTest::SetUp();
        savedEvent = GetGameState()->match.lineUpEvent;
        savedStage = GetGameState()->match.stageRecord;
        ASSERT_EQ(camera.Init(), 1);
    }
    void TearDown() override
    {
        camera.Release();
        GetGameState()->match.lineUpEvent = savedEvent;
        GetGameState()->match.stageRecord = savedStage;
        AvatarCameraTest::TearDown();
    }
    game_AvatarCamera& Avatar() { return *camera.GetAvatarCameras()->GetCamera(); }

    game_MainCameraManager camera;
    int32_t savedEvent = 0;
    int32_t savedStage = 0;
};

TEST_F(MainCamera, InitMakesTheIntroCameraAndSizesTheScreen)
{
    ASSERT_NE(camera.GetAvatarCameras(), nullptr);
    EXPECT_EQ(camera.GetAvatarCameras()->GetMode(), 1);
    EXPECT_FLOAT_EQ(Renderer(0)->viewWidth, 1920.0f);
    EXPECT_FLOAT_EQ(Renderer(0)->viewHeight, 1080.0f);
}

// During a player focus the focus blend reaches 1 in four frames; otherwise it takes sixty.
TEST_F(MainCamera, FocusBlendsInFourFramesDuringAFocus)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeDidaz);
    camera.SetAvatarMode(14);  // the eating race's play camera: only the blends run
    struct Row {
        bool focus;
        int32_t frames;
        float blend;
    };
    const Row rows[] = {{true, 3, 0.75f}, {true, 4, 1.0f}, {false, 4, 4.0f / 60.0f}};
    for (const Row& row : rows) {
        if (row.focus)
            sequence.StartFocus(100, 1);
        else
            sequence.StartFocus(0, -1);
        ASSERT_EQ(sequence.IsFocusActive(), row.focus);
        camera.GetRecord()->focusBlend = 0.0f;
        for (int32_t i = 0; i < row.frames; ++i)
            camera.Update();
        EXPECT_NEAR(camera.GetRecord()->focusBlend, row.blend, 1e-6f) << row.focus << " " << row.frames;
    }
}

TEST_F(MainCamera, ModeChangeWithoutASetUpResetsAndGivesTheKeyListsAgain)
{
    GetGameState()->match.stageRecord = 3;
    // A set-up for another stage record is not applied; indices outside the 34 are refused.
    BGCameraSettings settings;
    settings.min[0] = -5.0f, settings.max[0] = 5.0f;
    settings.fov = 30;
    settings.positions = {{-10.0f, 1.0f, 2.0f, 0}, {10.0f, 1.0f, 2.0f, 0}};
    camera.RegisterEventSetup(settings, 7);
    camera.RegisterEventSetup(settings, -1);
    camera.RegisterEventSetup(settings, game_MainCameraManager::kEventSetups);
    EXPECT_FALSE(camera.HasEventSetup(-1));
    EXPECT_FALSE(camera.HasEventSetup(game_MainCameraManager::kEventSetups));
    EXPECT_FALSE(camera.HasEventSetup(3));
    EXPECT_TRUE(camera.HasEventSetup(7));

    std::vector<CameraPathKey> path(4);
    for (size_t i = 0; i < path.size(); ++i) {
        path[i].targetX = static_cast<float>(i);
        path[i].distance = 10.0f;
        path[i].speed = 0.01f;
    }
    camera.SetCameraMode(2);
    EXPECT_TRUE(Avatar().IsPathAtEnd()) << "no key list yet: no path";
    camera.AddKeyLists(path.data(), static_cast<int32_t>(path.size()));
    camera.SetCameraMode(0);
    EXPECT_EQ(camera.GetAvatarCameras()->GetMode(), 0);
    Avatar().PlayPath(0, 0);
    EXPECT_FALSE(Avatar().IsPathAtEnd()) << "the key list came back with the new camera";
    EXPECT_FLOAT_EQ(Avatar().GetFov(), 45.0f) << "no set-up applied";
    // The set-up of record 7 is applied once that is the stage record, whatever the line-up.
    GetGameState()->match.stageRecord = 7;
    GetGameState()->match.lineUpEvent = 3;
    camera.SetCameraMode(0);
    EXPECT_FLOAT_EQ(Avatar().GetFov(), 30.0f);
}

TEST_F(MainCamera, ProjectExDividesByWThroughTheChosenCamera)
{
    // clip = (x, y, z, 1) x M, row vectors: (2x, 4y, z - 1, z).
    const float m[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0};
    std::copy(m, m + 16, Renderer(0)->viewProjection);
    const float p[3] = {1.0f, 2.0f, 3.0f};
    float out[4] = {};
    ASSERT_TRUE(camera.ProjectEx(p, out, 0));
    EXPECT_FLOAT_EQ(out[0], 2.0f / 3.0f * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f - 8.0f / 3.0f * 0.5f);
    EXPECT_FLOAT_EQ(out[2], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(out[3], 3.0f);
    // The second camera's matrix is the identity: w 1.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, Renderer(1)->viewProjection);
    ASSERT_TRUE(camera.ProjectEx(p, out, 1));
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
    // On the eye plane (w 0) nothing is written.
    const float onPlane[3] = {1.0f, 1.0f, 0.0f};
    out[0] = 42.0f;
    EXPECT_FALSE(camera.ProjectEx(onPlane, out, 0));
    EXPECT_EQ(out[0], 42.0f);
    // Without avatar cameras nothing is projected.
    camera.Release();
    EXPECT_FALSE(camera.ProjectEx(p, out, 0));
}

// Each game type's look-at point as the avatar camera receives it.
TEST_F(MainCamera, FocusByGameTypeAndMode)
{
    struct Row {
        int32_t type;
        int32_t mode;
        CameraVec3 target;
        const char* what;
    };
    const Row rows[] = {
        {kGameTypeRun, 17, {26.0f, 0.0f, 0.0f}, "result camera: the stage point"},
        {kGameTypeBasket, 16, {26.0f, 0.0f, 0.0f}, "title camera: the stage point"},
        {kGameTypeKivtan, 15, {506.0f, 0.0f, 0.0f}, "survival run: player 0 (none: x 500) + 6"},
    };
    for (const Row& row : rows) {
        game_MainGameCommon::GetInstance()->SetGameType(row.type);
        camera.SetAvatarMode(row.mode);
        camera.Update();
        const float* p = camera.GetRecord()->handedPoint;
        ExpectVec(CameraVec3{p[0], p[1], p[2]}, row.target.x, row.target.y, row.target.z, 1e-4f, row.what);
    }
}

// A basketball at x 20 in a given state.
class CourtBall : public gameItem {
public:
    void SetActive(int32_t) override {}
    int32_t GetState() const override { return state; }
    bool GetPosition(float out[3]) const override
    {
        out[0] = 20.0f, out[1] = 0.0f, out[2] = 1.0f;
        return true;
    }
    int32_t state = 0;
};

// The basketball play camera's x: the thrown-in ball's (state 33); in play, with no holder,
// the camera's own x kept from 3 behind to 6 ahead of the ball toward the attacked end (+x
// while the rule's side flag is set), so a loose ball never leaves the view.
TEST_F(MainCamera, TheBasketballPlayKeepsTheBallInViewTowardTheAttackedEnd)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    camera.SetAvatarMode(game_AvatarCameraManager::kBasket);
    CourtBall ball;
    sequence.ball = &ball;
    struct Row {
        int32_t state;
        float cameraX;
        bool side;
        float x;
        const char* what;
    };
    const Row rows[] = {
        {33, 5.0f, true, 20.0f, "a throw-in: the ball's x"},
        {0, 10.0f, true, 17.0f, "attacking +x: at most 3 behind the ball"},
        {0, 30.0f, true, 26.0f, "attacking +x: at most 6 ahead"},
        {0, 10.0f, false, 14.0f, "attacking -x: at most 6 ahead"},
        {0, 30.0f, false, 23.0f, "attacking -x: at most 3 behind"},
        {0, 21.0f, false, 21.0f, "near the ball: the camera's own"},
    };
    for (const Row& row : rows) {
        ball.state = row.state;
        sequence.sideFlag = row.side;
        *Avatar().GetLookAt() = CameraVec3{row.cameraX, 0.0f, 0.0f};
        MainCameraRecord& r = *camera.GetRecord();
        r.offsetFrom = r.offsetTarget = 0.0f;  // no sideways offset: the x as chosen
        r.offsetBlend = 1.0f;
        camera.Update();
        EXPECT_FLOAT_EQ(camera.GetRecord()->handedPoint[0], row.x) << row.what;
    }
    sequence.ball = nullptr;
    sequence.sideFlag = false;
}

// A close-up with no winner marked keeps the look-at it had (less the close-up's height):
// never an average over nobody.
TEST_F(MainCamera, CloseUpWithoutWinnersKeepsTheLookAt)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    camera.SetAvatarMode(5);
    const CameraVec3 before{3.0f, 1.0f, -2.0f};
    Avatar().Data().lookAt = before;
    camera.Update();
    const float* p = camera.GetRecord()->handedPoint;
    ExpectVec(CameraVec3{p[0], p[1], p[2]}, before.x, before.y - 0.45f, before.z, 1e-5f, "close-up over no winners");
}

}  // namespace
