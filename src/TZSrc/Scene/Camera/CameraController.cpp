/*
 * Carries camera state between a controller's own copy and the engine cameras, and computes the
 * orbit framing of the base 3D controller. Each frame the manager's Update passes the current
 * controller to StepController, whose Update call fills the state copies and whose ApplyToCamera
 * call then writes them out. Handles are looked up again on every transfer, so no camera pointer
 * is kept between frames. The base 3D controller carries a second state for its reference camera
 * the same way, but only once the main camera was found.
 */
#include "TZSrc/Scene/Camera/CameraController.h"

#include <cmath>
#include <numbers>

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Common::Camera {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

void Add(const float a[3], const float b[3], float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + b[i];
}

QX_CCamera* FindCamera(int32_t handle, int32_t reportedHandle)
{
    QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(handle);
    if (!camera)
        WriteAssertLog("Not found QX_CCamera. handle[0x%8x]", uint32_t(reportedHandle));
    return camera;
}

} // namespace

// With distance 10 and pitch 18, yaw 0 gives about (0, 3.09, -9.51) and yaw 90 about (-9.51, 3.09,
// 0): a positive pitch lifts the eye, the yaw swings it round the y axis.
void OrbitOffset(float distance, float pitchDegrees, float yawDegrees, float out[3])
{
    const float p = pitchDegrees * kDegreesToRadians, y = yawDegrees * kDegreesToRadians;
    // (0, 0, -d) times the rotation about x: (0, d sin p, -d cos p); then about y.
    const float x0 = 0.0f, y0 = distance * std::sin(p), z0 = -distance * std::cos(p);
    out[0] = x0 * std::cos(y) + z0 * std::sin(y);
    out[1] = y0;
    out[2] = -x0 * std::sin(y) + z0 * std::cos(y);
}

bool CameraController::Write(int32_t handle, const CameraState& state, int32_t reportedHandle)
{
    QX_CCamera* camera = FindCamera(handle, reportedHandle);
    if (!camera)
        return false;
    for (int i = 0; i < 3; ++i) {
        camera->eye[i] = state.eye[i];
        // The camera holds a look-at point but the state a vector from the eye, so the eye is
        // added here and taken off again in Read.
        camera->target[i] = state.eye[i] + state.look[i];
        camera->up[i] = state.up[i];
    }
    camera->aspect = state.aspect;
    camera->fovY = state.fovDegrees * (2.0f * std::numbers::pi_v<float>) / 360.0f;
    camera->Update();
    return true;
}

bool CameraController::Read(int32_t handle, CameraState& state, int32_t reportedHandle)
{
    const QX_CCamera* camera = FindCamera(handle, reportedHandle);
    if (!camera)
        return false;
    for (int i = 0; i < 3; ++i) {
        state.eye[i] = camera->eye[i];
        state.look[i] = camera->target[i] - camera->eye[i];
        state.up[i] = camera->up[i];
    }
    state.aspect = camera->aspect;
    state.fovDegrees = camera->fovY * 360.0f / (2.0f * std::numbers::pi_v<float>);
    return true;
}

void CameraController::ApplyToCamera() { Write(m_handle, m_state, m_handle); }

void CameraController::ReadFromCamera() { Read(m_handle, m_state, m_handle); }

Base3DCameraController::Base3DCameraController(int32_t handle, int32_t referenceHandle)
    : CameraController(handle), m_referenceHandle(referenceHandle)
{
    m_state.fovDegrees = 45.0f;
    m_referenceState.aspect = 1.7777778f;
    m_referenceState.fovDegrees = 120.0f;
}

void Base3DCameraController::Update()
{
    // Runs before the orbits and the focus are read, so a subclass can still change them for this
    // frame.
    PrepareUpdate();
    float offset[3];
    OrbitOffset(m_main.distance, m_main.pitch, m_main.yaw, offset);
    const float* focus = GetFocus();
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    if (!focus)
        focus = zero;
    Add(focus, offset, m_state.eye);
    // With the default orbit and a focus at the origin the eye is about (0, 3.09, -9.51) and the
    // look-at point (0, 1, 5), so look becomes about (0, -2.09, 14.51).
    const float lookAt[3] = {focus[0], focus[1] + 1.0f, focus[2] + m_main.depthShift};
    for (int i = 0; i < 3; ++i) {
        m_state.look[i] = lookAt[i] - m_state.eye[i];
        m_state.up[i] = i == 1 ? 1.0f : 0.0f;
    }

    float reference[3];
    OrbitOffset(m_reference.distance, m_reference.pitch, m_reference.yaw, reference);
    for (int i = 0; i < 3; ++i) {
        m_referenceState.eye[i] = reference[i];
        m_referenceState.look[i] = (i == 1 ? 1.0f : 0.0f) - reference[i];
        m_referenceState.up[i] = i == 1 ? 1.0f : 0.0f;
    }
}

void Base3DCameraController::ApplyToCamera()
{
    if (!Write(m_handle, m_state, m_handle))
        return;
    Write(m_referenceHandle, m_referenceState, m_handle);
}

void Base3DCameraController::ReadFromCamera()
{
    if (!Read(m_handle, m_state, m_handle))
        return;
    Read(m_referenceHandle, m_referenceState, m_handle);
}

void StepController(CameraController* controller)
{
    if (!controller)
        return;
    controller->Update();
    controller->ApplyToCamera();
}

struct CameraControllerManager::Data {
    CameraController* current = nullptr;
};

CameraControllerManager::CameraControllerManager() : m_data(std::make_unique<Data>()) {}
CameraControllerManager::~CameraControllerManager() = default;

int CameraControllerManager::Update()
{
    if (m_data->current)
        StepController(m_data->current);
    return 1;
}

void CameraControllerManager::SetController(CameraController* controller)
{
    // The old controller leaves while it is still the current one, and the new one is stored
    // before its ControllerOp1 runs, so GetController names the controller being called in both
    // cases. Setting the same controller again runs both calls on it; null empties the slot.
    if (m_data->current)
        m_data->current->ControllerOp2();
    m_data->current = controller;
    if (controller)
        controller->ControllerOp1();
}

CameraController* CameraControllerManager::GetController() const { return m_data->current; }

} // namespace Scene::Common::Camera
