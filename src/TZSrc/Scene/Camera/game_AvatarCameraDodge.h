#pragma once
// The dodgeball camera (kind 9): keeps the court centred on its line, follows the ball
// play along x a little, and looks through a mostly orthographic lens.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraDodge : public game_AvatarCamera {
public:
    game_AvatarCameraDodge() { Init(); }
    float GetYaw() const override { return m_yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_level; }
    float GetDistance() const { return m_distance; }
    float GetPitch() const { return m_pitch; }

private:
    void SelectZoom(CameraVec3& t);

    float m_distance = 0.0f;
    float m_lookAhead = 0.0f;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    int32_t m_level = 0;
    int32_t m_previousLevel = 0;
    int32_t m_levelCounter = 0;
    CameraVec3 m_last{};
    float m_secondDistance = 0.0f;
    float m_secondYaw = 0.0f;
    float m_secondUnused = 0.0f;
    float m_secondPitch = 0.0f;
};
