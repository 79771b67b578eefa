#pragma once
// The survival run's camera (kind 15): a steep, mostly fixed view that scrolls with the
// run, its height fixed below the course.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraKivtan : public game_AvatarCamera {
public:
    game_AvatarCameraKivtan() { Init(); }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}

private:
    float m_targetOffsetX = 0.0f;
    float m_targetHeight = 0.0f;
    float m_distance = 0.0f;
    float m_pitch = 0.0f;
    float m_yaw = 0.0f;
    int32_t m_orthoHeightExtra = 0;
};
