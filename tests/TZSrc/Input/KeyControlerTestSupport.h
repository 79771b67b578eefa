#pragma once
// A running input set-up: the device table, both keyboard controllers, four pads with their
// battle and option controllers and the input task, on the headless back end.
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <memory>

namespace input_test {

namespace pi = plat::input;

// The headless pads and keyboard with the input task, as the key controller tests run them,
// for suites of other fixtures (the GL ones, the 3D lobby's).
struct HeadlessPads {
    HeadlessPads()
    {
        plat::input::ResetHeadlessInput();
        QX_SetOverlayQueries(nullptr, nullptr);
        ResetUIExclusiveNames();
        GAME_SetInputServices(nullptr);
        tasks = std::make_unique<QX_TaskList>();
        EXPECT_EQ(GAME_InputStartup::InitInput(0), 1);
        EXPECT_EQ(GAME_InputStartup::InitSystemKey(*tasks), 1);
        EXPECT_EQ(GAME_InputStartup::InitBattleKey(*tasks), 1);
        EXPECT_EQ(GAME_InputStartup::InitInputTask(*tasks), 1);
    }
    ~HeadlessPads()
    {
        tasks.reset();
        QX_CInputManager::GetInstance().Release();
        GAME_SetInputServices(nullptr);
        ResetUIExclusiveNames();
        plat::input::ResetHeadlessInput();
    }
    // One frame with the buttons held on pad 0.
    void Frame(uint16_t held)
    {
        plat::input::PadState s;
        s.buttons = held;
        plat::input::SetHeadlessPad(0, s);
        tasks->Run();
    }
    std::unique_ptr<QX_TaskList> tasks;
};

class KeyControlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pi::ResetHeadlessInput();
        QX_SetOverlayQueries(nullptr, nullptr);
        ResetUIExclusiveNames();
        GAME_SetInputServices(nullptr);
        tasks_ = std::make_unique<QX_TaskList>();
        ASSERT_EQ(GAME_InputStartup::InitInput(0), 1);
        ASSERT_EQ(GAME_InputStartup::InitSystemKey(*tasks_), 1);
        ASSERT_EQ(GAME_InputStartup::InitBattleKey(*tasks_), 1);
        ASSERT_EQ(GAME_InputStartup::InitInputTask(*tasks_), 1);
    }
    void TearDown() override
    {
        tasks_.reset();
        QX_CInputManager::GetInstance().Release();
        GAME_SetInputServices(nullptr);
        ResetUIExclusiveNames();
        pi::ResetHeadlessInput();
    }

    void Frame() { tasks_->Run(); }
    void Pad(int slot, uint16_t buttons, int16_t lx = 0, int16_t ly = 0)
    {
        pi::PadState s;
        s.buttons = buttons;
        s.thumbLX = lx;
        s.thumbLY = ly;
        pi::SetHeadlessPad(slot, s);
    }
    void Key(uint8_t vk, bool down) { pi::SetHeadlessKey(vk, down); }

    static GAME_KeyControler* Battle(int n) { return GAME_KeyControlerTable::battle[n]; }
    static GAME_KeyControler* Option(int n) { return GAME_KeyControlerTable::option[n]; }
    static GAME_KeyControler* System(int n) { return GAME_KeyControlerTable::system[n]; }

    std::unique_ptr<QX_TaskList> tasks_;
};

} // namespace input_test
