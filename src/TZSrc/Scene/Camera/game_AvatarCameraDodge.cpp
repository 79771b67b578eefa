/*
 * Films dodgeball with a camera that slides only along x, within a narrow range around the court's
 * centre. SelectZoom runs first because it may shrink the target as well as set the orbit; Update
 * then eases x from m_last, adds manual control and writes both cameras.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraDodge.h"

#include <cmath>

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

using namespace avatar_camera;

namespace {

constexpr int32_t kLevelHold = 30;  // frames before the level is chosen again
constexpr int32_t kLevelBlend = 10;
constexpr float kOrthoBlend = 0.92f;

// Dodgeball zoom levels; level 0 (none yet) reads as level 1.
ZoomValues DodgeLevelValues(int32_t level)
{
    switch (level) {
    case 2:
    case 3:
        return {10.5f, 0.0f, 25.0f};
    case 4:
        return {14.0f, 0.0f, 25.0f};
    default:
        return {6.0f, 5.0f, 25.0f};
    }
}

float ShrinkComponent(float v)
{
    // A tenth of the value, snapped to zero when small: 8 gives 0.8, but 0.9 gives 0.
    v /= 10.0f;
    return std::fabs(v) <= 0.1f ? 0.0f : v;
}

} // namespace

void game_AvatarCameraDodge::Init()
{
    m_main = {7.0f, 0.0f, -3.0f, 17.0f};
    m_zoom.Set(2, 2);
    m_last = {};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
}

void game_AvatarCameraDodge::SelectZoom(CameraVec3& t)
{
    m_zoom.BeginFrame(1);
    if (m_zoom.counter >= kLevelHold) {
        CameraLookAtEffect& effect = Data().lookAtEffect;
        int32_t level = 2;
        // This effect is counted upwards here, and only on frames past the hold. Entering level 4
        // restarts the zoom count, so the effect then waits until that reaches 30. When it ends,
        // clearing kind lets the next frame choose level 2.
        if (effect.kind == CameraLookAtEffect::kPointOrOrigin) {
            t = {ShrinkComponent(t.x), ShrinkComponent(t.y), ShrinkComponent(t.z)};
            effect.counter += 1;
            if (effect.counter >= effect.duration)
                effect.counter = effect.kind = 0;
            level = 4;
        }
        m_zoom.Change(level);
    }
    const ZoomValues values =
        BlendZoom(DodgeLevelValues(m_zoom.level), DodgeLevelValues(m_zoom.previous), m_zoom.counter, kLevelBlend);
    m_main.distance = values.distance;
    m_main.lookAhead = values.lookAhead;
    m_main.pitch = values.pitch;
}

void game_AvatarCameraDodge::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    SelectZoom(t);
    const float dx = t.x - m_last.x;
    // Together with the second blend below, level 2 or 4 moves by 0.045 of dx per frame.
    t.x = m_last.x + dx * (m_zoom.level == 1 ? 0.5f : 0.05f);
    if (m_zoom.level == 1)
        t.x = m_last.x * 0.15f + t.x * 0.85f;
    else
        t.x = t.x * 0.9f + m_last.x * 0.1f;
    // Replaces the easing above, working from the unsmoothed dx: a gap of 2 moves x by 0.3. dx is
    // signed, so moves towards -x use 0.1.
    if (InSubPhases123())
        t.x = m_last.x + dx * (dx < 1.0f ? 0.1f : 0.15f);
    ApplyManualControl(*input, m_main.yaw, m_main.pitch, m_main.distance);
    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    const float range = m_zoom.level == 1 ? 100.0f : 3.0f;
    t.x = ClampTo(t.x, -range, range);
    t.y = 0.0f;
    t.z = 0.0f;
    float k = 1.0f;
    if (InSubPhase(kSubCountdown)) {
        // The countdown drifts the view to the centre by 2 percent per frame in x and z, while
        // heights are set at once. Zeroing the target also makes m_last zero, so play starts from
        // the centre.
        k = 0.02f;
        t = {};
    }
    d.lookAt = {d.lookAt.x * (1.0f - k) + t.x * k, t.y + 1.0f, d.lookAt.z * (1.0f - k) + (t.z + m_main.lookAhead) * k};
    d.up = {0.0f, 1.0f, 0.0f};
    d.eye = {d.eye.x * (1.0f - k) + (t.x + offset.x) * k, t.y + offset.y,
             d.eye.z * (1.0f - k) + (t.z + offset.z) * k};
    d.aspect = kAspect;
    // The second camera orbits the origin, not the target, and borrows the main camera's
    // look-ahead.
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_main.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    m_last = t;
    SetOrthoBlend(kOrthoBlend);
    d.fieldOfView = d.fieldOfView * 0.85f + 10.5f;  // settles at 70
}
