/*
 * Follows the eating race along x, resisting backward movement, and hands the finished target and
 * orbit to the inherited Place. Zoom counting and track limits apply only while no look-at effect
 * runs.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraDidaz.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

using namespace avatar_camera;

namespace {

ZoomValues DidazLevelValues(int32_t level)
{
    return level == 1 ? ZoomValues{8.0f, 1.0f, 40.0f} : ZoomValues{10.0f, 2.0f, 38.5f};
}

} // namespace

void game_AvatarCameraDidaz::Init()
{
    m_main = {10.0f, 0.0f, 5.0f, 18.0f};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
    m_zoom.level = 0;
    // Far behind the track, so the first follow point is not taken for a backward move.
    m_last = {-1000.0f, 0.0f, 0.0f};
}

void game_AvatarCameraDidaz::OnHistoryReset()
{
    Init();
    // Starts close at level 1; after 60 counted frames level 2 is set and blended in from it.
    m_zoom.Set(1, 1);
}

void game_AvatarCameraDidaz::Update(AvatarCameraInput*)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    if (d.lookAtEffect.counter < 1) {
        m_zoom.BeginFrame(2);
        if (m_zoom.counter >= 60)
            m_zoom.Set(2, m_zoom.level);  // every 60 frames the level is chosen again: 2
        const ZoomValues values =
            BlendZoom(DidazLevelValues(m_zoom.level), DidazLevelValues(m_zoom.previous), m_zoom.counter, 30);
        m_main.distance = values.distance, m_main.lookAhead = values.lookAhead, m_main.pitch = values.pitch;
        // Moving back passes 1 percent: from 20, a point at 10 gives 19.9.
        if (t.x < m_last.x)
            t.x = t.x * 0.01f + m_last.x * 0.99f;
        if (SequenceCounter() < 11) {
            t.y = m_last.y * 0.7f + t.y * 0.3f;
            t.x = m_last.x * 0.7f + t.x * 0.3f;
        }
        m_main.pitch = ClampPitch(m_main.pitch);
        CameraVec3 low, high;
        // Bounds depend on x, so they are read after the easing and applied last.
        GetTrackBounds(&t, &low, &high);
        ClampInto(t, low, high);
    } else {
        ZoomValues values = DidazLevelValues(m_zoom.level);
        LookAtFollow(d.lookAtEffect, m_last, t, values, DidazLevelValues(1), CameraLookAtEffect::kFixedPoint);
        m_main.distance = values.distance, m_main.lookAhead = values.lookAhead, m_main.pitch = values.pitch;
    }
    Place();
}
