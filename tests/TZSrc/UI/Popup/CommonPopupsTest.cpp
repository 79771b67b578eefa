// The common popups on the fake host with scripted keys: frame sizes and flags, button
// widths, answers (cancel, the select's cancel index, the pause description, the result
// countdown), refused extra choices and the notice and wait variants.
#include <algorithm>
#include <string>
#include <vector>

#include "../UITestSupport.h"
#include "PopupTestSupport.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Popup/PopupParts.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;

// The window pool and the key source are shared globals, so this fixture resets both around each
// test. Popups move only when a test calls `Frame`, which makes every frame count below exact. The
// base fixture supplies `Log()`, which the tests for refused choices and for the missing timer
// search.
class CommonPopupsTest : public uitest::ReportFolderTest {
protected:
    void SetUp() override
    {
        uitest::ReportFolderTest::SetUp();
        ResetPopupWindowPool();
        // The address of `keys` is registered once, and later presses reach the popups through it.
        SetPopupKeySource(&keys);
    }
    void TearDown() override
    {
        // Unregister while `keys` still exists. The member dies with the fixture, and a source
        // left registered would point at a dead object in the next test.
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        uitest::ReportFolderTest::TearDown();
    }
    // Open and run the opening phase: the popup is active.
    void OpenActive(CmnPopupController& popup)
    {
        // Texts, choices and the initial cursor have to be set before this call. The ASSERT at the
        // end leaves only this helper, so after a failure the calling test still runs on.
        popup.Open();
        for (int32_t i = 0; i < Ctl::kOpenFrames; ++i)
            Frame(popup);
        ASSERT_TRUE(popup.IsActive());
    }
    void Frame(CmnPopupController& popup)
    {
        // The popup updates first and the host steps after it, so a window state that `Update`
        // requests is handled by the host within the same frame.
        popup.Update();
        StepHost();
    }
    void Press(CmnPopupController& popup, int32_t button)
    {
        // The key is down for exactly one frame. Clearing it afterwards keeps the following
        // frames, such as those of `RunToClose`, from seeing the same press again.
        keys.Press(button);
        Frame(popup);
        keys.Clear();
    }
    // Frames until the controller holds no window (at most `limit`).
    void RunToClose(CmnPopupController& popup, int32_t limit = 64)
    {
        // Stops on the first frame without a window. The limit turns a popup that never closes
        // into a failed assertion instead of an endless loop.
        for (int32_t i = 0; i < limit && popup.GetWindow(); ++i)
            Frame(popup);
        ASSERT_EQ(popup.GetWindow(), nullptr);
    }

    ScriptedKeys keys;
};

// The expected size is worked out again from the rectangles of the built children, so the test
// checks how the frame size follows from the content and not fixed pixel numbers.
TEST_F(CommonPopupsTest, MessageOverButtonsAsksItsFrameSize)
{
    struct Case {
        const char* what;
        CmnPopupController* popup;
        const char* layout;
        uint32_t flags;
    };
    // `yesNo` passes null ids and 0 and `priority` passes explicit ids and 1. The table below
    // expects 0x8E for the second, which is 0x0E with the bit 0x80 added.
    YesNoPopupController yesNo, priority;
    yesNo.SetMessage("MSG_Question", nullptr, nullptr, 0);
    priority.SetMessage("MSG_Question", "MSG_Yes", "MSG_No", 1);
    NoticePopupController notice;
    notice.SetMessage("MSG_Notice", "MSGW_OK", NoticePopupController::kKindButton);
    SelectPopupController select;
    select.SetMessage("MSG_Select", false);
    select.AddItem("MSG_First");
    select.AddItem("MSG_Second");
    const Case cases[] = {
        {"yes/no", &yesNo, "Common", 0x0E},
        {"yes/no with priority", &priority, "Common", 0x8E},
        {"notice", &notice, "NoticePopup", 0x0E},
        {"select", &select, "TwoButton", 0x0E},
    };
    // The controllers live outside the loop because the table holds pointers to them. Each pass
    // starts from an empty pool, so `Open` finds a window and `GetWindow` can be dereferenced
    // without a check.
    for (const Case& c : cases) {
        ResetPopupWindowPool();
        c.popup->Open();
        CmnPopupWindow& window = *c.popup->GetWindow();
        EXPECT_STREQ(window.GetLayoutName(), c.layout) << c.what;
        EXPECT_EQ(window.GetResource(), kPopupResource) << c.what;
        const CCmnPopupInfo& info = window.PopupInfo();
        // The host's requests besides the open script and the cursor state.
        EXPECT_EQ(info.flags & ~uint32_t(CCmnPopupInfo::kFlagOpenScript | CCmnPopupInfo::kFlagCursorHidden), c.flags)
            << c.what;
        // Width and height from the message and button rectangles, times the frame scale.
        game_UIObject::Rect message{}, buttons{};
        bool first = true;
        // Children that cast to the button type count as buttons and any other child is taken for
        // the message. A second child that is not a button would overwrite `message`, so the check
        // relies on there being one.
        for (uint32_t i = 0; i < window.PopupInfo().ExtraUIRoot().GetChildCount(); ++i) {
            game_UIObject* child = window.PopupInfo().ExtraUIRoot().GetChild(i);
            if (dynamic_cast<CCmnPopupButtonItem*>(child)) {
                // The first button replaces the zero rectangle instead of being joined with it,
                // since a union with the zero start value could stretch the box to the origin.
                buttons = first ? child->GetRect() : UnionRect(buttons, child->GetRect());
                first = false;
            } else {
                message = child->GetRect();
            }
        }
        // The buttons count as one block here, so the frame is as wide as the wider of that block
        // and the message.
        const float w = std::max(buttons.width, message.width);
        // Takes the distance from the origin to the message's `y` and to the bottom of the button
        // block, each less `kFrameEdge`, and adds the gap between the two parts. `fabs` makes the
        // sign of the coordinates irrelevant.
        const float gaps = (std::fabs(message.y) - kFrameEdge) + (std::fabs(buttons.y + buttons.height) - kFrameEdge) +
                           kFrameGap;
        // The factor must not be rounded to 1.5. `EXPECT_FLOAT_EQ` accepts a difference of 4 units
        // in the last place, and 1.5 lies about six such units from 1.4999993.
        EXPECT_FLOAT_EQ(info.requestedWidth, (w + kFrameSideMargin) * 1.4999993f) << c.what;
        EXPECT_FLOAT_EQ(info.requestedHeight, (gaps + buttons.height + message.height) * 1.4999993f) << c.what;
        EXPECT_FALSE(info.flags & CCmnPopupInfo::kFlagCursorHidden) << c.what << ": every Build shows the cursor";
        // Hands the window back before the next pass resets the pool, so the controller, which
        // lives on until the end of the test, keeps no hold on it.
        c.popup->ReleaseWindow();
    }
}

// All three popups are open together and each holds its own window from the shared pool, which has
// room for four.
TEST_F(CommonPopupsTest, ButtonsAreAtLeastTheMinimumWidth)
{
    YesNoPopupController yesNo;
    // Null ids select the default labels; the last two checks find them as MSGW_NG and MSGW_OK.
    yesNo.SetMessage("MSG_Question", nullptr, nullptr, 0);
    yesNo.Open();
    CostPopupController cost;
    cost.SetCost("MSG_Cost", 100, 40);
    cost.Open();
    ErrorNoticePopupController error;
    error.SetMessage("MSG_Title", "MSG_Error", "MSGW_OK", nullptr);
    error.Open();
    // The casts to the base pointer are needed because a braced list of different pointer types
    // has no common element type for the loop to deduce.
    for (CmnPopupController* popup : {static_cast<CmnPopupController*>(&yesNo), static_cast<CmnPopupController*>(&cost),
                                      static_cast<CmnPopupController*>(&error)}) {
        CmnPopupWindow& window = *popup->GetWindow();
        for (int32_t i = 0; i < window.GetItemCount(); ++i) {
            // `selectable` is an interface pointer, so the button behind it is reached by a
            // dynamic cast. The ASSERT stops the test before a null result is used for the width.
            auto* button = dynamic_cast<CCmnPopupButtonItem*>(window.GetItem(i).selectable);
            ASSERT_NE(button, nullptr) << window.GetName();
            EXPECT_GE(button->GetWidth(), kMinButtonWidth) << window.GetName() << " row " << i;
        }
    }
    // Negative first, positive second.
    EXPECT_STREQ(yesNo.GetWindow()->GetItem(0).label, "MSGW_NG");
    EXPECT_STREQ(yesNo.GetWindow()->GetItem(1).label, "MSGW_OK");
}

// Row 0 is the negative button and row 1 the positive one, so decide answers with the cursor's row
// while cancel answers 0 from either row.
TEST_F(CommonPopupsTest, YesNoAnswersByButtonAndCancelAlwaysAnswersZero)
{
    struct Case {
        const char* what;
        int32_t cursor;
        int32_t key;
        int32_t answer;
    };
    const Case cases[] = {
        {"decide on the positive button", 1, Ctl::kButtonDecide, 1},
        {"decide on the negative button", 0, Ctl::kButtonDecide, 0},
        {"cancel on the positive button", 1, Ctl::kButtonCancel, 0},
        {"cancel on the negative button", 0, Ctl::kButtonCancel, 0},
    };
    for (const Case& c : cases) {
        ResetPopupWindowPool();
        YesNoPopupController popup;
        popup.SetMessage("MSG_Question", nullptr, nullptr, 0);
        // Set before opening: the cursor must already stand on this row when the popup becomes
        // active, with no key pressed.
        popup.SetInitialCursor(c.cursor);
        OpenActive(popup);
        EXPECT_EQ(popup.GetCursorIndex(), c.cursor) << c.what;
        Press(popup, c.key);
        EXPECT_EQ(popup.GetState(), Ctl::kStateDecided) << c.what;
        // The answer is read only after the window has gone back, so the controller has to keep it
        // beyond the closing phase.
        RunToClose(popup);
        EXPECT_EQ(popup.GetAnswer(), c.answer) << c.what;
    }
    // 0 is also the negative answer, so a caller that reads a popup which never got a window sees
    // the same value as a "no".
    YesNoPopupController unopened;
    EXPECT_EQ(unopened.GetAnswer(), 0) << "a popup that found no window reads its setter's value";
}

// No window is opened here: the message lines are held by the controller and can be changed and
// read before `Open`.
TEST_F(CommonPopupsTest, YesNoMessageLines)
{
    YesNoPopupController popup;
    popup.SetMessage("MSG_Line1", nullptr, nullptr, 1);
    // With false the new text takes the place of the existing line and the count stays 1. With
    // true, as below, a line is added behind it and the count becomes 2.
    popup.AddText("MSG_Replaced", false);
    EXPECT_EQ(popup.Message().GetTextCount(), 1);
    EXPECT_STREQ(popup.Message().GetText(0)->GetTextID(), "MSG_Replaced");
    popup.AddText("MSG_Line2", true);
    EXPECT_EQ(popup.Message().GetTextCount(), 2);
    EXPECT_STREQ(popup.Message().GetText(1)->GetTextID(), "MSG_Line2");

    YesNoPopupController fresh;
    // Adding to a popup that never had `SetMessage` gives one line, with no empty line before it.
    // The button ids already hold their defaults at this point.
    fresh.AddText("MSG_Only", true);
    EXPECT_EQ(fresh.Message().GetTextCount(), 1);
    EXPECT_STREQ(fresh.GetOkId(), "MSGW_OK");
    EXPECT_STREQ(fresh.GetNgId(), "MSGW_NG");
}

TEST_F(CommonPopupsTest, CostShowsBothAmountsAndColoursASmallerOne)
{
    struct Case {
        int32_t before, after;
        uint32_t colour;
    };
    // The second case is the boundary: 100 to 100 is not smaller, so the amount keeps the normal
    // text colour.
    for (const Case& c : {Case{100, 40, CostPopupController::kLessColour}, Case{100, 100, kPopupTextColour}}) {
        ResetPopupWindowPool();
        CostPopupController popup;
        popup.SetCost("MSG_Cost", c.before, c.after);
        popup.Open();
        CmnPopupWindow& window = *popup.GetWindow();
        EXPECT_STREQ(window.GetLayoutName(), "Cost");
        // ASSERT and not EXPECT, because the text at index 2, the amount afterwards, is
        // dereferenced next.
        ASSERT_EQ(window.PopupInfo().GetTextCount(), 3);
        const game_LocalizedText& after = window.GetTextItem(2)->Text();
        EXPECT_STREQ(after.GetTextID(), "^d;");
        // Colour properties run from 0 to 1, while the packed colour has blue in its lowest byte
        // and green in the next. A byte of 128 is held as about 0.50196 and comes back as 128
        // after multiplying by 255; the tolerance absorbs the float rounding.
        EXPECT_NEAR(after.GetPropertyValue(kPropColorB) * 255.0f, float(c.colour & 0xFF), 1e-3) << c.after;
        EXPECT_NEAR(after.GetPropertyValue(kPropColorG) * 255.0f, float((c.colour >> 8) & 0xFF), 1e-3) << c.after;
        EXPECT_TRUE(window.PopupInfo().flags & CCmnPopupInfo::kFlagApplyWidth);
    }
}

TEST_F(CommonPopupsTest, SelectCancelPicksTheCancelChoiceFromAnywhere)
{
    // The cancel choice is the third row, so its index 2 is the expected answer from each starting
    // row, including row 2 itself.
    for (int32_t cursor : {0, 1, 2}) {
        ResetPopupWindowPool();
        SelectPopupController popup;
        popup.SetMessage("MSG_Select", false);
        popup.AddItem("MSG_First");
        popup.AddItem("MSG_Second");
        popup.AddCancelItem("MSG_Back");
        popup.SetInitialCursor(cursor);
        OpenActive(popup);
        Press(popup, Ctl::kButtonCancel);
        RunToClose(popup);
        EXPECT_EQ(popup.GetAnswer(), 2) << "cursor " << cursor;
    }
    // Without a cancel choice the cancel key does nothing; decide answers the cursor.
    SelectPopupController plain;
    plain.AddItem("MSG_First");
    plain.AddItem("MSG_Second");
    OpenActive(plain);
    Press(plain, Ctl::kButtonCancel);
    EXPECT_TRUE(plain.IsActive());
    // Moves from row 0 to row 1, which starts an input delay of `kMoveDelay` frames. The loop lets
    // it run out so that the decide press is not made during the delay.
    Press(plain, Ctl::kButtonDown);
    for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
        Frame(plain);
    Press(plain, Ctl::kButtonDecide);
    RunToClose(plain);
    EXPECT_EQ(plain.GetAnswer(), 1);
}

// The limits apply when choices are added, so none of the popups has to be opened.
TEST_F(CommonPopupsTest, ExtraChoicesAreRefusedAndReportedNamingThePopup)
{
    SelectPopupController select;
    for (int32_t i = 0; i < SelectPopupController::kMaxChoices; ++i)
        EXPECT_TRUE(select.AddItem("MSG_Choice"));
    // A cancel choice counts towards the same limit as the others. When refused it must leave
    // nothing behind: the count stays at 4 and the cancel index at -1, so the cancel key cannot
    // point at a row that does not exist.
    EXPECT_FALSE(select.AddCancelItem("MSG_Extra"));
    EXPECT_EQ(select.GetItemCount(), 4);
    EXPECT_EQ(select.GetCancelIndex(), -1);
    PausePopupController pause;
    for (int32_t i = 0; i < PausePopupController::kMaxChoices; ++i)
        EXPECT_TRUE(pause.AddItem("MSG_Choice", "MSG_Description"));
    EXPECT_FALSE(pause.AddItem("MSG_Extra", "MSG_Description"));
    ResultPopupController result;
    for (int32_t i = 0; i < ResultPopupController::kMaxChoices; ++i)
        EXPECT_TRUE(result.AddItem("MSG_Choice", "MSG_Description"));
    EXPECT_FALSE(result.AddItem("MSG_Extra", "MSG_Description"));
    // Read once after all three refusals. The class names tell the reports apart, while the extra
    // id is the same in each and a single search for it is enough.
    const std::string log = Log();
    for (const char* name : {"SelectPopupController", "PausePopupController", "ResultPopupController"})
        EXPECT_NE(log.find(name), std::string::npos) << name << "\n" << log;
    EXPECT_NE(log.find("MSG_Extra"), std::string::npos);
}

TEST_F(CommonPopupsTest, PauseDescriptionFollowsTheCursor)
{
    PausePopupController popup;
    popup.SetTitle("MSG_Pause", 0);
    popup.AddItem("MSG_Resume", "MSG_ResumeText");
    popup.AddItem("MSG_Retire", "MSG_RetireText");
    OpenActive(popup);
    ASSERT_NE(popup.GetDescriptionItem(), nullptr);
    EXPECT_STREQ(popup.GetDescriptionItem()->Text().GetTextID(), "MSG_ResumeText");
    // The description has to change in the same frame as the cursor, as no further frame runs
    // before the checks.
    Press(popup, Ctl::kButtonDown);
    EXPECT_EQ(popup.GetCursorIndex(), 1);
    EXPECT_STREQ(popup.GetDescriptionItem()->Text().GetTextID(), "MSG_RetireText");
    EXPECT_STREQ(popup.GetWindow()->GetLayoutName(), "PauseMenu");
    // Wait out the delay of the move first. A cancel pressed during it could be ignored for that
    // reason alone, and the check below would then say nothing about the missing cancel choice.
    for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
        Frame(popup);
    Press(popup, Ctl::kButtonCancel);
    EXPECT_TRUE(popup.IsActive()) << "no cancel choice: the cancel key does nothing";
}

// The pause and result lists ask for a frame that holds their widest description line with
// the frame's side margin to spare on either side: a frame only as wide as the line put the line's ends on
// the borders and past them, where the first letter vanished against the match behind.
TEST_F(CommonPopupsTest, ListPopupFramesKeepAMarginAroundTheirDescriptions)
{
    PausePopupController pause;
    pause.SetTitle("MSG_Pause", 0);
    pause.AddItem("MSG_Resume", "MSG_ResumeText");
    pause.AddItem("MSG_Retire", "MSG_RetireText");
    ResultPopupController result;
    result.SetTitle("MSG_Pause");
    result.AddItem("MSG_Resume", "MSG_ResumeText");
    result.AddItem("MSG_Retire", "MSG_RetireText");
    result.AddItem("MSG_First", "MSG_Question");
    // `lines` names the texts that compete for the widest line. The title takes part for the pause
    // popup but is not listed for the result popup.
    const struct {
        const char* what;
        CmnPopupController* popup;
        std::vector<const char*> lines;
    } cases[] = {
        {"pause", &pause, {"MSG_Pause", "MSG_ResumeText", "MSG_RetireText"}},
        {"result", &result, {"MSG_ResumeText", "MSG_RetireText", "MSG_Question"}},
    };
    for (const auto& c : cases) {
        ResetPopupWindowPool();
        c.popup->Open();
        float widest = 0.0f;
        for (const char* line : c.lines)
            widest = std::max(widest, MeasureLegacyLine(line, 0));
        // If the texts measured as nothing, the expected width would shrink to the margins alone
        // and the comparison would no longer test the descriptions.
        ASSERT_GT(widest, 0.0f) << c.what;
        // The margin counts twice, once for each side, unlike the message popups above, whose
        // width adds `kFrameSideMargin` once.
        EXPECT_FLOAT_EQ(c.popup->GetWindow()->PopupInfo().requestedWidth, (widest + 2.0f * kFrameSideMargin) * kFrameScale)
            << c.what;
        c.popup->ReleaseWindow();
    }
}

// The timer runs in frames and starts with the active phase, so the opening frames use up none of
// the 600.
TEST_F(CommonPopupsTest, ResultCountdownShowsTheTimeAndDecidesOnTimeout)
{
    struct Case {
        const char* what;
        int32_t timeoutChoice;
        int32_t answer;
    };
    // With choice 1 the timeout acts like a decision and answers 1. With -1 there is nothing to
    // decide: the popup goes straight to closing and the answer stays -1.
    for (const Case& c : {Case{"timeout choice 1", 1, 1}, Case{"no timeout choice", -1, -1}}) {
        ResetPopupWindowPool();
        ResultPopupController popup;
        popup.SetTitle("MSG_Result");
        popup.AddItem("MSG_Again", "MSG_AgainText");
        popup.AddItem("MSG_Quit", "MSG_QuitText");
        popup.SetTimer(600);
        popup.SetTimeoutChoice(c.timeoutChoice);
        OpenActive(popup);
        // After this first active frame 599 are left. At 60 frames a second that is 9.98 seconds,
        // and the display cuts it down to 09 instead of rounding up to 10.
        Frame(popup);
        EXPECT_STREQ(popup.Timer().GetMinutesText(), "00") << c.what;
        EXPECT_STREQ(popup.Timer().GetSecondsText(), "09") << c.what;
        // Runs 598 frames, which with the one above makes 599. The single frame after the check is
        // the 600th and ends the countdown.
        for (int32_t i = 2; i < 600; ++i)
            Frame(popup);
        EXPECT_TRUE(popup.IsActive()) << c.what << ": still up after 599 active frames";
        Frame(popup);
        EXPECT_FALSE(popup.IsActive()) << c.what;
        EXPECT_EQ(popup.GetState(), c.timeoutChoice >= 0 ? Ctl::kStateDecided : Ctl::kStateClosing) << c.what;
        RunToClose(popup);
        EXPECT_EQ(popup.GetAnswer(), c.answer) << c.what;
    }
}

TEST_F(CommonPopupsTest, ResultWithTwoChoicesAndNoTimerReportsAndStillPlacesTheButtons)
{
    ResultPopupController popup;
    popup.AddItem("MSG_Again", "MSG_AgainText");
    popup.AddItem("MSG_Quit", "MSG_QuitText");
    popup.Open();
    CmnPopupWindow& window = *popup.GetWindow();
    // A cast across from the selectable interface to the UI object, which holds position and
    // width. The ASSERT below covers both rows, so the width loop at the end can cast again
    // without a check.
    auto* first = dynamic_cast<game_UIObject*>(window.GetItem(0).selectable);
    auto* second = dynamic_cast<game_UIObject*>(window.GetItem(1).selectable);
    ASSERT_TRUE(first && second);
    // The expected positions are 86.6667 units apart, from -6.66667 to 80.000038, and must come
    // out the same although the missing timer was reported.
    EXPECT_FLOAT_EQ(first->GetPropertyValue(kPropPositionY), -6.66667f);
    EXPECT_FLOAT_EQ(second->GetPropertyValue(kPropPositionY), 80.000038f);
    EXPECT_NE(Log().find("ResultPopupController"), std::string::npos);
    for (int32_t i = 0; i < window.GetItemCount(); ++i)
        EXPECT_GE(dynamic_cast<game_UIObject*>(window.GetItem(i).selectable)->GetWidth(), 437.333557f);
}

TEST_F(CommonPopupsTest, NoticeVariants)
{
    NoticePopupController silent;
    // The null button id goes with the kind that has no button. No key can end such a popup, so
    // its owner has to call `BeginClose`, as the test does further down.
    silent.SetMessage("MSG_Wait", nullptr, NoticePopupController::kKindNoButton);
    OpenActive(silent);
    EXPECT_STREQ(silent.GetWindow()->GetLayoutName(), "NoticeNoButtonPopup");
    for (int32_t key : {Ctl::kButtonDecide, Ctl::kButtonCancel, Ctl::kButtonLeft})
        Press(silent, key);
    EXPECT_TRUE(silent.IsActive()) << "no button: keys do nothing";
    silent.BeginClose();
    RunToClose(silent);

    NoticePopupController save;
    save.SetMessage("TS_Save_Pop_6", "MSGW_OK", NoticePopupController::kKindSaveAttention);
    OpenActive(save);
    // The pointer is kept across a full close and a second opening. Getting the same one back
    // shows that the footer belongs to the controller and not to the window.
    ExtraFooter* footer = save.GetFooter();
    ASSERT_NE(footer, nullptr);
    EXPECT_STREQ(save.GetWindow()->GetLayoutName(), "SaveAttentionPopup");
    Press(save, Ctl::kButtonDecide);
    RunToClose(save);
    OpenActive(save);
    EXPECT_EQ(save.GetFooter(), footer) << "the footer is made once";

    ErrorNoticePopupController error;
    error.SetMessage("MSG_Title", "MSG_Error", "MSGW_OK", nullptr);
    // Without a code there are two texts, title and error; the fourth id adds the third. The
    // second `Open` comes while the popup is still up, so the window is fetched again instead of
    // being kept from the first.
    error.Open();
    EXPECT_EQ(error.GetWindow()->PopupInfo().GetTextCount(), 2);
    error.SetMessage("MSG_Title", "MSG_Error", "MSGW_OK", "MSG_Code");
    error.Open();
    EXPECT_EQ(error.GetWindow()->PopupInfo().GetTextCount(), 3);
}

TEST_F(CommonPopupsTest, WaitPopupNumberAndButton)
{
    TaskWaitPopupController wait;
    // The numbers 1 and 3 lead to the layout Connecting2, while 0 and 0 further down lead to
    // Connecting1. The null id means no button, so the window has no rows.
    wait.SetMessage("MSG_Title", "MSG_Waiting", nullptr, 1, 3);
    wait.Open();
    CmnPopupWindow& window = *wait.GetWindow();
    EXPECT_STREQ(window.GetLayoutName(), "Connecting2");
    EXPECT_TRUE(window.PopupInfo().flags & CCmnPopupInfo::kFlagThirdScript);
    wait.SetNumber(7);   // still opening: nothing
    EXPECT_EQ(window.GetItemCount(), 0);
    // The opening frames are run by hand and not through `OpenActive`, because `SetNumber` has to
    // be called while the popup is still opening.
    for (int32_t i = 0; i < Ctl::kOpenFrames; ++i)
        Frame(wait);
    for (int32_t key : {Ctl::kButtonDecide, Ctl::kButtonCancel})
        Press(wait, key);
    EXPECT_TRUE(wait.IsActive()) << "no button: decide and cancel do nothing";

    TaskWaitPopupController cancellable;
    cancellable.SetMessage("MSG_Title", "MSG_Waiting", "MSGW_Cancel", 0, 0);
    OpenActive(cancellable);
    EXPECT_STREQ(cancellable.GetWindow()->GetLayoutName(), "Connecting1");
    // With a button present the cancel key counts as a decision, whereas the popup above, which
    // has none, stays active on the same key.
    Press(cancellable, Ctl::kButtonCancel);
    EXPECT_EQ(cancellable.GetState(), Ctl::kStateDecided);
}

} // namespace
