/*
 * Gives access to the installed input services, or to a static default object when none is set.
 * Only a pointer is kept, so an installed object must stay alive until it is replaced.
 */
#include "TZSrc/Input/GAME_InputServices.h"

#include "TZSrc/Input/GAME_KeyControler.h"
#include "zel/configuration/GAME_KeyDefaults.h"

namespace {
GAME_InputServices g_defaults;
GAME_InputServices* g_installed = nullptr;
} // namespace

GAME_KeyControler* GAME_InputServices::GetKeyControler(int32_t pad)
{
    if (pad < 0)
        return nullptr;
    // InitBattleKey fills these entries.
    return GAME_KeyControlerTable::option[pad < 4 ? pad : 0];
}

const uint8_t* GAME_InputServices::GetPadKeyRow(int32_t) { return GAME_DefaultPadKeyRow; }

const uint8_t* GAME_InputServices::GetActionKeySet() { return GAME_DefaultActionKeySet; }

GAME_InputServices& GAME_GetInputServices() { return g_installed ? *g_installed : g_defaults; }

void GAME_SetInputServices(GAME_InputServices* services) { g_installed = services; }
