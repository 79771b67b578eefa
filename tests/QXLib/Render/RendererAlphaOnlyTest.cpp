// Draws that change only the target's alpha, on the OpenGL device. When the finished frame's
// alpha is not read, such a draw is left out of a frame where nothing after it reads that
// alpha: the target is then, alpha included, the frame without it. Where something after it
// does read it (a blend with the destination's alpha, a copy of the screen), or the draw is
// not alpha-only after all, or it counts in an occlusion query, it is drawn: the target is
// the frame with every draw.
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "support/ScreenshotSuite.h"

#include <functional>

namespace {

namespace gpu = plat::gpu;

// Below full alpha, so that a rectangle adding alpha shows.
constexpr uint32_t kAlphaBackdrop = 0x80406080u;
constexpr uint32_t kAlphaLayer = 10;
constexpr uint32_t kAlphaBlack = 0x80000000u;
constexpr uint32_t kAlphaFlags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST | QX_RECT_ALPHA_ONLY;

class AlphaOnlyDraws : public test_support::ScreenshotSuite {
protected:
    void TearDown() override
    {
        if (Started())
            Renderer()->SetFinishedAlphaRead(true);
        ScreenshotSuite::TearDown();
    }

    struct Scene {
        uint32_t colour;   // the rectangle's
        uint32_t blend;
        uint32_t flags;
        bool counted;                    // inside an occlusion count
        std::function<void()> around;    // what else the frame draws (before or after it)
    };
    static gpu::Image Draw(const Scene& s, bool alphaRead, bool withRect)
    {
        Renderer()->SetFinishedAlphaRead(alphaRead);
        ClearScreen(0, 0.0f, kAlphaBackdrop, QX_INSERT_FRONT);
        if (s.counted)
            BeginOcclusionQuery(kAlphaLayer, 0.0f, 0, QX_INSERT_FRONT);
        if (withRect) {
            RC_Rect r{};
            r.layer = kAlphaLayer;
            r.xy[0] = 100.0f;
            r.xy[1] = 100.0f;
            r.size[0] = 600.0f;
            r.size[1] = 300.0f;
            r.colour = s.colour;
            for (uint32_t& corner : r.cornerColours)
                corner = 0xFFFFFFFFu;
            r.blend = s.blend;
            r.flags = s.flags;
            DrawRect(r);
        }
        if (s.counted)
            EndOcclusionQuery(kAlphaLayer, 0.0f, QX_INSERT_TAIL);
        if (s.around)
            s.around();
        return DrawFrame();
    }
};

void DestAlphaBlendAt(uint32_t layer) { DrawRectAt(300.0f, 200.0f, 600.0f, 300.0f, 0.5f, 0x80F08020u, 16, layer, 1, 0); }

TEST_F(AlphaOnlyDraws, AreLeftOutOnlyWhereNothingAfterThemReadsTheAlpha)
{
    const std::function<void()> nothing;
    const struct {
        const char* name;
        Scene scene;
        bool leftOut;
    } cases[] = {
        {"nothing after it", {kAlphaBlack, 2, kAlphaFlags, false, nothing}, true},
        {"an ordinary blend after it",
         {kAlphaBlack, 2, kAlphaFlags, false, [] { DrawRectAt(300, 200, 600, 300, 0.5f, 0x80F08020u, 1, 20, 1, 0); }},
         true},
        {"a blend with the destination's alpha before it",
         {kAlphaBlack, 2, kAlphaFlags, false, [] { DestAlphaBlendAt(5); }}, true},
        {"taking the alpha away", {kAlphaBlack, 4, kAlphaFlags, false, nothing}, true},
        {"a blend with the destination's alpha after it",
         {kAlphaBlack, 2, kAlphaFlags, false, [] { DestAlphaBlendAt(20); }}, false},
        {"a copy of the screen after it",
         {kAlphaBlack, 2, kAlphaFlags, false,
          [] {
              ASSERT_EQ(Renderer()->CreatePostEffectTexture(1, 256, 256, 32, 1), 1);
              CopyScreenToTexture(20, 0.0f, 1, 0);
          }},
         false},
        {"a rectangle that is not black", {0x80FF0000u, 2, kAlphaFlags, false, nothing}, false},
        {"a blend that scales the colour", {kAlphaBlack, 3, kAlphaFlags, false, nothing}, false},
        {"a rectangle writing depth",
         {kAlphaBlack, 2, kAlphaFlags & ~uint32_t(QX_RECT_NO_DEPTH_WRITE), false, nothing}, false},
        {"inside an occlusion count", {kAlphaBlack, 2, kAlphaFlags, true, nothing}, false},
    };
    for (const auto& c : cases) {
        const gpu::Image all = Draw(c.scene, true, true);
        const gpu::Image without = Draw(c.scene, true, false);
        ASSERT_FALSE(gpu::CompareImages(all, without, 0, 0).match) << c.name << ": the rectangle changes the frame";
        const gpu::Image drawn = Draw(c.scene, false, true);
        const gpu::ImageDiff d = gpu::CompareImages(drawn, c.leftOut ? without : all, 0, 0);
        EXPECT_TRUE(d.match) << c.name << ": expected the frame " << (c.leftOut ? "without" : "with")
                             << " the rectangle; " << d.differing << " pixels differ, first at " << d.firstX << ", "
                             << d.firstY << ": 0x" << std::hex << drawn.Pixel(d.firstX, d.firstY);
    }
}

} // namespace
