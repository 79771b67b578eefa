// The match frame's render set-up and afterimage commands as the renderer receives them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "support/RenderCommands.h"

namespace {

// Reads any command through the RC_Layer view and puts id, layer, insert flags and value into one
// string, so a mismatch in a sequence prints readably.
std::string Describe(const fltest::RecordedCommand& c)
{
    const RC_Layer r = c.As<RC_Layer>();
    return std::to_string(c.id) + " layer " + std::to_string(r.layer) + " insert " + std::to_string(r.insertFlags) +
           " value " + std::to_string(r.value);
}

// The command buffer is empty (capacity 0) in this program; the test gives it room and takes
// it back.
class MainGameRenderScreen : public ::testing::Test {
protected:
    void SetUp() override { RenderCommandBuffer::GetInstance()->Init(0x10000); }
    void TearDown() override { RenderCommandBuffer::GetInstance()->Init(0); }
};

TEST_F(MainGameRenderScreen, EveryFrameDrawsLayerOneIntoTextureThreeOverAClearedFront)
{
    ::MainGameRenderScreen screen;
    screen.SetUpFrame();
    std::vector<std::string> seen;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands())
        seen.push_back(Describe(c));
    // The list is in recorded order, which is not drawing order. 16777216 (0x1000000) places a
    // command at the layer's front and 33554432 (0x2000000) at its tail, so the target is reset
    // after the layer's drawing although it is recorded second.
    const std::vector<std::string> expected = {
        std::to_string(QX_RC_SET_TARGET_TEXTURE) + " layer 1 insert 16777216 value 3",
        std::to_string(QX_RC_RESET_TARGET) + " layer 1 insert 33554432 value 0",
        std::to_string(QX_RC_CLEAR_DEPTH) + " layer 1 insert 16777216 value 0",
        std::to_string(QX_RC_CLEAR_SCREEN) + " layer 1 insert 16777216 value 0",
    };
    EXPECT_EQ(seen, expected);

    // The first argument ends up as the value and the second as the layer. Exactly one command is
    // expected because the loop above already took the frame's four.
    screen.CopyScreen(17, 129);
    const std::vector<fltest::RecordedCommand> copy = fltest::TakeCommands();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(Describe(copy[0]), std::to_string(QX_RC_COPY_SCREEN) + " layer 129 insert 0 value 17");
}

TEST_F(MainGameRenderScreen, OverlayRectanglesIgnoreDepthAndBlendOnlyWhenSeeThrough)
{
    ::MainGameRenderScreen screen;
    // The values are x, y, width and height, not two corners: x runs from -1 to -1 + 1282 = 1281.
    const float rect[4] = {-1.0f, -1.0f, 1282.0f, 770.0f};
    // The top byte of the colour is its alpha. 0xB2 is below 0xFF and needs blending, while the
    // second rectangle's 0xFF is opaque and must come out with blend 0.
    screen.DrawRect(130, rect, 0.0f, 0xB2000000u);
    screen.DrawRect(10, rect, 0.2f, 0xFF000000u);
    const std::vector<fltest::RecordedCommand> rects = fltest::TakeCommands();
    ASSERT_EQ(rects.size(), 2u);
    const RC_Rect dim = rects[0].As<RC_Rect>();
    EXPECT_EQ(rects[0].id, QX_RC_RECT);
    EXPECT_EQ(dim.layer, 130u);
    EXPECT_EQ(dim.colour, 0xB2000000u);
    EXPECT_EQ(dim.blend, 1u);
    EXPECT_EQ(dim.xy[0], -1.0f);
    EXPECT_EQ(dim.size[0], 1282.0f);
    EXPECT_NE(dim.flags & QX_RECT_FILLED, 0u);
    EXPECT_NE(dim.flags & QX_RECT_NO_DEPTH_TEST, 0u);
    EXPECT_NE(dim.flags & QX_RECT_NO_DEPTH_WRITE, 0u);
    const RC_Rect black = rects[1].As<RC_Rect>();
    EXPECT_EQ(black.blend, 0u) << "opaque";
    EXPECT_EQ(black.z, 0.2f);

    // A monitor picture's layer goes into its texture from the layer's front to its tail.
    screen.DrawLayerInto(9, 9);
    std::vector<std::string> into;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands())
        into.push_back(Describe(c));
    // The target is set and reset as for the frame's own layer, but no clear commands are recorded
    // here.
    const std::vector<std::string> intoExpected = {
        std::to_string(QX_RC_SET_TARGET_TEXTURE) + " layer 9 insert 16777216 value 9",
        std::to_string(QX_RC_RESET_TARGET) + " layer 9 insert 33554432 value 0",
    };
    EXPECT_EQ(into, intoExpected);

    screen.DrawImage("no_such_image.hip", 10, rect, 0.0f, 0xFFFFFFFFu, 0xA0000u);
    EXPECT_TRUE(fltest::TakeCommands().empty()) << "an image nobody registered draws nothing";
}

// What a name found is kept from frame to frame, and found again once the images change: a
// name registered later draws, one registered again draws its new image.
TEST_F(MainGameRenderScreen, ImagesByNameFollowTheRegisteredImages)
{
    GAME_CETCManager& images = GAME_CETCManager::GetInstance();
    ::MainGameRenderScreen screen;
    const float rect[4] = {0.0f, 0.0f, 64.0f, 32.0f};
    // Draws one name and empties the command buffer, so each result belongs to that draw alone.
    // Commands other than screen sprites are passed over, and an empty list means nothing was
    // drawn.
    auto drawn = [&](const char* name) {
        screen.DrawImage(name, 10, rect, 0.0f, 0xFFFFFFFFu, 0u);
        std::vector<std::pair<uint32_t, uint32_t>> sprites;   // texture, image
        for (const fltest::RecordedCommand& c : fltest::TakeCommands())
            if (c.id == QX_RC_SCREEN_SPRITE)
                sprites.emplace_back(c.As<RC_ScreenSprite>().head.texture, c.As<RC_ScreenSprite>().head.index);
        return sprites;
    };
    using Sprites = std::vector<std::pair<uint32_t, uint32_t>>;
    // This miss comes before the registration on purpose: the failed search must not be
    // remembered, or the next draw would stay empty.
    EXPECT_EQ(drawn("scan_line.hip"), Sprites{});
    images.RegistTexture("scan_line.hip", 40, 2, -1, 0);
    EXPECT_EQ(drawn("scan_line.hip"), (Sprites{{40u, 2u}}));
    EXPECT_EQ(drawn("scan_line.hip"), (Sprites{{40u, 2u}}));
    // More names than the screen keeps, in turn: each still draws its own image.
    const std::string names[] = {"a.hip", "b.hip", "c.hip", "d.hip", "e.hip"};
    // The five names get textures 50 to 54, so a kept entry handed to the wrong name shows up as a
    // wrong texture number.
    for (size_t i = 0; i < std::size(names); ++i)
        images.RegistTexture(names[i].c_str(), 50 + int32_t(i), 0, -1, 0);
    // The second round asks for each name again after the other four have been drawn, when its
    // kept entry may have been replaced.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(drawn(names[i].c_str()), (Sprites{{50u + uint32_t(i), 0u}})) << names[i];
    // Releasing the images must also drop what the screen kept. Otherwise it would go on drawing
    // texture 40, which is no longer registered.
    images.Clear();
    EXPECT_EQ(drawn("scan_line.hip"), Sprites{}) << "the images were released";
    // The same name now stands for another texture and image, so getting 40 and 2 here would mean
    // a stale entry was used.
    images.RegistTexture("scan_line.hip", 41, 3, -1, 0);
    EXPECT_EQ(drawn("scan_line.hip"), (Sprites{{41u, 3u}}));
    // The manager is shared by the whole program, so the names registered here are removed before
    // the next test.
    images.Clear();
}

} // namespace
