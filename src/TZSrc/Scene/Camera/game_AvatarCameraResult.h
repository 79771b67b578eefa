#pragma once
// The result (kind 17) and title (kind 16) cameras: the stage from one fixed angle, the
// target moved by a fixed offset.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraResult : public game_AvatarCamera {
public:
    game_AvatarCameraResult() { Init(); }
    // The pitch (it sits where the other modes keep their yaw).
    float GetYaw() const override { return m_pitch; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override;
    void Reserved6(int32_t) override {}

    float GetDistance() const { return m_distance; }
    float GetLookAhead() const { return m_lookAhead; }

protected:
    float m_distance = 0.0f;
    float m_pitch = 0.0f;
    float m_lookAhead = 0.0f;
    CameraVec3 m_targetOffset{};
    CameraOrbit m_second;  // its look-ahead is never read
    CameraZoomLevel m_zoom;
    CameraVec3 m_last{};
};

class game_AvatarCameraTitle : public game_AvatarCameraResult {
public:
    game_AvatarCameraTitle() { Init(); }
    void Init() override;
};
