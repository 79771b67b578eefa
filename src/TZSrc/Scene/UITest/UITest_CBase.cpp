/*
 * Passes the update, draw and class-command calls of the body on to the scene object in `current`.
 */
#include "TZSrc/Scene/UITest/UITest_CBase.h"

#include "TZSrc/Debug/DummyMainMenu_CBase.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

UITest_CBase::UITest_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("UITest_CBase")) {}

void UITest_CBase::UpdateState()
{
    if (current && current->workWords[1] == 0)
        current->workWords[0] = 0;
}

void UITest_CBase::DrawObject()
{
    if (current)
        current->Draw(0, 0.0f);
}

int32_t UITest_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    // The shared handler numbers its commands from 0, so the slot is made relative to
    // kFirstClassSlot.
    return DummyMainMenu_CBase::RunSharedClassCommand(current, slot - kFirstClassSlot, operands);
}
