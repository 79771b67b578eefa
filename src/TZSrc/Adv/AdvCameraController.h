#pragma once
// The story camera: it orbits a look-at point at the 3D controller base's fixed distance
// and angles, and the scripts move that point (to a fixed point, or following a
// character), zoom (the field of view over time) and shake it (an offset added to it).
// The manager owns the one controller and runs it every frame.
#include <cstdint>
#include <memory>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "TZSrc/Scene/Camera/CameraController.h"

namespace Scene::Adv {

class AdvCameraController final : public Common::Camera::Base3DCameraController, public advlib::AdvStageCamera {
public:
    enum MoveMode : int32_t { kMoveIdle = 0, kMoveToPoint = 1, kMoveFollow = 2 };
    enum ShakeMode : int32_t { kShakeNone = 0, kShakeRandom = 1, kShakeSine = 2 };
    enum EaseKind : int32_t { kEaseLinear = 0, kEaseSigmoid = 1 };
    static constexpr int32_t kMaxSineSpeed = 179;

    AdvCameraController(int32_t handle, int32_t referenceHandle) : Base3DCameraController(handle, referenceHandle) {}

    // Perspective (orthographic blend 0) with the orthographic size (aspect x 1080) by 1080.
    void ControllerOp1() override;
    void ControllerOp2() override {}
    // The move, the zoom and the shake of one frame; nothing while disabled.
    void PrepareUpdate() override;
    const float* GetFocus() override { return m_lookAt; }

    void MoveTo(int32_t frames, const float point[3]) override;
    void Follow(int32_t frames, const float* point) override;
    void SetEasing(int32_t kind, float gain) override;
    void ZoomTo(int32_t frames, float fov) override;
    void StartRandomShake(int32_t frames, const float amplitude[3]) override;
    void StartSineShake(int32_t frames, const float amplitude[3], float speed) override;
    void StopMove();
    void SetBasePoint(const float point[3]);
    void ClearZoom();
    void StopShake();
    void SetEnabled(bool on) { m_enabled = on ? 1 : 0; }

    // A move's or zoom's frames: negative 0, 0 or 1 give 1, larger counts stay.
    static int32_t Duration(int32_t frames);

    const float* GetBasePoint() const { return m_basePoint; }
    const float* GetShakeOffset() const { return m_shakeOffset; }
    int32_t GetMoveMode() const { return m_moveMode; }
    int32_t GetShakeMode() const { return m_shakeMode; }
    float GetShakeSpeed() const { return m_shakeSpeed; }
    int32_t GetEaseKind() const { return m_easeKind; }
    float GetEaseGain() const { return m_easeGain; }
    float GetFov() const { return m_state.fovDegrees; }

private:
    void StepMove();
    void StepShake();

    float m_lookAt[3] = {};
    float m_basePoint[3] = {};
    int32_t m_moveMode = kMoveIdle;
    float m_moveFrom[3] = {};
    float m_moveTo[3] = {};
    int32_t m_moveFrame = 0;
    int32_t m_moveFrames = 0;
    const float* m_followed = nullptr;
    int32_t m_easeKind = kEaseLinear;
    float m_easeGain = 0.0f;
    float m_zoomFrom = 0.0f;
    float m_zoomTo = 0.0f;
    int32_t m_zoomFrame = 0;
    int32_t m_zoomFrames = 0;
    int32_t m_shakeMode = kShakeNone;
    float m_shakeOffset[3] = {};
    float m_shakeAmplitude[3] = {};
    float m_shakeSpeed = 0.0f;
    int32_t m_shakeFrame = 0;
    int32_t m_shakeFrames = 0;
    uint8_t m_enabled = 1;
};

class AdvCameraControllerManager : public Common::Camera::CameraControllerManager {
public:
    AdvCameraControllerManager();
    ~AdvCameraControllerManager() override;

    // Makes the controller current.
    int Init() override;

    AdvCameraController* GetController() const { return m_controller.get(); }
    // Base point at the origin, no move, zoom or shake (a scene (re)load).
    void Reset();
    // Whether the camera follows the script (false while a skip fades out).
    void SetEnabled(bool enabled) { m_controller->SetEnabled(enabled); }

private:
    std::unique_ptr<AdvCameraController> m_controller;
};

} // namespace Scene::Adv
