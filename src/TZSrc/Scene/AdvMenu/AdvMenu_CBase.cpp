/*
 * Draws the menu's objects one at a time, whichever one current points at, and answers 0 to every
 * class command.
 */
#include "TZSrc/Scene/AdvMenu/AdvMenu_CBase.h"

#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/game_MenuFooter.h"

AdvMenu_CBase::AdvMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("AdvMenu_CBase")) {}

int32_t AdvMenu_CBase::ExecClassCommand(int32_t, const int32_t*) { return 0; }

void AdvMenu_CBase::DrawObject()
{
    if (!current)
        return;
    GAME_CETCObjParam& o = *current;
    // The footer may be absent; the object itself is drawn either way.
    if (o.stateWord == kDrawFooter) {
        if (Scene::Common::UI::game_MenuFooter* footer = GetStoryMenuScreens().GetFooter())
            footer->Draw(1.0f, o.GetDepth(), o.renderLayer);
    }
    o.Draw(0, 0.0f);
}
