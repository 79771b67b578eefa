#pragma once
// Shared set-up of the device tests: headless pads and keys, no overlay, a fresh notice.
#include "QXLib/Input/QX_InputEnvironment.h"
#include "QXLib/Input/QXDX_CInputXInputPad.h"
#include "TZSrc/Input/SystemMessageRequest.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace input_test {

inline bool g_overlayShowing = false;
inline bool g_overlayRecent = false;
inline bool OverlayShowing() { return g_overlayShowing; }
inline bool OverlayRecent() { return g_overlayRecent; }

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::input::ResetHeadlessInput();
        g_overlayShowing = g_overlayRecent = false;
        QX_SetOverlayQueries(&OverlayShowing, &OverlayRecent);
        GetSystemMessageRequest() = SystemMessageRequest{};
        SetPadDeadZone(20.0f);
        for (int32_t& n : QXDX_CInputXInputPad::s_disconnectNotice)
            n = 0;
    }
    void TearDown() override
    {
        QX_SetOverlayQueries(nullptr, nullptr);
        plat::input::ResetHeadlessInput();
    }
};

} // namespace input_test
