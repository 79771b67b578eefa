// The sprite core: image metrics and UVs, world size, the side-view tilt, the world
// billboard's request and its off-screen test, the switches and the capture texture.
#include "SpriteTestSupport.h"

#include <cmath>

#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"

namespace {

using namespace sprite_test;

// Most tests go through Billboard, which draws one quad and hands back its commands, while result_
// keeps the return value. The size, UV and tilt helpers under that draw are also tested directly,
// so a failure can be traced to its step.
class InGameSpriteTest : public SpriteTest {
protected:
    // One billboard of the image at the position; the commands it pushed.
    std::vector<RecordedCommand> Billboard(int32_t image, const float position[3], const float* scale = nullptr,
                                           bool flip = false, const float* rotation = nullptr)
    {
        WorldBillboard b;
        b.position = position;
        // The request holds pointers to the image and the position. The address of a parameter is
        // good enough because the draw happens before this function returns.
        b.image = &image;
        b.camera = &camera_manager_;
        b.scale = scale;
        b.flip = flip;
        b.rotation = rotation;
        // Kept in a member because the function already returns the commands; a test that expects
        // no draw checks both.
        result_ = DrawWorldBillboard(b);
        return TakeCommands();
    }
    int32_t result_ = 0;
};

TEST_F(InGameSpriteTest, UVsRunFromZeroToTheImageShareWithVNegative)
{
    const int32_t list = AddList(128, 64, {{40, 20}});
    SpriteImage image;
    ASSERT_TRUE(GetSpriteImage(list, 0, &image));
    EXPECT_EQ(image.w, 40u);
    EXPECT_EQ(image.h, 20u);
    float uv[8];
    CalcSpriteUVRect(image, uv);
    // Four u, v pairs in corner order: top left, top right, bottom left, bottom right. The image
    // fills 0.3125 of the texture each way, and v runs downwards as a negative number.
    const float expected[8] = {0, 0, 40.0f / 128, 0, 0, -20.0f / 64, 40.0f / 128, -20.0f / 64};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(uv[i], expected[i]) << i;
    // The two factors multiply the image size before the division by the texture size: 2 x 40 /
    // 128 = 0.625 and -3 x 20 / 64 = -0.9375.
    CalcSpriteUVRect(image, uv, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(uv[2], 80.0f / 128);
    EXPECT_FLOAT_EQ(uv[7], -60.0f / 64);
}

TEST_F(InGameSpriteTest, NoImageMeansNothing)
{
    // Two textures, each with one side of zero. Index 2 is the first one past the end.
    const int32_t empty = AddList(64, 64, {{0, 16}, {16, 0}});
    SpriteImage image;
    for (int32_t handle : {0, -1})
        EXPECT_FALSE(GetSpriteImage(handle, 0, &image)) << handle;
    EXPECT_FALSE(GetSpriteImage(empty, 0, &image)) << "width 0";
    EXPECT_FALSE(GetSpriteImage(empty, 1, &image)) << "height 0";
    EXPECT_FALSE(GetSpriteImage(empty, 2, &image)) << "no such texture";
    const float p[3] = {0, 0, 0};
    // The billboard asks for the first texture, so the list with zero width has to be refused just
    // as a missing handle is.
    for (int32_t handle : {0, -1, empty}) {
        EXPECT_TRUE(Billboard(handle, p).empty()) << handle;
        EXPECT_EQ(result_, 0);
    }
}

TEST_F(InGameSpriteTest, WorldSizeIsThePixelSizeAtTheReferenceOrigin)
{
    // Under the tests' projection a world unit is 0.55 pixels: a quad 0.55 x W pixels wide is
    // W world units wide, times the size factor. The half height comes out negative: the
    // screen's y runs down, the world's up, and the corner rows keep that sign.
    const float p[3] = {10, 20, 0.25f};
    float half[2];
    SpriteAnchor anchor;
    ASSERT_TRUE(CalcSpriteWorldHalfSize(64, 32, p, &camera_manager_, 1.0f, half, &anchor));
    EXPECT_NEAR(half[0], 32.0f, 1e-3f);
    EXPECT_NEAR(half[1], -16.0f, 1e-3f);
    // The anchor is a share of the screen, 0 to 1 across the visible area, and has to be
    // multiplied by 1280 x 720 to compare in pixels.
    EXPECT_NEAR(anchor.x * 1280.0f, ScreenX(10), 1e-3f);
    EXPECT_NEAR(anchor.y * 720.0f, ScreenY(20), 1e-3f);
    EXPECT_FLOAT_EQ(anchor.depth, 0.25f);
    // The factor scales the measured size: 32 x 2 = 64.
    ASSERT_TRUE(CalcSpriteWorldHalfSize(64, 32, p, &camera_manager_, 2.0f, half, &anchor));
    EXPECT_NEAR(half[0], 64.0f, 1e-3f);
    // Without a camera manager nothing is measured.
    EXPECT_FALSE(CalcSpriteWorldHalfSize(64, 32, p, nullptr, 1.0f, half, &anchor));
}

TEST_F(InGameSpriteTest, ABillboardStandsOnItsPosition)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const float p[3] = {100, 50, 0.5f};
    const auto cmds = Billboard(list, p);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(result_, 1);
    ASSERT_EQ(cmds[0].id, uint32_t(QX_RC_SPRITE3D));
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.shader, kSpriteShaderPlain);
    EXPECT_EQ(s.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(s.head.blend, 1u);
    // Without a palette pointer: no palette flag, and never the depth comparison.
    EXPECT_EQ(s.head.flags, 0u);
    EXPECT_FLOAT_EQ(s.head.depth, 0.5f);
    // Half size 32 x 16 world units: the second row on the position, the first 32 above.
    const float x[4] = {ScreenX(100 - 32), ScreenX(100 + 32), ScreenX(100 - 32), ScreenX(100 + 32)};
    const float y[4] = {ScreenY(50 + 32), ScreenY(50 + 32), ScreenY(50), ScreenY(50)};
    // The stride is three floats. All four corners carry the same depth, as the quad faces the
    // screen.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.corners[i * 3], x[i], 1e-3f) << i;
        EXPECT_NEAR(s.corners[i * 3 + 1], y[i], 1e-3f) << i;
        EXPECT_FLOAT_EQ(s.corners[i * 3 + 2], 0.5f) << i;
    }
    // V clamped at both rows.
    EXPECT_FLOAT_EQ(s.uv[1], -0.001f);
    // The top v would be 0 and is pulled to -0.001. The bottom one, -32 / 64, lies within the
    // limits and is kept.
    EXPECT_FLOAT_EQ(s.uv[5], -0.5f);
}

TEST_F(InGameSpriteTest, UnequalScaleTilesTheImage)
{
    const int32_t list = AddList(128, 64, {{64, 32}});
    const float p[3] = {0, 0, 0};
    // Different factors for x and y select the tiling shader; equal ones stretch the image with
    // the plain one.
    const float wide[2] = {2, 1};
    auto cmds = Billboard(list, p, wide);
    ASSERT_EQ(cmds.size(), 1u);
    RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.shader, kSpriteShaderTiled);
    // A 128 x 32 pixel quad; the image repeats twice across.
    EXPECT_NEAR(s.corners[3] - s.corners[0], 0.55f * 128, 1e-3f);
    EXPECT_NEAR(s.corners[7] - s.corners[1], 0.55f * 32, 1e-3f);
    // The widened quad covers 128 / 128 = 1 of the texture's width, and the repeat factor 2 is
    // applied on top, which gives u = 2.
    EXPECT_FLOAT_EQ(s.uv[2], 2.0f * 128 / 128);
    // Vertically the factor is 1, so -0.5 stays; -0.999 is the lower limit for v.
    EXPECT_FLOAT_EQ(s.uv[5], std::max(-32.0f / 64, -0.999f));

    const float same[2] = {1, 1};
    cmds = Billboard(list, p, same);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].As<RC_Sprite3D>().head.shader, kSpriteShaderPlain);

    // A NaN compares unequal even to another NaN, so a pair of them counts as an unequal scale.
    const float notANumber[2] = {std::nanf(""), std::nanf("")};
    cmds = Billboard(list, p, notANumber);
    for (const RecordedCommand& c : cmds)
        EXPECT_EQ(c.As<RC_Sprite3D>().head.shader, kSpriteShaderTiled) << "a scale that is no number tiles";
}

TEST_F(InGameSpriteTest, HalfScaleTruncatesTheSize)
{
    const int32_t list = AddList(8, 8, {{3, 3}});
    const float p[3] = {0, 0, 0};
    // 3 x 0.5 = 1.5, which tells truncation from rounding. The UVs use the truncated size as well.
    const float half[2] = {0.5f, 0.5f};
    const auto cmds = Billboard(list, p, half);
    ASSERT_EQ(cmds.size(), 1u);
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    // 1 x 1 pixel (truncated, not rounded to 2).
    EXPECT_NEAR(s.corners[3] - s.corners[0], 0.55f, 1e-4f);
    EXPECT_FLOAT_EQ(s.uv[2], 1.0f / 8);
}

TEST_F(InGameSpriteTest, FlipSwapsTheUVColumnsOnly)
{
    const int32_t list = AddList(64, 64, {{40, 20}});
    const float p[3] = {0, 0, 0};
    // at() throws on an empty list, so a missing command fails the test instead of reading past
    // the end.
    const RC_Sprite3D plain = Billboard(list, p).at(0).As<RC_Sprite3D>();
    const RC_Sprite3D flipped = Billboard(list, p, nullptr, true).at(0).As<RC_Sprite3D>();
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(flipped.corners[i], plain.corners[i]) << i;
    // For each flipped corner, the plain corner whose UV it takes: left and right change places
    // within a row, and the rows stay.
    const int from[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(flipped.uv[i * 2], plain.uv[from[i] * 2]) << i;
        EXPECT_FLOAT_EQ(flipped.uv[i * 2 + 1], plain.uv[from[i] * 2 + 1]) << i;
    }
}

TEST_F(InGameSpriteTest, RollTurnsAboutTheCentreThenStands)
{
    const int32_t list = AddList(64, 64, {{40, 20}});
    const float p[3] = {0, 0, 0};
    // Angles are in degrees and the third one is the roll. Without it corner 0 would be at (-20,
    // 20): the centred (-20, 10) lifted by half the height.
    const float rotation[3] = {0, 0, 90};
    const RC_Sprite3D s = Billboard(list, p, nullptr, false, rotation).at(0).As<RC_Sprite3D>();
    // Half (20, -10): corner 0 (-20, 10) turns to (-10, -20), then moves by +10.
    EXPECT_NEAR(s.corners[0], ScreenX(-10), 1e-3f);
    EXPECT_NEAR(s.corners[1], ScreenY(-10), 1e-3f);
}

TEST_F(InGameSpriteTest, OffScreenLeftOrRightIsSkippedBelowIsNot)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    // Screen x 1280 is world x 640 / 0.55; the quad is 64 world units wide.
    const float right[3] = {(640.0f / 0.55f) + 33, 0, 0};
    EXPECT_TRUE(Billboard(list, right).empty());
    EXPECT_EQ(result_, 0);
    const float left[3] = {-(640.0f / 0.55f) - 33, 0, 0};
    EXPECT_TRUE(Billboard(list, left).empty());
    // Two units nearer, one unit still reaches into the screen, and that is enough for the quad to
    // be drawn.
    const float edge[3] = {(640.0f / 0.55f) + 31, 0, 0};
    EXPECT_EQ(Billboard(list, edge).size(), 1u) << "its left edge still shows";
    // About 2750 pixels below the origin. Only left and right are tested, so the quad is still
    // pushed.
    const float below[3] = {0, -5000, 0};
    EXPECT_EQ(Billboard(list, below).size(), 1u);
}

TEST_F(InGameSpriteTest, SideViewTiltsByMinusElevenDegrees)
{
    float p[3] = {3, 10, 2};
    // The position is changed in place. With the side view off the call has to leave it as it was,
    // so the same array serves for the second half.
    ApplySideViewTilt(p);
    EXPECT_FLOAT_EQ(p[0], 3);
    EXPECT_FLOAT_EQ(p[1], 10);
    EXPECT_FLOAT_EQ(p[2], 2) << "the side view is off: unchanged";

    hub_->SetRunSideView(true);
    EXPECT_FLOAT_EQ(GetSpriteTiltDegrees(), -11.0f);
    ApplySideViewTilt(p);
    const double t = -11.0 * 3.14159265358979 / 180.0;
    // About -1.908 + 1.963 = 0.055.
    const double z = std::sin(t) * 10 + std::cos(t) * 2;
    // The order matters: y uses the z just computed, which gives about 9.827. With the original z
    // of 2, as in an ordinary rotation, it would be about 10.198.
    const double y = std::cos(t) * 10 - std::sin(t) * z;   // y from the tilted z
    EXPECT_FLOAT_EQ(p[0], 3);
    EXPECT_NEAR(p[2], z, 1e-5);
    EXPECT_NEAR(p[1], y, 1e-5);

    // The billboard uses the same tilt.
    const int32_t list = AddList(64, 64, {{64, 32}});
    const float at[3] = {0, 10, 0};
    const RC_Sprite3D s = Billboard(list, at).at(0).As<RC_Sprite3D>();
    float tilted[3] = {0, 10, 0};
    TiltSpritePosition(tilted);
    // The bottom edge stands on the tilted position, so the tilt comes before the projection, and
    // the depth is the tilted z.
    EXPECT_NEAR(s.corners[7], ScreenY(tilted[1]), 1e-3f);
    EXPECT_NEAR(s.head.depth, tilted[2], 1e-5f);
}

TEST_F(InGameSpriteTest, PaletteAndDepthBiasReachTheRequest)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const int32_t palette = AddList(16, 16, {{16, 1}});
    const int32_t index = 5;
    const float p[3] = {0, 0, 0.25f};
    WorldBillboard b;
    b.position = p;
    b.image = &list;
    // Giving a palette is what sets the palette flag. The index is passed by pointer as well, so
    // both variables have to live until the draw returns.
    b.palette = &palette;
    b.paletteIndex = &index;
    b.camera = &camera_manager_;
    b.colour = 0x80FF0000u;
    b.colour2 = 0x00123456u;
    b.depthBias = 0.125f;
    b.layer = 12;
    ASSERT_EQ(DrawWorldBillboard(b), 1);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.texture2, uint32_t(palette));
    EXPECT_EQ(s.head.index2, 5u);
    EXPECT_EQ(s.head.flags, uint32_t(kSpriteFlagPalette)) << "never hidden by depth";
    // 0.25 + 0.125. The bias goes into the head's depth and the corners' depth alike.
    EXPECT_FLOAT_EQ(s.head.depth, 0.375f);
    EXPECT_FLOAT_EQ(s.corners[2], 0.375f);
    EXPECT_EQ(s.head.colour0, 0x80FF0000u);
    EXPECT_EQ(s.head.addColour, 0x00123456u);
    EXPECT_EQ(s.head.layer, 12u);
}

TEST_F(InGameSpriteTest, SwitchesSetAndClear)
{
    EXPECT_FALSE(IsSpriteDepthOff());
    // These switches are shared state, not members of the fixture, so the test ends with both of
    // them cleared.
    SetSpriteDepthOff();
    EXPECT_TRUE(IsSpriteDepthOff());
    ClearSpriteDepthOff();
    EXPECT_FALSE(IsSpriteDepthOff());
    SetCaptureLayerPrepared();
    EXPECT_TRUE(IsCaptureLayerPrepared());
    ResetCaptureLayerPrepared();
    EXPECT_FALSE(IsCaptureLayerPrepared());
}

// A null character is an accepted argument and gives palette number 0 instead of being read.
TEST_F(InGameSpriteTest, PaletteNumberOfNoCharacterIsZero) { EXPECT_EQ(GetImplPaletteNumber(nullptr), 0); }

} // namespace
