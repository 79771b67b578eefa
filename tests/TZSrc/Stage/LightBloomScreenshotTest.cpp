// The stage's glow on the OpenGL device: a bright square on a dark screen, the bloom pass
// over it, read back from the game's 1920 x 1080 target. Inside the square stays white; a
// glow spreads past its edges and fades with the distance; the screen far away stays dark; a
// square below the threshold gives no glow. The pass counts its bright pass and blurs only
// when something was bright: either way the target, alpha included, is byte for byte what
// the pass drawing everything gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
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
    void TearDown() override
    {
        if (Started())
            Renderer()->SetFinishedAlphaRead(true);
        GameScreenshotSuite::TearDown();
    }

    static LightBloomPlan Plan(const char* bloom)
    {
        LightBloomSettings settings;
        settings.Read(nlohmann::json::parse(bloom));
        LightBloomPlan plan;
        PlanLightBloom(settings, &plan);
        return plan;
    }
    static plat::gpu::Image DrawPlan(uint32_t squareColour, const LightBloomPlan& plan)
    {
        ClearScreen(0, 0.0f, kBackdrop, QX_INSERT_FRONT);
        DrawRectAt(kSquare[0], kSquare[1], kSquare[2], kSquare[3], 0.5f, squareColour, 0, 10, 1, 1);
        PushLightBloom(plan);
        return DrawFrame();
    }
    static plat::gpu::Image Draw(uint32_t squareColour, const char* bloom) { return DrawPlan(squareColour, Plan(bloom)); }
    // The pass as it was before it counted: no clear, count or block, the bright pass
    // writing black below the threshold, every blur and the composite drawn.
    static LightBloomPlan Uncounted(const LightBloomPlan& plan)
    {
        using C = LightBloomCommand;
        LightBloomPlan out = plan;
        out.count = 0;
        bool skip = false;
        for (int32_t i = 0; i < plan.count; ++i) {
            const C& c = plan.commands[i];
            if (c.kind == C::kIfNone)
                skip = true;
            const bool drop = c.kind == C::kClearColour || c.kind == C::kBeginCount || c.kind == C::kEndCount ||
                              c.kind == C::kIfAny || c.kind == C::kIfNone || c.kind == C::kEndIf;
            if (!drop && !skip) {
                out.commands[out.count] = c;
                if (c.shader == LightBloomPlan::kShaderBrightPass)
                    out.commands[out.count].params[3] = 0.0f;
                ++out.count;
            }
            if (c.kind == C::kEndIf)
                skip = false;
        }
        return out;
    }
    // Fills the pass's four targets with `colour`, in a frame of their own.
    static void FillTargets(uint32_t colour)
    {
        for (uint32_t slot = 4; slot <= 7; ++slot) {
            SetRenderTargetTexture(slot, 0.0f, slot, QX_INSERT_FRONT);
            ClearScreen(slot, 0.0f, colour, 0);
            ResetRenderTarget(slot, 0.0f, QX_INSERT_TAIL);
        }
        DrawFrame();
    }
    // What a target holds, drawn over the whole screen in a frame of its own.
    static plat::gpu::Image SlotShot(int32_t slot)
    {
        int32_t handle = -1;
        EXPECT_TRUE(GetCameraHandle(&handle, slot) && handle >= 0);
        const float corners[8] = {0, 0, 1280, 0, 0, 720, 1280, 720};
        const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
        const int32_t shader = 5;
        DrawScreenSprite(&handle, 0, nullptr, 0, &shader, 0.0f, 0xFFFFFFFFu, 0, 0, QX_SPRITE_NO_DEPTH, 0, corners, uv,
                         nullptr, nullptr, nullptr, 0, nullptr, 0);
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


TEST_F(LightBloomScreenshot, TheCountedPassDrawsWhatTheWholePassDrew)
{
    const struct {
        uint32_t square;
        const char* bloom;
        bool bright;
    } cases[] = {
        {0xFFFFFFFFu, kStrong, true},
        {0xFF606060u, kStrong, false},
        // One level composited, a weak power: the alpha the composite adds is small.
        {0xFFFFFFFFu,
         R"({"LightBloom": {"LightBloomTexLvFlag": [1, 0, 0, 0], "LBloomThresholdx1000": 600, "LBloomPower": 77}})",
         true},
        {0xFF606060u,
         R"({"LightBloom": {"LightBloomTexLvFlag": [1, 0, 0, 0], "LBloomThresholdx1000": 600, "LBloomPower": 77}})",
         false},
        // No power: the composite adds nothing at all, and neither does its stand-in.
        {0xFF606060u, R"({"LightBloom": {"LBloomThresholdx1000": 600, "LBloomPower": 0}})", false},
    };
    for (const auto& c : cases) {
        const LightBloomPlan plan = Plan(c.bloom);
        constexpr uint32_t kMarker = 0xFF00FF00u;
        FillTargets(kMarker);
        const plat::gpu::Image counted = DrawPlan(c.square, plan);
        // The blurs ran only when something was bright: otherwise the second level's
        // targets keep the marker.
        for (int32_t slot : {5, 7}) {
            const uint32_t held = SlotShot(slot).Pixel(kWidth / 2, kHeight / 2);
            if (c.bright) {
                EXPECT_NE(held, kMarker) << c.bloom << " slot " << slot;
            } else {
                EXPECT_EQ(held, kMarker) << c.bloom << " slot " << slot << ": the blurs were left out";
            }
        }
        // The pass drawing everything, the blurs too. Its blurs must cover their targets to
        // the top row: left out, that row keeps the screen's copy and adds a faint band of it
        // at the top of the screen even when nothing is bright. Compared in every channel.
        const plat::gpu::Image whole = DrawPlan(c.square, Uncounted(plan));
        const plat::gpu::ImageDiff d = plat::gpu::CompareImages(counted, whole, 0, 0);
        if (!d.match) {
            plat::gpu::WritePng((test_support::ArtifactFolder() / "light-bloom-counted.png").string(), counted);
            plat::gpu::WritePng((test_support::ArtifactFolder() / "light-bloom-whole.png").string(), whole);
        }
        EXPECT_TRUE(d.match) << c.bloom << (c.bright ? " (bright)" : " (dark)") << ": " << d.differing
                             << " pixels differ, first at " << d.firstX << ", " << d.firstY << " by "
                             << d.maxChannelDelta;
    }
}

// With nothing bright, all the pass still changes on the screen is its alpha (the black
// rectangle of the composite's). A game frame whose alpha nothing reads leaves that out: the
// target is then, alpha included, what it was without the pass. A frame that reads the alpha
// after the pass (a blend with the destination's alpha on a later layer) still gets it.
TEST_F(LightBloomScreenshot, WithNothingBrightTheAlphaIsAddedOnlyForALaterReader)
{
    const LightBloomPlan plan = Plan(kStrong);
    const auto frame = [&plan](bool alphaRead, bool glow, bool reader) {
        Renderer()->SetFinishedAlphaRead(alphaRead);
        // The screen's alpha below 1, as blended draws leave it.
        ClearScreen(0, 0.0f, 0x80101010u, QX_INSERT_FRONT);
        DrawRectAt(kSquare[0], kSquare[1], kSquare[2], kSquare[3], 0.5f, 0xFF606060u, 0, 10, 1, 1);
        if (glow)
            PushLightBloom(plan);
        if (reader)
            DrawRectAt(kSquare[0] - 100.0f, kSquare[1], kSquare[2], kSquare[3], 0.5f, 0x80F08020u, 16, 40, 1, 1);
        return DrawFrame();
    };
    for (bool reader : {false, true}) {
        const plat::gpu::Image read = frame(true, true, reader);
        const plat::gpu::Image unread = frame(false, true, reader);
        const plat::gpu::Image bare = frame(true, false, reader);
        ASSERT_FALSE(plat::gpu::CompareImages(read, bare, 0, 0).match) << "the pass raises the screen's alpha";
        const plat::gpu::ImageDiff d = plat::gpu::CompareImages(unread, reader ? read : bare, 0, 0);
        EXPECT_TRUE(d.match) << (reader ? "a later reader: the rectangle is drawn" : "no reader: it is left out")
                             << "; " << d.differing << " pixels differ, first at " << d.firstX << ", " << d.firstY;
    }
}
