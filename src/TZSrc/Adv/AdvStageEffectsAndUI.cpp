#include "TZSrc/Adv/AdvStageEffectsAndUI.h"

#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"

namespace Scene::Adv {

void AdvStageEffectsAndUI::PlayEffect(const advlib::AdvEffectRequest& request)
{
    AdvEffectObjectManager* effects = AdvSceneReference::GetInstance().effectManager;
    if (effects == nullptr)
        return;
    // Placed at the position; following a character comes with the story's own effect
    // objects, which the effect manager does not make yet.
    Common::Object::Effect::EffectObjectInitializer initializer;
    for (int i = 0; i < 3; ++i)
        initializer.position[i] = request.position[i];
    effects->CreateEffect(request.name, &initializer, request.repeat ? request.handle : nullptr);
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
    ui->GetChapterTitle().Setup(title, variant);
    ui->GetChapterTitle().ShowFor(frames);
}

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
