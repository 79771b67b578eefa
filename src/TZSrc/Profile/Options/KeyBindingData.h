#pragma once
// The bindings the key configuration edits, as they live in the save record: one 32-byte pad
// block per pad (pad codes 0..30), the keyboard action-key table and the keyboard menu-key
// table (key indices 0..115 of the keyboard device, 255 = unbound).
//
// A player's action set is a working copy of 12 slots; each slot has one place in the pad
// block and one in the keyboard action table (ActionSlotOf). Slot 6 is not a key but the
// play-style switch (0 technical, anything else casual); it travels with the bindings and is
// never swapped. The menu-key set is 15 rows of the keyboard menu-key table, row r at
// GAME_MenuKeyPositions[r], the same order as configs.ini's "KeyboardMenuKeys".
//
// Working copies belong to the panels; the save record changes only through the commits
// below, which also hand the tables to the key controllers. Writing the save file is the
// caller's business.
#include <cstdint>

namespace key_binding {

constexpr int32_t kActionSlotCount = 12;
constexpr int32_t kMenuKeyRowCount = 15;
constexpr int32_t kPlayStyleSlot = 6;
constexpr int32_t kNoExcludedSlot = -1;
constexpr uint8_t kUnboundKey = 255;
constexpr int32_t kKeyIndexCount = 116;
constexpr int32_t kAcceptedKeyCount = 57;
constexpr int32_t kPolledPadCodeCount = 13;
constexpr int32_t kPadCount = 4;

struct ActionSlot {
    const char* configKey;   // the entry of "KeyboardActionKeys"; empty for the switch
    int32_t padIndex;        // index in a pad block
    int32_t keyboardIndex;   // index in the keyboard action table
};
// Slot 0..11; slot 0 outside.
const ActionSlot& ActionSlotOf(int32_t slot);

// The 57 keys a keyboard rebind takes, in the order they are looked for. Every other key
// (Enter, Esc, the function keys, the number pad, Tab, the menu keys) is never bound.
const int32_t* GetAcceptedKeys();
bool IsAcceptedKey(int32_t key);
// The pad codes a pad rebind waits for, in the order they are polled.
const int32_t* GetPolledPadCodes();

// The glyph names of a bound byte: a pad code's ("Start", "Up" ... "R2"; empty for codes
// without one, 6 and 19..24 among them) and a key index's ("KeyA" ... "KeyEquals"; empty
// for a negative byte or one of 116 and above, so an unbound 255 shows nothing).
const char* PadCodeGlyphName(int32_t code);
const char* KeyGlyphName(int32_t key);

// Rebind with swap: `copy[row] = value`; the first other byte (index order, skipping
// `excludedRow`) that held `value` takes the old value of `row`. Nothing is refused.
void RebindWithSwap(uint8_t* copy, int32_t count, int32_t row, uint8_t value, int32_t excludedRow);

// Action set of pad `pad` (pad mode) or of the keyboard. A pad outside 0..3 loads the
// defaults and commits nothing.
void LoadActionSet(uint8_t* copy, bool padMode, int32_t pad);
void ResetActionSet(uint8_t* copy, bool padMode);
// Writes the 12 slots back and applies them: pad 0 also copies its shared pair to the
// keyboard table, the keyboard copies its pair to pad 0; pads 1..3 copy nothing.
void CommitActionSet(const uint8_t* copy, bool padMode, int32_t pad);

void LoadMenuKeySet(uint8_t* copy);
void ResetMenuKeySet(uint8_t* copy);
// Writes the 15 rows and applies the table (which binds menu index 12 to Tab first).
void CommitMenuKeySet(const uint8_t* copy);

} // namespace key_binding
