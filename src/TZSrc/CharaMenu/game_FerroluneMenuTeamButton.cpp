/*
 * Draws one team's button and animates its highlight. The owner sets the selected, dimmed, changed
 * and frame flags; Update steps the highlight and rereads the team's club-room flag from the save
 * data, and Draw stacks the images by depth from those values.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"

#include <cstdio>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

namespace {

// Update and Draw both take their numbers from here, so the animation and the frame drawn from it
// agree.
const ButtonHighlightNumbers& Numbers() { return GetButtonHighlightNumbers(HighlightMember::kTeamButton); }

constexpr float kPlateSlices[4] = {48, 48, 32, 32};
constexpr float kBrightSlices[4] = {48, 0, 32, 128};
constexpr float kMaskSlices[4] = {22, 22, 20, 20};
constexpr int32_t kTeams = 5;

} // namespace

int32_t IsTeamInClubRoom(int32_t team)
{
    // Keeps the index inside the five flags; any other team number counts as not in the club room.
    if (team < 0 || team >= kTeams)
        return 0;
    // The team block's first five flag bytes are the teams' club-room flags.
    return CSaveDataManager::GetInstance()->GetSystemData()->userTeams.deleted[team] != 0 ? 1 : 0;
}

void game_FerroluneMenuTeamButton::Initialize(int32_t teamNumber)
{
    *this = game_FerroluneMenuTeamButton();
    // Written after the reset, which would otherwise wipe it. Flags set before Initialize are lost
    // too.
    team = teamNumber;
}

void game_FerroluneMenuTeamButton::Update()
{
    highlight.Update(Numbers(), selected != 0);
    inClubRoom = IsTeamInClubRoom(team);
}

void game_FerroluneMenuTeamButton::Draw(float x, float y, float depth, int32_t layer) const
{
    // 253 and 64 are half of the 506 x 128 plate.
    const WidgetPlacement at = WidgetPlacement::At(x, y, 253.0f, 64.0f, highlight.scaleX, highlight.scaleY);
    const auto style = [&](float offset, uint32_t colour = kCanvasWhite) { return MakeStyle(depth + offset, layer, colour); };

    at.Slice("Common_BattleButton_00.hip", 0.0f, 0.0f, 506.0f, 128.0f, kPlateSlices, style(0.05f));
    at.Image("Common_BattlePattern_00.hip", 246.0f, 0.0f, 1.0f, 1.0f, style(0.04f));
    if (selected) {
        at.Slice("Common_BattleButton_01.hip", 0.0f, 0.0f, 506.0f, 128.0f, kBrightSlices, style(0.03f));
        at.Image("Common_BattlePattern_01.hip", 246.0f, 0.0f, 1.0f, 1.0f, style(0.02f));
        if (!frameHidden)
            DrawHighlightFrame(at, Numbers(), highlight, 0.0f, 0.0f, style(-0.03f));
    }
    char title[32];
    std::snprintf(title, sizeof title, "KIV_TeamButton%d", team);
    // Moves the title from 62 to 59 in Simplified Chinese.
    const float lift = CSaveDataManager::GetInstance()->GetLanguage() == kSimplifiedChinese ? -3.0f : 0.0f;
    at.Text(title, 253.0f, 62.0f + lift, TextAlign::kCentre, style(0.0f, kTitleColour));
    // Lies in front of the title at depth offset 0 and darkens it as well; the lock icon is nearer
    // still and stays clear of the mask.
    if (inClubRoom || dimmed)
        at.Slice("Common_SubWindowMask.hip", 6.0f, 6.0f, 494.0f, 114.0f, kMaskSlices, style(-0.02f));
    if (inClubRoom)
        at.Image("Common_LockIcon.hip", 223.0f, 32.0f, 0.9375f, 0.9375f, style(-0.03f));
    if (changed) {
        at.Image("Common_UpdateIcon_00.hip", -17.6f, 32.4f, 0.8f, 0.8f, style(-0.04f));
        // The dimmed copy lies over the icon, as every dimmed copy of these views does.
        if (dimmed)
            at.Image("Common_UpdateIcon_00.hip", -17.6f, 32.4f, 0.8f, 0.8f, style(-0.045f, kDimColour));
    }
}

} // namespace Scene::CharaMenu
