#pragma once
// A game with its subsystems joined by GAME_InstallServices: a private data home (so the
// save files and configs.ini land in a temporary folder), the configuration service of the
// registry on that folder, a fresh save record and game state, and the headless input
// devices with their key controllers and input task.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Save/SaveUtil.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Save/GAME_CSaveTask.h"
#include "TZSrc/Save/SaveRequestFrames.h"
#include "TZSrc/System/GAME_InstallServices.h"
#include "platform/Input.h"
#include "zel/ServiceRegistry.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/WindowsConfig.h"

namespace wiring_test {

namespace fs = std::filesystem;
namespace pi = plat::input;

class WiredGameTest : public ::testing::Test {
protected:
    WiredGameTest() : xdg_("XDG_DATA_HOME", dir_.Str().c_str()), cwd_(dir_.Path()) {}

    void SetUp() override
    {
        QX_ResetReportLogForTests();
        QX_CRandom::GetInstance()->Init(4);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 5);
        zel::GetServices().Install(zel::ServiceRegistry::kConfig,
                                   std::make_unique<zel::infrastructure::windows::Config>());
        zel::application::Config::SetServiceProvider([] { return zel::GetServices().Config(); });
        manager_ = CSaveDataManager::GetInstance();
        manager_->ResetManagerForTests();
        GetGameState()->Init();

        pi::ResetHeadlessInput();
        QX_SetOverlayQueries(nullptr, nullptr);
        ResetUIExclusiveNames();
        tasks_ = std::make_unique<QX_TaskList>();
        ASSERT_EQ(GAME_InputStartup::InitInput(0), 1);
        ASSERT_EQ(GAME_InputStartup::InitSystemKey(*tasks_), 1);
        ASSERT_EQ(GAME_InputStartup::InitBattleKey(*tasks_), 1);
        ASSERT_EQ(GAME_InputStartup::InitInputTask(*tasks_), 1);

        GAME_InstallServices();
    }

    void TearDown() override
    {
        GAME_UninstallServices();
        tasks_.reset();
        QX_CInputManager::GetInstance().Release();
        ResetUIExclusiveNames();
        pi::ResetHeadlessInput();
        SaveUtil::GetInstance().Reset();
        manager_->ResetManagerForTests();
        zel::application::Config::SetServiceProvider(nullptr);
        zel::GetServices().Install(zel::ServiceRegistry::kConfig, nullptr);
        QX_ResetReportLogForTests();
    }

    // One frame of the input: devices, then every key controller.
    void Frame() { tasks_->Run(); }
    void Pad(int slot, uint16_t buttons)
    {
        pi::PadState s;
        s.buttons = buttons;
        pi::SetHeadlessPad(slot, s);
    }

    // Runs the save task until the request is over.
    void RunSave()
    {
        QX_TaskList saveTasks;
        GAME_CSaveTaskFactory factory;
        ASSERT_NE(saveTasks.AddTask(&factory, QX_TASKPRI_SAVE), nullptr);
        save_test::RunSaveRequest(saveTasks, *manager_);
    }

    fs::path SaveFolder() const { return dir_.Path() / "Kiv Gala Sprint" / "Save"; }
    SystemData& Live() { return *manager_->GetSystemData(); }

    static GAME_KeyControler* Battle(int n) { return GAME_KeyControlerTable::battle[n]; }
    static GAME_KeyControler* Option(int n) { return GAME_KeyControlerTable::option[n]; }
    static GAME_KeyControler* System(int n) { return GAME_KeyControlerTable::system[n]; }

    save_test::TempDir dir_;
    save_test::ScopedEnv xdg_;
    save_test::ScopedCwd cwd_;
    CSaveDataManager* manager_ = nullptr;
    std::unique_ptr<QX_TaskList> tasks_;
};

} // namespace wiring_test
