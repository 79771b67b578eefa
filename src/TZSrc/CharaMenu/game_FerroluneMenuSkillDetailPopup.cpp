/*
 * Runs a popup made of three owned parts, a movie view, a description window and a close button,
 * under one window animation. The order is Setup, SetSkill, Open, then repeated Update and Draw;
 * Decide marks the popup as closing, and Update closes the window and the views together once the
 * button's clip has ended. The views keep their own animations, so opening, closing and updating
 * have to reach both of them to stay in step with the window.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillDetailPopup.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::CharaMenu {

namespace {

namespace pm = plat::math;
using Common::UI::game_DesignButton;
using design::kK;

constexpr float kDetailWindowSlices[4] = {400, 75, 52, 8};

} // namespace

// Only Destroy runs here, so an owner that needs the movie view released first calls Release
// before deletion.
game_FerroluneMenuSkillDetailPopup::~game_FerroluneMenuSkillDetailPopup() { Destroy(); }

void game_FerroluneMenuSkillDetailPopup::Setup()
{
    // Frees the parts of an earlier Setup, so it can run again. The skill given before is reset as
    // well, so SetSkill has to follow.
    Destroy();
    skill = CharaSkillRef();
    movieView = new game_FerroluneMenuSkillMovieView;
    movieView->Setup();
    descriptionWindow = new game_FerroluneMenuSkillDescriptionWindow;
    descriptionWindow->Setup();
    closeButton = new game_DesignButton;
    closeButton->Initialize(true);
    closeButton->Setup("GB_Close", game_DesignButton::kTypeNormal, 2, 0);
    closeButton->SetIconLayout(game_DesignButton::kIconLeftOfCentredLabel);
    closeButton->UpdateLayout();
    closeButton->PlayCommonAnimation(game_DesignButton::kClipPick, false);
    closing = 0;
    anim.Reset();
    opened = closed = 0;
}

void game_FerroluneMenuSkillDetailPopup::SetSkill(const CharaSkillRef& ref)
{
    // Before Setup there are no views, and only the popup's own copy is kept.
    skill = ref;
    if (movieView) {
        movieView->skill = ref;
        // A second opening for another skill asks for that skill's movie.
        movieView->started = 0;
    }
    if (descriptionWindow)
        descriptionWindow->SetSkill(ref);
}

void game_FerroluneMenuSkillDetailPopup::Open()
{
    if (closeButton)
        closeButton->PlayCommonAnimation(game_DesignButton::kClipPick, false);
    anim.Open();
    opened = closed = 0;
    if (movieView)
        movieView->Open();
    if (descriptionWindow)
        descriptionWindow->Open();
}

void game_FerroluneMenuSkillDetailPopup::Decide()
{
    if (closeButton)
        closeButton->PlayCommonAnimation(game_DesignButton::kClipSelect, false);
    closing = 1;
}

bool game_FerroluneMenuSkillDetailPopup::IsAnimating() const
{
    // The description window is not asked, and a pending Decide does not count: closing alone does
    // not make this true while the button's select clip plays.
    return anim.IsRunning() || (movieView && movieView->anim.IsRunning());
}

void game_FerroluneMenuSkillDetailPopup::Update()
{
    if (closeButton)
        closeButton->UpdateTree();
    // The closes start in one update and before the animations are stepped, so window and views go
    // through them together. Clearing closing keeps the close from being started again on the next
    // update.
    if (closing && (!closeButton || !closeButton->IsAnimationPlaying())) {
        anim.Close();
        if (movieView)
            movieView->Close();
        if (descriptionWindow)
            descriptionWindow->Close();
        closing = 0;
    }
    if (movieView)
        movieView->Update();
    if (descriptionWindow)
        descriptionWindow->Update();
    anim.Step();
    opened = anim.opened;
    closed = anim.closed;
}

void game_FerroluneMenuSkillDetailPopup::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const bool opening = anim.IsOpening();
    const uint8_t alpha = anim.Alpha();

    DrawPopupShade(anim, depth, layer);
    const float scale = opening ? anim.scale : 1.0f;
    canvas.NineSlice("Common_PopBg1.hip", anim.PlaceX(x + 255.0f * kK), anim.PlaceY(y + 40.0f * kK), 1410.0f * kK,
                     1000.0f * kK, kDetailWindowSlices, scale, scale,
                     MakeStyle(depth, layer, opening ? kCanvasWhite : WithAlpha(kCanvasWhite, alpha)));
    // The Korean title sits 3 px lower, at 83 instead of 80.
    const float lift = CSaveDataManager::GetInstance()->GetLanguage() == kKorean ? 3.0f : 0.0f;
    canvas.Text("KIV_SkillDetail", false, anim.PlaceX(x + 960.0f * kK), anim.PlaceY(y + (80.0f + lift) * kK),
                TextAlign::kCentre, 1.0f, 1.0f, MakeStyle(depth - 0.01f, layer, WithAlpha(kCanvasWhite, alpha)));
    // The views get positions without PlaceX or PlaceY, since they run their own animation;
    // placing them here too would add the popup's movement to theirs.
    if (movieView)
        movieView->Draw(x + 640.0f * kK, y + 138.0f * kK, depth - 0.01f, layer);
    if (descriptionWindow)
        descriptionWindow->Draw(x + 320.0f * kK, y + 515.0f * kK, depth - 0.01f, layer);
    if (closeButton) {
        pm::Matrix m = pm::Translation(640.0f, anim.PlaceY(y + 954.0f * kK), 0.0f);
        if (opening)
            m = pm::Scaling(anim.scale, anim.scale, 1.0f) * m;
        closeButton->DrawWithDepth(m, depth - 0.01f, layer, opening ? 1.0f : float(anim.closeAlpha) / 255.0f);
    }
}

void game_FerroluneMenuSkillDetailPopup::Destroy()
{
    if (movieView)
        movieView->Destroy();
    delete movieView;
    delete descriptionWindow;
    delete closeButton;
    movieView = nullptr;
    descriptionWindow = nullptr;
    closeButton = nullptr;
}

void game_FerroluneMenuSkillDetailPopup::Release()
{
    // The movie view must still exist for its own Release, so this comes before Destroy deletes
    // it.
    if (movieView)
        movieView->Release();
    Destroy();
}

} // namespace Scene::CharaMenu
