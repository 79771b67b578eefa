// The legacy layer's frames on the OpenGL device, against an image the test computes from
// the texture it draws: the corners keep their texels, the edges and the centre stretch.
#include <algorithm>
#include <cmath>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "support/ScreenshotSuite.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;

// Layout units (1280 x 720) to target pixels.
int32_t P(float units) { return int32_t(std::lround(units * 1.5f)); }

// The expected frame, with the pixels where filtering or rasterisation may go either way
// taken from the actual frame before comparing.
struct Expected {
    gpu::Image image = test_support::SolidImage(test_support::ScreenshotSuite::kWidth,
                                                test_support::ScreenshotSuite::kHeight, kBackground);
    std::vector<uint8_t> skip = std::vector<uint8_t>(size_t(image.width) * image.height, 0);

    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(image.height)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(image.width)); ++x)
                image.SetPixel(uint32_t(x), uint32_t(y), argb);
    }
    // Skips the band of `margin` pixels either side of the rectangle's edges.
    void SkipEdges(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin)
    {
        auto band = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
            for (int32_t y = std::max(ay, 0); y < std::min(by, int32_t(image.height)); ++y)
                for (int32_t x = std::max(ax, 0); x < std::min(bx, int32_t(image.width)); ++x)
                    skip[size_t(y) * image.width + size_t(x)] = 1;
        };
        band(x0 - margin, y0 - margin, x1 + margin, y0 + margin);
        band(x0 - margin, y1 - margin, x1 + margin, y1 + margin);
        band(x0 - margin, y0 - margin, x0 + margin, y1 + margin);
        band(x1 - margin, y0 - margin, x1 + margin, y1 + margin);
    }
    gpu::Image Against(const gpu::Image& actual) const
    {
        gpu::Image out = image;
        if (actual.width != image.width || actual.height != image.height)
            return out;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                if (skip[size_t(y) * image.width + x])
                    out.SetPixel(x, y, actual.Pixel(x, y));
        return out;
    }
};

class ConsumerScreenshot : public test_support::ScreenshotSuite {
protected:
    // The layer's blend codes 50 and 61 are the game's screen shaders.
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        }
    }
    void SetUp() override
    {
        test_support::ScreenshotSuite::SetUp();
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
};

TEST_F(ConsumerScreenshot, FramesStretchTheirEdgesAndKeepTheirCorners)
{
    // A 32-texel frame: a 4-texel rim around a fill, opaque.
    constexpr uint32_t kRim = 0xFFE0C040u, kFill = 0xFF204080u;
    const int32_t frame = AddImage(32, 32, [](int32_t x, int32_t y) {
        return (x < 4 || y < 4 || x >= 28 || y >= 28) ? kRim : kFill;
    });
    DrawSprite2DCentered(frame, 650, 400, 300, 120, 0.5f, kLayer, 0xFFFFFFFFu, 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    DrawFrameQuarter(frame, 100.6f, 100, 400, 60, 0.5f, kLayer, 0xFFFFFFFFu, 1, 0, nullptr);

    // Both come out as their rectangle with a 4-unit rim: the corners keep their texels,
    // the edges and the centre stretch lines of one colour.
    Expected e;
    const float rects[2][4] = {{500, 340, 300, 120}, {100, 100, 400, 60}};
    for (const auto& r : rects) {
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        e.Fill(P(x), P(y), P(x + w), P(y + h), kRim);
        e.Fill(P(x + 4), P(y + 4), P(x + w - 4), P(y + h - 4), kFill);
        e.SkipEdges(P(x), P(y), P(x + w), P(y + h), 2);
        e.SkipEdges(P(x + 4), P(y + 4), P(x + w - 4), P(y + h - 4), 2);
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

} // namespace
