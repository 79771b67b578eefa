// The character list with scripted list keys and a recording canvas: tabs made by changes of
// the group key (titles cut at 31 characters, at most nine tabs), one tab wrapping onto
// itself, an empty tab, a rebuild after ClearKeepTab, updates with the input locked, the
// header's draws (page dots, the four sort labels and the glyph left of the label, the
// dimmed overlays) and dimming every row but the current one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"
#include "TZSrc/UI/game_ElementList.h"

namespace {

using namespace charamenu_test;
using List = game_FerroluneMenuCharaList;
using Scene::Common::UI::kKeyDown;

// Origin of the header only. The rows keep to the view given to Setup and do not move with it.
constexpr float kX = 20.0f, kY = 10.0f;

class CharaListTest : public ::testing::Test {
protected:
    // The first argument is the left edge of the rows' view, 36 design pixels; the layout test
    // below finds the rows there.
    void SetUp() override { list.Setup(36.0f * kK, 330.0f * kK, 546.0f * kK, 640.0f * kK); }
    // Releases the rows while the canvas, the scripted keys and the save guard still exist, since
    // those members are destroyed only after TearDown.
    void TearDown() override { list.Release(); }

    // Buttons of these characters under these keys (select-list flags).
    void Add(const std::vector<std::pair<int32_t, int32_t>>& keyAndCharacter)
    {
        // The order of the pairs matters, as a tab is opened by a change of key and not looked up
        // by its key. The title comes from the key, so key 1 gives TAB_1.
        for (const auto& [key, character] : keyAndCharacter)
            list.AddButton(key, ("TAB_" + std::to_string(key)).c_str(), character, 1, 1, 0, 0);
    }
    int32_t RowsOf(int32_t tab) const { return int32_t(list.GetList(tab)->GetElements()->size()); }
    // One update with these keys pressed.
    void Frame(std::set<int32_t> pressed, int32_t inputLocked = 0)
    {
        // The scripted keys are shared state. Clearing them after the update makes each call one
        // press, so two calls move the cursor by two rows.
        Keys().pressed = std::move(pressed);
        list.Update(inputLocked);
        Keys().pressed.clear();
    }
    void DrawList()
    {
        canvas.Clear();
        list.Draw(kX, kY, kDepth, kLayer);
    }

    SaveRecordGuard save;
    RosterCodes codes;
    ScriptedListKeys keys;
    RecordingCanvas canvas;
    List list;
};

TEST_F(CharaListTest, ANewTabBeginsAtEachChangeOfKeyAndKeepsItsTitle)
{
    // Traced: key 0 fills tab 0 with two rows, key 1 opens tab 1 with three, and the return to key
    // 0 opens tab 2 with one. Callers who want one tab for each key must add the buttons sorted by
    // key.
    Add({{0, 0}, {0, 1}, {1, 2}, {1, 5}, {1, 6}, {0, 7}});
    EXPECT_EQ(list.lastTab, 2) << "back to key 0 is a change too";
    EXPECT_EQ(RowsOf(0), 2);
    EXPECT_EQ(RowsOf(1), 3);
    EXPECT_EQ(RowsOf(2), 1);
    EXPECT_STREQ(list.titles[1], "TAB_1");
    // Titles are indexed by tab and not by key, so the third tab carries TAB_0.
    EXPECT_STREQ(list.titles[2], "TAB_0");
    EXPECT_EQ(list.changed, 1);
    // Each tab's first row is selected as it is added.
    for (int32_t t = 0; t <= 2; ++t)
        EXPECT_EQ(static_cast<game_FerroluneMenuCharaButtonScrollWrap*>(list.GetList(t)->GetCurrentElement())
                      ->GetButton()
                      ->selected,
                  1)
            << "tab " << t;

    list.AddButton(3, "KIV_ThisTitleIsLongerThanThirtyOneCharacters", 8, 0, 0, 1, 1);
    EXPECT_EQ(std::string(list.titles[3]), std::string("KIV_ThisTitleIsLongerThanThirtyOneCharacters").substr(0, 31));

    // Past the ninth tab the buttons stay on the last one.
    for (int32_t key = 4; key < 12; ++key)
        list.AddButton(key, "TAB", 10, 0, 0, 0, 0);
    EXPECT_EQ(list.lastTab, List::kTabs - 1);
    EXPECT_EQ(RowsOf(List::kTabs - 1), 4);

    // Clear also resets the titles and the changed flag; ClearKeepTab in a later test leaves the
    // titles alone.
    list.Clear();
    EXPECT_EQ(list.lastTab, 0);
    EXPECT_EQ(list.changed, 0);
    EXPECT_STREQ(list.titles[1], "");
    EXPECT_EQ(list.GetCurrentCharacter(), List::kNobody);
}

TEST_F(CharaListTest, WithOneTabNextAndPrevStayAndResetTheCursorUnderOneDot)
{
    Add({{0, 0}, {0, 1}, {0, 2}});
    Frame({kKeyDown});
    Frame({kKeyDown});
    ASSERT_EQ(list.GetCurrentCharacter(), 2);
    // The only tab is both next and previous to itself. The call still counts as a change of tab,
    // so the cursor goes back to the first row.
    list.NextTab();
    EXPECT_EQ(list.currentTab, 0);
    EXPECT_EQ(list.GetCurrentCharacter(), 0);
    Frame({kKeyDown});
    list.PrevTab();
    EXPECT_EQ(list.currentTab, 0);
    EXPECT_EQ(list.GetCurrentCharacter(), 0);
    DrawList();
    const std::vector<Drawn> dots = canvas.Of("image", "Common_PageIcon_00.hip");
    ASSERT_EQ(dots.size(), 1u);
    // The dots are centred on 304 in steps of 32, so a single one starts half a step to the left,
    // at 288.
    EXPECT_NEAR(dots[0].x, kX + 288.0f * kK, 1e-3f);
    EXPECT_NEAR(dots[0].y, kY + 228.0f * kK, 1e-3f);
    EXPECT_TRUE(canvas.Has("image", "Common_PageIcon_01.hip")) << "the current tab's dot is lit";
}

TEST_F(CharaListTest, TabsWrapRoundAndAnEmptyTabHasNobodyAtItsCursor)
{
    // Before the first button there is no current row; the list answers kNobody, so callers must
    // test for it before using the result as a character.
    EXPECT_EQ(list.GetCurrentCharacter(), List::kNobody);
    Add({{0, 0}, {1, 1}, {2, 2}});
    // One step back from tab 0 goes to the last tab in use, 2, and not to the last of the nine
    // possible ones.
    list.PrevTab();
    EXPECT_EQ(list.currentTab, 2);
    EXPECT_EQ(list.GetCurrentCharacter(), 2);
    list.NextTab();
    EXPECT_EQ(list.currentTab, 0);
    // A first key other than 0 leaves tab 0 empty.
    list.Clear();
    Add({{1, 5}});
    // The key before the first button counts as 0, so key 1 is already a change and its button
    // goes into tab 1.
    EXPECT_EQ(list.lastTab, 1);
    EXPECT_EQ(list.GetCurrentCharacter(), List::kNobody);
    list.NextTab();
    EXPECT_EQ(list.GetCurrentCharacter(), 5);
}

TEST_F(CharaListTest, AfterClearKeepTabOnTabThreeARebuildOfTwoTabsShowsTabZero)
{
    Add({{0, 0}, {1, 1}, {2, 2}, {3, 5}});
    for (int32_t i = 0; i < 3; ++i)
        list.NextTab();
    ASSERT_EQ(list.currentTab, 3);
    list.ClearKeepTab();
    // Between ClearKeepTab and the next update currentTab can lie beyond the tabs that are filled.
    // The update below compares it with the rebuilt list, where the last tab is 1, and falls back
    // to 0.
    EXPECT_EQ(list.currentTab, 3) << "kept until the next update";
    EXPECT_STREQ(list.titles[3], "TAB_3") << "titles stay";
    EXPECT_EQ(list.changed, 0);
    Add({{0, 6}, {1, 7}});
    Frame({});
    EXPECT_EQ(list.currentTab, 0);
    EXPECT_EQ(list.GetCurrentCharacter(), 6);
    EXPECT_EQ(list.GetPageIcon(0)->current, 1);
    EXPECT_EQ(list.GetPageIcon(1)->current, 0);
}

TEST_F(CharaListTest, AnUpdateWithTheInputLockedAnimatesTheRowsButMovesNoCursor)
{
    Add({{0, 0}, {0, 1}});
    // Kept from before the cursor moves, so that the last check can see this same row lose its
    // selection.
    game_FerroluneMenuCharaButton* first = list.GetCurrentButton();
    ASSERT_NE(first, nullptr);
    Frame({kKeyDown}, 1);
    EXPECT_EQ(list.GetCurrentCharacter(), 0);
    EXPECT_EQ(Keys().sounds, 0);
    // The row was selected when it was added, so its first update starts the pop, locked input or
    // not.
    EXPECT_EQ(first->highlight.popCounter, 1) << "the rows still ran";
    Frame({kKeyDown});
    EXPECT_EQ(list.GetCurrentCharacter(), 1);
    EXPECT_EQ(Keys().sounds, 1) << "the cursor sound";
    EXPECT_EQ(first->selected, 0);
}

TEST_F(CharaListTest, TheSortLabelNamesTheOrderAndItsGlyphStands47DesignPixelsLeftOfIt)
{
    struct Case {
        int32_t up, byDefault;
        const char* id;
    };
    const Case cases[] = {{1, 1, "KIV_Order_Up_Default"},
                          {1, 0, "KIV_Order_Up_Name"},
                          {0, 1, "KIV_Order_Down_Default"},
                          {0, 0, "KIV_Order_Down_Name"}};
    // Stands for the label's measured width in design pixels; half of it, 75, is the distance from
    // the centre to the left edge.
    canvas.measuredWidth = 150.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // MakeSortLabelId writes into the caller's buffer; the longest id, KIV_Order_Down_Default,
        // takes 22 characters and the terminator.
        char id[32];
        MakeSortLabelId(id, c.up, c.byDefault);
        EXPECT_STREQ(id, c.id);
        // Both sort fields are read when drawing, so no update is needed for the label to change.
        list.sortUp = c.up;
        list.sortDefault = c.byDefault;
        DrawList();
        const Drawn label = canvas.One("text", c.id);
        EXPECT_EQ(label.align, TextAlign::kCentre);
        EXPECT_NEAR(label.x, kX + 304.0f * kK, 1e-3f);
        const Drawn glyph = canvas.One("glyph", "North");
        // The label's left edge is 304 - 75; the glyph 47 further left.
        EXPECT_NEAR(glyph.x, kX + (304.0f - 75.0f - 47.0f) * kK, 1e-3f);
        EXPECT_NEAR(glyph.y, kY + 270.6f * kK, 1e-3f);
        EXPECT_FLOAT_EQ(glyph.scaleX, 0.87f);
        EXPECT_TRUE(glyph.style.effect);
    }
    // The label's lift: 1 design px in Japanese, 2 in Korean.
    for (const auto& [language, lift] : {std::pair{0, 1.0f}, std::pair{3, 2.0f}, std::pair{1, 0.0f}}) {
        // The sort fields still hold the last case of the loop above, both 0, so the label looked
        // for is KIV_Order_Down_Name.
        save.SetLanguage(language);
        DrawList();
        EXPECT_NEAR(canvas.One("text", "KIV_Order_Down_Name").y, kY + (289.0f + lift) * kK, 1e-3f)
            << "language " << language;
    }
}

TEST_F(CharaListTest, TheHeaderDrawsItsLayoutAndDarkensItselfWhenDimmed)
{
    Add({{0, 0}, {1, 1}, {2, 2}});
    Frame({});
    DrawList();
    // The list is left with the sort order it was constructed with, ascending and default, as the
    // label in the last row shows.
    ExpectLayout(canvas,
                 {
                     {"slice", "Common_ListHeaderBg_01.hip", -15, 147, 0.04f},
                     {"slice", "Common_ListHeaderBg_00.hip", 104.5f, 149.2f, 0.03f, kWhite, true},
                     {"text", "TAB_0", 304, 192, 0.02f},
                     {"glyph", "L1_S", 48, 167, 0.02f},
                     {"glyph", "R1_S", 509, 167, 0.0f},
                     {"image", "Common_TextBgTriangle_00.hip", 291, 250, 0.01f, List::kSortPlateColour, true},
                     {"slice", "Common_TextBgWhite_00.hip", 72, 260, -0.01f, List::kSortPlateColour},
                     {"text", "KIV_Order_Up_Default", 304, 289, -0.02f},
                 },
                 kX, kY, 0);
    const Drawn band = canvas.One("slice", "Common_ListHeaderBg_00.hip");
    EXPECT_FLOAT_EQ(band.sliceScaleX, 0.7f);
    EXPECT_NEAR(band.w, 570.0f * kK, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.One("image", "Common_TextBgTriangle_00.hip").scaleX, 0.8125f);
    // Three dots centred on 304, 32 apart.
    const std::vector<Drawn> dots = canvas.Of("image", "Common_PageIcon_00.hip");
    ASSERT_EQ(dots.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(dots[size_t(i)].x, kX + (304.0f - 48.0f + 32.0f * float(i)) * kK, 1e-3f) << "dot " << i;
    EXPECT_EQ(canvas.Of("image", "Common_PageIcon_01.hip").size(), 1u);
    // The rows stand at the list's own view.
    EXPECT_NEAR(canvas.One("slice", "Common_BattleButton_00.hip").x, (36.0f + 32.0f - 22.0f) * kK, 1e-3f);
    EXPECT_EQ(canvas.One("slice", "Common_BattleButton_00.hip").style.flags, 0x10205u);

    list.SetDimmed(1);
    DrawList();
    const std::vector<Drawn> bands = canvas.Of("slice", "Common_ListHeaderBg_00.hip");
    // Dimming draws parts of the header a second time in a darker colour, at the same place but
    // nearer, instead of recolouring the first draw.
    ASSERT_EQ(bands.size(), 2u);
    ExpectDraw(bands[1], band.x, band.y, kDepth - 0.04f, List::kDimColour, true, 0, "dimmed band");
    for (const char* glyph : {"L1_S", "R1_S"}) {
        const std::vector<Drawn> both = canvas.Of("glyph", glyph);
        ASSERT_EQ(both.size(), 2u) << glyph;
        EXPECT_EQ(both[1].style.colour, List::kGlyphDimColour) << glyph;
    }
    EXPECT_NEAR(canvas.Of("glyph", "L1_S")[1].style.depth, kDepth - 0.01f, 1e-6f);
    EXPECT_EQ(canvas.Of("image", "Common_TextBgTriangle_00.hip").size(), 2u);
    const std::vector<Drawn> plates = canvas.Of("slice", "Common_TextBgWhite_00.hip");
    ASSERT_EQ(plates.size(), 2u);
    // The overlay's -0.04 is in front of the sort label at -0.02 as well, so one draw darkens both
    // the plate and its text.
    ExpectDraw(plates[1], plates[0].x, plates[0].y, kDepth - 0.04f, List::kDimColour, false, 0, "dimmed sort plate");
    const std::vector<Drawn> lit = canvas.Of("image", "Common_PageIcon_01.hip");
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[1].style.colour, game_FerroluneMenuPageIcon::kDimColour);
}

TEST_F(CharaListTest, DimmingDimsEveryRowButEachTabsCurrentOneAndTheTeamReachesEveryButton)
{
    Add({{0, 0}, {0, 1}, {0, 2}, {1, 5}, {1, 6}});
    Frame({kKeyDown});
    list.SetDimmed(1);
    // The lists hold their rows through a base type; the cast holds because AddButton fills them
    // with these wrappers.
    const auto dimmedOf = [&](int32_t tab) {
        std::vector<int32_t> out;
        for (auto* item : *list.GetList(tab)->GetElements())
            out.push_back(static_cast<game_FerroluneMenuCharaButtonScrollWrap*>(item)->GetButton()->dimmed);
        return out;
    };
    // The cursor of tab 0 is on its second row after the down key. Tab 1 has not been shown, and
    // its current row is still the first.
    EXPECT_EQ(dimmedOf(0), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(dimmedOf(1), (std::vector<int32_t>{0, 1}));
    // Covers all nine icons, including those of tabs without rows, so a tab filled later already
    // has a dimmed icon.
    for (int32_t t = 0; t < List::kTabs; ++t)
        EXPECT_EQ(list.GetPageIcon(t)->dimmed, 1) << "page icon " << t;

    TeamTable teams;
    teams.members[3][0] = 6;
    list.SetTeams(&teams);
    list.SetTeam(3);
    // The cursor comes to the first row of tab 1, character 5. Character 6 is one row down and is
    // reached by the key press below.
    list.NextTab();
    Frame({});
    game_FerroluneMenuCharaButton* six = list.GetCurrentButton();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->team, 3);
    EXPECT_EQ(six->character, 5);
    Frame({kKeyDown});
    EXPECT_EQ(list.GetCurrentButton()->isLeader, 1) << "character 6 leads team 3";
    // Buttons added later read the same table.
    list.AddButton(1, "TAB_1", 20, 1, 1, 0, 0);
    EXPECT_EQ(static_cast<game_FerroluneMenuCharaButtonScrollWrap*>(list.GetList(1)->GetElements()->back())
                  ->GetButton()
                  ->teams,
              &teams);
}

} // namespace
