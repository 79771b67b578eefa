// The equipment screen in a hub visit over the test content's equipment tables and a save
// holding owned items: equipping, removing and swapping in one step, favourites and when
// leaving stores them, the list's default order and the narrowing heading, the item's
// technique window and its texts, the automatic equipment, the music, and what a serial no
// owned item has does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "support/SourcePaths.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_EquipScene.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"

namespace equip_scene_test {

using survival_test::AutoSaves;
using survival_test::Keys;
using survival_test::Sounds;

// Drives the equipment screen by key presses inside a hub visit and reads the outcome from the
// screen, the owned list, the footer guides and the raw save bytes. The fixture stores five owned
// items first; entering then starts the visit, loads the tables and walks from the title to the
// screen, so a test that needs other save values writes them before that. Key presses wait out the
// key lock before the next check. The footer's depth is compared throughout, since each layer of
// guides that opens must also come off. The music test alone builds its own scene manager.
std::string ReadSource(const char* name)
{
    // A file that does not open gives an empty string and no failure at this point.
    std::ifstream in(test_support::SourceDir() + "/content/test/src/survival/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order in which the items are stored is also their order in the save: serial 11 is entry 0
// and serial 12 is entry 1, which the checks on saved bytes rely on. Adding an item in front of
// them would shift those entries.
class EquipScreen : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The list input is installed through a free function and so outlasts the fixture;
        // TearDown sets it back to null, before the base class is torn down.
        SetSurvivalListInput(&survival_test::kListInput);
        // HEAD: 11 worn, 12 and 13 (13 a favourite); BODY: 21 worn; ARMS: 31; FEET: none.
        std::vector<Survival_Equipment> items = {
            OwnedItem(11, 0, 1, {10, 10, 10, 10}, {{1, 2}}, true),
            OwnedItem(12, 0, 6, {30, 30, 30, 30}, {{1, 3}, {2, 1}}),
            OwnedItem(21, 1, 2, {5, 5, 5, 5}, {{3, 1}}, true),
            OwnedItem(13, 0, 1, {1, 1, 1, 1}),
            OwnedItem(31, 2, 3, {8, 8, 8, 8}, {{2, 2}}),
        };
        // Index 3 is serial 13. The mark has to be set before StoreOwned for the visit to find it.
        items[3].favorite = 1;
        StoreOwned(items);
    }
    void TearDown() override
    {
        SetSurvivalListInput(nullptr);
        HubFixture::TearDown();
    }
    // A visit with the content's tables, on the equipment screen.
    Survival_EquipScene& Enter()
    {
        // The hub state is fetched from the context only after Visit, and the tables are loaded
        // before the keys that open the screen.
        Visit();
        SurvivalHubState& hub = *m_context->GetHubState();
        // The order matches the parameters of Load: parameters, techniques, assignment, enhance,
        // player ranks.
        const std::string texts[5] = {ReadSource("eq_param.json"), ReadSource("eq_technique.json"),
                                      ReadSource("eq_technique_assign_table.json"), ReadSource("eq_enhance.json"),
                                      ReadSource("eq_player_rank.json")};
        hub.equipment->Load(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), texts[4].c_str());
        Settle();
        // One step down from the title's first entry reaches the equipment entry.
        Frames(1, {SurvivalKey::kDown});
        Frames(10);
        Frames(1, {SurvivalKey::kDecide});
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void and this one
        // returns the screen.
        EXPECT_EQ(CurrentId(), kSurvivalEquip);
        Frames(6);
        return Screen();
    }
    // Looks up the current scene on each call. A test that goes back to the title and enters again
    // calls this anew instead of keeping a reference.
    Survival_EquipScene& Screen() { return Current<Survival_EquipScene>(); }
    OwnedEquipmentList& Owned() { return *m_context->GetHubState()->owned; }
    SurvivalFooterGuide& Footer() { return *m_context->GetHubState()->footer; }
    // A key, then the frames of its lock.
    void Press(int32_t key)
    {
        Frames(1, {key});
        Frames(6);
    }
    // The list rows' serials in their order.
    std::vector<uint32_t> ListSerials()
    {
        std::vector<uint32_t> serials;
        for (const EquipListRow& row : Screen().GetListWindow().rows)
            serials.push_back(row.key);
        return serials;
    }
    // Moves the list cursor onto the row of that serial.
    void CursorOnto(uint32_t serial)
    {
        // Ten steps bound the search, so a serial missing from the list ends in the ASSERT and not
        // in an endless loop. That ASSERT leaves only this helper; the calling test goes on.
        for (int i = 0; i < 10 && Screen().GetListWindow().CursorSerial() != serial; ++i)
            Press(SurvivalKey::kDown);
        ASSERT_EQ(Screen().GetListWindow().CursorSerial(), serial);
    }
    // Reads one byte of a saved item: the start of the equipment area, plus whole records up to
    // the entry, plus the offset within the record. Offset 20 is the favourite mark and 21 the
    // worn flag.
    static uint8_t SavedFlag(size_t entry, size_t offset)
    {
        return Bytes()[SurvivalSave::kEquipmentOffset + entry * Survival_Equipment::kSavedSize + offset];
    }
    // Gives the text of the last guide in the top set, where the decide key's label stands in
    // these sets, or an empty string when no set is there.
    std::string Decide() const
    {
        const SurvivalGuideSet* top = m_context->GetHubState()->footer->GetTop();
        return top != nullptr && !top->empty() ? top->back().textId : "";
    }
};

// Deciding in the list acts by what the cursor is on: the worn item is taken off, another is put
// on. Either way the screen returns to the parts. HEAD goes from 11 to nothing, then to 12, then
// straight to 13.
TEST_F(EquipScreen, DecidingTheWornItemRemovesItAndAnotherReplacesItInOneStep)
{
    Survival_EquipScene& screen = Enter();
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(Footer().GetDepth(), 1u);
    EXPECT_EQ(Decide(), "GB_Change");
    EXPECT_STREQ(screen.GetPartHeader().entries[0].name, "SV_Equip_001");

    Press(SurvivalKey::kDecide);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    EXPECT_EQ(screen.GetListWindow().CursorSerial(), 11u) << "the list opens on the worn item";
    EXPECT_EQ(Decide(), "GB_Remove");
    EXPECT_EQ(screen.GetStatusPanel().mode, SurvivalStatusPanel::kCurrent);
    Press(SurvivalKey::kDecide);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(screen.GetLoadout().GetEquip(0), nullptr);
    EXPECT_EQ(Owned().FindBySerial(11)->equipped, 0);
    EXPECT_EQ(screen.GetPartHeader().entries[0].name[0], '\0') << "the tab shows the position's placeholder";
    EXPECT_EQ(Footer().GetDepth(), 1u);

    Press(SurvivalKey::kDecide);
    CursorOnto(12);
    EXPECT_EQ(Decide(), "GB_Equipment");
    EXPECT_EQ(screen.GetStatusPanel().mode, SurvivalStatusPanel::kCompare);
    EXPECT_GT(screen.GetStatusPanel().compare.values[0], screen.GetStatusPanel().current.values[0])
        << "the candidate's speed shows as a rise";
    Press(SurvivalKey::kDecide);
    // The press before this one put 12 on and closed the list; this one opens it again.
    Press(SurvivalKey::kDecide);
    CursorOnto(13);
    Press(SurvivalKey::kDecide);
    EXPECT_EQ(screen.GetLoadout().GetEquip(0)->serial, 13u) << "13 replaced 12 in one step";
    EXPECT_EQ(Owned().FindBySerial(12)->equipped, 0);
    EXPECT_EQ(Owned().FindBySerial(13)->equipped, 1);
    EXPECT_TRUE(screen.IsChanged());
    EXPECT_EQ(Footer().GetDepth(), 1u);
}

// Covers two visits to the screen. The first changes nothing and must not store; the second marks
// one favourite and must store once, so the count at the end covers both.
TEST_F(EquipScreen, LeavingStoresOnlyAfterAChange)
{
    Enter();
    Press(SurvivalKey::kBack);
    EXPECT_EQ(CurrentId(), kSurvivalTitle);
    EXPECT_EQ(AutoSaves::count, 0) << "nothing changed, nothing stored";
    EXPECT_EQ(Footer().GetDepth(), 0u);

    // The title needs some frames before it takes keys again. Its cursor still stands on the
    // equipment entry, so deciding is enough this time.
    Frames(45);
    Frames(1, {SurvivalKey::kDecide});
    ASSERT_EQ(CurrentId(), kSurvivalEquip);
    Frames(6);
    Press(SurvivalKey::kDecide);
    CursorOnto(12);
    Press(Survival_EquipScene::kFavouriteKey);
    EXPECT_EQ(Owned().FindBySerial(12)->favorite, 1);
    // The list hands out its element by the base type. The element refers to the window's rows and
    // holds an index into them, so the mark is read through both.
    const auto* row = static_cast<const EquipScrollElement*>(Screen().GetListWindow().list.GetCurrentElement());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rows[size_t(row->rowIndex)].favourite, 1) << "the row's mark follows";
    // The first press leaves the list for the parts, the second leaves the screen.
    Press(SurvivalKey::kBack);
    Press(SurvivalKey::kBack);
    EXPECT_EQ(CurrentId(), kSurvivalTitle);
    EXPECT_EQ(AutoSaves::count, 1) << "one favourite stores the list";
    EXPECT_EQ(SavedFlag(1, 20), 1) << "the second entry's favourite byte";
    EXPECT_EQ(SavedFlag(0, 21), 1) << "the worn item stays worn";
}

TEST_F(EquipScreen, TheDefaultListShowsFavouritesFirstAndANarrowingNamesItself)
{
    Survival_EquipScene& screen = Enter();
    Press(SurvivalKey::kDecide);
    ASSERT_EQ(ListSerials().size(), 3u);
    EXPECT_EQ(ListSerials()[0], 13u) << "the favourite first";
    EXPECT_EQ(screen.GetPartHeader().filterApplied, 0);
    Press(SurvivalKey::kBack);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);

    // Technique 2 marked in the filter pane (slot 5: row 2's right box) and committed.
    Press(SurvivalKey::kDecide);
    // The same key opens the sort window from the item list and the rank popup from the parts, so
    // the list has to be open first.
    Press(Survival_EquipScene::kRankOrSortKey);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kSort);
    // Lets the window finish opening before it gets keys; the 60 frames after the answer let it
    // close.
    Frames(30);
    Press(SortWindowKey::kShoulderR);
    Frames(2);
    Press(SortWindowKey::kDown);
    Press(SortWindowKey::kDown);
    Press(SortWindowKey::kDown);
    Press(SortWindowKey::kDecide);
    Press(SortWindowKey::kOk);
    Frames(60);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    EXPECT_EQ(m_context->GetHubState()->sortWindow->GetAbilities(), (std::vector<EQ_ABILITY>{2}));
    // Item 12 has the technique in its second slot. Item 31 has it too but belongs to ARMS, so the
    // HEAD list does not show it.
    EXPECT_EQ(ListSerials(), (std::vector<uint32_t>{12})) << "technique 2 only";
    EXPECT_EQ(screen.GetPartHeader().filterApplied, 1);
    // The recorder keeps what is drawn so that it can be searched by name. The word set on the
    // object below tells Draw which part of the screen to paint, here the heading.
    survival_test::DrawRecorder painter;
    auto heading = std::make_unique<GAME_CETCObjParam>();
    heading->paramWords[kSurvivalDrawHookWord] = SurvivalEquipPartHeader::kTitleWord;
    screen.Draw(heading.get());
    EXPECT_NE(painter.Find("DUNEX_Filter_Applied"), nullptr);
}

// Follows the footer through the layers: one set for the parts, two with the list, three with an
// item's technique window. The window can be open with the cursor still in the list, and a second
// key moves the cursor into it, so Back has two cases to handle.
TEST_F(EquipScreen, AnItemsTechniquesAndTheirTextAndTheGuidesInStep)
{
    Survival_EquipScene& screen = Enter();
    Press(SurvivalKey::kDecide);
    CursorOnto(12);
    Press(Survival_EquipScene::kSellOrAbilitiesKey);
    SurvivalItemAbilityWindow& window = screen.GetAbilityWindow();
    ASSERT_TRUE(window.open);
    EXPECT_EQ(window.rowCount, 2);
    EXPECT_STREQ(window.block.rowText[1], "SV_Technic_002");
    EXPECT_TRUE(Heard("se402.wav"));
    EXPECT_EQ(Footer().GetDepth(), 3u);

    Press(Survival_EquipScene::kTechniquesKey);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kItemAbilities);
    EXPECT_EQ(window.cursorShown, 1);
    EXPECT_EQ(Decide(), "GB_ConfirmDetail");
    // Moves to the item's second technique before asking for its text.
    Press(SurvivalKey::kDown);
    Press(SurvivalKey::kDecide);
    SurvivalHubState& hub = *m_context->GetHubState();
    ASSERT_TRUE(hub.popups->IsShown()) << "the technique's text";
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusPopups);
    // Closes only the popup; the screen keeps its state underneath, with the cursor still in the
    // technique window.
    Press(SurvivalKey::kDecide);
    Frames(30);
    EXPECT_FALSE(hub.popups->IsShown());
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kItemAbilities);

    // With the cursor inside the window, one Back closes it and returns to the list. With the
    // cursor in the list, checked further down, the first Back closes the window and the next one
    // leaves the list.
    Press(SurvivalKey::kBack);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    EXPECT_EQ(Footer().GetDepth(), 2u);
    Press(Survival_EquipScene::kSellOrAbilitiesKey);
    ASSERT_TRUE(window.open);
    Press(SurvivalKey::kBack);
    EXPECT_FALSE(window.open) << "back closes the window first";
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    Press(SurvivalKey::kBack);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(Footer().GetDepth(), 1u);
}

TEST_F(EquipScreen, AutomaticEquipmentWearsTheBestOfEveryPosition)
{
    Survival_EquipScene& screen = Enter();
    Press(Survival_EquipScene::kAutoEquipKey);
    EXPECT_EQ(screen.GetLoadout().GetEquip(0)->serial, 12u);
    EXPECT_EQ(screen.GetLoadout().GetEquip(1)->serial, 21u);
    EXPECT_EQ(screen.GetLoadout().GetEquip(2)->serial, 31u);
    EXPECT_EQ(screen.GetLoadout().GetEquip(4), nullptr);
    EXPECT_TRUE(screen.IsChanged());
    // Neither item worn at the start has technique 2; it comes with 12 and 31. Finding it shows
    // that the rows were built again from the new loadout.
    bool technique2 = false;
    for (const TechniqueListRow& row : screen.GetTechniqueRows())
        technique2 = technique2 || row.techniqueId == 2;
    EXPECT_TRUE(technique2) << "the technique rows follow the new loadout";
}

TEST_F(EquipScreen, APositionWithoutItemsShowsOneEmptyRowThatDoesNothing)
{
    Survival_EquipScene& screen = Enter();
    // Four steps from HEAD, position 0, reach FEET, position 4.
    for (int i = 0; i < 4; ++i)
        Press(SurvivalKey::kDown);
    ASSERT_EQ(screen.GetPart(), 4);
    Press(SurvivalKey::kDecide);
    // The window holds no rows while its list still counts one element, the empty row the cursor
    // stands on. Code that reads the row under the cursor has to allow for this.
    ASSERT_EQ(ListSerials().size(), 0u);
    EXPECT_EQ(screen.GetListWindow().list.count, 1);
    EXPECT_EQ(screen.GetTechniqueRows().size(), screen.GetLoadout().GetAbilities().size())
        << "the loadout's own techniques";
    // Forgets earlier sounds so that the refusal heard below can only come from the next press.
    Sounds::played.clear();
    Press(Survival_EquipScene::kSellOrAbilitiesKey);
    EXPECT_TRUE(Heard("se416.wav"));
    EXPECT_FALSE(screen.GetAbilityWindow().open);
    Press(Survival_EquipScene::kFavouriteKey);
    EXPECT_FALSE(screen.IsChanged());
    // Deciding still leads back to the parts, as it does on a real item, but the loadout is left
    // as it was.
    Press(SurvivalKey::kDecide);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_FALSE(screen.IsChanged()) << "the empty row equips nothing";
}

// The technique list has one state for each place it can be opened from, and the closing key goes
// back to the matching one. Opened from the parts it hides their cursor, which must show again
// afterwards. No item's technique window is open here, so the key goes to the loadout's list.
TEST_F(EquipScreen, TheTechniqueListTakesTheCursorAndGivesItBack)
{
    Survival_EquipScene& screen = Enter();
    Press(Survival_EquipScene::kTechniquesKey);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kTechniquesFromParts);
    EXPECT_FALSE(screen.GetPartHeader().cursorVisible);
    EXPECT_EQ(Decide(), "GB_Detail");
    Press(Survival_EquipScene::kCloseTechniquesKey);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_TRUE(screen.GetPartHeader().cursorVisible);
    Press(SurvivalKey::kDecide);
    Press(Survival_EquipScene::kTechniquesKey);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kTechniquesFromList);
    Press(Survival_EquipScene::kCloseTechniquesKey);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    EXPECT_EQ(Footer().GetDepth(), 2u);
}

TEST_F(EquipScreen, KeyElevenShowsTheRankPopupWithTheExperienceStillNeeded)
{
    const uint32_t rank = 1;
    const uint64_t experience = 400;  // rank 2 of the content needs 1000
    // Copied as raw bytes because the save is a byte buffer, and done before Enter so that the
    // visit starts with these values.
    std::memcpy(Bytes() + SurvivalSave::kRankOffset, &rank, sizeof rank);
    std::memcpy(Bytes() + SurvivalSave::kExperienceOffset, &experience, sizeof experience);
    Enter();
    SurvivalHubState& hub = *m_context->GetHubState();
    Sounds::played.clear();
    Press(Survival_EquipScene::kRankOrSortKey);
    SurvivalRankPopup* popup = hub.rankPopups->GetRankPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rank, 1);
    EXPECT_EQ(popup->experience, 400u);
    // 1000 - 400 = 600.
    EXPECT_EQ(popup->toNext, 600u);
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusRankPopup);
    EXPECT_EQ(Decide(), "GB_Close");
    Press(SurvivalKey::kBack);
    EXPECT_NE(hub.rankPopups->GetRankPopup(), nullptr) << "the window closes for 25 frames first";
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusRankPopup);
    // The press of Back already ran 7 frames, so these 20 bring the count to 27, past the 25 the
    // window takes to close. Until then the popup exists and keeps the focus.
    Frames(20);
    EXPECT_EQ(hub.rankPopups->GetRankPopup(), nullptr);
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusScene);
    EXPECT_EQ(Screen().GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(Footer().GetDepth(), 1u);
}

// The sort window over an item's open technique window: its answer lists the position again
// with the technique window closed and the guides back to the list's one set.
TEST_F(EquipScreen, TheSortWindowsAnswerClosesAnOpenTechniqueWindowAndKeepsTheGuidesInStep)
{
    Survival_EquipScene& screen = Enter();
    // Taken as the base for the later checks, so they count layers above the parts and not a fixed
    // depth.
    const size_t partDepth = Footer().GetDepth();
    Press(SurvivalKey::kDecide);
    CursorOnto(12);
    Press(Survival_EquipScene::kSellOrAbilitiesKey);
    ASSERT_TRUE(screen.GetAbilityWindow().open);
    Press(Survival_EquipScene::kRankOrSortKey);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kSort);
    Frames(30);
    // Cancelling counts as an answer too: the list is built again with the settings unchanged.
    Press(SortWindowKey::kCancel);
    Frames(60);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kItemList);
    EXPECT_FALSE(screen.GetAbilityWindow().open);
    EXPECT_EQ(Footer().GetDepth(), partDepth + 1);
    EXPECT_EQ(ListSerials().size(), 3u) << "the default sort: every HEAD item, favourites first";
    EXPECT_EQ(ListSerials()[0], 13u);
    Press(SurvivalKey::kBack);
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(Footer().GetDepth(), partDepth);
}

// The my-set list: register the worn items in set 1, equip it over a changed loadout (a sold
// item's position emptied), view what it gives and discard it, each through its confirmation,
// the save record holding the set area as the screen left it.
TEST_F(EquipScreen, MySetsRegisterEquipViewAndDiscardThroughTheirConfirmations)
{
    Survival_EquipScene& screen = Enter();
    SurvivalHubState& hub = *m_context->GetHubState();
    // Points into the save buffer itself, so later reads see each change the screen writes.
    const uint8_t* area = Bytes() + SurvivalMySetList::kSaveOffset;
    // Confirms the open popup and waits for it to close, checking that the focus goes to the popup
    // and comes back to the scene. The ASSERT leaves only this lambda, not the test.
    auto answerYes = [&] {
        ASSERT_TRUE(hub.popups->IsShown());
        EXPECT_EQ(hub.focus, SurvivalHubState::kFocusPopups);
        Frames(1, {SurvivalKey::kDecide});
        Frames(60);
        EXPECT_FALSE(hub.popups->IsShown());
        EXPECT_EQ(hub.focus, SurvivalHubState::kFocusScene);
    };
    const size_t depth = Footer().GetDepth();

    Press(Survival_EquipScene::kMySetsKey);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kMySetList);
    EXPECT_EQ(Decide(), "GB_Register_MySet");
    // The same key registers on an empty set and equips on a registered one; the guide text tells
    // which.
    Press(SurvivalKey::kDecide);
    answerYes();
    const game_EquipmentMySet& set = hub.mySets->GetSets()[0];
    EXPECT_EQ(set.registered, 1);
    EXPECT_EQ(set.serial[0], 11u);
    EXPECT_EQ(set.serial[1], 21u);
    EXPECT_EQ(set.serial[2], 0u);
    // Byte 0 is the registered flag, and the serials follow at four bytes each, lowest byte first:
    // HEAD at byte 1, BODY at 1 + 4 = 5. Serials 11 and 21 fit in their lowest byte.
    EXPECT_EQ(area[0], 1);
    EXPECT_EQ(area[1], 11);
    EXPECT_EQ(area[5], 21);
    EXPECT_GE(AutoSaves::count, 1) << "registering asks for a save at once";
    EXPECT_EQ(Decide(), "GB_Equip_MySet") << "the slot's guide changes where the cursor stands";
    EXPECT_EQ(screen.GetMySetWindow().selectedSet, 0);
    EXPECT_EQ(screen.GetMySetWindow().block[0].registered, 1);
    EXPECT_STREQ(screen.GetMySetWindow().block[0].items[0].name, "SV_Equip_001");

    // Leave the list, change the loadout and sell the BODY item; equipping the set puts HEAD back
    // and empties BODY.
    Press(SurvivalKey::kBack);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect);
    EXPECT_EQ(Footer().GetDepth(), depth);
    // Changes the loadout directly, without going through the item list.
    screen.GetLoadout().SetEquip(Owned().FindBySerial(12), 0);
    // The sell screen sells no worn item: BODY is taken off first, as a player would.
    screen.GetLoadout().SetEquip(nullptr, 1);
    // The loadout holds pointers to the owned items, so an item has to leave it before it leaves
    // the list.
    Owned().RemoveBySerial(21);
    Press(Survival_EquipScene::kMySetsKey);
    Press(SurvivalKey::kDecide);
    answerYes();
    EXPECT_EQ(screen.GetState(), Survival_EquipScene::kPartSelect) << "equipping closes the list";
    ASSERT_NE(screen.GetLoadout().GetEquip(0), nullptr);
    EXPECT_EQ(screen.GetLoadout().GetEquip(0)->serial, 11u);
    EXPECT_EQ(screen.GetLoadout().GetEquip(1), nullptr) << "the sold item's position is empty";
    EXPECT_TRUE(screen.IsChanged());
    EXPECT_EQ(Footer().GetDepth(), depth);

    // View: key 11 shows what the set gives, back returns to the list.
    Press(Survival_EquipScene::kMySetsKey);
    // Viewing a set only shows its techniques and does not equip it. The my-set list is still open
    // when Back returns to it.
    Press(SurvivalMySetWindow::kConfirmKey);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kMySetTechniques);
    EXPECT_EQ(Decide(), "GB_Detail");
    EXPECT_FALSE(screen.GetPartHeader().cursorVisible);
    ASSERT_FALSE(screen.GetTechniqueRows().empty());
    EXPECT_EQ(screen.GetTechniqueRows()[0].techniqueId, 1) << "item 11's technique";
    Press(SurvivalKey::kBack);
    ASSERT_EQ(screen.GetState(), Survival_EquipScene::kMySetList);
    EXPECT_TRUE(screen.GetMySetWindow().open);
    EXPECT_EQ(Decide(), "GB_Equip_MySet");

    // Discard: on an empty set refused; on set 1 through its confirmation.
    Press(SurvivalKey::kDown);
    // Cleared so that the refusal sound must come from the discard on the empty second set, which
    // opens no popup either.
    Sounds::played.clear();
    Press(SurvivalMySetWindow::kDiscardKey);
    EXPECT_TRUE(Heard("se416.wav"));
    EXPECT_FALSE(hub.popups->IsShown());
    Press(SurvivalKey::kUp);
    // Registering and equipping may have saved already, so the discard is measured from here and
    // must add one.
    const int32_t saves = AutoSaves::count;
    Press(SurvivalMySetWindow::kDiscardKey);
    answerYes();
    EXPECT_EQ(hub.mySets->GetSets()[0].registered, 0);
    EXPECT_EQ(screen.GetMySetWindow().block[0].registered, 0) << "the screen's subscription refreshed the window";
    EXPECT_EQ(AutoSaves::count, saves + 1);
    EXPECT_EQ(Decide(), "GB_Register_MySet");
    // Set 1 was the only one registered, so discarding it must leave the whole area zero, its flag
    // and its serials alike.
    for (int32_t i = 0; i < SurvivalMySetList::kSets * SurvivalMySetList::kSetSize; ++i)
        ASSERT_EQ(area[i], 0) << "byte " << i;
    EXPECT_EQ(Owned().FindBySerial(11)->mySetBits, 0u);
    Press(SurvivalKey::kBack);
    EXPECT_EQ(Footer().GetDepth(), depth);
    // Leaving the my-set list must also end the screen's subscription, or the list would go on
    // notifying a closed window.
    EXPECT_EQ(hub.mySets->GetSubscriberCount(), 0u);
}

// Entering from the sell screen keeps the music; from anywhere else it starts again.
TEST_F(EquipScreen, NoMusicRestartBackFromTheSellScreen)
{
    // The visit serves only to supply the hub's popups, tables, lists and guides; the scenes below
    // run in a separate manager.
    Visit();
    SurvivalHubState& hub = *m_context->GetHubState();
    int32_t starts = -1;
    SurvivalSceneManager scenes([&](int32_t id, SurvivalSceneManager& mgr) -> std::unique_ptr<Survival_ISceneBase> {
        if (id != kSurvivalEquip)
            return std::make_unique<survival_test::StandingScene>(true);
        return std::make_unique<Survival_EquipScene>(mgr, *hub.popups, *hub.rankPopups, *hub.sortWindow,
                                                     *hub.equipment, *hub.owned, *hub.footer, *hub.mySets, *hub.keys,
                                                     *hub.resources);
    });
    // Each round first makes the given sub-scene the current one, so that the equipment screen is
    // entered from it. The sell screen gives 0 starts, the title 1.
    for (const int32_t from : {kSurvivalResultEquipSell, kSurvivalTitle}) {
        scenes.ChangeScene(from);
        scenes.ChangeScene(kSurvivalEquip);
        starts = static_cast<Survival_EquipScene*>(scenes.GetCurrent())->GetMusicStarts();
        EXPECT_EQ(starts, from == kSurvivalResultEquipSell ? 0 : 1) << "from sub-scene " << from;
    }
}

} // namespace equip_scene_test
