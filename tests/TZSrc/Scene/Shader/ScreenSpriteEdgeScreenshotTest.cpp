// Screen sprites drawn with the engine's screen shader and with the game's screen textures,
// as the game registers them for the 1280 x 720 screen space: each covers exactly the target
// pixels between its edges, against the frame's corners too.
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"

#include <string>

namespace {

namespace gpu = plat::gpu;

class ScreenSpriteEdges : public test_support::GameScreenshotSuite {};

TEST_F(ScreenSpriteEdges, EachScreenShaderCoversExactlyThePixelsBetweenItsEdges)
{
    const uint32_t background = 0xFF203040u, white = 0xFFFFFFFFu;
    const int32_t tex = AddImage(4, 4, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
    // Target pixel boxes; layout units are two thirds of a target pixel.
    struct Box {
        uint32_t x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {0, 0, 60, 45},             // the frame's top-left corner
        {300, 0, 330, 30},          // on the top row
        {0, 300, 30, 330},          // on the left column
        {600, 402, 606, 408},       // inside
        {1860, 1050, kWidth, kHeight},   // the frame's bottom-right corner
    };
    const struct {
        int32_t shader;
        const char* what;
    } shaders[] = {
        {-1, "the engine's screen texture (5)"},
        {50, "the bilinear screen texture (50)"},
        {51, "the screen texture with alpha discard (51)"},
    };
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (const auto& s : shaders) {
        ClearScreen(0, 0, background, 0);
        gpu::Image expected = test_support::SolidImage(kWidth, kHeight, background);
        for (const Box& b : boxes) {
            const float l = float(b.x0) / 1.5f, t = float(b.y0) / 1.5f, r = float(b.x1) / 1.5f, d = float(b.y1) / 1.5f;
            const float corners[8] = {l, t, r, t, l, d, r, d};
            DrawScreenSprite(&tex, 0, nullptr, 0, s.shader == -1 ? nullptr : &s.shader, 0, white, 0, 0,
                             QX_SPRITE_Z_ZERO, 10, corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
            for (uint32_t y = b.y0; y < b.y1; ++y)
                for (uint32_t x = b.x0; x < b.x1; ++x)
                    expected.SetPixel(x, y, white);
        }
        EXPECT_TRUE(test_support::ImagesMatch(DrawFrame(), expected, 2)) << s.what;
    }
}

} // namespace
