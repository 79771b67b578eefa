// The binding data of the key configuration: where each slot lives, the rebind with swap,
// the commits with their shared pairs, the defaults, the accepted keys and polled codes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Save/SaveFakes.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/GAME_KeyDefaults.h"

namespace {

using namespace key_binding;
using save_test::SaveFixture;

// Key indices count the letters from KeyA at 0, so KeyJ is 9 and KeyK is 10.
constexpr uint8_t kKeyJ = 9, kKeyK = 10, kKeyBackspace = 67;

class KeyBindingDataTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        manager->SetPlatformLanguage(1);
        manager->InitSystemData();
    }
    SystemData& Record() { return *GetSystemData(); }
};

// Compares the slot table with hand-written rows, then proves the mapping by writing at the raw
// indices and reading back through LoadActionSet. One slot has two homes: slot 0 is byte 2 of a
// pad row but byte 6 of the keyboard set.
TEST_F(KeyBindingDataTest, SlotsLiveAtTheirPadAndKeyboardIndices)
{
    const struct {
        int32_t pad, key, padDefault, keyDefault;
    } rows[kActionSlotCount] = {
        {2, 6, 13, 11}, {3, 7, 12, 10}, {1, 5, 11, 8},  {0, 4, 14, 9},   {4, 8, 16, 4},  {5, 9, 15, 16},
        {16, 20, 1, 255}, {17, 0, 7, 22}, {18, 1, 8, 18}, {19, 2, 9, 0}, {20, 3, 10, 3}, {21, 21, 5, 67},
    };
    uint8_t pad[kActionSlotCount], board[kActionSlotCount];
    ResetActionSet(pad, true);
    ResetActionSet(board, false);
    for (int32_t s = 0; s < kActionSlotCount; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(ActionSlotOf(s).padIndex, rows[s].pad);
        EXPECT_EQ(ActionSlotOf(s).keyboardIndex, rows[s].key);
        EXPECT_EQ(pad[s], rows[s].padDefault);
        EXPECT_EQ(board[s], rows[s].keyDefault);
        // Each slot gets its own number, so a read from the wrong index or the wrong set cannot
        // pass. Slot 5 puts 45 at pad index 5 and 75 at keyboard index 9.
        Record().padKeyRows[3][rows[s].pad] = static_cast<uint8_t>(40 + s);
        Record().actionKeySet[rows[s].key] = static_cast<uint8_t>(70 + s);
    }
    LoadActionSet(pad, true, 3);
    LoadActionSet(board, false, 3);
    for (int32_t s = 0; s < kActionSlotCount; ++s) {
        EXPECT_EQ(pad[s], 40 + s);
        EXPECT_EQ(board[s], 70 + s);
    }
    // The configuration keys are those of "KeyboardActionKeys", entry by entry.
    for (int32_t e = 0; e < 11; ++e) {
        // Counting the matches, rather than stopping at the first, catches an entry that no slot
        // owns as well as one that two slots share.
        int32_t found = 0;
        for (int32_t s = 0; s < kActionSlotCount; ++s)
            found += ActionSlotOf(s).keyboardIndex == GAME_ActionKeyPositions[e] ? 1 : 0;
        EXPECT_EQ(found, 1) << "action entry " << e;
    }
}

// RebindWithSwap writes the value into the row and hands the row's old value to the first other
// row that held the new one. With no such holder, just the row changes.
TEST_F(KeyBindingDataTest, RebindSwapsWithTheFirstHolderOnly)
{
    const struct {
        const char* name;
        uint8_t before[5];
        int32_t row;
        uint8_t value;
        // A slot passed over in the search for a holder. In the fourth case slot 0 holds 1 but is
        // excluded, so slot 2 receives the old 13, and slot 4 keeps its 1.
        int32_t excluded;
        uint8_t after[5];
    } cases[] = {
        // KeyJ to jumping (row 1) while dashing (row 3) holds it: dashing gets KeyK.
        {"swap", {11, kKeyK, 8, kKeyJ, 4}, 1, kKeyJ, kNoExcludedSlot, {11, kKeyJ, 8, kKeyK, 4}},
        {"same value", {11, kKeyK, 8, kKeyJ, 4}, 3, kKeyJ, kNoExcludedSlot, {11, kKeyK, 8, kKeyJ, 4}},
        {"free value", {11, kKeyK, 8, kKeyJ, 4}, 0, 30, kNoExcludedSlot, {30, kKeyK, 8, kKeyJ, 4}},
        {"excluded never swaps", {1, 12, 1, 13, 1}, 3, 1, 0, {1, 12, 13, 1, 1}},
        {"first holder only", {5, 6, 5, 7, 5}, 1, 5, kNoExcludedSlot, {6, 5, 5, 7, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t copy[5];
        std::memcpy(copy, c.before, 5);
        RebindWithSwap(copy, 5, c.row, c.value, c.excluded);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(copy[i], c.after[i]) << "byte " << i;
    }
}

// The play style switch holds 1 by default, a setting that can equal the value being bound.
// Without the exclusion, binding slot 0 to 1 would find the switch as holder and overwrite it with
// slot 0's old 30.
TEST_F(KeyBindingDataTest, PlayStyleByteNeverSwapsInAnActionSet)
{
    uint8_t copy[kActionSlotCount];
    ResetActionSet(copy, true);
    ASSERT_EQ(copy[kPlayStyleSlot], 1);
    copy[0] = 30;   // nothing else holds 1 but the switch
    RebindWithSwap(copy, kActionSlotCount, 0, 1, kPlayStyleSlot);
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(copy[kPlayStyleSlot], 1);
}

// Pad indices 15 and 16 pair with keyboard indices 19 and 20. A commit for pad 0 carries its pair
// to the keyboard, a keyboard commit carries its pair to pad 0, and a commit for pad 2 leaves both
// alone.
TEST_F(KeyBindingDataTest, CommitsCopyTheSharedPairsFromPadZeroAndTheKeyboardOnly)
{
    const struct {
        const char* name;
        bool padMode;
        int32_t pad;
        bool keyboardGetsPair, padZeroGetsPair;
    } cases[] = {
        {"pad 0", true, 0, true, false},
        {"pad 2", true, 2, false, false},
        {"keyboard", false, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->InitSystemData();
        // Drops the calls recorded by the previous case, so that calls[0] below belongs to this
        // commit.
        keys.calls.clear();
        // Four different values make the source of a copy visible. Indices 15 and 19 belong to no
        // action slot, so they change through the pair copy alone, while 16 and 20 are the play
        // style slot's own bytes.
        Record().padKeyRows[0][15] = 33;
        Record().padKeyRows[0][16] = 34;
        Record().actionKeySet[19] = 43;
        Record().actionKeySet[20] = 44;
        uint8_t copy[kActionSlotCount];
        LoadActionSet(copy, c.padMode, c.pad);
        copy[kPlayStyleSlot] = 0;
        CommitActionSet(copy, c.padMode, c.pad);
        if (c.padMode)
            EXPECT_EQ(Record().padKeyRows[c.pad][16], 0);
        else
            EXPECT_EQ(Record().actionKeySet[20], 0);
        // This byte becomes 0 by the keyboard's own commit or through pad 0's pair. After a commit
        // for pad 2 it is still 44.
        EXPECT_EQ(Record().actionKeySet[20], (c.keyboardGetsPair || !c.padMode) ? 0 : 44);
        EXPECT_EQ(Record().actionKeySet[19], c.keyboardGetsPair ? 33 : 43);
        EXPECT_EQ(Record().padKeyRows[0][16], (c.padZeroGetsPair || (c.pad == 0 && c.padMode)) ? 0 : 34);
        EXPECT_EQ(Record().padKeyRows[0][15], c.padZeroGetsPair ? 43 : 33);
        // The set reached its controller.
        ASSERT_FALSE(keys.calls.empty());
        EXPECT_EQ(keys.calls[0].controller, c.padMode ? keys.Battle(c.pad) : keys.System(1));
    }
}

TEST_F(KeyBindingDataTest, ResetWritesNothingUntilCommit)
{
    // 5 is not the default of index 21, so the record shows whether the reset alone wrote to it.
    Record().actionKeySet[21] = 5;
    uint8_t copy[kActionSlotCount];
    ResetActionSet(copy, false);
    EXPECT_EQ(copy[kPlayStyleSlot], kUnboundKey);
    EXPECT_EQ(copy[11], kKeyBackspace);
    EXPECT_EQ(Record().actionKeySet[21], 5);
    EXPECT_TRUE(keys.calls.empty());
    CommitActionSet(copy, false, 0);
    EXPECT_EQ(Record().actionKeySet[21], kKeyBackspace);
}

// Row r of the copy belongs at menuKeySet[index[r]], not at r: row 4 lives at index 5, with
// default 11. Index 12 belongs to no row, so the commit has to set it to 57 itself.
TEST_F(KeyBindingDataTest, MenuKeyRowsFollowTheConfigOrderAndTabStaysAtTwelve)
{
    const int32_t index[kMenuKeyRowCount] = {0, 1, 2, 3, 5, 7, 6, 4, 9, 8, 11, 10, 22, 23, 21};
    const uint8_t defaults[kMenuKeyRowCount] = {22, 18, 0, 3, 11, 10, 8, 9, 16, 4, 25, 2, 95, 97, 67};
    uint8_t copy[kMenuKeyRowCount];
    ResetMenuKeySet(copy);
    for (int32_t r = 0; r < kMenuKeyRowCount; ++r) {
        EXPECT_EQ(GAME_MenuKeyPositions[r], index[r]) << "row " << r;
        EXPECT_EQ(copy[r], defaults[r]) << "row " << r;
        copy[r] = static_cast<uint8_t>(r + 26);
    }
    // Changes the Tab entry on purpose, so that finding 57 afterwards proves the commit wrote it
    // and did not merely leave it alone.
    Record().menuKeySet[12] = 3;
    CommitMenuKeySet(copy);
    for (int32_t r = 0; r < kMenuKeyRowCount; ++r)
        EXPECT_EQ(Record().menuKeySet[index[r]], r + 26);
    EXPECT_EQ(Record().menuKeySet[12], 57);
    uint8_t loaded[kMenuKeyRowCount];
    LoadMenuKeySet(loaded);
    EXPECT_EQ(std::memcmp(loaded, copy, kMenuKeyRowCount), 0);
    ASSERT_FALSE(keys.calls.empty());
    EXPECT_EQ(keys.calls[0].controller, keys.System(0));
}

TEST_F(KeyBindingDataTest, DefaultTablesHoldTheirBytes)
{
    const uint8_t pad[24] = {14, 11, 13, 12, 16, 15, 0, 0, 0, 0, 19, 20, 6, 0, 0, 0, 1, 7, 8, 9, 10, 5, 0, 0};
    EXPECT_EQ(std::memcmp(CSaveDataManager::GetDefaultPadKeyRow(), pad, sizeof pad), 0);
    uint8_t action[32], menu[32];
    std::memset(action, 255, sizeof action);
    const uint8_t head[12] = {22, 18, 0, 3, 9, 8, 11, 10, 4, 16, 2, 25};
    std::memcpy(action, head, sizeof head);
    action[21] = 67;
    action[22] = 95;
    action[23] = 97;
    // The menu set differs from the action set in three bytes: 5 and 6 trade their 8 and 11, and
    // 12 holds Tab instead of being unbound.
    std::memcpy(menu, action, sizeof menu);
    menu[5] = 11;
    menu[6] = 8;
    menu[12] = 57;
    EXPECT_EQ(std::memcmp(CSaveDataManager::GetDefaultActionKeySet(), action, 32), 0);
    EXPECT_EQ(std::memcmp(CSaveDataManager::GetDefaultMenuKeySet(), menu, 32), 0);
    for (int32_t i = 32; i < 128; ++i) {
        EXPECT_EQ(CSaveDataManager::GetDefaultActionKeySet()[i], 255) << i;
        EXPECT_EQ(CSaveDataManager::GetDefaultMenuKeySet()[i], 255) << i;
    }
}

TEST(KeyBindingKeys, AcceptedKeysAreExactlyTheNamedKeysOfTheConfigFile)
{
    const int32_t* accepted = GetAcceptedKeys();
    const int32_t head[] = {51, 52, 68, 67, 75, 76, 77, 78, 53, 106, 59, 69, 60, 70, 61, 62, 66, 26};
    for (size_t i = 0; i < std::size(head); ++i)
        EXPECT_EQ(accepted[i], head[i]) << "entry " << i;
    EXPECT_EQ(accepted[kAcceptedKeyCount - 1], 98);
    // A set drops duplicates, so equal sizes mean that no key is listed twice.
    std::set<int32_t> seen(accepted, accepted + kAcceptedKeyCount);
    EXPECT_EQ(seen.size(), size_t(kAcceptedKeyCount));
    const zel::application::Config& config = zel::application::Config::GetInstance();
    // Runs one step past both ends of the index range and compares in both directions: an accepted
    // key must have a name in the configuration, and a named key must be accepted.
    for (int32_t key = -1; key <= kKeyIndexCount; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        EXPECT_EQ(IsAcceptedKey(key), !config.GetKeyName(key).empty());
    }
    EXPECT_TRUE(IsAcceptedKey(61));   // KeyLalt
    EXPECT_TRUE(IsAcceptedKey(62));   // KeyRalt
    for (const int32_t key : {63, 64, 65, 36, 37, 38, 57, 79})   // menu keys, Enter, Esc, F1, Tab, pad
        EXPECT_FALSE(IsAcceptedKey(key)) << KeyGlyphName(key);
}

// Glyph names cover more than the accepted keys: Enter has one though it is not accepted for
// binding. Indices without a name, such as 116 and -1, give an empty string, not null.
TEST(KeyBindingKeys, GlyphNamesOfKeysAndPadCodes)
{
    const struct {
        int32_t key;
        const char* name;
    } keyNames[] = {{0, "KeyA"}, {25, "KeyZ"}, {26, "Key1"}, {35, "Key0"}, {36, "KeyEnter"}, {61, "KeyLalt"},
                    {67, "KeyBackspace"}, {98, "KeyLeft"}, {115, "KeyEquals"}, {116, ""}, {255, ""}, {-1, ""}};
    for (const auto& k : keyNames)
        EXPECT_STREQ(KeyGlyphName(k.key), k.name) << "key " << k.key;
    const int32_t polled[kPolledPadCodeCount] = {11, 12, 13, 14, 15, 16, 17, 18, 7, 8, 9, 10, 5};
    const char* polledNames[kPolledPadCodeCount] = {"North", "South", "East", "West", "L1", "R1", "L2",
                                                    "R2",    "Up",    "Down", "Left", "Right", "Start"};
    for (int32_t i = 0; i < kPolledPadCodeCount; ++i) {
        EXPECT_EQ(GetPolledPadCodes()[i], polled[i]);
        EXPECT_STREQ(PadCodeGlyphName(polled[i]), polledNames[i]);
    }
    // These codes are not in the polled list and have no glyph. 19 and 20 are among them although
    // the default pad row stores them.
    for (const int32_t code : {-1, 0, 4, 6, 19, 20, 21, 22, 23, 24, 25, 30, 31, 255})
        EXPECT_STREQ(PadCodeGlyphName(code), "") << "code " << code;
}

TEST(KeyBindingKeys, PadCodesReachTheirDeviceButtons)
{
    // Indexed by setting code: 12 gives button 0 and 7 gives 33. Codes without a button give 32,
    // and so does 1, the play style default.
    const int32_t button[31] = {32, 32, 32, 32, 32, 8,  9,  33, 35, 36, 34, 3,  0,  1,  2, 4,
                                5,  6,  7,  10, 11, 37, 39, 40, 38, 32, 32, 32, 32, 32, 32};
    for (int32_t code = 0; code <= 30; ++code)
        EXPECT_EQ(GAME_GetPadCodeOfSetting(code), button[code]) << "code " << code;
    for (const int32_t code : {-1, 31, 200})
        EXPECT_EQ(GAME_GetPadCodeOfSetting(code), 32) << "code " << code;
}

} // namespace
