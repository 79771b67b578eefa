/*
 * Builds the camera object for a requested kind, owns it, and passes each frame on to it through
 * the base class. SetMode swaps the camera, EnsureCamera fills an empty slot, and Update steps
 * whatever is there. A pointer from GetCamera is valid only until the next SetMode or Release, or
 * until the manager is destroyed.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraBasket.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraDidaz.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraDodge.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraIntro.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraKivtan.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraNormal.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraResult.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"

namespace {

std::unique_ptr<game_AvatarCamera> MakeCamera(int32_t kind)
{
    using M = game_AvatarCameraManager;
    // The introductions share one class, which needs the kind itself because its framing branches
    // on it.
    switch (kind) {
    case M::kNormal:
        return std::make_unique<game_AvatarCameraNormal>();
    case M::kIntro:
    case M::kIntroRedorore:
    case M::kIntroRedorore2:
    case M::kIntroBasket:
    case M::kIntroBasket2:
    case M::kIntroDidaz:
        return std::make_unique<game_AvatarCameraIntro>(kind);
    case M::kRun:
        return std::make_unique<game_AvatarCameraRun>();
    case M::kRunInGoal1:
        return std::make_unique<game_AvatarCameraRun_InGoal1>();
    case M::kRunInGoal2:
        return std::make_unique<game_AvatarCameraRun_InGoal2>();
    case M::kRunResult:
        return std::make_unique<game_AvatarCameraRun_Result>();
    case M::kDodge:
        return std::make_unique<game_AvatarCameraDodge>();
    case M::kBasket:
        return std::make_unique<game_AvatarCameraBasket>();
    case M::kDidaz:
        return std::make_unique<game_AvatarCameraDidaz>();
    case M::kKivtan:
        return std::make_unique<game_AvatarCameraKivtan>();
    case M::kTitle:
        return std::make_unique<game_AvatarCameraTitle>();
    case M::kResult:
        return std::make_unique<game_AvatarCameraResult>();
    default:
        return nullptr;  // kind 6 and kinds outside the table
    }
}

} // namespace

game_AvatarCameraManager::game_AvatarCameraManager() = default;

game_AvatarCameraManager::~game_AvatarCameraManager() = default;

// Asking for the current kind again also builds a new camera, so the state of the old one is lost.
void game_AvatarCameraManager::SetMode(int32_t kind)
{
    bool hadCamera = false;
    CameraVec3 eye;
    if (m_camera != nullptr) {
        hadCamera = true;
        // Copied by value while the old camera still exists; it is destroyed on the next line,
        // before its successor is made.
        eye = m_camera->Data().eye;
        m_camera.reset();
    }
    m_kind = kind;
    m_camera = MakeCamera(kind);
    if (m_camera != nullptr) {
        // Handed over before Activate, so that the activation already finds the old eye in place.
        // Without an old camera the new one keeps its own value.
        if (hadCamera)
            *m_camera->GetPreviousEye() = eye;
        m_camera->Activate();
    }
}

void game_AvatarCameraManager::EnsureCamera()
{
    // An existing camera of any kind is kept. The stored kind is not changed here, so GetMode
    // still reports the last SetMode.
    if (m_camera != nullptr)
        return;
    m_camera = std::make_unique<game_AvatarCameraNormal>();
    m_camera->Activate();
}

void game_AvatarCameraManager::Update(const CameraVec3* point, AvatarCameraInput* input)
{
    if (m_camera != nullptr)
        m_camera->Step(point, input);
}

game_AvatarCamera* game_AvatarCameraManager::GetCamera() const { return m_camera.get(); }

int32_t game_AvatarCameraManager::GetMode() const { return m_kind; }

// The kind stays stored, but the eye is gone: the next SetMode has nothing to hand over.
void game_AvatarCameraManager::Release() { m_camera.reset(); }
