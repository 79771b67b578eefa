#pragma once
// The normal camera (kind 0, the manager's first): a fixed orbit of the target within the
// stage bounds; the manual control moves it by one step from its fixed values at most.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraNormal : public game_AvatarCamera {
public:
    game_AvatarCameraNormal() { Init(); }
    float GetYaw() const override { return m_yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

private:
    float m_distance = 0.0f;
    float m_lookAhead = 0.0f;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
};
