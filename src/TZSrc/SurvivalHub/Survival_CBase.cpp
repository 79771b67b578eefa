/*
 * Fills one text slot of the current object from a script string, and draws the hub ahead of that
 * object's own draw. Both paths work on current and do nothing while it is null.
 */
#include "TZSrc/SurvivalHub/Survival_CBase.h"

#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"

Survival_CBase::Survival_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Survival_CBase")) {}

int32_t Survival_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    if (slot != kFirstClassSlot || current == nullptr)
        return 0;
    return Cmd_SetScriptText(operands);
}

int32_t Survival_CBase::Cmd_SetScriptText(const int32_t* a)
{
    // The slot is emptied before the lookup, so a string that is not found leaves the object
    // without text; the count returns to 1 only once the entry is complete.
    current->textCount = 0;
    GAME_CETCObjParam::ResetTextEntry(current->texts[0]);
    const char* textId = GAME_CETCManager::GetInstance().GetScriptString(a[0], current->group);
    if (textId == nullptr)
        return 1;
    HudTextParam param;
    param.textId = textId;
    param.size = float(a[2]);
    param.verticalAlign = a[4];
    param.horizontalAlign = a[5];
    // At most 257 units and the terminator go into the object's buffer.
    SetObjectTextFromHudText(current, param, 0);
    GAME_CETCObjParam::TextEntry& slot = current->texts[0];
    slot.lineWidth = float(a[3]);
    // An a[6] of 90 gives a y of about 30: two thirds of it, then half.
    slot.y = float(a[6]) * 0.666667f * 0.5f;
    current->textCount = 1;
    return 1;
}

void Survival_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    if (SurvivalContext* context = GetSurvivalContext())
        context->Draw(current);
    current->Draw(0, 0.0f);
}

Survival_CBase& GetSurvivalBody()
{
    static Survival_CBase body;
    return body;
}
