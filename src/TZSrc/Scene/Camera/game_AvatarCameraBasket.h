#pragma once
// The basketball camera (kind 12): follows the play from the side, frames the attacking
// side and the top goal, never swings back against the attack, and takes the manual
// control of the input record.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraBasket : public game_AvatarCamera {
public:
    game_AvatarCameraBasket() { Init(); }
    float GetYaw() const override { return m_yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_level; }
    int32_t GetLevelCounter() const { return m_levelCounter; }
    float GetDistance() const { return m_distance; }
    float GetPitch() const { return m_pitch; }

    // Offsets their owner may set; nothing here changes them.
    float lookHeightExtra = 0.0f;
    CameraVec3 targetOffset{};
    float fovExtra = 0.0f;

private:
    // Moves t; false when the hold keeps the last target (the final step is skipped).
    void Follow(const AvatarCameraInput& input, CameraVec3& t);
    void SelectZoom(const AvatarCameraInput& input);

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
    // The extras carried from frame to frame: x, y, z offsets, look-at height, field of view.
    float m_smoothed[5] = {};
};
