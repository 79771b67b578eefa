#pragma once
// The race's avatar cameras: the runners' follow with four zoom levels (kind 2), the two
// finish cameras that play the stage's paths (kinds 3 and 4) and the result framing
// (kind 5).
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

class game_AvatarCameraRun : public game_AvatarCamera {
public:
    game_AvatarCameraRun() { Init(); }
    float GetYaw() const override { return m_main.yaw; }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override;
    void Reserved6(int32_t) override {}

    int32_t GetZoomLevel() const { return m_zoom.level; }
    int32_t GetPreviousLevel() const { return m_zoom.previous; }
    int32_t GetLevelCounter() const { return m_zoom.counter; }
    const CameraOrbit& GetOrbit() const { return m_main; }

protected:
    void RaceFollow(const AvatarCameraInput& input, CameraVec3& t);
    // Eye, look-at and the second camera around the target; the target becomes the last.
    void Place();

    CameraOrbit m_main{};
    CameraOrbit m_second{};
    CameraZoomLevel m_zoom;
    CameraVec3 m_last{};
};

// The first finish camera: the stage's first path from key 10, the look-at drawn towards
// the rule's focus point by its weight.
class game_AvatarCameraRun_InGoal1 : public game_AvatarCamera {
public:
    game_AvatarCameraRun_InGoal1() { Init(); }
    void Init() override { m_start = true; }
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override { Init(); }
    void Reserved6(int32_t) override {}

private:
    bool m_start = true;
};

// The second finish camera: follows the leader along the line until it comes within 5 of
// the second path's first key, blends onto that key in 6 frames (the goal is then shown),
// and plays the path from key 1.
class game_AvatarCameraRun_InGoal2 : public game_AvatarCamera {
public:
    game_AvatarCameraRun_InGoal2() { Init(); }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override;
    void Reserved6(int32_t) override {}

    float GetBlend() const { return m_blend; }

private:
    CameraOrbit m_main{};
    CameraOrbit m_second{};
    CameraZoomLevel m_zoom;
    bool m_start = true;
    bool m_hasGoalKey = false;
    CameraPathKey m_blendStart{};
    CameraPathKey m_goalKey{};
    float m_blend = 0.0f;
    bool m_pathStart = true;
};

// The result framing of a race (also used by other game types' results).
class game_AvatarCameraRun_Result : public game_AvatarCamera {
public:
    game_AvatarCameraRun_Result() { Init(); }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override { Init(); }
    void Reserved6(int32_t) override {}

private:
    CameraOrbit m_main{};
    CameraOrbit m_second{};
};
