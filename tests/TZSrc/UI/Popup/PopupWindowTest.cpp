// The popup window record and its rows: the row limit, cursor wrap and scrolling, value
// stepping of range and choice rows, the gauge, the reset defaults; and the popup info's
// text lines and buttons.
#include <cmath>
#include <cstring>

#include "PopupTestSupport.h"
#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"

namespace {

using namespace popuptest;

using PopupWindowTest = PopupTest;

// Calls the window record, its rows, the popup info and the button item directly, without a
// controller or host frames, and reads the results back through getters and public row fields.
// Window() hands out slot 0 of the shared pool, which the fixture resets around a test, so a test
// starts from default rows. Rows are reached by index or by id; FillRows keeps the two in step by
// giving row i the id 100 + i. Tests that run several cases on the same window have to reset it or
// overwrite the row state themselves, because earlier rows and values stay.
CmnPopupWindow& Window() { return *GetPopupWindow(0); }

// Packs the node's four colour properties, floats from 0 to 1, into one ARGB number. Rounding
// matters for values between two bytes: 0.5 * 255 is 127.5 and becomes 0x80.
uint32_t ColourOf(const game_UIObject& node)
{
    uint32_t argb = 0;
    // The order of this list is the byte order: alpha goes in first and is shifted up three more
    // times, so it ends in the top byte.
    for (int32_t p : {kPropColorA, kPropColorR, kPropColorG, kPropColorB})
        argb = (argb << 8) | uint32_t(std::lround(node.GetPropertyValue(p) * 255.0f));
    return argb;
}

void FillRows(CmnPopupWindow& window, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        window.AddItemWithId("Row", 100 + i);
}

TEST_F(PopupWindowTest, TheHundredAndFirstRowIsRefused)
{
    CmnPopupWindow& window = Window();
    for (int32_t i = 0; i < CmnPopupWindow::kMaxItems; ++i)
        ASSERT_TRUE(window.AddItem("Row", nullptr)) << i;
    EXPECT_FALSE(window.AddItem("Extra", nullptr));
    // The call by id reports nothing back, so its refusal is shown by the unchanged count and by
    // id 7 not being found.
    window.AddItemWithId("Extra", 7);
    EXPECT_EQ(window.GetItemCount(), 100);
    // The span is the distance from the first visible row to the last, not a number of rows: 100
    // rows give 99.
    EXPECT_EQ(window.GetVisibleSpan(), 99);
    EXPECT_EQ(window.FindItemById(7), nullptr);
}

TEST_F(PopupWindowTest, CursorWrapsAndScrolls)
{
    struct Case {
        const char* what;
        int32_t count, span, scrollTop, lastVisible, cursor;
        bool next;
        int32_t wantCursor, wantTop, wantLast;
    };
    // With span 3 the window shows four rows. Going back from row 0 of 10 lands on 9, so the last
    // visible row is 9 and the top is 9 - 3 = 6; stepping on from row 3 makes 4 the last row and 1
    // the top.
    const Case cases[] = {
        {"next from the last of 5 with span 4", 5, 4, 0, 4, 4, true, 0, 0, 4},
        {"prev from the first of 10 with span 3", 10, 3, 0, 3, 0, false, 9, 6, 9},
        {"next past the visible rows scrolls", 10, 3, 0, 3, 3, true, 4, 1, 4},
        {"prev above the visible rows scrolls", 10, 3, 4, 7, 4, false, 3, 3, 6},
        {"next from the last of 10 with span 3", 10, 3, 6, 9, 9, true, 0, 0, 3},
    };
    for (const Case& c : cases) {
        CmnPopupWindow& window = Window();
        // FillRows appends to what is there; without the reset the second case would run on 5 + 10
        // rows and wrap at the wrong place.
        window.Reset();
        FillRows(window, c.count);
        // Set after the rows are added, since adding rows also changes the span. The scroll
        // position and cursor then describe the exact starting point of the case.
        window.SetVisibleSpan(c.span);
        window.SetScrollTop(c.scrollTop);
        window.SetLastVisible(c.lastVisible);
        window.SetCursor(c.cursor);
        c.next ? window.CursorNext() : window.CursorPrev();
        EXPECT_EQ(window.GetCursor(), c.wantCursor) << c.what;
        EXPECT_EQ(window.GetScrollTop(), c.wantTop) << c.what;
        EXPECT_EQ(window.GetLastVisible(), c.wantLast) << c.what;
    }
}

TEST_F(PopupWindowTest, ValueKeysStepRangesAndNamedChoices)
{
    CmnPopupWindow& window = Window();
    FillRows(window, 4);
    // The arguments are id, value, minimum, maximum and gauge length. The value starts at its
    // maximum 10, so one step forward wraps to 2 and one step back returns to 10.
    window.SetRangeById(100, 10, 2, 10, 300);
    window.SetCursor(0);
    EXPECT_TRUE(window.NextValue());
    EXPECT_EQ(window.GetItemValue(0), 2);
    EXPECT_TRUE(window.PrevValue());
    EXPECT_EQ(window.GetItemValue(0), 10);

    // Names only in slots 0 and 3.
    window.AddChoiceWithValueAt(1, "ChoiceA", 5);
    window.AddChoiceAt(1, "ChoiceB");
    window.AddChoiceAt(1, "ChoiceC");
    window.AddChoiceAt(1, "ChoiceD");
    CCmnWindowItemBox& row = window.GetItem(1);
    // Blanking the two middle names leaves a gap that stepping has to jump over: from slot 0 the
    // next stop is 3, and back again.
    row.choiceNames[1][0] = row.choiceNames[2][0] = '\0';
    window.SetCursor(1);
    window.SetItemValue(1, 3);
    EXPECT_TRUE(window.NextValue());
    EXPECT_EQ(row.choice, 0) << "3 wraps through 4..100 to 0";
    EXPECT_TRUE(window.NextValue());
    EXPECT_EQ(row.choice, 3);
    EXPECT_TRUE(window.PrevValue());
    EXPECT_EQ(row.choice, 0);
    EXPECT_EQ(row.choiceValues[0], 5);

    struct Case {
        const char* what;
        uint32_t flags;
        bool changes;
    };
    const Case cases[] = {
        {"locked range", CCmnWindowItemBox::kFlagRange | CCmnWindowItemBox::kFlagLocked, false},
        {"check box", CCmnWindowItemBox::kFlagChoicesFixed, false},
        {"range", CCmnWindowItemBox::kFlagRange, true},
    };
    window.SetCursor(2);
    for (const Case& c : cases) {
        // Replaces the whole flag word, so nothing of the case before remains. Row 2 was given no
        // limits of its own; the plain range steps within the defaults, whose maximum is 1.
        window.GetItem(2).flags = c.flags;
        EXPECT_EQ(window.NextValue(), c.changes) << c.what;
    }
    window.SetCursor(3);
    EXPECT_FALSE(window.NextValue()) << "a choice row without names";
    // The search for the next name must end even when it starts from an index that no slot has and
    // finds no name on the way.
    window.GetItem(3).choice = 5000;   // set from outside the slots: still ends
    EXPECT_FALSE(window.NextValue());
    window.SetCursor(50);
    EXPECT_FALSE(window.NextValue()) << "an empty row";
}

TEST_F(PopupWindowTest, RowsByIdKeepTheirSavedAndInitialCopies)
{
    CmnPopupWindow& window = Window();
    FillRows(window, 3);
    window.AddChoiceById("First", 101);
    window.AddChoiceById("Second", 101);
    window.SetItemValueById(1, 101);
    window.SaveValueById(101);
    // The current choice is 1 and was saved as 1, while the committed copy is now 0. That
    // difference makes the row count as changed; the saved copy stays as it was.
    window.SetCommittedValueById(101, 0);
    const CCmnWindowItemBox& row = window.GetItem(1);
    EXPECT_EQ(row.savedChoice, 1);
    EXPECT_TRUE(row.flags & CCmnWindowItemBox::kFlagValueSaved);
    EXPECT_TRUE(row.IsChoiceChanged());
    EXPECT_STREQ(row.GetChoiceName(), "Second");
    EXPECT_EQ(row.GetChoiceNameAt(2), nullptr);

    window.SetRangeById(102, 5, 0, 10, 300);
    window.SetCommittedValueById(102, 5);
    EXPECT_FALSE(window.GetItem(2).IsValueChanged());
    // Half of the range 0 to 10 at a full length of 300 gives 150.
    EXPECT_EQ(window.GetItem(2).GetGaugeLength(), 150);
    // Minimum and maximum are equal here, so there is no range to divide by; the gauge has to come
    // out as 0.
    window.SetRangeById(102, 5, 4, 4, 300);
    EXPECT_EQ(window.GetItem(2).GetGaugeLength(), 0);

    window.SetItemValueById(9, 999);   // no such id: nothing
    EXPECT_EQ(window.GetItemValue(200), 0);

    char longName[40];
    // Builds a name of 39 characters. The row keeps 31 of them, so a longer name is cut and still
    // ends with a terminator.
    std::memset(longName, 'x', sizeof longName - 1);
    longName[39] = '\0';
    window.AddChoiceAt(0, longName);
    EXPECT_EQ(std::strlen(window.GetItem(0).choiceNames[0]), 31u);
}

TEST_F(PopupWindowTest, ChoicesPastTheHundredAndFirstAreIgnored)
{
    CmnPopupWindow& window = Window();
    FillRows(window, 1);
    for (int32_t i = 0; i < CCmnWindowItemBox::kMaxChoices; ++i)
        window.AddChoiceWithValueAt(0, "Choice", i);
    // The slots 0 to 100 are full, each holding its own index as value. Slot 100 still reading 100
    // shows that the extra choice did not overwrite the last one.
    window.AddChoiceWithValueAt(0, "Extra", 999);
    for (int32_t i = 0; i < CCmnWindowItemBox::kMaxChoices; ++i)
        EXPECT_STREQ(window.GetItem(0).choiceNames[i], "Choice");
    EXPECT_EQ(window.GetItem(0).choiceValues[100], 100);
}

TEST_F(PopupWindowTest, ResetRestoresEveryRowsDefaults)
{
    CmnPopupWindow& window = Window();
    FillRows(window, 5);
    // Everything up to the reset dirties the record on purpose, partly through setters and partly
    // by writing row fields directly. Setting a layout also moves the window to its opening state.
    window.SetLayout("NoticePopup", 9);
    window.SetRange(3, 7, 1, 9, 100);
    window.GetItem(4).pictureHandle = 12;
    window.GetItem(4).pictureScale = 3.0f;
    window.SetCursor(4);
    window.PopupInfo().flags = 0xFF;
    window.PopupInfo().AddTextItem();
    EXPECT_TRUE(window.IsOpening());
    EXPECT_STREQ(window.GetLayoutName(), "NoticePopup");
    window.Reset();
    EXPECT_TRUE(window.IsFree());
    EXPECT_EQ(window.GetResource(), -1);
    EXPECT_STREQ(window.GetLayoutName(), "");
    EXPECT_EQ(window.GetItemCount(), 0);
    EXPECT_EQ(window.GetCursor(), 0);
    EXPECT_EQ(window.PopupInfo().flags, 0u);
    EXPECT_EQ(window.PopupInfo().GetTextCount(), 0);
    EXPECT_STREQ(window.PopupInfo().ExtraUIRoot().GetName(), "ExtraUIRoot");
    // Runs over the full capacity, not over the five rows added, because GetItem also reaches rows
    // beyond the count and a later AddItem would take them over as they are.
    for (int32_t i = 0; i < CmnPopupWindow::kMaxItems; ++i) {
        const CCmnWindowItemBox& row = window.GetItem(i);
        EXPECT_EQ(row.maximum, 1) << i;
        EXPECT_EQ(row.cellStyle, 0) << i;
        EXPECT_EQ(row.pictureHandle, -1) << i;
        EXPECT_EQ(row.pictureWidth, 0u) << i;
        EXPECT_EQ(row.pictureHeight, 0u) << i;
        EXPECT_EQ(row.pictureScale, 1.0f) << i;
        EXPECT_EQ(row.pictureYFactor, 1.0f) << i;
        EXPECT_EQ(row.flags, 0u) << i;
        EXPECT_EQ(row.kind, 0) << i;
    }
}

TEST_F(PopupWindowTest, PopupInfoTextLinesAndButtons)
{
    CCmnPopupInfo info;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(info.AddTextItem(), i);
    info.GetTextItem(3)->SetText("Fourth", 0, 1);
    EXPECT_EQ(info.AddTextItem(), -1);
    EXPECT_STREQ(info.GetTextItem(3)->Text().GetTextID(), "Fourth") << "a fifth line leaves the fourth alone";
    info.ResetTexts();
    info.AddTextItem();
    info.AddTextItem();
    EXPECT_EQ(info.GetTextItem(3), nullptr);
    EXPECT_NE(info.GetTextItem(1), nullptr);
    EXPECT_EQ(ColourOf(info.GetTextItem(1)->Text()), CCmnPopupTextItem::kDefaultColour);
    EXPECT_EQ(info.GetTextItem(1)->Text().GetLineHeight(), CCmnPopupTextItem::kDefaultLineHeight);

    CCmnPopupTextProperty property;
    property.SetTextId("Message");
    property.value = 42;
    property.flag = 0;
    info.GetTextItem(0)->ApplyProperty(property);
    EXPECT_STREQ(info.GetTextItem(0)->Text().GetTextID(), "Message");

    info.CreateButtons(2);
    CCmnPopupButtonItem* a = info.NextButton();
    CCmnPopupButtonItem* b = info.NextButton();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(info.NextButton(), nullptr) << "past the capacity";
    // Hangs a button under the root so that Reset has a child to detach. The pointers a and b are
    // not used after that call, as the buttons may be gone.
    info.ExtraUIRoot().AddChild(a);
    info.Reset();
    EXPECT_EQ(info.GetButtonCapacity(), 0);
    EXPECT_EQ(info.ExtraUIRoot().GetChildCount(), 0u);
}

TEST_F(PopupWindowTest, ButtonAnswersByTypeAndStopsAnimatingAtTheLastFrame)
{
    const struct {
        int32_t type, answer;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    // The answer follows from the type alone; a new button per case keeps state from carrying
    // over.
    for (const auto& c : cases) {
        CCmnPopupButtonItem button;
        button.SetType(c.type);
        EXPECT_EQ(button.GetAnswer(), c.answer) << "type " << c.type;
    }
    CCmnPopupButtonItem button;
    EXPECT_FALSE(button.IsAnimating());
    button.OnDecide(0);
    EXPECT_TRUE(button.IsAnimating());
    // The limit of 200 turns an animation that does not end into a failed check instead of a
    // hanging test. Afterwards the frame rests at the full length and has not gone back to 0.
    for (int32_t i = 0; i < 200 && button.IsAnimating(); ++i)
        button.UpdateTree();
    EXPECT_FALSE(button.IsAnimating());
    EXPECT_EQ(button.GetAnimationFrame(), button.GetAnimationLength());
}

} // namespace
