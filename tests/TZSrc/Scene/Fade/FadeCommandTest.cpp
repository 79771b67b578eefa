// The render commands each fade kind pushes: layers, captures, shader numbers and their
// parameters, read back from the command buffer.
#include "FadeTestSupport.h"

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "TZSrc/Scene/Fade/Fade.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace fadetest;

class PlainListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

class FadeCommandTest : public FadeFixture {
protected:
    void SetUp() override
    {
        FadeFixture::SetUp();
        MakeFades();
        TakeCommands();
    }
    void TearDown() override
    {
        TextureListManager::GetInstance()->Clear();
        FadeFixture::TearDown();
    }

    static void ExpectCover(const Command& c, uint32_t layer, float right, float bottom, float depth, uint32_t colour)
    {
        ASSERT_EQ(c.id, uint32_t(QX_RC_RECT));
        const RC_Rect r = c.As<RC_Rect>();
        EXPECT_EQ(r.layer, layer);
        EXPECT_EQ(r.stencil, 0u);
        EXPECT_EQ(r.xy[0], -1.0f);
        EXPECT_EQ(r.xy[1], -1.0f);
        EXPECT_EQ(r.size[0], right);
        EXPECT_EQ(r.size[1], bottom);
        EXPECT_EQ(r.z, depth);
        EXPECT_EQ(r.colour, colour);
        for (uint32_t w : r.cornerColours)
            EXPECT_EQ(w, 0xFFFFFFFFu);
        EXPECT_EQ(r.blend, 1u);
        EXPECT_EQ(r.flags, 13u);
    }
    static void ExpectCopy(const Command& c, uint32_t layer, uint32_t capture, uint32_t flags)
    {
        ASSERT_EQ(c.id, uint32_t(QX_RC_COPY_SCREEN));
        const RC_Layer r = c.As<RC_Layer>();
        EXPECT_EQ(r.layer, layer);
        EXPECT_EQ(r.depth, 0.0f);
        EXPECT_EQ(r.value, capture);
        EXPECT_EQ(r.insertFlags, flags);
    }
    // A full-screen sprite over (0, 0)-(1280, 768), v running from 0 at the top downwards
    // to minus the bottom. A capture of the 1280 x 720 screen is read 768 / 720 of the way
    // down at the quad's bottom edge, so that it comes back in place; a picture fills the
    // quad.
    enum class Source { Capture, Picture };
    static RC_ScreenSprite ExpectScreenSprite(const Command& c, uint32_t layer, Source source = Source::Capture)
    {
        EXPECT_EQ(c.id, uint32_t(QX_RC_SCREEN_SPRITE));
        const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
        EXPECT_EQ(s.head.layer, layer);
        const float corners[8] = {0, 0, 1280, 0, 0, 768, 1280, 768};
        const float bottom = source == Source::Capture ? -768.0f / 720.0f : -1.0f;
        const float uv[8] = {0, 0, 1, 0, 0, bottom, 1, bottom};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(s.corners[i], corners[i]) << i;
            EXPECT_FLOAT_EQ(s.uv[i], uv[i]) << i;
        }
        return s;
    }
};

TEST_F(FadeCommandTest, BackgroundDarkeningDrawsTwiceAroundACapture)
{
    FadeOutBG(20);
    auto* f = Fade(2);
    for (int i = 0; i < 10; ++i)
        f->Step();
    f->Draw();
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 4u);
    ExpectCover(c[0], 28, 1282.0f, 722.0f, 0.0f, 0x7F000000u);
    ExpectCopy(c[1], 55, 1, 0);
    ExpectCover(c[2], 57, 1282.0f, 722.0f, 0.0f, 0x7F000000u);
    const RC_ScreenSprite s = ExpectScreenSprite(c[3], 57);
    EXPECT_EQ(s.head.texture, uint32_t(kCapture1));
    EXPECT_EQ(s.head.shader, -1);
    EXPECT_EQ(s.head.depth, -1.0f);
    EXPECT_EQ(s.head.colour0, 0xFFFFFFFFu);
}

TEST_F(FadeCommandTest, CrossFadeDrawsThePictureAndBlendsTwoCapturesWithShader19)
{
    auto* f = Fade<GAMEDX_CFadeTaskBGCrossFade>(3);
    f->texture = 17;
    f->active = 1;
    f->duration = 10;
    for (int i = 0; i < 5; ++i)
        f->Step();
    f->Draw();
    std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 7u);
    const RC_ScreenSprite picture = ExpectScreenSprite(c[0], 14, Source::Picture);
    EXPECT_EQ(picture.head.texture, 17u);
    EXPECT_EQ(picture.head.flags, 0x20000u);
    EXPECT_EQ(picture.head.depth, 1.0f);
    EXPECT_EQ(picture.head.colour0, 0xFFFFFFFFu);
    ExpectCopy(c[1], 14, 1, 0x2000000);
    ExpectCopy(c[2], 15, 2, 0x2000000);
    ExpectCopy(c[4], 53, 1, 0x2000000);
    ExpectCopy(c[5], 55, 2, 0x2000000);
    for (size_t i : {size_t(3), size_t(6)}) {
        const RC_ScreenSprite s = ExpectScreenSprite(c[i], i == 3 ? 28 : 57);
        EXPECT_EQ(s.head.shader, 19);
        EXPECT_EQ(s.head.texture, uint32_t(kCapture1));
        EXPECT_EQ(s.head.texture2, uint32_t(kCapture2));
        EXPECT_EQ(s.head.flags, 0x20001u);
        EXPECT_EQ(s.head.depth, 1.0f);
        EXPECT_EQ(s.head.colour0, 0x7FFFFFFFu);   // (1 - 5 / 10) x 255, truncated
    }
    // Finished: only the picture stays.
    for (int i = 0; i < 5; ++i)
        f->Step();
    f->Draw();
    c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    ExpectScreenSprite(c[0], 14, Source::Picture);
}

TEST_F(FadeCommandTest, BackgroundChangeCapturesThenDistortsWithShader20)
{
    objects.textures["fade_astral00.hip"] = 7;
    objects.textures["fade_astral01.hip"] = 8;
    auto* f = Fade<GAMEDX_CFadeTaskBGChange>(5);
    f->Setup(2, 0);
    f->active = 1;
    f->duration = 80;
    f->Step();
    f->Draw();   // first: the capture of the old picture
    std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    ExpectCopy(c[0], 15, 1, 0x2000000);
    EXPECT_EQ(f->captured, 1);

    while (f->timerB > 20)
        f->Step();
    f->Draw();   // t = 40 / 60
    c = TakeCommands();
    ASSERT_EQ(c.size(), 3u);
    ExpectCopy(c[0], 15, 2, 0x2000000);
    ASSERT_EQ(c[1].id, uint32_t(QX_RC_SPRITE_BATCH));
    RC_SpriteBatchHead h;
    std::memcpy(&h, c[1].params.data(), sizeof h);
    const float t = 40.0f / 60.0f;
    EXPECT_EQ(h.shader, 20);
    EXPECT_EQ(h.layer, 15u);
    EXPECT_EQ(h.flags, 0x2020000u);
    EXPECT_EQ(h.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(h.extra[0], t * 128.0f);   // strength
    EXPECT_FLOAT_EQ(h.extra[1], t * 128.0f);
    EXPECT_NEAR(h.extra[2], 1.0f, 0.002f);     // cos 0, from the table in thousandths
    EXPECT_FLOAT_EQ(h.extra[3], 0.0f);         // sin 0
    ASSERT_EQ(h.bindingCount, 2u);
    RC_BatchBinding b[2];
    std::memcpy(b, c[1].params.data() + sizeof h, sizeof b);
    EXPECT_EQ(b[0].texture, 7u);
    EXPECT_EQ(b[0].type, 10u);   // the distortion image, as the refraction texture
    EXPECT_EQ(b[1].texture, uint32_t(kCapture1));
    EXPECT_EQ(b[1].type, 1u);    // the picture, as the diffuse texture
    EXPECT_EQ(h.corners[6], 1280.0f);
    EXPECT_EQ(h.corners[7], 768.0f);
    const float imageUV[8] = {0, 0, 1, 0, 0, -1, 1, -1};   // the distortion image fills the quad
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(h.uv[i], imageUV[i]) << i;

    // The growing capture, masked by the second image: the masked 2D sprite (shader 44).
    ASSERT_EQ(c[2].id, uint32_t(QX_RC_SPRITE_BATCH));
    RC_SpriteBatchHead m;
    std::memcpy(&m, c[2].params.data(), sizeof m);
    EXPECT_EQ(m.shader, 44);
    EXPECT_EQ(m.layer, 15u);
    EXPECT_EQ(m.flags, 0x2020000u);
    const uint32_t g = uint32_t((t - 0.5f) * 255.0f * 2.0f);
    EXPECT_EQ(m.colour, 0xFF000000u | g << 16 | g << 8 | g);
    ASSERT_EQ(m.bindingCount, 2u);
    std::memcpy(b, c[2].params.data() + sizeof m, sizeof b);
    EXPECT_EQ(b[0].texture, uint32_t(kCapture2));
    EXPECT_EQ(b[0].type, 1u);
    EXPECT_EQ(b[1].texture, 8u);
    EXPECT_EQ(b[1].type, 15u);   // the mask
    struct {
        float corners[8], uv[8];
    } s;
    std::copy(m.corners, m.corners + 8, s.corners);
    std::copy(m.uv, m.uv + 8, s.uv);
    // k = (t - 0.5) x 6 = 1: the whole screen, texture points (x / 1280, -y / 720).
    const float k = (t - 0.5f) * 6.0f;
    EXPECT_FLOAT_EQ(s.corners[0], 640.0f - 640.0f * k);
    EXPECT_FLOAT_EQ(s.corners[7], 384.0f + 384.0f * k);
    EXPECT_FLOAT_EQ(s.uv[0], s.corners[0] / 1280.0f);
    EXPECT_FLOAT_EQ(s.uv[7], -s.corners[7] / 720.0f);
    EXPECT_FLOAT_EQ(s.uv[2], s.corners[2] / 1280.0f);

    // Below the middle of the change only the distortion is drawn.
    f->Reset();
    f->Setup(2, 0);
    f->active = 1;
    f->captured = 1;
    for (int i = 0; i < 10; ++i)
        f->Step();
    f->Draw();
    c = TakeCommands();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].id, uint32_t(QX_RC_SPRITE_BATCH));
}

TEST_F(FadeCommandTest, BackgroundChangeFlashOfMode3)
{
    struct Case {
        int32_t counter, alpha;
    };
    // Length 30: a third is 10 and two thirds 20.
    const Case cases[] = {{0, -1}, {3, 8}, {9, 25}, {10, 255}, {19, 255}, {20, 255}, {29, 229}};
    auto* f = Fade<GAMEDX_CFadeTaskBGChange>(5);
    f->Setup(3, 0);
    f->duration = 30;
    for (const Case& c : cases) {
        f->counter = c.counter;
        f->Draw();
        const std::vector<Command> cmds = TakeCommands();
        if (c.alpha < 0) {
            EXPECT_TRUE(cmds.empty()) << c.counter;
            continue;
        }
        ASSERT_EQ(cmds.size(), 1u) << c.counter;
        ExpectCover(cmds[0], 136, 1281.0f, 769.0f, 1.0f, uint32_t(c.alpha) << 24 | 0xFFFFFFu);
    }
}

TEST_F(FadeCommandTest, WipeWidensWithTheCounter)
{
    auto* f = Fade<GAMEDX_CFadeTaskGizaGiza>(9);
    f->texture = 23;
    f->duration = 10;
    f->counter = 5;
    f->Draw();
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
    const RC_ScreenSprite s = c[0].As<RC_ScreenSprite>();
    EXPECT_EQ(s.head.texture, 23u);
    EXPECT_EQ(s.head.layer, 150u);
    EXPECT_EQ(s.head.blend, 1u);
    EXPECT_EQ(s.head.depth, 0.0f);
    EXPECT_EQ(s.head.colour0, 0xFFFFFFFFu);
    const float corners[8] = {-2200, 0, 2200, 0, -2200, 768, 2200, 768};
    // The picture turned a quarter: its rows across the screen, its columns up it.
    const float uv[8] = {1, 0, 1, -1, 0, 0, 0, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.corners[i], corners[i]) << i;
        EXPECT_EQ(s.uv[i], uv[i]) << i;
    }
}

TEST_F(FadeCommandTest, BreakAndSpiralDrawNothing)
{
    Fade(4)->active = 1;
    Fade(10)->active = 1;
    Fade(4)->Draw();
    Fade(10)->Draw();
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(FadeCommandTest, LoadingLinesLookTheirImagesUpOnceAndSweepAcrossTheScreen)
{
    // A 512 x 1144 image: 984 rows above the stretch band of 80, 80 rows below it.
    TextureListManager::GetInstance()->Init(16);
    PlainListFactory lists;
    int32_t handle = -1;
    ASSERT_EQ(TextureListManager::GetInstance()->AddItem(&lists, &handle), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    rendertest::OneImageFactory image(new rendertest::MemoryImage(512, 1144, 32));
    list->AddTexture(nullptr, &image, nullptr);
    for (int i = 0; i < 6; ++i)
        objects.textures["Common_LoadLine_0" + std::to_string(i) + ".hip"] = handle;

    ShowLoadingFade();
    auto* f = Fade<GAMEDX_CFadeTaskLoading>(11);
    for (int i = 0; i < 10; ++i)
        f->Step();
    f->Draw();
    EXPECT_EQ(objects.lookups.size(), 6u);
    EXPECT_EQ(objects.lookups[0], "Common_LoadLine_00.hip");
    EXPECT_EQ(objects.lookups[5], "Common_LoadLine_05.hip");
    EXPECT_EQ(f->loaded, 1);
    const std::vector<Command> c = TakeCommands();
    // Three rows of pieces (the image has no columns beside the band) for each of ten lines.
    ASSERT_EQ(c.size(), 30u);
    // Halfway through, the curve is at its middle: each line's centre lies midway between
    // its first two points, scaled to the screen and moved to the screen's centre. The
    // strip runs from the upper left to the lower right (turned by -45 degrees).
    const float p0[2] = {-1280.0f, -2382.0f}, p1[2] = {877.0f, -224.0f};
    const float cx = (p0[0] + p1[0]) / 2 * 0.666667f + 640.0003f, cy = (p0[1] + p1[1]) / 2 * 0.666667f + 360.0002f;
    const RC_ScreenSprite top = c[0].As<RC_ScreenSprite>(), bottom = c[2].As<RC_ScreenSprite>();
    const float midX = (top.corners[0] + bottom.corners[6]) / 2, midY = (top.corners[1] + bottom.corners[7]) / 2;
    EXPECT_NEAR(midX, cx, 0.05f);
    EXPECT_NEAR(midY, cy, 0.05f);
    const float c45 = std::cos(0.7853982f);
    EXPECT_NEAR(top.corners[0] - cx, -170.66675f * c45 - 1333.334f * c45, 0.05f);
    EXPECT_NEAR(top.corners[1] - cy, 170.66675f * c45 - 1333.334f * c45, 0.05f);
    for (const Command& k : c) {
        const RC_ScreenSprite s = k.As<RC_ScreenSprite>();
        EXPECT_EQ(s.head.texture, uint32_t(handle));
        EXPECT_EQ(s.head.layer, 150u);
        EXPECT_EQ(s.head.blend, 1u);
    }
    // The top piece shows the image's top 984 rows at their own size.
    EXPECT_FLOAT_EQ(top.uv[5], -984.0f / 1144.0f);
    EXPECT_NEAR(std::hypot(top.corners[4] - top.corners[0], top.corners[5] - top.corners[1]), 984.0f, 0.01f);

    f->Draw();
    EXPECT_EQ(objects.lookups.size(), 6u) << "the images are looked up on the first draw only";
}

TEST_F(FadeCommandTest, LoadingLinesWithoutTheirImagesDrawNothing)
{
    TextureListManager::GetInstance()->Init(4);
    ShowLoadingFade();
    Fade(11)->Step();
    Fade(11)->Draw();
    EXPECT_TRUE(TakeCommands().empty());
    for (const GAMEDX_CFadeTaskLoading::LinePiece& p : Fade<GAMEDX_CFadeTaskLoading>(11)->pieces)
        EXPECT_EQ(p.texture, 0);
}

} // namespace
