#pragma once
// The match introductions (kinds 1, 7, 8, 10, 11 and 13): the framing follows the game
// type and the kind the manager was set to.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraIntro : public game_AvatarCamera {
public:
    // `kind`: the manager's camera kind for this camera's life.
    explicit game_AvatarCameraIntro(int32_t kind) : m_kind(kind) { Init(); }
    float GetYaw() const override { return m_yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override { Init(); }
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_level; }
    float GetDistance() const { return m_distance; }

    float lookHeightExtra = 0.0f;
    CameraVec3 targetOffset{};

private:
    void SelectZoom(const AvatarCameraInput& input, int32_t gameType, const CameraVec3& t);
    // The designated player's character position (eating race); false without one.
    static bool DesignatedPosition(CameraVec3* out);

    int32_t m_kind;
    float m_distance = 0.0f;
    float m_yaw = 0.0f;
    float m_lookAhead = 0.0f;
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
