// Scene objects drawn on OpenGL from the test scene's own script (content/test/src/scene)
// with its showcase layouts and images: blended and faded parts, a stencil-masked child,
// and drawing entries. The expected frames are painted in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "QXLib/Text/TextTestSupport.h"
#include "support/MemoryImage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "content/ConsumerContent.h"
#include "content/SceneShowcase.h"
#include "formats2d/JonWriter.h"
#include "scene/ScriptCompiler.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"
#include "FlTestBody.h"
#include "TestSceneScript.h"

namespace {

namespace gpu = plat::gpu;
using test_support::ImagesMatch;
using test_support::SolidImage;

constexpr uint32_t kBackground = 0xFF102030u;

// The scene draws in 1280 x 720 units, which the target shows 1.5 times larger.
constexpr uint32_t P(int32_t units) { return uint32_t(units) * 3 / 2; }

// `over` drawn at alpha a (0..255) on `under` as the blend of kind 1 does it, the target's
// own alpha included (a source alpha of a over 255).
uint32_t Over(uint32_t under, uint32_t over, uint32_t a)
{
    over = (over & 0x00FFFFFFu) | (a << 24);
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float u = float((under >> shift) & 0xFF), o = float((over >> shift) & 0xFF);
        out |= uint32_t(std::lround(o * float(a) / 255.0f + u * (1.0f - float(a) / 255.0f))) << shift;
    }
    return out;
}

void Paint(gpu::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
{
    for (uint32_t y = P(y0); y < P(y1); ++y)
        for (uint32_t x = P(x0); x < P(x1); ++x)
            image.SetPixel(x, y, argb);
}

class SceneObjectScreenshot : public test_support::ScreenshotSuite {
protected:
    // The icon glyph draws with the game's screen shaders; texts need the text service and
    // room for the test's fonts.
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
            QX_TextRenderService::Install();
            const uint32_t settings[19] = {64, 4, 24};
            Renderer()->SetTextSettings(settings);
        }
    }
    static void TearDownTestSuite()
    {
        FontManager::GetInstance()->ClearText();
        QX_TextRenderService::Install(false);
        ScreenshotSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GetGameState()->Init();
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        scene_test::LoadTestSceneScript(m_script);
        if (HasFatalFailure())
            return;
        for (const content_tools::ShowcaseImage& image : content_tools::ShowcaseImages()) {
            const uint32_t argb = image.argb;
            const int32_t handle = AddImage(image.size, image.size, [argb](int32_t, int32_t) { return argb; });
            m.RegistTexture(image.name.c_str(), handle, 0, -1, 0);
        }
        // The scene's own first layout comes before the showcase's.
        m_layouts.emplace_back();
        ASSERT_TRUE(formats2d_tools::WriteJon(formats2d_tools::JonLayout{}, m_layouts.back(), nullptr));
        for (const formats2d_tools::JonLayout& layout : content_tools::ShowcaseLayouts()) {
            m_layouts.emplace_back();
            ASSERT_TRUE(formats2d_tools::WriteJon(layout, m_layouts.back(), nullptr));
        }
        for (const std::vector<uint8_t>& bytes : m_layouts)
            m.RegistCollision(bytes.data(), uint32_t(bytes.size()), 0);
        // The objects run on the test scenes' own body.
        m_body.Install();
    }
    void TearDown() override
    {
        ResetSceneRegistry();
        GAME_CETCManager::GetInstance().Clear();
        GetGameState()->Init();
        ScreenshotSuite::TearDown();
    }
    // Creates the entry's object, steps the scene `frames` times and draws one frame.
    gpu::Image Show(const char* entry, int32_t frames)
    {
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        EXPECT_NE(m.CreateObjectByName(entry, 0, 0), nullptr) << entry;
        for (int32_t i = 0; i < frames; ++i)
            m.UpdateObjects(0);
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        m.DrawObjects(0);
        return DrawFrame();
    }

    std::vector<uint8_t> m_script;
    std::vector<std::vector<uint8_t>> m_layouts;
    scene_test::FlTestBody m_body;
};

TEST_F(SceneObjectScreenshot, PartsFadeToHalfAndAPartKeepsItsOwnAlphaFactor)
{
    const gpu::Image actual = Show("ShowParts", 14);
    gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
    // Draw alpha 0.5: the red part at 127, the blue part's factor 0.5 on top: 63.
    Paint(expected, 100, 100, 164, 164, Over(kBackground, 0xFFE04030u, 127));
    Paint(expected, 164, 100, 228, 164, Over(kBackground, 0xFF3060E0u, 63));
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
}

TEST_F(SceneObjectScreenshot, AChildIsClippedToTheMaskItsSiblingCuts)
{
    const gpu::Image actual = Show("ShowMask", 3);
    gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
    // The cutter writes the stencil over (400, 100, 40, 80) and shows nothing itself; the
    // green square (80 x 80) shows only there.
    Paint(expected, 400, 100, 440, 180, 0xFF40C060u);
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
}

TEST_F(SceneObjectScreenshot, AnImageAndTwoRectangleEntries)
{
    const gpu::Image actual = Show("ShowEntries", 3);
    gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
    // An image entry centred on the object (100, 300), a white rectangle and a black one at
    // half alpha beside it.
    Paint(expected, 84, 284, 116, 316, 0xFF3060E0u);
    Paint(expected, 140, 284, 172, 316, 0xFFFFFFFFu);
    Paint(expected, 180, 284, 212, 316, Over(kBackground, 0xFF000000u, 127));
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
}

TEST_F(SceneObjectScreenshot, TheScriptsFreeAndScaledQuadsCoverTheirPoints)
{
    // The script's own entries of kinds 1 and 2 (its body's AddQuadEntry): a free quad over
    // (60, 284) .. (92, 316) and a scaled quad over (108, 284) .. (124, 316).
    const gpu::Image actual = Show("ShowQuads", 3);
    gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
    Paint(expected, 60, 284, 92, 316, 0xFF3060E0u);
    Paint(expected, 108, 284, 124, 316, 0xFF3060E0u);
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
}

TEST_F(SceneObjectScreenshot, TheIconGlyphShowsItsCellThreeRightAndFiveDownOfTheObject)
{
    // The test content's resident set, its textures made on the OpenGL device.
    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator;
    texture_test::GeneratorFactory install(&generator);
    ClassGeneratorHolder::GetInstance().SetGenerator(install);
    consdraw::ResidentImages resident;
    std::string why;
    ASSERT_TRUE(resident.Build(&why)) << why;

    const gpu::Image actual = Show("ShowIcon", 3);
    texture_test::GeneratorFactory none(nullptr);
    ClassGeneratorHolder::GetInstance().SetGenerator(none);

    // The icon's 63-texel cell of the sheet over a 42-unit quad at the object (200, 150)
    // moved by (3, 5) and the icon's own offsets; the sheet's transparent texels show the
    // background.
    const int32_t icon = GetIconIndexByName(MakeName32("South"));
    ASSERT_GT(icon, 0);
    int32_t width = 0, yOffset = 0, xOffset = 0;
    GetIconGlyphMetrics(icon, &width, &yOffset, &xOffset);
    const float left = 200.0f + 3.0f + float(xOffset), top = 150.0f + 5.0f + float(yOffset);
    const float s = float(63 * (icon % 14)), t = float(63 * (icon / 14));
    const test_support::Texel sheet = [](int32_t x, int32_t y) {
        const uint32_t c = content_tools::IconSheetTexel(x, y);
        return Over(kBackground, c, c >> 24);
    };
    test_support::ExpectedFrame e(kWidth, kHeight, kBackground);
    e.Texture(left, top, left + 42, top + 42, sheet, 1024, 2048, s, t, s + 63, t + 63);
    EXPECT_TRUE(ImagesMatch(actual, e.Against(actual), 3));
}

TEST_F(SceneObjectScreenshot, AShadowedTextLineIsCentredOnTheObject)
{
    // A tool font whose cells are whole multiples of 3 texels, in font slot 1 (the system
    // font SetText chooses): at scale 1 each cell texel covers one target pixel.
    const std::u16string text = u"Ab";
    texttest::CellFont cf(plat::font::DefaultFace(), text, 30);
    auto* atlas = new test_support::MemoryImage(texttest::CellFont::kAtlas, texttest::CellFont::kAtlas, 32);
    for (int32_t y = 0; y < texttest::CellFont::kAtlas; ++y)
        for (int32_t x = 0; x < texttest::CellFont::kAtlas; ++x)
            atlas->SetArgb(x, y, uint32_t(cf.Alpha(x, y)) << 24 | 0xFFFFFFu);
    struct Factory : QX_CResourceFactory {
        const texttest::CellFont* cf = nullptr;
        int32_t list = -1;
        QX_CResourceItem* Create() override
        {
            auto* f = new QX_CFont_Tool;
            f->SetFontData(cf->table.data(), cf->table.size());
            f->SetTexture(list, float(texttest::CellFont::kAtlas), float(texttest::CellFont::kAtlas));
            return f;
        }
    } factory;
    factory.cf = &cf;
    factory.list = AddImage(atlas);
    FontManager* fonts = FontManager::GetInstance();
    constexpr int kLevel = 9;
    fonts->MarkLevel(kLevel);
    int32_t handle = -1;
    while (handle < 1 && fonts->AddFont(&factory, &handle) == 1) {
    }
    ASSERT_EQ(handle, 1) << "font slot 1 is free for the test";

    const gpu::Image actual = Show("ShowText", 3);
    fonts->ReleaseToLevel(kLevel);

    // Centred on the object (401, 301): the line's texels from 1.5 x 401 - width / 2 and
    // 1.5 x 301 - height / 2 in target pixels. The shadow (black, layer 26) lies under the
    // white text (layer 30) at the same place, so it darkens only the glyphs' soft edges.
    int32_t width = 0;
    for (char16_t c : text)
        width += cf.cells.at(c).w;
    const float left = 601.5f - float(width) / 2.0f, top = 451.5f - float(cf.lineHeight) / 2.0f;
    ASSERT_EQ(left, std::floor(left)) << "the line starts on a whole target pixel";
    ASSERT_EQ(top, std::floor(top)) << "the line starts on a whole target pixel";
    const int32_t px0 = int32_t(left), py0 = int32_t(top);
    gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
    int32_t pen = px0;
    for (char16_t c : text) {
        const texttest::CellFont::Cell cell = cf.cells.at(c);
        for (int32_t y = 0; y < cf.lineHeight; ++y)
            for (int32_t x = 0; x < cell.w; ++x) {
                const uint32_t a = cf.Alpha(cell.x + x, cell.y + y);
                const uint32_t X = uint32_t(pen + x), Y = uint32_t(py0 + y);
                expected.SetPixel(X, Y, Over(Over(expected.Pixel(X, Y), 0xFF000000u, a), 0xFFFFFFFFu, a));
            }
        pen += cell.w;
    }
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
}

TEST_F(SceneObjectScreenshot, FreeAndScaledQuadEntriesDrawWhereTheirPointsSay)
{
    // The showcase's image entry turned into a free quad (kind 1) and a scaled quad (kind
    // 2) over the same points: both cover what the rectangle covered.
    for (int32_t kind : {1, 2}) {
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        GAME_CETCObjParam* o = m.CreateObjectByName("ShowEntries", 0, 0);
        ASSERT_NE(o, nullptr);
        m.UpdateObjects(0);
        GAME_CETCObjParam::DrawEntry& e = o->entries[0];
        e.kind = kind;
        const float points[8] = {-16, -16, 16, -16, -16, 16, 16, 16};
        const float texels[8] = {0, 0, 32, 0, 0, 32, 32, 32};
        std::copy(points, points + 8, e.geometry);
        std::copy(texels, texels + 8, e.source);
        for (int32_t i = 0; i < 2; ++i)
            m.UpdateObjects(0);
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        m.DrawObjects(0);
        const gpu::Image actual = DrawFrame();
        gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
        Paint(expected, 84, 284, 116, 316, 0xFF3060E0u);
        Paint(expected, 140, 284, 172, 316, 0xFFFFFFFFu);
        Paint(expected, 180, 284, 212, 316, Over(kBackground, 0xFF000000u, 127));
        EXPECT_TRUE(ImagesMatch(actual, expected, 3)) << "kind " << kind;
        m.DeleteObjectByID(o->id);
        m.UpdateObjects(0);
    }
}

} // namespace
