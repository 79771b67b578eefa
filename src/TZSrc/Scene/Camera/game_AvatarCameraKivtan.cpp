/*
 * Scrolls a fixed orbit along the course. Each frame restores the constants, shifts and clamps the
 * target, and places the eye and look-at from the result, so the camera's own members carry
 * nothing from one frame to the next.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraKivtan.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

using namespace avatar_camera;

namespace {

constexpr int32_t kOrthoHeight = 1126;
// Without the run's manager the camera follows as far as a plain course.
constexpr float kDefaultViewDistance = 250.0f;

} // namespace

void game_AvatarCameraKivtan::Init()
{
    m_targetOffsetX = -1.6f;
    m_targetHeight = -2.9f;
    m_distance = 14.0f;
    m_pitch = 44.0f;
    m_yaw = 0.0f;
    m_orthoHeightExtra = 0;
}

void game_AvatarCameraKivtan::Update(AvatarCameraInput*)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    Init();
    const CameraVec3 offset = Orbit(m_distance, m_pitch, m_yaw);
    t.x += m_targetOffsetX;
    // The height is replaced, not offset, so the target's own height has no effect on the view.
    t.y = m_targetHeight;
    CameraVec3 low, high;
    GetTrackBounds(&t, &low, &high);
    const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
    // The track supplies only the lower x limit; the upper one is the run's view distance.
    // Clamping after the shift keeps the shifted point inside the limits.
    t.x = ClampTo(t.x, low.x, run != nullptr ? run->GetViewDistance() : kDefaultViewDistance);
    t.z = ClampTo(t.z, low.z, high.z);
    d.lookAt = {t.x, t.y + 1.0f, t.z + 7.0f};
    d.eye = Add(t, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
    SetOrthoHeight(kOrthoHeight + m_orthoHeightExtra);
    d.fieldOfView = 45.0f;
    d.secondEye = Orbit(10.0f, 18.0f, 0.0f);
    d.secondLookAt = {0.0f, 1.0f, 7.0f};
    d.secondUp = {0.0f, 1.0f, 0.0f};
}
