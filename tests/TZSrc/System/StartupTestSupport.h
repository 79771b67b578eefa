#pragma once
// The start-up in a test process: the test content set in a private folder, the file
// request ring with its reader and file controller, a system manager whose steps are
// recorded (and can be made to fail) on a task list of its own, and fakes of the scene
// framework, the legacy layer and the online flow; the start-up notices are the real popups
// on the popup tests' window host, answered by a decide the test switches on and off.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/SavedGameTables.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/System/CInstallManager.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"
#include "content/TestContent.h"
#include "support/SourcePaths.h"
#include "support/TestContentSet.h"

namespace startup_test {

namespace fs = std::filesystem;

// An application that only holds the task list.
class TaskListApplication final : public QX_CApplication {
public:
    int Create(const QX_ApplicationParam&) override { return 1; }
    int Run() override { return 0; }
    int Destroy() override { return 1; }
};

// A system manager whose steps are recorded; `failing` names one that answers 0.
class RecordingManager final : public QX_SystemManager {
public:
    RecordingManager() { m_application = &app; }
    ~RecordingManager() override { m_application = nullptr; }
    int32_t InitApplication() override { return Step("InitApplication"); }
    int32_t InitCredit() override { return Step("InitCredit"); }
    int32_t InitRenderer(int32_t) override { return Step("InitRenderer"); }
    int32_t InitFileReader() override { return Step("InitFileReader"); }
    int32_t InitInput() override { return Step("InitInput"); }
    int32_t InitSystemKey() override { return Step("InitSystemKey"); }
    int32_t InitBattleKey() override { return Step("InitBattleKey"); }
    int32_t InitInputTask() override { return Step("InitInputTask"); }
    int32_t InitSound() override { return Step("InitSound"); }
    int32_t InitParticle() override { return Step("InitParticle"); }
    int32_t InitFade() override { return Step("InitFade"); }
    int32_t InitSystemFont() override { return Step("InitSystemFont"); }
    int32_t InitGameSystem() override { return Step("InitGameSystem"); }

    int32_t Step(const char* name)
    {
        steps.push_back(name);
        return failing == name ? 0 : 1;
    }

    TaskListApplication app;
    std::vector<std::string> steps;
    std::string failing;
};

struct FakeScenes final : ISceneFramework {
    QX_TaskNode* CreateSceneController() override { return new Idle; }
    void SetCurrentSceneController(QX_TaskNode* node) override { current = node; }
    bool CreateStaticObject(const char* name, int32_t priority) override
    {
        objects.push_back(std::string(name) + ":" + std::to_string(priority));
        return true;
    }
    void ClearCurrentSceneState() override { objects.push_back("clear"); }
    void SetTitleSequenceState(uint8_t m, int32_t sixth) override
    {
        mode = m;
        sixthWord = sixth;
    }
    QX_TaskNode* CreateEventControlTask() override { return new Idle; }
    void UpdateObjects(int32_t) override {}
    void DrawObjects(int32_t) override {}

    struct Idle : QX_TaskNode {
        int32_t Update() override { return 0; }
    };
    QX_TaskNode* current = nullptr;
    std::vector<std::string> objects;
    int32_t mode = 0;
    int32_t sixthWord = -1;
};

// Popups stay open for `framesOpen` updates after Open.
// The layouts of the popups the start-up opened, in order, and whether decide is pressed
// (every frame while `decide` is set: a fresh press each time).
struct PopupLog {
    std::vector<std::string> layouts;
    bool decide = true;
};
inline PopupLog& Popups()
{
    static PopupLog log;
    return log;
}
class DecideKeys final : public Scene::Common::UI::IPopupKeySource {
public:
    bool IsTrigger(int32_t, int32_t button, const char*) override
    {
        return Popups().decide && button == Scene::Common::UI::CmnPopupController::kButtonDecide;
    }
    bool IsRepeat(int32_t pad, int32_t button, const char* name) override { return IsTrigger(pad, button, name); }
};
// The window host's step, keeping the layout of every window that opens.
inline void StepPopupHost()
{
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        if (Scene::Common::UI::CmnPopupWindow* window = Scene::Common::UI::GetPopupWindow(i); window->IsOpening())
            Popups().layouts.push_back(window->GetLayoutName());
    popuptest::StepHost();
}

struct FakeLegacy final : ILegacyStartup {
    void AllocateTextBuffers() override { calls.push_back("buffers"); }
    void StartResidentLoad() override { calls.push_back("resident"); }
    bool IsLoadFinished() override { return true; }
    void LoadImageGroups() override {}
    bool IsSaveSequenceRunning() override { return saveFrames > 0 && saveFrames--; }
    void StartSaveSequenceStep1() override
    {
        calls.push_back("save1");
        if (onStep1)
            onStep1();
    }
    void StartSaveSequenceStep58() override { calls.push_back("save58"); }
    void PlaySeWindowOpen() override { calls.push_back("windowSound"); }
    std::vector<std::string> calls;
    int32_t saveFrames = 0;
    void (*onStep1)() = nullptr;
};

class StartupTest : public ::testing::Test {
protected:
    // The test run's content set (support/TestContentSet.h), copied into each test's folder.
    static void SetUpTestSuite()
    {
        const test_support::TestContentSet& built = test_support::SharedTestContent();
        content_ = built.folder;
        contentError_ = built.error;
    }

    StartupTest() : cwd_(dir_.Path()) {}

    void SetUp() override
    {
        ASSERT_TRUE(contentError_.empty()) << contentError_;
        QX_ResetReportLogForTests();
        fs::copy(content_, dir_.Path() / "content", fs::copy_options::recursive);
        QX_ScrambleKey key;
        ASSERT_TRUE(QX_ScrambleKey::LoadFile((dir_.Path() / "content" / "content.key").string(), key, nullptr));
        SetScrambleKey(key);
        SetContentFolder((dir_.Path() / "content").string());

        FileBufferTable::GetInstance().Clear();
        QX_CFileRequestManager::GetInstance().Init(128);
        QX_CFileCtrlFactory files;
        ASSERT_EQ(files.Init(128, &QXWin_CFileReader_Thread::GetInstance()), 1);
        manager_.GetTaskList()->AddTask(&files, QX_TASKPRI_FILE_CONTROLLER);

        SetSystemManager(&manager_);
        SetSceneFramework(&scenes_);
        SetLegacyStartup(&legacy_);
        Popups() = PopupLog();
        Scene::Common::UI::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&keys_);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetGameState()->Init();
        GetNetworkFlowStartup().SetStartWord(0);
    }

    void TearDown() override
    {
        QXWin_CFileReader_Thread::GetInstance().Stop();
        SetSystemManager(nullptr);
        SetSceneFramework(nullptr);
        SetLegacyStartup(nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        CInstallManager::SetInstance(nullptr);
        GAME_SetStartupHooksRequired(false);
        GAME_GetStartupHooks() = GAME_StartupHooks();
        FileBufferTable::GetInstance().FreeAll();
        QX_CFileRequestManager::GetInstance().Init(0);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        QX_ResetReportLogForTests();
    }

    QX_TaskList& Tasks() { return *manager_.GetTaskList(); }

    // Runs frames until `done` holds (bounded; the reader works on its own thread).
    template <typename Done>
    bool RunUntil(Done done, int frames = 4000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Tasks().Run();
            StepPopupHost();
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        return done();
    }

    // Every slot of the file request ring is free: nothing in flight, nothing left to release.
    static bool RingIsFree()
    {
        QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        for (int32_t i = 0; i < ring.GetSlotCount(); ++i)
            if (ring.GetRequest(i)->state != QX_FILEREQ_FREE)
                return false;
        return ring.GetQueuedCount() == 0;
    }

    QX_TaskNode* TaskAt(uint32_t priority)
    {
        const QX_TaskSerchEngine_PriorityEqual at(priority);
        return Tasks().SearchTask(&at);
    }

    std::string AssertLog() const
    {
        std::ifstream in(dir_.Path() / "assert.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path StoredFile(const std::string& logicalPath) const
    {
        return dir_.Path() / "content" / AssetNameOf(logicalPath).substr(std::string("asset/").size());
    }

    static inline fs::path content_;
    static inline std::string contentError_;
    // The start-up loads the content's game tables; the next test gets the ones it found.
    save_test::SavedGameTables tables_;
    save_test::TempDir dir_;
    save_test::ScopedCwd cwd_;
    RecordingManager manager_;
    FakeScenes scenes_;
    FakeLegacy legacy_;
    DecideKeys keys_;
};


} // namespace startup_test
