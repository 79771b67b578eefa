// The my-set store over the save record and an owned list: what a load keeps of a set whose
// item was sold, the refused registrations, the save bytes a register writes, a delete's order
// of subscribers and save request; and the my-set window's keys (confirm on an empty set, the
// cursor's wrap, no input while a save runs).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"

namespace my_set_test {

using survival_test::AutoSaves;
using survival_test::Keys;
using survival_test::Sounds;

// Adds an owned list of three items to the hub fixture: serial 11 for part 0, 21 for part 1 and 51
// for part 4. The parts matter, since a set stores its serials by part.
class MySets : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Done after the base SetUp has copied the system data, so the sets from before the test
        // come back in TearDown. A zeroed entry is an unregistered set.
        std::memset(SetBytes(), 0, SurvivalMySetList::kSets * SurvivalMySetList::kSetSize);
        owned = std::make_unique<OwnedEquipmentList>(nullptr, nullptr, nullptr, nullptr);
        std::vector<Survival_Equipment> items = {OwnedItem(11, 0, 1, {1, 1, 1, 1}), OwnedItem(21, 1, 2, {1, 1, 1, 1}),
                                                 OwnedItem(51, 4, 5, {1, 1, 1, 1})};
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on all
        // three items being there.
        ASSERT_TRUE(owned->AddItems(items));
    }
    void TearDown() override
    {
        // The list goes before the base fixture restores the save record and takes the hooks away.
        owned.reset();
        HubFixture::TearDown();
    }
    static uint8_t* SetBytes() { return Bytes() + SurvivalMySetList::kSaveOffset; }
    static void SaveSet(int32_t set, std::array<uint32_t, 5> serials)
    {
        // An entry is one registered byte followed by five 4-byte serials, 21 bytes in all. Part p
        // starts at 1 + 4 * p, so part 4 is at byte 17.
        uint8_t* entry = SetBytes() + set * SurvivalMySetList::kSetSize;
        entry[0] = 1;
        for (size_t p = 0; p < 5; ++p)
            std::memcpy(entry + 1 + 4 * p, &serials[p], 4);
    }
    // The serial must be owned, as the result of the search is used without a null check.
    uint16_t BitsOf(uint32_t serial) { return owned->FindBySerial(serial)->mySetBits; }
    SurvivalMySetList::Items Worn(std::array<uint32_t, 5> serials)
    {
        SurvivalMySetList::Items items{};
        // Serial 0 stands for a part with nothing worn and becomes null; the index in the array is
        // the part.
        for (size_t p = 0; p < 5; ++p)
            items[p] = serials[p] != 0 ? owned->FindBySerial(serials[p]) : nullptr;
        return items;
    }
    std::unique_ptr<OwnedEquipmentList> owned;
};

TEST_F(MySets, ALoadedSetKeepsOwnedItemsAndZeroesASoldOne)
{
    SaveSet(2, {11, 99, 0, 0, 51});  // 99 was sold
    SurvivalMySetList store;
    store.Load(owned.get());
    const game_EquipmentMySet& set = store.GetSets()[2];
    EXPECT_EQ(set.registered, 1);
    EXPECT_EQ(set.serial[0], 11u);
    EXPECT_EQ(set.serial[1], 0u) << "the sold item's position";
    EXPECT_EQ(set.serial[4], 51u);
    // An item carries one bit for each set it belongs to, so membership in set 2 gives 1 << 2,
    // which is 4.
    EXPECT_EQ(BitsOf(11), 1u << 2);
    EXPECT_EQ(BitsOf(51), 1u << 2);
    EXPECT_EQ(BitsOf(21), 0u);
    EXPECT_EQ(store.GetSets()[0].registered, 0);
    EXPECT_EQ(AutoSaves::count, 0) << "a load writes nothing";
}

TEST_F(MySets, RegisterWritesTheSetsAndRefusesATakenOrMissingSet)
{
    SurvivalMySetList store;
    store.Load(owned.get());
    ASSERT_TRUE(store.Register(1, Worn({11, 0, 0, 0, 51})));
    EXPECT_EQ(AutoSaves::count, 1);
    EXPECT_EQ(BitsOf(11), 1u << 1);
    // The set's 21 bytes: registered, then serials 11, 0, 0, 0, 51 little-endian.
    const uint8_t expected[21] = {1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 0, 0, 0};
    // Set 1 begins 21 bytes in, right behind set 0. Serial 11 lands at byte 1 of the entry and 51
    // at byte 17.
    EXPECT_EQ(std::memcmp(SetBytes() + 21, expected, sizeof expected), 0);
    EXPECT_EQ(SetBytes()[0], 0) << "set 0 stays empty";

    struct Case {
        int32_t set;
        const char* why;
    };
    // Set 1 was taken by the register above, and 10 is the first index past the last set.
    for (const Case& c : {Case{1, "already registered"}, Case{10, "no such set"}, Case{-1, "no such set"}}) {
        EXPECT_FALSE(store.Register(c.set, Worn({21, 0, 0, 0, 0}))) << c.why;
        EXPECT_EQ(AutoSaves::count, 1) << c.why;
    }
    // A refused register must leave the item alone as well: 21 was offered three times and still
    // belongs to no set.
    EXPECT_EQ(BitsOf(21), 0u);
}

TEST_F(MySets, DeleteTellsTheSubscribersBeforeTheSaveAndIgnoresEmptyAndLargeSets)
{
    SurvivalMySetList store;
    store.Load(owned.get());
    ASSERT_TRUE(store.Register(3, Worn({11, 21, 0, 0, 0})));
    // Starts at -1, a value the save count never has, so a subscriber that is not called cannot
    // pass the check by chance.
    int32_t savesSeen = -1, calls = 0;
    auto observer = std::make_shared<SurvivalMySetList::Observer>([&](const SurvivalMySetList::Sets& sets) {
        savesSeen = AutoSaves::count;
        ++calls;
        EXPECT_EQ(sets[3].registered, 0) << "the subscriber sees the emptied set";
    });
    store.Subscribe(7, observer);
    // Register has already asked for a save, so the delete is measured against this count instead
    // of 0.
    const int32_t before = AutoSaves::count;
    store.Delete(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(savesSeen, before) << "the subscribers come before the save request";
    EXPECT_EQ(AutoSaves::count, before + 1);
    EXPECT_EQ(BitsOf(11), 0u);
    EXPECT_EQ(SetBytes()[3 * 21], 0);

    // Set 3 is empty by now, so this second delete must neither call the subscriber nor ask for a
    // save.
    store.Delete(3);
    store.Delete(10);
    EXPECT_EQ(calls, 1) << "nothing for an empty set or one past the ten";
    EXPECT_EQ(AutoSaves::count, before + 1);
    store.Unsubscribe(7);
    EXPECT_EQ(store.GetSubscriberCount(), 0u);
}

class MySetWindowKeys : public MySets {
protected:
    void Open(SurvivalMySetBlock block)
    {
        // The window gets the same key gate that Press advances; with another one, its locks would
        // never run out. The callbacks only log, so a test sees which of them ran and for which
        // set.
        window.Open(
            block, [this] { ++closes; }, [this](int32_t s) { decided.push_back(s); }, nullptr,
            [this](int32_t s) { confirmed.push_back(s); }, [this](int32_t s) { moved.push_back(s); }, &keys);
        // Set by hand so that the first Press already meets an open window.
        window.open = true;
    }
    void Press(int32_t key, bool fresh = true)
    {
        // The key arrives on the first frame, and the others let the lock of an accepted key run
        // out, so the next Press is not swallowed.
        for (int i = 0; i < 6; ++i) {
            Keys::pressed = i == 0 && fresh ? std::vector<int32_t>{key} : std::vector<int32_t>{};
            // With fresh false the key is held through all six frames and never newly pressed, so
            // the window can notice it only as a repeat.
            Keys::held = fresh ? std::vector<int32_t>{} : std::vector<int32_t>{key};
            keys.ExecuteEveryFrame();
            window.Update();
        }
        Keys::pressed.clear(), Keys::held.clear();
    }
    SurvivalMySetWindow window;
    Survival_KeyManager keys;
    int closes = 0;
    std::vector<int32_t> decided, confirmed, moved;
};

TEST_F(MySetWindowKeys, ConfirmNeedsARegisteredSetAndTheCursorWrapsOnAFreshPress)
{
    SurvivalMySetBlock block{};
    block[0].registered = 1;
    Open(block);
    Press(SurvivalMySetWindow::kConfirmKey);
    EXPECT_EQ(confirmed, (std::vector<int32_t>{0}));
    EXPECT_FALSE(window.open) << "a view closes the window for the time being";
    window.Reshow();
    Press(SurvivalKey::kDown);
    // Cleared so that the sound checked below can only come from the confirm on the empty set.
    Sounds::played.clear();
    Press(SurvivalMySetWindow::kConfirmKey);
    EXPECT_EQ(confirmed.size(), 1u) << "set 1 is empty";
    EXPECT_TRUE(Heard("se416.wav"));
    EXPECT_TRUE(window.open);

    // The cursor is on set 1 after the earlier press, and eight more bring it to 9, the last set.
    for (int i = 0; i < 8; ++i)
        Press(SurvivalKey::kDown);
    ASSERT_EQ(window.selectedSet, 9);
    Press(SurvivalKey::kDown, false);
    EXPECT_EQ(window.selectedSet, 9) << "a held key stops at the last set";
    Press(SurvivalKey::kDown);
    EXPECT_EQ(window.selectedSet, 0) << "a fresh press wraps";
    EXPECT_EQ(moved.back(), 0);

    m_save.busy = true;
    Press(SurvivalKey::kDecide);
    EXPECT_TRUE(decided.empty()) << "no input while a save runs";
    // The press made during the save is lost, not delayed: it takes another one for decided to
    // receive its single entry.
    m_save.busy = false;
    Press(SurvivalKey::kDecide);
    EXPECT_EQ(decided, (std::vector<int32_t>{0}));
    Press(SurvivalKey::kBack);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(window.cursor, nullptr);
}

TEST_F(MySetWindowKeys, TheWindowDrawsRegisteredSetsInRarityColours)
{
    SurvivalMySetBlock block{};
    block[4].registered = 1;
    std::strcpy(block[4].items[0].name, "SV_Equip_001");
    block[4].items[0].rarity = 3;
    Open(block);
    survival_test::DrawRecorder painter;
    auto object = std::make_unique<GAME_CETCObjParam>();
    auto draw = [&](int32_t word, int32_t set, int32_t position) {
        // The hook word selects what is drawn, the user value names the set, and the column word
        // gives the position within it.
        object->paramWords[kSurvivalDrawHookWord] = word;
        object->paramWords[kSurvivalUserValueWord] = set;
        object->paramWords[kSurvivalColumnWord] = position;
        window.DrawTexts(*object);
    };
    draw(SurvivalMySetWindow::kNameWord, 4, 0);
    // Position 1 of the registered set has no item, so a fixed text is drawn in place of a name.
    draw(SurvivalMySetWindow::kNameWord, 4, 1);
    draw(SurvivalMySetWindow::kNameWord, 5, 0);  // not registered: nothing
    draw(SurvivalMySetWindow::kCursorWord, 0, 0);
    // The cursor is on set 0, so only the call for that set draws the icon; the five calls leave
    // three drawings.
    draw(SurvivalMySetWindow::kCursorWord, 4, 0);
    ASSERT_EQ(painter.Names(),
              (std::vector<std::string>{"SV_Equip_001", "DUNEX_Myset_lis_006", "Survival_MoveIcon.hip"}));
    // The colour comes from the item's rarity, here 3; the empty position below is drawn in plain
    // white.
    EXPECT_EQ(painter.drawn[0].colour, 0xFFFF9100u);
    EXPECT_EQ(painter.drawn[1].colour, 0xFFFFFFFFu);
}

} // namespace my_set_test
