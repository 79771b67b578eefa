#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"

#include <cstdio>

#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

namespace {

const ButtonHighlightNumbers& Numbers() { return GetButtonHighlightNumbers(HighlightMember::kTopButton); }

constexpr float kPlateSlices[4] = {48, 0, 32, 128};
constexpr int32_t kScoutButton = 1;

// The update icon's lift and vertical scale on frame e of its cycle: it crouches, jumps 20
// up, lands with a small squash and rests.
void IconPose(int32_t e, float* bob, float* scaleY)
{
    const float f = float(e);
    if (e <= 5) {
        *bob = -3.0f * f, *scaleY = 1.0f - 0.04f * f;
    } else if (e <= 15) {
        *bob = 3.5f * (f - 5.0f) - 15.0f, *scaleY = 0.8f;
    } else if (e <= 20) {
        *bob = 20.0f, *scaleY = 0.8f + 0.04f * (f - 15.0f);
    } else if (e <= 25) {
        *bob = 20.0f - 4.0f * (f - 20.0f), *scaleY = 1.0f;
    } else if (e <= 30) {
        *bob = -(f - 25.0f), *scaleY = 1.0f - 0.02f * (f - 25.0f);
    } else if (e <= 35) {
        *bob = (f - 30.0f) - 5.0f, *scaleY = 0.9f + 0.02f * (f - 30.0f);
    } else {
        *bob = 0.0f, *scaleY = 1.0f;
    }
}

} // namespace

void game_FerroluneMenuTopButton::Setup(int32_t buttonNumber)
{
    *this = game_FerroluneMenuTopButton();
    number = buttonNumber;
}

void game_FerroluneMenuTopButton::Update()
{
    const int32_t e = iconCounter + 1;
    if (e >= kIconCycle) {
        iconCounter = 0;
        iconBob = 0.0f;
        iconScaleY = 1.0f;
    } else {
        iconCounter = e;
        IconPose(e, &iconBob, &iconScaleY);
    }
    highlight.Update(Numbers(), selected != 0);
    if (number == kScoutButton)
        showUpdateIcon = IsAnyScoutPossible() ? 1 : 0;
}

void game_FerroluneMenuTopButton::Draw(float x, float y, float depth, int32_t layer) const
{
    const float sx = highlight.scaleX, sy = highlight.scaleY;
    const WidgetPlacement at = WidgetPlacement::At(x, y, 283.0f, 64.0f, sx, sy);

    at.Slice("Common_BattleButton_00.hip", -5.0f, 0.0f, 566.0f, 128.0f, kPlateSlices, MakeStyle(depth + 0.05f, layer));
    at.Image("Common_BattlePattern_00.hip", 301.0f, 0.0f, 1.0f, 1.0f, MakeStyle(depth + 0.04f, layer));
    if (selected) {
        at.Slice("Common_BattleButton_01.hip", -5.0f, 0.0f, 566.0f, 128.0f, kPlateSlices,
                 MakeStyle(depth + 0.03f, layer));
        at.Image("Common_BattlePattern_01.hip", 301.0f, 0.0f, 1.0f, 1.0f, MakeStyle(depth + 0.02f, layer));
    }
    char label[32];
    std::snprintf(label, sizeof label, "KIV_TopMenuButton%d", number);
    const float lift = CSaveDataManager::GetInstance()->GetLanguage() == kKorean ? 3.0f : 0.0f;
    at.Text(label, 278.0f, 59.0f + lift, TextAlign::kCentre, MakeStyle(depth + 0.01f, layer, kLabelColour));
    if (showUpdateIcon) {
        // Squashed from its bottom edge, lifted by the hop.
        const float iconY = y + (4.0f - iconBob) * kDesignScale + (1.0f - iconScaleY) * kIconHeight;
        GetCharaMenuCanvas().Image("Common_UpdateIcon_00.hip", at.PlaceX(488.0f), ScaleAboutAnchor(at.anchorY, iconY, sy),
                                   sx, iconScaleY * sy, MakeStyle(depth, layer));
    }
    if (selected && !frameHidden)
        DrawHighlightFrame(at, Numbers(), highlight, -5.0f, 0.0f, MakeStyle(depth - 0.04f, layer, kCanvasWhite, true));
}

} // namespace Scene::CharaMenu
