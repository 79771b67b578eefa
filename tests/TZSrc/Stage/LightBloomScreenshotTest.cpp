// The stage's glow on the OpenGL device: a bright square on a dark screen, the bloom pass
// over it, read back from the game's 1920 x 1080 target. Inside the square stays white; a
// glow spreads past its edges and fades with the distance; the screen far away stays dark; a
// square below the threshold gives no glow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/LightBloomSettings.h"

namespace {

constexpr uint32_t kBackdrop = 0xFF101010u;
constexpr float kSquare[4] = {540.0f, 260.0f, 200.0f, 200.0f};   // x, y, width, height (1280 x 720)
constexpr float kScale = 1.5f;                                   // to the 1920 x 1080 target

class LightBloomScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        GameScreenshotSuite::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The bloom's targets as the renderer's start-up makes them.
        QXDX_CRenderer* r = Renderer();
        ASSERT_EQ(r->CreatePostEffectTexture(4, 768, 384, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(5, 384, 192, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(6, 768, 384, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(7, 384, 192, 32, 1), 1);
    }

    static plat::gpu::Image Draw(uint32_t squareColour, const char* bloom)
    {
        ClearScreen(0, 0.0f, kBackdrop, QX_INSERT_FRONT);
        DrawRectAt(kSquare[0], kSquare[1], kSquare[2], kSquare[3], 0.5f, squareColour, 0, 10, 1, 1);
        LightBloomSettings settings;
        settings.Read(nlohmann::json::parse(bloom));
        LightBloomPlan plan;
        PlanLightBloom(settings, &plan);
        PushLightBloom(plan);
        return DrawFrame();
    }
    static int32_t Red(const plat::gpu::Image& image, float x, float y)
    {
        return int32_t((image.Pixel(uint32_t(x * kScale), uint32_t(y * kScale)) >> 16) & 0xFF);
    }
};

const char* const kStrong =
    R"({"LightBloom": {"LightBloomTexLvFlag": [1, 1, 0, 0], "LBloomThresholdx1000": 600, "LBloomWeightx100": 100,
        "LBloomPower": 255}})";

}  // namespace

TEST_F(LightBloomScreenshot, ABrightSquareGlowsPastItsEdges)
{
    const plat::gpu::Image shot = Draw(0xFFFFFFFFu, kStrong);
    const float right = kSquare[0] + kSquare[2], middle = kSquare[1] + kSquare[3] / 2.0f;
    const int32_t inside = Red(shot, kSquare[0] + 100.0f, middle);
    const int32_t near = Red(shot, right + 3.0f, middle);
    const int32_t further = Red(shot, right + 12.0f, middle);
    const int32_t far = Red(shot, 100.0f, 100.0f);
    const std::string where = (test_support::ArtifactFolder() / "light-bloom.png").string();
    plat::gpu::WritePng(where, shot);
    EXPECT_EQ(inside, 255) << where;
    EXPECT_GT(near, 0x10 + 20) << "a glow just past the edge: " << where;
    EXPECT_GT(near, further) << "fading with the distance: " << where;
    EXPECT_LE(far, 0x10 + 2) << "the screen far away stays dark: " << where;
}

TEST_F(LightBloomScreenshot, ASquareBelowTheThresholdDoesNotGlow)
{
    const plat::gpu::Image shot = Draw(0xFF606060u, kStrong);
    const float right = kSquare[0] + kSquare[2], middle = kSquare[1] + kSquare[3] / 2.0f;
    EXPECT_NEAR(Red(shot, kSquare[0] + 100.0f, middle), 0x60, 2);
    EXPECT_LE(Red(shot, right + 3.0f, middle), 0x10 + 2);
}

