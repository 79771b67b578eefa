#pragma once
// Scene framework fixtures: a file reader that pauses at once, a scene that records its
// phase calls, a message window and a save state the tests steer, and a fixture that puts
// the game state, the scene-object manager, the scene registry and the file ring back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CFiler.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptWriter.h"

namespace scene_test {

// Pauses when asked, at once.
class InstantPauseFiler : public QX_CFiler {
public:
    void Resume() override { paused = false; }
    void RequestPause() override { paused = pauseWorks; }
    int IsPaused() override { return paused ? 1 : 0; }
    void AcknowledgePause() override {}
    int Start(int32_t) override { return 1; }
    int Enqueue(int32_t) override { return 1; }
    int IsFinished(int32_t) override { return 1; }
    int32_t CountFiles(const char*) override { return 0; }
    int32_t ListFiles(char*, int32_t, const char*) override { return 0; }
    int64_t GetFileSize(const char*, int) override { return -1; }
    int BeginFind() override { return 0; }
    int FindNext(QX_FileFindEntry*, const char*) override { return 0; }
    int EndFind() override { return 0; }

    bool paused = false;
    bool pauseWorks = true;
};

class FakeSaveState : public ISaveSequenceState {
public:
    bool IsRunning() override { return running; }
    bool IsBusy() override { return busy; }
    bool running = false;
    bool busy = false;
};

// Remembers what it was asked to show; answers OK once `confirmed` is set.
class FakeMessageWindow : public MessageWindow {
public:
    int32_t Open(const MessageWindowParam& param) override
    {
        shown.push_back(param.textId);
        buttons = param.buttonCount;
        current = param.textId;
        return int32_t(shown.size());
    }
    int32_t GetResultForText(const char* textId) const override { return confirmed && current == textId ? 1 : 0; }
    std::vector<std::string> shown;
    std::string current;
    int32_t buttons = 0;
    bool confirmed = false;
};

// A scene whose operations are recorded and advance the phase unless told otherwise.
class ProbeScene : public SCENE_CBase {
public:
    void Load() override { Step("Load"); }
    void WaitLoad() override { Step("WaitLoad"); }
    void Initialize() override { Step("Initialize"); }
    void Main() override
    {
        calls.push_back("Main");
        if (onMain)
            onMain(*this);
    }
    void Exit() override
    {
        calls.push_back("Exit");
        if (exits)
            ++*exits;
        LeaveTo(next);
    }
    void LoadStep1() override { Step("LoadStep1"); }
    void Step(const char* name)
    {
        calls.push_back(name);
        if (!holdAt || name != std::string(holdAt))
            NextPhase();
    }
    std::vector<std::string> calls;
    const char* holdAt = nullptr;
    int32_t next = GameState::kNoScene;
    // Counts Exit calls where a test can still read them after the scene is gone.
    int32_t* exits = nullptr;
    std::function<void(ProbeScene&)> onMain;
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGameState()->Init();
        // No save left running by an earlier test.
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GAME_CETCManager::GetInstance().Clear();
        ResetSceneRegistry();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        SceneSaveSeam::Install(&saves);
        MessageWindow::Install(0, &window);
    }
    void TearDown() override
    {
        tasks.DeleteTask(&all);
        GAME_CETCManager::GetInstance().Clear();
        ResetSceneRegistry();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        SceneSaveSeam::Install(nullptr);
        MessageWindow::Install(0, nullptr);
        GetGameState()->Init();
    }
    // Attaches a script to a group; its bytes live as long as the fixture.
    void AttachScript(int32_t group, const scene_tools::Script& script)
    {
        scripts.push_back(scene_tools::WriteScript(script));
        std::string why;
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(group).SetData(
            scripts.back().data(), uint32_t(scripts.back().size()), &why))
            << why;
    }

    struct All : QX_TaskSerchEngine {
        int IsMatch(const QX_TaskNode*) const override { return 1; }
    } all;
    QX_TaskList tasks;
    FakeSaveState saves;
    FakeMessageWindow window;
    std::vector<std::vector<uint8_t>> scripts;
};

} // namespace scene_test
