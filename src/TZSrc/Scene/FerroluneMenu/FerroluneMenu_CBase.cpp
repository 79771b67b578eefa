/*
 * Draws the objects of the character menu, sending each by its state word to a frame widget, to
 * one of the menu's own widgets or to the object's own drawing. DrawObject works on the object
 * that its caller has put in current. The frame kinds need the menu frame and the other widgets
 * need a built menu; for both, the object's matrix is brought up to date first, because place and
 * depth are read afterwards. A kind that DrawMenuWidget answers with false falls through to the
 * object's own drawing.
 */
#include "TZSrc/Scene/FerroluneMenu/FerroluneMenu_CBase.h"

#include <cstring>

#include "platform/Math.h"
#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuController.h"
#include "TZSrc/CharaMenu/CharaMenuFrame.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/TransformPoint2D.h"

namespace {

using namespace Scene::CharaMenu;
using Obj = GAME_CETCObjParam;
using design::kK;

// The frame widgets' kinds.
void DrawFrameWidget(CharaMenuFrame& frame, Obj& o, int32_t kind, float depth, int32_t layer)
{
    switch (kind) {
    case FerroluneMenu_CBase::kDrawBackground: frame.background.Draw(layer); break;
    case FerroluneMenu_CBase::kDrawHeader: frame.header.Draw(depth, layer); break;
    case FerroluneMenu_CBase::kDrawFooter: frame.footer.Draw(o.GetDrawAlpha(), depth, layer); break;
    case FerroluneMenu_CBase::kDrawUserResource: {
        plat::math::Matrix world;
        // The byte copy relies on the object's matrix and the library's having the same element
        // type and order.
        std::memcpy(world.data(), o.world, sizeof o.world);
        // DrawTree is given only the matrix and the alpha, so depth and layer must be set before
        // it.
        frame.userResource.SetDepth(depth, layer, true);
        frame.userResource.DrawTree(&world, o.GetDrawAlpha());
        break;
    }
    case FerroluneMenu_CBase::kDrawTutorial: frame.tutorial.Draw(layer); break;
    default: break;
    }
}

// The menu's own widgets' kinds; false for a kind that is none of them.
bool DrawMenuWidget(CharaMenuController& menu, const Obj& o, int32_t kind, float x, float y, float depth,
                    int32_t layer)
{
    switch (kind) {
    case FerroluneMenu_CBase::kDrawTeamPanel: menu.GetTeamPanel().Draw(x * kK, y * kK, depth, layer); return true;
    case FerroluneMenu_CBase::kDrawTeamView: menu.GetTeamView().Draw(x * kK, y * kK, depth, layer); return true;
    // 960 and 540 are half the 1920 x 1080 design size; the button's offsets 253 and 64 come off
    // before kK scales the result. An object at 0, 0 gives 707, 476 in design pixels.
    case FerroluneMenu_CBase::kDrawTeamButton:
        // A variable word that is no team number draws nothing.
        if (const game_FerroluneMenuTeamButton* b = menu.GetTeamButton(o.variable))
            b->Draw((x + 960.0f - 253.0f) * kK, (y + 540.0f - 64.0f) * kK, depth, layer);
        return true;
    case FerroluneMenu_CBase::kDrawTopButton:
        if (const game_FerroluneMenuTopButton* b = menu.GetTopButton(o.variable))
            b->Draw((x + 960.0f - 278.0f) * kK, (y + 540.0f - 64.0f) * kK, depth, layer);
        return true;
    case FerroluneMenu_CBase::kDrawConfirm:
        // Only the object's height counts here; its x has no effect on the button.
        menu.GetConfirmButton().Draw(0.0f, (y + 540.0f - 64.0f) * kK, depth, layer);
        return true;
    case FerroluneMenu_CBase::kDrawSelectList: menu.GetSelectList().Draw(x * kK, y * kK, depth, layer); return true;
    case FerroluneMenu_CBase::kDrawComparePanel: menu.GetComparePanel().Draw(x * kK, y * kK, depth, layer); return true;
    case FerroluneMenu_CBase::kDrawScoutList: menu.GetScoutList().Draw(x * kK, y * kK, depth, layer); return true;
    case FerroluneMenu_CBase::kDrawDetailPanel: menu.GetDetailPanel().Draw(x * kK, y * kK, depth, layer); return true;
    case FerroluneMenu_CBase::kDrawSkillDetailPopup:
        // The two popups take a depth below their object's: from 1.0 this one gets 0.7 and the
        // scout result 0.8.
        menu.GetSkillDetailPopup().Draw(x * kK, y * kK, depth - 0.3f, layer);
        return true;
    case FerroluneMenu_CBase::kDrawScoutResultPopup:
        menu.GetScoutResultPopup().Draw(x * kK, y * kK, depth - 0.2f, layer);
        return true;
    default: return false;
    }
}

} // namespace

// The lookup's result is dereferenced at once, so the numbering must be available under this name
// before the body is constructed.
FerroluneMenu_CBase::FerroluneMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("FerroluneMenu_CBase")) {}

void FerroluneMenu_CBase::DrawObject()
{
    if (!current)
        return;
    Obj& o = *current;
    const int32_t kind = o.stateWord;
    switch (kind) {
    case kDrawNone1:
    case kDrawNone2:
    case kDrawNone9:
    case kDrawNone100: return;
    case kDrawBackground:
    case kDrawHeader:
    case kDrawFooter:
    case kDrawUserResource:
    case kDrawTutorial:
        o.UpdateMatrix();
        // Without a frame these kinds draw nothing; they do not fall back to the object's own
        // drawing.
        if (CharaMenuFrame* frame = GetCharaMenuFrame())
            DrawFrameWidget(*frame, o, kind, o.GetDepth(), o.renderLayer);
        return;
    default: break;
    }
    CharaMenuController& menu = GetCharaMenuController();
    if (kind == kDrawScoutLight) {
        // The lights fade in with the result popup's window, then keep their own values.
        const PopupAnimation& anim = menu.GetScoutResultPopup().anim;
        // While the counter is negative the light keeps the position and alpha it has. An
        // openAlpha of 51 gives 0.2.
        if (menu.IsBuilt() && anim.openCounter >= 0) {
            o.position[1] = anim.slide;
            o.alpha = float(anim.openAlpha) / 255.0f;
        }
        o.Draw(0, 0.0f);
        return;
    }
    if (menu.IsBuilt()) {
        o.UpdateMatrix();
        float at[2] = {0.0f, 0.0f};
        // The object's own origin, sent through its world matrix, gives the point the widget is
        // placed by.
        TransformPoint2D(at, o.world);
        if (DrawMenuWidget(menu, o, kind, at[0], at[1], o.GetDepth(), o.renderLayer))
            return;
    }
    // Reached by kinds without a widget, and by the widget kinds as long as the menu is not built.
    o.Draw(0, 0.0f);
}
