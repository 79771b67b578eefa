#pragma once
// The screenshot fixture with the game's screen shaders registered as the game registers
// them (for the 1280 x 720 screen space), for suites that draw through blend codes such as
// 50 and 61.
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "support/ScreenshotSuite.h"

namespace test_support {

class GameScreenshotSuite : public ScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        }
    }
};

} // namespace test_support
