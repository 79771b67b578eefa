// Nine-slice frames, panels and the wait indicator read back from the render command
// buffer: the grids' edges and texture coordinates, what each panel kind stacks, and the
// calls that draw nothing.
#include "ConsumerDrawSupport.h"
#include "ResidentImagesSupport.h"

#include <cmath>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"

namespace {

using consdraw::AddImage;
using consdraw::Command;
using consdraw::TakeCommands;

// The nine quads' corner positions: column edges from the top row's quads, row edges from
// the first column's quads.
struct GridEdges {
    // Four edges bound three columns or rows: element 0 is the left or top side, element 3 the
    // right or bottom one, and u and v are the texture coordinates at the same edges.
    float x[4], y[4], u[4], v[4];
};

// Relies on the vertex order: nine quads row by row, four vertices each, going top-left,
// top-right, bottom-left, bottom-right. A list that is not 36 long gives zeroed edges, so that no
// index runs past its end.
GridEdges EdgesOf(const std::vector<RC_SpriteListVertex>& v)
{
    GridEdges g{};
    EXPECT_EQ(v.size(), 36u);
    if (v.size() != 36u)
        return g;
    for (int c = 0; c < 3; ++c) {
        // The left side of each quad in the top row; quad c starts at vertex 4 x c.
        g.x[c] = v[4 * c].x;
        g.u[c] = v[4 * c].u;
    }
    // Vertex 9, the top-right of the third quad, closes the last column.
    g.x[3] = v[4 * 2 + 1].x;
    g.u[3] = v[4 * 2 + 1].u;
    for (int r = 0; r < 3; ++r) {
        // Three quads of four vertices make a row, so row r starts at vertex 12 x r.
        g.y[r] = v[12 * r].y;
        g.v[r] = v[12 * r].v;
    }
    // Vertex 26, the bottom-left of the last row's first quad, gives the bottom side.
    g.y[3] = v[12 * 2 + 2].y;
    g.v[3] = v[12 * 2 + 2].v;
    return g;
}

// Compares edge by edge with a small tolerance, since edges are float sums; the list must not be
// longer than the four edges.
void ExpectEdges(const char* what, const float (&got)[4], std::initializer_list<float> want)
{
    int i = 0;
    for (float w : want) {
        EXPECT_NEAR(got[i], w, 1e-4f) << what << " edge " << i;
        ++i;
    }
}

// Every quad of the grid is a rectangle between neighbouring edges.
void ExpectRectangularQuads(const std::vector<RC_SpriteListVertex>& v)
{
    // Needed beside EdgesOf, which reads the top row and first column alone: a skewed quad
    // elsewhere would go unseen there. The q + 3 bound leaves out an incomplete last quad.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        EXPECT_EQ(v[q].y, v[q + 1].y) << "quad " << q / 4;
        EXPECT_EQ(v[q].x, v[q + 2].x) << "quad " << q / 4;
        EXPECT_EQ(v[q + 3].x, v[q + 1].x) << "quad " << q / 4;
        EXPECT_EQ(v[q + 3].y, v[q + 2].y) << "quad " << q / 4;
    }
}

// These tests draw with images they add themselves; the panel tests further down need the resident
// set instead.
class FrameTest : public consdraw::DrawTest {};

TEST_F(FrameTest, InsetsOfAWideBarGiveTwoEmptyRowsAndAStretchedMiddleColumn)
{
    const int32_t bar = AddImage(512, 128, false);
    const float rect[4] = {10, 20, 600, 50};
    // Left, top, width and height of the texture's middle part, in texels. What remains is the
    // right and bottom border: 512 - 52 - 230 = 230 and 128 - 0 - 128 = 0.
    const float insets[4] = {52, 0, 230, 128};
    ASSERT_EQ(DrawSprite2D(bar, rect, insets, 0.25f, 188, 0xFF8090A0u, 1, 0, nullptr, 0, 9, 0, 1.0f, 1.0f), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_LIST3D));
    const RC_SpriteListHead h = c[0].Head();
    EXPECT_EQ(h.shader, -1);
    EXPECT_EQ(h.layer, 188u);
    // The stencil value passes through unchanged from the 9 in the call.
    EXPECT_EQ(h.stencil, 9u);
    EXPECT_EQ(h.flags, 0u);
    EXPECT_EQ(h.blend, 1u);
    const std::vector<RC_SpriteListVertex> v = c[0].Vertices();
    ExpectRectangularQuads(v);
    const GridEdges g = EdgesOf(v);
    // Columns 52, 318 and 230 wide: the 230-texel strip stretched to 318 pixels.
    ExpectEdges("x", g.x, {10, 62, 380, 610});
    ExpectEdges("u", g.u, {0, 52.0f / 512, 282.0f / 512, 1});
    // No corner rows: the middle row is the whole rect and the whole texture height.
    ExpectEdges("y", g.y, {20, 20, 70, 70});
    ExpectEdges("v", g.v, {0, 0, 1, 1});
    for (const RC_SpriteListVertex& vertex : v)
        EXPECT_EQ(vertex.colour, 0xFF8090A0u);
}

TEST_F(FrameTest, InsetsScaleAndHighResolutionFramesGrowByHalf)
{
    const int32_t frame = AddImage(64, 32, true);
    const float rect[4] = {0, 0, 100, 40};
    const float insets[4] = {8, 4, 48, 24};
    TextTransform t;
    // The first word chooses shader 50, as it does for icon glyphs. The frame is not centred by
    // it: its left edge stays at the transform's 5.
    t.words[0] = 1;
    t.matrix[12] = 5.0f;
    ASSERT_EQ(DrawSprite2D(frame, rect, insets, 0, 188, 0xFFFFFFFFu, 1, 0, &t, 0, 0, 0, 2.0f, 1.0f), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Head().shader, 50);
    const GridEdges g = EdgesOf(c[0].Vertices());
    // The rectangle grows to about 150 x 60, but the corners keep their 8 and 4.
    const float w = 100.0f * 1.4999993f, h = 40.0f * 1.4999993f;
    // About 5, 21, 289 and 305: the x scale of 2 doubles corners and width alike, and the
    // translation of 5 is added after it.
    ExpectEdges("x", g.x, {5, 5 + 16, 5 + (w - 8) * 2, 5 + w * 2});
    ExpectEdges("y", g.y, {0, 4, h - 4, h});
}

TEST_F(FrameTest, QuarterFramesKeepTheirCornerRowsAtZeroHeight)
{
    const int32_t bow = AddImage(64, 24, false);
    ASSERT_EQ(DrawFrameQuarter(bow, 10.7f, 20.2f, 100.9f, 0.0f, 0.5f, 140, 0xFFFFFFFFu, 1, 0, nullptr), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_LIST));
    EXPECT_EQ(c[0].Head().shader, 61);
    const GridEdges g = EdgesOf(c[0].Vertices());
    // Truncated to (10, 20, 100, 0); corners of 64 x 0.25 = 16 in both directions.
    ExpectEdges("x", g.x, {10, 26, 94, 110});
    // With no height the bottom row still takes its 16 pixels, from 4 to 20, and so lies above the
    // top row at 20 to 36. The middle row runs backwards from 36 to 4; the rows are not squeezed
    // to fit.
    ExpectEdges("y", g.y, {20, 36, 4, 20});
    ExpectEdges("u", g.u, {0, 0.25f, 0.75f, 1});
    // The corner is a quarter of the texture in each direction, so 6 of its 24 rows are stretched
    // over 16 pixels.
    ExpectEdges("v", g.v, {0, 0.25f, 0.75f, 1});
}

TEST_F(FrameTest, CentredFramesSampleTheLineAtTheTexturesCentre)
{
    const int32_t frame = AddImage(128, 64, false);
    ASSERT_EQ(DrawSprite2DCentered(frame, 300.9f, 200, 400, 100, 0, 188, 0xFFFFFFFFu, 1, 1, nullptr, 0, 0, 0, 1, 1),
              1);
    std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_LIST));
    EXPECT_EQ(c[0].Head().shader, 61);
    GridEdges g = EdgesOf(c[0].Vertices());
    // Truncated, then centred on (300, 200); corners are the texture's halves.
    ExpectEdges("x", g.x, {100, 164, 436, 500});
    ExpectEdges("y", g.y, {150, 182, 218, 250});
    // Both inner edges share 0.5, so the middle column repeats a single line of the texture
    // however wide the frame is.
    ExpectEdges("u", g.u, {0, 0.5f, 0.5f, 1});

    // A negative size centres as if it were 0.
    ASSERT_EQ(DrawSprite2DCentered(frame, 50, 60, -10, -20, 0, 188, 0xFFFFFFFFu, 1, 1, nullptr, 0, 0, 0, 1, 1), 1);
    c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    g = EdgesOf(c[0].Vertices());
    // Centring on the real size would give 50 + 5 and 60 + 10; the centre point itself becomes the
    // corner instead.
    EXPECT_EQ(g.x[0], 50.0f);
    EXPECT_EQ(g.y[0], 60.0f);
}

TEST_F(FrameTest, TransformsMoveTheVerticesScaleTheColourAndOffsetTheDepth)
{
    const int32_t frame = AddImage(64, 64, false);
    TextTransform t;
    t.matrix[0] = 2.0f;    // x doubled
    t.matrix[13] = 7.0f;   // y moved down
    t.depthOffset = 0.5f;
    t.multiplier[0] = 0.5f;
    ASSERT_EQ(DrawSprite2DCentered(frame, 10, 10, 100, 100, 0.25f, 188, 0xFFFFFFFFu, 1, 0, &t, 0, 0, 0, 1, 1), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Head().depth, 0.75f);
    const std::vector<RC_SpriteListVertex> v = c[0].Vertices();
    const GridEdges g = EdgesOf(v);
    // Here (10, 10) is the top-left, with corners of 32: the edges before the transform are 10,
    // 42, 78 and 110 both ways. x is doubled, and y gains 7.
    ExpectEdges("x", g.x, {20, 84, 156, 220});
    ExpectEdges("y", g.y, {17, 49, 85, 117});
    // 255 x 0.5 is truncated to 127, as it is for single images.
    EXPECT_EQ(v[0].colour >> 24, 0x7Fu);
}

TEST_F(FrameTest, InvisibleColoursAndMissingTexturesDrawNothing)
{
    const int32_t frame = AddImage(64, 64, false);
    const float rect[4] = {0, 0, 100, 100};
    const float insets[4] = {8, 8, 48, 48};
    TextTransform fadeOut;
    fadeOut.multiplier[0] = 0.0f;
    // Each case goes through all three frame calls, so they have to agree on what is invisible or
    // missing.
    const struct {
        const char* what;
        int32_t texture;
        uint32_t colour;
        const TextTransform* transform;
    } cases[] = {
        {"alpha 0", frame, 0x00FFFFFFu, nullptr},
        {"faded out by the transform", frame, 0xFFFFFFFFu, &fadeOut},
        {"a handle not in the table", frame + 10, 0xFFFFFFFFu, nullptr},
        {"handle -1", -1, 0xFFFFFFFFu, nullptr},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(DrawSprite2D(k.texture, rect, insets, 0, 188, k.colour, 1, 0, k.transform, 0, 0, 0, 1, 1), 0)
            << k.what;
        EXPECT_EQ(DrawFrameQuarter(k.texture, 0, 0, 100, 100, 0, 188, k.colour, 1, 0, k.transform), 0) << k.what;
        EXPECT_EQ(DrawSprite2DCentered(k.texture, 0, 0, 100, 100, 0, 188, k.colour, 1, 0, k.transform, 0, 0, 0, 1, 1),
                  0)
            << k.what;
        // Taken once per case, so a stray command is reported under the case that drew it.
        EXPECT_TRUE(TakeCommands().empty()) << k.what;
    }
}

// Panels look their images up in the resident set the content tool builds.
class PanelTest : public consdraw::ResidentDrawTest {
protected:
    // The base class sets up first, then the images are built. A failure here keeps the test body
    // from running against missing handles.
    void SetUp() override
    {
        consdraw::ResidentDrawTest::SetUp();
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
    }
    // Gives the texture of each command in drawing order. A panel mixes single sprites and vertex
    // lists, which keep the handle in different heads, so the id decides how a command is read.
    static std::vector<int32_t> Textures(const std::vector<Command>& c)
    {
        std::vector<int32_t> out;
        for (const Command& command : c) {
            if (command.id == QX_RC_SCREEN_SPRITE)
                out.push_back(int32_t(command.As<RC_ScreenSprite>().head.texture));
            else
                out.push_back(int32_t(command.Head().texture));
        }
        return out;
    }
    // A member, so that the images stay for the whole test body.
    consdraw::ResidentImages images_;
};

TEST_F(PanelTest, TextEntrysFrameIsThePanelCentredOnItsBox)
{
    InstallConsumerLayer();
    ITextEntryLegacyServices* entry = GetTextEntryLegacyServices();
    ASSERT_NE(entry, nullptr);
    // Passes neither depth nor colour; the panel drawn below shows what is filled in for them: 0.5
    // and opaque white.
    entry->DrawWindowFrame(6, 640, 384, 400, 200, 277);
    UninstallConsumerLayer();
    // Taken before the second draw, so that the two command lists stay apart.
    const std::vector<Command> frame = consdraw::TakeCommands();
    DrawFramePanel(6, 640, 384, 400, 200, 0.5f, 277, 0xFFFFFFFFu, -1, 1);
    const std::vector<Command> panel = consdraw::TakeCommands();
    // Makes sure there are layers to compare: two empty lists would also be equal.
    EXPECT_EQ(Textures(frame).size(), 5u);
    ASSERT_EQ(frame.size(), panel.size());
    for (size_t i = 0; i < frame.size(); ++i)
        EXPECT_EQ(frame[i].params, panel[i].params) << i;
}

TEST_F(PanelTest, EachKindStacksItsLayers)
{
    using consdraw::ResidentImages;
    // Handles are looked up by image name, so the expected lists below do not depend on the order
    // in which the set was built.
    const int32_t background = ResidentImages::Handle("tz15haikei.hip");
    const int32_t scroll = ResidentImages::Handle("tz15scrl.hip");
    const int32_t overlay = ResidentImages::Handle("tz15scrl2.hip");
    const int32_t glow = ResidentImages::Handle("tz15moya.hip");
    const int32_t frame = ResidentImages::Handle("tz15miniwaku.hip");
    const struct {
        int32_t kind;
        std::vector<int32_t> layers;
    } kinds[] = {
        {3, {background, scroll, overlay, glow, frame}},
        {4, {background, scroll, overlay}},
        {5, {glow, frame}},
        {6, {background, scroll, overlay, glow, frame}},
        {2, {}},
        {7, {}},
        {-1, {}},
    };
    for (const auto& k : kinds) {
        DrawFramePanel(k.kind, 100, 100, 400, 200, 0.5f, 214, 0xFFFFFFFFu, 0, 0);
        // Comparing whole lists checks the order too: the background comes first and the frame
        // last, over everything else.
        EXPECT_EQ(Textures(TakeCommands()), k.layers) << "kind " << k.kind;
    }
}

TEST_F(PanelTest, TheMessageWindowDesignCoversSeventyFourAndEightyEightPixelsAround)
{
    // The counter is 30 and not 0, so that the overlay's movement and the glow's level can be seen
    // in the numbers below.
    DrawFramePanel(6, 340, 260, 600, 200, 0.5f, 214, 0xFFFFFFFFu, 30, 0);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 5u);
    const RC_ScreenSprite background = c[0].As<RC_ScreenSprite>();
    EXPECT_NEAR(background.corners[0], 340 - 74, 1e-3);
    EXPECT_NEAR(background.corners[1], 260 - 88, 1e-3);
    EXPECT_NEAR(background.corners[6], 340 + 600 + 74, 1e-3);
    EXPECT_NEAR(background.corners[7], 260 + 200 + 88, 1e-3);
    for (int i : {1, 2}) {
        const RC_ScreenSprite scroll = c[size_t(i)].As<RC_ScreenSprite>();
        EXPECT_EQ(scroll.head.shader, 61) << i;
        EXPECT_EQ(scroll.head.flags, 0x120000u) << i;
        // The two scrolling layers differ in blend: 1 for the pattern and 2 for the overlay, the
        // same as their place in the list.
        EXPECT_EQ(scroll.head.blend, uint32_t(i)) << i;
        EXPECT_EQ(scroll.corners[0], background.corners[0]) << i;
        EXPECT_EQ(scroll.corners[7], background.corners[7]) << i;
    }
    // The overlay is the pattern mirrored and moved down by the frame counter: at the top
    // edge v = -(0 - 30) / (256 x -1).
    const RC_ScreenSprite overlay = c[2].As<RC_ScreenSprite>();
    EXPECT_NEAR(overlay.uv[1], -30.0f / 256.0f, 1e-6);
    // Glow and frame: 24 and 34 pixels out (plus 2 and 6 for the glow).
    const GridEdges glow = EdgesOf(c[3].Vertices());
    // The glow's left edge is 314 and its top 220, a little outside the frame's 316 and 226 on
    // purpose, so that it shows around it.
    EXPECT_EQ(glow.x[0], 340 - 24 - 2);
    EXPECT_EQ(glow.y[0], 260 - 34 - 6);
    EXPECT_EQ(glow.x[3], 340 + 600 + 24 + 2);
    const GridEdges frame = EdgesOf(c[4].Vertices());
    EXPECT_EQ(frame.x[0], 340 - 24);
    EXPECT_EQ(frame.y[3], 260 + 200 + 34);
    // At frame 30 the glow is at 0.75 of the caller's alpha.
    EXPECT_EQ(c[3].Vertices()[0].colour >> 24, uint32_t(255 * 0.75f));
    // The frame keeps the caller's colour; the glow alone changes with the counter.
    EXPECT_EQ(c[4].Vertices()[0].colour, 0xFFFFFFFFu);
}

TEST_F(PanelTest, TheGlowBreathesOverOneHundredTwentyFrames)
{
    const struct {
        int32_t frame;
        uint32_t alpha;
    } frames[] = {{0, 100}, {60, 200}, {120, 100}, {180, 200}, {90, 150}};
    // The caller's alpha 0xC8 is 200. The factor is 0.5 at frame 0, 1 at frame 60 and 0.5 again at
    // 120; frame 90, on the way down, gives 0.75 and so 150. Frame 180 repeats frame 60.
    for (const auto& f : frames) {
        DrawFramePanel(5, 0, 0, 400, 200, 0.5f, 214, 0xC8FFFFFFu, f.frame, 0);
        const std::vector<Command> c = TakeCommands();
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].Vertices()[0].colour >> 24, f.alpha) << "frame " << f.frame;
    }
}

TEST_F(PanelTest, CentredPanelsAndTheWaitIndicator)
{
    DrawFramePanel(5, 640, 360, 400, 200, 0.5f, 214, 0xFFFFFFFFu, 0, 1);
    std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 2u);
    // Kinds 3..5 frame 8 pixels out and 46 in.
    GridEdges frame = EdgesOf(c[1].Vertices());
    // With the last argument 1 the point is the centre: 640 - 200 = 440 and 360 - 100 = 260 are
    // the corner that the frame's offsets start from.
    EXPECT_EQ(frame.x[0], 440 - 8);
    EXPECT_EQ(frame.y[0], 260 + 46);

    // The same design through the name the text entry uses.
    DrawWindowFrame(5, 640, 360, 400, 200, 0.5f, 214, 0xFFFFFFFFu, 0, 1);
    EXPECT_EQ(TakeCommands().size(), 2u);

    DrawWaitIndicator(640, 400, 0.25f, 0xFFFFFFFFu, 283, 45);
    c = TakeCommands();
    ASSERT_EQ(c.size(), 2u);
    const GridEdges bar = EdgesOf(c[0].Vertices());
    // The bar reaches 105 to each side of x, and its top lies 12 above y - 1.
    EXPECT_EQ(bar.x[0], 640 - 105);
    EXPECT_EQ(bar.y[0], 399 - 12);
    EXPECT_EQ(bar.x[3], 640 + 105);
    const RC_ScreenSprite marker = c[1].As<RC_ScreenSprite>();
    // The marker does not take over the caller's layer 283 and depth 0.25 as they are; a change to
    // either affects how it stacks with the bar.
    EXPECT_EQ(marker.head.layer, 277u);
    EXPECT_EQ(marker.head.depth, 0.5f);
    // Centred on x + level - 90 = 595 (the marker image is 24 x 24).
    EXPECT_EQ(marker.corners[0], 595 - 12);
    EXPECT_EQ(marker.corners[1], 400 - 12);
}

TEST_F(PanelTest, PadMiniImagesDrawTheBaseThenTheNumber)
{
    DrawPadMiniImage(2, 30, 40, 0.5f, 140, 0xFFFFFFFFu);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 2u);
    using consdraw::ResidentImages;
    // The number counts from 0 while the image names count from 1, since ps3_mini_0 is the shared
    // base: number 2 draws ps3_mini_3.
    EXPECT_EQ(Textures(c), (std::vector<int32_t>{ResidentImages::Handle("ps3_mini_0.hip"),
                                                 ResidentImages::Handle("ps3_mini_3.hip")}));
    EXPECT_EQ(c[0].As<RC_ScreenSprite>().head.blend, 1u);
    // The number is blended with 2 over the base's 1, so the order of the two commands matters.
    EXPECT_EQ(c[1].As<RC_ScreenSprite>().head.blend, 2u);
    EXPECT_EQ(c[1].As<RC_ScreenSprite>().corners[0], 30.0f);
    DrawPadMiniImage(4, 30, 40, 0.5f, 140, 0xFFFFFFFFu);
    // A number past the last image drops the base as well, so no pad is left without its number.
    EXPECT_TRUE(TakeCommands().empty());
}

} // namespace
