// Process entry of the game.
#include "QXLib/System/QX_CFrameLimiter.h"
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Entry.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Paces the frame until the renderer's controller takes this over at the same priority.
class FramePaceTask : public QX_TaskNode {
public:
    int32_t Update() override
    {
        QX_CFrameLimiter::GetInstance()->Wait();
        return 0;
    }
};
class FramePaceTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new FramePaceTask; }
};

// Ends the run after a given number of frames (FERROLUNE_FRAMES), for tests and CI.
class FrameBudgetTask : public QX_TaskNode {
public:
    explicit FrameBudgetTask(long frames) : m_left(frames) {}
    int32_t Update() override
    {
        if (--m_left <= 0 && g_QXWin_hWnd != 0 && plat::IsWindow(g_QXWin_hWnd))
            plat::PostMessage({g_QXWin_hWnd, plat::kMsgClose, 0, 0});
        return 0;
    }

private:
    long m_left;
};
class FrameBudgetTaskFactory : public QX_TaskNodeFactory {
public:
    explicit FrameBudgetTaskFactory(long frames) : m_frames(frames) {}
    QX_TaskNode* Create() override { return new FrameBudgetTask(m_frames); }

private:
    long m_frames;
};

// Until the engine's own start-up sequence exists, the game opens its window and runs the
// frame loop; the later start-up steps fill the task list.
class GameEntrySteps : public QX_EntrySteps {
public:
    int EngineMain(int) override
    {
        auto app = std::make_unique<QXWin_CApplication>();
        QX_ApplicationParam param;
        std::snprintf(param.name, sizeof param.name, "%s", g_QX_ProgramTitle);
        param.width = 1920;
        param.height = 1080;
        if (!app->Create(param))
            return ReportFatalError("InitApplication");

        QX_TaskList& tasks = app->GetTaskList();
        FramePaceTaskFactory pace;
        tasks.AddTask(&pace, QX_TASKPRI_RENDER_CONTROLLER);
        if (const char* f = std::getenv("FERROLUNE_FRAMES"); f && *f) {
            long frames = std::strtol(f, nullptr, 10);
            FrameBudgetTaskFactory budget(frames > 0 ? frames : 1);
            tasks.AddTask(&budget, 0xFFFFFFFFu);
        }
        const int code = app->Run();
        app->Destroy();
        return code;
    }
};

} // namespace

int main(int argc, char** argv)
{
    plat::ApplyHeadlessFromEnvironment();
    GameEntrySteps steps;
    return QX_WinMain(argc, argv, steps);
}
