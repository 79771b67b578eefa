/*
 * Restores the fixed orbit, lets the manual control adjust it, then clamps the target and places
 * both cameras, all afresh each frame.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraNormal.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

using namespace avatar_camera;

void game_AvatarCameraNormal::Init()
{
    m_distance = 10.0f;
    m_lookAhead = -5.0f;
    m_yaw = 0.0f;
    m_pitch = 13.0f;
}

void game_AvatarCameraNormal::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    // Must come before the manual control: without this reset its adjustments would add up from
    // frame to frame.
    Init();
    ApplyManualControl(*input, m_yaw, m_pitch, m_distance);
    const CameraVec3 offset = Orbit(m_distance, m_pitch, m_yaw);
    CameraVec3 low, high;
    GetTrackBounds(&t, &low, &high);
    ClampInto(t, low, high);
    d.lookAt = {t.x, t.y + 1.0f, t.z + m_lookAhead};
    d.up = {0.0f, 1.0f, 0.0f};
    d.eye = Add(t, offset);
    d.aspect = kAspect;
    d.fieldOfView = 45.0f;
    d.secondLookAt = {0.0f, 1.0f, m_lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    // The same offset around the origin, so the manual control moves the second camera too.
    d.secondEye = offset;
}
