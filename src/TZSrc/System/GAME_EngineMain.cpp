#include "TZSrc/System/GAME_EngineMain.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Credit/GAMECons_DummyCreditManager.h"
#include "TZSrc/TextEntry/GAMESTEAM_CInputMonitorTask.h"
#include "TZSrc/System/GAME_CPlatformTask.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "TZSrc/System/QXDX_SystemManager.h"
#include "TZSrc/System/QX_PreloadTask.h"
#include "zel/application/Online.h"

namespace {

// Deletes both managers and every file buffer (the system manager's destructor takes the
// application, its tasks and the engine objects it owns with it).
void ShutDown()
{
    // A read may still be running when the last frame ends (a headless run does not wait
    // for one): the reader finishes it and stops before its buffers go.
    QXWin_CFileReader_Thread::GetInstance().Stop();
    delete GetSystemManager();
    SetSystemManager(nullptr);
    delete GetCreditManager();
    SetCreditManager(nullptr);
    FileBufferTable::GetInstance().FreeAll();
}

int32_t Fail(const char* step)
{
    ReportFatalError("%s", step);
    // The process is ending; the managers go now so that nothing is left half made.
    ShutDown();
    return 0;
}

} // namespace

int32_t EngineMain(int32_t displayMode, void (*beforeLoop)(QX_TaskList& tasks))
{
    auto* manager = new QXDX_SystemManager;
    SetSystemManager(manager);
    auto* credit = new GAMECons_DummyCreditManager;
    SetCreditManager(credit);
    FileBufferTable::GetInstance().Clear();

    GAME_StartupTrace("engine main");
    if (!manager->InitApplication())
        return Fail("InitApplication");
    GAME_StartupTrace("application window made");
    if (!manager->InitFileReader())
        return Fail("InitFileReader");
    // The pads are read through the platform's input layer (InitInput), which needs no
    // separate start here, and the online client's own text filter has nothing to set up.
    SetStartupPlatformLanguage(zel::application::Online::GetInstance().GetLanguage());

    QX_TaskList& tasks = *manager->GetTaskList();
    GAME_CPlatformTaskFactory platform;
    tasks.AddTask(&platform, QX_TASKPRI_PLATFORM);

    if (!credit->InitCredit())
        return Fail("InitCredit");
    if (!manager->InitRenderer(displayMode))
        return Fail("InitRenderer");
    GAME_StartupTrace("renderer made");
    struct Step {
        int32_t (QX_SystemManager::*run)();
        const char* name;
    };
    static const Step steps[] = {
        {&QX_SystemManager::InitInput, "InitInput"},
        {&QX_SystemManager::InitSystemKey, "InitSystemKey"},
        {&QX_SystemManager::InitBattleKey, "InitBattleKey"},
        {&QX_SystemManager::InitInputTask, "InitInputTask"},
        {&QX_SystemManager::InitNetwork, "InitNetwork"},
    };
    for (const Step& step : steps)
        if (!(manager->*step.run)())
            return Fail(step.name);

    GAMESTEAM_CInputMonitorTaskFactory monitor;
    tasks.AddTask(&monitor, QX_TASKPRI_INPUT_MONITOR);
    QX_PreloadTaskFactory preload;
    tasks.AddTask(&preload, QX_TASKPRI_SCENE);
    if (beforeLoop)
        beforeLoop(tasks);
    GAME_StartupTrace("frame loop");

    QX_CApplication* app = manager->GetApplication();
    const int32_t result = app->Run();
    char ended[64];
    std::snprintf(ended, sizeof ended, "frame loop ended after %u frames", app->GetFrameCount());
    GAME_StartupTrace(ended);
    ShutDown();
    return result;
}
