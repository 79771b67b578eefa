// The sort and filter window over the hub's scene script: the sort pane's marks, defaults,
// focus areas and missing cell; the filter pane's boxes, clearing, scrolling and wraps; the
// host's commit and cancel with the button and window animations, the remembered choice,
// the narrowing reset and the layout object; and the remembered sort across hub visits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"

namespace sort_window_test {

using survival_test::Keys;
using survival_test::Sounds;
namespace K = SortWindowKey;

struct Answer {
    SortType type;
    SortOrder order;
    std::vector<EQ_RARITY> rarities;
    std::vector<EQ_ABILITY> abilities;
};

class SortWindow : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        SetSurvivalListInput(&survival_test::kListInput);
    }
    void TearDown() override
    {
        host.reset();
        SetSurvivalListInput(nullptr);
        HubFixture::TearDown();
    }
    void Make(SortType type = kSortAcquired, SortOrder order = kSortAscending)
    {
        host = std::make_unique<SortWindowHost>(animations, footer, keys, type, order);
    }
    // Opens and lets the 25-frame opening run.
    void Open()
    {
        answer.reset();
        answers = 0;
        host->Open([this](SortType t, SortOrder o, std::vector<EQ_RARITY> r, std::vector<EQ_ABILITY> a) {
            answer = Answer{t, o, std::move(r), std::move(a)};
            ++answers;
        });
        Step(30);
    }
    // Frames of the window with the keys given pressed on the first only.
    void Step(int n, std::vector<int32_t> press = {}, std::vector<int32_t> hold = {})
    {
        for (int i = 0; i < n; ++i) {
            Keys::pressed = i == 0 ? press : std::vector<int32_t>{};
            Keys::held = hold;
            animations.ExecuteEveryFrame();
            keys.ExecuteEveryFrame();
            host->Update();
            animations.FlushStarts();
        }
        Keys::pressed.clear(), Keys::held.clear();
    }
    // A key, then the frames of its lock.
    void Press(int32_t key) { Step(6, {key}); }
    // Frames until the window answers (at most `limit`); -1 when it did not.
    int FramesToAnswer(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            Step(1);
            if (answer)
                return i;
        }
        return -1;
    }
    EquipSortPopup& Sort() { return *host->GetSortPane(); }
    EquipNarrowingPopup& Filter() { return *host->GetFilterPane(); }
    // The captions of the marked cells of the sort pane, key rows then the order row.
    std::vector<std::string> SortMarks()
    {
        std::vector<std::string> marked;
        for (int32_t i = 0; i < EquipSortPopup::kRows; ++i) {
            const EquipSortTwinElement* row = Sort().Row(i);
            for (const SortCell* c : {&row->left, &row->right})
                if (c->marked != 0)
                    marked.push_back(c->caption);
        }
        for (const SortCell* c : {&Sort().GetOrderRow().left, &Sort().GetOrderRow().right})
            if (c->marked != 0)
                marked.push_back(c->caption);
        return marked;
    }
    std::vector<int32_t> FilterMarks()
    {
        std::vector<int32_t> slots;
        for (const auto& row : Filter().GetRows()) {
            if (row->left.marked != 0)
                slots.push_back(row->left.slot);
            if (row->right.marked != 0)
                slots.push_back(row->right.slot);
        }
        return slots;
    }
    void MarkSlot(int32_t slot)
    {
        FilterRow& row = *Filter().GetRows()[size_t(slot / 2)];
        (slot % 2 == 0 ? row.left : row.right).marked = 1;
    }
    void ToFilterPane()
    {
        Press(K::kShoulderR);
        Step(3);
        ASSERT_EQ(host->GetState(), SortWindowHost::kFilterPane);
    }

    UIAnimationPlayer animations{GetSurvivalAnimationDurations()};
    SurvivalFooterGuide footer;
    Survival_KeyManager keys;
    std::unique_ptr<SortWindowHost> host;
    std::optional<Answer> answer;
    int answers = 0;
};

TEST_F(SortWindow, TheSortPaneMarksTheCurrentKeyAndOrder)
{
    struct Case {
        SortType type;
        SortOrder order;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {kSortAcquired, kSortAscending, {"DUNEX_Sort_Get", "DUNEX_Sort_Ascend"}},
        {kSortSpeed, kSortDescending, {"DUNEX_Stats_005", "DUNEX_Sort_Descend"}},
        {kSortGuts, kSortAscending, {"DUNEX_Stats_004", "DUNEX_Sort_Ascend"}},
    };
    for (const Case& c : cases) {
        Make(c.type, c.order);
        Open();
        EXPECT_EQ(SortMarks(), c.marked) << "type " << c.type;
        EXPECT_EQ(Sort().focus, EquipSortPopup::kButtons) << "the pane opens on the buttons";
        EXPECT_EQ(Sort().Row(3)->right.exists, 0) << "favourites first has no cell";
        EXPECT_EQ(footer.GetTop()->back().textId, std::string("GB_Decide"));
        host.reset();
    }
}

TEST_F(SortWindow, DecidingAKeyMarksItAloneAndOkCommitsAfterTheButtonAndTheWindowClose)
{
    Make();
    Open();
    const int32_t live = survival_test::CountLiveObjects();
    EXPECT_GT(live, 0) << "the window's layout object";
    Press(K::kDown);  // from the buttons onto the key list's first row, the right cell
    ASSERT_EQ(Sort().focus, EquipSortPopup::kKeyList);
    Press(K::kDecide);
    EXPECT_EQ(SortMarks(), (std::vector<std::string>{"DUNEX_Sort_Rarity", "DUNEX_Sort_Ascend"}));
    // Down to the order row, descending (the right cell) marked.
    Press(K::kDown);
    Press(K::kDown);
    Press(K::kDown);
    Press(K::kDown);
    ASSERT_EQ(Sort().focus, EquipSortPopup::kOrderRow);
    EXPECT_EQ(Sort().column, 1) << "row 3 moved the cursor to the left cell";
    Press(K::kRight);
    Press(K::kDecide);
    Step(1, {K::kOk});
    // OK: the button highlights for 5 frames and is pressed for 25, then the window closes in 25.
    const int frames = FramesToAnswer(80);
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 60);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, kSortRarity);
    EXPECT_EQ(answer->order, kSortDescending);
    EXPECT_FALSE(host->IsOpen());
    EXPECT_EQ(host->GetSortPane(), nullptr);
    EXPECT_LT(survival_test::CountLiveObjects(), live) << "the layout object is deleted";
    EXPECT_EQ(footer.GetDepth(), 0u);

    Open();
    EXPECT_EQ(SortMarks(), (std::vector<std::string>{"DUNEX_Sort_Rarity", "DUNEX_Sort_Descend"}))
        << "the last committed choice is shown again";
}

TEST_F(SortWindow, TheDefaultsKeyAndCancelKeepTheCommittedChoice)
{
    Make(kSortPower, kSortDescending);
    Open();
    Press(K::kDefaults);
    EXPECT_EQ(SortMarks(), (std::vector<std::string>{"DUNEX_Sort_Get", "DUNEX_Sort_Ascend"}));
    EXPECT_EQ(Sort().focus, EquipSortPopup::kButtons) << "focus stays";
    Step(1, {K::kCancel});
    const int frames = FramesToAnswer(80);
    EXPECT_GE(frames, 55);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, kSortPower) << "cancel answers the previous choice";
    EXPECT_EQ(answer->order, kSortDescending);
    EXPECT_EQ(answers, 1);
}

TEST_F(SortWindow, TheFocusAreasOfTheSortPane)
{
    Make();
    Open();
    struct Move {
        int32_t key;
        int32_t focus;
        int32_t cursor;
    };
    // From the buttons: down to the list (row 0), up again to the buttons, back down, to the
    // last row, down to the order row, down to the buttons, up to the order row, up to the list.
    const Move moves[] = {
        {K::kDown, EquipSortPopup::kKeyList, 0},  {K::kUp, EquipSortPopup::kButtons, 0},
        {K::kDown, EquipSortPopup::kKeyList, 0},  {K::kDown, EquipSortPopup::kKeyList, 1},
        {K::kDown, EquipSortPopup::kKeyList, 2},  {K::kDown, EquipSortPopup::kKeyList, 3},
        {K::kDown, EquipSortPopup::kOrderRow, 3}, {K::kDown, EquipSortPopup::kButtons, 3},
        {K::kUp, EquipSortPopup::kOrderRow, 3},   {K::kUp, EquipSortPopup::kKeyList, 3},
    };
    int step = 0;
    for (const Move& m : moves) {
        Press(m.key);
        EXPECT_EQ(Sort().focus, m.focus) << "move " << step;
        EXPECT_EQ(Sort().view.cursor, m.cursor) << "move " << step;
        ++step;
    }
    // Row 3 has no right cell: the cursor went to the left one, and left and right stay there.
    EXPECT_EQ(Sort().column, 1);
    Press(K::kRight);
    EXPECT_EQ(Sort().column, 1);
    Press(K::kLeft);
    EXPECT_EQ(Sort().column, 1);
    // From the buttons with the list cursor on the last row, down wraps to the top.
    Press(K::kDown);
    Press(K::kDown);
    ASSERT_EQ(Sort().focus, EquipSortPopup::kButtons);
    Press(K::kDown);
    EXPECT_EQ(Sort().focus, EquipSortPopup::kKeyList);
    EXPECT_EQ(Sort().view.cursor, 0);
}

TEST_F(SortWindow, TheFilterPaneBoxes)
{
    Make();
    Open();
    ToFilterPane();
    EXPECT_TRUE(FilterMarks().empty());
    EXPECT_EQ(EquipNarrowingPopup::CaptionOf(9), "DUNEX_TECHNIQUE_006");
    EXPECT_EQ(EquipNarrowingPopup::CaptionOf(45), "DUNEX_TECHNIQUE_042");
    EXPECT_EQ(EquipNarrowingPopup::CaptionOf(3), "DUNEX_Filter_Legendary");
    // The list's first row, its right box and then its left one: both marked; again unmarks.
    Press(K::kDown);
    ASSERT_EQ(Filter().focus, EquipNarrowingPopup::kList);
    Press(K::kDecide);
    Press(K::kLeft);
    EXPECT_EQ(Filter().column, 1);
    Press(K::kDecide);
    EXPECT_EQ(FilterMarks(), (std::vector<int32_t>{0, 1}));
    Press(K::kDecide);
    EXPECT_EQ(FilterMarks(), (std::vector<int32_t>{1}));
    // Left on the left box held does nothing; a fresh press wraps to the right box.
    Step(6, {}, {K::kLeft});
    EXPECT_EQ(Filter().column, 1);
    Press(K::kLeft);
    EXPECT_EQ(Filter().column, 0);
    // The defaults key unmarks all 46, those out of view too.
    MarkSlot(44);
    Press(K::kDefaults);
    EXPECT_TRUE(FilterMarks().empty());
}

TEST_F(SortWindow, TheFilterListWrapsThroughTheButtons)
{
    Make();
    Open();
    ToFilterPane();
    // Up from the buttons with the list cursor on row 0: row 22.
    Press(K::kUp);
    EXPECT_EQ(Filter().focus, EquipNarrowingPopup::kList);
    EXPECT_EQ(Filter().view.cursor, 22);
    // Down from the last row: the buttons; down there: the list's top.
    Press(K::kDown);
    EXPECT_EQ(Filter().focus, EquipNarrowingPopup::kButtons);
    Press(K::kDown);
    EXPECT_EQ(Filter().focus, EquipNarrowingPopup::kList);
    EXPECT_EQ(Filter().view.cursor, 0);
    // Up from row 0: the buttons.
    Press(K::kUp);
    EXPECT_EQ(Filter().focus, EquipNarrowingPopup::kButtons);
}

TEST_F(SortWindow, ACommitGivesTheListsInSlotOrderAndACancelKeepsThem)
{
    Make();
    Open();
    ToFilterPane();
    for (int32_t slot : {0, 3, 9, 24})  // Common, Legendary, techniques 6 and 21
        MarkSlot(slot);
    Step(1, {K::kOk});
    ASSERT_GT(FramesToAnswer(80), 0);
    EXPECT_EQ(answer->rarities, (std::vector<EQ_RARITY>{1, 4}));
    EXPECT_EQ(answer->abilities, (std::vector<EQ_ABILITY>{6, 21}));
    EXPECT_EQ(answer->type, kSortAcquired);

    Open();
    EXPECT_EQ(FilterMarks(), (std::vector<int32_t>{0, 3, 9, 24})) << "reopened with the same boxes";
    EXPECT_EQ(host->GetState(), SortWindowHost::kSortPane) << "the sort pane first";
    ToFilterPane();
    MarkSlot(5);
    Step(1, {K::kCancel});
    ASSERT_GT(FramesToAnswer(80), 0);
    EXPECT_EQ(answer->abilities, (std::vector<EQ_ABILITY>{6, 21})) << "cancel answers the previous lists";
    Open();
    EXPECT_EQ(FilterMarks(), (std::vector<int32_t>{0, 3, 9, 24})) << "and keeps the previous marks";
}

TEST_F(SortWindow, TheShoulderKeysSwitchOnceAFrameAndResetKeepsTheSort)
{
    Make(kSortRarity, kSortDescending);
    Open();
    Step(1, {K::kShoulderL});
    EXPECT_EQ(host->GetState(), SortWindowHost::kSwitching);
    Step(1, {K::kShoulderL});  // ignored while the switch plays
    Step(6);
    EXPECT_EQ(host->GetState(), SortWindowHost::kFilterPane);
    EXPECT_FALSE(Sort().active);
    EXPECT_TRUE(Filter().active);
    Press(K::kShoulderR);
    Step(3);
    EXPECT_EQ(host->GetState(), SortWindowHost::kSortPane);
    EXPECT_TRUE(Sort().active);

    MarkSlot(2);
    Step(1, {K::kOk});
    ASSERT_GT(FramesToAnswer(80), 0);
    EXPECT_EQ(host->GetRarities(), (std::vector<EQ_RARITY>{3}));
    host->ResetFilter();
    EXPECT_EQ(host->GetSortType(), kSortRarity);
    EXPECT_EQ(host->GetSortOrder(), kSortDescending);
    EXPECT_TRUE(host->GetRarities().empty());
    for (const auto& pair : host->GetMarks())
        EXPECT_EQ(pair, (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(SortWindow, MarkedCellsDrawTheCheckAndTheOrangeCaption)
{
    Make(kSortStamina, kSortAscending);
    Open();
    survival_test::DrawRecorder painter;
    auto list = std::make_unique<GAME_CETCObjParam>();
    list->paramWords[kSurvivalDrawHookWord] = SortWindowObjects::kListWord;
    list->paramWords[kSurvivalUserValueWord] = SortWindowObjects::kKeyListValue;
    list->alpha = 1.0f;
    host->Draw(list.get());
    const auto* stamina = painter.Find("DUNEX_Stats_002");
    const auto* power = painter.Find("DUNEX_Stats_003");
    ASSERT_NE(stamina, nullptr);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(stamina->colour, 0xFFFFBA00u) << "marked";
    EXPECT_EQ(power->colour, 0xFFFFFFFFu);
    int checks = 0;
    for (const auto& d : painter.drawn)
        checks += d.what == "Survival_Check.hip" ? 1 : 0;
    EXPECT_EQ(checks, 1);
    // The tab row: both captions and the two shoulder glyphs.
    painter.drawn.clear();
    list->paramWords[kSurvivalDrawHookWord] = SortWindowObjects::kTabWord;
    host->Draw(list.get());
    EXPECT_NE(painter.Find("glyph:L1"), nullptr);
    EXPECT_NE(painter.Find("glyph:R1"), nullptr);
    ASSERT_NE(painter.Find("DUNEX_Filter_Header"), nullptr);
    EXPECT_EQ(painter.Find("DUNEX_Filter_Header")->colour, 0xFF7F7F7Fu) << "the inactive pane's tab is grey";
}

// The remembered sort type and order cross a visit after a run and reset after one from the
// menus.
TEST_F(SortWindow, TheRememberedSortCrossesARunButNotTheMenus)
{
    SurvivalContext& context = Visit();
    SurvivalHubState& hub = *context.GetHubState();
    SortWindowHost& first = *hub.sortWindow;
    // The window alone, on the hub's animation player and key gate.
    auto frames = [&](int n, std::vector<int32_t> press) {
        for (int i = 0; i < n; ++i) {
            Keys::pressed = i == 0 ? press : std::vector<int32_t>{};
            hub.animations->ExecuteEveryFrame();
            hub.keys->ExecuteEveryFrame();
            first.Update();
            hub.animations->FlushStarts();
        }
        Keys::pressed.clear();
    };
    frames(80, {});  // the title's opening
    first.Open([](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) {});
    frames(30, {});
    frames(6, {K::kDown});
    frames(6, {K::kDecide});  // rarity
    frames(80, {K::kOk});
    EXPECT_FALSE(first.IsOpen());
    context.Teardown();
    int32_t type = -1, order = -1;
    context.GetSortSettings(&type, &order);
    EXPECT_EQ(type, kSortRarity);

    context.MarkReturnedFromRun();
    context.LoadTables();
    EXPECT_EQ(context.GetHubState()->sortWindow->GetSortType(), kSortRarity) << "after a run";
    context.Teardown();
    context.OnQuitToMenu();
    context.LoadTables();
    EXPECT_EQ(context.GetHubState()->sortWindow->GetSortType(), kSortAcquired) << "from the menus";
}

} // namespace sort_window_test
