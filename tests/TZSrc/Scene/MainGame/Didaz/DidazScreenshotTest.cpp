// The eating race's dishes on OpenGL: dishes lying on the field, drawn by the dish table
// through the match sprites with the rig's shared images (the dish pictures are the last 54,
// coloured by the last 54 palettes). The expected frame is painted here from the content's
// own description of each dish picture: its size, band and palette.
//
// Cameras 0 and 1 are set so that one world unit is 40 target pixels and a sprite's image is
// drawn texel for texel; the outermost ring of each sprite may take either side and is not
// compared.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "platform/gpu/Gpu.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"
#include "support/MatchSpriteCamera.h"
#include "support/OutGameTestSource.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;
using chara_rig::CharacterRig;
using content_tools::CellSource;

constexpr uint32_t kBackground = 0xFF203040u;
constexpr float kPixelsPerUnit = 40.0f;
constexpr float kCentreX = 0.0f, kCentreY = 0.02f;

class DidazScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
        std::string error;
        ASSERT_TRUE(test_support::ReadOutGameTestSource(&source_, &error)) << error;
    }
    void TearDown() override
    {
        cameras_.reset();
        ScreenshotSuite::TearDown();
    }
    // The content's picture of a dish kind.
    CellSource Picture(int32_t kind)
    {
        std::string name = GetFoodImageName(kind);
        name = name.substr(0, name.size() - 4);
        CellSource found;
        for (const CellSource& c : source_.sharedImages)
            if (c.name == name)
                found = c;
        EXPECT_EQ(found.name, name);
        return found;
    }

    content_tools::OutGameSource source_;
    std::unique_ptr<test_support::SpriteCameras> cameras_;
};

TEST_F(DidazScreenshot, DishesLyingOnTheFieldShowTheirPicturesInTheirColours)
{
    // One player: the characters' own cells take texture lists too, and the table of lists
    // is shared with the whole suite.
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    test_support::MatchSpriteCamera camera;
    game_DidazInherentManager eating;
    eating.Init();
    DidazDishTable& table = *eating.GetDishTable();
    table.SetTextureSource(rig.Manager().GetSharedTextureList());
    table.SetCamera(&camera);
    table.CreateAll();
    const struct {
        int32_t kind;
        float x;
    } dishes[] = {{0, -9.0f}, {13, -5.0f}, {22, -1.0f}, {37, 3.0f}, {40, 7.0f}, {42, 10.0f}};
    int32_t slot = 0;
    for (const auto& d : dishes) {
        const float at[3] = {d.x, 0.0f, 0.0f};
        table.field[slot].Init(static_cast<uint8_t>(d.kind), 0, at, rig.Manager().GetSharedTextureList(), slot + 1);
        int32_t index = 0;
        ASSERT_NE(table.field[slot].GetTextureByName(), 0)
            << d.kind << " " << table.field[slot].GetPictureName() << " names "
            << rig.Manager().GetSharedTextureList()->GetNameCount() << " ball "
            << rig.Manager().GetSharedTextureList()->GetTextureHandle("item_ball.hip", &index) << " sushi "
            << rig.Manager().GetSharedTextureList()->GetTextureHandle("food_01_sushi.hip", &index);
        ASSERT_NE(table.field[slot].GetTextureByIndex(), 0) << d.kind << ": its palette";
        ++slot;
    }
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    table.Draw();
    const gpu::Image drawn = DrawFrame();

    gpu::Image expected = test_support::SolidImage(kWidth, kHeight, kBackground);
    std::vector<uint8_t> unsure(size_t(kWidth) * kHeight, 0);
    const int32_t palettes = source_.sharedPalettes;
    for (const auto& d : dishes) {
        const CellSource cell = Picture(d.kind);
        const std::vector<uint32_t> colours =
            content_tools::SharedPaletteColours(palettes - DidazDish::kPictureCount + d.kind);
        const int32_t left = 960 + int32_t(d.x * kPixelsPerUnit) - cell.width / 2;
        const int32_t feet = 540 - int32_t(std::lround((0.0f - kCentreY) * kPixelsPerUnit));
        const int32_t top = feet - cell.height;
        for (int32_t y = 0; y < cell.height; ++y)
            for (int32_t x = 0; x < cell.width; ++x) {
                const uint32_t px = uint32_t(left + x), py = uint32_t(top + y);
                if (x == 0 || y == 0 || x == cell.width - 1 || y == cell.height - 1) {
                    unsure[size_t(py) * kWidth + px] = 1;
                    continue;
                }
                const uint8_t index = content_tools::CellTexel(cell, x, y);
                if (index != 0 && index <= colours.size())
                    expected.SetPixel(px, py, colours[index - 1] | 0xFF000000u);
            }
    }
    for (uint32_t y = 0; y < expected.height; ++y)
        for (uint32_t x = 0; x < expected.width; ++x)
            if (unsure[size_t(y) * kWidth + x])
                expected.SetPixel(x, y, drawn.Pixel(x, y));
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 2)) << "six dishes lying on the field";
}

} // namespace
