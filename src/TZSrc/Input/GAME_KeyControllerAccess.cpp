/*
 * Looks controllers up in GAME_KeyControlerTable on each call and passes code changes and
 * connection questions on to them. An empty slot gives null, and a slot empties when its
 * controller is deleted, so callers should look up again rather than keep a pointer.
 */
#include "TZSrc/Input/GAME_KeyControllerAccess.h"

#include "TZSrc/Input/GAME_KeyControler.h"
#include "zel/configuration/GAME_KeyDefaults.h"

GAME_KeyControler* GAME_KeyControllerAccess::GetBattleKeyControler(int32_t pad)
{
    if (pad < 0 || pad > 3)
        return nullptr;
    return dynamic_cast<GAMEDX_BattleKeyControler*>(GAME_KeyControlerTable::battle[pad]);
}

GAME_KeyControler* GAME_KeyControllerAccess::GetSystemKeyControler(int32_t index)
{
    return (index == 0 || index == 1) ? GAME_KeyControlerTable::system[index] : nullptr;
}

GAME_KeyControler* GAME_KeyControllerAccess::GetOptionKeyControler(int32_t pad)
{
    if (pad < 0 || pad > 4)
        return nullptr;
    return GAME_KeyControlerTable::option[pad % 4];
}

void GAME_KeyControllerAccess::SetCode(GAME_KeyControler* controller, int32_t bit, int32_t code)
{
    if (controller)
        controller->SetCode(bit, code);
}

int32_t GAME_KeyControllerAccess::GetPadSettingCode(int32_t setting) { return GAME_GetPadCodeOfSetting(setting); }

bool GAME_KeyControllerAccess::IsPadConnected(int32_t pad)
{
    if (pad < 0 || pad > 3)
        return false;
    GAME_KeyControler* c = GAME_KeyControlerTable::battle[pad];
    // The option controller is asked only when the pad has no battle controller; a battle
    // controller that answers false is final.
    if (!c)
        c = GAME_KeyControlerTable::option[pad];
    return c && c->IsConnected();
}
