// The story's pictures on the OpenGL device (llvmpipe) with the game's shaders: a picture
// with a 2D and a 3D-placed sprite over it, the sepia, mono and nega filters drawn from the
// screen's copy in the story's render target 25, and the bloom around a bright square.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"

namespace {

using advlib::AdvObject;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(Channel(a, shift)) - int(Channel(b, shift))) > tolerance)
            return false;
    return true;
}

class StoryPicturesScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        GameScreenshotSuite::SetUp();
        // The scene player's story targets and the start-up's bloom work targets.
        for (int32_t n = 25; n <= 28; ++n)
            Renderer()->CreatePostEffectTexture(n, 1919, 1079, 32, 1);
        Renderer()->CreatePostEffectTexture(4, 768, 384, 32, 1);
        Renderer()->CreatePostEffectTexture(5, 384, 192, 32, 1);
        Renderer()->CreatePostEffectTexture(6, 768, 384, 32, 1);
        Renderer()->CreatePostEffectTexture(7, 384, 192, 32, 1);
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
        advlib::AdvStartRecord record;
        record.entryLabel = "EntryMain";
        engine->Start(record);
        engine->Reset(nullptr);
        // The picture: red on the left half, blue on the right, scaled over the screen.
        const int32_t picture = AddImage(64, 36, [](int32_t x, int32_t) { return x < 32 ? 0xFFFF0000u : 0xFF0000FFu; });
        engine->RegisterImage(picture, -1, "picture");
        AdvObject& cg = engine->GetObjectList()->GetFixed(advlib::CAdvObjectList::kFixedCg);
        cg.alive = 1;
        cg.kind = advlib::kObjectCg;
        cg.layerNumber = 2;
        cg.SetParam("posx", 640, 0, 0);
        cg.SetParam("posy", 360, 0, 0);
        cg.SetParam("scale", 20000, 0, 0);
        CopyString32(cg.slotA.image, "picture");
        cg.slotA.shown = cg.slotA.fadeLength = 1;
    }
    void TearDown() override
    {
        advlib::DestroyAdvEngine();
        GameScreenshotSuite::TearDown();
    }
    AdvObject* Sprite(const char* name, uint32_t colour, int32_t x, int32_t y)
    {
        const int32_t list = AddImage(40, 40, [colour](int32_t, int32_t) { return colour; });
        engine->RegisterImage(list, -1, name);
        AdvObject* o = engine->GetObjectList()->CreateObject(name);
        o->kind = advlib::kObjectSprite2D;
        o->SetParam("posx", x, 0, 0);
        o->SetParam("posy", y, 0, 0);
        CopyString32(o->slotA.image, name);
        o->slotA.shown = o->slotA.fadeLength = 1;
        return o;
    }
    plat::gpu::Image Frame()
    {
        engine->GetObjectList()->Update();
        engine->GetScreenEffect()->StepFilter();
        ClearScreen(0, 0.0f, 0xFF000000u, 0);
        engine->GetObjectList()->Draw();
        engine->GetScreenEffect()->Draw();
        return DrawFrame();
    }
    advlib::CAdvEngine* engine = nullptr;
};

// Screen pixels are 1.5 times the drawing space's.
TEST_F(StoryPicturesScreenshot, ASpriteIn2DAndOneIn3DOverThePicture)
{
    Sprite("flat", 0xFF00FF00u, 200, 200);
    AdvObject* deep = Sprite("deep", 0xFFFFFF00u, 0, 0);
    deep->flags |= advlib::kObjectForce3D;
    deep->SetParam("posx", 320, 0, 0);   // a quarter of the screen width right of the middle
    const plat::gpu::Image image = Frame();
    EXPECT_EQ(image.Pixel(300, 300), 0xFF00FF00u) << "the 2D sprite at (200, 200)";
    EXPECT_EQ(image.Pixel(300, 345), 0xFFFF0000u) << "its 40 pixels end at 220";
    EXPECT_EQ(image.Pixel(1200, 540), 0xFFFFFF00u) << "the 3D sprite at 320 in front of the picture";
    EXPECT_EQ(image.Pixel(1200, 580), 0xFF0000FFu) << "it shows 20 units at 720 as 10 pixels high each way";
    EXPECT_EQ(image.Pixel(100, 900), 0xFFFF0000u);
    EXPECT_EQ(image.Pixel(1800, 900), 0xFF0000FFu);
}

TEST_F(StoryPicturesScreenshot, SepiaMonoAndNegaDrawTheScreensCopyTintedGreyAndInverted)
{
    const struct {
        int32_t filter;
        uint32_t left, right;
    } cases[] = {
        {advlib::CAdvScreenEffect::kFilterSepia, 0xFF483C2Bu, 0xFF1B1711u},
        {advlib::CAdvScreenEffect::kFilterMono, 0xFF4C4C4Cu, 0xFF1D1D1Du},
        {advlib::CAdvScreenEffect::kFilterNega, 0xFF00FFFFu, 0xFFFFFF00u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        engine->GetScreenEffect()->SetFilter(c.filter, 0);
        const plat::gpu::Image image = Frame();
        EXPECT_TRUE(Near(image.Pixel(400, 540), c.left, 3)) << std::hex << image.Pixel(400, 540);
        EXPECT_TRUE(Near(image.Pixel(1500, 540), c.right, 3)) << std::hex << image.Pixel(1500, 540);
    }
    // Half way through nega fading out, the plain picture shows through half.
    engine->GetScreenEffect()->SetFilter(advlib::CAdvScreenEffect::kFilterNone, 2);
    const plat::gpu::Image half = Frame();
    EXPECT_TRUE(Near(half.Pixel(400, 540), 0xFF7F8080u, 3)) << std::hex << half.Pixel(400, 540);
}

// The bloom spreads what was drawn before its copy at the front of render layer 24; its
// darkening rectangle takes that copy's alpha down to 1 - 0.75 x 0.75, so a threshold below
// that lets a white square through. The glow reaches past the square's edges and fades out.
TEST_F(StoryPicturesScreenshot, TheBloomGlowsAroundAWhiteSquareDrawnBeforeIt)
{
    const int32_t white = AddImage(40, 40, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
    AdvObject* bloom = engine->GetObjectList()->CreateObject("bloom");
    bloom->kind = advlib::kObjectPostEffect;
    bloom->subType = advlib::kPostEffectBloom;
    engine->bloomParams[0] = 0.3f;
    engine->bloomParams[1] = 0.5f;
    engine->bloomStrength = 1.0f;
    engine->GetObjectList()->GetFixed(advlib::CAdvObjectList::kFixedCg).alive = 0;
    engine->GetObjectList()->Update();
    ClearScreen(0, 0.0f, 0xFF000000u, 0);
    // 600..680 x 340..380 of the drawing space: 900..1020 x 510..570 on the screen.
    static constexpr float kCorners[8] = {600.0f, 340.0f, 680.0f, 340.0f, 600.0f, 380.0f, 680.0f, 380.0f};
    static constexpr float kUV[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};
    const int32_t shader = 5;
    DrawScreenSprite(&white, 0, nullptr, 0, &shader, 0.0f, 0xFFFFFFFFu, 0, 1, 0x2120000u, 10, kCorners, kUV, nullptr,
                     nullptr, nullptr, 0, nullptr, 0);
    engine->GetObjectList()->Draw();
    const plat::gpu::Image image = DrawFrame();
    EXPECT_EQ(image.Pixel(960, 540), 0xFFFFFFFFu);
    const uint32_t edge = Channel(image.Pixel(1030, 540), 0), out = Channel(image.Pixel(1050, 540), 0);
    EXPECT_GE(edge, 0x20u) << "the glow ten pixels right of the square";
    EXPECT_LT(out, edge) << "and less further out";
    EXPECT_EQ(image.Pixel(1400, 540), 0xFF000000u) << "nothing far from it";
    EXPECT_EQ(image.Pixel(960, 200), 0xFF000000u);
}

}  // namespace
