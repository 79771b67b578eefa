// The older menus on the OpenGL device, drawn from the test content set's images and the
// Japanese glyph sets, and compared with reviewed reference images (reference/menu-*.png):
// the classic window with a gauge line, a switch and a colour line while it opens and once
// open, the framed window at its decide flash, a list with its value column, slider,
// arrows and scroll bar, and a list dimming the screen behind it while it has the focus.
#include "ConsumerTextScreenSuite.h"
#include "MenuTestSupport.h"

#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"

namespace {

using consdraw::MatchesReference;
using menu_test::RecordingMenu;

class MenuScreenshot : public consdraw::ConsumerTextScreenSuite {
protected:
    void TearDown() override
    {
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
        ResetUIExclusiveNames();
        ConsumerTextScreenSuite::TearDown();
    }
    // Runs the menu `frames` frames as UpdateAllMenus does; only the last frame's drawing
    // stays in the command buffer, over the background.
    static void Run(CMenuItemManager& menu, int32_t frames)
    {
        for (int32_t f = 0; f < frames; ++f) {
            RenderCommandBuffer::GetInstance()->Reset();
            menu.Update();
            menu.Draw();
        }
        ClearScreen(0, 0, consdraw::kScreenBackground, 0x1000000);
    }
};

// Four rows of the classic window: a gauge line, a switch, the red colour line, a centred
// label.
void ClassicItems(MenuItem (&items)[4])
{
    const char* const names[] = {"Volume", "Vibration", "STCL_Red", "Back"};
    for (int32_t i = 0; i < 4; ++i)
        items[i].Setup(names[i], 0, 10, 0, i, kMenuLinkNone, kMenuLinkNone, (i + 3) % 4, (i + 1) % 4, 340,
                       190 + 70 * i, 600, 50, nullptr, MenuItem::kValueInitial, 0, 0, 0, 0, 0);
    items[0].SetFlags(kItemValueLine | kItemGauge);
    items[0].value = 6;
    items[0].labelOffsetX = 20.0f;
    items[1].SetFlags(kItemSwitch);
    items[1].value = 1;
    items[1].switchImages[0].Assign("ps3_mini_1.hip");
    items[1].switchImages[2].Assign("ps3_mini_2.hip");
    items[2].SetFlags(kItemValueLine | kItemGauge);
    items[2].value = 3;
    items[2].initialValue = 5;
    items[2].labelOffsetX = 20.0f;
    items[3].labelAlign = 1;
}

TEST_F(MenuScreenshot, TheClassicWindowOpeningAndOpen)
{
    RecordingMenu menu;
    MenuItem items[4];
    ClassicItems(items);
    menu.Setup("Classic", items, 4, nullptr, nullptr);
    menu.frameX = 300.0f;
    menu.frameY = 160.0f;
    menu.frameW = 680.0f;
    menu.frameH = 320.0f;
    menu.SetActive(1);
    // Frame 18: the frame at 18/20 of its height, the first rows sliding in, the cursor
    // frame starting to grow.
    Run(menu, 18);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {420, 210, 1080, 540}, "menu-classic-opening"));
    Run(menu, 30);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {420, 210, 1080, 540}, "menu-classic-open"));
}

TEST_F(MenuScreenshot, TheFramedWindowAtItsDecideFlash)
{
    RecordingMenu menu;
    MenuItem items[4];
    ClassicItems(items);
    for (MenuItem& item : items) {
        item.x = 440;
        item.y -= 20;
        item.width = 400;
        item.ClearFlags(kItemValueLine | kItemGauge | kItemSwitch);
    }
    menu.Setup("Framed", items, 4, nullptr, nullptr);
    menu.frameStyle = 1;
    // The pulsing frame image at its own size over the pane: the double border.
    menu.frameImage.Assign("white_2.hip");
    menu.frameX = 400.0f;
    menu.frameY = 150.0f;
    menu.SetActive(1);
    Run(menu, 40);
    // Three frames after a decide the flash of "frame_4.hip" is at its brightest.
    menu.decideTimer = 2;
    Run(menu, 1);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {570, 195, 780, 525}, "menu-framed-decide"));
}

// A list of 15 rows: a slider, an on/off line, a line at the lowest of its values and plain
// rows below; the cursor on the on/off line.
struct ListMenu {
    RecordingMenu menu;
    MenuItem items[15];
    MenuListLayout layout;

    explicit ListMenu(const char* name)
    {
        menu_test::SetUpColumn(items, 15);
        menu.Setup(name, items, 15, nullptr, &layout);
        items[0].SetFlags(kItemValueLine | kItemGauge);
        items[0].maxValue = 10;
        items[0].value = 7;
        items[1].SetFlags(kItemValueLine | kItemOnOff);
        items[1].maxValue = 1;
        items[1].value = 1;
        items[2].SetFlags(kItemValueLine | kItemVersionLabel);
        items[2].maxValue = 3;
        menu.cursor = 1;
    }
};

TEST_F(MenuScreenshot, AListWithItsValueColumnSliderArrowsAndScrollBar)
{
    ListMenu list("Sound Settings");
    list.menu.SetActive(1);
    Run(list.menu, 30);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {30, 80, 1370, 880}, "menu-list"));
}

TEST_F(MenuScreenshot, AListDimsTheScreenBehindItWhileItHasTheFocus)
{
    ListMenu list("Dimmed");
    list.layout.SetStyleFlags(kListFocusFade);
    list.layout.posX = 420;
    list.layout.width = 440;
    list.layout.rowsPerPage = 6;
    list.menu.SetActive(1);
    Run(list.menu, 30);
    // Something behind the list: two bars on a lower layer.
    DrawRectangle(40.0f, 100.0f, 1200.0f, 120.0f, 0.5f, 0xFFE06020u, 1, 1, 0, 100, nullptr);
    DrawRectangle(40.0f, 500.0f, 1200.0f, 120.0f, 0.5f, 0xFF20A0E0u, 1, 1, 0, 100, nullptr);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {480, 120, 960, 840}, "menu-list-focus-dimming"));
}

} // namespace
