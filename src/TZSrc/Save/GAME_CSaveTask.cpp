/*
 * Hands the save-data manager its per-frame update from a task that keeps no state.
 */
#include "TZSrc/Save/GAME_CSaveTask.h"

#include "TZSrc/Save/CSaveDataManager.h"

int32_t GAME_CSaveTask::Update()
{
    CSaveDataManager::GetInstance()->UpdateSaveTask();
    return 0;
}

QX_TaskNode* GAME_CSaveTaskFactory::Create()
{
    return new GAME_CSaveTask();
}
