/*
 * Turns a script object into the drawing of one widget held by the team select's record. The
 * object's state word picks the widget, and its depth and layer go along where the widget takes
 * them. Nothing is read from the record until its controller exists, while the object's own
 * drawing follows either way.
 */
#include "TZSrc/Scene/TeamSelect/TeamSelect_CBase.h"

#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using namespace Scene::TeamSelect::UI;
using Obj = GAME_CETCObjParam;

constexpr uint32_t kWhite = 0xFFFFFFFFu;

void DrawPanel(TeamSelectWork& work, Obj& o, float depth, int32_t layer)
{
    // A panel number outside 0..3 draws no panel.
    game_TeamPanel* panel = work.GetPanel(o.paramWords[0]);
    if (!panel)
        return;
    // The matrix is refreshed first because the transform below reads o.world to find where the
    // object's origin lands. An object at (400, 300) puts its panel at about (140, 156.67).
    o.UpdateMatrix();
    float at[2] = {0.0f, 0.0f};
    TransformPoint2D(at, o.world);
    panel->Draw(at[0] - TeamSelect_CBase::kPanelOffsetX, at[1] - TeamSelect_CBase::kPanelOffsetY, depth, layer);
}

void DrawButtons(TeamSelectWork& work, const Obj& o, float depth, int32_t layer)
{
    if (o.paramWords[0] != 0)
        return;
    int32_t caption = -1;
    // A missing caption texture skips just the caption; the buttons below are still drawn. The
    // caption's height follows button 0, while its x is fixed.
    if (GAME_CETCManager::GetInstance().FindTexture("Local_CharacterText_00.hip", &caption, nullptr, nullptr,
                                                    nullptr)) {
        float x = 0.0f, y = 0.0f;
        work.GetButton(0)->GetPosition(&x, &y);
        DrawImageScaled(caption, TeamSelect_CBase::kCaptionX, y - TeamSelect_CBase::kCaptionAboveButton, depth, kWhite,
                        1, layer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
    }
    for (int32_t i = 0; i < kTeamButtons; ++i)
        work.GetButton(i)->Draw(depth, layer);
}

} // namespace

TeamSelect_CBase::TeamSelect_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("TeamSelect_CBase")) {}

void TeamSelect_CBase::DrawObject()
{
    if (!current)
        return;
    Obj& o = *current;
    TeamSelectWork& work = GetTeamSelectWork();
    // The getters below are used without null checks, so this test keeps them from being reached
    // before the build or after the release.
    if (work.IsBuilt()) {
        const float depth = o.GetDepth();
        const int32_t layer = o.renderLayer;
        switch (o.stateWord) {
        case kDrawHeader:
            work.GetMenuHeader()->Draw(depth, layer);
            break;
        case kDrawFooter:
            work.GetMenuFooter()->Draw(o.GetDrawAlpha(), depth, layer);
            break;
        case kDrawPanel:
            DrawPanel(work, o, depth, layer);
            break;
        case kDrawButtons:
            DrawButtons(work, o, depth, layer);
            break;
        case kDrawBackground:
            work.GetMenuBackground()->Draw(layer);
            break;
        default:
            break;
        }
    }
    o.Draw(0, 0.0f);
}
