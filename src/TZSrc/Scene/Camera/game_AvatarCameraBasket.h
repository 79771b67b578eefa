#pragma once
// The basketball camera (kind 12): follows the play from the side, frames the attacking
// side and the top goal, never swings back against the attack, and takes the manual
// control of the input record.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraBasket : public game_AvatarCamera {
public:
    game_AvatarCameraBasket() { Init(); }
    float GetYaw() const override { return m_main.yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_zoom.level; }
    int32_t GetLevelCounter() const { return m_zoom.counter; }
    float GetDistance() const { return m_main.distance; }
    float GetPitch() const { return m_main.pitch; }

    // Offsets their owner may set; nothing here changes them.
    float lookHeightExtra = 0.0f;
    CameraVec3 targetOffset{};
    float fovExtra = 0.0f;

private:
    // Moves t; false when the hold keeps the last target (the final step is skipped).
    void Follow(const AvatarCameraInput& input, CameraVec3& t);
    void SelectZoom(const AvatarCameraInput& input);

    CameraOrbit m_main;
    CameraZoomLevel m_zoom;
    CameraVec3 m_last{};
    CameraOrbit m_second;  // its look-ahead is never read
    // The extras carried from frame to frame: x, y, z offsets, look-at height, field of view.
    float m_smoothed[5] = {};
};
