#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"

#include <algorithm>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

using Scene::Common::UI::game_TutorialBase;

namespace {

constexpr int32_t kButtonNext = 3;
constexpr int32_t kButtonForward = 10;
constexpr int32_t kButtonBack = 4;
constexpr int32_t kButtonBackAlt = 9;
constexpr float kFadeInStep = 1.0f / 12.0f;
constexpr float kFadeOutStep = 1.0f / 30.0f;

}  // namespace

RuleTutorialPanel::RuleTutorialPanel(std::unique_ptr<game_TutorialBase> pages) : tutorial(std::move(pages)) {}

RuleTutorialPanel::~RuleTutorialPanel() = default;

void RuleTutorialPanel::Open()
{
    if (tutorial) {
        tutorial->Setup();
        tutorial->active = 1;
        tutorial->state = tutorial->imagesLoaded != 0 ? game_TutorialBase::kFadeIn : game_TutorialBase::kRequestFiles;
    }
    active = 0;
    Clear();
    pageCount = tutorial ? static_cast<int32_t>(tutorial->pages.pageCount) : 1;
}

void RuleTutorialPanel::Clear()
{
    closing = 0;
    reserved[0] = reserved[1] = reserved[2] = 0;
    page = 0;
    alpha = 0.0f;
}

void RuleTutorialPanel::Update()
{
    if (active == 0)
        return;
    if (BattleInputRecord::IsOnlineBattle()) {
        active = 0;
        return;
    }
    if (tutorial && tutorial->imagesLoaded == 0) {
        tutorial->Update();
        return;
    }
    if (tutorial && tutorial->state == game_TutorialBase::kShowPages)
        tutorial->pages.Update();
    const int32_t last = std::max(pageCount - 1, 0);
    if (closing == 0) {
        if (IsKeyTrigger(pad, kButtonNext, "")) {
            if (page >= last)
                closing = 1;
            else
                page = std::min(page + 1, last);
        } else if (IsKeyTrigger(pad, kButtonForward, "")) {
            page = std::min(page + 1, last);
        } else if (IsKeyTrigger(pad, kButtonBack, "") || IsKeyTrigger(pad, kButtonBackAlt, "")) {
            page = std::max(page - 1, 0);
        }
    }
    if (closing == 0) {
        if (alpha < 1.0f)
            alpha = std::clamp(alpha + kFadeInStep, 0.0f, 1.0f);
        return;
    }
    alpha = std::clamp(alpha - kFadeOutStep, 0.0f, 1.0f);
    if (alpha <= 0.0f) {
        active = 0;
        Clear();
        // The page set is told it is closed: it stops showing.
        if (tutorial)
            tutorial->active = 0;
    }
}

void RuleTutorialPanel::Draw()
{
    if (active == 0 || !tutorial)
        return;
    if (tutorial->pages.turning == 0 && tutorial->pages.currentIndex != static_cast<uint32_t>(page))
        tutorial->pages.GoTo(static_cast<uint32_t>(page));
    tutorial->alpha = alpha;
    tutorial->Draw(kDrawLayer);
}

void RuleTutorialPanel::Release()
{
    if (tutorial)
        tutorial->Release();
}
