// The room windows' rows: stepping and wrapping of choice rows, text rows ignoring Left and
// Right and resetting to the text they were built with, the arrows' idle bob and push, the
// tables' texts, and what a row draws (read back from the render command buffer with every
// image a named memory texture).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "RowDrawFixture.h"
#include "TZSrc/Scene/Roommatch/Online_RoomElements.h"

namespace {

using namespace Scene::Roommatch::UI;
using Names = std::set<std::string>;

TEST(OnlineRoomRowsTest, ChoiceRowsStepAndWrapThroughTheirRange)
{
    struct Case {
        const char* what;
        // Both ends of the range belong to it, and direction is 1 for right and 0 for left. In the
        // first case 3 steps right to 0, "Online_None", and then to 1, "Online_1P".
        int32_t row, min, max, start, direction;
        std::vector<const char*> shown;   // after each step
    };
    const Case cases[] = {
        {"private places right wraps", 5, 0, 3, 3, 1, {"Online_None", "Online_1P"}},
        {"purpose left wraps", 2, 0, 4, 0, 0, {"Online_WithFriend", "Online_Practice"}},
        {"two values alternate", 3, 0, 1, 0, 1,
         {"Online_SearchCondition_World_near", "Online_SearchCondition_World_all", "Online_SearchCondition_World_near"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Online_CreateRoomElement row(c.row, Online_CreateRoomElement::kChoice, c.start);
        // The third argument is the value ResetToDefault returns to, which the end of the loop
        // checks after the steps have moved the row away.
        row.SetRange(c.min, c.max, c.start);
        for (const char* expected : c.shown) {
            EXPECT_EQ(row.StepValue(c.direction), 1);
            EXPECT_STREQ(row.GetValueTextId(), expected);
        }
        // The row remembers the side of its last step, which decides which arrow is pushed.
        EXPECT_EQ(row.GetPushDirection(), c.direction);
        row.ResetToDefault();
        EXPECT_EQ(row.GetCurrentValue(), c.start);
    }
    Online_SearchRoomElement purpose(0, 5);
    purpose.SetRange(0, 5, 0);
    purpose.StepValue(1);
    EXPECT_STREQ(purpose.GetValueTextId(), "Online_Anything");
    // Left from 0 in a range of 0 to 2 wraps to 2, the value that shows custom as off.
    Online_SearchRoomElement custom(2, 0);
    custom.SetRange(0, 2, 0);
    custom.StepValue(0);
    EXPECT_STREQ(custom.GetValueTextId(), "Online_SearchCondition_Custom_off");
}

TEST(OnlineRoomRowsTest, TextRowsIgnoreStepsAndResetToTheTextTheyWereBuiltWith)
{
    Online_CreateRoomElement name(0, u"Builder", Online_CreateRoomElement::kText, 255);
    EXPECT_TRUE(name.IsTextRow());
    // A text row answers 0 where a choice row answers 1, so a caller can tell that nothing moved.
    // The value stays at the 255 it was built with.
    EXPECT_EQ(name.StepValue(1), 0);
    EXPECT_EQ(name.StepValue(0), 0);
    EXPECT_EQ(name.GetCurrentValue(), 255);
    EXPECT_EQ(name.GetArrowMode(), Online_SearchRoomElement::kArrowNone);
    name.SetText(u"Accepted");
    EXPECT_EQ(std::u16string(name.GetText()), u"Accepted");
    // Goes back to the constructor's text. SetText changes what is shown but not what a reset
    // restores.
    name.ResetToDefault();
    EXPECT_EQ(std::u16string(name.GetText()), u"Builder");
    // A value of 255 shows the table's first value and describes the row by its first text.
    EXPECT_STREQ(name.GetValueTextId(), "empty");
    EXPECT_STREQ(name.GetDescriptionId(), "Online_Roommatch_Menu_make_text");
    EXPECT_STREQ(name.GetTitleId(), "Online_Room_Details_Roomname");

    // A text longer than the row's 32 units is cut and terminated.
    const std::u16string longText(40, u'x');
    Online_CreateRoomElement keyword(1, longText.c_str(), Online_CreateRoomElement::kText, 255);
    // Forty units go in and 31 come out, as the last of the 32 holds the terminator.
    EXPECT_EQ(std::u16string(keyword.GetText()), std::u16string(31, u'x'));
    // A null text is allowed and gives an empty row.
    Online_CreateRoomElement empty(1, nullptr, Online_CreateRoomElement::kText, 255);
    EXPECT_EQ(empty.GetText()[0], u'\0');
}

TEST(OnlineRoomRowsTest, TablesGiveEachWindowsTextsAndFallBackOutsideThem)
{
    // The arguments are the row and then the value. The same position can mean different things in
    // each window, so each has tables of its own.
    EXPECT_STREQ(EnterRoomRowTables().Value(3, 0), "Online_SearchCondition_Custom_on");
    EXPECT_STREQ(EnterRoomRowTables().Description(3, 0), "Online_RoomInfo_PrivateON");
    EXPECT_STREQ(SearchRoomRowTables().Description(1, 1), "Online_SearchCondition_World_near_text");
    EXPECT_STREQ(CreateRoomRowTables().Description(4, 1), "Online_Setting_custom_0ff_text");
    // A value outside the row's list falls back to the row's first text. A row outside the table
    // has nothing to fall back on and gives an empty string, as the next two checks show.
    EXPECT_STREQ(CreateRoomRowTables().Value(2, 9), "Online_Anyone");
    EXPECT_STREQ(CreateRoomRowTables().Title(6), "");
    EXPECT_STREQ(SearchRoomRowTables().Value(-1, 0), "");
    Online_EnterRoomElement enter(0, 1);
    EXPECT_STREQ(enter.GetTitleId(), "Online_Room_Details_Purpose");
    EXPECT_STREQ(enter.GetValueTextId(), "Online_Gachi");
}

TEST(OnlineRoomRowsTest, ArrowsBobWhileIdleAndPushForTwelveFramesOnTheStepsSide)
{
    Online_SearchRoomElement row(1, 0);
    row.SetRange(0, 1, 1);
    row.SetSelect(true);
    EXPECT_EQ(row.GetArrowMode(), Online_SearchRoomElement::kArrowIdle);
    EXPECT_EQ(row.GetArrowLength(), 50);
    // Starting from -1 shows that ArrowOffsets really writes its results, as the first expected
    // offset is 0.
    float left = -1.0f, right = -1.0f;
    row.ArrowOffsets(&left, &right);
    EXPECT_FLOAT_EQ(left, 0.0f);
    // While idle both arrows move together, and after 22 frames each stands at 4. A push moves
    // only the arrow on the side of the step.
    for (int32_t f = 0; f < 22; ++f)
        row.Update();
    row.ArrowOffsets(&left, &right);
    EXPECT_FLOAT_EQ(left, 4.0f);
    EXPECT_FLOAT_EQ(right, 4.0f);

    row.StepValue(1);
    EXPECT_EQ(row.GetArrowMode(), Online_SearchRoomElement::kArrowPush);
    // Seven frames into the push the right arrow stands at 8, and the left one has dropped its
    // idle offset.
    for (int32_t f = 0; f < 7; ++f)
        row.Update();
    row.ArrowOffsets(&left, &right);
    EXPECT_FLOAT_EQ(left, 0.0f);
    EXPECT_FLOAT_EQ(right, 8.0f);
    // The push runs its 12 frames, then the bob starts over.
    for (int32_t f = 7; f < 12; ++f)
        row.Update();
    // Frame 12 still belongs to the push. The mode changes in the Update after it, which also sets
    // the frame count back to 0.
    EXPECT_EQ(row.GetArrowMode(), Online_SearchRoomElement::kArrowPush);
    EXPECT_EQ(row.GetArrowFrame(), 12);
    row.Update();
    EXPECT_EQ(row.GetArrowMode(), Online_SearchRoomElement::kArrowIdle);
    EXPECT_EQ(row.GetArrowFrame(), 0);
    EXPECT_EQ(row.GetArrowLength(), 50);

    row.StepValue(0);
    for (int32_t f = 0; f < 3; ++f)
        row.Update();
    row.ArrowOffsets(&left, &right);
    // Three of six frames is half the way to 12 * 2 / 3 = 8, so the arrow stands at 4. This time
    // it is the left one, as the step went left.
    EXPECT_FLOAT_EQ(left, 3.0f / 6.0f * 12.0f * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(right, 0.0f);

    row.SetSelect(false);
    EXPECT_EQ(row.GetArrowMode(), Online_SearchRoomElement::kArrowNone);
    EXPECT_EQ(row.GetArrowLength(), 0);
    // A deselected row does not count frames, so its arrows start from the beginning when it is
    // selected again.
    row.Update();
    EXPECT_EQ(row.GetArrowFrame(), 0);
}

class OnlineRoomRowDrawTest : public roomtest::RowDrawFixture {
protected:
    void SetUp() override
    {
        // What a row draws is told apart by these names, so an image added to the rows has to be
        // added here too.
        RegisterImages({"Common_ListButtonBg_00.hip", "Common_ListButtonBg_01.hip", "Common_ListButtonPattern_00.hip",
                        "Common_ListButtonPattern_01.hip", "Common_Pencil_00.hip", "Common_DotLine_00.hip",
                        "Common_Arrow_00.hip", "Common_SelectFrame.hip"});
    }
};

using roomtest::Counts;
// The tests compare the full set of images and counts, so an extra draw fails them just as a
// missing one does.
const Counts kIdleRow = {{"Common_ListButtonBg_00.hip", 1}, {"Common_ListButtonPattern_00.hip", 1}};
const Counts kSelectedRow = {
    {"Common_ListButtonBg_01.hip", 1}, {"Common_ListButtonPattern_01.hip", 1}, {"Common_SelectFrame.hip", 1}};

// The base is taken by value, which leaves the shared constants unchanged for the next test.
Counts With(Counts base, const Counts& more)
{
    base.insert(more.begin(), more.end());
    return base;
}

TEST_F(OnlineRoomRowDrawTest, SelectedChoiceRowsDrawTheirArrowsAndFrameDeselectedOnesNeither)
{
    // The rows are built after the images are known, as the windows build theirs.
    Online_CreateRoomElement purpose(2, Online_CreateRoomElement::kChoice, 0);
    purpose.SetRange(0, 4, 0);
    EXPECT_EQ(Drawn(purpose), kIdleRow);
    purpose.SetSelect(true);
    purpose.Update();
    // One arrow image is used for both sides, hence the count of 2.
    EXPECT_EQ(Drawn(purpose), With(kSelectedRow, {{"Common_Arrow_00.hip", 2}}));
    purpose.SetSelect(false);
    EXPECT_EQ(Drawn(purpose), kIdleRow);

    // The enter window's rows only show a room's settings: selected, they get the frame but no
    // arrows.
    Online_EnterRoomElement enter(0, 0);
    enter.SetSelect(true);
    EXPECT_EQ(Drawn(enter), kSelectedRow);
}

TEST_F(OnlineRoomRowDrawTest, TextRowsDrawTheirUnderlineAlwaysAndThePencilWhileSelected)
{
    // The text is empty on purpose, since the underline has to be there even with nothing written
    // on it.
    Online_CreateRoomElement keyword(1, u"", Online_CreateRoomElement::kText, 255);
    EXPECT_EQ(Drawn(keyword), With(kIdleRow, {{"Common_DotLine_00.hip", 1}}));
    keyword.SetSelect(true);
    EXPECT_EQ(Drawn(keyword),
              With(kSelectedRow, {{"Common_DotLine_00.hip", 1}, {"Common_Pencil_00.hip", 1}}));
}

} // namespace
