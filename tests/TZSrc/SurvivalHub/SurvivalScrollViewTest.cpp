// The survival lists' scroll view on scripted keys and recording rows: how many rows it
// keeps, which row is rebound as the cursor passes them, wrapping only on a fresh press,
// row mode, paging, the alpha, a restored position and the thumb; the equipment and
// technique rows on a recording painter; the technique list's order, placeholder and decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../UI/UIWidgetSupport.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace scroll_view_test {

using Scene::Common::UI::game_ElementBase;

// Keys of the script: held keys repeat; fresh ones are newly pressed (and repeat).
std::set<int32_t> g_held, g_fresh;
// Sound names in the order they were played, so a test can check both which sound came and that it
// came once.
std::vector<std::string> g_sounds;
bool Trigger(int32_t, int32_t key) { return g_fresh.count(key) != 0; }
// A fresh key answers here as well as in Trigger. Only a held key makes the two differ, which is
// how the tests tell a press that may wrap from one that may not.
bool Repeat(int32_t, int32_t key) { return g_fresh.count(key) != 0 || g_held.count(key) != 0; }
void Se(const char* name) { g_sounds.emplace_back(name); }
const SurvivalListInput kScripted = {Trigger, Repeat, Se};

// Counts the Row objects alive. Rows are made with new and handed to the view, so a row the view
// fails to delete leaves this above zero in TearDown.
int g_live = 0;

// A list element that draws nothing and only notes what the view does to it, so draw commands
// found in a test come from the view itself.
class Row : public game_ElementBase {
public:
    explicit Row(int32_t i) : index(i) { ++g_live; }
    ~Row() override { --g_live; }
    void Initialize() override {}
    void Update() override { ++updates; }
    void Draw(float x, float y, float, int32_t) override { drawn.push_back({x, y}); }
    void Release() override { released = true; }
    void SetSelect(bool s) override { selected = s; }
    // The item shown now, not the one the row was made for: the callback given to Setup overwrites
    // it whenever the view reuses the row.
    int32_t index;
    bool selected = false;
    bool released = false;
    int32_t updates = 0;
    std::vector<std::pair<float, float>> drawn;
};

// Fixture that puts the scripted input in place of the real one and owns one view. Each test calls
// Build first, then drives the view through Press.
class ScrollViewTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        SetSurvivalListInput(&kScripted);
        g_held.clear(), g_fresh.clear(), g_sounds.clear();
    }
    void TearDown() override
    {
        // The view has to give up its rows before g_live is compared with zero.
        view.Clear();
        view.Destroy();
        EXPECT_EQ(g_live, 0);
        // Set back even after a failed check, so that one leaking test does not fail the ones
        // after it.
        g_live = 0;
        SetSurvivalListInput(nullptr);
        g_held.clear(), g_fresh.clear(), g_sounds.clear();
        WidgetTest::TearDown();
    }
    // A view of `rows` rows of 30 at (10, 50), 400 wide; paging and the bar on.
    void Build(int32_t rows, int32_t items, int32_t mode = SurvivalScrollView::kCursorMode)
    {
        // The view is exactly `rows` rows high: 7 rows make 210, so it spans y 50 to 260. The cast
        // in the rebind callback holds because the factory given to SetItems makes nothing but
        // Row.
        view.Setup(ElementListLayout::Make(10.0f, 50.0f, 400.0f, 30.0f * rows, 1, 0.0f, 0, 3, 1), rows,
                   [this](game_ElementBase* e, int32_t i) {
                       static_cast<Row*>(e)->index = i;
                       rebinds.push_back(i);
                   },
                   mode);
        view.SetItems([](int32_t i) { return new Row(i); }, items);
    }
    // Looks up by item index, not by place in the pool. After scrolling the two differ, and one
    // Row can be found under another index.
    Row* RowShowing(int32_t i) { return static_cast<Row*>(view.FindElement(i)); }
    // One input frame with a single key, fresh or held. Both sets are emptied before and after, so
    // no key leaks into the next frame.
    void Press(int32_t key, bool fresh)
    {
        g_held.clear(), g_fresh.clear();
        (fresh ? g_fresh : g_held).insert(key);
        view.UpdateInput(SurvivalScrollView::kMainPad);
        g_held.clear(), g_fresh.clear();
    }
    // Item indices in pool order. That is not screen order once rows have been reused, so tests
    // that care only about which items are shown sort the result.
    std::vector<int32_t> Indices() const
    {
        std::vector<int32_t> out;
        for (const auto& e : view.pool)
            out.push_back(e.index);
        return out;
    }

    SurvivalScrollView view;
    std::vector<int32_t> rebinds;
};

TEST_F(ScrollViewTest, AShortListKeepsItsRowsWithoutABarAndWrapsOnlyOnAFreshPress)
{
    Build(7, 3);
    // The pool holds the smaller of the item count and the visible rows, here 3 of 7.
    ASSERT_EQ(view.pool.size(), 3u);
    EXPECT_EQ(view.scrollBarShown, 0);
    EXPECT_TRUE(RowShowing(0)->selected);
    EXPECT_EQ(view.rowStep, 30);
    EXPECT_EQ(view.contentHeight, 90);
    Press(8, true), Press(8, true);
    EXPECT_EQ(view.cursor, 2);
    // Holding down at the end does nothing; a fresh press wraps to the top.
    Press(8, false);
    EXPECT_EQ(view.cursor, 2);
    g_sounds.clear();
    Press(8, true);
    EXPECT_EQ(view.cursor, 0);
    EXPECT_TRUE(RowShowing(0)->selected);
    EXPECT_FALSE(RowShowing(2)->selected);
    EXPECT_EQ(g_sounds, std::vector<std::string>{"se401.wav"});
    // Each of the three items has its own row, so even the wrap only moves the selection and
    // rebinds nothing.
    EXPECT_TRUE(rebinds.empty());
}

TEST_F(ScrollViewTest, ALongListRebindsTheRowThatLeftAndScrollsByOneRow)
{
    Build(7, 20);
    EXPECT_EQ(view.scrollBarShown, 1);
    ASSERT_EQ(view.pool.size(), 7u);
    Row* first = RowShowing(0);
    // Six steps take the cursor from 0 to 6, the last visible row, so nothing has to scroll yet.
    for (int32_t i = 0; i < 6; ++i)
        Press(8, false);
    EXPECT_EQ(view.rowZeroY, 50);
    EXPECT_TRUE(rebinds.empty());
    Press(8, false);
    EXPECT_EQ(view.cursor, 7);
    // The seventh step needs item 7. Item 0 leaves the view at the top, so its row is reused, and
    // the content moves up by one row: 50 - 30 = 20.
    EXPECT_EQ(rebinds, std::vector<int32_t>{7});
    EXPECT_EQ(RowShowing(7), first);
    EXPECT_TRUE(first->selected);
    EXPECT_EQ(view.rowZeroY, 20);
    // Back up to the top: the row showing 7 becomes 0 again and the view scrolls back.
    for (int32_t i = 0; i < 7; ++i)
        Press(7, false);
    EXPECT_EQ(view.cursor, 0);
    // On the way up the view shows items 1 to 7, so the steps from 7 to 1 need no rebind. Only the
    // step to 0 does, and it takes the row of item 7, which has just left at the bottom.
    EXPECT_EQ(rebinds, (std::vector<int32_t>{7, 0}));
    EXPECT_EQ(RowShowing(0), first);
    EXPECT_EQ(view.rowZeroY, 50);
    // Every non-wrapping step updated every row.
    EXPECT_EQ(first->updates, 14);
}

TEST_F(ScrollViewTest, RowModeWrapsFromItsLastTopRowAfterSilentStepsOnAFreshPress)
{
    // In row mode the cursor is the top visible item, so with 12 items and 5 rows it ends at 12 -
    // 5 = 7.
    Build(5, 12, SurvivalScrollView::kRowMode);
    for (int32_t i = 0; i < 7; ++i)
        Press(8, false);
    EXPECT_EQ(view.cursor, 7);
    EXPECT_TRUE(view.IsAtEnd());
    // Each pool slot moves on by five items when it is reused: slot 0 showed 0, 5 and then 10,
    // slot 1 showed 1, 6 and 11, while slots 2 to 4 were reused once.
    EXPECT_EQ(Indices(), (std::vector<int32_t>{10, 11, 7, 8, 9}));
    EXPECT_EQ(view.rowZeroY, 50 - 7 * 30);
    Press(8, false);
    EXPECT_EQ(view.cursor, 7) << "holding at the end";
    g_sounds.clear();
    rebinds.clear();
    Press(8, true);
    EXPECT_EQ(view.cursor, 0);
    // The wrap walks back from 7 to 0 one row at a time and each step rebinds one row, yet only a
    // single sound is played for the whole move.
    EXPECT_EQ(rebinds.size(), 7u) << "seven silent row steps";
    EXPECT_EQ(g_sounds, std::vector<std::string>{"se401.wav"});
    EXPECT_EQ(view.rowZeroY, 50);
}

TEST_F(ScrollViewTest, PagingStopsAtTheTopWithOneSoundAndWrapsOnlyOnAFreshPress)
{
    Build(7, 20);
    for (int32_t i = 0; i < 3; ++i)
        Press(8, false);
    g_sounds.clear();
    // Key 9 pages up by five. From item 3 that would pass the top, so the cursor stops at 0 and
    // the move still sounds.
    Press(9, false);
    EXPECT_EQ(view.cursor, 0);
    EXPECT_EQ(g_sounds, std::vector<std::string>{"se401.wav"});
    Press(9, false);
    EXPECT_EQ(view.cursor, 0) << "held at the top";
    Press(9, true);
    // A fresh page up from the top lands on the last item, 19 of 20, and not five rows from the
    // end.
    EXPECT_EQ(view.cursor, 19);
    // Right pages five rows down.
    Press(8, true);
    Press(10, false);
    EXPECT_EQ(view.cursor, 5);
}

TEST_F(ScrollViewTest, StepsOnListsOfOneItemDoNothingButPagesStillSound)
{
    Build(7, 1);
    Press(8, true);
    // Even a fresh press has nowhere to wrap to when there is one item, so the step is silent. The
    // page below sounds although the cursor stays on 0.
    EXPECT_TRUE(g_sounds.empty());
    Press(10, true);
    EXPECT_EQ(g_sounds, std::vector<std::string>{"se401.wav"});
    EXPECT_EQ(view.cursor, 0);
}

TEST_F(ScrollViewTest, AlphaIsAFractionForTheColourAndANumberForTheRows)
{
    Build(7, 3);
    struct Case {
        float alpha;
        uint32_t colourAlpha;
        uint8_t rowAlpha;
    };
    // The same number is read in two ways. For the colour it is a factor limited to 1 and scaled
    // by 255, so 0.5 gives 127 and both 1 and 255 give 255. For the rows it is cut to a whole
    // byte, so 0.5 gives 0 and 1 gives 1.
    for (const Case c : {Case{255.0f, 255, 255}, Case{0.5f, 127, 0}, Case{1.0f, 255, 1}, Case{0.0f, 0, 0}}) {
        view.SetAlpha(c.alpha);
        EXPECT_EQ(view.colour >> 24, c.colourAlpha) << c.alpha;
        EXPECT_EQ(view.colour & 0xFFFFFFu, 0xFFFFFFu);
        for (const auto& e : view.pool)
            EXPECT_EQ(e.element->alpha, c.rowAlpha) << c.alpha;
    }
}

TEST_F(ScrollViewTest, ARestoredPositionShowsTheSameRowsWithTheCursorOnTheSameRow)
{
    Build(7, 20);
    for (int32_t i = 0; i < 12; ++i)
        Press(8, false);
    for (int32_t i = 0; i < 4; ++i)
        Press(7, false);
    // Rows 6..12 shown, the cursor on 8: the third visible row.
    ASSERT_EQ(view.cursor, 8);
    // Six rows have been scrolled away, so this is 50 - 6 * 30 = -130. The four steps up stayed
    // inside the visible rows and did not change it.
    const int64_t scrolled = view.rowZeroY;
    const SurvivalScrollView::Position pos = view.GetPosition();
    EXPECT_EQ(pos.lastIndex, 12);
    // Counted from the top visible row: 8 - 6 = 2. Together with the last visible index this is
    // enough to rebuild the view.
    EXPECT_EQ(pos.cursorRow, 2);
    view.Clear();
    // Put back to the unscrolled value by hand, so the check after the restore cannot pass on a
    // scroll offset left over from before.
    view.rowZeroY = 50;
    view.SetItems([](int32_t i) { return new Row(i); }, 20);
    view.RestorePosition(pos);
    EXPECT_EQ(view.cursor, 8);
    EXPECT_EQ(view.rowZeroY, scrolled);
    std::vector<int32_t> shown = Indices();
    // Sorted because the pool order after a restore need not match the order on screen.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12}));
    // A position of index 0 restores nothing.
    view.RestorePosition({});
    EXPECT_EQ(view.cursor, 8);
}

std::pair<float, float> VerticalExtent(const uitest::Command& c)
{
    // The bounds start reversed so that the first vertex replaces both. A command without vertices
    // would return them unchanged, with the low bound above the high one.
    float lo = 1e9f, hi = -1e9f;
    for (const RC_SpriteListVertex& v : c.Vertices())
        lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    return {lo, hi};
}

TEST_F(ScrollViewTest, DrawsRowsInTheViewTheMaskAndAThumbNeverShorterThanItsMinimum)
{
    AddImage("Survival_Scroll.hip", 32, 64, false);
    AddImage("Survival_ScrollBar.hip", 32, 64, false);
    Build(7, 500);
    // Empties the queue, so the three commands counted below all come from the one Draw.
    uitest::TakeCommands();
    view.Draw(0.5f, 2);
    EXPECT_EQ(RowShowing(0)->drawn, (std::vector<std::pair<float, float>>{{10.0f, 50.0f}}));
    std::vector<uitest::Command> commands = uitest::TakeCommands();
    // The mask, the track and the thumb, in that order. The test rows add no commands of their
    // own.
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_RECT));
    const RC_Rect mask = commands[0].As<RC_Rect>();
    EXPECT_EQ(mask.stencil, 0x30700u | 3u);
    EXPECT_EQ(mask.flags, 47u);
    EXPECT_EQ(VerticalExtent(commands[1]), (std::pair<float, float>{50.0f, 260.0f}));
    auto thumb = VerticalExtent(commands[2]);
    // In proportion the thumb would be 210 * 7 / 500, about 3 high, so the minimum decides its
    // size here.
    EXPECT_NEAR(thumb.second - thumb.first, 32.000015f, 2e-5f);
    EXPECT_FLOAT_EQ(thumb.first, 50.0f);
    // At the end of the list the thumb's bottom meets the track's.
    Press(7, true);
    // The fresh press up on item 0 wrapped to the last of the 500 items.
    ASSERT_EQ(view.cursor, 499);
    view.Draw(0.5f, 2);
    commands = uitest::TakeCommands();
    ASSERT_EQ(commands.size(), 3u);
    thumb = VerticalExtent(commands[2]);
    EXPECT_NEAR(thumb.second, 260.0f, 1e-3f);
    // Rows outside the view are not drawn.
    for (const auto& e : view.pool)
        static_cast<Row*>(e.element)->drawn.clear();
    view.Draw(0.5f, 2);
    int32_t drawnRows = 0;
    for (const auto& e : view.pool)
        drawnRows += static_cast<int32_t>(static_cast<Row*>(e.element)->drawn.size());
    EXPECT_EQ(drawnRows, 7);
    uitest::TakeCommands();
}

// ---- rows ------------------------------------------------------------------------------------

struct Drawn {
    std::string what;
    float x, y;
    uint32_t colour;
    float sx = 1.0f, sy = 1.0f;
    // An image record gives no number and keeps this value; the two text calls overwrite it.
    int32_t number = 0x7FFFFFFF;
};

// Puts images and texts into one list in call order, so tests can check drawing order by position.
// The unnamed parameters are dropped and cannot be checked through it.
class RecordingPainter : public SurvivalListPainter {
public:
    void Image(const char* name, float x, float y, float, int32_t, uint32_t colour, float sx, float sy, uint32_t,
               bool) override
    {
        drawn.push_back({name, x, y, colour, sx, sy});
    }
    void Text(HudTextParam& t) override { drawn.push_back({t.textId, t.x, t.y, t.colour, 1.0f, 1.0f, t.number}); }
    void TextAfter(float x, float y, float, int32_t, const char* id, const char*, uint32_t colour, int32_t number,
                   float) override
    {
        drawn.push_back({id, x, y, colour, 1.0f, 1.0f, number});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Drawn& d : drawn)
            out.push_back(d.what);
        return out;
    }
    std::vector<uint32_t> Colours(const char* what) const
    {
        std::vector<uint32_t> out;
        for (const Drawn& d : drawn)
            if (d.what == what)
                out.push_back(d.colour);
        return out;
    }
    std::vector<Drawn> drawn;
};

// The painter is installed through a global pointer to a member of this fixture, so TearDown has
// to clear it before the member is destroyed.
class ListRows : public ::testing::Test {
protected:
    void SetUp() override { SetSurvivalListPainter(&painter); }
    void TearDown() override { SetSurvivalListPainter(nullptr); }
    RecordingPainter painter;
};

EquipListRow Equip(uint32_t key, const char* name, uint8_t rarity, uint8_t level, uint8_t equipped, uint8_t favourite)
{
    EquipListRow r;
    r.key = key;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.rarity = rarity, r.level = level, r.equipped = equipped, r.favourite = favourite;
    return r;
}

TEST_F(ListRows, EquipmentRowsDrawTheirMarksNamesAndLevels)
{
    const std::vector<EquipListRow> records = {Equip(11, "EQ_A", 3, 0, 1, 1), Equip(12, "", 1, 3, 0, 0),
                                               Equip(13, "EQ_C", 7, 0, 0, 0)};
    std::vector<uint32_t> selected;
    EquipScrollElement row(0, 7.0f, &records, [&selected](uint32_t key) { selected.push_back(key); });
    EXPECT_EQ(row.maskValue, 5);
    // An equipped favourite of rarity 3: band, mark, orange name, star; selected: the cursor.
    row.SetSelect(true);
    row.Draw(100.0f, 200.0f, 0.5f, 3);
    // Drawing order matters: the cursor comes first and lies under the rest, and the star comes
    // last. Level 0 adds no level text.
    EXPECT_EQ(painter.Names(), (std::vector<std::string>{"Survival_MoveIcon.hip", "cmn_white.hip",
                                                         "Survival_Equip.hip", "EQ_A", "Survival_Favorite_Star.hip"}));
    EXPECT_EQ(painter.drawn[1].colour, 0x50FFFFFFu);
    EXPECT_FLOAT_EQ(painter.drawn[1].sx, 9.375f);
    EXPECT_EQ(painter.drawn[3].colour, 0xFFFF9100u);
    EXPECT_FLOAT_EQ(painter.drawn[3].x, 131.000015f);
    EXPECT_EQ(selected, std::vector<uint32_t>{11});
    // Deselecting calls nothing; an empty name shows the empty-name text, level 3 after it.
    row.SetSelect(false);
    // Setting rowIndex points the same element at another record, so one element can be checked
    // against all three.
    row.rowIndex = 1;
    painter.drawn.clear();
    row.Draw(0.0f, 0.0f, 0.5f, 3);
    EXPECT_EQ(painter.Names(), (std::vector<std::string>{"DUNEX_Equipment_con_008", "DUNEX_Equipment_Level"}));
    EXPECT_EQ(painter.drawn[0].colour, 0xFF428CD6u);
    EXPECT_EQ(painter.drawn[1].number, 3);
    EXPECT_EQ(selected, std::vector<uint32_t>{11});
    // A rarity above 3 is white; past the records nothing, not even the cursor.
    row.rowIndex = 2;
    painter.drawn.clear();
    row.Draw(0.0f, 0.0f, 0.5f, 3);
    EXPECT_EQ(painter.Colours("EQ_C"), std::vector<uint32_t>{0xFFFFFFFFu});
    // One past the last of the three records. The selection callback must stay silent as well,
    // which the final check on `selected` confirms.
    row.rowIndex = 3;
    row.SetSelect(true);
    painter.drawn.clear();
    row.Draw(0.0f, 0.0f, 0.5f, 3);
    EXPECT_TRUE(painter.drawn.empty());
    EXPECT_EQ(selected, std::vector<uint32_t>{11});
}

TEST_F(ListRows, FavouriteMarksChangeTheFirstRecordOfTheKeyAndNamesAreCut)
{
    std::vector<EquipListRow> records = {Equip(5, "EQ", 0, 0, 0, 0)};
    // Fills the whole buffer and leaves no terminator, so the 31 characters drawn at the end show
    // that the row itself limits the name.
    std::memset(records[0].name, 'N', sizeof records[0].name);
    EquipScrollElement row(0, 7.0f, &records, [](uint32_t) {});
    // The first argument is the mark and the second the key. No record has key 99, so nothing may
    // change.
    row.SetFavoriteMark(1, 99);
    EXPECT_EQ(row.rows[0].favourite, 0);
    row.SetFavoriteMark(1, 5);
    EXPECT_EQ(row.rows[0].favourite, 1);
    EXPECT_EQ(records[0].favourite, 0) << "the row keeps its own copy";
    row.Draw(0.0f, 0.0f, 0.5f, 3);
    EXPECT_EQ(painter.drawn[0].what, std::string(31, 'N'));
}

TechniqueListRow Technique(uint8_t id, uint8_t before, int8_t after, uint8_t max, int32_t mode = 0)
{
    TechniqueListRow r;
    std::snprintf(r.name, sizeof r.name, "TECH_%d", id);
    r.techniqueId = id, r.levelBefore = before, r.levelAfter = after, r.maxLevel = max, r.displayMode = mode;
    return r;
}

TEST_F(ListRows, TechniqueRowsColourTheirNameAndLevelMarksByThePreview)
{
    // White marks levels held, yellow a gain, red a loss and grey levels not reached.
    constexpr uint32_t W = 0xFFFFFFFFu, Y = 0xFFFFFF00u, R = 0xFFFF0000u, G = 0xFF464646u;
    struct Case {
        TechniqueListRow row;
        uint32_t name;
        std::vector<uint32_t> marks;
    };
    // In mode 0 the marks show the change: 2 to 4 of 6 gives two white, two yellow and two grey,
    // and 4 to 1 gives one white, three red and two grey. The other modes colour only the name:
    // mode 2 with 4 to 1 still has four white marks, and mode 1 with 2 to 3 has three white ones.
    const Case cases[] = {
        {Technique(1, 3, 3, 6), W, {W, W, W, G, G, G}},
        {Technique(1, 2, 4, 6), Y, {W, W, Y, Y, G, G}},
        {Technique(1, 4, 1, 6), R, {W, R, R, R, G, G}},
        {Technique(1, 2, 2, 6, 2), Y, {W, W, G, G, G, G}},
        {Technique(1, 4, 1, 6, 2), Y, {W, W, W, W, G, G}},
        {Technique(1, 3, 3, 4, 1), R, {W, W, W, G}},
        // A raise in levels wins over display mode 1.
        {Technique(1, 2, 3, 4, 1), Y, {W, W, W, G}},
        {TechniqueListRow{}, W, {}},
    };
    for (const Case& c : cases) {
        const std::vector<TechniqueListRow> records = {c.row};
        TechniqueScrollElement row(0, 10.0f, 366.6668f, &records, [](uint32_t) {});
        painter.drawn.clear();
        row.Draw(0.0f, 0.0f, 0.5f, 3);
        ASSERT_FALSE(painter.drawn.empty());
        EXPECT_EQ(painter.drawn[0].colour, c.name) << painter.drawn[0].what;
        EXPECT_EQ(painter.Colours("cmn_white.hip"), c.marks) << int(c.row.levelBefore) << "->" << int(c.row.levelAfter);
    }
    // The painter still holds the last case, so the empty record has to stay at the end of the
    // table.
    EXPECT_EQ(painter.Names(), std::vector<std::string>{"DUNEX_Equipment_con_008"}) << "the placeholder";
}

TEST_F(ListRows, ATechniqueRowsAlphaByteIsAColourFactor)
{
    // A top level of 2 gives two level marks, the last two of the four draws; the first of them
    // sits at the x passed to the constructor.
    const std::vector<TechniqueListRow> records = {Technique(1, 1, 1, 2)};
    TechniqueScrollElement row(0, 10.0f, 366.6668f, &records, [](uint32_t) {});
    row.SetSelect(true);
    // The byte is not scaled down by 255 but used as a factor limited to 1, so 1 and 7 are both
    // fully opaque and only 0 hides the row.
    for (const auto& [alpha, expected] : {std::pair<uint8_t, uint32_t>{0, 0u}, {1, 255u}, {7, 255u}}) {
        row.alpha = alpha;
        painter.drawn.clear();
        row.Draw(0.0f, 0.0f, 0.5f, 3);
        ASSERT_EQ(painter.drawn.size(), 4u);
        for (const Drawn& d : painter.drawn)
            EXPECT_EQ(d.colour >> 24, expected) << d.what << " alpha " << int(alpha);
    }
    EXPECT_FLOAT_EQ(painter.drawn[2].x, 366.6668f);
    EXPECT_FLOAT_EQ(painter.drawn[3].x, 366.6668f + 24.333345f);
}

// ---- the technique list ------------------------------------------------------------------

std::string TechniqueTable(int32_t count, uint32_t maxLevel)
{
    std::string rows = "[";
    for (int32_t i = 1; i <= count; ++i) {
        // The comma goes before every object but the first, since JSON allows none after the last.
        // The std::string is needed because two character pointers cannot be added.
        rows += (i > 1 ? "," : "") + std::string("{\"technique_id\":") + std::to_string(i) +
                ",\"name_text_id\":\"TECH_" + std::to_string(i) + "\",\"desc_text_id\":\"D\",\"icon_image_name\":\"I\"," +
                "\"lv1\":1,\"lv2\":2,\"lv3\":3,\"lv4\":4,\"lv5\":5,\"lv6\":6,\"max_lv\":" + std::to_string(maxLevel) + "}";
    }
    return rows + "]";
}

// Builds on the scroll view fixture for its scripted keys and sounds, and adds a table of 42
// techniques with a top level of 6.
class TechniqueList : public ScrollViewTest {
protected:
    void SetUp() override
    {
        ScrollViewTest::SetUp();
        table.Load(nullptr, TechniqueTable(42, 6).c_str(), nullptr, nullptr, nullptr);
    }
    static std::vector<TechniqueListRow> Rows(std::vector<std::pair<int32_t, int32_t>> held,
                                              const game_EquipmentData& t)
    {
        // BuildRows asks the callback about technique ids. It returns true and fills in the level
        // for the ids in `held`, and false for the others, which then get no row.
        return TechniqueListView::BuildRows(
            [held](int32_t k, int32_t* level) {
                for (const auto& [id, l] : held)
                    if (id == k) {
                        *level = l;
                        return true;
                    }
                return false;
            },
            t);
    }
    static std::vector<int32_t> Ids(const std::vector<TechniqueListRow>& rows)
    {
        std::vector<int32_t> out;
        for (const TechniqueListRow& r : rows)
            out.push_back(r.techniqueId);
        return out;
    }
    game_EquipmentData table;
};

TEST_F(TechniqueList, RowsAreOrderedByTheirCappedLevelThenById)
{
    // Level 4 comes first, then the two of level 2 by id, then level 1; the order of the input
    // does not matter.
    EXPECT_EQ(Ids(Rows({{5, 2}, {3, 4}, {9, 2}, {1, 1}}, table)), (std::vector<int32_t>{3, 5, 9, 1}));
    // Level 7 of 6 sorts as 6, with a 6 of lower id first.
    EXPECT_EQ(Ids(Rows({{8, 7}, {4, 6}, {2, 5}}, table)), (std::vector<int32_t>{4, 8, 2}));
    // A technique without its table row is left out.
    game_EquipmentData shortTable;
    shortTable.Load(nullptr, TechniqueTable(10, 6).c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(Ids(Rows({{5, 1}, {30, 3}}, shortTable)), std::vector<int32_t>{5});
    const std::vector<TechniqueListRow> rows = Rows({{3, 4}}, table);
    EXPECT_STREQ(rows[0].name, "TECH_3");
    EXPECT_EQ(rows[0].maxLevel, 6);
    // Without a preview the level after starts out equal to the level held.
    EXPECT_EQ(rows[0].levelAfter, 4);
}

TEST_F(TechniqueList, ThePlaceholderRefusesAndARowDecidesItsLevelAfter)
{
    TechniqueListView list(385.3335f, 152.00008f, 533.3336f, 397.3335f, 10, TechniqueListView::kMarkX);
    std::vector<std::pair<int32_t, int32_t>> decided;
    const auto record = [&decided](uint8_t id, uint8_t level) { decided.push_back({id, level}); };
    list.Open({}, record, nullptr);
    // An empty list still gets one row, the placeholder, so there is something for the cursor to
    // stand on and for decide to refuse.
    ASSERT_EQ(list.view.pool.size(), 1u);
    // Key 3 is decide. It stays fresh until it is cleared further down, so the second Update below
    // sees it too.
    g_fresh = {3};
    list.Update();
    EXPECT_TRUE(decided.empty());
    EXPECT_EQ(g_sounds, std::vector<std::string>{"se416.wav"});
    // A preview 3 -> 5 decides 5.
    list.Open({Technique(4, 3, 5, 6), Technique(2, 1, 1, 6)}, record, nullptr);
    list.Update();
    EXPECT_EQ(decided, (std::vector<std::pair<int32_t, int32_t>>{{4, 5}}));
    g_fresh.clear();
    // A fresh list shows no cursor until asked.
    auto* first = static_cast<TechniqueScrollElement*>(list.view.FindElement(0));
    EXPECT_EQ(first->selected, 0);
    list.SetCursorVisible(true);
    EXPECT_EQ(first->selected, 1);
    // Closed, it draws nothing.
    uitest::TakeCommands();
    list.Close();
    list.Draw(0.5f, 2, 1.0f);
    EXPECT_TRUE(uitest::TakeCommands().empty());
    // Closing has released the rows, so `first` must not be used from here on.
    EXPECT_TRUE(list.view.pool.empty());
}

// The hub's key manager: a decide starts a lock of five frames.
bool g_decideDown = false;
// Reports decide as newly pressed on every frame while the flag is set, so only the manager's lock
// can space the decides out.
bool KeyTrigger(int32_t command) { return g_decideDown && command == 3; }
bool KeyRepeat(int32_t) { return false; }
const SurvivalKeySource kKeys = {KeyTrigger, KeyRepeat};

TEST_F(TechniqueList, TheKeyManagersLockHoldsTheNextDecideFiveFrames)
{
    SetSurvivalKeySource(&kKeys);
    Survival_KeyManager keys;
    TechniqueListView list(690.0003f, 80.00004f, 533.3336f, 564.00024f, 15, TechniqueListView::kMarkX);
    int32_t decides = 0;
    // With a key manager passed in, the list takes decide from it; the scripted key sets stay
    // empty in this test.
    list.Open({Technique(4, 3, 3, 6)}, [&decides](uint8_t, uint8_t) { ++decides; }, &keys);
    g_decideDown = true;
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame < 12; ++frame) {
        // The manager runs before the list in each frame, so the list sees this frame's keys and
        // lock.
        keys.ExecuteEveryFrame();
        const int32_t before = decides;
        list.Update();
        if (decides != before)
            frames.push_back(frame);
    }
    g_decideDown = false;
    SetSurvivalKeySource(nullptr);
    // The decide on frame 0 locks the frames up to 4, frame 5 gets through and locks again, and so
    // does frame 10. The next would be 15, past the 12 frames run.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 5, 10}));
}

} // namespace scroll_view_test
