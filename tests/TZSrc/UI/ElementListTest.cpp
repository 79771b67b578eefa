// Element lists driven through fake key queries: cursor steps with and without wrap,
// paging, free scrolling and its clamp, the bar's geometry and the right-stick hint read
// back from the render commands, the bounded list's oldest entry leaving, and the handles
// that hold nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/game_ElementList.h"
#include "UIWidgetSupport.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace Scene::Common::UI;

// Key state of the fake queries: which keys are newly pressed, repeating and released.
struct Keys {
    // The sets stay as they are until a test changes them, so several updates in a row see the
    // same key state.
    std::set<int32_t> trigger, repeat, release;
    int sounds = 0;
};
// Shared by the four fakes, which are plain functions and have nowhere else to keep state. SetUp
// and TearDown both reset it, so no key or sound count passes from one test to the next.
Keys g_keys;

bool FakeTrigger(int32_t, int32_t key, const char* name)
{
    EXPECT_EQ(name[0], '\0');
    return g_keys.trigger.count(key) != 0;
}
bool FakeRepeat(int32_t, int32_t key, const char*) { return g_keys.repeat.count(key) != 0; }
bool FakeRelease(int32_t, int32_t key, const char*) { return g_keys.release.count(key) != 0; }
void FakeSound() { ++g_keys.sounds; }
// Filled by position, and the first three functions share one signature, so swapping two of them
// would still compile and would mix up fresh and held presses.
const ElementListInput kFakeInput = {FakeTrigger, FakeRepeat, FakeRelease, FakeSound};

// Kept outside the items so that the counts can still be read after the list has deleted them.
struct Log {
    int released = 0, destroyed = 0, updated = 0;
    std::vector<float> drawnY;
};

// A list item that reports its calls to a Log. It holds a plain pointer, and even its destructor
// writes through it, so the Log must outlive the item.
class Item : public game_ElementBase {
public:
    Item(Log* log, float h, bool canSelect) : m_log(log)
    {
        height = h;
        selectable = canSelect ? 1 : 0;
    }
    ~Item() override { ++m_log->destroyed; }
    void Initialize() override {}
    void Update() override { ++m_log->updated; }
    // Keeps the y alone and sends no render command, so the commands a test takes back come from
    // the list itself.
    void Draw(float, float y, float, int32_t) override { m_log->drawnY.push_back(y); }
    void Release() override { ++m_log->released; }
    void SetSelect(bool s) override { selected = s; }
    int32_t GetValue() override { return 42; }
    bool selected = false;

private:
    Log* m_log;
};

// A view spanning x 100 to 400 and y 50 to 150, which the expected positions below are worked out
// from. Tests copy it and change single fields before Fill hands it to Setup.
ScrollViewParam CursorParam(bool wrap)
{
    ScrollViewParam p;
    p.originX = 100.0f;
    p.originY = 50.0f;
    p.viewWidth = 300.0f;
    p.viewHeight = 100.0f;
    p.mode = kModeCursor;
    p.barAllowed = 1;
    p.cursorSound = 1;
    p.maskValue = 3;
    p.wrap = wrap ? 1 : 0;
    p.clamp = 1;
    p.paging = 1;
    p.scrollStep = 7.0f;
    return p;
}

class ElementListTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        g_keys = Keys{};
        // Put in place before the list exists, so that its updates read g_keys. The table is a
        // static constant, so the pointer stays good for the whole run.
        SetElementListInput(&kFakeInput);
        list.Create();
    }
    void TearDown() override
    {
        // The items are deleted while the log is alive, and the fake input is removed after the
        // list that reads it has gone.
        list.Clear();
        list.Destroy();
        SetElementListInput(nullptr);
        g_keys = Keys{};
        uitest::WidgetTest::TearDown();
    }
    // Items of the given heights; unselectable where the mask says 0.
    void Fill(const ScrollViewParam& p, std::vector<float> heights, std::vector<int> selectable = {})
    {
        // Setup comes first because items take settings from the list, such as the mask value that
        // the forwarding test reads back from an item.
        list.Setup(p);
        // An empty mask makes all items selectable. Otherwise it needs an entry for each height,
        // as it is indexed without a check. The list owns the new items and deletes them in Clear.
        for (size_t i = 0; i < heights.size(); ++i)
            list.AddElement(new Item(&log, heights[i], selectable.empty() || selectable[i]));
    }
    // A held key is in the repeat set alone, while a fresh press is in both repeat and trigger.
    // The difference decides whether the cursor may wrap. Keys of an earlier press are dropped.
    void Press(int32_t key, bool fresh)
    {
        g_keys.trigger.clear();
        g_keys.repeat = {key};
        if (fresh)
            g_keys.trigger.insert(key);
        g_keys.release.clear();
    }
    // The cast holds because the fixture's lists are filled with Item objects only. The index must
    // be in range and the list created, since neither is checked here.
    Item* At(uint32_t i) const { return static_cast<Item*>((*list.GetElements())[i]); }

    // Declared before the list, so it is destroyed after it.
    Log log;
    game_ElementList list;
};

TEST_F(ElementListTest, CursorStepsStopOrWrapAtTheEnds)
{
    struct Case {
        const char* name;
        bool wrap;
        uint32_t start;
        int32_t key;
        bool fresh;
        uint32_t want;
        int sounds;
    } cases[] = {
        {"down in the middle", false, 1, kKeyDown, true, 2, 1},
        {"down on the last, no wrap", false, 3, kKeyDown, true, 3, 0},
        {"down on the last, wrap, fresh press", true, 3, kKeyDown, true, 0, 1},
        {"down on the last, wrap, held", true, 3, kKeyDown, false, 3, 0},
        {"up on the first, wrap, held", true, 0, kKeyUp, false, 0, 0},
        {"up on the first, wrap, fresh press", true, 0, kKeyUp, true, 3, 1},
        {"up on the first, no wrap, fresh press", false, 0, kKeyUp, true, 0, 0},
        {"held up in the middle repeats", false, 2, kKeyUp, false, 1, 1},
    };
    for (const Case& c : cases) {
        list.Clear();
        Fill(CursorParam(c.wrap), {30, 30, 30, 30});
        // With false the index counts all items. With true it counts just the selectable ones.
        list.SetCursor(c.start, false);
        // The cases share one counter, so the sounds of the case before are dropped here, after
        // the cursor is placed.
        g_keys.sounds = 0;
        Press(c.key, c.fresh);
        const bool changed = list.Update(0);
        EXPECT_EQ(list.GetCursorIndex(), c.want) << c.name;
        EXPECT_EQ(changed, c.want != c.start) << c.name;
        EXPECT_EQ(g_keys.sounds, c.sounds) << c.name;
        EXPECT_TRUE(At(c.want)->selected) << c.name;
        // Where the cursor stays put, start and want are the same item, which must still be
        // selected, so this check is for real moves.
        if (c.want != c.start) {
            EXPECT_FALSE(At(c.start)->selected) << c.name;
        }
    }
}

TEST_F(ElementListTest, CursorSkipsUnselectableItemsAndNeverMovesWithoutThem)
{
    Fill(CursorParam(true), {20, 20, 20, 20}, {1, 0, 0, 1});
    // From item 0 the step passes the unselectable 1 and 2 and lands on 3. The key stays pressed
    // for the two lists that follow.
    Press(kKeyDown, true);
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 3u);
    // Reset here so that the zero at the end covers both lists on which the cursor has nowhere to
    // go.
    g_keys.sounds = 0;

    list.Clear();
    Fill(CursorParam(true), {20, 20, 20}, {0, 0, 0});
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 0u);
    list.Clear();
    // With a single selectable item, wrapping would lead back to the same item, which must count
    // as no move and make no sound.
    Fill(CursorParam(true), {20});
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 0u);
    EXPECT_EQ(g_keys.sounds, 0);
}

TEST_F(ElementListTest, PagingMovesAtMostFiveSelectableItemsWithOneSound)
{
    // Every third item is unselectable.
    std::vector<float> heights(20, 25.0f);
    // Leaves out 2, 5, 8, 11, 14 and 17, so a page of five selectable items covers more than five
    // indices.
    std::vector<int> selectable(20);
    for (int i = 0; i < 20; ++i)
        selectable[i] = i % 3 != 2;
    Fill(CursorParam(false), heights, selectable);
    list.SetCursor(3, false);
    Press(kKeyPageDown, true);
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 10u);   // 4, 6, 7, 9, 10
    EXPECT_EQ(g_keys.sounds, 1);

    // Near the end it stops on the last item; held there it does nothing more.
    list.SetCursor(16, false);
    // The trigger set still holds the key, so the next update is another fresh page. From 16 only
    // 18 and 19 remain selectable, so it moves two items, with one sound.
    g_keys.sounds = 0;
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 19u);
    Press(kKeyPageDown, false);
    list.Update(0);
    EXPECT_EQ(list.GetCursorIndex(), 19u);
    EXPECT_EQ(g_keys.sounds, 1);

    // The cursor item stays inside the view after the jump.
    const float top = list.GetScrollY() + 19 * (25.0f + 0.0f);
    // The content is 20 * 25 = 500 long, so the clamp stops the scroll at 150 - 500 = -350. Item
    // 19 then spans 125 to 150 and touches the view's bottom exactly, hence the small tolerance on
    // the next check.
    EXPECT_GE(top, 50.0f);
    EXPECT_LE(top + 25.0f, 150.0f + 1e-4f);
}

TEST_F(ElementListTest, FreeScrollingHoldsStepsAndClamps)
{
    ScrollViewParam p = CursorParam(false);
    p.mode = kModeFree;
    Fill(p, {40, 40, 40});   // content 120 in a view of 100
    Press(kKeyDown, true);
    list.Update(0);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 43.0f);
    // The key stays in the repeat set, so from here on it counts as held.
    g_keys.trigger.clear();
    // The range is 120 - 100 = 20, so y goes from 50 to 43, 36 and then 30, the last step being
    // cut short because 29 would pass the end. Those three moves make the three sounds, and the
    // remaining updates change nothing.
    for (int i = 0; i < 5; ++i)
        list.Update(0);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 30.0f);   // stopped at the end
    EXPECT_TRUE(list.IsAtEnd());
    EXPECT_EQ(g_keys.sounds, 3);                 // no sound once nothing remains
    EXPECT_FLOAT_EQ(list.GetScrollRatio(), 1.0f);

    // Neither the frame that reports the release nor the one after it may move the list from its
    // end.
    g_keys.release = {kKeyDown};
    list.Update(0);
    g_keys.release.clear();
    list.Update(0);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 30.0f);

    // Content shorter than the view: no bar and the clamp keeps the origin.
    list.Clear();
    Fill(p, {30, 30});
    EXPECT_EQ(list.IsBarNeeded(), 0);
    list.Step(true);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 50.0f);
    EXPECT_FLOAT_EQ(list.GetScrollRatio(), 0.0f);
}

TEST_F(ElementListTest, MovingTheViewKeepsHowFarItIsScrolledWhereSetPositionRewinds)
{
    ScrollViewParam p = CursorParam(false);
    p.mode = kModeFree;
    Fill(p, {40, 40, 40});   // content 120 in a view of 100 at y 50
    for (int i = 0; i < 5; ++i)
        list.Step(true);
    const float scrolled = list.GetScrollY() - 50.0f;
    // If the list had not scrolled, MoveTo and SetPosition would both end at 80 and the test could
    // not tell them apart.
    ASSERT_LT(scrolled, 0.0f);
    list.MoveTo(-200.0f, 80.0f);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 80.0f + scrolled);
    list.SetPosition(-200.0f, 80.0f);
    EXPECT_FLOAT_EQ(list.GetScrollY(), 80.0f);
}

TEST_F(ElementListTest, ContentAsLongAsTheViewHasRatioZero)
{
    ScrollViewParam p = CursorParam(false);
    // With the clamp off, the zero ratio has to come from how the ratio treats an empty range.
    p.clamp = 0;
    Fill(p, {50, 50});
    list.SetPosition(100.0f, 50.0f);
    // 100 of content in a view of 100 leaves nothing to divide by, so the ratio must be a plain 0
    // and not the result of 0 / 0.
    EXPECT_FLOAT_EQ(list.GetScrollRange(), 0.0f);
    EXPECT_FLOAT_EQ(list.GetScrollRatio(), 0.0f);

    // A view without height is shorter than its content, yet it must ask for no bar, and drawing
    // it must leave the ratio at 0. The changed field takes effect through the Setup call in Fill.
    p.viewHeight = 0.0f;
    list.Clear();
    Fill(p, {50});
    EXPECT_EQ(list.IsBarNeeded(), 0);
    list.DrawAt(0.5f, 2);
    EXPECT_FLOAT_EQ(list.GetScrollRatio(), 0.0f);
}

// The vertical extent of a nine-slice sprite list.
std::pair<float, float> VerticalExtent(const uitest::Command& c)
{
    // The start values lie far outside any screen position, so the first vertex replaces both. A
    // command without vertices would return them unchanged, with the low end above the high one.
    float lo = 1e9f, hi = -1e9f;
    for (const RC_SpriteListVertex& v : c.Vertices()) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    return {lo, hi};
}

TEST_F(ElementListTest, DrawsVisibleItemsTheMaskAndAThumbNeverShorterThanTheMinimum)
{
    AddImage("Common_Scroll.hip", 32, 64, false);
    AddImage("Commonm_ScrollBar.hip", 32, 64, false);
    // 30000 units of content in a view of 100 would give a proportional thumb of about a third of
    // a unit, so the minimum length must take over.
    Fill(CursorParam(false), std::vector<float>(1000, 30.0f));
    // Drops whatever the setup queued, so that the indices below count from this draw.
    uitest::TakeCommands();

    list.DrawAt(0.5f, 2);
    // Only the items touching the view are drawn.
    EXPECT_EQ(log.drawnY, (std::vector<float>{50.0f, 80.0f, 110.0f, 140.0f}));
    const std::vector<uitest::Command> commands = uitest::TakeCommands();
    // The mask, the track and the thumb, in that order.
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_RECT));
    const RC_Rect mask = commands[0].As<RC_Rect>();
    // The 3 is the maskValue of CursorParam, combined with the mode bits.
    EXPECT_EQ(mask.stencil, kMaskRectMode | 3u);
    EXPECT_EQ(mask.layer, 2u);
    // The far corner of the view: 100 + 300 and 50 + 100.
    EXPECT_FLOAT_EQ(mask.corners23[0], 400.0f);
    EXPECT_FLOAT_EQ(mask.corners23[1], 150.0f);
    EXPECT_EQ(mask.flags, 47u);

    const auto track = VerticalExtent(commands[1]);
    EXPECT_FLOAT_EQ(track.first, 50.0f);
    EXPECT_FLOAT_EQ(track.second, 150.0f);
    auto thumb = VerticalExtent(commands[2]);
    EXPECT_NEAR(thumb.second - thumb.first, kMinThumbLength, 2e-5f);
    EXPECT_FLOAT_EQ(thumb.first, 50.0f);

    // At the last item the thumb sits at the track's bottom.
    list.SetCursor(999, false);
    list.DrawAt(0.5f, 2);
    const std::vector<uitest::Command> atEnd = uitest::TakeCommands();
    ASSERT_EQ(atEnd.size(), 3u);
    thumb = VerticalExtent(atEnd[2]);
    EXPECT_NEAR(thumb.second, 150.0f, 1e-3f);
}

// The icon a screen sprite shows, read back from its texture coordinates on the sheet.
int32_t IconOf(const RC_ScreenSprite& s)
{
    // Multiplying by the sheet size and dividing by the cell size turns a coordinate into a cell
    // number. It is rounded because the stored fraction may fall just short of a whole cell. The v
    // coordinate is negative on the sheet, so the row flips its sign.
    const int32_t column = int32_t(std::lround(s.uv[0] * kIconSheetWidth / float(kIconCell)));
    const int32_t row = int32_t(std::lround(-s.uv[1] * kIconSheetHeight / float(kIconCell)));
    return row * kIconsPerRow + column;
}

TEST_F(ElementListTest, StickHintFadesThePadGlyphAgainstTheBoundKeys)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    AddImage("Common_Scroll.hip", 32, 64, false);
    AddImage("Commonm_ScrollBar.hip", 32, 64, false);
    // Right stick up and down bound to W and S (letters count from a = 0).
    GetSystemData()->menuKeySet[22] = 22;
    GetSystemData()->menuKeySet[23] = 18;
    // 234 for W and 230 for S. The icons lie four apart, as the letters 22 and 18 do.
    const int32_t kStickIcon = 194, kKeyW = 210 + 14 + 10, kKeyS = 210 + 14 + 6;

    struct Case {
        const char* what;
        // 1 shows the pad glyph, 2 the key glyphs, and 0 fades between the two by the frame
        // number.
        int32_t guide;     // the button-guide setting
        uint32_t frame;
        float scale;
        bool unbound;      // the down key has no binding
        uint32_t padAlpha;
        uint32_t keyAlpha;   // 0: no key glyphs
    };
    const Case cases[] = {
        {"pad only", 1, 10, 1.0f, false, 0xFF, 0},
        {"keys only", 2, 11, 1.0f, false, 0, 0xFF},
        {"half way, cycle frame 128", 0, 128, 1.0f, false, 0x7F, 0x7F},
        {"scaled list", 2, 12, 2.0f, false, 0, 0xFF},
        {"unbound down key", 2, 13, 1.0f, true, 0, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetButtonGuide(c.guide);
        SetFrame(c.frame);
        // Written for every case, so the result does not depend on which case ran before.
        GetSystemData()->menuKeySet[23] = c.unbound ? 255 : 18;
        ScrollViewParam p = CursorParam(false);
        p.rightStick = 1;
        list.Clear();
        Fill(p, std::vector<float>(100, 30.0f));
        list.SetScale(c.scale);
        uitest::TakeCommands();
        list.DrawAt(0.5f, 2);
        const std::vector<uitest::Command> commands = uitest::TakeCommands();
        // Mask, track, thumb, then the glyphs.
        ASSERT_GE(commands.size(), 3u);
        const auto thumb = VerticalExtent(commands[2]);
        // The glyphs are drawn at 0.87 of the list's scale, so the scaled case has k = 1.74.
        const float s = c.scale, k = 0.87f * s;
        const float barX = 100.0f + (300.0f - kScrollBarWidth) * s;
        // The hint's x offset grows with the list's scale, but the inset is added unscaled. The
        // scaled case would catch a mix-up of the two.
        const float hintX = barX + kStickHintX * s + kStickHintInset;
        // 100 items of 30 in a view of 100: the thumb is the shortest one.
        const float hintY = thumb.first + kMinThumbLength * 0.5f * s;
        std::vector<RC_ScreenSprite> glyphs;
        // Everything after the thumb must be a screen sprite, so a stray command of another kind
        // fails here.
        for (size_t i = 3; i < commands.size(); ++i) {
            ASSERT_EQ(commands[i].id, uint32_t(QX_RC_SCREEN_SPRITE));
            glyphs.push_back(commands[i].As<RC_ScreenSprite>());
        }
        // Walks the glyphs in draw order: pad, up key, down key. Ending exactly at the size proves
        // that no further glyph was drawn.
        size_t next = 0;
        if (c.padAlpha) {
            ASSERT_LT(next, glyphs.size());
            const RC_ScreenSprite& pad = glyphs[next++];
            EXPECT_EQ(IconOf(pad), kStickIcon);
            // The alpha fills the top byte over white, so 0x7F gives 0x7FFFFFFF.
            EXPECT_EQ(pad.head.colour0, c.padAlpha << 24 | 0xFFFFFFu);
            // The icon's own offset (-3, -5) and its 42-unit quad, scaled about the hint's point.
            EXPECT_NEAR(pad.corners[0], hintX - 3.0f * k, 1e-3f);
            EXPECT_NEAR(pad.corners[1], hintY - 5.0f * k, 1e-3f);
            EXPECT_NEAR(pad.corners[6], hintX + 39.0f * k, 1e-3f);
        }
        if (c.keyAlpha) {
            ASSERT_LT(next, glyphs.size());
            const RC_ScreenSprite& up = glyphs[next++];
            EXPECT_EQ(IconOf(up), kKeyW);
            EXPECT_EQ(up.head.colour0, c.keyAlpha << 24 | 0xFFFFFFu);
            // The two keys sit 13 units above and below the hint's point at any scale, while the
            // icon's own offset of 5 is scaled.
            EXPECT_NEAR(up.corners[1], hintY - 13.0f - 5.0f * k, 1e-3f);
            // Without a binding the down glyph is left out, and the up glyph keeps its place
            // instead of moving to the middle.
            if (!c.unbound) {
                ASSERT_LT(next, glyphs.size());
                const RC_ScreenSprite& down = glyphs[next++];
                EXPECT_EQ(IconOf(down), kKeyS);
                EXPECT_NEAR(down.corners[1], hintY + 13.0f - 5.0f * k, 1e-3f);
            }
        }
        EXPECT_EQ(next, glyphs.size());
    }

    // Without the right-stick field no hint is drawn.
    SetFrame(14);
    list.Clear();
    Fill(CursorParam(false), std::vector<float>(100, 30.0f));
    uitest::TakeCommands();
    list.DrawAt(0.5f, 2);
    EXPECT_EQ(uitest::TakeCommands().size(), 3u);
}

TEST_F(ElementListTest, DeleteElementsThenAddInCursorModeSelectsTheNewItem)
{
    Fill(CursorParam(false), {30, 30, 30, 30, 30});
    list.SetCursor(4, false);
    // Each item is released once and destroyed once, and the cursor goes back from 4 to 0 so that
    // it does not point past the empty list.
    list.DeleteElements();
    EXPECT_EQ(log.released, 5);
    EXPECT_EQ(log.destroyed, 5);
    EXPECT_EQ(list.GetCursorIndex(), 0u);
    EXPECT_EQ(list.GetCurrentElement(), nullptr);

    Item* fresh = new Item(&log, 30, true);
    // No Setup is needed again: the list is still in cursor mode after the deletion and selects
    // the first item it gets.
    list.AddElement(fresh);
    EXPECT_TRUE(fresh->selected);
    EXPECT_EQ(list.GetCurrentElement(), fresh);
    list.SetCursor(0, true);   // the one selectable index now is the new item
    EXPECT_EQ(list.GetCurrentValue(), 42);
}

TEST_F(ElementListTest, AlphaScaleAndForwardingReachTheItems)
{
    Fill(CursorParam(false), {30, 30});
    list.SetAlpha(0x80);
    // The alpha becomes the top byte of the list's colour, and the white below it is kept.
    EXPECT_EQ(list.GetColour(), 0x80FFFFFFu);
    EXPECT_EQ(At(0)->alpha, 0x80);
    EXPECT_EQ(At(1)->alpha, 0x80);
    list.SetScale(0.5f);
    EXPECT_FLOAT_EQ(At(1)->scale, 0.5f);
    EXPECT_EQ(At(0)->maskValue, 3);
}

TEST_F(ElementListTest, HandlesWithoutBlocksAndEmptyListsAnswerNothing)
{
    // Create was not called on this handle, so each call must return quietly or give null or 0.
    game_ElementList none;
    none.Setup(CursorParam(true));
    none.Update(0);
    none.DrawAt(0, 0);
    none.Step(true);
    none.SetCursor(3, true);
    EXPECT_EQ(none.GetCurrentElement(), nullptr);
    EXPECT_EQ(none.GetElements(), nullptr);
    EXPECT_EQ(none.GetCurrentValue(), 0);
    EXPECT_EQ(none.AddElement(nullptr), 0);
    EXPECT_FLOAT_EQ(none.GetScrollRatio(), 0.0f);

    // This list was created but has no items. Index 5 is out of range for both ways of counting,
    // and the cursor must stay at 0.
    list.Setup(CursorParam(true));
    Press(kKeyDown, true);
    EXPECT_FALSE(list.Update(0));
    list.SetCursor(5, false);
    list.SetCursor(5, true);
    list.Step(false);
    list.ResetCursor();
    list.CancelCurrent();
    EXPECT_EQ(list.IsCurrentDecidable(), 0);
    EXPECT_EQ(list.GetCurrentElement(), nullptr);
    EXPECT_EQ(list.GetCursorIndex(), 0u);

    game_BoundedElementList bounded;
    // A handle without a block answers -1, not 0.
    EXPECT_EQ(bounded.GetCount(), -1);
    bounded.ScrollToEdge(true);
    EXPECT_EQ(bounded.GetCurrentElement(), nullptr);
}

TEST_F(ElementListTest, BoundedListDropsItsOldestEntry)
{
    game_BoundedElementList bounded;
    bounded.Create(3);
    bounded.Setup(CursorParam(false));
    // The fourth add deletes items[0], so that pointer must not be followed afterwards. The checks
    // below use items 1 and 3.
    Item* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = new Item(&log, 30, true);
        bounded.AddElement(items[i]);
    }
    EXPECT_EQ(bounded.GetCount(), 3);
    EXPECT_EQ(log.released, 1);
    EXPECT_EQ(log.destroyed, 1);
    // The remaining entries move down by one, so the former second item is now at index 0.
    EXPECT_EQ(bounded.GetElement(0), items[1]);
    EXPECT_EQ(bounded.GetElement(2), items[3]);
    // Three items of 30. The dropped item's height must be taken off again, or this would be 120.
    EXPECT_FLOAT_EQ(bounded.GetContentLength(), 90.0f);

    bounded.ScrollToEdge(true);
    EXPECT_EQ(bounded.GetCursorIndex(), 2u);
    EXPECT_TRUE(items[3]->selected);
    Press(kKeyDown, true);
    bounded.Update(0);
    EXPECT_EQ(bounded.GetCursorIndex(), 2u);   // no wrap field
    Press(kKeyUp, false);
    bounded.Update(0);
    EXPECT_EQ(bounded.GetCursorIndex(), 1u);
    // The one sound belongs to the step up. Neither the jump to the edge nor the blocked step down
    // made any.
    EXPECT_EQ(g_keys.sounds, 1);

    bounded.Clear();
    // The entry dropped earlier plus the three cleared here.
    EXPECT_EQ(log.destroyed, 4);
    // The fixture tears down its own list only, so this local one has to be destroyed here.
    bounded.Destroy();
}

} // namespace
