// Process entry of the game.
#include "QXLib/System/QX_CFrameLimiter.h"
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Entry.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ContentFolder.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "platform/Runtime.h"

#include <cstring>
#include <filesystem>
#include <string>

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
    GameEntrySteps(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool FindContent() override;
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

private:
    int m_argc;
    char** m_argv;
};

// Finds the content folder and its key. False (after saying why) when the game cannot
// read content.
bool GameEntrySteps::FindContent()
{
    const int argc = m_argc;
    char** const argv = m_argv;
    std::string dataOption;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data") == 0)
            dataOption = argv[++i];

    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string binaryFolder = ec ? std::string() : exe.parent_path().string();

    const ContentFolderSearch search = FindContentFolder(dataOption, ProcessEnvironment, binaryFolder);
    if (!search.found) {
        std::fprintf(stderr, "%s", DescribeContentFolderSearch(search).c_str());
        return false;
    }
    QX_ScrambleKey key;
    std::string error;
    if (!QX_ScrambleKey::LoadFile(search.folder + "/" + QX_ScrambleKey::kFileName, key, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    SetContentFolder(search.folder);
    SetScrambleKey(key);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    plat::ApplyHeadlessFromEnvironment();
    GameEntrySteps steps(argc, argv);
    return QX_WinMain(argc, argv, steps);
}
