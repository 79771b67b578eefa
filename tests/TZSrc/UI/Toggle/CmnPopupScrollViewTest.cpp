// The toggle scroll view: groups flowed into lines of fixed-width buttons, header and line
// margins, line cursors, states, resets and the lines without buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "../UIWidgetSupport.h"
#include "ToggleGroupSupport.h"
#include "TZSrc/UI/Toggle/CmnPopupScrollView.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "platform/Math.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::Common::UI;

// The indexes in `on` name the buttons that start switched on; left out, the whole group starts
// off.
ToggleGroupDesc Group(int32_t kind, int32_t count, int32_t perLine, std::initializer_list<int> on = {})
{
    return toggletest::MakeGroup(kind, count, perLine, on);
}

class CmnPopupScrollViewTest : public uitest::WidgetTest {
protected:
    // A view whose list is `width` wide (no background image, so nothing is taken off but
    // the bar).
    void Init(float width, bool headers)
    {
        const UIPoint size{width + kScrollBarWidth, 400};
        view.Init(&size, headers, false);
    }
    std::vector<game_ToggleButtonLineElement*> Lines() const
    {
        std::vector<game_ToggleButtonLineElement*> out;
        for (auto* l : view.GetCurrentPage()->lines)
            if (l)
                out.push_back(l);
        return out;
    }
    test_support::ReportFolder reports;
    CmnPopupScrollView view;
};

// Five buttons at two per line give lines of 2, 2 and 1, and the last line begins at button 4. Two
// columns of 240 fit into the 496 of list width with 16 left over.
TEST_F(CmnPopupScrollViewTest, FlowsFixedWidthButtonsIntoLines)
{
    Init(496, true);
    view.AddPage({Group(kToggleCheck, 5, 2)}, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->GetButtons().size(), 2u);
    EXPECT_EQ(lines[1]->GetButtons().size(), 2u);
    EXPECT_EQ(lines[2]->GetButtons().size(), 1u);
    EXPECT_EQ(lines[2]->GetFirst(), 4u);
    for (const auto& b : view.GetButtons())
        EXPECT_FLOAT_EQ(b->GetWidth(), 240);
}

TEST_F(CmnPopupScrollViewTest, HeadersTakeMarginsAndWithoutThemLinesMoveDown)
{
    Init(496, true);
    view.AddPage({Group(kToggleCheck, 1, 1), Group(kToggleCheck, 1, 1)}, 7);
    const ToggleButtonPage* page = view.GetCurrentPage();
    EXPECT_EQ(page->flag, 7);
    // Each group adds a header entry and a button line, in that order, so headers sit at 0 and 2
    // and buttons at 1 and 3. The cursor list runs parallel to the lines and is null at the same
    // places.
    ASSERT_EQ(page->lines.size(), 4u);
    EXPECT_EQ(page->lines[0], nullptr);
    EXPECT_EQ(page->cursors[2], nullptr);
    EXPECT_FLOAT_EQ(page->groups[0].header->GetTopMargin(), 0);
    // Only a header that follows another group is pushed down; the first one stays at the top.
    EXPECT_FLOAT_EQ(page->groups[1].header->GetTopMargin(), 30);
    EXPECT_FLOAT_EQ(Lines()[0]->GetTopOffset(), 0);
    // The cursor starts on the first line, not the header.
    EXPECT_EQ(view.GetCurrentLine(), Lines()[0]);
    EXPECT_EQ(Lines()[1]->elementIndex, 3u);

    // The headed page is cleared before the view is set up again, so the count below covers just
    // the two lines of the new page.
    view.Clear();
    Init(496, false);
    view.AddPage({Group(kToggleCheck, 1, 1), Group(kToggleCheck, 1, 1)}, 0);
    EXPECT_EQ(view.GetCurrentPage()->lines.size(), 2u);
    // Without a header above it, each line carries its own top offset instead of the 0 seen in the
    // headed layout.
    for (auto* line : Lines())
        EXPECT_FLOAT_EQ(line->GetTopOffset(), 5.333336f);
}

TEST_F(CmnPopupScrollViewTest, LineCursorWrapsBackwardsAndStatesAreBitsPerGroup)
{
    Init(900, true);
    view.AddPage({Group(kToggleCheck, 3, 3)}, 0);
    game_ToggleButtonLineElement* line = view.GetCurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsSelected());
    LineCursorRecord* record = view.GetCurrentLineCursor();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->positions, (std::vector<int32_t>{0, 1, 2}));
    // The arguments are the old and the new position. A new position of -1 wraps to the last of
    // the three buttons, index 2, and the focus moves along with the cursor.
    record->onChange(0, -1);
    EXPECT_EQ(line->GetCursor(), 2u);
    EXPECT_TRUE(line->GetButtons()[2]->IsFocused());
    EXPECT_FALSE(line->GetButtons()[0]->IsFocused());

    EXPECT_TRUE(line->PressFocused());
    // Button 2 has just been pressed; moving from 2 to 0 and pressing again leaves 0 and 2 on with
    // 1 untouched, which gives the bits true, false, true.
    line->MoveCursor(2, 0);
    line->PressFocused();
    std::vector<std::vector<std::vector<bool>>> states;
    view.GetStates(states);
    ASSERT_EQ(states.size(), 1u);
    // States are nested as page, group, button, so this reads the first group of the first page.
    EXPECT_EQ(states[0][0], (std::vector<bool>{true, false, true}));

    // No button in this group has a default of on, so the reset must switch off both that were
    // pressed.
    view.ResetAllToDefaults();
    view.GetStates(states);
    EXPECT_EQ(states[0][0], (std::vector<bool>{false, false, false}));
    view.ResetCursors();
    EXPECT_EQ(line->GetCursor(), 0u);
}

TEST_F(CmnPopupScrollViewTest, FindLineCountsButtonsAcrossTheGroupsLines)
{
    Init(496, true);
    view.AddPage({Group(kToggleRadio, 5, 2, {0})}, 0);
    game_ToggleButtonLineElement* line = nullptr;
    LineCursorRecord* record = nullptr;
    // Button 3 is on the second line, which holds buttons 2 and 3, so the line found starts at 2.
    // The assertion stops the test on failure, because the line pointer would still be null when
    // it is used next.
    ASSERT_TRUE(view.FindLine(0, 0, 3, &line, &record));
    EXPECT_EQ(line->GetFirst(), 2u);
    EXPECT_NE(record, nullptr);
    // Index 5 is one past the last of the five buttons; the lookup fails and does not settle for
    // the nearest line.
    EXPECT_FALSE(view.FindLine(0, 0, 5, &line, &record));
    EXPECT_FALSE(view.FindLine(1, 0, 0, &line, &record));
}

TEST_F(CmnPopupScrollViewTest, LinesWithoutButtonsIgnoreMovesAndAnswerNoButton)
{
    Init(496, true);
    // There are two ways to end up without buttons: a count of zero, and a kind of 9, for which no
    // button is made although the descriptor holds three. Each group still gets a line, so the
    // line's methods have to cope with an empty button list.
    view.AddPage({Group(kToggleRadio, 0, 2), Group(9, 3, 1)}, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (game_ToggleButtonLineElement* line : lines) {
        EXPECT_TRUE(line->GetButtons().empty());
        // With no buttons there is no last column to wrap or clamp to, so both a negative and a
        // too large target must be ignored.
        line->MoveCursor(0, -1);
        line->MoveCursor(0, 5);
        line->SetSelect(true);
        EXPECT_FALSE(line->IsFocusedOn());
        EXPECT_FALSE(line->IsFocusedEnabled());
        EXPECT_EQ(line->GetFocusedDescription(), nullptr);
        EXPECT_EQ(line->GetFocusedIndex(), -1);
        EXPECT_FALSE(line->PressFocused());
    }
    EXPECT_TRUE(view.GetButtons().empty());
    EXPECT_NE(reports.Log().find("has no buttons"), std::string::npos);
}

TEST_F(CmnPopupScrollViewTest, DrawingPutsTheListBelowTheFrameCornerInsideTheMask)
{
    Init(496, true);
    view.AddPage({Group(kToggleCheck, 2, 2)}, 0);
    // Commands queued during setup are thrown away, so the first one read below is the first one
    // of the draw.
    uitest::TakeCommands();
    const plat::math::Matrix world = plat::math::Translation(100, 50, 0);
    view.Draw(world, 0xFFFFFFFFu);
    const auto commands = uitest::TakeCommands();
    ASSERT_FALSE(commands.empty());
    // The whole-screen mask reset goes first.
    EXPECT_EQ(commands.front().As<RC_Rect>().stencil, kMaskRectMode);

    CmnPopupScrollView empty;
    // A view that was never given a page draws nothing, not even the mask reset.
    empty.Draw(world, 0xFFFFFFFFu);
    EXPECT_TRUE(uitest::TakeCommands().empty());
}

TEST_F(CmnPopupScrollViewTest, PopupSettingsSizeFlagsExclusivePagesAndGuides)
{
    view.SetViewSize({496 + kScrollBarWidth, 300}, 0, 1);
    EXPECT_FALSE(view.ShowsHeaders());
    EXPECT_EQ(view.GetParam().wrap, 1);
    // The scroll bar's width is taken off the size passed in, which leaves 496 for the list.
    EXPECT_FLOAT_EQ(view.GetParam().viewWidth, 496);
    view.SetFlag(CmnPopupScrollView::kFlagApplyAtOnce);
    EXPECT_TRUE(view.AppliesAtOnce());
    view.AddPage({Group(kToggleCheck, 2, 2, {0, 1})}, CmnPopupScrollView::kPageExclusive);
    view.AddPage({Group(kToggleCheck, 2, 2, {1})}, 0);
    // The answer comes from the current page's flag. Adding the second page does not switch to it,
    // so the exclusive first page is still the one asked about.
    EXPECT_TRUE(view.IsCurrentGroupExclusive());
    view.SetPage(1);
    EXPECT_FALSE(view.IsCurrentGroupExclusive());
    // Page 1 is current at this point, yet the buttons of page 0 must go off as well.
    view.SwitchAllOff();
    std::vector<std::vector<std::vector<bool>>> states;
    view.GetStates(states);
    EXPECT_EQ(states[0][0], (std::vector<bool>{false, false}));
    EXPECT_EQ(states[1][0], (std::vector<bool>{false, false}));

    // Taking the focus from the list deselects the line but keeps it current, so giving the focus
    // back selects the same line again.
    view.SetListFocus(false);
    EXPECT_FALSE(view.GetCurrentLine()->IsSelected());
    view.SetListFocus(true);
    EXPECT_TRUE(view.GetCurrentLine()->IsSelected());

    ASSERT_NE(view.AddGuide("GB_Default", 12, 3, 0), nullptr);
    view.AddGuide("GB_Close", 2, 3, 0);
    EXPECT_EQ(view.GetGuideCount(), 2u);
    EXPECT_EQ(view.GetGuide(2), nullptr);
}

TEST_F(CmnPopupScrollViewTest, CurrentElementCarriesItsMarks)
{
    Init(900, true);
    ToggleGroupDesc music = Group(kToggleBgm, 3, 3, {0});
    // The starting state and the default are pulled apart on purpose: button 0 is on but not the
    // default, and button 1 is the default but off. Marks that mixed up the two would show in the
    // table below.
    music.buttons[0].defaultOn = false;
    music.buttons[1].defaultOn = true;
    music.buttons[1].locked = true;
    music.buttons[2].selectable = false;
    view.AddPage({Group(kToggleCheck, 1, 1), music}, 0);
    ASSERT_TRUE(view.SelectElement(1, 0));

    struct Case {
        int32_t index;
        bool selected, isDefault, locked, selectable;
    };
    const Case cases[] = {
        {0, true, false, false, true},
        {1, false, true, true, true},
        {2, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Locked and unselectable elements can still be moved to; the marks report their condition
        // and do not bar the cursor.
        ASSERT_TRUE(view.SelectElement(1, c.index));
        int32_t group = -1, index = -1;
        ASSERT_TRUE(view.GetCurrentPosition(&group, &index));
        EXPECT_EQ(group, 1);
        EXPECT_EQ(index, c.index);
        const CmnPopupScrollView::ElementMarks marks = view.GetCurrentMarks();
        EXPECT_EQ(marks.selected, c.selected);
        EXPECT_EQ(marks.isDefault, c.isDefault);
        EXPECT_EQ(marks.locked, c.locked);
        EXPECT_EQ(marks.selectable, c.selectable);
        EXPECT_FALSE(marks.preview);
    }

    // One preview at a time in a music group; clearing takes every mark off.
    view.ToggleCurrentPreview();
    EXPECT_TRUE(view.GetCurrentMarks().preview);
    view.SelectElement(1, 0);
    view.ToggleCurrentPreview();
    EXPECT_TRUE(view.GetCurrentMarks().preview);
    // The view's button list runs across groups: the check button is 0 and the music buttons are 1
    // to 3, so index 3 is element 2 of the music group.
    EXPECT_FALSE(view.GetButtons()[3]->IsPlaying());
    view.ClearPreview();
    EXPECT_FALSE(view.GetCurrentMarks().preview);

    // The header is no element; a position past the group finds nothing.
    EXPECT_FALSE(view.SelectElement(1, 3));
    EXPECT_FALSE(view.SelectElement(2, 0));
    CmnPopupScrollView empty;
    EXPECT_FALSE(empty.GetCurrentMarks().selectable);
    // With no page the call returns false before it needs its output pointers, so null is accepted
    // here.
    EXPECT_FALSE(empty.GetCurrentPosition(nullptr, nullptr));
}

TEST_F(CmnPopupScrollViewTest, SelectingAnElementFocusesItOnItsLine)
{
    Init(496, true);
    view.AddPage({Group(kToggleCheck, 5, 2)}, 0);
    // Button 3 lies on the line that starts at 2, so its column is 3 - 2 = 1. The line's cursor
    // and the cursor record must agree on that.
    ASSERT_TRUE(view.SelectElement(0, 3));
    game_ToggleButtonLineElement* line = view.GetCurrentLine();
    EXPECT_EQ(line->GetFirst(), 2u);
    EXPECT_EQ(line->GetCursor(), 1u);
    EXPECT_EQ(view.GetCurrentLineCursor()->current, 1);
    EXPECT_TRUE(view.GetCurrentElement()->IsFocused());
    EXPECT_FALSE(Lines()[0]->IsSelected());

    // Columns: a step past the end wraps or stays, as asked.
    EXPECT_FALSE(view.MoveCurrentColumn(1, false));
    EXPECT_TRUE(view.MoveCurrentColumn(1, true));
    EXPECT_EQ(line->GetCursor(), 0u);
    // Without wrapping, column 7 is held to the last one, 1. With wrapping, column 2 on a line of
    // two comes round to 0 further down.
    EXPECT_TRUE(view.SetCurrentColumn(7, false));
    EXPECT_EQ(line->GetCursor(), 1u);
    EXPECT_FALSE(view.SetCurrentColumn(-1, true)) << "-1 wraps to the last column, where the cursor is";
    EXPECT_TRUE(view.SetCurrentColumn(2, true));
    EXPECT_EQ(line->GetCursor(), 0u);
}

} // namespace
