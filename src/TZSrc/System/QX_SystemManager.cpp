/*
 * Runs the start-up step shared by the managers and gives access to the key controllers held in
 * the protected arrays. InitGameSystem needs the application's task list, so InitApplication has
 * to come first; it then loads resident resources, marks the resource levels and creates the
 * static scene objects. The controller accessors check their index and answer null outside the
 * range.
 */
#include "TZSrc/System/QX_SystemManager.h"

#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/System/QX_CApplication.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/GAME_CSaveTask.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/System/GAME_StartupHooks.h"

namespace {
QX_SystemManager* g_manager = nullptr;
}

QX_SystemManager* GetSystemManager() { return g_manager; }
void SetSystemManager(QX_SystemManager* manager) { g_manager = manager; }

QX_TaskList* QX_SystemManager::GetTaskList() const
{
    return m_application ? &m_application->GetTaskList() : nullptr;
}

int32_t QX_SystemManager::InitGameSystem()
{
    QX_TaskList* tasks = GetTaskList();
    // Without an application the step fails here, before any task is added or resource loaded.
    if (!tasks)
        return 0;
    GAME_CSaveTaskFactory save;
    tasks->AddTask(&save, QX_TASKPRI_SAVE);

    // The legacy layer's resident image groups, then the level the texture lists created
    // for them stay at.
    GetLegacyStartup().LoadImageGroups();
    TextureListManager::GetInstance()->MarkLevel(1);

    // Everything created so far stays when scenes release their resources.
    MotionManager::GetInstance()->MarkLevel(0);
    TextureListManager::GetInstance()->MarkLevel(0);
    ModelManager::GetInstance()->MarkLevel(0);
    ModelInstanceManager::GetInstance()->MarkLevel(0);
    QX_CSoundBankManager::GetInstance().SetLevel(0);
    // The font hook is optional, so it is tested before the call; the other levels are marked
    // either way.
    if (GAME_GetStartupHooks().markFontLevel)
        GAME_GetStartupHooks().markFontLevel();
    TextTableManager::GetInstance()->MarkLevel(0);

    GAME_CEventControlTaskFactory events;
    tasks->AddTask(&events, QX_TASKPRI_EVENT_CONTROL);

    // Both tasks are already in the list when the scene objects are created.
    CreateSystemObjects();
    CreateEternalObject();
    return 1;
}

void QX_SystemManager::CreateSystemObjects()
{
    ISceneFramework& scenes = GetSceneFramework();
    scenes.CreateStaticObject("NowLoadingMain", 2);
    scenes.CreateStaticObject("AutoSaveMain", 11);
    scenes.CreateStaticObject("NetAccessMain", 12);
}

void QX_SystemManager::CreateEternalObject()
{
    ISceneFramework& scenes = GetSceneFramework();
    // Cleared before the creation, so anything the new object writes to the scene state is kept.
    scenes.ClearCurrentSceneState();
    scenes.CreateStaticObject("StaticEternalObjectMain", 3);
}

GAME_KeyControler* QX_SystemManager::GetBattleKeyControler(int32_t pad) const
{
    return pad >= 0 && pad < 4 ? m_battleKey[pad] : nullptr;
}

GAME_KeyControler* QX_SystemManager::GetPlayerBattleKeyControler(int32_t player) const
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return nullptr;
    // The player is checked before it indexes the pad table, and the pad found there is checked
    // again by the callee. With pads[1] at 2, player 1 gets m_battleKey[2]; a pad value of -1
    // gives null.
    return GetBattleKeyControler(GetGameState()->pads[player]);
}

GAME_KeyControler* QX_SystemManager::GetSystemKeyControler(int32_t index) const
{
    return index == 0 || index == 1 ? m_systemKey[index] : nullptr;
}

GAME_KeyControler* QX_SystemManager::GetOptionKeyControler(int32_t pad) const
{
    // Reads row 0 of the two option rows; row 1 can't be reached through this accessor.
    return pad >= 0 && pad < 4 ? m_optionKey[0][pad] : nullptr;
}
