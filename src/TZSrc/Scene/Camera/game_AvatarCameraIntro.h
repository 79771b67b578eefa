#pragma once
// The match introductions (kinds 1, 7, 8, 10, 11 and 13): the framing follows the game
// type and the kind the manager was set to.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraIntro : public game_AvatarCamera {
public:
    // `kind`: the manager's camera kind for this camera's life.
    explicit game_AvatarCameraIntro(int32_t kind) : m_kind(kind) { Init(); }
    float GetYaw() const override { return m_main.yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override { Init(); }
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_zoom.level; }
    float GetDistance() const { return m_main.distance; }

    float lookHeightExtra = 0.0f;
    CameraVec3 targetOffset{};

private:
    void SelectZoom(const AvatarCameraInput& input, int32_t gameType, const CameraVec3& t);
    // The designated player's character position (eating race); false without one.
    static bool DesignatedPosition(CameraVec3* out);

    int32_t m_kind;
    CameraOrbit m_main;
    CameraZoomLevel m_zoom;
    CameraVec3 m_last{};
    CameraOrbit m_second;  // its look-ahead is never read
};
