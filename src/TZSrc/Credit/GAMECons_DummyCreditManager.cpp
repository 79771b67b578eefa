/*
 * Holds the process-wide manager as a plain pointer, which setting a new one replaces without
 * deleting the old.
 */
#include "TZSrc/Credit/GAMECons_DummyCreditManager.h"

#include "QXLib/Core/QX_TaskList.h"
#include "TZSrc/Credit/GAMECons_DummyCreditTask.h"

namespace {
GAMECons_DummyCreditManager* g_manager = nullptr;
}

GAMECons_DummyCreditManager* GetCreditManager() { return g_manager; }
void SetCreditManager(GAMECons_DummyCreditManager* manager) { g_manager = manager; }

int32_t GAMECons_DummyCreditManager::InitCredit()
{
    QX_SystemManager* main = GetSystemManager();
    QX_TaskList* tasks = main ? main->GetTaskList() : nullptr;
    if (!tasks)
        return 0;
    GAMECons_DummyCreditTaskFactory factory;
    // The cast is unchecked, so the factory used here has to create a class derived from
    // GAME_CCreditTask.
    m_task = static_cast<GAME_CCreditTask*>(tasks->AddTask(&factory, QX_TASKPRI_CREDIT));
    return m_task ? 1 : 0;
}
