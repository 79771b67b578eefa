// The eating race's dish draws: on the field, faded, on the alternate layer, flashing, and
// as HUD icons.
#include "SpriteTestSupport.h"

#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/MainGame/Sprite/FoodSprite.h"

namespace {

using namespace sprite_test;

// A test takes the valid dish from Dish, changes the fields it is about and draws it. Drawn also
// checks that the draw reports 1 and pushes exactly one command.
class FoodSpriteTest : public SpriteTest {
protected:
    FoodDrawInput Dish()
    {
        FoodDrawInput d;
        d.active = true;
        // A 40 x 20 image inside a 64 x 64 texture; its width is twice its height, which the icon
        // test uses.
        d.image = AddList(64, 64, {{40, 20}});
        d.position[0] = 10, d.position[2] = 0.5f;
        return d;
    }
    RC_Sprite3D Drawn(const FoodDrawInput& d)
    {
        EXPECT_EQ(DrawFoodSprite(d, &camera_manager_), 1);
        const auto cmds = TakeCommands();
        EXPECT_EQ(cmds.size(), 1u);
        // EXPECT does not stop the function, so an empty list has to be caught here before its
        // first element is read. The caller then gets a zeroed record and its own checks fail.
        return cmds.empty() ? RC_Sprite3D{} : cmds[0].As<RC_Sprite3D>();
    }
};

TEST_F(FoodSpriteTest, ADishOnTheFieldStandsOnItsPosition)
{
    const RC_Sprite3D s = Drawn(Dish());
    EXPECT_EQ(s.head.shader, kSpriteShaderCharacter);
    EXPECT_EQ(s.head.colour0, 0xFFFFFFFFu);
    EXPECT_EQ(s.head.addColour, 0u);
    EXPECT_EQ(s.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(s.head.blend, 1u);
    EXPECT_EQ(s.head.flags, 0u) << "palette handle -1: no palette, never hidden by depth";
    EXPECT_NEAR(s.corners[7], ScreenY(0), 1e-3f);
    // Half of the 40 units lies left of x = 10, so the edge is at -10, which is 640 - 5.5 = 634.5
    // pixels.
    EXPECT_NEAR(s.corners[0], ScreenX(10 - 20), 1e-3f);
}

TEST_F(FoodSpriteTest, KindZeroFadesTheAlternateLayerBlendsPlainFlashAddsWhite)
{
    FoodDrawInput d = Dish();
    const int32_t palette = AddList(16, 16, {{16, 1}});
    d.palette = palette;
    d.paletteIndex = 6;
    // The kind is a character, not a number: the digit '0' selects the faded draw.
    d.kind = '0';
    d.alternateLayer = true;
    d.flash = 1;
    const RC_Sprite3D s = Drawn(d);
    // Only the top byte, the alpha, is lowered: 0x99 is 153 of 255, or 60 percent.
    EXPECT_EQ(s.head.colour0, 0x99FFFFFFu);
    EXPECT_EQ(s.head.layer, 15u);
    EXPECT_EQ(s.head.blend, 0u);
    EXPECT_EQ(s.head.addColour, 0xFFFFFFFFu);
    // With a palette the flags change from 0 to the value that a character's main quad carries.
    EXPECT_EQ(s.head.flags, 0x10007u);
    EXPECT_EQ(s.head.index2, 6u);
}

TEST_F(FoodSpriteTest, NothingWithoutAnActiveDishAnImageOrACarrier)
{
    FoodDrawInput d = Dish();
    d.active = false;
    EXPECT_EQ(DrawFoodSprite(d, &camera_manager_), 0);
    // Each case starts from a fresh valid dish, so exactly one thing is wrong with it.
    d = Dish();
    d.image = -1;
    EXPECT_EQ(DrawFoodSprite(d, &camera_manager_), 0);
    d = Dish();
    d.holderState = 11;   // carried by player 1, who has no character here
    EXPECT_EQ(DrawFoodSprite(d, &camera_manager_), 0);
    // Checked once for all three: a refused dish returns 0 and also leaves nothing in the command
    // buffer.
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(FoodSpriteTest, IconsAreFortyOnePointSixPixelsWide)
{
    const FoodDrawInput d = Dish();
    const float at[2] = {300, 600};
    ASSERT_EQ(DrawFoodIcon(d, at, 1, 60), 1);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    EXPECT_NEAR(s.corners[2] - s.corners[0], 41.6f, 1e-3f);
    // The height keeps the image's proportion: 41.6 x 20 / 40 = 20.8.
    EXPECT_NEAR(s.corners[5] - s.corners[1], 20.8f, 1e-3f);
    // The given point is the icon's bottom edge in HUD pixels, so 600 becomes 400 on the sprite
    // screen.
    EXPECT_NEAR(s.corners[5], 600 * kHudToSprite, 1e-3f);
    EXPECT_EQ(s.head.flags, 0u);
    FoodDrawInput none = d;
    none.image = 0;
    EXPECT_EQ(DrawFoodIcon(none, at, 1, 60), 0);
}

} // namespace
