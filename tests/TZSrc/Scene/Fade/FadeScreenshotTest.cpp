// Each fade kind at its midpoint on the OpenGL device, with the game's effect shaders
// registered, read back from the 1920 x 1080 target and compared with an image the test
// computes itself.
#include "FadeTestSupport.h"

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeController.h"
#include "platform/gpu/Gpu.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"

#include <cmath>
#include <functional>

namespace {

using namespace fadetest;
namespace gpu = plat::gpu;

constexpr uint32_t kW = test_support::ScreenshotSuite::kWidth, kH = test_support::ScreenshotSuite::kHeight;
// The fades draw in the 1280 x 720 screen space, which the target shows 1.5 times larger.
constexpr uint32_t P(uint32_t units) { return units * 3 / 2; }
constexpr uint32_t kBackground = 0xFF4080C0u;

// src over dst with the source's alpha (blend mode 1), per channel rounded.
uint32_t Over(uint32_t src, uint32_t dst)
{
    const float a = float(src >> 24) / 255.0f;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float s = float((src >> shift) & 0xFF) / 255.0f, d = float((dst >> shift) & 0xFF) / 255.0f;
        const float o = shift == 24 ? a * a + d * (1.0f - a) : s * a + d * (1.0f - a);
        out |= uint32_t(std::lround(std::clamp(o, 0.0f, 1.0f) * 255.0f)) << shift;
    }
    return out;
}

// a x src + (1 - a) x dst per colour channel, alpha 1: the cross-fade's mix.
uint32_t Mix(uint32_t src, uint32_t dst, float a)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float s = float((src >> shift) & 0xFF) / 255.0f, d = float((dst >> shift) & 0xFF) / 255.0f;
        out |= uint32_t(std::lround((s * a + d * (1.0f - a)) * 255.0f)) << shift;
    }
    return out;
}

// An opaque rectangle in screen units that replaces what is below it.
void Block(uint32_t layer, float x, float y, float w, float h, uint32_t colour)
{
    RC_Rect r{};
    r.layer = layer;
    r.xy[0] = x;
    r.xy[1] = y;
    r.size[0] = w;
    r.size[1] = h;
    r.colour = colour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = 0;
    r.flags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST;
    DrawRect(r);
}

// The expected frame, and the pixels the comparison skips (those within a pixel or two
// of a slanted edge, where rasterisation may go either way).
struct Reference {
    gpu::Image image;
    std::vector<uint8_t> skip;
    Reference() : image(test_support::SolidImage(kW, kH, kBackground)), skip(size_t(kW) * kH, 0) {}
    // The same in screen units.
    void ApplyUnits(float x0, float y0, float x1, float y1, const std::function<uint32_t(uint32_t)>& f)
    {
        Apply(P(uint32_t(x0)), P(uint32_t(y0)), P(uint32_t(x1)), P(uint32_t(y1)), f);
    }
    // Skips the target rows (or columns) within `margin` pixels of a horizontal (vertical)
    // edge at `units` screen units, where filtering and the captures' scaling blur it.
    void SkipRowsNear(float units, uint32_t margin)
    {
        const uint32_t c = P(uint32_t(units));
        for (uint32_t y = c > margin ? c - margin : 0; y < std::min(c + margin, kH); ++y)
            for (uint32_t x = 0; x < kW; ++x)
                skip[size_t(y) * kW + x] = 1;
    }
    void SkipColumnsNear(float units, uint32_t margin)
    {
        const uint32_t c = P(uint32_t(units));
        for (uint32_t y = 0; y < kH; ++y)
            for (uint32_t x = c > margin ? c - margin : 0; x < std::min(c + margin, kW); ++x)
                skip[size_t(y) * kW + x] = 1;
    }
    // Every pixel of the rectangle gets f(its colour now).
    void Apply(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, const std::function<uint32_t(uint32_t)>& f)
    {
        for (uint32_t y = y0; y < std::min(y1, kH); ++y)
            for (uint32_t x = x0; x < std::min(x1, kW); ++x)
                image.SetPixel(x, y, f(image.Pixel(x, y)));
    }
};

class FadeScreenshotTest : public test_support::GameScreenshotSuite {
protected:

    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        FadeTaskTable::GetInstance()->Clear();
        SetFadeSceneObjects(&objects);
        MakeFades();
    }
    void TearDown() override
    {
        FadeTaskTable::GetInstance()->Clear();
        SetFadeSceneObjects(nullptr);
        ScreenshotSuite::TearDown();
    }

    // One frame: the background, what the fades pushed, drawn and read back.
    static gpu::Image Frame()
    {
        ClearScreen(0, 0, kBackground, 0x1000000);
        return DrawFrame();
    }

    // Pixels the reference skips take the drawn colour.
    static void ExpectMatches(const gpu::Image& actual, Reference& ref)
    {
        ASSERT_EQ(actual.width, kW);
        ASSERT_EQ(actual.height, kH);
        for (uint32_t y = 0; y < kH; ++y)
            for (uint32_t x = 0; x < kW; ++x)
                if (ref.skip[size_t(y) * kW + x])
                    ref.image.SetPixel(x, y, actual.Pixel(x, y));
        EXPECT_TRUE(test_support::ImagesMatch(actual, ref.image, 2));
    }

    FakeSceneObjects objects;
};

TEST_F(FadeScreenshotTest, ColourFadesHalfway)
{
    // Black and white over 30 frames, 15 frames in, stepped by the fade controller: the
    // 1280 x 768 cover at alpha 127.
    for (int32_t kind : {0, 1}) {
        if (kind == 0)
            FadeOut(30);
        else
            FadeOutSub(30);
        GAME_CFadeController controller;
        for (int i = 0; i < 14; ++i) {
            controller.Update();
            RenderCommandBuffer::GetInstance()->Reset();
        }
        controller.Update();
        Reference ref;
        const uint32_t cover = kind == 0 ? 0x7F000000u : 0x7FFFFFFFu;
        ref.Apply(0, 0, P(1280), P(768), [&](uint32_t d) { return Over(cover, d); });
        ExpectMatches(Frame(), ref);
        ResetFade(-1);
    }
}

TEST_F(FadeScreenshotTest, FlashesAtTheMiddleOfTheirFlash)
{
    struct Case {
        int32_t kind, frame;
        uint32_t alpha;
    };
    // The middle of each flash window, and one frame on its way out.
    const Case cases[] = {{6, 155, 255}, {7, 245, 255}, {8, 145, 255}, {8, 150, 204}};
    for (const Case& c : cases) {
        GAME_CFadeTask* f = Fade(c.kind);
        f->Reset();
        f->active = 1;
        f->counter = c.frame;
        f->Draw();
        Reference ref;
        ref.Apply(0, 0, P(1280), P(768), [&](uint32_t d) { return Over(c.alpha << 24 | 0xFFFFFF, d); });
        ExpectMatches(Frame(), ref);
    }
}

TEST_F(FadeScreenshotTest, KindsThatDrawNothingLeaveTheFrame)
{
    Fade(4)->Setup(0, 0);
    for (int32_t kind : {4, 10}) {
        GAME_CFadeTask* f = Fade(kind);
        f->active = 1;
        f->duration = 10;
    }
    GAME_CFadeController controller;
    for (int i = 0; i < 5; ++i) {
        controller.Update();
        if (i < 4)
            RenderCommandBuffer::GetInstance()->Reset();
    }
    Reference ref;
    ExpectMatches(Frame(), ref);
}

TEST_F(FadeScreenshotTest, WipeHalfway)
{
    // The image's left half is red, its right half translucent green. The wipe lays it
    // turned: its u runs down the screen from 1 to 0, so the upper half shows the right
    // half of the image; at half its length it is 2 x 2200 units wide, the whole target.
    const uint32_t left = 0xFFE02020u, right = 0x8020E020u;
    auto* f = Fade<GAMEDX_CFadeTaskGizaGiza>(9);
    f->texture = AddImage(64, 64, [&](int32_t x, int32_t) { return x < 32 ? left : right; });
    f->active = 1;
    f->duration = 10;
    f->counter = 5;
    f->Draw();
    Reference ref;
    ref.Apply(0, 0, kW, P(384), [&](uint32_t d) { return Over(right, d); });
    ref.Apply(0, P(384), kW, P(768), [&](uint32_t d) { return Over(left, d); });
    for (uint32_t y = P(384) - 18; y < P(384) + 18; ++y)   // the filtered seam between the halves (a texel is 18 rows)
        for (uint32_t x = 0; x < kW; ++x)
            ref.skip[size_t(y) * kW + x] = 1;
    ExpectMatches(Frame(), ref);
}

TEST_F(FadeScreenshotTest, LoadingLinesHalfway)
{
    // Every line image is one opaque colour; halfway, each strip's centre lies midway
    // between its first two points. The strips are 341.3335 x 2666.668 rectangles turned
    // by -45 degrees about their centres.
    const uint32_t colour = 0xFF30C0A0u;
    const int32_t image = AddImage(512, 1144, [&](int32_t, int32_t) { return colour; });
    for (int i = 0; i < 6; ++i)
        objects.textures["Common_LoadLine_0" + std::to_string(i) + ".hip"] = image;
    ShowLoadingFade();
    auto* f = Fade<GAMEDX_CFadeTaskLoading>(11);
    for (int i = 0; i < 10; ++i)
        f->Step();
    f->Draw();

    const float points[10][4] = {
        {-1280, -2382, 877, -224},          {-3385.1f, -2183.6f, -1252, -42}, {-1807.1f, -2768.6f, 326, -627},
        {2233, 2250, 232, 314},             {1159, 2100, -600, 345},          {1655, 2208, -256, 314},
        {2436, 1081, 677, -674},            {-2273.1f, -1997.6f, -140, 144},  {1040, 2477, -717.9f, 720.3f},
        {-1607.1f, -2056.6f, 526, 85},
    };
    const float halfW = 341.3335f / 2 * 1.5f, halfH = 2666.668f / 2 * 1.5f, c = std::cos(0.7853982f);
    Reference ref;
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x) {
            bool inside = false, near = false;
            for (const float* p : points) {
                const float cx = ((p[0] + p[2]) / 2 * 0.666667f + 640.0003f) * 1.5f;
                const float cy = ((p[1] + p[3]) / 2 * 0.666667f + 360.0002f) * 1.5f;
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                // Back into the strip's own axes (the strip was turned by -45 degrees).
                const float lx = dx * c - dy * c, ly = dx * c + dy * c;
                const float ex = halfW - std::fabs(lx), ey = halfH - std::fabs(ly);
                if (ex > 2.0f && ey > 2.0f)
                    inside = true;
                else if (ex > -2.0f && ey > -2.0f)
                    near = true;
            }
            if (inside)
                ref.image.SetPixel(x, y, colour);
            else if (near)
                ref.skip[size_t(y) * kW + x] = 1;
        }
    ExpectMatches(Frame(), ref);
}

TEST_F(FadeScreenshotTest, BackgroundDarkeningHalfway)
{
    // Darkest cover opaque black, 10 of 20 frames: alpha 127 over (-1, -1) to (1281, 721),
    // the whole target, once below the capture's layer and once above it; the capture of the
    // once-darkened screen comes back over the second cover. The top half of the scene has a
    // block of its own colour, so that the capture shows which way up it came back.
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    r->CreatePostEffectSlots(4);
    r->CreatePostEffectTexture(1, 1280, 720, 32, 1);
    const uint32_t block = 0xFFE0C040u;
    Block(10, 0, 0, 1280, 360, block);
    FadeOutBG(20);
    for (int i = 0; i < 10; ++i)
        Fade(2)->Step();
    Fade(2)->Draw();
    Reference ref;
    ref.ApplyUnits(0, 0, 1280, 360, [&](uint32_t) { return block; });
    ref.Apply(0, 0, kW, kH, [&](uint32_t d) { return Over(0x7F000000u, d); });
    ref.SkipRowsNear(360, 3);
    ExpectMatches(Frame(), ref);
}

TEST_F(FadeScreenshotTest, CrossFadeHalfway)
{
    // 10 of 20 frames: the second capture's weight is 127 / 255. The fade's picture (top half one colour,
    // bottom half another) fills the screen at layer 14. A block on the left half at layer
    // 15 reaches only the second capture of the first pair, so at layer 28 the left half
    // shows picture and block mixed; a block on the top half at layer 54 reaches only the
    // second capture of the second pair, so at layer 57 the top half is mixed once more.
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    r->CreatePostEffectSlots(4);
    r->CreatePostEffectTexture(1, 1280, 720, 32, 1);
    r->CreatePostEffectTexture(2, 1280, 720, 32, 1);
    const uint32_t top = 0xFF2060A0u, bottom = 0xFFC08020u, left = 0xFFE01010u, upper = 0xFF10D040u;
    auto* f = Fade<GAMEDX_CFadeTaskBGCrossFade>(3);
    f->texture = AddImage(64, 64, [&](int32_t, int32_t y) { return y < 32 ? top : bottom; });
    // The midpoint, and a quarter of the way, where the two captures' weights differ clearly.
    for (const int32_t counter : {10, 5}) {
        f->active = 1;
        f->duration = 20;
        f->counter = counter;
        f->cross = 1;
        f->Draw();
        Block(15, 0, 0, 640, 720, left);
        Block(54, 0, 0, 1280, 360, upper);

        const float a = float(uint32_t((1.0f - float(counter) / 20.0f) * 255.0f)) / 255.0f;
        Reference ref;
        ref.ApplyUnits(0, 0, 1280, 384, [&](uint32_t) { return top; });
        ref.ApplyUnits(0, 384, 1280, 720, [&](uint32_t) { return bottom; });
        ref.ApplyUnits(0, 0, 640, 720, [&](uint32_t d) { return Mix(left, d, a); });
        ref.ApplyUnits(0, 0, 1280, 360, [&](uint32_t d) { return Mix(upper, d, a); });
        ref.SkipRowsNear(360, 3);
        ref.SkipRowsNear(384, 18);   // the picture's filtered seam (a texel is 18 rows)
        ref.SkipColumnsNear(640, 3);
        ExpectMatches(Frame(), ref);
    }
}

TEST_F(FadeScreenshotTest, BackgroundChangeDistortionHalfway)
{
    // Mode 2: the first draw captures the scene; 30 of the 60 frames later the capture comes
    // back distorted by "fade_astral00.hip" at strength 64. The distortion image's red 1 and
    // green 0 move every sample by (+64, -64) units; its top half is opaque and its bottom
    // half clear, so only the upper half of the screen shows the moved capture.
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    r->CreatePostEffectSlots(4);
    r->CreatePostEffectTexture(1, 1280, 720, 32, 1);
    r->CreatePostEffectTexture(2, 1280, 720, 32, 1);
    objects.textures["fade_astral00.hip"] =
        AddImage(64, 64, [&](int32_t, int32_t y) { return y < 32 ? 0xFFFF0000u : 0x00FF0000u; });
    objects.textures["fade_astral01.hip"] = AddImage(8, 8, [&](int32_t, int32_t) { return 0xFFFFFFFFu; });
    const uint32_t upperBlock = 0xFFE0C040u, lowerBlock = 0xFF40E060u;
    auto scene = [&] {
        Block(10, 400, 150, 200, 100, upperBlock);
        Block(10, 800, 500, 200, 100, lowerBlock);
    };
    auto* f = Fade<GAMEDX_CFadeTaskBGChange>(5);
    f->active = 1;
    f->duration = 60;
    f->Setup(2, 0);
    scene();
    f->Draw();
    Frame();
    ASSERT_EQ(f->captured, 1);
    for (int i = 0; i < 30; ++i)
        f->Step();
    RenderCommandBuffer::GetInstance()->Reset();
    scene();
    f->Draw();

    Reference ref;
    ref.ApplyUnits(800, 500, 1000, 600, [&](uint32_t) { return lowerBlock; });
    ref.ApplyUnits(336, 214, 536, 314, [&](uint32_t) { return upperBlock; });
    ref.SkipRowsNear(384, 20);   // the distortion image's seam, linearly filtered
    for (float edge : {214.0f, 314.0f})
        ref.SkipRowsNear(edge, 3);
    for (float edge : {336.0f, 536.0f})
        ref.SkipColumnsNear(edge, 3);
    ExpectMatches(Frame(), ref);
}

} // namespace
