// The image and number widgets read back from the recording path: sizes with margins and
// high-resolution marks, texture coordinates for cut-outs and tiles, the requests they
// queue, the number font's measure, and the fonts that have no usable cells.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "UIWidgetSupport.h"
#include "platform/Math.h"

namespace {

using namespace Scene::Common::UI;
using uitest::TakeCommands;
namespace m = plat::math;

// Adds nothing to the base fixture; it gives these tests a suite name of their own, while the
// command buffer and the texture tables are set up and put back by WidgetTest.
class UIWidgetTest : public uitest::WidgetTest {};

// Groups after the first keep their zeros, so 1000001 reads "1,000,001" and not "1,0,1". INT64_MIN
// is the hard case, as its magnitude does not fit in an int64_t.
TEST(FormatNumberWithCommas, GroupsOfThreeZeroFilled)
{
    struct Case {
        int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {1000001, "1,000,001"},
        {-1234, "-1,234"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        char out[32];
        // The filler shows up anything left unwritten. The last byte must be zero even after a
        // text as short as "0", so the function writes to the end of the 32 bytes and a caller has
        // to give it that many. The longest text here takes 26 characters.
        std::memset(out, 'x', sizeof out);
        FormatNumberWithCommas(out, c.number);
        EXPECT_STREQ(out, c.text) << c.number;
        EXPECT_EQ(out[31], '\0');
    }
}

// With true GetImageSize leaves the margins out of account, with false it takes them off. The
// margins come in the order left, right, top, bottom, so 3 + 3 goes off the width and 1 + 2 off
// the height.
TEST_F(UIWidgetTest, SpriteSizesTakeMarginsAndHighResolutionMarks)
{
    AddImage("plain.hip", 60, 30, false);
    AddImage("hd.hip", 90, 45, true);
    game_Sprite sprite;
    UIPoint size{};
    EXPECT_FALSE(sprite.GetImageSize(&size, true));   // no image yet
    EXPECT_FALSE(sprite.SetImage("missing.hip"));
    EXPECT_EQ(sprite.GetImageHandle(), -1);

    ASSERT_TRUE(sprite.SetImage("plain.hip"));
    sprite.SetMargins(3, 3, 1, 2);
    ASSERT_TRUE(sprite.GetImageSize(&size, true));
    EXPECT_EQ(size.x, 60.0f);
    ASSERT_TRUE(sprite.GetImageSize(&size, false));
    // Margins are scaled even on a plain image: 6 x 0.666667 is a little over 4.
    EXPECT_EQ(size.x, 60.0f - 6.0f * kUIScale);
    EXPECT_FLOAT_EQ(size.x, 55.999998f);
    EXPECT_EQ(size.y, 30.0f - 3.0f * kUIScale);

    // A name that is not registered makes SetImage fail and leaves the former image in place, so
    // the sprite does not go blank.
    const int32_t plainHandle = sprite.GetImageHandle();
    EXPECT_FALSE(sprite.SetImage("missing.hip"));
    EXPECT_EQ(sprite.GetImageHandle(), plainHandle);

    // A high-resolution image counts at two thirds of its pixels: 90 x 45 becomes about 60 x 30
    // units. The margins set above do not enter, since FitToImage is asked for the whole image.
    ASSERT_TRUE(sprite.SetImage("hd.hip"));
    ASSERT_TRUE(sprite.FitToImage(true));
    EXPECT_EQ(sprite.GetWidth(), 90.0f * kUIScale);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 60.00003f);
    EXPECT_EQ(sprite.GetHeight(), 45.0f * kUIScale);
}

// Margins are scaled before they are divided by the image size: 6 on the left is about 4 of 60
// pixels, so u starts near 0.067, and 3 on the right ends it near 0.967. V runs downwards from 0
// to -1, hence the minus signs.
TEST_F(UIWidgetTest, MarginAndTilingCoordinates)
{
    AddImage("frame.hip", 60, 30, false);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage("frame.hip"));
    sprite.SetMargins(6, 3, 3, 6);
    sprite.ApplyMarginsToUV();
    UIUV uv[4];
    sprite.GetUV(uv);
    EXPECT_FLOAT_EQ(uv[0].u, 6 * kUIScale / 60);
    EXPECT_FLOAT_EQ(uv[1].u, (60 - 3 * kUIScale) / 60);
    EXPECT_FLOAT_EQ(uv[0].v, -(3 * kUIScale / 30));
    EXPECT_FLOAT_EQ(uv[3].v, -((30 - 6 * kUIScale) / 30));

    // A tiled 100 x 50 node over the 60 x 30 image: aligned left, and the 20 units left
    // over vertically go to the top, so a whole tile ends at the bottom edge (v = -1).
    sprite.SetSize(100, 50);
    // The node's size goes into the coordinates, so it is set first. 100 / 60 gives about 1.67
    // tiles across; down the node v runs from 0.67 to -1, which is 50 / 30, also about 1.67 tiles.
    // The margins from above no longer show.
    sprite.SetTiling();
    EXPECT_EQ(sprite.GetDrawMode(), game_Sprite::kDrawModeTiled);
    sprite.GetUV(uv);
    EXPECT_FLOAT_EQ(uv[0].u, 0);
    EXPECT_FLOAT_EQ(uv[1].u, 100.0f / 60.0f);
    EXPECT_FLOAT_EQ(uv[0].v, 20.0f / 30.0f);
    EXPECT_FLOAT_EQ(uv[2].v, -1.0f);

    // Without an image the coordinates and the mode stay.
    game_Sprite blank;
    blank.SetSize(10, 10);
    blank.SetTilingUV({0, 0}, {0, 0});
    blank.GetUV(uv);
    // A u of 1 and a v of -1 are the corner of the whole image, the coordinates a sprite starts
    // with.
    EXPECT_EQ(uv[3].u, 1.0f);
    blank.ApplyMarginsToUV();
    blank.GetUV(uv);
    EXPECT_EQ(uv[3].v, -1.0f);
    EXPECT_EQ(blank.GetDrawMode(), game_Sprite::kDrawModeNormal);
}

// Follows each setting of the sprite into the one request it queues. Anchor and pivot are 0, so
// the given point is the node's top left corner and the others follow by adding 40 and 20, in the
// order top left, top right, bottom left, bottom right.
TEST_F(UIWidgetTest, ASpriteQueuesOneScreenSpriteWithItsNodesCornersAndWords)
{
    const int32_t image = AddImage("a.hip", 16, 16, false);
    const int32_t mask = AddImage("mask.hip", 16, 16, false);
    game_Sprite sprite;
    ASSERT_TRUE(sprite.SetImage("a.hip"));
    ASSERT_TRUE(sprite.SetMaskImage("mask.hip"));
    sprite.SetSize(40, 20);
    sprite.SetAnchor(0, 0);
    sprite.SetPivot(0, 0);
    sprite.SetDepth(0.25f, 120, false);
    sprite.SetDrawModeWord(0x10203u);
    sprite.SetColour(0x80FF0000u);
    const m::Vec2 at{100, 50};
    sprite.DrawTreeAt(&at, nullptr, 0, 1.0f);
    std::vector<uitest::Command> commands = TakeCommands();
    // An assertion that stops the test, because the next lines index the first command.
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
    RC_ScreenSprite s = commands[0].As<RC_ScreenSprite>();
    EXPECT_EQ(s.head.texture, uint32_t(image));
    EXPECT_EQ(s.head.texture2, 0u);   // the mask goes only with drawFlags bit 0
    EXPECT_EQ(s.head.shader, game_Sprite::kDrawModeNormal);
    EXPECT_EQ(s.head.colour0, 0x80FF0000u);
    EXPECT_EQ(s.head.flags, 0x100000u);
    EXPECT_EQ(s.head.layer, 120u);
    EXPECT_EQ(s.head.depth, 0.25f);
    EXPECT_EQ(s.stencil, 0x10203u);
    const float corners[8] = {100, 50, 140, 50, 100, 70, 140, 70};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.corners[i], corners[i]) << i;
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.uv[i], uv[i]) << i;

    // The flag does two things together: it sends the mask's handle as the second texture and sets
    // bit 0 in the request's flags, 0x100000 becoming 0x100001. The mask set earlier was kept all
    // along.
    sprite.SetDrawFlags(game_Sprite::kDrawFlagMask);
    sprite.DrawTreeAt(&at, nullptr, 0, 1.0f);
    commands = TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    s = commands[0].As<RC_ScreenSprite>();
    EXPECT_EQ(s.head.texture2, uint32_t(mask));
    EXPECT_EQ(s.head.flags, 0x100001u);

    // Transparent or inactive: nothing.
    sprite.DrawTreeAt(&at, nullptr, 0, 0.0f);
    // The sprite is drawn here at full opacity, so being inactive is enough by itself to keep it
    // from queuing; the draw before it was active but had opacity 0. One read covers both.
    sprite.SetActive(false);
    sprite.DrawTreeAt(&at, nullptr, 0, 1.0f);
    EXPECT_TRUE(TakeCommands().empty());
}

// The size is what remains when the stretchable part is taken out: 90 - 30 = 60 pixels across,
// about 40 units. Down the image the stretch takes all 60 pixels, which would leave 0, so the full
// height is kept instead.
TEST_F(UIWidgetTest, SliceSpriteSizeLeavesOutTheStretchUnlessItSpansTheImage)
{
    AddImage("bar.hip", 90, 60, true);
    game_SliceSprite slice;
    UIPoint size{};
    EXPECT_FALSE(slice.GetImageSize(&size));
    ASSERT_TRUE(slice.SetImage("bar.hip"));
    slice.SetStretchRegion(30, 0, 30, 60);
    ASSERT_TRUE(slice.GetImageSize(&size));
    EXPECT_EQ(size.x, 90.0f * kUIScale - 30.0f * kUIScale);
    EXPECT_EQ(size.y, 60.0f * kUIScale);   // the stretch covers the whole height

    // Drawn as the nine pieces of one sprite list over the node, through its world matrix.
    slice.SetSize(200, 100);
    slice.SetAnchor(0, 0);
    slice.SetPivot(0, 0);
    slice.SetDepth(0.5f, 150, false);
    const m::Vec2 at{10, 20};
    slice.DrawTreeAt(&at, nullptr, 0, 1.0f);
    const std::vector<uitest::Command> commands = TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_SPRITE_LIST3D));   // the nine-slice drawer's request
    EXPECT_EQ(commands[0].Head().layer, 150u);
    const std::vector<RC_SpriteListVertex> v = commands[0].Vertices();
    // Nine pieces of four vertices each. The first vertex is the node's top left corner, the point
    // passed to DrawTreeAt.
    ASSERT_EQ(v.size(), 36u);
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    slice.SetActive(false);
    slice.DrawTreeAt(&at, nullptr, 0, 1.0f);
    EXPECT_TRUE(TakeCommands().empty());
}

// A known icon sets the node to its cell's size, here 36 x 36, though this test registers no
// image.
TEST_F(UIWidgetTest, CommonIconsTakeTheCellWidthAndHideOutsideTheTable)
{
    game_CommonIcon icon;
    EXPECT_FALSE(icon.HasIcon());
    icon.SetIcon(0);
    EXPECT_TRUE(icon.HasIcon());
    EXPECT_EQ(icon.GetWidth(), 36.0f);
    EXPECT_EQ(icon.GetHeight(), 36.0f);
    // A size that no cell gave, so that the loop can tell whether a rejected id touches it. Such
    // an id clears the icon and leaves the 50 alone.
    icon.SetSize(50, 50);
    for (int32_t id : {109, -1, 1000}) {
        icon.SetIcon(id);
        EXPECT_FALSE(icon.HasIcon()) << id;
        EXPECT_EQ(icon.GetIcon(), game_CommonIcon::kNoIcon) << id;
        EXPECT_EQ(icon.GetWidth(), 50.0f) << id;
    }
    icon.DrawTreeAt(nullptr, nullptr, 0, 1.0f);
    EXPECT_TRUE(TakeCommands().empty());
    // A known id after the rejected ones brings the icon back and overwrites the 50 with its own
    // cell width.
    icon.SetIcon(104);   // "TM": a narrower cell
    EXPECT_EQ(icon.GetWidth(), 31.0f);
}

// The number font with its image registered as the test content set has it: 4 cells of
// 32 pixels to a row, full-HD (high-resolution).
class UserResourceNumberTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it clears the registered textures and initialises the
        // texture list that the image is then added to.
        WidgetTest::SetUp();
        image = AddImage("num_UserResource.hip", 128, 128, true);
    }
    // Kept so that a test can compare it with the texture handle in a request.
    int32_t image = -1;
};

// The comma is a glyph like the digits, so "1,234" has five glyphs and four gaps of about 2
// pixels: 88 + 8 = 96 pixels, or 64 units. The image width is given in pixels, without the
// high-resolution scale.
TEST_F(UserResourceNumberTest, MeasuresOneThousandTwoHundredAndThirtyFour)
{
    game_UserResourceNumber number;
    EXPECT_EQ(number.GetImageWidth(), 128.0f);
    number.SetNumber(1234);
    EXPECT_STREQ(number.GetText(), "1,234");
    // With true the node takes over the measured size, which is what GetWidth and GetHeight read
    // below.
    number.UpdateSize(true);
    // 88 pixels of glyphs and 4 gaps of 1.333334 x 1.4999993, times 0.666667.
    EXPECT_FLOAT_EQ(number.GetWidth(), 64.00003f);
    EXPECT_FLOAT_EQ(number.GetHeight(), 21.33334f);
    EXPECT_EQ(number.GetHeight(), 32.0f * kUIScale);
}

// Of 40 characters the first 31 are kept. A character without a glyph still takes room, so the
// ones after it do not close up.
TEST_F(UserResourceNumberTest, TextsAreCutAt31AndUnknownCharactersLeaveACellAndAGap)
{
    game_UserResourceNumber number;
    number.SetText(std::string(40, '1').c_str());
    EXPECT_EQ(std::string(number.GetText()), std::string(31, '1'));

    number.SetText("1 1");
    number.UpdateSize(false);
    const float gap = 1.333334f * game_GraphicFont::kSpacingFactor;
    // A '1' is 20 pixels wide after trimming, the space takes a full cell of 32, and the two gaps
    // add about 4: 76 pixels, or some 50.7 units.
    EXPECT_FLOAT_EQ(number.GetTextWidth(), (20 + 32 + 20 + 2 * gap) * kUIScale);
    UIGlyph glyph{};
    // A failed search still fills in the glyph, with the character's own code as its cell, so the
    // return value has to be checked before the cell is used.
    EXPECT_FALSE(number.FindGlyph(' ', &glyph));
    EXPECT_EQ(glyph.cell, uint8_t(' '));
    ASSERT_TRUE(number.FindGlyph('/', &glyph));
    EXPECT_EQ(glyph.cell, 12);

    // One quad per known glyph; the space moves the pen a cell and a gap.
    number.SetPosition(0, 0);
    number.SetAnchor(0, 0);
    number.SetPivot(0, 0);
    // With the node at the origin and exactly as large as its text, alignment adds no offset and
    // the vertices start at 0.
    number.SetSize(number.GetTextWidth(), number.GetTextHeight());
    number.SetDepth(0.5f, 130, false);
    number.DrawTreeAt(nullptr, nullptr, 0, 1.0f);
    std::vector<uitest::Command> commands = TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_SPRITE_LIST));
    const RC_SpriteListHead head = commands[0].Head();
    // Two glyphs of four vertices each; the space adds none.
    EXPECT_EQ(head.vertexCount, 8u);
    EXPECT_EQ(head.texture, uint32_t(image));
    EXPECT_EQ(head.layer, 130u);
    EXPECT_EQ(head.shader, game_GraphicFont::kDrawModeNormal);
    // The renderer draws a full-HD font at two thirds.
    EXPECT_EQ(head.scale[0], kUIScale);
    const std::vector<RC_SpriteListVertex> v = commands[0].Vertices();
    ASSERT_EQ(v.size(), 8u);
    // '1' is cell 1 of the first row, trimmed 6 on either side.
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[1].x, 20);
    EXPECT_FLOAT_EQ(v[2].y, 32);
    // Cell 1 covers pixels 32 to 64, and the trim of 6 leaves 38 to 58. Unlike a sprite's, these v
    // coordinates are positive downwards. The corners are in image pixels, since the scale travels
    // in the request's head.
    EXPECT_FLOAT_EQ(v[0].u, 38.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[1].u, 58.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[2].v, 32.0f / 128.0f);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    // The second '1' starts after the first, a gap, the space's cell and another gap: 20 + 2 + 32
    // + 2, about 56.
    EXPECT_FLOAT_EQ(v[4].x, 20 + gap + 32 + gap);
}

// The text is made of a character the table knows, so a width of 0 comes from the cell size or the
// image and not from a missing glyph.
TEST_F(UserResourceNumberTest, FontsWithoutUsableCellsDrawNothingAndMeasureZero)
{
    const int32_t narrow = AddImage("narrow.hip", 16, 64, false);
    static const UIGlyph kGlyphs[] = {{0, 'a', 0, 0}};
    struct Case {
        const char* label;
        int32_t handle;
        int32_t cellSize;
    };
    // A 16-pixel image holds no whole 32-pixel cell, so there are 0 cells to a row and a cell
    // index cannot be divided into row and column. The last two cases have no image to take a
    // width from.
    const Case cases[] = {
        {"cell size 0", image, 0},
        {"negative cell size", image, -4},
        {"image narrower than a cell", narrow, 32},
        {"unknown image", -1, 32},
        {"handle past the table", 999, 32},
    };
    for (const Case& c : cases) {
        game_GraphicFont font;
        font.SetImageHandle(c.handle);
        font.SetGlyphTable(kGlyphs, 1, c.cellSize);
        font.SetText("aaa");
        // The node gets a real area, so that drawing nothing cannot be put down to an empty node.
        font.SetSize(100, 100);
        font.UpdateSize(false);
        EXPECT_EQ(font.GetTextWidth(), 0.0f) << c.label;
        EXPECT_EQ(font.GetTextHeight(), 0.0f) << c.label;
        font.DrawTreeAt(nullptr, nullptr, 0, 1.0f);
        EXPECT_TRUE(TakeCommands().empty()) << c.label;
    }
}

// Alignment 2 puts the text at the right edge and 1 in the middle of the height. The node must be
// larger than the text for this to show.
TEST_F(UserResourceNumberTest, AlignmentPlacesTheTextInsideTheNode)
{
    game_UserResourceNumber number;
    number.SetText("1");
    number.UpdateSize(false);
    number.SetAnchor(0, 0);
    number.SetPivot(0, 0);
    number.SetSize(100, 50);
    number.SetAlignment(2, 1);
    number.DrawTreeAt(nullptr, nullptr, 0, 1.0f);
    const std::vector<uitest::Command> commands = TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<RC_SpriteListVertex> v = commands[0].Vertices();
    ASSERT_EQ(v.size(), 4u);
    // The '1' is 20 x 32 pixels, about 13.3 x 21.3 units, so it starts at 100 - 13.3 = 86.7 and
    // (50 - 21.3) / 2 = 14.3. This starting point is in node units, while glyph widths in the
    // request are in pixels.
    EXPECT_FLOAT_EQ(v[0].x, 100 - 20 * kUIScale);
    EXPECT_FLOAT_EQ(v[0].y, (50 - 32 * kUIScale) * 0.5f);
}

} // namespace
