// The game shaders as the renderer uses them: registered after the engine shaders, chosen by
// number in a draw request, fed by the node's bindings and drawn once per pass.
#include "QXLib/Render/RenderTestSupport.h"

#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "support/MemoryImage.h"
#include "support/ScreenshotSuite.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace rendertest;

class GameShaderRendererTest : public RendererFixture {
protected:
    // Registration follows a successful Start. A failed registration is recorded as a test failure
    // but still returns true; false means that the backend did not start, so callers assert on the
    // result.
    bool StartWithGameShaders(gpu::Backend backend)
    {
        if (!Start(backend))
            return false;
        EXPECT_EQ(RegisterGameShaders(1920.0f, 1080.0f), 1);
        return true;
    }
};

TEST_F(GameShaderRendererTest, TheToonShaderDrawsTwiceAndTheRendererRestoresItsCullMode)
{
    ASSERT_TRUE(StartWithGameShaders(gpu::Backend::Recording));
    auto* image = new MemoryImage(4, 4, 32);
    int32_t list = AddStaticList(image);
    const uint32_t indices[1] = {0}, types[1] = {1}, colours[1] = {0xFFFFFFFFu};
    int32_t shader = 65;
    // The request points at the locals above and below instead of holding their values, so they
    // are kept in scope for the whole test.
    SpriteBatchRequest q;
    q.shader = &shader;
    q.layer = 2;
    q.flags = QX_SPRITE_NO_DEPTH | QX_SPRITE_Z_ZERO;
    // Corners go top left, top right, bottom left, bottom right, as x and y pairs.
    const float corners[8] = {0, 0, 8, 0, 0, 8, 8, 8};
    std::copy(corners, corners + 8, q.corners);
    q.bindingCount = 1;
    q.bindingTextures = &list;
    q.bindingIndices = indices;
    q.bindingTypes = types;
    q.bindingColours = colours;
    ASSERT_EQ(DrawSpriteBatch(q), 1);
    // Clearing the log between the request and the frame leaves just the calls of RunFrame to
    // examine.
    Recorder()->ClearLog();
    RunFrame();

    // The shader number is not an index into the manager: the renderer translates 65 to a slot
    // first.
    const auto* toon = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(65)));
    std::vector<uint32_t> passes;
    for (const gpu::RecordedDraw& d : Recorder()->Draws())
        if (d.effect == toon->GetEffect())
            passes.push_back(d.pass);
    // Comparing the whole list checks the number of draws as well as their order.
    EXPECT_EQ(passes, (std::vector<uint32_t>{0, 1}));

    // The outline pass culls clockwise faces; right after the shader ends, the renderer
    // sends its own cull mode again.
    const std::vector<gpu::RecordedCall>& calls = Recorder()->Calls();
    // Starting at the size makes a missing EffectEnd fail the assertion below before calls is
    // indexed. If there are several matches, the last one counts.
    size_t end = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == gpu::CallKind::EffectEnd && calls[i].object == toon->GetEffect())
            end = i;
    ASSERT_LT(end + 1, calls.size());
    EXPECT_EQ(calls[end + 1].kind, gpu::CallKind::SetRenderState);
    EXPECT_EQ(calls[end + 1].args[0], uint32_t(gpu::RenderState::CullMode));
    // This excludes the outline's mode but does not pin down which other mode the renderer sends.
    EXPECT_NE(calls[end + 1].args[1], uint32_t(gpu::Cull::CW));
}

// ---- on the OpenGL device ---------------------------------------------------------------

class GameShaderScreenshotTest : public test_support::ScreenshotSuite {
protected:
    // The base class must set up first, because Started reports on its work. Without a started
    // device no registration is attempted; otherwise it happens once for the suite, not once per
    // test.
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1920.0f, 1080.0f), 1) << "the game shaders did not register";
        }
    }
};

TEST_F(GameShaderScreenshotTest, ACompositeSpriteDrawnThroughTheRenderer)
{
    auto* base = new MemoryImage(16, 16, 32);
    auto* image = new MemoryImage(16, 16, 32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Red encodes the column and green the row, up to 180, so a flipped or shifted base
            // image does not match.
            base->SetArgb(x, y, 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | 0x40u);
            // The colour is constant and alpha grows along the diagonal. Its largest value is 30 *
            // 8 = 240, which still fits the byte.
            image->SetArgb(x, y, uint32_t((x + y) * 8) << 24 | 0x00206080u);
        }
    const int32_t lists[2] = {AddImage(base), AddImage(image)};
    // The arrays run in parallel: entry 0 of each describes the base image and entry 1 the
    // overlay.
    const uint32_t indices[2] = {0, 0}, types[2] = {1, 15}, colours[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    int32_t shader = 33;   // one image, additive
    SpriteBatchRequest q;
    q.shader = &shader;
    q.layer = 3;
    q.flags = QX_SPRITE_NO_DEPTH | QX_SPRITE_Z_ZERO;
    q.colour = 0xFFFFFFFFu;
    const float l = 200, t = 100, size = 64;
    const float corners[8] = {l, t, l + size, t, l, t + size, l + size, t + size};
    // Screen sprites and their overlays carry v from 0 at the top row to -1 at the bottom row.
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    std::copy(corners, corners + 8, q.corners);
    std::copy(uv, uv + 8, q.uv);
    for (int i = 0; i < 4; ++i) {   // the image's coordinates: second set
        // The array has six floats per corner, of which the first two are filled here: corner 3
        // uses entries 18 and 19.
        q.further[6 * i] = uv[2 * i];
        q.further[6 * i + 1] = uv[2 * i + 1];
    }
    q.bindingCount = 2;
    q.bindingTextures = lists;
    q.bindingIndices = indices;
    q.bindingTypes = types;
    q.bindingColours = colours;
    ClearScreen(0, 0, 0xFF000000u, 0);
    ASSERT_EQ(DrawSpriteBatch(q), 1);
    const gpu::Image actual = DrawFrame();
    // The expected image spans the full screen, so pixels drawn outside the 64 by 64 square also
    // count as differences.
    gpu::Image expected = test_support::SolidImage(kWidth, kHeight, 0xFF000000u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Sixteen texels cover 64 pixels, so each texel fills a 4 by 4 block. Integer division
            // picks it without blending neighbours.
            const int tx = x / 4, ty = y / 4;
            const float a = float((tx + ty) * 8) / 255.0f;
            // The overlay is weighted by its alpha, added, clamped and rounded. At x = 40, y = 20
            // the texel is (10, 5) and a is 120 / 255, so red is 120 + 32 * 0.47 = 135, green 60 +
            // 96 * 0.47 = 105 and blue 64 + 128 * 0.47 = 124.
            auto ch = [&](float b, float c) { return uint32_t(std::lround(std::clamp(b + c * a, 0.0f, 1.0f) * 255)); };
            const uint32_t r = ch(float(tx * 12) / 255.0f, 0x20 / 255.0f);
            const uint32_t g = ch(float(ty * 12) / 255.0f, 0x60 / 255.0f);
            const uint32_t b = ch(0x40 / 255.0f, 0x80 / 255.0f);
            expected.SetPixel(uint32_t(l) + x, uint32_t(t) + y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    EXPECT_TRUE(test_support::ImagesMatch(actual, expected, 3));
}

} // namespace
