// The engine's canvas read back from the render command buffer: an image, a nine-slice and
// a glyph each carry the style's depth, layer, colour, render-effect word 50 and draw-flags
// word; a name the texture tables do not hold draws nothing and says so; a mirrored image
// spans leftwards from its point.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/UI/UIWidgetSupport.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace Scene::CharaMenu;

// The tests empty the command buffer with TakeCommands just before a draw, so what they take
// afterwards belongs to that draw alone.
class CharaMenuCanvasTest : public uitest::WidgetTest {
protected:
    // Depth, layer, colour and flags are fixed at values other than zero, so a field the canvas
    // failed to pass on would show up in the checks. The effect is the one part a test chooses.
    static CanvasStyle Style(bool effect)
    {
        CanvasStyle s;
        s.depth = 0.3f;
        s.layer = 137;
        s.colour = 0xC0A0B0D0u;
        s.effect = effect;
        s.flags = 0x10205u;
        return s;
    }
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
};

TEST_F(CharaMenuCanvasTest, AnImageCarriesTheStyleAndTheEffectWordOnlyWhenAsked)
{
    const int32_t handle = AddImage("Test_Image.hip", 32, 16, false);
    for (bool effect : {false, true}) {
        SCOPED_TRACE(effect ? "effect" : "plain");
        uitest::TakeCommands();
        // The image is 32 by 16, and scales of 2 and 1 make it 64 by 16. The corner opposite the
        // point (10, 20) is therefore at (74, 36), which corners 6 and 7 hold.
        EXPECT_TRUE(canvas.Image("Test_Image.hip", 10.0f, 20.0f, 2.0f, 1.0f, Style(effect)));
        const std::vector<uitest::Command> commands = uitest::TakeCommands();
        ASSERT_EQ(commands.size(), 1u);
        ASSERT_EQ(commands[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
        const RC_ScreenSprite sprite = commands[0].As<RC_ScreenSprite>();
        EXPECT_EQ(sprite.head.texture, uint32_t(handle));
        // Without the effect the shader word has to be -1, not zero.
        EXPECT_EQ(sprite.head.shader, effect ? 50 : -1);
        EXPECT_FLOAT_EQ(sprite.head.depth, 0.3f);
        EXPECT_EQ(sprite.head.layer, 137u);
        EXPECT_EQ(sprite.head.colour0, 0xC0A0B0D0u);
        EXPECT_EQ(sprite.stencil, 0x10205u);
        EXPECT_FLOAT_EQ(sprite.corners[0], 10.0f);
        EXPECT_FLOAT_EQ(sprite.corners[1], 20.0f);
        EXPECT_FLOAT_EQ(sprite.corners[6], 74.0f);
        EXPECT_FLOAT_EQ(sprite.corners[7], 36.0f);
    }
    uitest::TakeCommands();
    // Only the horizontal scale is negative: the second corner lies one image width to the left of
    // the point, 100 - 32 = 68.
    EXPECT_TRUE(canvas.Image("Test_Image.hip", 100.0f, 0.0f, -1.0f, 1.0f, Style(false)));
    const RC_ScreenSprite mirrored = uitest::TakeCommands().at(0).As<RC_ScreenSprite>();
    EXPECT_FLOAT_EQ(mirrored.corners[0], 100.0f);
    EXPECT_FLOAT_EQ(mirrored.corners[2], 68.0f) << "a negative scale spans leftwards";
}

TEST_F(CharaMenuCanvasTest, ANameTheTablesDoNotHoldDrawsNothing)
{
    // The slice sizes are valid, so the missing name is the only reason for the nine-slice to
    // fail.
    const float slices[4] = {4, 4, 8, 8};
    uitest::TakeCommands();
    EXPECT_FALSE(canvas.Image("Missing.hip", 0.0f, 0.0f, 1.0f, 1.0f, Style(true)));
    EXPECT_FALSE(canvas.NineSlice("Missing.hip", 0.0f, 0.0f, 40.0f, 40.0f, slices, 1.0f, 1.0f, Style(true)));
    // The false results alone would not show that the buffer stayed untouched, so it is read back
    // as well.
    EXPECT_TRUE(uitest::TakeCommands().empty());
}

TEST_F(CharaMenuCanvasTest, ANineSliceSpansItsRectangleWithTheStyle)
{
    const int32_t handle = AddImage("Test_Slice.hip", 16, 16, false);
    const float slices[4] = {4, 4, 8, 8};
    for (bool effect : {false, true}) {
        SCOPED_TRACE(effect ? "effect" : "plain");
        uitest::TakeCommands();
        EXPECT_TRUE(canvas.NineSlice("Test_Slice.hip", 10.0f, 20.0f, 100.0f, 40.0f, slices, 1.0f, 1.0f, Style(effect)));
        const std::vector<uitest::Command> commands = uitest::TakeCommands();
        ASSERT_EQ(commands.size(), 1u);
        const RC_SpriteListHead head = commands[0].Head();
        EXPECT_EQ(head.texture, uint32_t(handle));
        EXPECT_EQ(head.shader, effect ? 50 : -1);
        EXPECT_FLOAT_EQ(head.depth, 0.3f);
        EXPECT_EQ(head.layer, 137u);
        EXPECT_EQ(head.stencil, 0x10205u);
        const std::vector<RC_SpriteListVertex> v = commands[0].Vertices();
        // The nine pieces arrive in one command with four vertices each, 9 x 4 = 36.
        ASSERT_EQ(v.size(), 36u);
        // The smallest and largest coordinates are searched over all vertices, so the check does
        // not depend on the order of the pieces. The rectangle starts at (10, 20) and measures 100
        // by 40, so it must end at (110, 60).
        const auto [minX, maxX] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.y < b.y; });
        EXPECT_FLOAT_EQ(minX->x, 10.0f);
        EXPECT_FLOAT_EQ(maxX->x, 110.0f);
        EXPECT_FLOAT_EQ(minY->y, 20.0f);
        EXPECT_FLOAT_EQ(maxY->y, 60.0f);
    }
}

TEST_F(CharaMenuCanvasTest, AGlyphIsScaledFromItsPointWithTheStyle)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    // The test stops here when the sheet could not be built, since the glyph checks would then
    // fail for an unrelated reason.
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    uitest::TakeCommands();
    canvas.Glyph("L1_S", 30.0f, 40.0f, 0.5f, 0.5f, Style(true));
    const std::vector<uitest::Command> commands = uitest::TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    const RC_ScreenSprite sprite = commands[0].As<RC_ScreenSprite>();
    EXPECT_EQ(sprite.head.shader, 50);
    EXPECT_EQ(sprite.stencil, 0x10205u);
    EXPECT_FLOAT_EQ(sprite.head.depth, 0.3f);
    // The width is a difference of two float corners, 42 x 0.5 = 21, so it is compared with a
    // small tolerance.
    EXPECT_NEAR(sprite.corners[2] - sprite.corners[0], 21.0f, 1e-4f) << "the 42-unit quad at half size";
}

} // namespace
