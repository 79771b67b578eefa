// The pooled list: how many items it builds, which item is re-labelled as the cursor
// passes the pooled rows, scrolling by one pitch, rows that hold nothing selectable, and
// the stick hint beside its bar.
#include <gtest/gtest.h>

#include <vector>

#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_PooledElementList.h"
#include "UIWidgetSupport.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace Scene::Common::UI;

int g_live = 0;

class Row : public game_ElementBase {
public:
    explicit Row(bool canSelect)
    {
        height = 30.0f;
        selectable = canSelect ? 1 : 0;
        ++g_live;
    }
    ~Row() override { --g_live; }
    void Initialize() override {}
    void Update() override {}
    void Draw(float, float, float, int32_t) override {}
    void Release() override {}
    void SetSelect(bool s) override { selected = s; }
    bool selected = false;
};

ScrollViewParam View()
{
    ScrollViewParam p;
    p.originX = 10.0f;
    p.originY = 0.0f;
    p.viewWidth = 200.0f;
    p.viewHeight = 150.0f;   // five rows of 30
    p.barAllowed = 1;
    return p;
}

class PooledListTest : public ::testing::Test {
protected:
    void SetUp() override { list.Create(); }
    void TearDown() override
    {
        list.Clear();
        list.Destroy();
        EXPECT_EQ(g_live, 0);
        g_live = 0;
    }
    void Build(int32_t rows, bool canSelect = true)
    {
        list.Setup(View(), 30.0f);
        list.Build([canSelect](int64_t) { return new Row(canSelect); }, rows);
    }
    std::vector<int64_t> Rows() const
    {
        std::vector<int64_t> out;
        for (const auto& e : *list.GetPool())
            out.push_back(e.second);
        return out;
    }
    game_PooledElementList list;
};

TEST_F(PooledListTest, BuildsAtMostSixItems)
{
    Build(3);
    EXPECT_EQ(list.GetPool()->size(), 3u);
    EXPECT_EQ(list.IsBarNeeded(), 0);
    list.Clear();
    Build(100);
    EXPECT_EQ(Rows(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.IsBarNeeded(), 1);
    EXPECT_TRUE(static_cast<Row*>(list.GetCurrentElement())->selected);
}

TEST_F(PooledListTest, PassingThePooledRowsRecyclesTheTopItemAndScrollsOnePitch)
{
    Build(100);
    for (int i = 0; i < 4; ++i)
        list.Step(true, false);
    EXPECT_EQ(list.GetCursorIndex(), 4);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    list.Step(true, false);
    EXPECT_EQ(list.GetCursorIndex(), 5);
    EXPECT_EQ(Rows(), (std::vector<int64_t>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.GetScrollPosition(), -30);
    EXPECT_TRUE(static_cast<Row*>(list.GetCurrentElement())->selected);
    EXPECT_EQ((*list.GetPool())[1].first->alpha, 255);
    EXPECT_EQ((*list.GetPool())[0].first->alpha, 0);   // row 6 lies below the view

    list.Reset();
    EXPECT_EQ(Rows(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.GetCursorIndex(), 0);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    EXPECT_TRUE(static_cast<Row*>((*list.GetPool())[0].first)->selected);
}

TEST_F(PooledListTest, EndsOfTheListDoNothing)
{
    Build(3);
    list.Step(false, false);
    EXPECT_EQ(list.GetCursorIndex(), 0);
    list.Step(true, false);
    list.Step(true, false);
    list.Step(true, false);
    EXPECT_EQ(list.GetCursorIndex(), 2);
    EXPECT_EQ(Rows(), (std::vector<int64_t>{0, 1, 2}));
}

TEST_F(PooledListTest, RowsWithNothingSelectableStayPut)
{
    Build(100, false);
    list.Step(true, false);
    EXPECT_EQ(list.GetCursorIndex(), 0);
    EXPECT_EQ(Rows(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(PooledListTest, APitchBelowOneShowsNoBar)
{
    list.Setup(View(), 0.5f);
    list.Build([](int64_t) { return new Row(true); }, 100);
    EXPECT_EQ(list.IsBarNeeded(), 0);
    list.Step(true, false);
    EXPECT_EQ(list.GetCursorIndex(), 1);

    game_PooledElementList none;
    none.Step(true, true);
    none.Reset();
    EXPECT_EQ(none.GetCurrentElement(), nullptr);
    EXPECT_EQ(none.GetPool(), nullptr);
}

// The pooled list draws the stick hint as the element list does, unscaled.
class PooledListDrawTest : public uitest::WidgetTest {};

TEST_F(PooledListDrawTest, RightStickListsDrawTheHintBesideTheThumb)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    AddImage("Common_Scroll.hip", 32, 64, false);
    AddImage("Commonm_ScrollBar.hip", 32, 64, false);
    SetButtonGuide(1);   // the pad glyph alone
    SetFrame(40);
    for (int32_t stick : {0, 1}) {
        SCOPED_TRACE(stick);
        game_PooledElementList list;
        list.Create();
        ScrollViewParam p = View();
        p.rightStick = stick;
        list.Setup(p, 30.0f);
        list.Build([](int64_t) { return new Row(true); }, 100);
        uitest::TakeCommands();
        list.Draw(0.5f, 2);
        const std::vector<uitest::Command> commands = uitest::TakeCommands();
        // Mask, track, thumb and, with the stick, the glyph.
        ASSERT_EQ(commands.size(), stick ? 4u : 3u);
        if (stick) {
            ASSERT_EQ(commands[3].id, uint32_t(QX_RC_SCREEN_SPRITE));
            const RC_ScreenSprite glyph = commands[3].As<RC_ScreenSprite>();
            // "RStick_S" is icon 194: column 12 of row 13 of the sheet.
            EXPECT_FLOAT_EQ(glyph.uv[0], 12.0f * 63.0f / 1024.0f);
            // The six pooled rows of 30 are the content: in a view of 150 a thumb of 125, at the top.
            const float barX = 10.0f + 200.0f - kScrollBarWidth;
            EXPECT_NEAR(glyph.corners[0], barX + kStickHintX + kStickHintInset - 3.0f * 0.87f, 1e-3f);
            EXPECT_NEAR(glyph.corners[1], 0.0f + 125.0f * 0.5f - 5.0f * 0.87f, 1e-3f);
        }
        list.Clear();
        list.Destroy();
    }
}

} // namespace
