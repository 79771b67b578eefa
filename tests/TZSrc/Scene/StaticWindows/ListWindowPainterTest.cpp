// The list windows' element painters on the recording device.
#include "ListWindowPainterFixture.h"

namespace {

using namespace list_window_test;
using Scene::Common::UI::CmnPopupWindow;

// Installs and removes the painters through one switch and reads the table back by kind. Kind 10
// is in neither list, so nothing is claimed about it.
TEST_F(ListWindowPainterTest, EveryElementKindHasItsPainterOnceTheStaticWindowsAreInstalled)
{
    for (int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_NE(GetInfoWindowPainter(kind), nullptr) << "kind " << kind;
    InstallListWindowPainters(false);
    for (int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_EQ(GetInfoWindowPainter(kind), nullptr) << "kind " << kind;
    // The painters go back in at the end, because the removal above acts on a table outside the
    // fixture and later tests paint through it.
    InstallListWindowPainters(true);
}

TEST_F(ListWindowPainterTest, NoWindowIndexOrAFreeWindowDrawsNothing)
{
    // Window 0 is open with three rows, so an empty result below comes from the index the painter
    // was given and not from a window without content.
    Open(3);
    for (int32_t index : {-1, 4, 100}) {
        // The index sits on the window's object, not on the painter: the painter reaches it
        // through its parentId, which SetUp points at root_.
        root_->paramWords[1] = index;
        for (int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            EXPECT_TRUE(Paint(kind).empty()) << "kind " << kind << " window " << index;
    }
    // Back to a valid index, so that the free state is the one thing left that can keep the
    // painters from drawing.
    root_->paramWords[1] = 0;
    Window(0).SetState(CmnPopupWindow::kStateFree);
    for (int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_TRUE(Paint(kind).empty()) << "kind " << kind << " free window";
}

// Rows stand 40 apart and the first is rows / 2 (whole division) steps above the centre. Four rows
// stand at -80, -40, 0 and +40, whose middle is -20; three stand at -40, 0 and +40, whose middle
// is 0. Shadow and frame follow that middle.
TEST_F(ListWindowPainterTest, AnEvenRowCountMovesShadowAndFrameUpTwenty)
{
    const int32_t shadow = Image("shadow.hip");
    struct Case {
        int32_t rows;
        float shift;
    } const cases[] = {{1, 0.0f}, {2, -20.0f}, {3, 0.0f}, {4, -20.0f}, {7, 0.0f}};
    for (const Case& c : cases) {
        Open(c.rows);
        const std::vector<Drawn> shadows = DrawsOf(Paint(kWindowShadow), shadow);
        ASSERT_EQ(shadows.size(), 1u) << c.rows << " rows";
        EXPECT_NEAR(CentreY(shadows[0]), 352.0f + c.shift, 1.0f) << c.rows << " rows";
        // The mask drops the alpha byte: the shadow may be translucent, but its red, green and
        // blue must be zero.
        EXPECT_EQ(shadows[0].colour & 0x00FFFFFFu, 0u) << "black";
        for (int32_t kind : {kWindowFrameStyle4, kWindowFrameStyle5}) {
            const std::vector<Drawn> frame = Paint(kind);
            ASSERT_FALSE(frame.empty()) << "kind " << kind;
            // A frame painter may push several draws; the last one pushed is taken as the piece
            // whose centre is measured.
            EXPECT_NEAR(CentreY(frame.back()), 352.0f + c.shift, 1.0f) << c.rows << " rows, kind " << kind;
        }
    }
}

// Both arrows are drawn whenever the row has a current choice label, so lit and grey add up to two
// in each case. An arrow is lit when a labelled slot is found in its direction: slot 49 still
// counts, slot 50 does not.
TEST_F(ListWindowPainterTest, ArrowsAreLitOnlyWhereAnotherChoiceLiesThatWay)
{
    const int32_t lit = Image("tz15yajirushi.hip"), glow = Image("tz15yajirushihikari.hip"),
                  grey = Image("tz15yajirushi_g.hip");
    struct Case {
        const char* what;
        std::vector<int32_t> labelled; // choice slots with a label
        int32_t choice;
        bool disabled;
        int32_t lit, grey;              // arrows of each look
    } const cases[] = {
        {"first of three", {0, 1, 2}, 0, false, 1, 1},
        {"middle of three", {0, 1, 2}, 1, false, 2, 0},
        {"last of three", {0, 1, 2}, 2, false, 1, 1},
        {"an empty slot before the first label", {1, 2}, 1, false, 1, 1},
        {"the next label past choice 49", {0, 50}, 0, false, 0, 2},
        {"the next label at choice 49", {0, 49}, 0, false, 1, 1},
        {"disabled in the middle", {0, 1, 2}, 1, true, 0, 2},
    };
    for (const Case& c : cases) {
        // Each case needs choice slots without leftovers: the fourth expects slot 0 to be empty
        // although the case before it wrote a label there, so it depends on Open giving a fresh
        // row.
        CmnPopupWindow& w = Open(1);
        auto& item = w.GetItem(0);
        for (int32_t n : c.labelled)
            std::strcpy(item.choiceNames[n], "TestChoice");
        // The field is written directly, after the labels, so the current choice is exactly the
        // slot the case names, even when the slots before it are empty.
        item.choice = c.choice;
        if (c.disabled)
            item.flags |= Scene::Common::UI::CCmnWindowItemBox::kFlagLocked;
        const std::vector<Drawn> drawn = Paint(kWindowChoiceArrows);
        EXPECT_EQ(DrawsOf(drawn, lit).size(), size_t(c.lit)) << c.what;
        // The glow is an extra draw that goes with a lit arrow, hence the same count; a grey arrow
        // has none.
        EXPECT_EQ(DrawsOf(drawn, glow).size(), size_t(c.lit)) << c.what;
        EXPECT_EQ(DrawsOf(drawn, grey).size(), size_t(c.grey)) << c.what;
    }
    // A row without a current choice label has no arrows.
    Open(2);
    // These rows are in use but have no choice names, which separates "no choice" from "no row".
    EXPECT_TRUE(Paint(kWindowChoiceArrows).empty());
}

// Two words of the painter's object carry the state between frames: word 7 is the row the cursor
// was last drawn on, word 6 the running shake, back at 0 when it ends. Each Paint call is one
// frame, so the number of calls matters here.
TEST_F(ListWindowPainterTest, AMovedCursorShakesTenFramesWhileTheOldFrameFades)
{
    const int32_t frame = Image("tz15optioncursorwaku.hip"), star = Image("tz15hoshi.hip");
    CmnPopupWindow& w = Open(3);
    // Remembering row 0, where the cursor still is, makes the first paint see no move.
    painter_->paramWords[7] = 0;
    std::vector<Drawn> drawn = Paint(kWindowOptionCursor);
    EXPECT_EQ(DrawsOf(drawn, frame).size(), 1u) << "staying on a row: the steady frame only";
    EXPECT_EQ(DrawsOf(drawn, star).size(), 1u);
    w.SetCursor(2);
    float firstY = 0.0f;
    // One above the largest alpha, so the strict "less than" also holds on the first frame if the
    // old frame starts at 255.
    uint32_t lastFade = 256;
    // The old frame's last step has alpha 0, which draws nothing.
    for (int32_t f = 0; f < 9; ++f) {
        // The draws come back in push order: the fading frame first, the cursor over it. The
        // ASSERT on the size guards the two indexed reads below.
        const std::vector<Drawn> frames = DrawsOf(Paint(kWindowOptionCursor), frame);
        ASSERT_EQ(frames.size(), 2u) << "frame " << f << ": the fading old frame and the cursor";
        EXPECT_LT(CentreY(frames[0]), CentreY(frames[1])) << "the old frame stands on row 0";
        EXPECT_LT(frames[0].Alpha(), lastFade) << "frame " << f;
        lastFade = frames[0].Alpha();
        EXPECT_EQ(frames[1].Alpha(), 255u) << "the cursor is opaque";
        // The first shaken position is the reference: even frames return to it and odd ones stand
        // 2 away. The direction is left open here and settled by the tenth frame below.
        if (f == 0)
            firstY = CentreY(frames[1]);
        else
            EXPECT_NEAR(std::abs(CentreY(frames[1]) - firstY), f % 2 == 0 ? 0.0f : 2.0f, 0.5f) << "frame " << f;
    }
    // This is the tenth paint since the move, frame 9 counted from 0: an odd one, so still
    // displaced, while the old frame's alpha has reached 0.
    const std::vector<Drawn> last = DrawsOf(Paint(kWindowOptionCursor), frame);
    ASSERT_EQ(last.size(), 1u) << "the old frame has faded out";
    EXPECT_NEAR(CentreY(last[0]), firstY - 2.0f, 0.5f) << "the tenth frame shakes up again";
    EXPECT_EQ(painter_->paramWords[6], 0);
    EXPECT_EQ(DrawsOf(Paint(kWindowOptionCursor), frame).size(), 1u) << "the shake is over";
    // The new row is now the remembered one, so later paints do not start the shake again.
    EXPECT_EQ(painter_->paramWords[7], 2);
}

TEST_F(ListWindowPainterTest, StripesGoUnderEveryOtherRowInUse)
{
    const int32_t stripe = Image("tz15shimashima.hip");
    for (int32_t rows : {0, 1, 4, 5}) {
        Open(rows);
        // Stripes start with the first row, so the halves round up: 0, 1, 4 and 5 rows give 0, 1,
        // 2 and 3 stripes.
        EXPECT_EQ(DrawsOf(Paint(kWindowRowStripes), stripe).size(), size_t((rows + 1) / 2)) << rows << " rows";
    }
}

TEST_F(ListWindowPainterTest, TheScrollBarTrackLengthByMode)
{
    const int32_t track = Image("tz15scrollbar.hip"), thumb = Image("tz15scrollbarfill.hip");
    Open(0);
    EXPECT_TRUE(Paint(kWindowScrollTrack).empty()) << "no rows, no scroll bar";
    EXPECT_TRUE(Paint(kWindowScrollThumb).empty());
    // Fixed mode: a 300-unit track whatever the row count.
    for (int32_t rows : {1, 7, 13, 100}) {
        CmnPopupWindow& w = Open(rows);
        // Bit 0 of the second flags selects the fixed track. It is set after Open, which resets
        // the window.
        w.SetSecondFlags(0x1);
        const std::vector<Drawn> t = DrawsOf(Paint(kWindowScrollTrack), track);
        ASSERT_EQ(t.size(), 1u) << rows << " rows";
        EXPECT_NEAR(t[0].Height(), 300.0f, 1.0f) << rows << " rows";
        EXPECT_NEAR(t[0].top, 352.0f - 188.0f, 1.0f);
    }
    // Otherwise the list's height: 4 rows of 40 and the window's 80, at 0.75; the thumb of
    // two visible rows of four is half the track, its top a quarter down at scroll top 1.
    CmnPopupWindow& w = Open(4);
    const std::vector<Drawn> t = DrawsOf(Paint(kWindowScrollTrack), track);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].Height(), (4 * 40 + 80) * 0.75f, 1.0f);
    // The span is the visible row count less one, so 1 means two rows. The track shortens with it:
    // (2 x 40 + 80) x 0.75 = 120, no longer the 180 measured above.
    w.SetVisibleSpan(1);
    w.SetScrollTop(1);
    const std::vector<Drawn> th = DrawsOf(Paint(kWindowScrollThumb), thumb);
    ASSERT_EQ(th.size(), 1u);
    // One row's share of the track: 120 / 4 rows = 30. The thumb is therefore 60 high for two
    // visible rows, and scroll top 1 puts its top 30 below the track's, at 164 + 30 = 194.
    const float unit = (2 * 40 + 80) * 0.75f / 4.0f;
    EXPECT_NEAR(th[0].Height(), 2.0f * unit, 1.0f);
    EXPECT_NEAR(th[0].top, 352.0f - 188.0f + unit, 1.0f);
}

TEST_F(ListWindowPainterTest, TheTitleDrawsOnlyWhenTheWindowHasOne)
{
    CmnPopupWindow& w = Open(2);
    // Open gives the window a layout name but no title, and the layout name must not be drawn in
    // its place.
    EXPECT_TRUE(Paint(kWindowTitle).empty());
    w.SetTitle("Options");
    EXPECT_FALSE(Paint(kWindowTitle).empty());
}

// Rows of gauges: item i has the value i x 10 of 0..100, a gauge 300 wide.
CmnPopupWindow& OpenGauges(CmnPopupWindow& w, int32_t rows)
{
    // The rows must exist already, as this only gives them a range. At 300 wide for 0..100 a value
    // point is 3 units, so item i fills i x 30: item 5 has the value 50 and a fill of 150.
    for (int32_t i = 0; i < rows; ++i)
        w.SetRange(i, i * 10, 0, 100, 300);
    return w;
}

TEST_F(ListWindowPainterTest, RowsStartAtTheScrollTopAndSkipItemsNotInUseOrPastTheLastVisible)
{
    const int32_t fill = Image("tz15option_fill.hip"), gauge = Image("tz15option_waku.hip");
    struct Case {
        const char* what;
        // An unused of -1 leaves every item in use. The visible row count can reach past the last
        // item: from top 3, four rows would need an item 6, so three are drawn.
        int32_t top, visibleRows, unused;
        std::vector<float> fills; // the gauge fills drawn, top to bottom
    } const cases[] = {
        {"all six", 0, 6, -1, {0, 30, 60, 90, 120, 150}},
        {"scrolled to 3, four visible", 3, 4, -1, {90, 120, 150}},
        {"item 1 not in use closes up", 0, 6, 1, {0, 60, 90, 120, 150}},
    };
    for (const Case& c : cases) {
        CmnPopupWindow& w = OpenGauges(Open(6), 6);
        w.SetScrollTop(c.top);
        w.SetVisibleSpan(c.visibleRows - 1);
        w.SetLastVisible(c.top + c.visibleRows - 1);
        // Kind 0 takes the item out of use without removing it. The rows after it move up one
        // place, but the first row stays where six visible rows put it.
        if (c.unused >= 0)
            w.GetItem(c.unused).kind = 0;
        const std::vector<Drawn> drawn = Paint(kWindowRows);
        const std::vector<Drawn> fills = DrawsOf(drawn, fill), frames = DrawsOf(drawn, gauge);
        // The counts are asserted before the loop, which indexes both lists by the same row
        // number.
        ASSERT_EQ(frames.size(), c.fills.size()) << c.what;
        // The first row stands half the shown rows above the centre, the rows 40 apart; the
        // gauges start 48 right of the centre (a fill is never narrower than its corners).
        const float top = 352.0f - float(std::min(c.visibleRows, 6) / 2) * 40.0f + 18.0f;
        ASSERT_EQ(fills.size(), c.fills.size()) << c.what;
        for (size_t r = 0; r < frames.size(); ++r) {
            EXPECT_NEAR(CentreY(frames[r]), top + 40.0f * float(r), 1.0f) << c.what << " row " << r;
            // A fill asked for below 16 is held at its corners' width, so its left edge is not
            // checked; its width still is.
            if (c.fills[r] >= 16.0f) {
                EXPECT_NEAR(fills[r].left, 688.0f, 1.0f) << c.what << " row " << r;
            }
            EXPECT_NEAR(fills[r].Width(), std::max(c.fills[r], 16.0f), 1.0f) << c.what << " row " << r;
        }
    }
}

TEST_F(ListWindowPainterTest, AnEmptyRangeDrawsAnEmptyFill)
{
    const int32_t fill = Image("tz15option_fill.hip"), gauge = Image("tz15option_waku.hip");
    CmnPopupWindow& w = Open(1);
    // Value, minimum and maximum are all 5, so the range is zero and the filled share cannot come
    // from a division by it. The gauge must still be drawn, with nothing filled.
    w.SetRange(0, 5, 5, 5, 300);
    const std::vector<Drawn> drawn = Paint(kWindowRows);
    ASSERT_EQ(DrawsOf(drawn, gauge).size(), 1u);
    const std::vector<Drawn> fills = DrawsOf(drawn, fill);
    ASSERT_EQ(fills.size(), 1u);
    // Asked for 0 wide: only the nine-slice's corners.
    EXPECT_NEAR(fills[0].Width(), 16.0f, 0.5f);
}

TEST_F(ListWindowPainterTest, ChangedValuesShowTintedAndDisabledRowsDim)
{
    // The colour of the value column's text: its glyphs right of the centre, which follow
    // their shadow's in the same list.
    const auto valueColour = [this](const std::vector<Drawn>& drawn) {
        // The limit of 700 leaves out the row's label, left of the centre at 640, and keeps the
        // value column.
        const std::vector<Drawn> texts = TextsRightOf(drawn, 700.0f);
        // Without a text the result is 0, which fails the colour checks below instead of reading
        // an empty list.
        return texts.empty() || texts[0].list.empty() ? 0u : texts[0].list.back().colour;
    };
    CmnPopupWindow& w = Open(1);
    w.AddChoiceAt(0, "TestChoiceA");
    w.AddChoiceAt(0, "TestChoiceB");
    const uint32_t plain = valueColour(Paint(kWindowRows));
    EXPECT_EQ(plain & 0x00FFFFFFu, 0x00FFFFFFu) << "an unchanged choice is white";
    // Changed means different from initialChoice, which is still 0. Moving initialChoice to 1
    // further down makes the same choice count as unchanged.
    w.GetItem(0).choice = 1;
    const uint32_t tinted = valueColour(Paint(kWindowRows));
    // The tint multiplies the white text, so green keeps its full 0xFF while red and blue fall.
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    EXPECT_EQ((tinted >> 8) & 0xFFu, 0xFFu) << "green stays";
    EXPECT_LT((tinted >> 16) & 0xFFu, 0x60u) << "red scaled down";
    EXPECT_LT(tinted & 0xFFu, 0x60u) << "blue scaled down";
    w.GetItem(0).initialChoice = 1;
    EXPECT_EQ(valueColour(Paint(kWindowRows)) & 0x00FFFFFFu, 0x00FFFFFFu) << "back at its initial choice";

    CmnPopupWindow& g = Open(1);
    g.SetRange(0, 50, 0, 100, 300);
    // The initial value is set by hand to match, so the first check does not depend on what
    // SetRange leaves there.
    g.GetItem(0).initialValue = 50;
    EXPECT_EQ(valueColour(Paint(kWindowRows)) & 0x00FFFFFFu, 0x00FFFFFFu) << "an unchanged number";
    g.SetItemValue(0, 60);
    EXPECT_EQ(valueColour(Paint(kWindowRows)) & 0x00FFFFFFu, 0x0000FF00u) << "a changed number is green";

    // Disabled: the gauge at 0.3, the check box under the mark at half of that.
    const int32_t gauge = Image("tz15option_waku.hip"), box = Image("net_col_def.hip"),
                  mark = Image("custom_check.hip");
    CmnPopupWindow& d = Open(2);
    d.SetRange(0, 50, 0, 100, 300);
    d.GetItem(0).flags |= Scene::Common::UI::CCmnWindowItemBox::kFlagLocked;
    // Fixed choices turn the row into a check box, with choice 1 as checked; the second flag
    // disables it.
    d.GetItem(1).flags |= Scene::Common::UI::CCmnWindowItemBox::kFlagChoicesFixed |
                          Scene::Common::UI::CCmnWindowItemBox::kFlagLocked;
    d.GetItem(1).choice = 1;
    const std::vector<Drawn> drawn = Paint(kWindowRows);
    const std::vector<Drawn> gauges = DrawsOf(drawn, gauge), boxes = DrawsOf(drawn, box), marks = DrawsOf(drawn, mark);
    ASSERT_EQ(gauges.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(marks.size(), 1u);
    // Dimming scales the colour bytes, so red is read rather than alpha: about 76 for 0.3 and
    // about 38 for the box at 0.15.
    EXPECT_NEAR(float((gauges[0].colour >> 16) & 0xFFu), 0.3f * 255.0f, 1.5f);
    EXPECT_NEAR(float((boxes[0].colour >> 16) & 0xFFu), 0.15f * 255.0f, 1.5f);
    EXPECT_NEAR(float((marks[0].colour >> 16) & 0xFFu), 0.3f * 255.0f, 1.5f);
    d.GetItem(1).choice = 0;
    EXPECT_TRUE(DrawsOf(Paint(kWindowRows), mark).empty()) << "an unchecked box has no mark";
}

TEST_F(ListWindowPainterTest, CellBackgroundsByStyleAndPlace)
{
    const int32_t a = Image("cmn_cell_A00.hip"), b = Image("cmn_cell_A01.hip");
    using Box = Scene::Common::UI::CCmnWindowItemBox;
    struct Case {
        int32_t style;
        uint32_t flags;
        int32_t texture;
        // Expected centre of the cell: 150 in from the left edge of the 600 wide window (490), the
        // window's centre when centred (640), or 200 right of it on the value column (840).
        float x;
    } const cases[] = {
        {0, Box::kFlagCellBackground, a, 640.0f - 300.0f + 150.0f},
        {1, Box::kFlagCellBackground | Box::kFlagCentred, b, 640.0f},
        {0, Box::kFlagCellBackground | Box::kFlagCellOnValue, a, 840.0f},
        {2, Box::kFlagCellBackground, -1, 0.0f},
        {0, 0, -1, 0.0f},
    };
    for (const Case& c : cases) {
        CmnPopupWindow& w = Open(1);
        w.GetItem(0).cellStyle = c.style;
        w.GetItem(0).flags |= c.flags;
        const std::vector<Drawn> drawn = Paint(kWindowRows);
        // Both cell images are counted together, so a case that expects none also fails if the
        // wrong image is drawn.
        const size_t cells = DrawsOf(drawn, a).size() + DrawsOf(drawn, b).size();
        if (c.texture < 0) {
            EXPECT_EQ(cells, 0u) << "style " << c.style << " flags " << c.flags;
            // There is no image to look up for -1, so the place check is skipped.
            continue;
        }
        const std::vector<Drawn> cell = DrawsOf(drawn, c.texture);
        ASSERT_EQ(cell.size(), 1u) << "style " << c.style;
        EXPECT_NEAR((cell[0].left + cell[0].right) * 0.5f, c.x, 1.0f) << "style " << c.style << " flags " << c.flags;
    }
}

} // namespace
