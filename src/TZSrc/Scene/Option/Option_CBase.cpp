/*
 * Lets script objects place the parts of the options screen: an object drawn through this body
 * picks a part by its state word and lends it its layer and, depending on the part, its depth,
 * alpha or position. The body keeps no state of its own and fetches the parts from the shared
 * screen on each draw. Until that screen is built, just the object itself is drawn.
 */
#include "TZSrc/Scene/Option/Option_CBase.h"

#include "TZSrc/Profile/Options/KeyConfigPopup.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"
#include "TZSrc/Profile/Options/OptionCategoryList.h"
#include "TZSrc/Profile/Options/OptionPageController.h"
#include "TZSrc/Profile/Options/OptionScreen.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Title/game_LicenseUI.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using Obj = GAME_CETCObjParam;

// Sends the local point (0, 0) through the object's world matrix, which yields its screen
// position. The matrix is refreshed first, as it could otherwise be outdated.
void OriginOf(Obj& o, float point[2])
{
    o.UpdateMatrix();
    point[0] = point[1] = 0.0f;
    TransformPoint2D(point, o.world);
}

} // namespace

// The numbering table must hold an entry of this name, because the result is dereferenced at once.
Option_CBase::Option_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Option_CBase")) {}

void Option_CBase::DrawObject()
{
    if (!current)
        return;
    Obj& o = *current;
    Scene::Options::OptionScreen& screen = Scene::Options::GetOptionScreen();
    if (screen.IsBuilt()) {
        const float depth = o.GetDepth();
        const int32_t layer = o.renderLayer;
        float at[2];
        switch (o.stateWord) {
        case kDrawHeader:
            screen.GetHeader()->Draw(depth, layer);
            break;
        case kDrawFooter:
            screen.GetFooter()->Draw(o.GetDrawAlpha(), depth, layer);
            break;
        case kDrawBackground:
            screen.GetBackground()->Draw(layer);
            break;
        case kDrawCategories:
            screen.GetCategoryList()->Draw(depth, layer);
            break;
        case kDrawPage:
            OriginOf(o, at);
            screen.GetPageController()->Draw(at[0], at[1], depth, layer);
            break;
        case kDrawKeyPopups:
            OriginOf(o, at);
            // An object at depth 0.5 puts both popups at 0.3.
            screen.GetKeyPopup()->Draw(at[0], at[1], depth - kPopupDepthShift, layer);
            screen.GetMenuKeyPopup()->Draw(at[0], at[1], depth - kPopupDepthShift, layer);
            break;
        case kDrawPrivacy:
            screen.GetPrivacySequence()->Draw(0.0f, layer);
            break;
        case kDrawLicence:
            screen.GetLicence()->DrawLicense(0.0f, layer);
            break;
        default:
            break;
        }
    }
    o.Draw(0, 0.0f);
}
