#pragma once
// The input set-up the start-up builds (device table, key controllers, input task) on the
// headless back end, for tests that walk the club room's characters and avatars with the
// menu pad: hold buttons, run a frame, ask the club-room code.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "platform/Input.h"
#include "zel/configuration/GAME_KeyDefaults.h"

class HeadlessMenuPad {
public:
    HeadlessMenuPad()
    {
        plat::input::ResetHeadlessInput();
        ResetUIExclusiveNames();
        GAME_SetInputServices(nullptr);
        tasks = std::make_unique<QX_TaskList>();
        ready = GAME_InputStartup::InitInput(0) == 1 && GAME_InputStartup::InitSystemKey(*tasks) == 1 &&
                GAME_InputStartup::InitBattleKey(*tasks) == 1 && GAME_InputStartup::InitInputTask(*tasks) == 1;
        EXPECT_TRUE(ready) << "the input set-up failed";
    }
    ~HeadlessMenuPad()
    {
        Release();
        tasks->Run();
        tasks.reset();
        QX_CInputManager::GetInstance().Release();
        GAME_SetInputServices(nullptr);
        ResetUIExclusiveNames();
        plat::input::ResetHeadlessInput();
    }
    HeadlessMenuPad(const HeadlessMenuPad&) = delete;
    HeadlessMenuPad& operator=(const HeadlessMenuPad&) = delete;

    // Holds these menu buttons (GAME_BUTTON_UP ...) from the next frame on.
    void Hold(std::initializer_list<int32_t> buttons)
    {
        plat::input::PadState s;
        for (const int32_t b : buttons) {
            if (b == GAME_BUTTON_RT)
                s.rightTrigger = 255; // the trigger is analogue: fully pressed
            else
                s.buttons = uint16_t(s.buttons | BitOf(b));
        }
        plat::input::SetHeadlessPad(0, s);
    }
    void Release() { plat::input::SetHeadlessPad(0, plat::input::PadState{}); }
    // One input frame: the held buttons become what the key queries read.
    void Frame() { tasks->Run(); }

    bool ready = false;

private:
    static uint16_t BitOf(int32_t button)
    {
        switch (button) {
        case GAME_BUTTON_UP: return plat::input::kPadDpadUp;
        case GAME_BUTTON_DOWN: return plat::input::kPadDpadDown;
        case GAME_BUTTON_LEFT: return plat::input::kPadDpadLeft;
        case GAME_BUTTON_RIGHT: return plat::input::kPadDpadRight;
        case GAME_BUTTON_A: return plat::input::kPadA;
        case GAME_BUTTON_B: return plat::input::kPadB;
        case GAME_BUTTON_X: return plat::input::kPadX;
        case GAME_BUTTON_Y: return plat::input::kPadY;
        case GAME_BUTTON_LB: return plat::input::kPadLeftShoulder;
        case GAME_BUTTON_RB: return plat::input::kPadRightShoulder;
        default: ADD_FAILURE() << "no pad bit for button " << button; return 0;
        }
    }

    std::unique_ptr<QX_TaskList> tasks;
};
