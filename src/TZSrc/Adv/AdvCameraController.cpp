/*
 * Drives the story camera's look-at point and field of view frame by frame. Scripts start a move,
 * a zoom or a shake, each with its own frame counter, so the three run side by side. PrepareUpdate
 * advances them and writes the look-at point as base point plus shake offset; the shake never
 * enters the base point, so it leaves no drift behind. The manager owns the controller, makes it
 * current in Init and returns it to rest in Reset.
 */
#include "TZSrc/Adv/AdvCameraController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Adv {

namespace {

constexpr float kOrthoHeight = 1080.0f;
constexpr int32_t kRandomStream = 0;

void Copy(float to[3], const float from[3]) { std::memcpy(to, from, sizeof(float) * 3); }

} // namespace

// The count decides how a move or zoom begins. A MoveTo of -1 gets 0 frames and jumps to its
// target at the next step; a ZoomTo of -1 also gets 0 and leaves the field of view alone, since
// its counter has nothing to run through.
int32_t AdvCameraController::Duration(int32_t frames)
{
    if (frames < 0)
        return 0;
    return frames <= 1 ? 1 : frames;
}

void AdvCameraController::ControllerOp1()
{
    QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(m_handle);
    if (camera == nullptr) {
        WriteAssertLog("Not found QX_CCamera. handle[0x%8x]", uint32_t(m_handle));
        return;
    }
    camera->orthoBlend = 0.0f;
    camera->viewHeight = kOrthoHeight;
    camera->viewWidth = m_state.aspect * kOrthoHeight;
}

void AdvCameraController::MoveTo(int32_t frames, const float point[3])
{
    m_moveMode = kMoveToPoint;
    // A move starts from wherever the base point is now, so one that interrupts another continues
    // without a jump. The easing is left as set; StopMove puts it back to linear.
    Copy(m_moveFrom, m_basePoint);
    Copy(m_moveTo, point);
    m_followed = nullptr;
    m_moveFrame = 0;
    m_moveFrames = Duration(frames);
}

void AdvCameraController::Follow(int32_t frames, const float* point)
{
    // MoveTo resets the mode and the followed pointer, so both are set after it. The pointer
    // itself is kept and read every step: the point must live as long as it is followed.
    MoveTo(frames, point);
    m_moveMode = kMoveFollow;
    m_followed = point;
}

void AdvCameraController::SetEasing(int32_t kind, float gain)
{
    m_easeKind = kind;
    m_easeGain = gain;
}

void AdvCameraController::StopMove()
{
    m_moveMode = kMoveIdle;
    std::memset(m_moveFrom, 0, sizeof m_moveFrom);
    std::memset(m_moveTo, 0, sizeof m_moveTo);
    m_moveFrame = 0;
    m_moveFrames = 0;
    m_followed = nullptr;
    m_easeKind = kEaseLinear;
}

void AdvCameraController::SetBasePoint(const float point[3]) { Copy(m_basePoint, point); }

void AdvCameraController::ZoomTo(int32_t frames, float fov)
{
    m_zoomFrom = m_state.fovDegrees;
    m_zoomTo = fov;
    m_zoomFrames = Duration(frames);
    m_zoomFrame = 0;
}

void AdvCameraController::ClearZoom()
{
    m_zoomFrom = m_zoomTo = 0.0f;
    m_zoomFrame = m_zoomFrames = 0;
}

void AdvCameraController::StartRandomShake(int32_t frames, const float amplitude[3])
{
    // A count of 0 leaves a running shake untouched. A negative count becomes 0 frames, which ends
    // the shake at the next step.
    if (frames == 0)
        return;
    m_shakeMode = kShakeRandom;
    m_shakeFrames = std::max(frames, 0);
    m_shakeFrame = 0;
    Copy(m_shakeAmplitude, amplitude);
    m_shakeSpeed = 0.0f;
}

void AdvCameraController::StartSineShake(int32_t frames, const float amplitude[3], float speed)
{
    if (frames == 0)
        return;
    m_shakeMode = kShakeSine;
    m_shakeFrames = std::max(frames, 0);
    m_shakeFrame = 0;
    Copy(m_shakeAmplitude, amplitude);
    // 0 means 1, values from 1 to 179 are kept, and everything else, such as 0.5, -3 or 200,
    // becomes 179.
    if (speed == 0.0f)
        m_shakeSpeed = 1.0f;
    else if (speed >= 1.0f && speed <= float(kMaxSineSpeed))
        m_shakeSpeed = speed;
    else
        m_shakeSpeed = float(kMaxSineSpeed);
}

void AdvCameraController::StopShake()
{
    m_shakeMode = kShakeNone;
    std::memset(m_shakeOffset, 0, sizeof m_shakeOffset);
    std::memset(m_shakeAmplitude, 0, sizeof m_shakeAmplitude);
    m_shakeSpeed = 0.0f;
    m_shakeFrame = m_shakeFrames = 0;
}

void AdvCameraController::StepMove()
{
    // Arrival is handled one step after the last blend: a 2-frame move gives t 0.5, then 1, and
    // the third step copies the exact target and stops. A follow does not end here; with its
    // counter full it goes on tracking the point.
    if (m_moveMode == kMoveToPoint && m_moveFrame == m_moveFrames) {
        Copy(m_basePoint, m_moveTo);
        StopMove();
        return;
    }
    if (m_moveMode == kMoveFollow && m_followed != nullptr)
        Copy(m_moveTo, m_followed);
    if (m_moveFrame < m_moveFrames)
        ++m_moveFrame;
    float t = m_moveFrames != 0 ? float(m_moveFrame) / float(m_moveFrames) : 0.0f;
    if (m_easeKind == kEaseSigmoid)
        t = SigmoidLerp(0.0f, 1.0f, t, m_easeGain);
    else if (m_easeKind != kEaseLinear)
        t = 0.0f;
    for (int i = 0; i < 3; ++i)
        m_basePoint[i] = m_moveFrom[i] * (1.0f - t) + m_moveTo[i] * t;
}

void AdvCameraController::StepShake()
{
    if (m_shakeFrame < m_shakeFrames)
        ++m_shakeFrame;
    // The last counted frame already clears the offset: a 3-frame shake moves the camera for 2
    // frames, a 1-frame shake not at all.
    if (m_shakeFrame >= m_shakeFrames) {
        StopShake();
        return;
    }
    float s = 0.0f;
    if (m_shakeMode == kShakeSine) {
        // The speed is in whole degrees per frame, its fraction dropped. At speed 90 the frames
        // give 90, 180, 270 and 0 degrees, so s runs 1, 0, -1, 0. The 64-bit product cannot
        // overflow before the remainder is taken.
        const int32_t angle = int32_t((int64_t(m_shakeFrame) * int64_t(m_shakeSpeed)) % 360);
        s = std::sin(float(angle) * 2.0f * std::numbers::pi_v<float> / 360.0f);
    } else {
        // A weight t in [0, 1] blends -1 and +1: the random shake spans what the sine does.
        const float t = float(uint32_t(GetRand(kRandomStream)) % 10001u) / 10000.0f;
        // A remainder of 7500 gives t 0.75 and s 0.5. One s serves all three axes, so the shake
        // runs along the amplitude's direction.
        s = -1.0f * (1.0f - t) + 1.0f * t;
    }
    for (int i = 0; i < 3; ++i)
        m_shakeOffset[i] = s * m_shakeAmplitude[i];
}

void AdvCameraController::PrepareUpdate()
{
    // Disabled, the counters stand still, and a move, zoom or shake resumes where it was.
    if (!m_enabled)
        return;
    if (m_moveMode != kMoveIdle)
        StepMove();
    if (m_zoomFrame < m_zoomFrames) {
        ++m_zoomFrame;
        const float t = float(m_zoomFrame) / float(m_zoomFrames);
        m_state.fovDegrees = m_zoomFrom * (1.0f - t) + m_zoomTo * t;
    }
    if (m_shakeMode != kShakeNone)
        StepShake();
    for (int i = 0; i < 3; ++i)
        m_lookAt[i] = m_basePoint[i] + m_shakeOffset[i];
}

AdvCameraControllerManager::AdvCameraControllerManager() : m_controller(std::make_unique<AdvCameraController>(0, 1)) {}

// The body runs before m_controller is destroyed, so the base is not left with a pointer to a dead
// controller.
AdvCameraControllerManager::~AdvCameraControllerManager() { SetController(nullptr); }

int AdvCameraControllerManager::Init()
{
    SetController(m_controller.get());
    return 1;
}

// The field of view is not put back: ClearZoom drops the running zoom and keeps the value it had
// reached.
void AdvCameraControllerManager::Reset()
{
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    m_controller->SetBasePoint(origin);
    m_controller->StopMove();
    m_controller->ClearZoom();
    m_controller->StopShake();
}

} // namespace Scene::Adv
