// The UI widgets on the OpenGL device, compared with images the test paints itself from
// the same images: sprites (plain, cut by margins, tiled), a nine-slice, number-font text
// and a pad glyph cross-fading with its keyboard key.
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
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"

namespace {

using namespace Scene::Common::UI;
using test_support::Texel;
namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;
// Blend code 50 (a sprite's normal mode, the number font) maps positions without the
// half-pixel shift: half a unit right and down.
constexpr float kShift50 = 0.5f;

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
    e.Texture(200, 100, 264, 132, texel, 64, 32, 0, 0, 64, 32, kShift50);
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
    e.Texture(300, 200, 300 + sprite.GetWidth(), 200 + sprite.GetHeight(), texel, 64, 32, 8, 6, 64 - 4, 32 - 2,
              kShift50);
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
                  128, left, top, right, top + 32, kShift50);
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

} // namespace
