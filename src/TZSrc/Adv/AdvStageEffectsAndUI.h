#pragma once
// The part of the story scene's stage that the effect, chapter title and staff roll
// commands reach: the scene reference's effect manager and story UI manager. A manager the
// reference does not hold (no scene playing, no staff roll file yet) takes nothing.
#include "AdvSrc/AdvLib/AdvStage.h"

namespace Scene::Adv {

class AdvStageEffectsAndUI : public advlib::AdvStage {
public:
    void PlayEffect(const advlib::AdvEffectRequest& request) override;
    void StopAllEffects() override;
    void StopEffectByHandle(const char* handle) override;
    void ShowChapterTitle(const char* title, int32_t variant, int32_t frames) override;
    void ShowStaffroll() override;
    void PlayStaffroll(const char* name, int32_t value) override;
    void EndStaffroll(int32_t value) override;
    // ---- the message window's chapter title ----
    void SetUpWindowTitle(const char* title, int32_t variant, float yOffset) override;
    void ShowWindowTitle() override;
    void HideWindowTitle() override;
    void DrawWindowTitle() override;
    // ---- end of the message window's chapter title ----
};

} // namespace Scene::Adv
