// The 2D drawing calls read back from the render command buffer: sizes of plain and
// high-resolution images, the calls that draw nothing, rectangles, mask rectangles and icon
// glyph quads.
#include "ConsumerDrawSupport.h"
#include "ResidentSheetsSupport.h"

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

namespace {

using consdraw::AddImage;
using consdraw::Command;
using consdraw::TakeCommands;

// Each test adds images to the texture list, makes one or more drawing calls, then takes the
// recorded commands back and compares their fields with sizes and flags worked out by hand. Taking
// the commands empties the buffer, so every check sees just what was drawn since the last take. A
// drawing call's return value and its recorded command are checked apart: 0 with an empty buffer
// means nothing was drawn. Handles depend on the order in which a test adds its images.
class Draw2DTest : public consdraw::DrawTest {
protected:
    // Takes the whole buffer, so it can be called once per draw. The count is checked with EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value; the empty case
    // therefore returns a zeroed sprite instead of indexing c[0].
    static RC_ScreenSprite OnlySprite()
    {
        const std::vector<Command> c = TakeCommands();
        EXPECT_EQ(c.size(), 1u);
        if (c.empty())
            return {};
        EXPECT_EQ(c[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
        return c[0].As<RC_ScreenSprite>();
    }
};

TEST_F(Draw2DTest, HighResolutionImagesDrawAtTwoThirds)
{
    const int32_t image = AddImage(300, 150, true);
    ASSERT_EQ(DrawImageScaled(image, 10, 20, 0.5f, 0xFFFFFFFFu, 1, 140, 0, 1.0f, 1.0f, nullptr, 0, 0, 7), 1);
    RC_ScreenSprite s = OnlySprite();
    // The factor is multiplied in double and narrowed once, so the expected corners below round in
    // one known way: 300 x 2/3 is 200 to within 0.001.
    const float w = 300.0f * float(double(1.0f) * kHighResolutionScale);
    EXPECT_NEAR(w, 200.0f, 0.001f);
    // Corners are x, y pairs in the order top-left, top-right, bottom-left, bottom-right, so
    // elements 6 and 7 are the bottom-right corner throughout these tests.
    const float corners[8] = {10, 20, 10 + w, 20, 10, 20 + 150.0f * float(kHighResolutionScale), 10 + w,
                              20 + 150.0f * float(kHighResolutionScale)};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.corners[i], corners[i]) << i;
    // v runs downwards as negative numbers: 0 at the top of the image, -1 at the bottom.
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.uv[i], uv[i]) << i;
    EXPECT_EQ(s.head.flags, 0x100000u);
    EXPECT_EQ(s.head.layer, 140u);
    EXPECT_EQ(s.head.blend, 1u);
    EXPECT_EQ(s.stencil, 7u);

    // Centred, plain resolution, scaled, with the alternative blend.
    const int32_t plain = AddImage(64, 32, false);
    ASSERT_EQ(DrawImageScaled(plain, 100, 100, 0, 0x80FFFFFFu, 1, 140, 1, 2.0f, 1.0f, nullptr, 1, 0, 0), 1);
    s = OnlySprite();
    // 64 x 2 = 128 wide and 32 high about (100, 100): x from 100 - 64 to 100 + 64, y from 100 - 16
    // to 100 + 16.
    EXPECT_EQ(s.corners[0], 36.0f);
    EXPECT_EQ(s.corners[1], 84.0f);
    EXPECT_EQ(s.corners[6], 164.0f);
    EXPECT_EQ(s.corners[7], 116.0f);
    EXPECT_EQ(s.head.shader, 50);
}

TEST_F(Draw2DTest, MissingImagesAndInvisibleColoursDrawNothing)
{
    const int32_t image = AddImage(32, 32, false);
    // A handle beyond the table's entries and a negative one are both turned down with 0 rather
    // than indexed.
    EXPECT_EQ(DrawImageScaled(image + 5, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageScaled(-1, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 3, 0), 0);
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0x00FFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    TextTransform fadeOut;
    // The first multiplier scales alpha, so an opaque colour becomes invisible here; the fade has
    // to be applied before the alpha test.
    fadeOut.multiplier[0] = 0.0f;
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, &fadeOut, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageRect(image, 0, 0, 0, 0, 0, 0, 1, 1, 0x00FFFFFFu, 1, 140, 0, 1, 1, 0, 0), 0);
    EXPECT_EQ(DrawRectangle(0, 0, 10, 10, 0, 0x00FFFFFFu, 1, 1, 0, 140, nullptr), 0);
    // Nothing has been taken since the test began, so one empty buffer vouches for all the calls
    // above.
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(Draw2DTest, ImagePartsAndTransforms)
{
    const int32_t image = AddImage(200, 100, false);
    // The part from (0.25, 0.5) to (0.75, 1.0) of a 200 x 100 image is 100 x 50 pixels, so from
    // (5, 6) it ends at (105, 56).
    ASSERT_EQ(DrawImageRect(image, 0, 5, 6, 0, 0.25f, 0.5f, 0.75f, 1.0f, 0xFFFFFFFFu, 1, 140, 0, 1, 1, 0, 0), 1);
    RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.corners[6], 105.0f);
    EXPECT_EQ(s.corners[7], 56.0f);
    EXPECT_EQ(s.uv[0], 0.25f);
    // The top v of 0.5 is passed as a positive number and stored negated.
    EXPECT_EQ(s.uv[1], -0.5f);
    EXPECT_EQ(s.uv[7], -1.0f);

    TextTransform t;
    // Elements 12 and 13 of the matrix hold the translation; the rest of a default transform
    // leaves the image as it is.
    t.matrix[12] = 100.0f;   // translate by (100, 50)
    t.matrix[13] = 50.0f;
    t.depthOffset = 0.25f;
    t.multiplier[0] = 0.5f;
    ASSERT_EQ(DrawImageScaled(image, 0, 0, 1.0f, 0xFFFFFFFFu, 1, 140, 0, 1, 1, &t, 0, 0, 0), 1);
    s = OnlySprite();
    EXPECT_EQ(s.corners[0], 100.0f);
    EXPECT_EQ(s.corners[1], 50.0f);
    EXPECT_EQ(s.corners[6], 300.0f);
    // The offset is added to the caller's depth: 1.0 + 0.25.
    EXPECT_EQ(s.head.depth, 1.25f);
    // 255 x 0.5 = 127.5 is truncated to 127, not rounded up to 128.
    EXPECT_EQ(s.head.colour0 >> 24, 0x7Fu);
}

TEST_F(Draw2DTest, RectanglesAndMasks)
{
    ASSERT_EQ(DrawRectangle(1, 2, 30, 40, 0.5f, 0xFF112233u, 1, 1, 0, 139, nullptr), 1);
    // Just the eighth argument differs from the call above, and it shows up as the lowest flag
    // bit: 29 against 28.
    ASSERT_EQ(DrawRectangle(1, 2, 30, 40, 0.5f, 0xFF112233u, 1, 0, 0, 139, nullptr), 1);
    ASSERT_EQ(DrawMaskRectFullScreen(), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].As<RC_Rect>().flags, 29u);
    EXPECT_EQ(c[1].As<RC_Rect>().flags, 28u);
    const RC_Rect mask = c[2].As<RC_Rect>();
    EXPECT_EQ(mask.flags, 0x2Fu);
    EXPECT_EQ(mask.stencil, 0x30700u);
    EXPECT_EQ(mask.colour, 0u);
    // (0, 0), (0, h), (w, h), (w, 0), just past the 1280 x 720 screen.
    EXPECT_EQ(mask.xy[0], 0.0f);
    // The mask's corners are given one by one, so size holds the second corner here and corners23
    // the third and fourth.
    EXPECT_GT(mask.size[1], 720.0f);
    EXPECT_LT(mask.size[1], 720.001f);
    EXPECT_GT(mask.corners23[0], 1280.0f);
    EXPECT_LT(mask.corners23[0], 1280.001f);
    EXPECT_EQ(mask.corners23[3], 0.0f);

    // Through a transform the corners go round the rectangle as the renderer's fan takes
    // them, in the untransformed rectangle's order.
    TextTransform moved;
    // With a transform the flags gain bit 2 (29 becomes 31) and the command carries four corner
    // points.
    moved.matrix[12] = 100.0f;
    moved.matrix[13] = 10.0f;
    ASSERT_EQ(DrawRectangle(1, 2, 30, 40, 0.5f, 0xFF112233u, 1, 1, 0, 139, &moved), 1);
    const RC_Rect r = TakeCommands().at(0).As<RC_Rect>();
    EXPECT_EQ(r.flags, 31u);
    const float corners[8] = {r.xy[0], r.xy[1], r.size[0], r.size[1],
                              r.corners23[0], r.corners23[1], r.corners23[2], r.corners23[3]};
    // The rectangle (1, 2) to (31, 42) moved by (100, 10), going top-left, bottom-left,
    // bottom-right, top-right. A sprite's corners go in another order, so the two must not be
    // mixed up.
    const float expected[8] = {101, 12, 101, 52, 131, 52, 131, 12};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner value " << i;
}

TEST_F(Draw2DTest, IconGlyphQuadsAndMeasuring)
{
    // Without a built resident set there is no icon sheet: measured, never drawn (before, the
    // glyph sampled texture list 0, whatever that held).
    EXPECT_EQ(DrawIconGlyph(nullptr, 15, 100, 200, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    EXPECT_TRUE(TakeCommands().empty());

    // Must stay in scope while glyphs are drawn: the calls below look up its texture. The call
    // above ran before it was built.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    // The 0 after the colour asks for the width alone, so nothing is recorded even with the sheet
    // present. Icon 385 shows that widths differ between icons: 24 against 36.
    EXPECT_EQ(DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xFFFFFFFFu, 0, nullptr, 1, 0, 0), 36);
    EXPECT_EQ(DrawIconGlyph(nullptr, 385, 0, 0, 0, 140, 0xFFFFFFFFu, 0, nullptr, 1, 0, 0), 24);
    EXPECT_TRUE(TakeCommands().empty());

    EXPECT_EQ(DrawIconGlyph(nullptr, 15, 100, 200, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0x8u), 36);
    RC_ScreenSprite s = OnlySprite();
    // The quad is 42 x 42 and starts 3 left of and 5 above the given point, so it is larger than
    // the 36 the call returns for the text to move on by.
    EXPECT_EQ(s.corners[0], 97.0f);
    EXPECT_EQ(s.corners[1], 195.0f);
    EXPECT_EQ(s.corners[6], 139.0f);
    EXPECT_EQ(s.corners[7], 237.0f);
    // Cells are 63 texels apart on a 1024 x 2048 sheet. Icon 15 lies one cell in from the left and
    // one down from the top.
    EXPECT_FLOAT_EQ(s.uv[0], 63.0f / 1024.0f);
    EXPECT_FLOAT_EQ(s.uv[1], -63.0f / 2048.0f);
    // The caller's last argument, 0x8, is added to the flag 0x100000.
    EXPECT_EQ(s.head.flags, 0x100008u);
    EXPECT_EQ(int32_t(s.head.texture), consdraw::ResidentIconSheet::Icons());
    EXPECT_GE(int32_t(s.head.texture), 0);

    TextTransform centred;
    // The second word centres the quad: it moves by half of 42, from (97, 195) to (76, 174). The
    // first word chooses shader 50.
    centred.words[1] = 1;
    centred.words[0] = 1;
    DrawIconGlyph(nullptr, 15, 100, 200, 0, 140, 0xFFFFFFFFu, 1, &centred, 1, 0, 0);
    s = OnlySprite();
    EXPECT_EQ(s.corners[0], 76.0f);
    EXPECT_EQ(s.corners[1], 174.0f);
    EXPECT_EQ(s.head.shader, 50);

    // Outside the sheet: measured, never drawn.
    EXPECT_EQ(DrawIconGlyph(nullptr, 100000, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    EXPECT_EQ(DrawIconGlyph(nullptr, -1, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    EXPECT_TRUE(TakeCommands().empty());
}

// Gives every glyph an action, so that the icon drawn below counts as a button with a key to fade
// to.
int32_t AllActions(int32_t, int32_t) { return 3; }
// Halfway, the one point where pad glyph and key get equal alpha, whichever way the fade runs.
float HalfFade() { return 0.5f; }
// Any action leads to icon 7, which differs from the pad icon 15 and so can be told apart by its
// texture coordinates.
int32_t KeyOf(int32_t) { return 7; }

TEST_F(Draw2DTest, ActionGlyphsCrossfadeWithTheirKey)
{
    ButtonGlyphHooks hooks;
    hooks.findGlyphAction = AllActions;
    hooks.getGlyphCrossfade = HalfFade;
    hooks.getActionKeyGlyph = KeyOf;
    SetButtonGlyphHooks(&hooks);
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xC8FFFFFFu, 1, nullptr, 1, 0, 0);
    // Taken out before the count is checked, so that a return from that ASSERT leaves no stubs
    // behind for later tests.
    SetButtonGlyphHooks(nullptr);
    const std::vector<Command> c = TakeCommands();
    // The pad glyph at half alpha, then the key (icon 7) over it, and no further fade.
    ASSERT_EQ(c.size(), 2u);
    const RC_ScreenSprite pad = c[0].As<RC_ScreenSprite>();
    const RC_ScreenSprite key = c[1].As<RC_ScreenSprite>();
    // The caller's alpha 0xC8 is 200; half of it is 100, which is 0x64. The caller's alpha is thus
    // scaled, not replaced.
    EXPECT_EQ(pad.head.colour0, 0x64FFFFFFu);
    EXPECT_EQ(key.head.colour0, 0x64FFFFFFu);
    EXPECT_FLOAT_EQ(key.uv[0], 7.0f * 63.0f / 1024.0f);
}

} // namespace

namespace {

TEST_F(Draw2DTest, TwoTextureImagesCarryTheSecondTextureAndTheLowFlagBits)
{
    const int32_t first = AddImage(64, 32, false);
    // A different size from the first image, so that the size check at the end can tell which of
    // the two was used.
    const int32_t second = AddImage(16, 16, false);
    ASSERT_EQ(DrawImageTwoTextures(first, second, 0, 0, 10, 20, 0.5f, 0xFFFFFFFFu, 1, 140, 0, 2.0f, 1.0f, nullptr, 3,
                                   0x55),
              1);
    const RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.head.texture2, uint32_t(second));
    // The three low bits come with the second texture; a plain image has 0x100000 alone.
    EXPECT_EQ(s.head.flags, 0x100007u);
    EXPECT_EQ(s.head.shader, -1);
    EXPECT_EQ(s.head.addColour, 0x55u);
    EXPECT_EQ(s.stencil, 3u);
    // The size is the first texture's.
    EXPECT_EQ(s.corners[6], 10.0f + 128.0f);
    EXPECT_EQ(s.corners[7], 20.0f + 32.0f);
}

TEST_F(Draw2DTest, ScrolledImagesFillTheirRectangleWhateverTheAlpha)
{
    const int32_t zeroHandle = AddImage(32, 32, false);
    // The check below means something just because the first image added gets handle 0; if the
    // table started with other entries, this would stop the test.
    ASSERT_EQ(zeroHandle, 0);
    const int32_t pattern = AddImage(256, 128, false);
    // Handle 0 never draws, even when the table holds it.
    EXPECT_EQ(DrawImageRotated(zeroHandle, 0, 0, 100, 100, 0, 140, 0xFFFFFFFFu, 1, 0, 0, 1, 1, nullptr, 0), 0);
    EXPECT_EQ(DrawImageRotated(pattern + 5, 0, 0, 100, 100, 0, 140, 0xFFFFFFFFu, 1, 0, 0, 1, 1, nullptr, 0), 0);
    EXPECT_TRUE(TakeCommands().empty());

    // The colour has alpha 0, and yet the call returns 1 and records the sprite, unlike the plain
    // image calls, which drop it.
    ASSERT_EQ(DrawImageRotated(pattern, 10, 20, 512, 64, 0.5f, 140, 0x00FFFFFFu, 2, 64, 32, 2.0f, 1.0f, nullptr, 4),
              1);
    const RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.head.shader, 61);
    EXPECT_EQ(s.head.flags, 0x120000u);
    EXPECT_EQ(s.head.colour0, 0x00FFFFFFu);
    // The rectangle is the one asked for, 10 + 512 by 20 + 64. The image size and scales affect
    // the texture coordinates alone.
    EXPECT_EQ(s.corners[6], 522.0f);
    EXPECT_EQ(s.corners[7], 84.0f);
    // u = (px - 64) / 512 for px 0 and 512; v = -(py - 32) / 128 for py 0 and 64.
    EXPECT_FLOAT_EQ(s.uv[0], -0.125f);
    // The divisors are the image's size times its scale: 256 x 2 = 512 across and 128 x 1 down.
    // Values outside 0 to 1 rely on the pattern repeating.
    EXPECT_FLOAT_EQ(s.uv[2], 0.875f);
    EXPECT_FLOAT_EQ(s.uv[1], 0.25f);
    EXPECT_FLOAT_EQ(s.uv[5], -0.25f);
}

TEST_F(Draw2DTest, ImageRequestsPlaceBlendAndFlagAsTheirWordsSay)
{
    const int32_t image = AddImage(200, 100, false);
    const int32_t tall = AddImage(300, 150, true);
    // Outlives the cases, which keep a pointer to it. Depth and alpha are set to values that would
    // show at once if the call applied them.
    TextTransform moved;
    moved.matrix[12] = 1000.0f;
    moved.depthOffset = 5.0f;
    moved.multiplier[0] = 0.0f;   // ignored: only the matrix counts
    // One request with its expected box, shader, flags and second texture; what names the case in
    // a failure message.
    struct Case {
        const char* what;
        ImageDrawRequest q;
        float left, top, right, bottom;
        int32_t shader;
        uint32_t flags;
        uint32_t texture2;
    };
    // The common starting point: the whole texture, opaque, with its top-left at (400, 300). Each
    // case changes a few words of its own copy.
    auto base = [&](int32_t texture) {
        ImageDrawRequest q;
        q.texture = texture;
        q.x = 400;
        q.y = 300;
        q.colour = 0xFFFFFFFFu;
        q.renderFlags = 0x100000u;
        return q;
    };
    std::vector<Case> cases;
    {
        Case k{"top-left, half the texture", base(image), 400, 300, 500, 350, -1, 0x100000u, 0};
        // Half of 200 x 100 is 100 x 50, so cutting the texture also shrinks the drawn box instead
        // of stretching the part.
        k.q.uMax = 0.5f;
        k.q.vMax = 0.5f;
        cases.push_back(k);
    }
    {
        Case k{"centred, blend 61 over the alternative", base(image), 300, 250, 500, 350, 61, 0x100000u, 0};
        // (400, 300) becomes the middle, with 100 on either side and 50 above and below. Both
        // blend words are set to show that 61 wins over 50.
        k.q.centre = 1;
        k.q.blend61 = 1;
        k.q.altBlend = 1;
        cases.push_back(k);
    }
    {
        Case k{"right-aligned, alternative blend", base(image), 200, 300, 400, 400, 50, 0x100000u, 0};
        // x is now the right edge, so the image runs from 200 to 400; y still names the top.
        k.q.right = 1;
        k.q.altBlend = 1;
        cases.push_back(k);
    }
    {
        Case k{"two textures set the low bits", base(image), 400, 300, 600, 400, -1, 0x100007u, uint32_t(tall)};
        k.q.twoTextures = 1;
        // The second texture is 300 x 150 in high resolution, yet the box stays 200 x 100, the
        // first texture's size.
        k.q.texture2 = tall;
        cases.push_back(k);
    }
    {
        Case k{"high resolution at 2/3", base(tall), 400, 300, 400 + 300 * float(kHighResolutionScale),
               300 + 150 * float(kHighResolutionScale), -1, 0x100000u, 0};
        cases.push_back(k);
    }
    {
        Case k{"a transform moves it and nothing else", base(image), 1400, 300, 1600, 400, -1, 0x100000u, 0};
        // 400 + 1000 = 1400 is the new left edge. The shared checks below also expect depth 0 and
        // full alpha, in spite of the transform's 5 and 0.
        k.q.transform = &moved;
        cases.push_back(k);
    }
    for (const Case& k : cases) {
        ASSERT_EQ(DrawImageRequest(k.q), 1) << k.what;
        // Empties the buffer in each round, so a case that drew twice or not at all fails under
        // its own turn.
        const RC_ScreenSprite s = OnlySprite();
        EXPECT_FLOAT_EQ(s.corners[0], k.left) << k.what;
        EXPECT_FLOAT_EQ(s.corners[1], k.top) << k.what;
        EXPECT_FLOAT_EQ(s.corners[6], k.right) << k.what;
        EXPECT_FLOAT_EQ(s.corners[7], k.bottom) << k.what;
        EXPECT_EQ(s.head.shader, k.shader) << k.what;
        EXPECT_EQ(s.head.flags, k.flags) << k.what;
        EXPECT_EQ(s.head.texture2, k.texture2) << k.what;
        EXPECT_EQ(s.head.depth, 0.0f) << k.what;
        EXPECT_EQ(s.head.colour0, 0xFFFFFFFFu) << k.what;
    }

    ImageDrawRequest none = base(-1);
    EXPECT_EQ(DrawImageRequest(none), 0);
    // Requests do test the caller's own alpha, although they ignore the transform's.
    ImageDrawRequest clear = base(image);
    clear.colour = 0x00FFFFFFu;
    EXPECT_EQ(DrawImageRequest(clear), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(Draw2DTest, IconGlyphsOfTheCurrentPlayerInStateFourCarryTheStateFlag)
{
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    GameState& game = *GetGameState();
    // The game state is shared by the whole program, so the three words changed below are kept and
    // put back.
    const int32_t savedMode = game.matchMode, savedMain = game.mainPlayer, savedState = game.players[0].state;
    game.matchMode = 1;
    game.mainPlayer = 0;
    game.players[0].state = 4;
    DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0x8u);
    // The flags are copied out at once, so that the state can be restored before anything is
    // compared.
    const uint32_t inState4 = OnlySprite().head.flags;
    game.players[0].state = 5;
    DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0x8u);
    const uint32_t inState5 = OnlySprite().head.flags;
    game.matchMode = savedMode;
    game.mainPlayer = savedMain;
    game.players[0].state = savedState;
    // State 4 adds 0x20000 to the two flags that state 5 leaves alone.
    EXPECT_EQ(inState4, 0x120008u);
    EXPECT_EQ(inState5, 0x100008u);
}

TEST_F(Draw2DTest, TheEngineSideNamesAreTheSameCalls)
{
    // Equal addresses show that both names are one function; a wrapper with the same effect would
    // fail here.
    EXPECT_EQ(&ClearMaskFullScreen, &DrawMaskRectFullScreen);
    EXPECT_EQ(&GetIconMetrics, &GetIconGlyphMetrics);
}

TEST_F(Draw2DTest, LongVertexListsGoOutAsSeveralSpriteLists)
{
    const int32_t image = AddImage(64, 64, false);
    // Eight more than one list holds, so the rest is two whole quads.
    const int32_t total = kMaxSpriteListVertices + 8;
    std::vector<RC_SpriteListVertex> vertices(size_t(total), RC_SpriteListVertex{1, 2, 0, 0, 0xFFFFFFFFu, 0});
    // Marks the last vertex. Finding 99 at the end of the second list shows that it goes on where
    // the first stopped instead of starting again.
    vertices.back().x = 99.0f;
    SpriteListRequest request;
    // The request holds a pointer to the handle, so the variable has to live until the lists are
    // submitted.
    request.texture = &image;
    request.layer = 140;
    EXPECT_EQ(SubmitSpriteLists(request, vertices.data(), total, false), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_LIST));
    EXPECT_EQ(c[0].Head().vertexCount, uint32_t(kMaxSpriteListVertices));
    EXPECT_EQ(c[1].Head().vertexCount, 8u);
    EXPECT_EQ(c[1].Vertices().back().x, 99.0f);
    EXPECT_EQ(c[1].Head().layer, 140u);
    // The largest list the renderer takes.
    EXPECT_LE(88 + 24 * kMaxSpriteListVertices, 0x20000);
    // (131072 - 88) / 24 leaves room for 5457 vertices, or 5456 in whole quads: 131032 in all. One
    // more quad would make 131128 and no longer fit.
    EXPECT_GT(88 + 24 * (kMaxSpriteListVertices + 4), 0x20000);

    // The last argument alone switches the command to the 3D list.
    EXPECT_EQ(SubmitSpriteLists(request, vertices.data(), 4, true), 1);
    EXPECT_EQ(TakeCommands()[0].id, uint32_t(QX_RC_SPRITE_LIST3D));
}

} // namespace

namespace {

TEST_F(Draw2DTest, PaletteImagesBindTheirPaletteAndDrawInScreenPixels)
{
    // A high-resolution list keeps its pixel size: the caller has scaled for the screen.
    const int32_t image = AddImage(64, 32, true);
    const int32_t palettes = AddImage(256, 1, false);
    ASSERT_EQ(DrawImagePalette(image, palettes, 0, 3, 100, 50, 0.25f, 0x80FFFFFFu, 1, 139, 1, 0.5f, 2.0f, nullptr, 0, 6),
              1);
    RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.head.texture2, uint32_t(palettes));
    // The fourth argument, 3, picks the palette within the list and travels in the second
    // texture's index.
    EXPECT_EQ(s.head.index2, 3u);
    EXPECT_EQ(s.head.flags, 0x100000u | QX_SPRITE_PALETTE);
    EXPECT_EQ(s.head.layer, 139u);
    EXPECT_EQ(s.head.colour0, 0x80FFFFFFu);
    EXPECT_EQ(s.stencil, 6u);
    // 64 x 0.5 = 32 wide and 32 x 2 = 64 high about (100, 50): 84 to 116 and 18 to 82. At two
    // thirds the sprite would be smaller.
    const float corners[8] = {84, 18, 116, 18, 84, 82, 116, 82};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.corners[i], corners[i]) << i;

    // A negative x scale mirrors about the centre; an image without a palette list draws
    // its own colours.
    ASSERT_EQ(DrawImagePalette(image, -1, 0, 0, 100, 50, 0, 0xFFFFFFFFu, 1, 139, 1, -0.5f, 2.0f, nullptr, 0, 0), 1);
    s = OnlySprite();
    EXPECT_EQ(s.head.flags, 0x100000u);
    // The first corner is now on the right and the second on the left, so the image is flipped
    // while it covers the same 84 to 116.
    EXPECT_FLOAT_EQ(s.corners[0], 116.0f);
    EXPECT_FLOAT_EQ(s.corners[2], 84.0f);

    // A missing image or frame draws nothing.
    EXPECT_EQ(DrawImagePalette(image + 7, palettes, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 139, 1, 1, 1, nullptr, 0, 0), 0);
    // The image itself exists here; it is the index 2 into its one-picture list that finds
    // nothing.
    EXPECT_EQ(DrawImagePalette(image, palettes, 2, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 139, 1, 1, 1, nullptr, 0, 0), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(Draw2DTest, TransformedImagesTurnAboutTheirCentre)
{
    const int32_t image = AddImage(40, 20, false);
    // A quarter turn: x' = -y, y' = x about (200, 100).
    const float quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_EQ(DrawImageTransformed(image, 200, 100, 0.5f, 0xFFFFFFFFu, 1, 140, 1.0f, 1.0f, quarter, 0), 1);
    RC_ScreenSprite s = OnlySprite();
    // Top-left (-20, -10) from the centre goes to (10, -20).
    EXPECT_NEAR(s.corners[0], 210.0f, 1e-4f);
    EXPECT_NEAR(s.corners[1], 80.0f, 1e-4f);
    // Bottom-right (20, 10) goes to (-10, 20).
    EXPECT_NEAR(s.corners[6], 190.0f, 1e-4f);
    EXPECT_NEAR(s.corners[7], 120.0f, 1e-4f);
    EXPECT_EQ(s.head.layer, 140u);

    // Without a matrix it is the centred scaled image.
    ASSERT_EQ(DrawImageTransformed(image, 200, 100, 0.5f, 0xFFFFFFFFu, 1, 140, 0.5f, 2.0f, nullptr, 0), 1);
    s = OnlySprite();
    // 40 x 0.5 = 20 wide and 20 x 2 = 40 high. This is the same box that the quarter turn covers,
    // but there the first corner is at the right, so corner order tells the two apart.
    EXPECT_FLOAT_EQ(s.corners[0], 190.0f);
    EXPECT_FLOAT_EQ(s.corners[1], 80.0f);
    EXPECT_FLOAT_EQ(s.corners[6], 210.0f);
    EXPECT_FLOAT_EQ(s.corners[7], 120.0f);
}

} // namespace
