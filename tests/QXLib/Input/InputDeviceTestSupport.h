/*
 * Puts the input globals in a known state before a device test and takes the hooks out after it.
 * The stubs are plain functions handed to the library as pointers, so their state sits in inline
 * globals that the tests set and read directly.
 */
#pragma once
// Shared set-up of the device tests: headless pads and keys, no overlay, a fresh notice.
#include "QXLib/Input/QX_InputEnvironment.h"
#include "QXLib/Input/QXDX_CInputXInputPad.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace input_test {

inline bool g_overlayShowing = false;
inline bool g_overlayRecent = false;
inline bool OverlayShowing() { return g_overlayShowing; }
inline bool OverlayRecent() { return g_overlayRecent; }

// The system messages the devices asked the game to show.
struct Notices {
    std::string textId;
    int32_t argument = -1;
    int32_t number = 0;
    int32_t count = 0;
};
inline Notices g_notices;
inline void RecordNotice(const char* id, int32_t argument, int32_t number)
{
    // A std::string must not be assigned a null pointer, so a null id is recorded as an empty
    // text.
    g_notices.textId = id ? id : "";
    g_notices.argument = argument;
    g_notices.number = number;
    ++g_notices.count;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::input::ResetHeadlessInput();
        g_overlayShowing = g_overlayRecent = false;
        QX_SetOverlayQueries(&OverlayShowing, &OverlayRecent);
        g_notices = Notices{};
        QX_SetSystemMessageRequest(&RecordNotice);
        SetPadDeadZone(20.0f);
        // The dead zone above and these notice marks are static, so values left by an earlier pad
        // would otherwise reach the next test.
        for (int32_t& n : QXDX_CInputXInputPad::s_disconnectNotice)
            n = 0;
    }
    void TearDown() override
    {
        QX_SetOverlayQueries(nullptr, nullptr);
        QX_SetSystemMessageRequest(nullptr);
        plat::input::ResetHeadlessInput();
    }
};

} // namespace input_test
