// The toggle-button list and toggle-select popups on the fake host with scripted keys and
// the menu sound bank: layouts, leaving the list by column, returning to it, tab switching,
// the answers, exclusive pages, locked and unselectable elements and the reset key.
#include "TogglePopupTestSupport.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;
using List = ToggleButtonPopupController;
// Drives the toggle list popup and the toggle select popup with scripted keys, one press per
// frame, and reads back focus, cursor, values, answers and the menu sounds played. Text and groups
// are set first, then OpenActive runs the opening frames and drains the sounds. Sounds() returns
// what was played since its last call, so a test calls it before the press it wants to judge
// alone. In the list popup the focus passes between the toggle list and the button row below it;
// the select popup answers with a group and an index.
constexpr int32_t kL = List::kKeyL, kR = List::kKeyR;

// Gives all tabs a copy of the same group, labelled Tab0, Tab1 and so on. The default group has
// three buttons in three columns, a single row, so one press down already leaves the list.
std::vector<ToggleTabDesc> Tabs(size_t count, ToggleGroupDesc group = MakeGroup(kToggleCheck, 3, 3))
{
    std::vector<ToggleTabDesc> tabs(count);
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(tabs[i].label, sizeof tabs[i].label, "Tab%zu", i);
        tabs[i].groups = {group};
    }
    return tabs;
}

class TogglePopupsTest : public OptionPopupTest {
protected:
    void OpenList(List& popup, size_t tabs = 1)
    {
        popup.SetText("MSG_Title", "MSG_Message", nullptr, nullptr);
        popup.SetupGroups(Tabs(tabs), 0, 0);
        OpenActive(popup);
    }
    // The cursor's position inside the current line, which is the column; it is not the element's
    // index in the group.
    static int32_t Column(CmnPopupScrollView& view) { return view.GetCurrentLineCursor()->current; }
};

TEST_F(TogglePopupsTest, OneTabShowsNoSwitchAndTheTallerView)
{
    struct Case {
        size_t tabs;
        const char* layout;
        float viewHeight;
        int32_t tabAfterL;
    };
    // A second tab brings in the tab switch and with it a different layout and a lower view: about
    // 408 instead of 448.7. L on a single tab stays at 0, while with three tabs a fresh press
    // wraps from 0 to 2.
    const Case cases[] = {
        {1, "ScrollViewPopup", 673 * 0.666667f, 0},
        {3, "TabScrollViewPopup", 612 * 0.666667f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        {
            // Lives in an inner block so that the popup is destroyed before the StepHost after it,
            // which frees windows that were handed back or dropped and leaves the pool ready for
            // the next case.
            List popup;
            OpenList(popup, c.tabs);
            EXPECT_STREQ(popup.GetWindow()->GetLayoutName(), c.layout);
            EXPECT_EQ(popup.GetTabSwitch() != nullptr, c.tabs > 1);
            EXPECT_FLOAT_EQ(popup.View().GetHeight(), c.viewHeight);
            EXPECT_EQ(popup.View().GetPageCount(), c.tabs);
            ASSERT_NE(popup.GetResetGuide(), nullptr);
            EXPECT_STREQ(popup.GetResetGuide()->GetName(), "ResetGuide");
            EXPECT_EQ(popup.GetFocus(), List::kFocusList);
            EXPECT_STREQ(popup.GetDescription().textId, "MSG_Message") << "no element description: the message";
            Press(popup, kL);
            EXPECT_EQ(popup.GetTab(), c.tabAfterL);
        }
        StepHost();
    }
}

TEST_F(TogglePopupsTest, LeavingTheListDownPicksTheButtonByColumn)
{
    // Keys before the down press: 'r' right, 'l' left, '.' a frame without keys.
    struct Case {
        const char* what;
        int32_t startColumn;
        const char* keys;
        int32_t column;   // where the keys left the cursor
        int32_t button;
        int32_t blockLeft, blockRight;   // the cooldowns armed by leaving, after the frame
    };
    // The outer columns decide the button by themselves; the middle one depends on a recent left
    // move. From column 2, "l" reaches column 1 and the down press in the next frame picks button
    // 1, but with one empty frame between them, "l.", it picks button 0.
    const Case cases[] = {
        {"left column", 0, "", 0, 0, 0, 1},
        {"middle, reached by a right move", 0, "r", 1, 0, 0, 0},
        {"middle, a left move the frame before", 2, "l", 1, 1, 0, 0},
        {"middle, a left move two frames before", 2, "l.", 1, 0, 0, 0},
        {"right column", 2, "", 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            List popup;
            OpenList(popup);
            // Places the cursor without a key press, so the starting column does not itself count
            // as a recent left or right move.
            popup.View().SetCurrentColumn(c.startColumn, false);
            for (const char* k = c.keys; *k; ++k) {
                if (*k == '.')
                    Frame(popup);
                else
                    Press(popup, *k == 'l' ? Ctl::kButtonLeft : Ctl::kButtonRight);
            }
            EXPECT_EQ(Column(popup.View()), c.column);
            // Drops the sounds of the preparing moves, so the check after the down press sees one
            // se002 and not several.
            Sounds();
            Press(popup, Ctl::kButtonDown);
            EXPECT_EQ(popup.GetFocus(), List::kFocusButtons);
            EXPECT_EQ(popup.GetCursorIndex(), c.button);
            EXPECT_EQ(Sounds(), Played{"se002"});
            EXPECT_STREQ(popup.GetDescription().textId, "MSG_Message");
            EXPECT_FALSE(popup.View().GetCurrentLine()->IsSelected()) << "the list loses the focus";
            // Armed to 2 and counted down once at the end of the frame.
            EXPECT_EQ(popup.GetCooldown(List::kBlockLeft), c.blockLeft);
            EXPECT_EQ(popup.GetCooldown(List::kBlockRight), c.blockRight);
        }
        StepHost();
    }
}

TEST_F(TogglePopupsTest, ReturningUpFromTheRightButtonHonoursARecentRightPress)
{
    struct Case {
        const char* what;
        bool rightFirst;
        int32_t column;
    };
    const Case cases[] = {{"up alone", false, 1}, {"right on the last button, then up", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            List popup;
            OpenList(popup);
            // Leaving from the right column puts the cursor on button 1, the starting point both
            // cases need.
            popup.View().SetCurrentColumn(2, false);
            Press(popup, Ctl::kButtonDown);
            ASSERT_EQ(popup.GetCursorIndex(), 1);
            Frame(popup);   // the left block of leaving from the right column runs out
            Frame(popup);
            if (c.rightFirst) {
                // The press does not move the cursor, but it is remembered for the following up
                // press: the list is then entered at column 2 instead of column 1.
                Press(popup, Ctl::kButtonRight);
                EXPECT_EQ(popup.GetCursorIndex(), 1) << "no wrap in the button row";
            }
            Press(popup, Ctl::kButtonUp);
            EXPECT_EQ(popup.GetFocus(), List::kFocusList);
            EXPECT_EQ(Column(popup.View()), c.column);
            EXPECT_TRUE(popup.View().GetCurrentLine()->IsSelected());
            EXPECT_TRUE(popup.View().GetCurrentElement()->IsFocused());
        }
        StepHost();
    }
}

TEST_F(TogglePopupsTest, ShoulderButtonsWrapTabsOnlyOnAFreshPress)
{
    List popup;
    OpenList(popup, 3);
    // A hold sends a repeat without a trigger. It may step through the tabs but not wrap, so at
    // tab 0 nothing changes and no sound is played.
    Hold(popup, kL);
    EXPECT_EQ(popup.GetTab(), 0) << "a held L stops at the first tab";
    EXPECT_EQ(Sounds(), Played{});
    Press(popup, kL);
    EXPECT_EQ(popup.GetTab(), 2);
    EXPECT_EQ(popup.View().GetPage(), 2);
    EXPECT_EQ(Sounds(), Played{"se002"});
    EXPECT_EQ(popup.GetInputDelay(), Ctl::kMoveDelay);
    // The tab change has armed the input delay. It is run out first, so that the held R is refused
    // because of the last tab and not because input is still blocked.
    Settle(popup);
    Hold(popup, kR);
    EXPECT_EQ(popup.GetTab(), 2) << "a held R stops at the last tab";
    Press(popup, kR);
    EXPECT_EQ(popup.GetTab(), 0);
}

TEST_F(TogglePopupsTest, StartCollectsTheValuesAndCancelLeavesThem)
{
    struct Case {
        int32_t key;
        int32_t answer;
        int32_t cursor;
        const char* sound;
        bool collected;
    };
    // Start acts as OK: it moves the cursor to button 1, answers 1 and collects the values. Cancel
    // goes to button 0, answers 0 and leaves the values empty. Both keys take the focus to the
    // button row and arm the same delay.
    const Case cases[] = {{List::kKeyStart, 1, 1, "se000", true}, {Ctl::kButtonCancel, 0, 0, "se001", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            List popup;
            OpenList(popup);
            Press(popup, Ctl::kButtonRight);
            // Switches on the middle toggle. The element changes at once, while GetValues stays
            // empty until the popup is confirmed.
            Press(popup, Ctl::kButtonDecide);
            EXPECT_TRUE(popup.View().GetCurrentElement()->IsOn());
            EXPECT_TRUE(popup.GetValues().empty()) << "changes apply on OK only";
            Sounds();
            Press(popup, c.key);
            EXPECT_EQ(popup.GetAnswer(), c.answer);
            EXPECT_EQ(popup.GetCursorIndex(), c.cursor);
            EXPECT_EQ(popup.GetFocus(), List::kFocusButtons);
            EXPECT_EQ(popup.GetInputDelay(), Ctl::kCancelDelay);
            EXPECT_EQ(Sounds(), Played{c.sound});
            if (c.collected)
                EXPECT_EQ(popup.GetValues(), (ToggleValues{{{false, true, false}}}));
            else
                EXPECT_TRUE(popup.GetValues().empty());
            RunToClose(popup);
        }
        StepHost();
    }
}

TEST_F(TogglePopupsTest, ExclusiveTabSwitchesEveryToggleOffAndApplyAtOnceCollects)
{
    List popup;
    std::vector<ToggleTabDesc> tabs = Tabs(1);
    tabs[0].kind = CmnPopupScrollView::kPageExclusive;
    // The last argument lists the toggles that start switched on, here in both groups, so the
    // exclusive page has something to switch off across group borders.
    tabs[0].groups = {MakeGroup(kToggleCheck, 3, 3, {0, 2}), MakeGroup(kToggleCheck, 2, 2, {1})};
    popup.SetText("MSG_Title", "MSG_Message", "MSG_Yes", "MSG_No");
    popup.SetupGroups(tabs, 0, CmnPopupScrollView::kFlagApplyAtOnce);
    OpenActive(popup);
    Press(popup, Ctl::kButtonRight);
    Press(popup, Ctl::kButtonDecide);
    EXPECT_EQ(Sounds(), (Played{"se002", "se000"}));
    // Deciding button 1 of the first group cleared 0 and 2 beside it and also button 1 of the
    // second group. The values are there without OK because of the apply-at-once flag.
    EXPECT_EQ(popup.GetValues(), (ToggleValues{{{false, true, false}, {false, false}}}));

    Press(popup, List::kKeyReset);
    // The cursor still stands on button 1 of the first group, which is off by default, so the
    // reset has to switch it off again.
    EXPECT_EQ(popup.View().GetCurrentElement()->IsOn(), false);
    std::vector<std::vector<std::vector<bool>>> states;
    // Reads the live states from the view, so this checks what the toggles show and not the values
    // collected earlier.
    popup.View().GetStates(states);
    EXPECT_EQ(states, (ToggleValues{{{true, false, true}, {false, true}}})) << "reset restores the defaults";
}

TEST_F(TogglePopupsTest, DownInsideTheListMovesRowsKeepingTheColumn)
{
    List popup;
    std::vector<ToggleTabDesc> tabs = Tabs(1);
    // Five buttons in three columns make a row of three and a row of two. Down from column 2 finds
    // no third button and stops at column 1, which is button 3 + 1 = 4.
    tabs[0].groups = {MakeGroup(kToggleCheck, 5, 3)};
    // Gives that one button a description, so the text shown proves which element the cursor
    // reached; elements without one show the popup's message.
    tabs[0].groups[0].buttons[4].description[0] = 'D';
    popup.SetText("MSG_Title", "MSG_Message", nullptr, nullptr);
    popup.SetupGroups(tabs, 0, 0);
    OpenActive(popup);
    popup.View().SetCurrentColumn(2, false);
    Press(popup, Ctl::kButtonDown);
    EXPECT_EQ(popup.GetFocus(), List::kFocusList) << "not on the last row yet";
    EXPECT_EQ(Column(popup.View()), 1) << "the second row has two buttons";
    EXPECT_STREQ(popup.GetDescription().textId, "D");
}

// ---- toggle select -------------------------------------------------------------------------

using Select = ToggleSelectPopupController;

class ToggleSelectTest : public OptionPopupTest {
protected:
    // One radio group of three (no mend): 0 selected, 1 locked, 2 not selectable; a second
    // group whose button 1 is the default.
    void OpenSelect(Select& popup, uint32_t flag)
    {
        ToggleGroupDesc first = MakeGroup(kToggleRadioUnchecked, 3, 3);
        first.buttons[0].initialOn = true;
        first.buttons[1].locked = true;
        first.buttons[2].selectable = false;
        ToggleGroupDesc second = MakeGroup(kToggleRadioUnchecked, 2, 2);
        // A default is separate from the initial mark: it is what the reset key picks, while the
        // selection at opening comes from the button with initialOn.
        second.buttons[1].defaultOn = true;
        popup.SetTitle("MSG_Pick");
        popup.SetGroups({first, second}, 1, flag);
        OpenActive(popup);
    }
};

TEST_F(ToggleSelectTest, LockedElementsIgnoreDecideAndUnselectableOnesBuzz)
{
    Select popup;
    OpenSelect(popup, 0);
    EXPECT_STREQ(popup.GetWindow()->GetLayoutName(), "ToggleSelectPopup");
    EXPECT_EQ(popup.View()->GetGuideCount(), 3u);
    EXPECT_FALSE(popup.IsDecideGreyed());

    // Moves onto the locked button 1. Its decide is ignored without a sound, in contrast to the
    // unselectable button 2, where the decide plays se008; in both cases the popup stays active.
    Press(popup, Ctl::kButtonRight);
    EXPECT_TRUE(popup.IsDecideGreyed()) << "locked";
    Press(popup, Ctl::kButtonDecide);
    EXPECT_EQ(popup.GetState(), Ctl::kStateActive);
    EXPECT_EQ(Sounds(), Played{"se002"}) << "only the move sounded";

    Press(popup, Ctl::kButtonRight);
    EXPECT_TRUE(popup.IsDecideGreyed()) << "not selectable";
    Sounds();
    Press(popup, Ctl::kButtonDecide);
    EXPECT_EQ(Sounds(), Played{"se008"});
    EXPECT_EQ(popup.GetState(), Ctl::kStateActive);
    EXPECT_FALSE(popup.View()->GetCurrentElement()->IsOn());

    Press(popup, Ctl::kButtonRight);   // a fresh press wraps to the first
    EXPECT_FALSE(popup.IsDecideGreyed());
    Sounds();
    // Button 0 was already on when the popup opened. Deciding it again is still a valid choice and
    // answers 1 with group 0, index 0.
    Press(popup, Ctl::kButtonDecide);
    EXPECT_EQ(Sounds(), Played{"se000"});
    EXPECT_EQ(popup.GetAnswer(), 1);
    EXPECT_EQ(popup.GetSelected().group, 0);
    EXPECT_EQ(popup.GetSelected().index, 0);
    RunToClose(popup);
}

TEST_F(ToggleSelectTest, ResetKeyDecidesTheDefaultWhereverTheCursorIs)
{
    Select popup;
    OpenSelect(popup, CmnPopupScrollView::kPageExclusive);
    EXPECT_EQ(popup.GetDefault().group, 1);
    EXPECT_EQ(popup.GetDefault().index, 1);
    // The cursor is still in the first group. The reset key picks the default in the second group
    // and decides it in the same press, so the answer is there without a further decide.
    Press(popup, List::kKeyReset);
    EXPECT_EQ(popup.GetAnswer(), 1);
    EXPECT_EQ(popup.GetSelected().group, 1) << "the exclusive page switched the first group's choice off";
    EXPECT_EQ(popup.GetSelected().index, 1);
    EXPECT_EQ(Sounds(), Played{"se000"});
    RunToClose(popup);
}

TEST_F(ToggleSelectTest, CancelAnswersZeroAndUnmarkedGroupsKeepTheSelection)
{
    Select popup;
    EXPECT_EQ(popup.GetSelected().group, 0);
    popup.SetTitle("MSG_Pick");
    ToggleGroupDesc marked = MakeGroup(kToggleCheck, 3, 3);
    // The marked button becomes the selection as soon as the groups are set, before the popup is
    // opened.
    marked.buttons[2].initialOn = true;
    popup.SetGroups({marked}, 1, 0);
    EXPECT_EQ(popup.GetSelected().index, 2);
    popup.SetTitle("MSG_Pick");
    // Sets the groups a second time on the same controller, now without a mark, so index 2 can
    // only come from the call before.
    popup.SetGroups({MakeGroup(kToggleCheck, 3, 3)}, 1, 0);
    EXPECT_EQ(popup.GetSelected().index, 2) << "no mark: the previous position stays";

    OpenActive(popup);
    Press(popup, Ctl::kButtonCancel);
    EXPECT_EQ(popup.GetAnswer(), 0);
    EXPECT_EQ(Sounds(), Played{"se001"});
    EXPECT_EQ(popup.GetInputDelay(), Ctl::kCancelDelay);
    // Runs the frames until the window is given up, so the popup is closed before it goes out of
    // scope.
    RunToClose(popup);
}

} // namespace
