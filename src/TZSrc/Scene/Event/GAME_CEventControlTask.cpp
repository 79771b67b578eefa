/*
 * Advances the consumer layer first and the match events second, once per Update call.
 */
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"

#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"

int32_t GAME_CEventControlTask::Update()
{
    ConsLayerState::Update();
    GAME_CEventManager::GetInstance().GetArcadeScript().UpdateInstances();
    return 0;
}
