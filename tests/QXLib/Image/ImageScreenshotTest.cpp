// Images read by the engine's own readers drawn through the 2D API on the OpenGL device: an
// LZ-coded 8-bit HIP image coloured by a palette file, a DXT1 DDS texture and an
// uncompressed one, all registered by name in a texture lookup. The frame is read back and
// compared with pixels computed here.
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "support/ScreenshotSuite.h"

#include <cstring>
#include <memory>

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kW = test_support::ScreenshotSuite::kWidth, kH = test_support::ScreenshotSuite::kHeight;

uint32_t PaletteColour(uint32_t i) { return 0xFF000000u | (i * 13 & 0xFF) << 16 | (255 - i) << 8 | (i * 7 & 0xFF); }
uint32_t SpriteIndex(uint32_t x, uint32_t y) { return 1 + (x * 16 + y * 3) % 254; }   // never 0 or 255
uint32_t PlainColour(uint32_t x, uint32_t y) { return 0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | ((x ^ y) * 8); }

// 32 x 32 DXT1: 8 x 8 blocks of red (c0) and blue (c1) texels; block (bx, by) uses the
// pattern "texel is blue when (x + y + bx) is odd".
std::vector<uint8_t> Dxt1Blocks()
{
    std::vector<uint8_t> blocks;
    for (uint32_t by = 0; by < 8; ++by)
        for (uint32_t bx = 0; bx < 8; ++bx) {
            blocks.insert(blocks.end(), {0x00, 0xF8, 0x1F, 0x00});   // c0 = 0xF800 red, c1 = 0x001F blue
            for (uint32_t y = 0; y < 4; ++y) {
                uint8_t row = 0;
                for (uint32_t x = 0; x < 4; ++x)
                    row |= uint8_t(((x + y + bx) & 1) << (2 * x));
                blocks.push_back(row);
            }
        }
    return blocks;
}

uint32_t DxtColour(uint32_t x, uint32_t y) { return ((x % 4) + (y % 4) + x / 4) & 1 ? 0xFF0000FFu : 0xFFFF0000u; }

class ImageScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        SetTextureListFactory(kTextureListStatic, &staticLists);
        SetTextureListFactory(kTextureListDynamic, &dynamicLists);
    }
    void TearDown() override
    {
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        ScreenshotSuite::TearDown();
    }

    QXDX_CStaticTextureListFactory staticLists;
    QXDX_CDynamicTextureListFactory dynamicLists;
};

TEST_F(ImageScreenshot, HipWithAPaletteAndDdsTexturesThroughTheTwoDApi)
{
    // The files, as the content would hold them.
    formats2d_tools::HipImage sprite;
    sprite.pixelFormat = 1;
    sprite.width = sprite.height = 16;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            sprite.values.push_back(SpriteIndex(x, y));
    std::vector<uint8_t> spriteFile;
    ASSERT_TRUE(formats2d_tools::WriteHip(sprite, formats2d_tools::HipEncoding::Lz, spriteFile, nullptr));
    std::vector<uint32_t> colours(256);
    for (uint32_t i = 0; i < 256; ++i)
        colours[i] = PaletteColour(i);
    const std::vector<uint8_t> paletteFile = formats2d_tools::WritePalette(colours);
    formats2d_tools::DdsImage dxt;
    dxt.width = dxt.height = 32;
    dxt.fourCC = formats2d_tools::FourCC('D', 'X', 'T', '1');
    dxt.levels = {Dxt1Blocks()};
    const std::vector<uint8_t> dxtFile = formats2d_tools::WriteDds(dxt);
    std::vector<uint32_t> plain;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            plain.push_back(PlainColour(x, y));
    const std::vector<uint8_t> plainFile =
        formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(32, 32, plain, false));

    auto names = std::make_unique<TextureHandleList>();
    ASSERT_EQ(names->InitPaletteList(2), 1);
    ASSERT_EQ(names->AddPalette("chara_pal.hpl", paletteFile.data(), uint32_t(paletteFile.size()), 1), 1);
    names->CreateTextures();
    names->InitTextureList(3, 0);
    ASSERT_EQ(names->AddTexture("Chara.hip", spriteFile.data(), uint32_t(spriteFile.size()), 0), 1);
    ASSERT_EQ(names->AddTexture("Floor.DDS", dxtFile.data(), uint32_t(dxtFile.size()), 0), 1);
    ASSERT_EQ(names->AddTexture("wall.dds", plainFile.data(), uint32_t(plainFile.size()), 0), 1);
    names->Finalize();

    int32_t spriteIndex = -1, paletteIndex = -1, dxtIndex = -1, plainIndex = -1;
    const int32_t spriteList = names->GetTextureHandle("chara.hip", &spriteIndex);
    const int32_t paletteList = names->GetHandleByIndex(0, &paletteIndex);
    const int32_t dxtList = names->GetTextureHandle("floor.dds", &dxtIndex);
    const int32_t plainList = names->GetTextureHandle("WALL.DDS", &plainIndex);
    ASSERT_GT(spriteList, 0);
    ASSERT_GT(dxtList, 0);
    ASSERT_GT(plainList, 0);

    // Placed by target pixel: 2D positions are in the 1280 x 720 screen space, which the
    // 1920 x 1080 target shows 1.5 times larger.
    auto quad = [](float l, float t, float size, float c[8]) {
        l = l * 2.0f / 3.0f, t = t * 2.0f / 3.0f, size = size * 2.0f / 3.0f;
        const float v[8] = {l, t, l + size, t, l, t + size, l + size, t + size};
        std::memcpy(c, v, sizeof v);
    };
    // The sprite's list is 32 x 32 (sizes below 32 are raised): its picture is the top-left
    // quarter.
    // (Screen sprites carry v from 0 at the top row to -1 at the bottom row.)
    const float quarter[8] = {0, 0, 0.5f, 0, 0, -0.5f, 0.5f, -0.5f};
    const float whole[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    float corners[8];
    quad(100, 200, 16, corners);
    DrawScreenSprite(&spriteList, uint32_t(spriteIndex), &paletteList, uint32_t(paletteIndex), nullptr, 0, 0xFFFFFFFFu,
                     0, 0, QX_SPRITE_PALETTE | QX_SPRITE_Z_ZERO, 10, corners, quarter, nullptr, nullptr, nullptr, 0,
                     nullptr, 0);
    quad(300, 200, 64, corners);
    DrawScreenSprite(&spriteList, uint32_t(spriteIndex), &paletteList, uint32_t(paletteIndex), nullptr, 0, 0xFFFFFFFFu,
                     0, 0, QX_SPRITE_PALETTE | QX_SPRITE_Z_ZERO, 10, corners, quarter, nullptr, nullptr, nullptr, 0,
                     nullptr, 0);
    quad(600, 200, 32, corners);
    DrawScreenSprite(&dxtList, uint32_t(dxtIndex), nullptr, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 10,
                     corners, whole, nullptr, nullptr, nullptr, 0, nullptr, 0);
    quad(800, 200, 32, corners);
    DrawScreenSprite(&plainList, uint32_t(plainIndex), nullptr, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 10,
                     corners, whole, nullptr, nullptr, nullptr, 0, nullptr, 0);
    const gpu::Image frame = DrawFrame();

    gpu::Image expected = test_support::SolidImage(kW, kH, 0);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint32_t c = PaletteColour(SpriteIndex(x, y));
            expected.SetPixel(100 + x, 200 + y, c);
            for (uint32_t dy = 0; dy < 4; ++dy)
                for (uint32_t dx = 0; dx < 4; ++dx)
                    expected.SetPixel(300 + 4 * x + dx, 200 + 4 * y + dy, c);
        }
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x) {
            expected.SetPixel(600 + x, 200 + y, DxtColour(x, y));
            expected.SetPixel(800 + x, 200 + y, PlainColour(x, y));
        }

    EXPECT_TRUE(test_support::ImagesMatch(frame, expected, 2));
}

} // namespace
