/*
 * Draws the selection screen's widgets from within the scene's objects: an object's state word
 * picks the widget, and the object supplies the depth, layer or position it needs. The widgets
 * belong to the flow, reached through a global pointer that the scene sets and withdraws; while it
 * is null, objects draw only themselves. One static body serves the scene, and the object being
 * drawn is handed over in the current pointer.
 */
#include "TZSrc/Scene/CharSelect/VantoCharSelect_CBase.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CharSelectTimer.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "TZSrc/UI/CharSelect/CharSelectFlow.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using Scene::Common::UI::CharSelectFlow;
using Obj = GAME_CETCObjParam;

CharSelectFlow* g_screen = nullptr;

// The matrix is refreshed first, then the local origin (0, 0) is taken through it, which gives the
// object's own place in world coordinates.
void ObjectAt(Obj& o, float at[2])
{
    o.UpdateMatrix();
    at[0] = at[1] = 0.0f;
    TransformPoint2D(at, o.world);
}

int32_t CurrentGameType()
{
    const GameState* game = GetGameState();
    const int32_t event = game->currentEvent;
    // An event index outside the table gives type 0, which LogoName answers with its default name.
    return event >= 0 && event < GameState::kEventCount ? game->eventRules[0].gameTypes[event] : 0;
}

} // namespace

CharSelectFlow* GetCharSelectScreen() { return g_screen; }
void SetCharSelectScreen(CharSelectFlow* flow) { g_screen = flow; }

// The lookup result is dereferenced at once, so this name must have an entry in the numbering
// table.
VantoCharSelect_CBase::VantoCharSelect_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("VantoCharSelect_CBase")) {}

VantoCharSelect_CBase& GetVantoCharSelectBody()
{
    // Built on the first call and then kept, so callers share one body and must not delete it.
    static VantoCharSelect_CBase body;
    return body;
}

int32_t VantoCharSelect_CBase::ExecClassCommand(int32_t slot, const int32_t*)
{
    switch (slot - kFirstClassSlot) {
    case 0:   // 10292
    case 1:   // 10293
        return 1;
    default: return 0;
    }
}

// The numbers in the names do not follow the types: type 2 has logo 04 and type 4 has logo 02, so
// the name cannot be formed from the type.
const char* VantoCharSelect_CBase::LogoName(int32_t gameType)
{
    switch (gameType) {
    case 1: return "Race_Logo_01.hip";
    case 2: return "Race_Logo_04.hip";
    case 3: return "Race_Logo_03.hip";
    case 4: return "Race_Logo_02.hip";
    default: return "Race_Logo";
    }
}

void VantoCharSelect_CBase::DrawObject()
{
    if (!current)
        return;
    Obj& o = *current;
    CharSelectFlow* flow = g_screen;
    // A flow that has no header yet counts as not built, and none of its widgets is drawn.
    if (flow && flow->header) {
        const float depth = o.GetDepth();
        const int32_t layer = o.renderLayer;
        float at[2];
        switch (o.stateWord) {
        case kDrawHeader: flow->header->Draw(depth, layer); break;
        case kDrawFooter: flow->footer->Draw(o.GetDrawAlpha(), depth, layer); break;
        case kDrawPanel:
            // The cast gives null for a missing panel or one of another class, and then nothing is
            // drawn. An object at (640, 360) puts the panel's origin at (340, 230).
            if (auto* panel = dynamic_cast<CharSelectPlayerPanel*>(flow->GetPanel(o.paramWords[0]))) {
                ObjectAt(o, at);
                panel->Draw(at[0] - kPanelOffsetX, at[1] - kPanelOffsetY, depth, layer);
            }
            break;
        case kDrawBackground: flow->background->Draw(layer); break;
        case kDrawLogo: {
            int32_t logo = -1;
            if (GAME_CETCManager::GetInstance().FindTexture(LogoName(CurrentGameType()), &logo, nullptr, nullptr,
                                                            nullptr)) {
                ObjectAt(o, at);
                DrawImageScaled(logo, at[0] - kLogoOffsetX, at[1] - kBadgeOffsetY, depth, 0xFFFFFFFFu, 1, layer, 0,
                                1.0f, 1.0f, nullptr, 0, 0, 0);
            }
            break;
        }
        case kDrawTimer:
            if (auto* timer = dynamic_cast<CharSelectTimer*>(flow->optionWindow.get())) {
                ObjectAt(o, at);
                timer->Draw(at[0] - kTimerOffsetX, at[1] - kBadgeOffsetY, depth, layer);
            }
            break;
        case kDrawTutorial:
            if (flow->GetTutorial())
                flow->GetTutorial()->Draw(kTutorialLayer);
            break;
        default: break;
        }
    }
    // The pointer is set back to the object taken at the top, so its own drawing is right even if
    // a widget's drawing changed it.
    current = &o;
    o.Draw(0, 0.0f);
}
