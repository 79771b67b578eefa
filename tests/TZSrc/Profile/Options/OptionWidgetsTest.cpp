// The options' category list and what the page window draws: grey-outs, the focus frames,
// the voice-sample hint and the update icons.
#include <gtest/gtest.h>

#include <string>

#include "OptionTestSupport.h"
#include "TZSrc/Profile/Options/OptionCategoryList.h"
#include "TZSrc/Profile/Options/OptionPageController.h"

namespace {

using namespace Scene::Options;
using keyconfig_test::g_script;
using Ctl = OptionPageController;

// Runs the category list and the page controller on their own, without the screen that joins them,
// and checks them through their getters and the recording canvas. Input goes in as scripted codes
// before an Update, and a drawing check clears the canvas, draws one frame and counts images or
// text keys by name. The list gives up its active flag some frames after a decide, so Decide keeps
// updating until that happens.
class OptionWidgetsTest : public options_test::OptionFixture {
protected:
    void TearDown() override
    {
        // Both are released before the base takes away the fakes they were built on.
        list.Release();
        controller.ReleasePages();
        OptionFixture::TearDown();
    }
    // Frames until the decided row's press has run; answers the list's active flag.
    int32_t Decide(int32_t device)
    {
        // The device is set before the press, since the list notes which one decided.
        g_script.frameDevice = device;
        Press(0, {kCodeDecide});
        list.Update();
        Idle();
        int32_t active = 1;
        // Ends when Update answers 0. A list still active after 20 frames returns 1, which the
        // caller can check.
        for (int32_t i = 0; i < 20 && active; ++i)
            active = list.Update();
        return active;
    }
    int32_t CountDrawn(const char* name)
    {
        // Clearing first limits the count to this one draw. The canvas keeps the result, so a
        // caller can count texts of the same frame afterwards.
        canvas.drawn.clear();
        controller.Draw(640.0f, 360.0f, 0.5f, 140);
        return canvas.Count("image", name);
    }

    OptionCategoryList list;
    Ctl controller;
};

TEST_F(OptionWidgetsTest, DecidingACategoryGreysTheOthersUntilTheListIsActiveAgain)
{
    list.Build();
    Press(0, {kCodeDown});
    list.Update();
    EXPECT_EQ(list.GetCursor(), 1);
    EXPECT_EQ(Decide(1), 0);
    // Row 1 was decided: it alone keeps its normal look, yet it loses the input as well. Making
    // the list active undoes both.
    for (int32_t i = 0; i < kOptionPageCount; ++i)
        EXPECT_EQ(list.GetRow(i)->IsGreyed(), i != 1) << i;
    EXPECT_FALSE(list.GetRow(1)->HasInput());
    list.SetActive(true);
    for (int32_t i = 0; i < kOptionPageCount; ++i)
        EXPECT_FALSE(list.GetRow(i)->IsGreyed()) << i;
    EXPECT_TRUE(list.GetRow(1)->HasInput());
}

TEST_F(OptionWidgetsTest, TheDecidingDeviceIsHandedOnKeyboardZeroPadOne)
{
    const struct {
        int32_t device, withPad;
    } cases[] = {{2, 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Building again puts the flag back to 1, even after a case that left it at 0.
        list.Build();
        EXPECT_EQ(list.GetDecidedWithPad(), 1) << "a pad until told otherwise";
        Decide(c.device);
        EXPECT_EQ(list.GetDecidedWithPad(), c.withPad);
        list.Release();
    }
}

TEST_F(OptionWidgetsTest, TheUpdateIconKeepsTheLastMarkOfEachCategory)
{
    list.Build();
    list.SetChangedMark(2, 1);
    EXPECT_EQ(list.GetRow(2)->GetChanged(), 1);
    list.SetChangedMark(3, 0);
    // Marks are kept per row: writing 0 for row 3 must not clear the 1 of row 2.
    EXPECT_EQ(list.GetRow(2)->GetChanged(), 1) << "another page's mark leaves it";
    list.SetChangedMark(2, 0);
    EXPECT_EQ(list.GetRow(2)->GetChanged(), 0);
    list.SetChangedMark(kOptionPageCount, 1);   // past the rows: nothing
    canvas.drawn.clear();
    // Row 2 was cleared above and row 3 only ever got 0, so row 0 is the single row that draws an
    // icon.
    list.SetChangedMark(0, 1);
    list.Draw(0.5f, 140);
    EXPECT_EQ(canvas.Count("image", "Common_UpdateIcon_00.hip"), 1);
}

TEST_F(OptionWidgetsTest, EditablePagesAreGreyedWhileTheCategoryListHasTheInput)
{
    controller.Setup(nullptr);
    // Pages 0 to 3 get the mask; pages 4 to 7 have none and show the text about opening a window
    // instead.
    const struct {
        int32_t page;
        int32_t greyed;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
    for (const auto& c : cases) {
        controller.SelectPage(c.page);
        EXPECT_EQ(CountDrawn("Common_SubWindowMask.hip"), c.greyed) << c.page;
        // Counts in the frame that CountDrawn has just drawn, so the two checks must stay in this
        // order.
        EXPECT_EQ(canvas.Count("text", "Option_ExclusiveWindowOpen"), c.page >= 4 ? 1 : 0) << c.page;
    }
    controller.SelectPage(kPageSound);
    controller.SetActive(true, true);
    EXPECT_EQ(CountDrawn("Common_SubWindowMask.hip"), 0);
}

TEST_F(OptionWidgetsTest, TheSaveButtonsFrameIsGoneWhileTheSaveIsAwaited)
{
    controller.Setup(nullptr);
    controller.SelectPage(kPageGame);
    controller.SetActive(true, true);
    // Up from the first row wraps round to the save button.
    Press(0, {kCodeUp});
    controller.Update();
    ASSERT_TRUE(controller.IsSaveButtonFocused());
    EXPECT_EQ(CountDrawn("Common_SelectFrame.hip"), 1);
    Press(0, {kCodeDecide});
    int32_t state = controller.Update();
    EXPECT_EQ(state, Ctl::kStateSavePress);
    Idle();
    // The press runs for some frames before the state becomes saved, and only then must the focus
    // frame be gone.
    for (int32_t i = 0; i < 20 && state == Ctl::kStateSavePress; ++i)
        state = controller.Update();
    ASSERT_EQ(state, Ctl::kStateSaved);
    EXPECT_EQ(CountDrawn("Common_SelectFrame.hip"), 0);
}

TEST_F(OptionWidgetsTest, TheMicrophoneHintShowsOnTheTwoVoiceSlidersOnly)
{
    controller.Setup(nullptr);
    controller.SelectPage(kPageSound);
    controller.SetActive(true, true);
    std::string shown;
    for (int32_t row = 0; row < 5; ++row) {
        // One digit for each row, taken before the cursor moves on: "00011" means that rows 3 and
        // 4 show the icon. The fifth Down leaves the last row for the save button.
        shown += CountDrawn("Option_MicIcon_00.hip") ? '1' : '0';
        Press(0, {kCodeDown});
        controller.Update();
        Idle();
        controller.Update();
    }
    EXPECT_EQ(shown, "00011");
    EXPECT_TRUE(controller.IsSaveButtonFocused());
    EXPECT_EQ(CountDrawn("Option_MicIcon_00.hip"), 0) << "not while the save button has the focus";
}

TEST_F(OptionWidgetsTest, ARowsFocusFrameAndArrowsShowOnlyOnTheSelectedChoice)
{
    controller.Setup(nullptr);
    controller.SelectPage(kPageDisplay);
    controller.SetActive(true, true);
    canvas.drawn.clear();
    controller.Draw(640.0f, 360.0f, 0.5f, 140);
    EXPECT_EQ(canvas.Count("image", "Common_SelectFrame.hip"), 1);
    // One frame and one pair of arrows for the whole page, although the texts of several choices
    // are drawn.
    EXPECT_EQ(canvas.Count("image", "Common_Arrow_00.hip"), 2);
    EXPECT_EQ(canvas.Count("text", "Option_Display_Window_0"), 1);
    EXPECT_EQ(canvas.Count("text", "SWITCH_OFF"), 2);
}

} // namespace
