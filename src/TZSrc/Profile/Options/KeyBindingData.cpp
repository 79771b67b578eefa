/*
 * Moves key bindings between small working copies and the save record's tables, which are laid out
 * differently. kSlots and GAME_MenuKeyPositions translate the indices, and load, reset and commit
 * all go through them, so a byte returns to the place it came from. An edit runs load, then any
 * number of RebindWithSwap calls, then commit. Only the commits write the record, and they apply
 * the tables after writing.
 */
#include "TZSrc/Profile/Options/KeyBindingData.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "zel/configuration/GAME_KeyDefaults.h"

namespace key_binding {

namespace {

// The row number is the slot, that is, the index into a working copy. Slot 2, for example, lives
// at byte 1 of a pad block and byte 5 of the keyboard action table.
constexpr ActionSlot kSlots[kActionSlotCount] = {
    {"sBlocking", 2, 6},       {"sJumping", 3, 7}, {"sItems", 1, 5},  {"sDashing", 0, 4},
    {"sSkills", 4, 8},         {"sMuncherSkills", 5, 9},
    {"", 16, 20},  // the play-style switch
    {"sUp", 17, 0},            {"sDown", 18, 1},   {"sLeft", 19, 2},  {"sRight", 20, 3},
    {"sPause", 21, 21},
};

// The order settles ties: the pad rebind takes the first code found newly pressed, so 11 wins over
// 5 when both go down in one frame.
constexpr int32_t kPolledPadCodes[kPolledPadCodeCount] = {11, 12, 13, 14, 15, 16, 17, 18, 7, 8, 9, 10, 5};

struct AcceptedKeys {
    int32_t keys[kAcceptedKeyCount];
    AcceptedKeys()
    {
        // The four groups must fill the array exactly: 17 named keys + 10 digits + 26 letters + 4
        // arrows = 57, which is kAcceptedKeyCount. Adding a key means raising that constant too,
        // or `n` runs past the end.
        static constexpr int32_t kNamed[] = {51, 52, 68, 67, 75, 76, 77, 78, 53, 106, 59, 69, 60, 70, 61, 62, 66};
        int32_t n = 0;
        for (const int32_t key : kNamed)
            keys[n++] = key;
        for (int32_t key = 26; key <= 35; ++key)   // Key1 ... Key0
            keys[n++] = key;
        for (int32_t key = 0; key <= 25; ++key)    // KeyA ... KeyZ
            keys[n++] = key;
        for (int32_t key = 95; key <= 98; ++key)   // the arrows
            keys[n++] = key;
    }
};

SystemData& Record() { return *CSaveDataManager::GetInstance()->GetSystemData(); }

bool IsPad(int32_t pad) { return pad >= 0 && pad < kPadCount; }

} // namespace

const ActionSlot& ActionSlotOf(int32_t slot) { return kSlots[(slot >= 0 && slot < kActionSlotCount) ? slot : 0]; }

const int32_t* GetAcceptedKeys()
{
    // Built on the first call and kept for the rest of the program, so the returned pointer stays
    // valid.
    static const AcceptedKeys accepted;
    return accepted.keys;
}

bool IsAcceptedKey(int32_t key)
{
    const int32_t* keys = GetAcceptedKeys();
    for (int32_t i = 0; i < kAcceptedKeyCount; ++i) {
        if (keys[i] == key)
            return true;
    }
    return false;
}

const int32_t* GetPolledPadCodes() { return kPolledPadCodes; }

const char* PadCodeGlyphName(int32_t code)
{
    switch (code) {
    case 5: return "Start";
    case 7: return "Up";
    case 8: return "Down";
    case 9: return "Left";
    case 10: return "Right";
    case 11: return "North";
    case 12: return "South";
    case 13: return "East";
    case 14: return "West";
    case 15: return "L1";
    case 16: return "R1";
    case 17: return "L2";
    case 18: return "R2";
    default: return "";
    }
}

const char* KeyGlyphName(int32_t key)
{
    const char* name = GetKeyName(key);
    return name != nullptr ? name : "";
}

void RebindWithSwap(uint8_t* copy, int32_t count, int32_t row, uint8_t value, int32_t excludedRow)
{
    if (copy == nullptr || row < 0 || row >= count)
        return;
    // Read before the overwrite, because the row that loses `value` receives it. With {5, 6, 7},
    // row 0 and value 7, the result is {7, 6, 5}.
    const uint8_t old = copy[row];
    copy[row] = value;
    for (int32_t i = 0; i < count; ++i) {
        // The excluded byte is a setting, not a key: a play style of 0 would otherwise match KeyA,
        // whose index is also 0, and be swapped away.
        if (i == row || i == excludedRow)
            continue;
        if (copy[i] == value) {
            copy[i] = old;
            return;
        }
    }
}

void LoadActionSet(uint8_t* copy, bool padMode, int32_t pad)
{
    // Checked before `pad` indexes padKeyRows; the keyboard path never uses `pad`, so it accepts
    // any number there.
    if (padMode && !IsPad(pad)) {
        ResetActionSet(copy, true);
        return;
    }
    SystemData& r = Record();
    for (int32_t s = 0; s < kActionSlotCount; ++s)
        copy[s] = padMode ? r.padKeyRows[pad][kSlots[s].padIndex] : r.actionKeySet[kSlots[s].keyboardIndex];
}

void ResetActionSet(uint8_t* copy, bool padMode)
{
    const uint8_t* pads = CSaveDataManager::GetDefaultPadKeyRow();
    const uint8_t* keys = CSaveDataManager::GetDefaultActionKeySet();
    for (int32_t s = 0; s < kActionSlotCount; ++s)
        copy[s] = padMode ? pads[kSlots[s].padIndex] : keys[kSlots[s].keyboardIndex];
}

void CommitActionSet(const uint8_t* copy, bool padMode, int32_t pad)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    SystemData& r = Record();
    if (padMode) {
        if (!IsPad(pad))
            return;
        for (int32_t s = 0; s < kActionSlotCount; ++s)
            r.padKeyRows[pad][kSlots[s].padIndex] = copy[s];
        // Runs after the loop, when the record already holds the new pad bytes.
        if (pad == 0)
            save->SyncPadToKeyboardShared();
        save->ApplyPadKeyRow(pad);
        return;
    }
    for (int32_t s = 0; s < kActionSlotCount; ++s)
        r.actionKeySet[kSlots[s].keyboardIndex] = copy[s];
    save->SyncKeyboardToPadShared();
    save->ApplyActionKeySet();
}

void LoadMenuKeySet(uint8_t* copy)
{
    const SystemData& r = Record();
    for (int32_t row = 0; row < kMenuKeyRowCount; ++row)
        copy[row] = r.menuKeySet[GAME_MenuKeyPositions[row]];
}

void ResetMenuKeySet(uint8_t* copy)
{
    const uint8_t* keys = CSaveDataManager::GetDefaultMenuKeySet();
    for (int32_t row = 0; row < kMenuKeyRowCount; ++row)
        copy[row] = keys[GAME_MenuKeyPositions[row]];
}

void CommitMenuKeySet(const uint8_t* copy)
{
    SystemData& r = Record();
    // The copy is dense while the table is not: row r goes to position GAME_MenuKeyPositions[r],
    // and entries that no row names keep their value.
    for (int32_t row = 0; row < kMenuKeyRowCount; ++row)
        r.menuKeySet[GAME_MenuKeyPositions[row]] = copy[row];
    CSaveDataManager::GetInstance()->ApplyMenuKeySet();
}

} // namespace key_binding
