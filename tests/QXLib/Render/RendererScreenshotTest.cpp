// Frames drawn through the 2D API on the OpenGL device, read back from the 1920 x 1080 target and compared with images the tests
// compute themselves.
#include "QXLib/Image/QX_CPalette_Custom.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "support/MemoryImage.h"
#include "support/ScreenshotSuite.h"

#include <algorithm>
#include <cmath>

namespace {

namespace gpu = plat::gpu;
using test_support::MemoryImage;
using test_support::OneImageFactory;

constexpr uint32_t kW = 1920, kH = 1080;
// 2D positions are given in the 1280 x 720 screen space, which the frame's target shows
// one and a half times larger: the tests place things by target pixel.
float U(float pixels) { return pixels * 2.0f / 3.0f; }

// The expected frame, drawn by the test's own reference code.
struct Reference {
    gpu::Image image;
    explicit Reference(uint32_t clear) : image(test_support::SolidImage(kW, kH, clear)) {}
    void Fill(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t argb)
    {
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                image.SetPixel(x, y, argb);
    }
};

// One channel of a blend: src x sf op dst x df, all in 0..1.
float Factor(gpu::Blend f, const float s[4], const float d[4], float blendFactor, int ch)
{
    switch (f) {
    case gpu::Blend::Zero: return 0.0f;
    case gpu::Blend::One: return 1.0f;
    case gpu::Blend::SrcColor: return s[ch];
    case gpu::Blend::SrcAlpha: return s[3];
    case gpu::Blend::InvSrcAlpha: return 1.0f - s[3];
    case gpu::Blend::DestAlpha: return d[3];
    case gpu::Blend::DestColor: return d[ch];
    case gpu::Blend::BlendFactor: return blendFactor;
    default: return 0.0f;
    }
}

uint32_t BlendPixel(uint32_t srcArgb, uint32_t dstArgb, uint32_t mode)
{
    using Bl = gpu::Blend;
    Bl sf = Bl::One, df = Bl::Zero;
    bool rev = false;
    float factor = 1.0f;
    switch (mode) {
    case 1: sf = Bl::SrcAlpha; df = Bl::InvSrcAlpha; break;
    case 2: case 6: sf = Bl::SrcAlpha; df = Bl::One; break;
    case 3: sf = Bl::One; df = Bl::InvSrcAlpha; break;
    case 4: case 7: sf = Bl::SrcAlpha; df = Bl::One; rev = true; break;
    case 5: case 8: sf = Bl::Zero; df = Bl::SrcColor; break;
    case 9: sf = Bl::Zero; df = Bl::DestColor; break;
    case 10: sf = Bl::SrcAlpha; df = Bl::BlendFactor; factor = 128.0f / 255.0f; break;
    case 11: sf = Bl::One; df = Bl::SrcAlpha; break;
    case 12: sf = Bl::Zero; df = Bl::Zero; break;
    case 13: sf = Bl::Zero; df = Bl::InvSrcAlpha; break;
    case 14: sf = Bl::Zero; df = Bl::SrcAlpha; break;
    case 16: sf = Bl::DestAlpha; df = Bl::InvSrcAlpha; break;
    default: break;
    }
    auto unpack = [](uint32_t c, float out[4]) {
        out[0] = float((c >> 16) & 0xFF) / 255.0f;
        out[1] = float((c >> 8) & 0xFF) / 255.0f;
        out[2] = float(c & 0xFF) / 255.0f;
        out[3] = float(c >> 24) / 255.0f;
    };
    float s[4], d[4], o[4];
    unpack(srcArgb, s);
    unpack(dstArgb, d);
    for (int ch = 0; ch < 4; ++ch) {
        const float a = s[ch] * Factor(sf, s, d, factor, ch), b = d[ch] * Factor(df, s, d, factor, ch);
        o[ch] = std::clamp(rev ? b - a : a + b, 0.0f, 1.0f);
    }
    auto q = [](float f) { return uint32_t(std::lround(f * 255.0f)); };
    return q(o[3]) << 24 | q(o[0]) << 16 | q(o[1]) << 8 | q(o[2]);
}

class ScreenshotTest : public test_support::ScreenshotSuite {
protected:
    // Draws what the test pushed and compares the frame.
    static void ExpectFrame(const gpu::Image& expected) { EXPECT_TRUE(test_support::ImagesMatch(DrawFrame(), expected, 2)); }
};

TEST_F(ScreenshotTest, EveryEngineShaderCompiles)
{
    for (int i = 0; i < 15; ++i) {
        auto* s = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(Renderer()->GetShaderSlot(i)));
        ASSERT_NE(s, nullptr) << i;
        ASSERT_NE(s->GetEffect(), nullptr) << "shader " << i;
        // Programs are otherwise built when first drawn with.
        std::string error;
        EXPECT_TRUE(s->GetEffect()->BuildPrograms(&error)) << "shader " << i << ": " << error;
    }
}

TEST_F(ScreenshotTest, AClearedFrame)
{
    ExpectFrame(Reference(0x00000000u).image);
    ClearScreen(0, 0, 0xFF3366CCu, 0);
    ExpectFrame(Reference(0xFF3366CCu).image);
}

TEST_F(ScreenshotTest, RectanglesInEveryBlendMode)
{
    const uint32_t background = 0xC0406080u, colour = 0x80F08020u;
    ClearScreen(0, 0, background, 0);
    Reference ref(background);
    for (uint32_t mode = 0; mode <= 17; ++mode) {
        const uint32_t x = 40 + (mode % 6) * 300, y = 40 + (mode / 6) * 300;
        DrawRectAt(U(float(x)), U(float(y)), U(200), U(150), 0.5f, colour, mode, 1 + mode, 1, 0);
        ref.Fill(x, y, x + 200, y + 150, BlendPixel(colour, background, mode));
    }
    ExpectFrame(ref.image);
}

TEST_F(ScreenshotTest, ATexturedSpriteWithAPalette)
{
    // A 16 x 16 image of indices and a 256-entry palette; beside it the same picture as
    // colours.
    auto* indices = new MemoryImage(16, 16, 8);
    auto* palette = new MemoryImage(256, 1, 32);
    auto* colours = new MemoryImage(16, 16, 32);
    auto paletteColour = [](uint32_t i) { return 0xFF000000u | (i * 13 & 0xFF) << 16 | (255 - i) << 8 | (i * 7 & 0xFF); };
    for (uint32_t i = 0; i < 256; ++i)
        palette->SetArgb(int32_t(i), 0, paletteColour(i));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t idx = uint8_t((x * 16 + y * 3) & 0xFF);
            indices->SetIndex(x, y, idx);
            colours->SetArgb(x, y, paletteColour(idx));
        }
    int32_t texIndices = AddImage(indices), texPalette = AddImage(palette), texColours = AddImage(colours);

    auto quad = [](float l, float t, float size, float c[8]) {
        l = U(l), t = U(t), size = U(size);
        const float v[8] = {l, t, l + size, t, l, t + size, l + size, t + size};
        std::memcpy(c, v, sizeof v);
    };
    // Screen sprites carry v from 0 at the top row to -1 at the bottom row.
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    float corners[8];
    quad(100, 200, 16, corners);
    DrawScreenSprite(&texIndices, 0, &texPalette, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_PALETTE | QX_SPRITE_Z_ZERO,
                     10, corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
    quad(300, 200, 16, corners);
    DrawScreenSprite(&texColours, 0, nullptr, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 10, corners, uv,
                     nullptr, nullptr, nullptr, 0, nullptr, 0);
    // Scaled up four times, the palette picture keeps hard texel edges.
    quad(500, 200, 64, corners);
    DrawScreenSprite(&texIndices, 0, &texPalette, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_PALETTE | QX_SPRITE_Z_ZERO,
                     10, corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);

    Reference ref(0);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint32_t c = paletteColour((x * 16 + y * 3) & 0xFF);
            ref.image.SetPixel(100 + x, 200 + y, c);
            ref.image.SetPixel(300 + x, 200 + y, c);
            ref.Fill(500 + 4 * x, 200 + 4 * y, 504 + 4 * x, 204 + 4 * y, c);
        }
    ExpectFrame(ref.image);
}

TEST_F(ScreenshotTest, EachPaletteOfADynamicListKeepsItsTransparentEntries)
{
    // A dynamic list holds one palette on the device at a time and brings in the one a draw
    // asks for. Sprite flag bits 1 and 2 make entries 0 and 255 transparent, as the list's
    // first upload does: screen sprites on palettes 1, 0, 1 over a coloured screen, palette 1
    // first of the frame, each show their own palette's colours and the screen through
    // indices 0 and 255.
    auto* indices = new MemoryImage(4, 4, 8);
    auto index = [](uint32_t x, uint32_t y) { return y == 0 ? uint8_t(x < 2 ? 0 : 255) : uint8_t(1 + x + 4 * y); };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            indices->SetIndex(x, y, index(uint32_t(x), uint32_t(y)));
    auto colour = [](uint32_t palette, uint32_t i) {
        return 0xFF000000u | (palette ? 0x2000F0u + (i * 11u << 8) : 0xE04000u + i * 9u);
    };
    const int32_t texIndices = AddImage(indices);
    QXDX_CDynamicTextureListFactory factory;
    int32_t palettes = -1;
    ASSERT_EQ(TextureListManager::GetInstance()->AddItem(&factory, &palettes), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(palettes);
    ASSERT_NE(list, nullptr);
    list->Alloc(2);
    for (uint32_t p = 0; p < 2; ++p) {
        MemoryImage colours(256, 1, 32);
        for (uint32_t i = 0; i < 256; ++i)
            colours.SetArgb(int32_t(i), 0, colour(p, i));
        auto* palette = new QX_CPalette_Custom;
        ASSERT_EQ(palette->SetFromPalette(&colours), 1);
        OneImageFactory one(palette);
        list->AddTexture(nullptr, &one, nullptr);
    }
    // Made as the game's palette lists are: palette 0 uploaded with its transparent entries.
    list->Create(256, 1, 32, 1);
    ASSERT_EQ(list->Upload(0, QX_CPalette_Custom::kFlagClearFirst | QX_CPalette_Custom::kFlagClearLast), 1);

    const uint32_t background = 0xFF405060u;
    ClearScreen(0, 0, background, 0);
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    const uint32_t order[3] = {1, 0, 1};
    // Bits 1 and 2 of the sprite flags: the palette's entries 0 and 255 are transparent.
    const uint32_t flags = QX_SPRITE_PALETTE | 0x6u | QX_SPRITE_Z_ZERO;
    Reference ref(background);
    for (uint32_t k = 0; k < 3; ++k) {
        const float l = U(float(120 + 120 * k)), t = U(120), size = U(48);
        const float corners[8] = {l, t, l + size, t, l, t + size, l + size, t + size};
        DrawScreenSprite(&texIndices, 0, &palettes, order[k], nullptr, 0, 0xFFFFFFFFu, 0, 1, flags, 10, corners, uv,
                         nullptr, nullptr, nullptr, 0, nullptr, 0);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const uint8_t i = index(x, y);
                ref.Fill(120 + 120 * k + 12 * x, 120 + 12 * y, 132 + 120 * k + 12 * x, 132 + 12 * y,
                         i == 0 || i == 255 ? background : colour(order[k], i));
            }
    }
    ExpectFrame(ref.image);
}

TEST_F(ScreenshotTest, AStencilMaskedRectangle)
{
    // The mask writes 1 into the stencil of a small square (and no colour); the large
    // rectangle drawn after it only shows where the stencil holds 1.
    RC_Rect mask{};
    mask.layer = 10;
    mask.stencil = 0x30700 | 1;
    mask.xy[0] = U(400);
    mask.xy[1] = U(300);
    mask.size[0] = U(320);
    mask.size[1] = U(200);
    mask.colour = 0xFFFF0000u;
    mask.flags = QX_RECT_FILLED;
    DrawRect(mask);
    RC_Rect content{};
    content.layer = 11;
    content.stencil = 0x10200 | 1;
    content.xy[0] = U(200);
    content.xy[1] = U(200);
    content.size[0] = U(1000);
    content.size[1] = U(600);
    content.colour = 0xFF20C040u;
    content.flags = QX_RECT_FILLED;
    DrawRect(content);
    // Outside any mask a plain rectangle is untouched by the stencil.
    DrawRectAt(U(1500), U(100), U(100), U(100), 0, 0xFF0000FFu, 0, 12, 1, 0);
    Reference ref(0);
    ref.Fill(400, 300, 720, 500, 0xFF20C040u);
    ref.Fill(1500, 100, 1600, 200, 0xFF0000FFu);
    ExpectFrame(ref.image);
}

// Frames that rest draw nothing and present nothing, yet the target keeps the picture they
// would draw (what the screenshot switch reads); the first frame that differs draws its own.
TEST_F(ScreenshotTest, ARestingFrameKeepsItsPictureAndTheNextChangeIsDrawn)
{
    auto frame = [](uint32_t colour) {
        ClearScreen(0, 0, 0xFF203040u, 0);
        DrawRectAt(U(300), U(240), U(600), U(300), 0.5f, colour, 0, 1, 1, 0);
    };
    Reference first(0xFF203040u), second(0xFF203040u);
    first.Fill(300, 240, 900, 540, 0xFFE0A020u);
    second.Fill(300, 240, 900, 540, 0xFF20A0E0u);
    const uint64_t rested = Renderer()->GetRestedFrameCount();
    for (int i = 0; i < 4; ++i) {
        frame(0xFFE0A020u);
        ExpectFrame(first.image);
    }
    EXPECT_EQ(Renderer()->GetRestedFrameCount() - rested, 2u) << "the third and fourth frames rested";
    frame(0xFF20A0E0u);
    ExpectFrame(second.image);
}

} // namespace
