// The list cursor on scripted pads (the headless pad of the menu pad, pad 0): the fresh-press
// rule at both ends, wrapping and clamping, page moves that stop on the ends, the
// horizontal mode, the byte form, and lists of one and of no items.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

using Scene::Common::UI::ByteListCursor;
using Scene::Common::UI::ListCursor;
namespace pi = plat::input;

class ListCursorTest : public input_test::KeyControlerTest {
protected:
    // One frame with these buttons held on the menu pad, then the cursor's update.
    template <class Cursor>
    bool Step(Cursor& cursor, uint16_t buttons)
    {
        Pad(0, buttons);
        Frame();
        return cursor.Update(GAME_MENU_PAD, "");
    }
    template <class Cursor>
    void Watch(Cursor& cursor)
    {
        cursor.onChanged = [this](int32_t from, int32_t to) { moves.emplace_back(from, to); };
    }
    static ListCursor Vertical(int32_t count, bool wrap, int32_t pageSize = 0, bool pageKeys = false)
    {
        ListCursor c;
        std::vector<int32_t> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(100 + i);
        c.SetItems(items);
        c.wrap = wrap;
        c.pageSize = pageSize;
        c.pageKeys = pageKeys;
        return c;
    }

    std::vector<std::pair<int32_t, int32_t>> moves;
};

TEST_F(ListCursorTest, AHeldKeyStopsAtTheEndAndAFreshPressWraps)
{
    ListCursor c = Vertical(3, true);
    Watch(c);
    // Down held for 40 frames: the first press and the repeats walk to the end and stop.
    for (int i = 0; i < 40; ++i)
        Step(c, pi::kPadDpadDown);
    EXPECT_EQ(c.current, 2);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}}));
    moves.clear();
    Step(c, 0);
    EXPECT_TRUE(Step(c, pi::kPadDpadDown));
    EXPECT_EQ(c.current, 0);
    EXPECT_EQ(c.CurrentItem(), 100);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    // Up from the first item, held: only the fresh press steps past the end.
    moves.clear();
    Step(c, 0);
    for (int i = 0; i < 12; ++i)   // the press, then one repeat (after 8 frames, then every 4th)
        Step(c, pi::kPadDpadUp);
    EXPECT_EQ(c.current, 1);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 1}}));
}

TEST_F(ListCursorTest, WithoutWrapAFreshPressAtAnEndMovesNothing)
{
    ListCursor c = Vertical(4, false);
    c.current = 3;
    Watch(c);
    EXPECT_FALSE(Step(c, pi::kPadDpadDown));
    EXPECT_EQ(c.current, 3);
    Step(c, 0);
    c.current = 0;
    EXPECT_FALSE(Step(c, pi::kPadDpadUp));
    EXPECT_EQ(c.current, 0);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(c.MoveBy(-7), 0);
    EXPECT_EQ(c.MoveBy(9), 3);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
}

TEST_F(ListCursorTest, PagesStopOnTheEndsAndOnlyAFreshPressAtAnEndSteps)
{
    ListCursor c = Vertical(5, true, 5, true);
    c.current = 2;
    Watch(c);
    EXPECT_TRUE(Step(c, pi::kPadDpadRight));   // a page of 5 from 2 stops on the last
    EXPECT_EQ(c.current, 4);
    for (int i = 0; i < 12; ++i)               // held on the last item: no move
        Step(c, pi::kPadDpadRight);
    EXPECT_EQ(c.current, 4);
    Step(c, 0);
    EXPECT_TRUE(Step(c, pi::kPadDpadRight));   // fresh at the last: one step, wrapping
    EXPECT_EQ(c.current, 0);
    Step(c, 0);
    EXPECT_TRUE(Step(c, pi::kPadDpadLeft));    // fresh at the first: one step back
    EXPECT_EQ(c.current, 4);
    Step(c, 0);
    c.pageSize = 2;
    EXPECT_TRUE(Step(c, pi::kPadDpadLeft));
    EXPECT_EQ(c.current, 2);
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{2, 4}, {4, 0}, {0, 4}, {4, 2}}));
    // Page keys off: left and right do nothing in vertical mode.
    c.pageKeys = 0;
    Step(c, 0);
    EXPECT_FALSE(Step(c, pi::kPadDpadLeft));
    EXPECT_FALSE(Step(c, pi::kPadDpadRight));
}

TEST_F(ListCursorTest, HorizontalModeStepsWithLeftAndRightOnly)
{
    ListCursor c = Vertical(3, true);
    c.mode = ListCursor::kHorizontal;
    Watch(c);
    EXPECT_FALSE(Step(c, pi::kPadDpadDown));
    EXPECT_TRUE(Step(c, pi::kPadDpadLeft));    // fresh at 0: wraps to the last
    EXPECT_EQ(c.current, 2);
    for (int i = 0; i < 30; ++i)
        Step(c, pi::kPadDpadLeft);             // held: walks to 0 and stays
    EXPECT_EQ(c.current, 0);
    Step(c, 0);
    EXPECT_TRUE(Step(c, pi::kPadDpadRight));
    EXPECT_EQ(c.current, 1);
    // Left wins over right in the same frame.
    Step(c, 0);
    EXPECT_TRUE(Step(c, pi::kPadDpadLeft | pi::kPadDpadRight));
    EXPECT_EQ(c.current, 0);
    // Another mode reads no keys.
    c.mode = 2;
    Step(c, 0);
    EXPECT_FALSE(Step(c, pi::kPadDpadRight));
}

TEST_F(ListCursorTest, OneItemAndNoItemsCallNothing)
{
    ListCursor one = Vertical(1, true, 5, true);
    Watch(one);
    for (uint16_t key : {pi::kPadDpadUp, pi::kPadDpadDown, pi::kPadDpadLeft, pi::kPadDpadRight}) {
        Step(one, 0);
        EXPECT_FALSE(Step(one, key));
    }
    EXPECT_EQ(one.MoveBy(0), 0);
    EXPECT_EQ(one.MoveBy(-3), 0);
    EXPECT_TRUE(moves.empty());

    // An empty list keeps position 0 whatever is asked of it.
    ListCursor none = Vertical(0, true, 5, true);
    Watch(none);
    none.current = 3;
    EXPECT_EQ(none.MoveBy(1), 0);
    for (uint16_t key : {pi::kPadDpadUp, pi::kPadDpadDown, pi::kPadDpadLeft, pi::kPadDpadRight}) {
        Step(none, 0);
        Step(none, key);
        EXPECT_EQ(none.current, 0);
    }
    none.mode = ListCursor::kHorizontal;
    Step(none, 0);
    Step(none, pi::kPadDpadLeft);
    none.SetPosition(-4);
    EXPECT_EQ(none.current, 0);
    EXPECT_EQ(none.CurrentItem(), 0);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ListCursorTest, SetPositionWrapsOrClampsWithoutACallbackAndFindAnswersPositions)
{
    ListCursor c = Vertical(4, true);
    Watch(c);
    c.SetPosition(-1);
    EXPECT_EQ(c.current, 3);
    c.SetPosition(9);
    EXPECT_EQ(c.current, 1);
    c.wrap = 0;
    c.SetPosition(9);
    EXPECT_EQ(c.current, 3);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(c.Find(102), 2);
    EXPECT_EQ(c.Find(7), -1);
    c.SetItems({5, 6});
    EXPECT_EQ(c.current, 0);
    EXPECT_EQ(c.Count(), 2);
}

TEST_F(ListCursorTest, TheByteFormBehavesAlike)
{
    ByteListCursor c;
    c.SetItems({3, 2, 1, 0});
    c.wrap = 1;
    Watch(c);
    for (int i = 0; i < 30; ++i)
        Step(c, pi::kPadDpadDown);
    EXPECT_EQ(c.current, 3);
    EXPECT_EQ(c.CurrentItem(), 0);
    Step(c, 0);
    Step(c, pi::kPadDpadDown);
    EXPECT_EQ(c.current, 0);
    EXPECT_EQ(c.CurrentItem(), 3);
    EXPECT_EQ(moves.back(), std::make_pair(3, 0));
    EXPECT_EQ(c.Find(uint8_t(1)), 2);
}

} // namespace
