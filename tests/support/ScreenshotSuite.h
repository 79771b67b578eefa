#pragma once
// The shared fixture of the screenshot tests: one renderer on the OpenGL device for a whole
// test suite (SDL's offscreen driver, Mesa's llvmpipe), drawing into the game's 1920 x 1080
// target, which a test reads back and compares with an image it computes itself:
//
//   class TitleScreenshot : public test_support::ScreenshotSuite {};
//   TEST_F(TitleScreenshot, TheLogoOverTheBackground)
//   {
//       ClearScreen(0, 0, 0xFF203040u, 0);
//       ... push what the screen draws ...
//       plat::gpu::Image expected = test_support::SolidImage(kWidth, kHeight, 0xFF203040u);
//       ... paint what it should show ...
//       EXPECT_TRUE(test_support::ImagesMatch(DrawFrame(), expected, 2));
//   }
//
// Without an OpenGL context every test of the suite fails (support/RequireGL.h says when it
// may skip instead). A suite that needs more (the game's shaders, fonts) defines its own
// SetUpTestSuite, calls this one first and checks its own steps with EXPECT_*.
#include "support/ImageCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class QX_CTexture;
class QXDX_CRenderer;

namespace test_support {

class ScreenshotSuite : public ::testing::Test {
public:
    static constexpr uint32_t kWidth = 1920, kHeight = 1080;

protected:
    // Starts the renderer as the game does (engine shaders, cameras with camera 0 placed as
    // the start-up places it, four post-effect slots), in a private working folder with a
    // fake clock and quiet assertions.
    static void SetUpTestSuite();
    // Stops the renderer and puts back the folder, clock, assertion hook and device choice.
    static void TearDownTestSuite();
    // Fails the test when the suite's renderer did not start; empties the command buffer.
    void SetUp() override;
    // Empties the command buffer and drops the texture lists the test added.
    void TearDown() override;

    // Whether the suite's renderer started (a suite's own set-up steps need it).
    static bool Started();
    static QXDX_CRenderer* Renderer();

    // Runs one frame as the render controller does and reads the target back.
    static plat::gpu::Image DrawFrame();
    // Reads the target back as the last frame left it.
    static plat::gpu::Image Capture();

    // A static texture list holding one w x h image of 32-bit colours argb(x, y), uploaded;
    // its handle (-1 and a failure when it could not be made). Dropped when the test ends.
    static int32_t AddImage(int32_t w, int32_t h, const std::function<uint32_t(int32_t x, int32_t y)>& argb);
    // The same for an image the test made (support/MemoryImage.h); the list owns it.
    static int32_t AddImage(QX_CTexture* image);
    // Texture registries make their lists with the device's static and dynamic kinds, as the
    // game's start-up sets them, and list 0 (which every lookup reads as "none") is taken.
    // Put back when the test ends.
    static void UseDeviceTextureLists();
};

} // namespace test_support
