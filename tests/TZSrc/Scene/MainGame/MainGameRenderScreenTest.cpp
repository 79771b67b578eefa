// The match frame's render set-up and afterimage commands as the renderer receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "support/RenderCommands.h"

namespace {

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
    const std::vector<std::string> expected = {
        std::to_string(QX_RC_SET_TARGET_TEXTURE) + " layer 1 insert 16777216 value 3",
        std::to_string(QX_RC_RESET_TARGET) + " layer 1 insert 33554432 value 0",
        std::to_string(QX_RC_CLEAR_DEPTH) + " layer 1 insert 16777216 value 0",
        std::to_string(QX_RC_CLEAR_SCREEN) + " layer 1 insert 16777216 value 0",
        std::to_string(QX_RC_COPY_SCREEN) + " layer 53 insert 33554432 value 3",
    };
    EXPECT_EQ(seen, expected);

    screen.CopyScreen(17, 129);
    const std::vector<fltest::RecordedCommand> copy = fltest::TakeCommands();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(Describe(copy[0]), std::to_string(QX_RC_COPY_SCREEN) + " layer 129 insert 0 value 17");
}

TEST_F(MainGameRenderScreen, OverlayRectanglesIgnoreDepthAndBlendOnlyWhenSeeThrough)
{
    ::MainGameRenderScreen screen;
    const float rect[4] = {-1.0f, -1.0f, 1282.0f, 770.0f};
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
    const std::vector<std::string> intoExpected = {
        std::to_string(QX_RC_SET_TARGET_TEXTURE) + " layer 9 insert 16777216 value 9",
        std::to_string(QX_RC_RESET_TARGET) + " layer 9 insert 33554432 value 0",
    };
    EXPECT_EQ(into, intoExpected);

    screen.DrawImage("no_such_image.hip", 10, rect, 0.0f, 0xFFFFFFFFu, 0xA0000u);
    EXPECT_TRUE(fltest::TakeCommands().empty()) << "an image nobody registered draws nothing";
}

} // namespace
