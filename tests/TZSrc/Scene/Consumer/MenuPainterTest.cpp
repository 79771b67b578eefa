// The older menus' classic painter on the recording device: the opening of a window
// without a frame image, the visible band's fading, the cursor frame's easing and jumps,
// and the controls guide and help line handed to the guide lines.
#include "MenuDrawSupport.h"

#include <cstring>

#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

namespace {

using menu_test::Drawn;
using menu_test::RecordingMenu;
using menu_test::TakeDrawn;

class MenuPainterTest : public menu_test::MenuDrawTest {
protected:
    // One frame of an open menu as UpdateAllMenus runs it; what it drew.
    static std::vector<Drawn> Frame(CMenuItemManager& menu)
    {
        menu.Update();
        menu.Draw();
        return TakeDrawn();
    }
};

TEST_F(MenuPainterTest, AWindowWithoutAFrameImageStillOpensItsItemsAndCursor)
{
    RecordingMenu menu;
    MenuItem items[3];
    menu_test::SetUpColumn(items, 3);
    menu.Setup("Plain", items, 3, nullptr, nullptr);
    menu.frameImage.Assign("");
    menu.SetActive(1);
    const int32_t frame = Image("option_waku.hip"), cursor = Image("select_carsol.hip");
    float lastWidth = -1.0f;
    for (int32_t f = 1; f <= 40; ++f) {
        const std::vector<Drawn> drawn = Frame(menu);
        EXPECT_TRUE(menu_test::DrawsOf(drawn, frame).empty()) << "frame " << f << ": no window frame";
        const std::vector<Drawn> cursors = menu_test::DrawsOf(drawn, cursor);
        // The cursor frame grows from its 16th frame (k 0, 0.25, 0.3 ... 1.0 over 15 frames).
        if (f <= 16) {
            EXPECT_TRUE(cursors.empty()) << "frame " << f << ": nothing before it opens";
            continue;
        }
        ASSERT_EQ(cursors.size(), 2u) << "frame " << f << ": the cursor and its glow";
        EXPECT_EQ(cursors[0].blend, 2u) << "drawn additively";
        EXPECT_GE(cursors[0].Width(), lastWidth) << "frame " << f;
        lastWidth = cursors[0].Width();
        if (f == 31) {
            // Open: the item's rectangle (100, 100, 400, 40), full alpha.
            EXPECT_FLOAT_EQ(cursors[0].left, 100.0f);
            EXPECT_FLOAT_EQ(cursors[0].right, 500.0f);
            EXPECT_FLOAT_EQ(cursors[0].top, 100.0f);
            EXPECT_FLOAT_EQ(cursors[0].bottom, 140.0f);
            EXPECT_EQ(cursors[0].Alpha(), 255u);
        }
    }
    // Every row has slid in by frame 41: the labels stand one under the other at x = 100,
    // the cursor's with its drop shadow first (4 pixels right and down, at 0.7).
    const std::vector<Drawn> texts = Texts(Frame(menu));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NEAR(float(TextAlpha(texts[0])), 0.7f * 255.0f, 1.0f);
    EXPECT_FLOAT_EQ(texts[0].left, texts[1].left + 4.0f);
    EXPECT_FLOAT_EQ(texts[2].left, texts[1].left);
    EXPECT_FLOAT_EQ(texts[3].left, texts[1].left);
    EXPECT_FLOAT_EQ(texts[3].top - texts[2].top, 50.0f);
}

TEST_F(MenuPainterTest, TheEntryWaveStartsEachRowTwoFramesAfterTheOneAbove)
{
    RecordingMenu menu;
    MenuItem items[3];
    menu_test::SetUpColumn(items, 3);
    menu.Setup("Wave", items, 3, nullptr, nullptr);
    menu.SetActive(1);
    // Row r starts at frame 14 + 2 r: it fades in over 5 frames and slides from -80 past
    // +14 (frame 8) back to 0 (frame 12).
    for (int32_t f = 1; f <= 16; ++f)
        Frame(menu);
    const std::vector<Drawn> texts = Texts(Frame(menu));   // frame 17
    ASSERT_EQ(texts.size(), 4u) << "the cursor's shadow and label, rows 1 and 2";
    // Row 0 at its frame 3: alpha 0.6, 44.75 pixels left; row 1 at its frame 1: alpha 0.2
    // of the off-cursor grey, 68.25 left; row 2 not started.
    EXPECT_NEAR(float(TextAlpha(texts[1])), 0.6f * 255.0f, 1.0f);
    EXPECT_NEAR(float(TextAlpha(texts[2])), 0.2f * 255.0f, 1.0f);
    EXPECT_EQ(TextAlpha(texts[3]), 0u);
    EXPECT_NEAR(texts[1].left - texts[2].left, 68.25f - 44.75f, 0.01f);
}

TEST_F(MenuPainterTest, ItemsFadeAsTheirMiddleLeavesTheVisibleBand)
{
    struct Case {
        const char* what;
        int32_t middle;       // the item's middle, with the band from 200 to 500
        float visibility;
        bool drawn;
    };
    const Case cases[] = {
        {"inside the band", 300, 1.0f, true},
        {"10 pixels above, height 40: half strength", 190, 0.5f, true},
        {"20 pixels above: gone", 180, 0.0f, false},
        {"15 pixels below", 515, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMenu menu;
        MenuItem items[2];
        menu_test::SetUpColumn(items, 2);
        // Item 0 is the cursor's, far inside; item 1 is the one looked at.
        items[0].y = 330;
        items[1].y = c.middle - 20;
        menu.Setup("Band", items, 2, nullptr, nullptr);
        menu.rowAnimation = 2;
        menu.visibleTop = 200;
        menu.visibleBottom = 500;
        menu.SetActive(1);
        for (int32_t f = 0; f < 40; ++f)
            Frame(menu);
        const std::vector<Drawn> texts = Texts(Frame(menu));
        EXPECT_FLOAT_EQ(items[1].visibility, c.visibility);
        // The cursor's label (with its shadow) and item 1's when drawn.
        ASSERT_EQ(texts.size(), c.drawn ? 3u : 2u);
        if (c.drawn) {
            EXPECT_NEAR(float(TextAlpha(texts[2])), c.visibility * 255.0f, 1.0f);
        }
    }
}

TEST_F(MenuPainterTest, TheCursorFrameJumpsInsideABandAndEasesWithoutOne)
{
    struct Case {
        const char* what;
        int32_t visibleBottom;
        float y;   // the eased frame's top one frame after the cursor moved 500 pixels down
    };
    const Case cases[] = {
        {"with a band: more than 300 pixels off, it jumps", 9998, 600.0f},
        {"without a band it eases by 35% a frame", 9999, 100.0f * 0.65f + 600.0f * 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMenu menu;
        MenuItem items[2];
        menu_test::SetUpColumn(items, 2);
        items[1].y = 600;
        menu.Setup("Ease", items, 2, nullptr, nullptr);
        menu.visibleBottom = c.visibleBottom;
        menu.visibleTop = -9999;
        menu.SetActive(1);
        for (int32_t f = 0; f < 30; ++f)
            Frame(menu);
        EXPECT_FLOAT_EQ(menu.cursorFrame[1], 100.0f);
        menu.cursor = 1;
        Frame(menu);
        EXPECT_FLOAT_EQ(menu.cursorFrame[1], c.y);
        // Close to the target it takes the target.
        for (int32_t f = 0; f < 20; ++f)
            Frame(menu);
        EXPECT_FLOAT_EQ(menu.cursorFrame[1], 600.0f);
    }
}

TEST_F(MenuPainterTest, TheGuideAndHelpTextsByNameAndItemFlags)
{
    struct Case {
        const char* what;
        const char* menuName;
        uint32_t itemFlags, menuFlags;
        const char* guide;
        const char* help;
    };
    const Case cases[] = {
        {"no flags", "List", 0, 0, "CTRL_UD_OK_Back", "ITEM_0T"},
        {"0x2000000 with 0x8000000: up and down alone", "List", kItemGuideNoOk | kItemGuideNoBack, 0, "CTRL_UD",
         "ITEM_0T"},
        {"a value line", "List", kItemValueLine, 0, "CTRL_UD_LR_Back", "ITEM_0T"},
        {"a value line that decides too", "List", kItemValueLine | kItemGuideOk, 0, "CTRL_UD_LR_OK_Back", "ITEM_0T"},
        {"left and right asked for", "List", kItemGuideLeftRight, 0, "CTRL_UD_LR_OK_Back", "ITEM_0T"},
        {"left and right taken away", "List", kItemValueLine | kItemGuideNoLeftRight, 0, "CTRL_UD_Back", "ITEM_0T"},
        {"the help line shows the menu's name", "List", 0, kMenuHelpShowsName, "CTRL_UD_OK_Back", "List"},
        {"the load menu", "StoryLoadMenu", 0, 0, "CTRL_StorySelect_Load", "ITEM_0T"},
        {"the tips menu", "StoryTipsMenu", 0, 0, "CTRL_StorySelect_Default", "ITEM_0T"},
        {"a character row", "CharacterOption", kItemSwitch, 0, "CTRL_StoryCharacter_Char", "ITEM_0T"},
        {"another character option row", "CharacterOption", 0, 0, "CTRL_StoryCharacter_Default", "ITEM_0T"},
        {"the shop", "SHOP LIST", 0, 0, "CTRL_ABY_SHOP", "ITEM_0T"},
        {"flag 0x40: neither", "List", 0, kMenuNoGuide, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
        RecordingMenu menu;
        MenuItem items[2];
        menu_test::SetUpColumn(items, 2);
        items[0].SetFlags(c.itemFlags);
        menu.Setup(c.menuName, items, 2, nullptr, nullptr);
        menu.SetFlags(c.menuFlags);
        menu.SetActive(1);
        Frame(menu);
        EXPECT_STREQ(GuideLine::GetB().texts[0], c.guide);
        EXPECT_STREQ(GuideLine::GetA().texts[0], c.help);
        menu.SetActive(0);
    }
    // Without the focus nothing is handed over.
    GuideLine::GetB().Reset();
    RecordingMenu menu;
    MenuItem items[1];
    menu_test::SetUpColumn(items, 1);
    menu.Setup("Behind", items, 1, nullptr, nullptr);
    menu.SetActive(1);
    UIExclusiveName other;
    std::strcpy(other.name, "Other");
    PushUIExclusiveName(other);
    Frame(menu);
    EXPECT_STREQ(GuideLine::GetB().texts[0], "");
    EXPECT_EQ(GuideLine::GetB().holdTimer, 0);
}

} // namespace
