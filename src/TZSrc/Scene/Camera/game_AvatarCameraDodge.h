#pragma once
// The dodgeball camera (kind 9): keeps the court centred on its line, follows the ball
// play along x a little, and looks through a mostly orthographic lens.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraDodge : public game_AvatarCamera {
public:
    game_AvatarCameraDodge() { Init(); }
    float GetYaw() const override { return m_main.yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_zoom.level; }
    float GetDistance() const { return m_main.distance; }
    float GetPitch() const { return m_main.pitch; }

private:
    void SelectZoom(CameraVec3& t);

    CameraOrbit m_main;
    CameraZoomLevel m_zoom;
    CameraVec3 m_last{};
    CameraOrbit m_second;  // its look-ahead is never read
};
