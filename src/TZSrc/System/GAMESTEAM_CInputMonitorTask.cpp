/*
 * Reads the hook afresh on each update and skips it while null.
 */
#include "TZSrc/System/GAMESTEAM_CInputMonitorTask.h"

#include "TZSrc/System/GAME_StartupHooks.h"

int32_t GAMESTEAM_CInputMonitorTask::Update()
{
    if (void (*update)() = GAME_GetStartupHooks().inputMonitorUpdate)
        update();
    return 0;
}
