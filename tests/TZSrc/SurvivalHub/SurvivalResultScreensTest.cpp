// The after-run screens in a hub visit over the test content's equipment tables: the result
// list's rows, keys and marks, the result panels, and the obtained-equipment screen's keeping,
// favourites, keep-all, confirmation and what confirming stores.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "support/SourcePaths.h"
#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/ResultEquipListView.h"
#include "TZSrc/SurvivalHub/ResultScreenPanels.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_ResultEquipGetScene.h"
#include "TZSrc/SurvivalHub/Survival_ResultEquipSellScene.h"
#include "TZSrc/SurvivalHub/SurvivalPowerUpWindow.h"
#include "TZSrc/SurvivalHub/SurvivalSellConfirmWindow.h"
#include "TZSrc/SurvivalHub/Survival_EquipScene.h"

namespace result_screens_test {

using survival_test::AutoSaves;
using survival_test::Keys;
using survival_test::Sounds;

// Reads a whole content source into a string. A file that cannot be opened yields an empty string
// without an error, so a wrong name shows up only later, in the tables loaded from it.
std::string ResultSource(const char* name)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/survival/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture runs the result screens inside a real hub visit, with the equipment tables loaded
// from the content sources. Tests store owned items first, then start the visit, drive a screen by
// keys or by direct calls, and compare the hub's state with the save bytes.
class ResultScreens : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        SetSurvivalListInput(&survival_test::kListInput);
    }
    void TearDown() override
    {
        // The list input is a global pointer, so it is cleared here to keep later tests from using
        // this one.
        SetSurvivalListInput(nullptr);
        HubFixture::TearDown();
    }
    // Needs a visit: the context is null before Visit and again after a test resets it.
    SurvivalHubState& Hub() { return *m_context->GetHubState(); }
    // A visit with the content's tables.
    void VisitWithTables()
    {
        Visit();
        // The order is that of Load's parameters: items, techniques, technique assignment,
        // power-up levels, player ranks. All five are plain strings, so a swap would still
        // compile.
        const std::string texts[5] = {ResultSource("eq_param.json"), ResultSource("eq_technique.json"),
                                      ResultSource("eq_technique_assign_table.json"), ResultSource("eq_enhance.json"),
                                      ResultSource("eq_player_rank.json")};
        Hub().equipment->Load(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                              texts[4].c_str());
        Frames(80);  // the title's opening, a tracked animation that holds the overlays' input
    }
    // The obtained-equipment screen holding these new items.
    Survival_ResultEquipGetScene& Obtain(const std::vector<Survival_Equipment>& items)
    {
        VisitWithTables();
        EquipDataList list;
        // Each item is taken by value, so the flag and the table pointer are set on a copy and the
        // caller's list stays as it was.
        for (Survival_Equipment item : items) {
            item.isNew = 1;
            item.tables = Hub().equipment.get();
            list.Add(Survival::Result::EquipData(item));
        }
        // The list is handed over in the setup function, before the scene is used. The static_cast
        // holds only because the id and the scene type belong together.
        Hub().scenes->ChangeScene(kSurvivalResultEquipGet, [&](Survival_ISceneBase* scene) {
            static_cast<Survival_ResultEquipGetScene*>(scene)->SetObtained(list);
        });
        EXPECT_EQ(CurrentId(), kSurvivalResultEquipGet);
        Frames(6);
        return Current<Survival_ResultEquipGetScene>();
    }
    // The six quiet frames give the screen time to act on a key before the next press or check.
    void Press(int32_t key)
    {
        Frames(1, {key});
        Frames(6);
    }
    // The pointer leads into the scene's own list, so it is good only while that list stands.
    // Tests dereference it unchecked and must ask for serials they handed in.
    const EquipDataList::Entry* EntryOf(Survival_ResultEquipGetScene& screen, uint32_t serial)
    {
        for (const EquipDataList::Entry& e : screen.GetObtained())
            if (e.equipment.serial == serial)
                return &e;
        return nullptr;
    }
    // New items: HEAD 101 (id 1, price 100, techniques 1 and 2), BODY 102 (id 2, price 200,
    // none), HEAD 103 (id 6, price 600, technique 3).
    static std::vector<Survival_Equipment> NewItems()
    {
        return {OwnedItem(101, 0, 1, {20, 20, 20, 20}, {{1, 2}, {2, 1}}), OwnedItem(102, 1, 2, {5, 0, 5, 5}),
                OwnedItem(103, 0, 6, {40, 1, 1, 1}, {{3, 3}})};
    }
    // Reads the count from the raw save bytes, so it shows what was really stored and not what the
    // hub holds in memory.
    static uint16_t StoredCount()
    {
        uint16_t n = 0;
        std::memcpy(&n, Bytes() + SurvivalSave::kEquipmentCountOffset, sizeof n);
        return n;
    }
};

TEST_F(ResultScreens, TheListShowsTheItemsByPartAndTheCursorItemAgainstTheWornOne)
{
    // The only owned item is worn in the HEAD slot; it supplies the current side of each
    // comparison and leaves BODY empty.
    StoreOwned({OwnedItem(11, 0, 1, {10, 10, 10, 10}, {}, true)});
    Survival_ResultEquipGetScene& screen = Obtain(NewItems());
    std::vector<uint32_t> shown;
    for (const ResultEquipRow& row : screen.GetListView().GetRows())
        shown.push_back(row.serial);
    EXPECT_EQ(shown, (std::vector<uint32_t>{101, 103, 102})) << "part ascending, stable";
    EXPECT_STREQ(screen.GetListView().GetRows()[0].name, "SV_Equip_001");
    // Held by reference, so the later checks see the panel as each cursor move leaves it.
    const SurvivalStatusPanel& panel = screen.GetStatusPanel();
    EXPECT_EQ(panel.mode, SurvivalStatusPanel::kCompare);
    EXPECT_EQ(panel.current.values[0], 10) << "the worn HEAD item";
    EXPECT_EQ(panel.compare.values[0], 20) << "the cursor item, 101";
    EXPECT_STREQ(screen.GetDetailView().names[0], "SV_Technic_001");
    EXPECT_STREQ(screen.GetDetailView().names[1], "SV_Technic_002");
    EXPECT_EQ(screen.GetDetailView().bars[0].filled, 2u);

    Press(SurvivalKey::kDown);  // 103
    EXPECT_EQ(panel.compare.values[0], 40);
    EXPECT_STREQ(screen.GetDetailView().names[1], "");
    Press(SurvivalKey::kDown);  // 102, BODY: nothing worn there
    EXPECT_EQ(panel.current.values[0], 0);
    EXPECT_EQ(panel.compare.values[1], 0);
    EXPECT_STREQ(screen.GetDetailView().names[0], "") << "an item without techniques";
    Press(14);
    EXPECT_EQ(screen.GetState(), Survival_ResultEquipGetScene::kList) << "no detail view without techniques";

    Press(SurvivalKey::kBack);
    EXPECT_EQ(CurrentId(), kSurvivalResultEquipGet) << "back does nothing here";
    Press(SurvivalKey::kDown);  // off the end: the button row
    EXPECT_TRUE(screen.IsButtonRowFocused());
    // On the button row no item is under the cursor, so the compare side shows the value for
    // nothing instead of keeping the last item's.
    EXPECT_EQ(panel.compare.values[0], SurvivalStatusPanel::kNothing);
    Press(SurvivalKey::kBack);
    EXPECT_EQ(CurrentId(), kSurvivalResultEquipGet);
    Press(SurvivalKey::kUp);
    EXPECT_FALSE(screen.IsButtonRowFocused());

    Press(SurvivalKey::kSkip);  // 11: the sort window
    EXPECT_EQ(screen.GetState(), Survival_ResultEquipGetScene::kSortPopup);
    EXPECT_TRUE(Hub().sortWindow->IsOpen());
}

TEST_F(ResultScreens, KeepingFavouritesAndKeepAll)
{
    Survival_ResultEquipGetScene& screen = Obtain(NewItems());
    Press(SurvivalKey::kDecide);  // keeps 101
    EXPECT_EQ(EntryOf(screen, 101)->marked, 1);
    EXPECT_EQ(screen.GetListView().GetRows()[0].marked, 1);
    Press(SurvivalKey::kDecide);
    EXPECT_EQ(EntryOf(screen, 101)->marked, 0) << "a second decide drops it again";

    Press(17);  // 101 becomes a favourite, and is kept
    EXPECT_EQ(EntryOf(screen, 101)->equipment.favorite, 1);
    EXPECT_EQ(EntryOf(screen, 101)->marked, 1);
    // A favourite must stay kept, so the key that would drop it opens a text popup and changes no
    // mark.
    Press(SurvivalKey::kDecide);  // refused with a notice
    EXPECT_EQ(EntryOf(screen, 101)->marked, 1);
    EXPECT_TRUE(Hub().popups->IsShown());
    EXPECT_NE(dynamic_cast<Survival_TextOnlyPopup*>(Hub().popups->GetPopup()), nullptr);
    // The notice has to be closed and its animation run out, or it would keep the focus from the
    // screen.
    Hub().popups->Close();
    Frames(30);

    // The favourite 101 is already kept, so this call has only 102 and 103 left to mark.
    screen.ToggleKeepAll();  // every non-favourite kept
    for (const EquipDataList::Entry& e : screen.GetObtained())
        EXPECT_EQ(e.marked, 1) << e.equipment.serial;
    screen.ToggleKeepAll();  // all kept: the non-favourites dropped, the favourite stays
    EXPECT_EQ(EntryOf(screen, 101)->marked, 1);
    EXPECT_EQ(EntryOf(screen, 102)->marked, 0);
    EXPECT_EQ(EntryOf(screen, 103)->marked, 0);
    // No entry has serial 999, so the toggle only plays the refusal sound.
    screen.ToggleKeep(999);
    EXPECT_EQ(Sounds::played.back(), "se416.wav") << "a serial no entry has";
}

// What is dropped decides both the popup and the payment. Dropping nothing asks with the one-text
// popup; otherwise another popup is used and the dropped prices are paid: 100 + 200 + 600 = 900
// for all three, or 200 for 102 alone.
TEST_F(ResultScreens, ConfirmingStoresTheKeptItemsAndPaysTheOthers)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> keep;
        bool oneText;
        int64_t paid;
        std::vector<uint32_t> stored;
    } cases[] = {
        {"all kept", {101, 102, 103}, true, 0, {101, 102, 103}},
        {"none kept", {}, false, 900, {}},
        {"one dropped", {101, 103}, false, 200, {101, 103}},
    };
    for (const Case& c : cases) {
        // One item is owned beforehand, so the stored list starts with it and the kept items
        // follow from index 1.
        StoreOwned({OwnedItem(11, 0, 1, {10, 10, 10, 10}, {}, true)});
        Sounds::played.clear();
        const int64_t before = SurvivalSave::GetPoints();
        Survival_ResultEquipGetScene& screen = Obtain(NewItems());
        for (uint32_t serial : c.keep)
            screen.ToggleKeep(serial);
        screen.AskConfirm();
        ASSERT_TRUE(Hub().popups->IsShown()) << c.name;
        const bool oneText = dynamic_cast<Survival_YesNo00Popup*>(Hub().popups->GetPopup()) != nullptr;
        EXPECT_EQ(oneText, c.oneText) << c.name;
        // Called directly in place of a yes answer, so the case does not depend on the popup's
        // animations. The sound that goes with a payment must stay silent when nothing is paid.
        screen.Commit();
        EXPECT_EQ(Heard("se407.wav"), c.paid > 0) << c.name;
        Frames(40);
        EXPECT_EQ(CurrentId(), kSurvivalTips) << c.name;
        EXPECT_EQ(SurvivalSave::GetPoints(), before + c.paid) << c.name;
        ASSERT_EQ(StoredCount(), 1 + c.stored.size()) << c.name;
        for (size_t i = 0; i < c.stored.size(); ++i) {
            uint32_t serial = 0;
            // The i + 1 steps over the item owned beforehand, and 22 is the offset of the serial
            // inside a saved record. Copying the bytes avoids an unaligned read.
            std::memcpy(&serial, Bytes() + SurvivalSave::kEquipmentOffset + (i + 1) * Survival_Equipment::kSavedSize + 22,
                        sizeof serial);
            EXPECT_EQ(serial, c.stored[i]) << c.name;
        }
        if (!c.stored.empty()) {
            // The set holds one bit for each item id, so id 1 is bit 1 of the first byte. Item 101
            // has that id and is kept in both cases that store anything.
            EXPECT_NE(Bytes()[SurvivalSave::kObtainedSetOffset] & (1u << 1), 0) << "id 1 joined the obtained set";
        }
        // Ends the visit so that the next case builds a new one from the save; the screen
        // reference dies with it.
        m_context.reset();
    }
}

TEST_F(ResultScreens, KeptItemsThatDoNotFitGoToTheSellScreenWhichStoresThemOnceRoomIsMade)
{
    // 99 owned HEAD items (serials 1000-1098), and three new HEAD items all kept.
    std::vector<Survival_Equipment> owned;
    for (uint32_t i = 0; i < 99; ++i)
        owned.push_back(OwnedItem(1000 + i, 0, 1, {1, 1, 1, 1}));
    StoreOwned(owned);
    std::vector<Survival_Equipment> found = {OwnedItem(101, 0, 1, {20, 20, 20, 20}), OwnedItem(102, 0, 6, {5, 5, 5, 5}),
                                             OwnedItem(103, 0, 1, {1, 1, 1, 1}), OwnedItem(104, 1, 2, {1, 1, 1, 1})};
    Survival_ResultEquipGetScene& screen = Obtain(found);
    // Keeping all three HEAD items would make 99 + 3 = 102, which is refused. The BODY item 104 is
    // left unkept and is worth 200.
    for (uint32_t serial : {101u, 102u, 103u})
        screen.ToggleKeep(serial);
    // The baseline for showing that a refused commit does not save.
    const int32_t saves = AutoSaves::count;
    screen.Commit();
    EXPECT_NE(dynamic_cast<Survival_TextOnlyPopup*>(Hub().popups->GetPopup()), nullptr) << "the over-capacity notice";
    EXPECT_EQ(Hub().owned->GetCount(), 99u) << "nothing added";
    EXPECT_EQ(AutoSaves::count, saves) << "nothing stored";
    EXPECT_EQ(Hub().owned->pendingPoints, 200) << "the dropped BODY item's price waits for the store";
    Frames(30);
    // Only the answer to the notice leads on to the sell screen; the commit itself stays on the
    // current one.
    Press(SurvivalKey::kDecide);  // answers the notice
    Frames(30);
    ASSERT_EQ(CurrentId(), kSurvivalResultEquipSell);
    auto& sell = Current<Survival_ResultEquipSellScene>();
    EXPECT_EQ(sell.GetHandedOver().Count(), 3u) << "exactly the kept entries";
    // The tab counts owned and handed-over items together, 99 + 3.
    EXPECT_EQ(sell.GetTabBar().counts[0], 102);

    sell.Finish();
    EXPECT_EQ(CurrentId(), kSurvivalResultEquipSell) << "leaving is refused while they do not fit";
    Hub().popups->Close();
    Frames(30);
    // Two HEAD items sold: one handed over (101, level 0: its price alone, the row of level 0
    // paying nothing), one owned (1000).
    sell.ToggleSellMark(101);
    sell.ToggleSellMark(1000);
    EXPECT_TRUE(sell.IsAnyMarked());
    sell.SellCommit();
    // The 200 from the dropped BODY item is still waiting, and each sale adds to it.
    EXPECT_EQ(Hub().owned->pendingPoints, 200 + 100 + 100);
    // Two sales bring the count from 102 to 100, which is accepted when leaving.
    EXPECT_EQ(sell.GetTabBar().counts[0], 100);
    Frames(30);
    sell.Finish();
    Frames(40);
    EXPECT_EQ(CurrentId(), kSurvivalTips) << "stored, then the tips";
    // 98 owned items remain, and two of the three handed over join them.
    EXPECT_EQ(StoredCount(), 100);
    // The waiting sum is cleared by the store; left in place, it could be paid a second time.
    EXPECT_EQ(Hub().owned->pendingPoints, 0) << "paid by the store";
}

TEST_F(ResultScreens, TheSellScreenFromTheEquipmentScreenLeavesUnchangedWithoutStoring)
{
    StoreOwned({OwnedItem(11, 0, 1, {10, 10, 10, 10}, {}, true), OwnedItem(12, 0, 6, {5, 5, 5, 5}),
                OwnedItem(41, 4, 5, {5, 5, 5, 5})});
    VisitWithTables();
    // The equipment screen is entered first because the back key returns to the screen the sell
    // screen was opened from.
    Hub().scenes->ChangeScene(kSurvivalEquip);
    Frames(6);
    Hub().scenes->ChangeScene(kSurvivalResultEquipSell);
    Frames(6);
    auto& sell = Current<Survival_ResultEquipSellScene>();
    EXPECT_EQ(sell.GetOwnedCopy().Count(), 3u);
    const int32_t saves = AutoSaves::count;
    Press(SurvivalKey::kBack);
    EXPECT_EQ(CurrentId(), kSurvivalEquip) << "back to the equipment screen";
    // Nothing was sold, so leaving must not cause a save.
    EXPECT_EQ(AutoSaves::count, saves) << "nothing stored";

    Hub().scenes->ChangeScene(kSurvivalResultEquipSell);
    Frames(6);
    auto& again = Current<Survival_ResultEquipSellScene>();
    // A single press goes from tab 0 to tab 4, so the tabs wrap at the first one.
    Press(15);  // from HEAD to FEET
    EXPECT_EQ(again.GetTab(), 4);
    EXPECT_EQ(again.GetListView().GetRows().size(), 1u);
    // The call takes a serial and not a row, so it reaches the worn HEAD item although the FEET
    // tab is shown.
    again.ToggleSellMark(11);  // worn: refused
    EXPECT_NE(dynamic_cast<Survival_TextOnlyPopup*>(Hub().popups->GetPopup()), nullptr);
    EXPECT_FALSE(again.IsAnyMarked());
}

TEST_F(ResultScreens, ASaleWithAndWithoutAPowerUpRowPaysPointsAndMiles)
{
    struct Case {
        uint16_t level;
        int64_t points;
        // Level 1 has a power-up row that adds 20 points to the price of 100 and pays 10 miles.
        // Level 12 has none, so only the price is paid.
        uint64_t miles;
    } cases[] = {{1, 100 + 20, 10}, {12, 100, 0}};
    for (const Case& c : cases) {
        VisitWithTables();
        // Four below the limit, so the 10 miles of the first case would give 1000000005 and must
        // stop at 999999999. The second case adds nothing and stays at 999999995.
        SurvivalSave::SetMiles(999999995);
        Survival_Equipment item = OwnedItem(7, 0, 1, {1, 1, 1, 1});
        item.enhanceLevel = c.level;
        EquipDataList handed;
        handed.Add(Survival::Result::EquipData(item));
        Hub().scenes->ChangeScene(kSurvivalResultEquipSell, [&](Survival_ISceneBase* scene) {
            static_cast<Survival_ResultEquipSellScene*>(scene)->SetHandedOver(handed);
        });
        auto& sell = Current<Survival_ResultEquipSellScene>();
        sell.ToggleSellMark(7);
        sell.AskSell();
        ASSERT_TRUE(Hub().sellConfirm->IsOpen());
        // Read before the sale, while the confirmation still shows its totals; SellCommit then has
        // to book the same amounts.
        const SellConfirmListWindow& content = *Hub().sellConfirm->GetContent();
        EXPECT_EQ(content.GetPointsTotal(), c.points) << c.level;
        EXPECT_EQ(content.GetMilesTotal(), c.miles) << c.level;
        EXPECT_TRUE(content.IsCancelFocused()) << "the cancel button first";
        sell.SellCommit();
        EXPECT_EQ(Hub().owned->pendingPoints, c.points) << c.level;
        EXPECT_EQ(SurvivalSave::GetMiles(), std::min<uint64_t>(999999995 + c.miles, 999999999)) << c.level;
        EXPECT_TRUE(sell.GetHandedOver().Empty());
        EXPECT_TRUE(sell.IsChanged());
        // The next case needs a hub whose waiting points are zero again.
        m_context.reset();
    }
}

TEST_F(ResultScreens, TheSaleConfirmationOpensOnceAndAnswersCancelAtOnce)
{
    VisitWithTables();
    EquipDataList entries;
    entries.Add(Survival::Result::EquipData(OwnedItem(5, 0, 1, {1, 1, 1, 1})));
    int32_t confirmed = 0, cancelled = 0;
    SurvivalSellConfirmWindow& window = *Hub().sellConfirm;
    Sounds::played.clear();
    window.Open(entries, [&] { ++confirmed; }, [&] { ++cancelled; });
    // The window is already open, so this call must neither play the opening sound again nor add a
    // second set of callbacks.
    window.Open(entries, [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_EQ(std::count(Sounds::played.begin(), Sounds::played.end(), "se402.wav"), 1) << "one open";
    EXPECT_EQ(Hub().focus, SurvivalHubState::kFocusSellConfirm);
    Frames(30);
    // The cancel button has the focus on opening, so decide without moving answers cancel and not
    // confirm.
    Press(SurvivalKey::kDecide);
    Frames(30);
    EXPECT_EQ(cancelled, 1) << "decide on the cancel button";
    EXPECT_EQ(confirmed, 0);
    // The cancel callback here only counts, so the window stays open until it is closed
    // explicitly.
    window.Close();
    // The closing has begun but the window still exists; a second answer in this stretch would
    // call back twice.
    Frames(1, {SurvivalKey::kDecide});
    EXPECT_EQ(cancelled, 1) << "no input once closing";
    // The focus returns to the scene only after the closing has run out.
    Frames(30);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(Hub().focus, SurvivalHubState::kFocusScene);
}

TEST_F(ResultScreens, TheSaleConfirmationsCursorMovesBetweenItsButtonsAndItsList)
{
    VisitWithTables();
    EquipDataList entries;
    entries.Add(Survival::Result::EquipData(OwnedItem(5, 0, 1, {1, 1, 1, 1})));
    entries.Add(Survival::Result::EquipData(OwnedItem(6, 0, 6, {1, 1, 1, 1})));
    int32_t confirmed = 0;
    SurvivalSellConfirmWindow& window = *Hub().sellConfirm;
    window.Open(entries, [&] { ++confirmed; }, [] {});
    const SellConfirmListWindow& content = *window.GetContent();
    // Serial 6 was added last but is worth 600 against 100, so the rows are sorted by points and
    // do not keep the order of adding.
    EXPECT_EQ(content.GetRows()[0].points, 600u) << "most valuable first";
    Frames(2);
    Frames(1, {SurvivalKey::kRight}, {SurvivalKey::kRight});
    EXPECT_FALSE(content.IsCancelFocused()) << "right (fresh) onto confirm";
    // Held keys only, without a new press: a repeat may move the cursor but must not wrap it past
    // the last button.
    Frames(3, {}, {SurvivalKey::kRight});
    EXPECT_FALSE(content.IsCancelFocused()) << "held, right waits at the end";
    Frames(1, {SurvivalKey::kRight}, {SurvivalKey::kRight});
    EXPECT_TRUE(content.IsCancelFocused()) << "a fresh right wraps back to cancel";
    // Puts the cursor on confirm again, so that left has a button to move to.
    Frames(1, {SurvivalKey::kRight});
    Frames(6, {SurvivalKey::kLeft}, {SurvivalKey::kLeft});
    EXPECT_TRUE(content.IsCancelFocused()) << "held left moves once, onto cancel, then waits";
    Frames(1, {SurvivalKey::kUp}, {SurvivalKey::kUp});
    EXPECT_EQ(content.GetState(), 0) << "up from the buttons: the list";
    EXPECT_EQ(window.GetContent()->GetView().cursor, 1) << "on its last row";
    // From the list a held key is enough to leave at the last row, unlike the wrap between the
    // buttons.
    Frames(1, {}, {SurvivalKey::kDown});
    EXPECT_EQ(content.GetState(), 1) << "down held at the last row: the buttons";
    // Moves from cancel to confirm, which the answer at the end depends on.
    Frames(1, {SurvivalKey::kRight});
    Frames(6);
    Frames(1, {SurvivalKey::kDecide});
    // If this key were taken, the focus would go to cancel while confirm's press is still playing.
    Frames(1, {SurvivalKey::kLeft});  // ignored while the press plays
    EXPECT_FALSE(content.IsCancelFocused());
    Frames(30);
    EXPECT_EQ(confirmed, 1);
}

// ComputePowerUpCost limits the levels first and then adds the miles of each level gained. From
// level 7, asking for 5 leaves two, level 8 for 900 and level 9 for 1000. A rarity without rows,
// or an item already at level 9, must give zero levels along with zero miles, or levels would be
// granted for nothing.
TEST_F(ResultScreens, ThePowerUpGrantsOnlyLevelsItCanChargeFor)
{
    VisitWithTables();
    const game_EquipmentData& tables = *Hub().equipment;
    struct Case {
        uint8_t level, rarity, asked;
        uint8_t levels;
        uint32_t miles;
    } cases[] = {
        {7, 0, 5, 2, 900 + 1000},        // the level stops at 9
        {0, 0, 3, 3, 200 + 300 + 400},   // levels 1-3 of rarity 0
        {8, 0, 3, 1, 1000},              // only level 9 is left
        {0, 4, 2, 0, 0},                 // no row for rarity 4: nothing granted, nothing charged
        {9, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const PowerUpCost cost = ComputePowerUpCost(tables, c.level, c.rarity, c.asked);
        EXPECT_EQ(cost.levels, c.levels) << int(c.level) << " +" << int(c.asked);
        EXPECT_EQ(cost.miles, c.miles) << int(c.level) << " +" << int(c.asked);
    }

    // The window: at level 7 the stepper stops at 2; too few miles refuse and keep it open.
    SurvivalSave::SetMiles(500);
    Survival_Equipment item = OwnedItem(9, 0, 1, {10, 10, 10, 10});
    item.enhanceLevel = 7;
    item.tables = &tables;
    PowerUpItemBlock block;
    // The level is given twice, in the item and in the block, and the two have to agree.
    block.level = 7;
    int32_t decided = 0, closed = 0;
    SurvivalEquipDetailWindow& host = *Hub().powerUp;
    host.Open(item, block, [&](int32_t, int32_t) { ++decided; }, [&] { ++closed; });
    // Opening again while the window is shown must leave the first window and its callbacks in
    // place.
    host.Open(item, block, [&](int32_t, int32_t) { ++decided; }, [&] { ++closed; });
    EXPECT_EQ(Hub().focus, SurvivalHubState::kFocusPowerUp);
    Frames(30);
    // Four presses are more than the two levels left, so the stepper has to stop at its limit.
    for (int i = 0; i < 4; ++i)
        Press(SurvivalKey::kRight);
    SurvivalPowerUpWindow& window = *host.GetWindow();
    EXPECT_EQ(window.GetLevels(), 2);
    EXPECT_EQ(window.GetCost(), 900u + 1000u);
    EXPECT_FALSE(window.IsAffordable());
    Press(SurvivalKey::kDecide);  // to the buttons, on power up
    EXPECT_EQ(window.GetFocusRow(), 0);
    Frames(30);
    // Drops earlier sounds, so the one heard next comes from the refused power-up.
    Sounds::played.clear();
    Press(SurvivalKey::kDecide);
    EXPECT_TRUE(Heard("se416.wav"));
    Frames(30);
    EXPECT_EQ(decided, 0);
    EXPECT_TRUE(host.IsShown());
    Press(SurvivalKey::kBack);  // cancel: after the two animations
    // The press and its six quiet frames are not enough for both animations, so the callback is
    // still to come.
    EXPECT_EQ(closed, 0);
    Frames(40);
    EXPECT_EQ(closed, 1);
}

TEST_F(ResultScreens, TheListRowsKeysAndMarks)
{
    VisitWithTables();
    // This view stands outside any scene; the test calls its Update itself and only borrows the
    // hub's tables and keys.
    ResultEquipListView view(*Hub().equipment, 87.33337f, 140.66673f, 540.00024f, 350.00015f, 5);
    std::vector<std::string> calls;
    ResultListCallbacks c;
    // The callbacks write into one list, so the checks cover the order of the calls as well as
    // their serials.
    c.onCursor = [&](uint32_t s) { calls.push_back("cursor " + std::to_string(s)); };
    c.onDecide = [&](uint32_t s) { calls.push_back("decide " + std::to_string(s)); };
    c.onKey5 = [&] { calls.push_back("5"); };
    view.Setup(EquipDataList{}, c, {}, Hub().keys.get(), 0);
    ASSERT_EQ(view.GetView().count, 1) << "an empty list shows one row";
    ASSERT_FALSE(calls.empty());
    for (const std::string& call : calls)
        EXPECT_EQ(call, "cursor 0") << "the empty row reports serial 0";
    Frames(6);
    // Both keys go down in the same frame, which shows which one the view handles first.
    Keys::pressed = {5, SurvivalKey::kDecide};
    view.Update();
    Keys::pressed.clear();
    EXPECT_EQ(calls.back(), "5") << "5 comes before decide";
    Frames(6);
    Keys::pressed = {SurvivalKey::kDecide};
    view.Update();
    Keys::pressed.clear();
    EXPECT_EQ(calls.back(), "decide 0") << "the empty row's serial";

    EquipDataList many;
    for (uint32_t s = 1; s <= 8; ++s)
        many.Add(Survival::Result::EquipData(OwnedItem(s, 0, 1, {1, 1, 1, 1})));
    // The view is closed before it is set up with another list, so nothing of the one-row list is
    // carried over.
    view.Close();
    view.Setup(many, c, {}, Hub().keys.get(), 0);
    view.SetMarked(8, 1);  // a row out of view
    // Seven steps take the cursor from row 0 to row 7, the item with serial 8, and scroll it into
    // view.
    for (int i = 0; i < 7; ++i)
        view.GetView().StepCursor(true, false);
    const auto* element = static_cast<const ResultEquipScrollElement*>(view.GetView().GetCurrentElement());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Serial(), 8u);
    EXPECT_EQ(element->rows[7].marked, 1) << "the mark reached the element that shows it now";

    // A pending save blocks both the cursor and the key callbacks, so the cursor must still be on
    // row 7 afterwards.
    m_save.busy = true;
    calls.clear();
    Frames(6);
    Keys::pressed = {SurvivalKey::kUp, 5};
    view.Update();
    Keys::pressed.clear();
    m_save.busy = false;
    EXPECT_TRUE(calls.empty()) << "no key while a save is pending";
    EXPECT_EQ(view.GetView().cursor, 7);
}

TEST_F(ResultScreens, TheDetailViewWrapsOnAFreshPressAndTheStatusPanelShowsCurrentValues)
{
    VisitWithTables();
    ResultEquipDetailView view;
    view.keys = Hub().keys.get();
    // Starts at a value that no cursor position here can have, so the check proves the callback
    // ran with the index 1.
    uint8_t chosen = 9;
    bool closed = false;
    view.Open([&] { closed = true; }, [&](uint8_t t) { chosen = t; }, 2, 1);
    Frames(6);
    // Held without being pressed stands for a key repeat, which must stop at the ends; only a
    // fresh press goes round from 0 to 1 or back.
    Keys::held = {SurvivalKey::kUp};
    view.Update();
    EXPECT_EQ(view.cursor, 0) << "up at the first technique needs a fresh press";
    Keys::pressed = {SurvivalKey::kUp};
    view.Update();
    EXPECT_EQ(view.cursor, 1) << "a fresh press wraps";
    Keys::pressed.clear();
    Keys::held = {SurvivalKey::kDown};
    view.Update();
    EXPECT_EQ(view.cursor, 1) << "holding down at the last stops";
    Keys::held.clear();
    Keys::pressed = {SurvivalKey::kDecide};
    view.Update();
    EXPECT_EQ(chosen, 1);
    Frames(6);
    Keys::pressed = {SurvivalKey::kBack};
    view.Update();
    Keys::pressed.clear();
    EXPECT_TRUE(closed);

    // Created before the first draw so that the calls below are recorded in order.
    survival_test::DrawRecorder recorder;
    SurvivalStatusPanel panel;
    panel.visible = true;
    panel.mode = SurvivalStatusPanel::kCurrent;
    // Value 0 draws the neutral text instead of a number. The power part has user value 1 but
    // shows values[2], so the part numbers are not indices into the array.
    panel.current.values[0] = 0, panel.current.values[2] = 7;
    GAME_CETCObjParam object;
    object.paramWords[kSurvivalDrawHookWord] = 400;
    object.paramWords[kSurvivalUserValueWord] = 0;  // speed
    StatusPanelDrawPart(panel, object);
    object.paramWords[kSurvivalUserValueWord] = 1;  // power
    StatusPanelDrawPart(panel, object);
    // Object 401 belongs to the difference, and it adds nothing to the recorded names while only
    // the current values are shown.
    object.paramWords[kSurvivalDrawHookWord] = 401;
    StatusPanelDrawPart(panel, object);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"DUNEX_Equipment_Neutral_Stats", "Common_Numeric_Value"}))
        << "no difference in mode 1";
    EXPECT_EQ(recorder.drawn[1].number, 7);
}

} // namespace result_screens_test
