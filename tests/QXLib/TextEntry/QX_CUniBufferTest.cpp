/*
 * Exercises the text buffer's growth, edits, caret positions and word jumps. Sizes and positions
 * count UTF-16 units, and the capacity includes the terminator while the text size does not. Caret
 * positions need the shared text-entry font: an edit marks the buffer dirty, and the next position
 * query measures it again.
 */
#include "QXLib/TextEntry/QX_CUniBuffer.h"
#include "QXLib/TextEntry/FakeTextEntryFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using text_entry_test::ScopedTextEntryFont;

TEST(QX_CUniBuffer, CapacityStartsAtTwiceTheSizeAndGrows)
{
    QX_CUniBuffer b(1);
    EXPECT_EQ(b.GetBufferSize(), 2);
    EXPECT_TRUE(b.InsertChar(0, u'a'));
    EXPECT_EQ(b.GetBufferSize(), 2) << "one unit and the terminator fit";
    EXPECT_TRUE(b.InsertChar(1, u'b'));
    EXPECT_EQ(b.GetBufferSize(), 4) << "doubled when full";
    EXPECT_TRUE(b.SetBufferSize(1000));
    EXPECT_EQ(b.GetBufferSize(), 2000);
    // Twice 40000 would pass the maximum, so the capacity stops there and the call still succeeds.
    EXPECT_TRUE(b.SetBufferSize(40000));
    EXPECT_EQ(b.GetBufferSize(), QX_CUniBuffer::kMaxCapacity);
    EXPECT_FALSE(b.SetBufferSize(10)) << "nothing beyond the maximum";

    // A buffer made with size 0 starts without capacity, and its first insertion gives it 256
    // units.
    QX_CUniBuffer empty(0);
    EXPECT_EQ(empty.GetBufferSize(), 0);
    EXPECT_TRUE(empty.InsertChar(0, u'x'));
    EXPECT_EQ(empty.GetBufferSize(), 256);
}

TEST(QX_CUniBuffer, EditsKeepTheTextTerminated)
{
    QX_CUniBuffer b(4);
    EXPECT_TRUE(b.SetText(u"hello"));
    EXPECT_TRUE(b.InsertString(5, u" world"));
    // The count takes only the first two of the three units.
    EXPECT_TRUE(b.InsertString(0, u">>>", 2));
    EXPECT_EQ(std::u16string(b.GetBuffer()), u">>hello world");
    EXPECT_TRUE(b.RemoveChar(0));
    // Removing needs an existing unit, so the text size is already out of range; inserting accepts
    // it, as that appends.
    EXPECT_FALSE(b.RemoveChar(b.GetTextSize()));
    EXPECT_FALSE(b.InsertChar(-1, u'x'));
    EXPECT_FALSE(b.InsertChar(b.GetTextSize() + 1, u'x'));
    EXPECT_EQ(b[0], u'>');
    EXPECT_EQ(b[-1], u'\0');
    EXPECT_EQ(b[100], u'\0');
    EXPECT_EQ(std::u16string(b.GetBuffer()), u">hello world");
    b.Clear();
    EXPECT_EQ(b.GetTextSize(), 0);
    EXPECT_EQ(b.GetBuffer()[0], u'\0');
}

TEST(QX_CUniBuffer, TooLongATextIsRefused)
{
    QX_CUniBuffer b(1);
    const std::u16string longest(65533, u'a');
    EXPECT_TRUE(b.SetText(longest.c_str()));
    EXPECT_EQ(b.GetTextSize(), 65533);
    const std::u16string tooLong(65534, u'b');
    EXPECT_FALSE(b.SetText(tooLong.c_str()));
    EXPECT_EQ(b.GetTextSize(), 65533) << "the old text stays";
    EXPECT_FALSE(b.InsertString(0, u"cd")) << "no room for the terminator";
    // A whole string is refused beyond 65533 units, but a single insertion may bring the text to
    // 65534.
    EXPECT_TRUE(b.InsertChar(0, u'c')) << "the terminator takes the last unit";
    EXPECT_FALSE(b.InsertChar(0, u'd'));
    EXPECT_EQ(b.GetTextSize(), 65534);
}

TEST(QX_CUniBuffer, PositionsReadZeroWithoutAFont)
{
    QX_CUniBuffer b(8);
    b.SetText(u"abc");
    int32_t x = 7;
    EXPECT_FALSE(b.CPtoX(2, false, &x));
    EXPECT_EQ(x, 0);
    int32_t cp = 7;
    bool trailing = true;
    EXPECT_FALSE(b.XtoCP(25, &cp, &trailing));
    EXPECT_EQ(cp, 0);
    EXPECT_TRUE(b.IsDirty()) << "measured again once a font is there";
    ScopedTextEntryFont font;
    EXPECT_TRUE(b.CPtoX(2, false, &x));
    EXPECT_EQ(x, 20);
    EXPECT_FALSE(b.IsDirty());
}

TEST(QX_CUniBuffer, CaretPositionsFollowTheFontAndChanges)
{
    ScopedTextEntryFont font;
    QX_CUniBuffer b(8);
    b.SetText(u"a\u65E5\U00020BB7b");   // a 日 (pair) b: 10, 20, 20, 10
    struct Case {
        int32_t cp;
        bool trailing;
        int32_t x;
    };
    // cp 3 is the second half of the pair and reads as the pair's left edge, 30. cp 5 equals the
    // text size and gives the end of the text, 60.
    const Case cases[] = {{0, false, 0}, {0, true, 10},  {1, false, 10}, {1, true, 30}, {2, false, 30},
                          {2, true, 50}, {3, false, 30}, {4, false, 50}, {4, true, 60}, {5, false, 60}};
    for (const Case& c : cases) {
        int32_t x = -1;
        EXPECT_TRUE(b.CPtoX(c.cp, c.trailing, &x));
        EXPECT_EQ(x, c.x) << c.cp << (c.trailing ? " trailing" : " leading");
    }
    int32_t x = -1;
    EXPECT_FALSE(b.CPtoX(6, false, &x));
    int32_t cp = -1;
    bool trailing = false;
    // The pair spans 30 to 50, and 45 is past its middle at 40, so the hit is its trailing edge,
    // reported at its first unit.
    EXPECT_TRUE(b.XtoCP(45, &cp, &trailing));
    EXPECT_EQ(cp, 2);
    EXPECT_TRUE(trailing);

    b.InsertChar(0, u'z');
    EXPECT_TRUE(b.IsDirty());
    EXPECT_TRUE(b.CPtoX(1, false, &x));
    EXPECT_EQ(x, 10) << "measured again after the change";
}

TEST(QX_CUniBuffer, WordJumps)
{
    QX_CUniBuffer b(32);
    b.SetText(u"one  two,three \u65E5\u672C");
    //          0123456789012345 6
    struct Case {
        int32_t from;
        int32_t prior;
        int32_t next;
    };
    // A jump forward skips the word and the spaces behind it, so 0 goes to 5. The comma is an item
    // of its own (8 to 9), as is each of the two last characters. At either end the position stays
    // put.
    const Case cases[] = {
        {0, 0, 5}, {3, 0, 5}, {5, 0, 8}, {6, 5, 8}, {8, 5, 9}, {9, 8, 15}, {15, 9, 16}, {16, 15, 17}, {17, 16, 17},
    };
    for (const Case& c : cases) {
        int32_t p = -1, n = -1;
        b.GetPriorItemPos(c.from, &p);
        b.GetNextItemPos(c.from, &n);
        EXPECT_EQ(p, c.prior) << "prior from " << c.from;
        EXPECT_EQ(n, c.next) << "next from " << c.from;
    }
}

} // namespace
