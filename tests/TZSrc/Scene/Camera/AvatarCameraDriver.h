#pragma once
// The avatar cameras' test set-up: two engine cameras in the camera table, a match
// sequence fake in the hub, the game type and stage number put back afterwards, and a
// driver standing in for the in-game camera manager: per frame it builds the follow point
// and the input record from a script, on a mode change it hands over the stage's camera
// settings and paths, and it forwards shakes and look-at requests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "support/CharacterFakes.h"
#include "support/FakeStageObjects.h"

namespace avatar_test {

// The sequence words the cameras read, settable.
class CameraSequence : public chara_test::FakeSequence {
public:
    int32_t GetSequenceCounter() const override { return counter; }
    int32_t GetLapCount() const override { return laps; }
    game_StageObject* GetTopBasketGoal() override { return goal; }
    void SetGoalCameraState(int32_t flag) override { goalState = flag == 1 ? 2 : 0; }
    void SetGoalFactor(float factor) override { goalFactor = factor; }
    int32_t GetDesignatedPlayer() const override { return designated; }

    int32_t counter = 0;
    int32_t laps = 3;
    game_StageObject* goal = nullptr;
    int32_t goalState = 0;
    float goalFactor = 1.0f;
    int32_t designated = 0;
};

class FakeStageObject : public game_StageObject {
public:
    const float* GetPositionConst() const override { return position; }
    const float* GetOffset() const override { return offset; }
    float position[3] = {0.0f, 0.0f, 0.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
};

class FakeSurvival : public game_KivtanInherentManager {
public:
    bool IsAlternateMovement(int32_t) const override { return false; }
    void NotifyOutOfPlay(int32_t) override {}
    void NotifyDamage(int32_t, int32_t) override {}
    bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
    int32_t GetWordAt(int32_t) const override { return 0; }
    bool IsCourseScrolling() const override { return true; }
    void HoldCourse(int32_t) override {}
    float GetViewDistance() const override { return viewDistance; }
    float viewDistance = 250.0f;
};

// What the stage hands the camera on a mode change.
struct StageCameraSettings {
    CameraVec3 low{-1000.0f, -1000.0f, -1000.0f};
    CameraVec3 high{1000.0f, 1000.0f, 1000.0f};
    float fieldOfView = 45.0f;
    float orthoBlend = 0.0f;
    std::vector<CameraTrackPoint> track;
    std::vector<std::vector<CameraPathKey>> paths;
};

// One frame of the driver's script.
struct DriverFrame {
    CameraVec3 point;
    CameraVec3 spread;
    CameraVec3 focus;
    float weight = 0.0f;
    int32_t attackSide = 1, attacking = 0, nearGoal = 0, hold = 0;
    int32_t left = 0, right = 0, up = 0, down = 0, zoom = 0;
};

class AvatarCameraDriver {
public:
    using Script = std::function<DriverFrame(int32_t frame)>;

    void SetMode(int32_t kind, const StageCameraSettings& stage)
    {
        manager.SetMode(kind);
        game_AvatarCamera* camera = manager.GetCamera();
        if (camera == nullptr)
            return;
        CameraVec3 low = stage.low, high = stage.high;
        if (kind == game_AvatarCameraManager::kTitle || kind == game_AvatarCameraManager::kResult)
            low = high = kStagePoint;
        camera->SetDefaultBounds(&low, &high);
        camera->SetFov(stage.fieldOfView);
        camera->SetOrthoBlend(stage.orthoBlend);
        camera->ClearTrack();
        for (const CameraTrackPoint& point : stage.track)
            camera->AddTrackPoint(&point);
        camera->ClearPaths();
        for (const std::vector<CameraPathKey>& path : stage.paths)
            camera->AddPath(path);
    }

    // One frame: the script's point and input (the title and result kinds take the stage
    // point instead), then the manager's update. Returns the record handed over.
    AvatarCameraInput Frame(const DriverFrame& f)
    {
        AvatarCameraInput input;
        input.left = f.left, input.right = f.right, input.up = f.up, input.down = f.down;
        input.zoomModifier = f.zoom;
        input.spread = f.spread;
        input.focus = f.focus;
        input.weight = f.weight;
        input.attackSide = f.attackSide, input.attacking = f.attacking;
        input.nearGoal = f.nearGoal, input.hold = f.hold;
        const int32_t kind = manager.GetMode();
        const CameraVec3 point =
            kind == game_AvatarCameraManager::kTitle || kind == game_AvatarCameraManager::kResult ? kStagePoint
                                                                                                    : f.point;
        manager.Update(&point, &input);
        ++frame;
        return input;
    }
    void Run(int32_t frames, const Script& script)
    {
        for (int32_t i = 0; i < frames; ++i)
            Frame(script(frame + 1));
    }
    void Shake(int32_t kind, int32_t frames, float a, float b)
    {
        if (game_AvatarCamera* camera = manager.GetCamera())
            camera->StartShake(kind, frames, a, b);
    }
    void LookAt(const CameraVec3& point, int32_t frames)
    {
        if (game_AvatarCamera* camera = manager.GetCamera())
            camera->StartLookAtPoint(&point, frames);
    }

    AvatarCameraData& Data() { return manager.GetCamera()->Data(); }

    static constexpr CameraVec3 kStagePoint{26.0f, 0.0f, 0.0f};
    game_AvatarCameraManager manager;
    int32_t frame = 0;
};

// A wide flat track of one zone on the line z = 0 (the cameras clamp to the track).
inline std::vector<CameraTrackPoint> FlatTrack(int32_t zone = 0)
{
    return {{-1000.0f, 0.0f, 0.0f, zone}, {1000.0f, 0.0f, 0.0f, zone}};
}

class AvatarCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CameraManager::GetInstance()->Init(2);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(CameraManager::GetInstance()->AddItem(&factory_, &handles_[i]), 1);
        ASSERT_EQ(handles_[0], 0);
        ASSERT_EQ(handles_[1], 1);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        savedType_ = hub->GetMatchGameType();
        hub->SetGameType(kGameTypeRun);
        hub->SetSequenceManager(&sequence);
        savedStage_ = GetGameState()->stageNo;
        GetGameState()->stageNo = 1;
    }
    void TearDown() override
    {
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        hub->SetSequenceManager(nullptr);
        hub->SetKivtanManager(nullptr);
        hub->SetCharacterManager(nullptr);
        hub->SetMainGameBody(nullptr);
        hub->SetGameType(savedType_);
        GetGameState()->stageNo = savedStage_;
        CameraManager::GetInstance()->Init(2);
    }
    static QX_CCamera* Renderer(int i) { return CameraManager::GetInstance()->GetCamera(i); }

    CameraSequence sequence;

private:
    QXDX_CCameraFactory factory_;
    int32_t handles_[2] = {-1, -1};
    int32_t savedType_ = kGameTypeRun;
    int32_t savedStage_ = 0;
};

inline void ExpectVec(const CameraVec3& v, float x, float y, float z, float tolerance, const std::string& what)
{
    EXPECT_NEAR(v.x, x, tolerance) << what;
    EXPECT_NEAR(v.y, y, tolerance) << what;
    EXPECT_NEAR(v.z, z, tolerance) << what;
}

constexpr double kPi = 3.14159265358979323846;
inline double Rad(double degrees) { return degrees * kPi / 180.0; }

} // namespace avatar_test
