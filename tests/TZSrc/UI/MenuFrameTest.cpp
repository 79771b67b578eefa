// The menu frame: the background's band scroll and masks, the header's breadcrumb (pushes,
// pops, paddings by name, the pool's limit, broken image lists) and the footer's bar
// around its guide row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFrameTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_Sprite.h"

namespace {

using namespace Scene::Common::UI;
using uitest::Command;

// Shared fixture for the background, header and footer tests. A test registers images by name with
// AddImage, drives one widget, then reads what it drew from uitest::TakeCommands. Taking the
// commands also empties the queue, so a take whose result is dropped before a Draw leaves only
// that Draw's commands to be checked.
class MenuFrameTest : public menutest::MenuFrameTest {
protected:
    // The screen sprites of one texture among the commands.
    static std::vector<RC_ScreenSprite> SpritesOf(const std::vector<Command>& commands, int32_t texture)
    {
        // The id is tested before As is used, because the payload can only be read as a screen
        // sprite when the command is one. Matches keep their drawing order, and no match gives an
        // empty list.
        std::vector<RC_ScreenSprite> out;
        for (const Command& c : commands)
            if (c.id == uint32_t(QX_RC_SCREEN_SPRITE) && c.As<RC_ScreenSprite>().head.texture == uint32_t(texture))
                out.push_back(c.As<RC_ScreenSprite>());
        return out;
    }
};

// ---- Background ---------------------------------------------------------------------------

TEST_F(MenuFrameTest, TheBandMovesOneImageWidthEvery1020Frames)
{
    // The width of 128 is what the expected offsets divide: one update moves the band 128 / 1020,
    // about 0.1255 texels.
    AddImage("MenuBg_Scroll.hip", 128, 64, true);   // scrolled by texels, whatever the resolution
    game_MenuBackground background;
    background.Load(200);
    EXPECT_EQ(background.GetMode(), game_MenuBackground::kMaskLeft);
    EXPECT_EQ(background.GetMaskAlpha(), 200);
    struct Step {
        int32_t frames;   // updates since the previous row
        float u;
    };
    // The offsets add up over the rows: after 1, 510, 1019, 1020 and 1530 updates in all. The
    // fourth row is the wrap, where 1020 updates give 0 again instead of 128, and the last shows
    // the second round running at the same speed.
    const Step steps[] = {{1, 128.0f / 1020.0f}, {509, 64.0f}, {509, 128.0f * 1019.0f / 1020.0f}, {1, 0.0f},
                          {510, 64.0f}};
    for (const Step& s : steps) {
        for (int32_t i = 0; i < s.frames; ++i)
            background.Update();
        EXPECT_FLOAT_EQ(background.GetBandOffsetU(), s.u) << s.frames;
        EXPECT_EQ(background.GetBandOffsetV(), 0.0f);
    }
    // A new load starts the scroll again.
    background.Load(255);
    // The updates above left the offset at 64, so a zero here can only come from the load.
    EXPECT_EQ(background.GetBandOffsetU(), 0.0f);

    // Without a band image nothing scrolls.
    GAME_CETCManager::GetInstance().Clear();
    // A fresh background is needed after the clear, since the first one was loaded while the
    // images were still registered.
    game_MenuBackground bare;
    bare.Load(255);
    for (int i = 0; i < 10; ++i)
        bare.Update();
    EXPECT_EQ(bare.GetBandOffsetU(), 0.0f);
}

TEST_F(MenuFrameTest, TheMaskFollowsItsModeAndOnlyWhiteAndBlackTakeItsAlpha)
{
    // Each image gets its own handle, and the checks below tell the background's layers apart by
    // that handle alone. All are registered before the load.
    const int32_t base = AddImage("MenuBg.hip", 320, 180, false);
    const int32_t band = AddImage("MenuBg_Scroll.hip", 64, 64, false);
    const int32_t white = AddImage("cmn_white.hip", 32, 32, false);
    const int32_t black = AddImage("cmn_black.hip", 32, 32, false);
    const int32_t left = AddImage("Common_MenuBg_LeftMask.hip", 4, 32, false);
    game_MenuBackground background;
    // A mask alpha of 128 is 0x80, the top byte expected in the white and black masks' colour. The
    // left mask keeps 0xFF.
    background.Load(128);
    uitest::TakeCommands();

    struct Case {
        int32_t mode;
        int32_t image;   // -1: no mask
        uint32_t colour;
        float right;
    };
    // The last row uses a mode outside the named ones and expects the same as kMaskNone: the base
    // and the band are drawn, with no mask over them.
    const Case cases[] = {
        {game_MenuBackground::kMaskLeft, left, 0xFFFFFFFFu, 482.6669f},
        {game_MenuBackground::kMaskWhite, white, 0x80FFFFFFu, 1280.0006f},
        {game_MenuBackground::kMaskBlack, black, 0x80FFFFFFu, 1280.0006f},
        {game_MenuBackground::kMaskNone, -1, 0, 0},
        {7, -1, 0, 0},
    };
    for (const Case& c : cases) {
        background.SetMode(c.mode);
        background.Draw(100);
        const std::vector<Command> commands = uitest::TakeCommands();
        // The base picture: twice its size, centred on the screen.
        const std::vector<RC_ScreenSprite> bases = SpritesOf(commands, base);
        // An assertion rather than an expectation, as the lines below index the first element.
        ASSERT_EQ(bases.size(), 1u) << c.mode;
        // Corners are x, y pairs in the order top left, top right, bottom left, bottom right. The
        // 320 x 180 picture doubled is 640 x 360, so it reaches 320 units left of the centre (x
        // 320) and 180 below it (y 540).
        EXPECT_NEAR(bases[0].corners[0], 640.0003f - 320.0f, 1e-3f);
        EXPECT_NEAR(bases[0].corners[7], 360.00018f + 180.0f, 1e-3f);
        EXPECT_EQ(bases[0].head.layer, 100u);
        EXPECT_EQ(bases[0].head.depth, 1.0f);
        // The band: a 1666.6675 x 1466.6674 area tilted about the screen's centre.
        const std::vector<RC_ScreenSprite> bands = SpritesOf(commands, band);
        ASSERT_EQ(bands.size(), 1u) << c.mode;
        // The mean of the four corners is the centre of the rectangle whatever its tilt, so the
        // position is checked apart from the angle.
        float cx = 0, cy = 0;
        for (int i = 0; i < 4; ++i) {
            cx += bands[0].corners[2 * i] / 4.0f;
            cy += bands[0].corners[2 * i + 1] / 4.0f;
        }
        EXPECT_NEAR(cx, 640.0003f, 1e-2f);
        EXPECT_NEAR(cy, 360.00018f, 1e-2f);
        // Corners 0 and 1 are the ends of the top edge, so their difference in y is the width
        // times sin(-30 degrees): 1666.6675 x -0.5, about -833.33.
        EXPECT_NEAR(bands[0].corners[3] - bands[0].corners[1], -1666.6675f * 0.5f, 1e-2f);   // -30 degrees
        // Masks are counted over all three images, so a mode that draws a second mask besides its
        // own, or a mask where none belongs, fails too.
        size_t masks = 0;
        for (int32_t image : {white, black, left})
            masks += SpritesOf(commands, image).size();
        if (c.image < 0) {
            EXPECT_EQ(masks, 0u) << c.mode;
            continue;
        }
        ASSERT_EQ(masks, 1u) << c.mode;
        const RC_ScreenSprite mask = SpritesOf(commands, c.image)[0];
        EXPECT_EQ(mask.head.colour0, c.colour) << c.mode;
        EXPECT_NEAR(mask.corners[0], 0.0f, 1e-4f);
        EXPECT_NEAR(mask.corners[2], c.right, 1e-3f) << c.mode;
        EXPECT_NEAR(mask.corners[7], 720.00037f, 1e-3f) << c.mode;
    }
    // The left mask's column 1 of its 4 texels; the plain masks' (4, 4, 24, 24).
    background.SetMode(game_MenuBackground::kMaskLeft);
    background.Draw(100);
    const RC_ScreenSprite column = SpritesOf(uitest::TakeCommands(), left)[0];
    // Column 1 of 4 texels runs from 1/4 to 2/4. The v at the bottom left corner is -1 for the
    // full 32 rows, as v is counted downwards with a negative sign.
    EXPECT_FLOAT_EQ(column.uv[0], 0.25f);
    EXPECT_FLOAT_EQ(column.uv[2], 0.5f);
    EXPECT_FLOAT_EQ(column.uv[5], -1.0f);
    background.SetMode(game_MenuBackground::kMaskWhite);
    background.Draw(100);
    const RC_ScreenSprite plain = SpritesOf(uitest::TakeCommands(), white)[0];
    // An area starting at texel 4 and 24 texels wide ends at 28, so u runs from 0.125 to 0.875 of
    // the 32 texels and the image's outer texels stay out of the mask.
    EXPECT_FLOAT_EQ(plain.uv[0], 4.0f / 32.0f);
    EXPECT_FLOAT_EQ(plain.uv[2], 28.0f / 32.0f);

    // Images that are not there are skipped.
    GAME_CETCManager::GetInstance().Clear();
    game_MenuBackground bare;
    bare.Load(255);
    bare.Draw(100);
    EXPECT_TRUE(uitest::TakeCommands().empty());
}

// ---- Header -------------------------------------------------------------------------------

class MenuHeaderTest : public MenuFrameTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the images are added on top of what it prepares.
        MenuFrameTest::SetUp();
        // The bar is 724 texels wide, so the part drawn from texel 600 on ends exactly at u = 1.
        bar = AddImage("MenuBg_Header.hip", 724, 128, false);
        icon = AddImage("MenuBg_Header_Icon.hip", 24, 24, false);
        // The names differ from the list's "A" in one way each: a longer name, another letter
        // case, a second dot. All have the same size, so a difference in width can only come from
        // the paddings.
        for (const char* name : {"A.hip", "B.hip", "C.hip", "D.hip", "E.hip", "AB.hip", "a.hip", "A.old.hip"})
            AddImage(name, 160, 48, false);
    }
    void SetUpHeader(const std::string& list = kList)
    {
        // Set-up also puts A.hip in as the first image, so a header is never empty after this
        // call. The list goes in as bytes with a length, and the last argument is the name that
        // reports use.
        header.Setup("A.hip", list.data(), list.size(), "ui_headerimage_database_eng.json");
    }
    // A has unequal paddings so that a swap of left and right shows. B, D and E are left out on
    // purpose, as images without an entry.
    static constexpr const char* kList =
        R"({"ImageList": [{"Name": "A", "PaddingL": 12, "PaddingR": 6}, {"Name": "C", "PaddingL": 3, "PaddingR": 0}]})";

    game_MenuHeader header;
    int32_t bar = -1, icon = -1;
};

TEST_F(MenuHeaderTest, PushingThreeImagesGivesFiveSpritesAndDepthTwo)
{
    SetUpHeader();
    // The first image counts as depth 0, so the depth is the number of images less one.
    EXPECT_EQ(header.GetSpriteCount(), 1);
    EXPECT_EQ(header.GetDepth(), 0);
    ASSERT_TRUE(header.PushImage("B.hip"));
    ASSERT_TRUE(header.PushImage("C.hip"));
    ASSERT_EQ(header.GetSpriteCount(), 5);
    EXPECT_EQ(header.GetDepth(), 2);
    // Images sit at the even places and separators at the odd ones: A, icon, B, icon, C.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(header.IsSeparator(i), i % 2 == 1) << i;
    EXPECT_EQ(header.GetSprite(1)->GetImageHandle(), icon);
    EXPECT_FLOAT_EQ(header.GetSprite(1)->GetWidth(), 24.0f);

    // One row from the left, no gaps, centred vertically.
    float x = 0;
    // The running x adds up the widths so far, so each sprite must start exactly where the
    // previous one ends, A's width being already cut by its paddings. Rects are relative to the
    // row's own point, hence the start at 0 and the middle at 0.
    for (int32_t i = 0; i < 5; ++i) {
        const game_UIObject::Rect r = header.GetSprite(i)->GetRect();
        EXPECT_FLOAT_EQ(r.x, x) << i;
        EXPECT_FLOAT_EQ(r.y + r.height / 2.0f, 0.0f) << i;
        x += r.width;
    }

    // A pop takes the last image together with the separator before it: 5, 3, 1 and then 0
    // sprites, the first image having no separator.
    header.PopImage();
    ASSERT_EQ(header.GetSpriteCount(), 3);
    EXPECT_EQ(header.GetDepth(), 1);
    EXPECT_FALSE(header.IsSeparator(2));
    header.PopImage();
    EXPECT_EQ(header.GetSpriteCount(), 1);
    header.PopImage();
    // The extra pop must leave both the count and the depth at 0, not take the depth below it.
    header.PopImage();   // nothing left to pop
    EXPECT_EQ(header.GetSpriteCount(), 0);
    EXPECT_EQ(header.GetDepth(), 0);
}

TEST_F(MenuHeaderTest, PaddingsGoByTheNameUpToItsFirstDot)
{
    SetUpHeader();
    struct Case {
        const char* name;
        float paddingL, paddingR;
    };
    const Case cases[] = {
        {"A.hip", 12, 6},
        {"A.old.hip", 12, 6},   // up to the first dot
        {"C.hip", 3, 0},
        {"a.hip", 0, 0},        // letter case counts
        {"AB.hip", 0, 0},       // compared in full
        {"B.hip", 0, 0},        // not in the list: shown whole
    };
    for (const Case& c : cases) {
        // A new header for each case, so no sprite or list entry carries over from the one before.
        game_MenuHeader h;
        const std::string list = kList;
        h.Setup(c.name, list.data(), list.size(), "list.json");
        ASSERT_EQ(h.GetSpriteCount(), 1) << c.name;
        game_Sprite* s = h.GetSprite(0);
        // Paddings are given in the image's own texels at the higher resolution and scaled by
        // kUIScale, so A loses (12 + 6) x kUIScale units of its 160. The height is never cut.
        EXPECT_FLOAT_EQ(s->GetWidth(), 160.0f - (c.paddingL + c.paddingR) * kUIScale) << c.name;
        EXPECT_FLOAT_EQ(s->GetHeight(), 48.0f) << c.name;
        UIUV uv[4];
        s->GetUV(uv);
        // The texture window narrows by the same amounts as the width, so the picture is cropped
        // and not squeezed. Corner 0 carries the left edge and corner 1 the right one.
        EXPECT_FLOAT_EQ(uv[0].u, c.paddingL * kUIScale / 160.0f) << c.name;
        EXPECT_FLOAT_EQ(uv[1].u, (160.0f - c.paddingR * kUIScale) / 160.0f) << c.name;
    }
    // A name that the list lacks is a normal case and must not be reported.
    EXPECT_FALSE(std::string(Log()).size());
}

TEST_F(MenuHeaderTest, AFifthImageIsRefusedAndReported)
{
    SetUpHeader();
    for (const char* name : {"B.hip", "C.hip", "D.hip"})
        ASSERT_TRUE(header.PushImage(name)) << name;
    // Four images and the three separators between them fill the seven places; a fifth image would
    // need two more.
    ASSERT_EQ(header.GetSpriteCount(), game_MenuHeader::kPoolSize);
    EXPECT_FALSE(header.PushImage("E.hip"));
    // A refused push changes nothing: neither a lone separator nor a new depth is left behind.
    EXPECT_EQ(header.GetSpriteCount(), game_MenuHeader::kPoolSize);
    EXPECT_EQ(header.GetDepth(), 3);
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_NE(Log().find("\"E.hip\""), std::string::npos) << Log();
    // After a pop there is room again.
    header.PopImage();
    EXPECT_TRUE(header.PushImage("E.hip"));

    // Without a separator image each image takes one sprite: seven fit.
    GAME_CETCManager::GetInstance().Clear();
    for (const char* name : {"A.hip", "B.hip"})
        AddImage(name, 10, 10, false);
    game_MenuHeader plain;
    plain.Setup("A.hip", nullptr, 0, nullptr);
    // The count starts at 1 because the set-up has already taken the first place.
    for (int32_t i = 1; i < game_MenuHeader::kPoolSize; ++i)
        ASSERT_TRUE(plain.PushImage("B.hip")) << i;
    EXPECT_FALSE(plain.PushImage("B.hip"));
    // A pop takes one image and no separator that is not there.
    plain.PopImage();
    EXPECT_EQ(plain.GetSpriteCount(), game_MenuHeader::kPoolSize - 1);

    // Before its set-up (or after its release) the header has no pool: nothing is shown.
    game_MenuHeader unset;
    EXPECT_FALSE(unset.PushImage("A.hip"));
    // Releasing drops the sprites and the pool with them, so a later push is refused just as
    // before a set-up.
    plain.Release();
    EXPECT_EQ(plain.GetSpriteCount(), 0);
    EXPECT_FALSE(plain.PushImage("A.hip"));
}

TEST_F(MenuHeaderTest, PaddingValuesOfEveryNumberKind)
{
    struct Case {
        const char* value;
        int32_t padding;
    };
    // Booleans count as 1 and 0, and fractions are cut towards zero: 7.9 gives 7 and -3.5 gives
    // -3. A value past the signed range but within 32 bits keeps its bits, so 4000000000 becomes
    // -294967296.
    const Case cases[] = {{"5", 5}, {"true", 1}, {"false", 0}, {"7.9", 7}, {"-3.5", -3}, {"4000000000", int32_t(4000000000u)}};
    for (const Case& c : cases) {
        // The value goes in without quotes, so the parser sees a number or a boolean and not a
        // string.
        const std::string list = std::string(R"({"ImageList": [{"Name": "A", "PaddingL": )") + c.value +
                                 R"(, "PaddingR": 0}]})";
        // The same header is set up again in each round, so this also shows that a new list
        // replaces the previous one.
        SetUpHeader(list);
        const game_MenuHeader::ImageEntry* e = header.FindImageEntry("A.hip");
        ASSERT_NE(e, nullptr) << c.value;
        EXPECT_EQ(e->paddingL, c.padding) << c.value;
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(MenuHeaderTest, ABrokenImageListIsReportedAndTheImagesShowWithoutPaddings)
{
    struct Case {
        const char* label;
        std::string list;
        const char* reason;
    };
    // Each case breaks one thing and names a piece of text its report must hold. In the last, 1e40
    // fits no 32-bit integer, unlike the 4000000000 of the test above, so it is refused instead of
    // wrapped.
    const Case cases[] = {
        {"not JSON", "{\"ImageList\": [", "parse error"},
        {"no list", R"({"Images": []})", "ImageList"},
        {"padding a string", R"({"ImageList": [{"Name": "A", "PaddingL": "12", "PaddingR": 6}]})",
         "type must be number, but is string"},
        {"padding null", R"({"ImageList": [{"Name": "A", "PaddingL": null, "PaddingR": 6}]})",
         "type must be number, but is null"},
        {"name a number", R"({"ImageList": [{"Name": 4, "PaddingL": 1, "PaddingR": 6}]})", "string"},
        {"padding past the integers", R"({"ImageList": [{"Name": "A", "PaddingL": 1e40, "PaddingR": 6}]})",
         "padding out of the 32-bit range"},
    };
    for (const Case& c : cases) {
        // Clearing the log makes each case answer for its own report only.
        QX_ResetReportLogForTests();
        // A good list of two entries goes in first, so the count of 0 below proves that a broken
        // list also drops the old entries.
        SetUpHeader();
        ASSERT_EQ(header.GetImageListCount(), 2);
        SetUpHeader(c.list);
        EXPECT_FALSE(QX_HadFatalReport()) << c.label;
        EXPECT_NE(Log().find("ui_headerimage_database_eng.json"), std::string::npos) << c.label << ": " << Log();
        EXPECT_NE(Log().find(c.reason), std::string::npos) << c.label << ": " << Log();
        EXPECT_EQ(header.GetImageListCount(), 0) << c.label;
        ASSERT_EQ(header.GetSpriteCount(), 1) << c.label;
        // A.hip has paddings in the good list, so the full 160 units show that none of them are
        // still in use.
        EXPECT_FLOAT_EQ(header.GetSprite(0)->GetWidth(), 160.0f) << c.label;
    }
    // Without a document the list stays as it was.
    SetUpHeader();
    header.Setup("A.hip", nullptr, 0, nullptr);
    // Passing no document differs from passing a broken one: the two entries loaded just before
    // stay.
    EXPECT_EQ(header.GetImageListCount(), 2);
}

TEST_F(MenuHeaderTest, TheBarSpansTheScreenAndTheImagesStartAtTheirPoint)
{
    SetUpHeader();
    header.PushImage("B.hip");
    // Drops what the set-up may have queued, so only this Draw is counted.
    uitest::TakeCommands();
    header.Draw(0.75f, 200);
    const std::vector<Command> commands = uitest::TakeCommands();
    const std::vector<RC_ScreenSprite> bars = SpritesOf(commands, bar);
    ASSERT_EQ(bars.size(), 1u);
    const float corners[8] = {0, 0, 1280.0006f, 0, 0, 85.333374f, 1280.0006f, 85.333374f};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(bars[0].corners[i], corners[i], 1e-3f) << i;
    // The bar shows texels 600 to 724 of its 724, so u starts at about 0.829 and ends at 1.
    EXPECT_FLOAT_EQ(bars[0].uv[0], 600.0f / 724.0f);
    EXPECT_FLOAT_EQ(bars[0].uv[2], 1.0f);
    EXPECT_EQ(bars[0].head.layer, 200u);
    EXPECT_EQ(bars[0].head.depth, 0.75f);

    std::vector<RC_ScreenSprite> images;
    for (const Command& c : commands)
        if (c.id == uint32_t(QX_RC_SCREEN_SPRITE) && c.As<RC_ScreenSprite>().head.texture != uint32_t(bar))
            images.push_back(c.As<RC_ScreenSprite>());
    // Order matters here, since the checks below take the sprites by their place in the row.
    ASSERT_EQ(images.size(), 3u);   // A, the separator, B
    // A's left edge at x 86, its middle at y 40.
    EXPECT_NEAR(images[0].corners[0], 86.000038f, 1e-3f);
    EXPECT_NEAR((images[0].corners[1] + images[0].corners[5]) / 2.0f, 40.000019f, 1e-3f);
    EXPECT_EQ(images[1].head.texture, uint32_t(icon));
    // The separator starts at A's right edge, so the row has no gap on screen either.
    EXPECT_NEAR(images[1].corners[0], images[0].corners[2], 1e-3f);
    for (const RC_ScreenSprite& s : images) {
        EXPECT_EQ(s.head.layer, 200u);
        EXPECT_EQ(s.head.depth, 0.75f);
    }
}

// ---- Footer -------------------------------------------------------------------------------

class MenuFooterTest : public MenuFrameTest {
protected:
    // Three guides of 100, 120 and 80 units, laid out.
    void AddThreeGuides()
    {
        // Clearing first lets the helper be called again without the row growing.
        footer.ClearGuides();
        const float widths[3] = {100, 120, 80};
        for (int32_t i = 0; i < 3; ++i)
            footer.AddGuide("GB_Decide", i);
        // The sizes are overwritten after the guides are added, so the row's width does not depend
        // on the labels' text. The layout has to come after this, as it reads the sizes.
        for (int32_t i = 0; i < 3; ++i)
            footer.GetGuideButtons().GetActive()[size_t(i)]->SetSize(widths[i], 30);
        footer.LayoutGuides();
    }
    // The footer bar's nine-slice request among the commands.
    static std::vector<RC_SpriteListVertex> BarOf(const std::vector<Command>& commands, int32_t image)
    {
        for (const Command& c : commands)
            if (c.id == uint32_t(QX_RC_SPRITE_LIST3D) && c.Head().texture == uint32_t(image))
                return c.Vertices();
        // A bar that was not drawn gives an empty list, which the caller's check of the vertex
        // count catches before any vertex is read.
        return {};
    }

    game_MenuFooter footer;
};

TEST_F(MenuFooterTest, TheBarIs34UnitsWiderThanItsRowAndEndsAtItsPosition)
{
    const int32_t image = AddImage("Common_Footer.hip", 64, 48, false);
    footer.Initialize(0, nullptr, nullptr);
    AddThreeGuides();
    // The guides' widths add up to 300; the row itself adds the other 14.
    EXPECT_FLOAT_EQ(footer.GetGuideButtons().GetRowSize().x, 314.0f);
    EXPECT_EQ(footer.GetBarWidth(), 314.0f + 34.000015f);

    uitest::TakeCommands();
    footer.SetGuideCharacterVisible(false);
    footer.Draw(0.5f, 0.25f, 150);
    const std::vector<Command> commands = uitest::TakeCommands();
    const std::vector<RC_SpriteListVertex> v = BarOf(commands, image);
    ASSERT_EQ(v.size(), 36u);
    // Right end at the position plus the offset (-3.333335, 0), centred on it vertically.
    EXPECT_NEAR(v[35].x, 1260.0006f - 3.333335f, 1e-3f);
    EXPECT_NEAR(v[35].x - v[0].x, 314.0f + 34.000015f, 1e-3f);
    EXPECT_NEAR((v[0].y + v[35].y) / 2.0f, 690.0003f, 1e-3f);
    EXPECT_NEAR(v[35].y - v[0].y, 48.0f, 1e-3f);
    // Columns 0 to 27 and from 36 on keep their width.
    EXPECT_NEAR(v[1].x - v[0].x, 28.0f, 1e-3f);
    EXPECT_NEAR(v[35].x - v[34].x, 28.0f, 1e-3f);
    // The alpha passed to Draw goes into the colour's top byte: 255 x 0.5 is 127.5, cut to 127,
    // which is 0x7F. The brown itself is unchanged.
    EXPECT_EQ(v[0].colour, 0x7F976D4Eu);   // brown, alpha scaled

    // The row's point: 22 units left of the footer's position.
    EXPECT_NEAR(footer.GetGuideButtons().GetPosition().x, 1260.0006f - 22.00001f, 1e-3f);
    EXPECT_NEAR(footer.GetGuideButtons().GetPosition().y, 690.0003f, 1e-4f);

    // Even at full alpha a hidden footer must queue nothing at all, neither the bar nor the
    // guides.
    footer.SetVisible(false);
    footer.Draw(1.0f, 0.25f, 150);
    EXPECT_TRUE(uitest::TakeCommands().empty());
}

TEST_F(MenuFooterTest, TheStyleSetsTheBarColourAndTheLabelsAndTheOffsetMovesBoth)
{
    AddImage("Common_Footer.hip", 64, 48, false);
    const UIPoint at{900, 650};
    // A position handed in replaces the default of (1260.0006, 690.0003) that a null pointer
    // gives. The row's point keeps its distance from it: 900 - 22 is 878.
    footer.Initialize(1, &at, nullptr);
    EXPECT_EQ(footer.GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(footer.GetLightStyle(), 1);
    AddThreeGuides();
    // The row hands its guides out under a more general type, so the cast is needed to ask for the
    // style.
    auto* first = static_cast<game_GuideButton*>(footer.GetGuideButtons().GetActive()[0]);
    EXPECT_EQ(first->GetStyle(), 1);
    EXPECT_NEAR(footer.GetGuideButtons().GetPosition().x, 900.0f - 22.00001f, 1e-3f);

    // Initializing a second time must replace everything the first call set: colour, light style
    // and guides. Style 2 gives the brown bar and light style 0.
    footer.Initialize(2, nullptr, nullptr);
    EXPECT_EQ(footer.GetColour(), game_MenuFooter::kBrownBar);
    EXPECT_EQ(footer.GetLightStyle(), 0);
    EXPECT_TRUE(footer.GetGuideButtons().GetActive().empty());   // initialize clears the row

    footer.SetOffsetY(30.0f);
    // The offset is given in the finer units and scaled by kUIScale on its way to the row; only y
    // moves.
    EXPECT_FLOAT_EQ(footer.GetGuideButtons().GetOffset().y, 30.0f * kUIScale);
    EXPECT_EQ(footer.GetGuideButtons().GetOffset().x, 0.0f);

    // The style value goes to every guide of the row for its next set-up.
    footer.SetGuideButtonStyle(1);
    // The row is empty at this point, so the value has to reach the guides waiting in the pool and
    // not just the active ones.
    for (int32_t i = 0; i < game_GuideButtonManager::kPoolSize; ++i)
        EXPECT_EQ(footer.GetGuideButtons().GetPoolButton(i)->GetLayoutVariant(), 1) << i;
}

TEST_F(MenuFooterTest, TheGuideCharacterDrawsInTheBottomLeftCornerWhenShown)
{
    AddImage("Common_Footer.hip", 64, 48, false);
    const int32_t placeholder = AddImage("TestGuide.hip", 84, 84, false);
    footer.Initialize(0, nullptr, nullptr);
    uitest::TakeCommands();
    footer.Draw(1.0f, 0.5f, 150);
    const std::vector<RC_ScreenSprite> faces = SpritesOf(uitest::TakeCommands(), placeholder);
    // The face is found by the handle of TestGuide.hip, the image that stands in the corner in
    // this test.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faces[0].corners[0], 14.67f, 1e-3f);
    // The character's corner is at y 574.00024 and the face sits 7.33 below it, at about 581.33.
    EXPECT_NEAR(faces[0].corners[1], 574.00024f + 7.33f, 1e-3f);
    // The footer itself stays visible here, so the flag must take away the character alone.
    footer.SetGuideCharacterVisible(false);
    footer.Draw(1.0f, 0.5f, 150);
    EXPECT_TRUE(SpritesOf(uitest::TakeCommands(), placeholder).empty());
}

} // namespace
