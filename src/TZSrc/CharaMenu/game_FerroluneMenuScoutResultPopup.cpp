/*
 * Runs a confirmation popup whose window, text, figure and button follow one PopupAnimation. Setup
 * makes the button, SetCharacterSet supplies the figure, and Open starts the animation. Decide
 * only marks the popup as closing; Update starts the real close when the button's clip has ended,
 * then steps the animation and copies its flags for the owner. The popup owns the button but not
 * the set or the figure, which it never deletes.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuScoutResultPopup.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuNames.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::CharaMenu {

namespace {

namespace pm = plat::math;
using Common::UI::game_DesignButton;

constexpr float kWindowSlices[4] = {56, 56, 16, 16};
constexpr float kFigureScale = 2.4f;

} // namespace

// Defined here because the header only forward-declares the button, and delete needs the complete
// type.
game_FerroluneMenuScoutResultPopup::~game_FerroluneMenuScoutResultPopup() { delete okButton; }

void game_FerroluneMenuScoutResultPopup::Setup()
{
    character = 0;
    // A repeated Setup replaces the button instead of leaking the old one.
    delete okButton;
    okButton = new game_DesignButton;
    okButton->Initialize(true);
    // Type 0, icon 4; the icon stands left of the centred label.
    okButton->Setup("GB_OK", game_DesignButton::kTypeNormal, 4, 0);
    okButton->SetIconLayout(game_DesignButton::kIconLeftOfCentredLabel);
    okButton->UpdateLayout();
    okButton->PlayCommonAnimation(game_DesignButton::kClipPick, false);
    closing = 0;
    characterSet = nullptr;
    figure = nullptr;
    anim.Reset();
    opened = closed = 0;
}

void game_FerroluneMenuScoutResultPopup::SetCharacterSet(TeamCharacterSet* set)
{
    characterSet = set;
    figure = set ? set->GetCharacter(kFigureTeam, kFigureMember) : nullptr;
}

void game_FerroluneMenuScoutResultPopup::Open()
{
    // Puts the button back on its pick clip, since an earlier Decide left it on the select clip.
    if (okButton)
        okButton->PlayCommonAnimation(game_DesignButton::kClipPick, false);
    anim.Open();
    opened = closed = 0;
}

void game_FerroluneMenuScoutResultPopup::Decide()
{
    if (okButton)
        okButton->PlayCommonAnimation(game_DesignButton::kClipSelect, false);
    closing = 1;
}

void game_FerroluneMenuScoutResultPopup::Update()
{
    if (okButton)
        okButton->UpdateTree();
    // Tested after UpdateTree, so the clip has already advanced for this update, and before Step,
    // so the close takes its first step in this same update. Without a button the close starts at
    // once.
    if (closing && (!okButton || !okButton->IsAnimationPlaying())) {
        anim.Close();
        closing = 0;
    }
    anim.Step();
    opened = anim.opened;
    closed = anim.closed;
    if (anim.openCounter == 0)
        GetCharaMenuCanvas().FigureAction(figure, "005A");
}

void game_FerroluneMenuScoutResultPopup::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const bool opening = anim.IsOpening();
    const uint8_t alpha = anim.Alpha();
    const float k = kDesignScale;

    DrawPopupShade(anim, depth, layer);

    const float scale = opening ? anim.scale : 1.0f;
    canvas.NineSlice("Common_PopBg_00.hip", anim.PlaceX(x + 410.0f * k), anim.PlaceY(y + 225.0f * k), 1100.0f * k,
                     630.0f * k, kWindowSlices, scale, scale,
                     MakeStyle(depth, layer, opening ? kCanvasWhite : WithAlpha(kCanvasWhite, alpha)));

    char name[32];
    MakeCharaNameTextId(character, name);
    canvas.ArgText("KIV_ScoutedConfirm", name, x + 960.0f * k, anim.PlaceY(y + 354.0f * k), TextAlign::kCentre, 1.0f,
                   1.0f, MakeStyle(depth - 0.01f, layer, WithAlpha(kTextColour, alpha)));

    // The figure ignores the zoom: it keeps its full size and place while the window opens, and
    // afterwards takes the slide directly instead of through PlaceY.
    if (figure)
        canvas.TintedCharacter(figure, x + 840.0f * k, y + 402.0f * k + (opening ? 0.0f : anim.slide), kFigureScale,
                               depth - 0.04f, layer, WithAlpha(kCanvasWhite, alpha), 0);

    if (okButton) {
        pm::Matrix m = pm::Translation(640.0f, anim.PlaceY(y + 740.0f * k), 0.0f);
        if (opening)
            m = pm::Scaling(anim.scale, anim.scale, 1.0f) * m;
        // closeAlpha is on a scale of 255 while the button takes a fraction: 51 becomes 0.2.
        okButton->DrawWithDepth(m, depth, layer, opening ? 1.0f : float(anim.closeAlpha) / 255.0f);
    }
}

void game_FerroluneMenuScoutResultPopup::Release()
{
    delete okButton;
    okButton = nullptr;
}

} // namespace Scene::CharaMenu
