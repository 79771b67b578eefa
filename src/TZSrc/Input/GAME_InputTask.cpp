/*
 * Passes the task's per-frame update to the input manager and returns its result.
 */
#include "TZSrc/Input/GAME_InputTask.h"

#include "QXLib/Input/QX_CInputManager.h"

int32_t GAME_InputTask::Update() { return QX_CInputManager::GetInstance().UpdateAll(); }
