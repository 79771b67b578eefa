// The UI widgets on the OpenGL device, compared with images the test paints itself from
// the same images: sprites (plain, cut by margins, tiled), a nine-slice, number-font text,
// a pad glyph cross-fading with its keyboard key, a cel animation's current cell, and a
// localized text's glyphs.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_UIAnimationManager.h"
#include "fixtures/UIAnimationFileWriter.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"

namespace {

using namespace Scene::Common::UI;
using test_support::Texel;
namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;

int32_t P(float units) { return test_support::LayoutPixel(units); }

class UIScreenshot : public test_support::ScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        }
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        ScreenshotSuite::TearDown();
    }
    // An image registered in the scene's texture table under `name`; a full-HD one is drawn
    // at 2/3 of its size.
    static void AddNamed(const char* name, int32_t w, int32_t h, const Texel& texel, bool fullHd = false)
    {
        const int32_t handle = AddImage(w, h, texel);
        if (fullHd)
            TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    }
    static test_support::ExpectedFrame Expected() { return {kWidth, kHeight, kBackground}; }
    // A node placed by its top-left corner.
    static void Place(game_UIObject& node, float x, float y)
    {
        node.SetAnchor(0, 0);
        node.SetPivot(0, 0);
        node.SetPosition(x, y);
        node.SetDepth(0.5f, kLayer, false);
    }
    static void Show(game_UIObject& node)
    {
        node.UpdateTree();
        node.DrawTree(nullptr, 1.0f);
    }
    static void Check(const test_support::ExpectedFrame& e)
    {
        const gpu::Image actual = DrawFrame();
        EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
    }

    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator_;
    std::vector<uint8_t> common_;
};

TEST_F(UIScreenshot, APlainSpriteShowsItsImageUprightInItsRectangle)
{
    const Texel texel = test_support::BlockTexels(4);
    AddNamed("plain.hip", 64, 32, texel);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage("plain.hip"));
    ASSERT_TRUE(sprite.FitToImage(true));
    Place(sprite, 200, 100);
    Show(sprite);

    test_support::ExpectedFrame e = Expected();
    e.Texture(200, 100, 264, 132, texel, 64, 32, 0, 0, 64, 32);
    Check(e);
}

TEST_F(UIScreenshot, MarginsCutTheImageAndTheSpriteShowsTheRest)
{
    const Texel texel = test_support::BlockTexels(4);
    AddNamed("cut.hip", 64, 32, texel);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage("cut.hip"));
    // Margins are authored at 1.5 times: 12, 6, 9 and 3 cut 8, 4, 6 and 2 texels.
    sprite.SetMargins(12, 6, 9, 3);
    ASSERT_TRUE(sprite.FitToImage(false));
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 64 - 18 * kUIScale);
    sprite.ApplyMarginsToUV();
    Place(sprite, 300, 200);
    Show(sprite);

    test_support::ExpectedFrame e = Expected();
    e.Texture(300, 200, 300 + sprite.GetWidth(), 200 + sprite.GetHeight(), texel, 64, 32, 8, 6, 64 - 4, 32 - 2);
    Check(e);
}

TEST_F(UIScreenshot, ATiledSpriteRepeatsTheImageEndingWithAWholeTileAtTheBottom)
{
    const Texel texel = test_support::BlockTexels(8);
    AddNamed("tile.hip", 64, 32, texel);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage("tile.hip"));
    sprite.SetSize(150, 80);
    sprite.SetTiling();
    Place(sprite, 400, 300);
    Show(sprite);

    // Tiles start at the left; the 16 rows over two whole tiles are the bottom of a tile.
    test_support::ExpectedFrame e = Expected();
    e.Texture(400, 300, 550, 380, texel, 64, 32, 0, 32 - 80, 150, 32, 0.0f, true);
    Check(e);
}

TEST_F(UIScreenshot, ANineSliceKeepsItsCornersAndStretchesTheRest)
{
    const Texel texel = test_support::BlockTexels(4);
    AddNamed("slice.hip", 48, 48, texel);
    game_SliceSprite slice;
    ASSERT_TRUE(slice.SetImage("slice.hip"));
    slice.SetStretchRegion(12, 16, 24, 16);
    slice.SetSize(200, 100);
    Place(slice, 500, 150);
    Show(slice);

    test_support::ExpectedFrame e = Expected();
    const float x[4] = {500, 512, 688, 700}, y[4] = {150, 166, 234, 250};
    const float u[4] = {0, 12, 36, 48}, v[4] = {0, 16, 32, 48};
    e.Grid(x, y, u, v, texel, 48, 48);
    Check(e);
}

TEST_F(UIScreenshot, TheNumberFontLaysItsCellsSideBySide)
{
    const Texel texel = test_support::BlockTexels(8);
    AddNamed("num_UserResource.hip", 128, 128, texel, true);
    game_UserResourceNumber number;
    number.SetNumber(1234);
    number.UpdateSize(true);
    Place(number, 300, 500);
    Show(number);

    // Each glyph is its 32-pixel cell less its trims, 1.333334 pixels apart; the full-HD
    // image's pixels are 2/3 of a unit, one pixel of the target.
    test_support::ExpectedFrame e = Expected();
    const float gap = 1.333334f * game_GraphicFont::kSpacingFactor;
    float pen = 0;
    for (const char* c = "1,234"; *c; ++c) {
        UIGlyph glyph{};
        ASSERT_TRUE(number.FindGlyph(*c, &glyph)) << *c;
        const float left = float(glyph.cell % 4 * 32 + glyph.leftTrim);
        const float right = float(glyph.cell % 4 * 32 + 32 - glyph.rightTrim);
        const float top = float(glyph.cell / 4 * 32);
        e.Texture(300 + pen * kUIScale, 500, 300 + (pen + right - left) * kUIScale, 500 + 32 * kUIScale, texel, 128,
                  128, left, top, right, top + 32);
        pen += right - left + gap;
    }
    Check(e);
}

int32_t IconIndexOf(const char* name)
{
    for (int32_t i = 0; i < kIconNameCount; ++i)
        if (std::strcmp(GetIconName(i), name) == 0)
            return i;
    ADD_FAILURE() << name;
    return 0;
}

// Frame 128 of the automatic setting shows the pad glyph and the key bound to its button at
// half alpha each: "OK" (the menu's decide, slot 5) under the glyph of key 11.
TEST_F(UIScreenshot, APadGlyphCrossFadesWithItsKeyboardKey)
{
    texture_test::GeneratorFactory install(&generator_);
    ClassGeneratorHolder::GetInstance().SetGenerator(install);
    const Texel texel = test_support::BlockTexels(9);
    std::string error;
    ASSERT_TRUE(consdraw::BuildResidentSheets(texel, 1024, 2048, 768, common_, &error)) << error;

    SystemData& save = *GetSystemData();
    struct Restore {
        SystemData& save;
        uint8_t key;
        int32_t guide;
        uint32_t frame;
        ~Restore()
        {
            UninstallInputGuideGlyphs();
            save.menuKeySet[5] = key;
            save.options211804[0] = guide;
            GetGameState()->frameCounters[0] = frame;
        }
    } restore{save, save.menuKeySet[5], save.options211804[0], GetGameState()->frameCounters[0]};
    InstallInputGuideGlyphs();
    save.menuKeySet[5] = 11;
    save.options211804[0] = 0;
    GetGameState()->frameCounters[0] = 128;
    ASSERT_FLOAT_EQ(GetKeyGlyphAlpha(), 0.5f);

    game_CommonIcon icon;
    icon.SetIcon(IconIndexOf("OK"));
    Place(icon, 600, 300);
    Show(icon);

    const int32_t pad = GetIconIndexByName(MakeName32("OK")), key = GetKeyboardKeyIcon(11, false);
    ASSERT_EQ(key, 221);
    // Each glyph is a 42-unit quad of its 63-texel cell, 3 units left of and 5 above the
    // node; alpha 255 x 0.5 truncated for both.
    test_support::ExpectedFrame e = Expected();
    for (const int32_t glyph : {pad, key}) {
        const float s = float(glyph % kIconsPerRow * kIconCell), t = float(glyph / kIconsPerRow * kIconCell);
        e.Texture(597, 295, 639, 337, texel, 1024, 2048, s, t, s + kIconCell, t + kIconCell, 0.0f, false,
                  127.0f / 255.0f);
    }
    Check(e);
}

// A cel animation drawn through a sprite: the slot names the image of its current cell and
// the sprite shows it. "a" shows for two steps after the one that made it current, then "b".
TEST_F(UIScreenshot, ACelAnimationShowsTheImageOfItsCurrentCell)
{
    const Texel a = test_support::BlockTexels(4), b = test_support::BlockTexels(6);
    AddNamed("cel_a.hip", 48, 48, a);
    AddNamed("cel_b.hip", 48, 48, b);
    game_UIAnimationManager cels(1);
    const std::string list = ui_fixtures::WriteCelList({{"blink", "HOLD", {{"cel_a.hip", 1}, {"cel_b.hip", 0}}}});
    cels.Load(list.data(), list.size(), "cels.json");
    UICelPlayer* slot = cels.GetSlot(0);
    ASSERT_NE(slot, nullptr);
    slot->Play("blink");
    for (int32_t step = 0; step < 3; ++step)
        cels.Update();
    ASSERT_NE(slot->GetImageName(), nullptr);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage(slot->GetImageName()));
    ASSERT_TRUE(sprite.FitToImage(true));
    Place(sprite, 120, 420);
    Show(sprite);

    test_support::ExpectedFrame e = Expected();
    e.Texture(120, 420, 168, 468, b, 48, 48, 0, 0, 48, 48);
    Check(e);
}

// A literal through the text layer with its solid-cell test glyphs: one block of 20 x 30
// units per letter, 22 units and the 2/3-unit letter spacing apart, in the text colour
// faded by the node's alpha.
TEST_F(UIScreenshot, ALocalizedTextDrawsItsGlyphsInTheFadedTextColour)
{
    cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
    const float line = GetMainFontDrawParameter().LineHeight(), gap = GetMainFontDrawParameter().LineGap();
    struct Restore {
        float line, gap;
        ~Restore()
        {
            cons_LocalizeText::GetInstance().ResetForTests();
            GetMainFontDrawParameter().SetLineMetrics(line, gap);
        }
    } restore{line, gap};
    texts.ResetForTests();
    texts.SetLanguageForTests(1);
    GetMainFontDrawParameter().SetLanguage(1);
    std::vector<uint8_t> table;
    ASSERT_TRUE(consdraw::InstallTestGlyphSet(AddImage(512, 1024, [](int32_t, int32_t) { return 0xFFFFFFFFu; }), &table));

    constexpr uint32_t kTextColour = 0xFF40C0F0u;
    game_LocalizedText text;
    text.SetIsTextId(false);
    text.SetTextID("HELLO", false);
    text.SetTextColour(kTextColour);
    text.SetSize(300, 40);
    text.SetColour(0x80FFFFFFu);
    Place(text, 200, 600);
    Show(text);
    const gpu::Image actual = DrawFrame();

    // The row through the blocks' middle: five runs of the faded colour.
    // Node alpha 128 / 255 fades the glyphs' 255 to 128.
    const uint32_t faded = test_support::BlendOver(kTextColour, kBackground, 128.0f / 255.0f);
    int32_t middle = -1;
    for (int32_t y = P(560); y < P(680) && middle < 0; ++y)
        for (int32_t x = P(195); x < P(520); ++x)
            if (actual.Pixel(uint32_t(x), uint32_t(y)) != kBackground) {
                middle = y + P(15);
                break;
            }
    ASSERT_GE(middle, 0) << "nothing drawn";
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t x = P(190); x < P(520); ++x) {
        const bool inside = actual.Pixel(uint32_t(x), uint32_t(middle)) != kBackground;
        if (inside && (runs.empty() || runs.back().second != x))
            runs.emplace_back(x, x + 1);
        else if (inside)
            runs.back().second = x + 1;
    }
    ASSERT_EQ(runs.size(), 5u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_NEAR(runs[i].second - runs[i].first, P(20), 2) << "glyph " << i;
        if (i > 0) {
            EXPECT_NEAR(runs[i].first - runs[i - 1].first, (22.0f + 2.0f / 3.0f) * 1.5f, 1.5f) << "glyph " << i;
        }
        const uint32_t centre = actual.Pixel(uint32_t((runs[i].first + runs[i].second) / 2), uint32_t(middle));
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(double((centre >> shift) & 0xFF), double((faded >> shift) & 0xFF), 2.0)
                << "glyph " << i << " channel " << shift / 8;
    }
    EXPECT_NEAR(runs[0].first, P(200), 3) << "the text starts at the node's left edge";
}

} // namespace
