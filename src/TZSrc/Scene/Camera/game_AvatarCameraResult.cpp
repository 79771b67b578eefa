/*
 * Frames the track-bounded target from a fixed pitch, moved by a fixed offset. The title camera
 * inherits the whole update and differs only in the pitch and offset its Init sets.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraResult.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

using namespace avatar_camera;

void game_AvatarCameraResult::Init()
{
    m_distance = 10.0f;
    m_pitch = 15.4f;
    m_lookAhead = 5.0f;
    m_targetOffset = {0.02f, -0.04f, 1.4f};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
    m_zoom.level = 0;
    m_last = {-1000.0f, 0.0f, 0.0f};
}

void game_AvatarCameraTitle::Init()
{
    // The base values come first because the lines below override two of them; in the other order
    // the title would get the result's angle.
    game_AvatarCameraResult::Init();
    m_pitch = 23.44f;
    m_targetOffset = {1.34f, 2.08f, -5.19f};
}

void game_AvatarCameraResult::OnHistoryReset()
{
    // This call is virtual, so a title camera gets its own pitch and offset back here.
    Init();
    m_zoom.Set(1, 1);
}

void game_AvatarCameraResult::Update(AvatarCameraInput*)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    m_zoom.BeginFrame(1);
    // The race levels' distance and look-ahead; the level never leaves 1.
    static constexpr float kDistance[] = {8.0f, 8.0f, 10.0f, 14.0f, 20.0f};
    static constexpr float kLookAhead[] = {3.0f, 3.0f, 5.0f, 7.0f, 10.0f};
    // Init leaves the level at 0, which is read as 1 here: distance 8 and look-ahead 3 then
    // replace Init's 10 and 5.
    const int32_t level = m_zoom.level >= 1 && m_zoom.level <= 4 ? m_zoom.level : 1;
    m_distance = kDistance[level];
    m_lookAhead = kLookAhead[level];

    CameraVec3 low, high;
    GetTrackBounds(&t, &low, &high);
    ClampInto(t, low, high);
    const CameraVec3 offset = Orbit(m_distance, m_pitch, 0.0f);
    // The offset is added after the clamp, so the framed point may lie outside the bounds, while
    // the saved target does not include it.
    const CameraVec3 p = Add(t, m_targetOffset);
    d.lookAt = {p.x, p.y + 1.0f, p.z + m_lookAhead};
    d.eye = Add(p, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    m_last = t;
}
