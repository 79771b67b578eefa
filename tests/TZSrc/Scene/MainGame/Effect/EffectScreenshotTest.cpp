// The in-game effects on OpenGL: sprite effects placed by each central axis, a bonded beam of
// three images, a rotated effect and screen-space effects on both screen layers, drawn by
// the effect pool over a plain background. Cameras 0 and 1 make one world unit 40 target
// pixels. The picture is left in the artifact folder ("effects.png"); the checks probe the
// middle of each effect and the background around them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Item/ItemServices.h"
#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "support/ImageCheck.h"
#include "support/MatchSpriteCamera.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kTableBuffer = 160;
constexpr uint32_t kBackground = 0xFF203040u;
constexpr float kPixelsPerUnit = 40.0f;
constexpr uint32_t kOrange = 0xFFFF8000u, kRed = 0xFFE02020u, kGreen = 0xFF20E020u, kBlue = 0xFF2020E0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "axis_c", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "axis_b", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100}]},
    {"EffectName": "axis_bl", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "BottomLeft"}]},
    {"EffectName": "axis_t", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "TopCenter"}]},
    {"EffectName": "turned", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "beam", "PaletteID": -1, "AnimData": [{"Image": "beam", "Frame": 100, "CentralAxis": "BottomLeft", "Bond": 1, "Size": {"x": 20000, "y": 0}}]},
    {"EffectName": "screen", "PaletteID": -1, "AnimData": [{"Image": "fx_s", "Frame": 100, "ScreenTex": true}]}
  ]
})";

class EffectScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const size_t n = std::strlen(kTable);
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, n);
    }
    void TearDown() override
    {
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        ScreenshotSuite::TearDown();
    }
    // A w x h image of one colour with a white one-texel rim, under the name.
    void Image(const char* name, int32_t w, int32_t h, uint32_t colour)
    {
        const int32_t handle = AddImage(w, h, [=](int32_t x, int32_t y) {
            return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? kWhite : colour;
        });
        char stored[32];
        TextureHandleList::StoredName(stored, name);
        names_.AddName(stored, {handle, 0});
    }
    // The target pixel of a world point (camera 0: 40 pixels a unit, the origin centred).
    uint32_t WorldPixel(const gpu::Image& image, float x, float y) const
    {
        const uint32_t px = uint32_t(std::lround(960.0f + x * kPixelsPerUnit));
        const uint32_t py = uint32_t(std::lround(540.0f - y * kPixelsPerUnit));
        return image.Pixel(px, py) | 0xFF000000u;
    }

    TextureHandleList names_;
    game_EffectManager effects_;
};

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

TEST_F(EffectScreenshot, AxesABondedBeamARotationAndScreenEffects)
{
    test_support::SpriteCameras cameras(kPixelsPerUnit, 0.0f, 0.0f);
    test_support::MatchSpriteCamera camera;
    // The first list may take handle 0, which the registry reads as "no image".
    Image("unused.hip", 1, 1, kWhite);
    Image("fx_a.hip", 32, 32, kOrange);
    Image("beam0.hip", 16, 16, kRed);
    Image("beam1.hip", 16, 16, kGreen);
    Image("beam2.hip", 16, 16, kBlue);
    Image("fx_s.hip", 64, 32, kGreen);
    names_.Finalize();
    effects_.Setup(&names_, &camera);

    const float row = 4.0f;
    const char* axes[] = {"axis_c", "axis_b", "axis_bl", "axis_t"};
    for (int32_t i = 0; i < 4; ++i) {
        const float at[3] = {-9.0f + 4.0f * float(i), row, 1.0f};
        ASSERT_NE(effects_.Play(axes[i], at, 1, 0, 0, nullptr, 0, 1.0f, 0, 0), 0) << axes[i];
    }
    const float turnedAt[3] = {7.0f, row, 1.0f};
    const int32_t turned = effects_.Play("turned", turnedAt, 1, 0, 0, nullptr, 0, 1.0f, 0, 0);
    effects_.SetRotationOf(turned, 45.0f);
    // A followed point (attach kind 13): the beam stands where the point is.
    const float anchor[3] = {-6.0f, -2.0f, 1.0f};
    const float beamOffset[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_NE(effects_.Play("beam", beamOffset, 1, kAttachTarget, 0, anchor, 0, 1.0f, 0, 0), 0);
    // Screen effects: kind 2 on the top layer, kind 0 on the lower one (1280 x 720 units).
    const float screenA[3] = {900.0f, 650.0f, 0.5f}, screenB[3] = {1100.0f, 650.0f, 0.5f};
    ASSERT_NE(effects_.Play("screen", screenA, 1, kAttachScreenTop, 0, nullptr, 0, 1.0f, 0, 0), 0);
    ASSERT_NE(effects_.Play("screen", screenB, 1, 0, 0, nullptr, 0, 1.0f, 0, 0), 0);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    effects_.Draw();
    const gpu::Image actual = DrawFrame();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "effects.png").string(), actual));

    // A 32-texel image without a draw size stands about 0.6 world units (24 target pixels)
    // on its point as its axis places it.
    EXPECT_TRUE(Near(WorldPixel(actual, -9.0f, row), kOrange)) << "centred on its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -5.0f, row + 0.3f), kOrange)) << "standing on its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -5.0f, row - 0.2f), kBackground)) << "nothing below the standing one";
    EXPECT_TRUE(Near(WorldPixel(actual, -1.0f + 0.3f, row + 0.3f), kOrange)) << "bottom left: right of its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -1.0f - 0.2f, row + 0.3f), kBackground)) << "nothing left of it";
    EXPECT_TRUE(Near(WorldPixel(actual, 3.0f, row - 0.3f), kOrange)) << "top centre: below its point";
    EXPECT_TRUE(Near(WorldPixel(actual, 3.0f, row + 0.2f), kBackground)) << "nothing above it";
    EXPECT_TRUE(Near(WorldPixel(actual, 7.0f, row + 0.3f), kOrange)) << "turned: a corner reaches up";
    EXPECT_TRUE(Near(WorldPixel(actual, 7.28f, row + 0.28f), kBackground)) << "turned: the old corner is empty";
    // The beam: its segments' images (the second stretched to its given size) near the
    // followed point, none of them at the origin.
    int32_t green = 0, blue = 0;
    for (float x = -9.0f; x < -3.0f; x += 0.025f)
        for (float y = -2.5f; y < -1.5f; y += 0.025f) {
            const uint32_t p = WorldPixel(actual, x, y);
            green += Near(p, kGreen) ? 1 : 0;
            blue += Near(p, kBlue) ? 1 : 0;
        }
    EXPECT_GT(green, 0) << "the beam's middle segment";
    EXPECT_GT(blue, 0) << "the beam's last segment";
    EXPECT_TRUE(Near(WorldPixel(actual, 0.0f, 0.0f), kBackground));
    // Screen effects stand on their point in the 1280 x 720 screen (target x 1.5).
    EXPECT_TRUE(Near(actual.Pixel(1350, 960) | 0xFF000000u, kGreen)) << "the top-layer screen effect";
    EXPECT_TRUE(Near(actual.Pixel(1650, 960) | 0xFF000000u, kGreen)) << "the screen effect";
}

} // namespace
