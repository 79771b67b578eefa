/*
 * Turns effect, title and staff roll commands into calls on the scene's effect manager and story
 * UI manager, looked up anew on each call and skipped when null. An effect request is first
 * repacked into an initializer. The two titles are linked: showing the window title hides an
 * active scene title and passes on whether there was one.
 */
#include "TZSrc/Adv/AdvStageEffectsAndUI.h"

#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"

namespace Scene::Adv {

void AdvStageEffectsAndUI::PlayEffect(const advlib::AdvEffectRequest& request)
{
    AdvEffectObjectManager* effects = AdvSceneReference::GetInstance().effectManager;
    if (effects == nullptr)
        return;
    // At the position, or following the character at it as the offset.
    AdvEffectObjectInitializer initializer;
    if (request.follow[0] != '\0') {
        CopyString32(initializer.follow, request.follow);
        // The size copied is the destination's, so the request's position must be at least as
        // large as followOffset here and as position below.
        std::memcpy(initializer.followOffset, request.position, sizeof initializer.followOffset);
    } else {
        std::memcpy(initializer.position, request.position, sizeof initializer.position);
    }
    initializer.repeat = request.repeat ? 1 : 0;
    // Only a repeating effect gets a handle. A one-shot passes null and an empty call parameter,
    // so StopEffectByHandle has no handle to find it by.
    const char* handle = request.repeat ? request.handle : nullptr;
    // The effects it calls go on under its handle (see AdvEffectObject).
    CopyString32(initializer.callParam, handle != nullptr ? handle : "");
    effects->CreateEffect(request.name, &initializer, handle);
}

void AdvStageEffectsAndUI::StopAllEffects()
{
    if (AdvEffectObjectManager* effects = AdvSceneReference::GetInstance().effectManager)
        effects->StopAll();
}

void AdvStageEffectsAndUI::StopEffectByHandle(const char* handle)
{
    if (AdvEffectObjectManager* effects = AdvSceneReference::GetInstance().effectManager)
        effects->FinishEffect(handle);
}

void AdvStageEffectsAndUI::ShowChapterTitle(const char* title, int32_t variant, int32_t frames)
{
    AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager;
    if (ui == nullptr)
        return;
    // Setup runs before ShowFor, so the title starts its frames with the new text and variant.
    ui->GetChapterTitle().Setup(title, variant);
    ui->GetChapterTitle().ShowFor(frames);
}

// The roll can be null while the UI manager exists, so these three staff roll methods test both
// pointers; the titles come as references and need no second test.
void AdvStageEffectsAndUI::ShowStaffroll()
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
        if (UI::AdvStaffrollUI* roll = ui->GetStaffroll())
            roll->SetActive(true);
}

void AdvStageEffectsAndUI::PlayStaffroll(const char* name, int32_t value)
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
        if (UI::AdvStaffrollUI* roll = ui->GetStaffroll())
            roll->PlayBlock(name, value);
}

void AdvStageEffectsAndUI::EndStaffroll(int32_t value)
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
        if (UI::AdvStaffrollUI* roll = ui->GetStaffroll())
            roll->ShowLastNode(value);
}

// ---- the message window's chapter title ----

void AdvStageEffectsAndUI::SetUpWindowTitle(const char* title, int32_t variant, float yOffset)
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager) {
        ui->GetWindowTitle().Setup(title, variant);
        ui->GetWindowTitle().SetYOffset(yOffset);
    }
}

void AdvStageEffectsAndUI::ShowWindowTitle()
{
    AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager;
    if (ui == nullptr)
        return;
    // Read before HideTitle, because hiding may change what IsActive returns and Show needs the
    // earlier state.
    const bool sceneTitle = ui->GetChapterTitle().IsActive();
    if (sceneTitle)
        ui->HideTitle();
    ui->GetWindowTitle().Show(sceneTitle);
}

void AdvStageEffectsAndUI::HideWindowTitle()
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
        ui->GetWindowTitle().Hide(false);
}

void AdvStageEffectsAndUI::DrawWindowTitle()
{
    if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
        ui->DrawWindowTitle();
}

// ---- end of the message window's chapter title ----

} // namespace Scene::Adv
