// The legacy layer's images on the OpenGL device, against images the test computes from the
// textures it draws: frames keep their corners and stretch their edges, and every call reads
// the texture the right way up and the right way round (the textures' rows differ from top
// to bottom and their columns from left to right).
#include <algorithm>
#include <cmath>
#include <functional>

#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFontCells.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "ResidentSheetsSupport.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "support/ExpectedFrame.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;

// Layout units (1280 x 720) to target pixels.
int32_t P(float units) { return int32_t(std::lround(units * 1.5f)); }


using test_support::Texel;

Texel Blocks(int32_t size) { return test_support::BlockTexels(size); }

// The expected frame, with the pixels where filtering or rasterisation may go either way
// taken from the actual frame before comparing.
struct Expected : test_support::ExpectedFrame {
    Expected()
        : ExpectedFrame(test_support::ScreenshotSuite::kWidth, test_support::ScreenshotSuite::kHeight, kBackground)
    {
    }
};

// The resident set's textures are made on the OpenGL device: static lists of the device and
// the engine's HIP and DDS readers.
using DeviceImageGenerator = texture_test::ImageGenerator<QXDX_CStaticTextureListFactory>;
using texture_test::GeneratorFactory;

// The sizes of the test's own resident images.
constexpr int32_t kIconSheetW = 1024, kIconSheetH = 2048, kFontSheet = 768;
// The font sheets count as 512 texels (they are full-HD images).
constexpr float kFontTexels = float(kFontSheet) / 512.0f;

class ConsumerScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        test_support::ScreenshotSuite::SetUp();
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        GetResidentImageSet().ResetLoadState();
        GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        test_support::ScreenshotSuite::TearDown();
    }

    // Builds the resident set from archives of the test's own images: the icon sheet and
    // both bitmap-font sheets hold `texel`'s pattern.
    void BuildResidentSet(const Texel& texel)
    {
        GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        std::string error;
        ASSERT_TRUE(consdraw::BuildResidentSheets(texel, kIconSheetW, kIconSheetH, kFontSheet, common_, &error))
            << error;
    }

    DeviceImageGenerator generator_;
    std::vector<uint8_t> common_;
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

TEST_F(ConsumerScreenshot, ImagesAndNineSlicesReadTheirTexturesTheRightWayUp)
{
    const Texel texel = Blocks(4);
    const int32_t image = AddImage(32, 48, texel);
    Expected e;

    // The whole image at twice its size (default shader, clamped), and at its size through
    // blend code 50.
    DrawImageScaled(image, 40, 40, 0.5f, 0xFFFFFFFFu, 1, kLayer, 0, 2.0f, 2.0f, nullptr, 0, 0, 0);
    e.Texture(40, 40, 40 + 64, 40 + 96, texel, 32, 48, 0, 0, 32, 48);
    DrawImageScaled(image, 140, 40, 0.5f, 0xFFFFFFFFu, 1, kLayer, 0, 1.0f, 1.0f, nullptr, 1, 0, 0);
    e.Texture(140, 40, 140 + 32, 40 + 48, texel, 32, 48, 0, 0, 32, 48);

    // A nine-slice with explicit insets (corner 8 x 12, strips 16 x 20 texels).
    const float rect[4] = {220, 40, 200, 150}, insets[4] = {8, 12, 16, 20};
    DrawSprite2D(image, rect, insets, 0.5f, kLayer, 0xFFFFFFFFu, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    {
        const float x[4] = {220, 228, 220 + 200 - 8, 420}, y[4] = {40, 52, 40 + 150 - 16, 190};
        const float u[4] = {0, 8, 24, 32}, v[4] = {0, 12, 32, 48};
        e.Grid(x, y, u, v, texel, 32, 48);
    }
    // The quarter frame of blend code 61 (point sampled, wrapping): corners 8 units.
    DrawFrameQuarter(image, 460, 40, 160, 120, 0.5f, kLayer, 0xFFFFFFFFu, 1, 0, nullptr);
    {
        const float x[4] = {460, 468, 612, 620}, y[4] = {40, 48, 152, 160};
        const float u[4] = {0, 8, 24, 32}, v[4] = {0, 12, 36, 48};
        e.Grid(x, y, u, v, texel, 32, 48);
    }
    // The centred nine-slice of blend code 61: the corners are the image's quarters.
    DrawSprite2DCentered(image, 760, 100, 180, 120, 0.5f, kLayer, 0xFFFFFFFFu, 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    {
        const float x[4] = {670, 686, 834, 850}, y[4] = {40, 64, 136, 160};
        const float u[4] = {0, 16, 16, 32}, v[4] = {0, 24, 24, 48};
        e.Grid(x, y, u, v, texel, 32, 48);
    }

    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

TEST_F(ConsumerScreenshot, HighResolutionNineSlicesKeepTheirPlaceThroughBlendCodeFifty)
{
    // A full-HD image: the call grows the size by 1.4999993 and the renderer draws the list
    // at 2/3 about its first vertex, so the frame lands on its rectangle with corners at 2/3
    // of their texels, with the default shader and with blend code 50 alike.
    const Texel texel = Blocks(6);
    const int32_t image = AddImage(48, 48, texel);
    TextureListManager::GetInstance()->GetTextureList(image)->SetHighResolution(1);
    TextTransform alt;
    alt.words[0] = 1;
    const float insets[4] = {12, 12, 24, 24};
    const float plainRect[4] = {300, 300, 240, 180}, altRect[4] = {700, 300, 240, 180};
    DrawSprite2D(image, plainRect, insets, 0.5f, kLayer, 0xFFFFFFFFu, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    DrawSprite2D(image, altRect, insets, 0.5f, kLayer, 0xFFFFFFFFu, 1, 0, &alt, 0, 0, 0, 1.0f, 1.0f);

    Expected e;
    for (const float* r : {plainRect, altRect}) {
        // The grid the call builds, then the renderer's 2/3 about its first corner.
        const float k = 1.4999993f, s = 0.666667f;
        const float gx[4] = {0, 12, (r[2] * k - 12), r[2] * k}, gy[4] = {0, 12, (r[3] * k - 12), r[3] * k};
        float x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = r[0] + gx[i] * s;
            y[i] = r[1] + gy[i] * s;
        }
        const float u[4] = {0, 12, 36, 48}, v[4] = {0, 12, 36, 48};
        e.Grid(x, y, u, v, texel, 48, 48);
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

TEST_F(ConsumerScreenshot, SpriteListsScaledAboutTheirFirstVertex)
{
    // A list's v runs from 0 at the top down to 1; scaled by a half about its first vertex,
    // with the default shader and with blend code 50.
    const Texel texel = Blocks(4);
    const int32_t image = AddImage(32, 32, texel);
    Expected e;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const float l = 200.0f + 400.0f * float(pass), t = 300, size = 256;
        const RC_SpriteListVertex v[4] = {{l, t, 0, 0, 0xFFFFFFFFu, 0},
                                          {l + size, t, 1, 0, 0xFFFFFFFFu, 0},
                                          {l, t + size, 0, 1, 0xFFFFFFFFu, 0},
                                          {l + size, t + size, 1, 1, 0xFFFFFFFFu, 0}};
        const int32_t shader = 50;
        SpriteListRequest r;
        r.texture = &image;
        r.shader = pass == 1 ? &shader : nullptr;
        r.depth = 0.5f;
        r.word = 0xFFFFFFFFu;
        r.blend = 1;
        r.vertexCount = 4;
        r.vertices = v;
        r.layer = kLayer;
        r.scaleX = r.scaleY = 0.5f;
        ASSERT_EQ(DrawSpriteList(r), 1);
        e.Texture(l, t, l + size / 2, t + size / 2, texel, 32, 32, 0, 0, 32, 32);
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

TEST_F(ConsumerScreenshot, IconGlyphsShowTheirOwnCell)
{
    const Texel texel = Blocks(7);
    BuildResidentSet(texel);
    Expected e;
    // Icons 15 (row 1) and 100 (row 7): 42-unit quads showing their 63-texel cell.
    const struct {
        int32_t icon;
        float x, y;
    } icons[] = {{15, 100, 100}, {100, 300, 120}};
    for (const auto& c : icons) {
        DrawIconGlyph(nullptr, c.icon, c.x, c.y, 0.5f, kLayer, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0);
        int32_t width = 0, yOffset = 0, xOffset = 0;
        GetIconGlyphMetrics(c.icon, &width, &yOffset, &xOffset);
        const float left = c.x + float(xOffset), top = c.y + float(yOffset);
        const float s = float(63 * (c.icon % 14)), t = float(63 * (c.icon / 14));
        e.Texture(left, top, left + 42, top + 42, texel, kIconSheetW, kIconSheetH, s, t, s + 63, t + 63);
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

TEST_F(ConsumerScreenshot, BitmapTitlesShowTheirGlyphCells)
{
    const Texel texel = Blocks(6);
    BuildResidentSet(texel);
    Expected e;
    // "Fq" plain at (100, 400) and glowing at (100, 520), scale 1: each glyph is its cell's
    // middle d texels (3 more on each side with the glow) over 50 rows.
    const char* text = "Fq";
    for (int32_t glow = 0; glow < 2; ++glow) {
        const float x = 100, y = glow ? 520.0f : 400.0f, pad = glow ? 3.0f : 0.0f;
        EXPECT_GT(DrawBitmapText(0, 0, nullptr, 0, 0, text, 0, x, y, 0.5f, 0xFFFFFFFFu, 1, kLayer, 0, glow, 1.0f, 1.0f,
                                 0, 1, 0),
                  0.0f);
        float pen = 0;
        for (const char* p = text; *p; ++p) {
            pen += 1.0f;
            const int32_t cell = BitmapFontCell(*p);
            const float d = float(BitmapGlyphWidth(*p));
            const float left = x + pen - pad, right = left + d + 2.0f * pad;
            const float u = float((cell % kBitmapFontCellsPerRow) * kBitmapFontCell + kBitmapFontCell / 2);
            const float v = float((cell / kBitmapFontCellsPerRow) * kBitmapFontCell);
            e.Texture(left, y, right, y + 50, texel, kFontSheet, kFontSheet, (u - d / 2 - pad - 0.5f) * kFontTexels,
                      (v - 0.5f) * kFontTexels, (u + d / 2 + pad + 0.5f) * kFontTexels,
                      (v + 50.5f) * kFontTexels);
            pen += d;
        }
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

} // namespace
