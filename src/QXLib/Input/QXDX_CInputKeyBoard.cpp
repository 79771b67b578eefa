/*
 * Turns the platform's 256 key states into a compact set of bits, one for each key index, and
 * keeps the previous set beside it. Update runs the whole path: it checks window and overlay,
 * fetches the states, checks the layout when needed and has BuildKeyBits translate them through
 * s_keyIndexTable. That table is static, so all keyboard objects share it, and a layout change
 * made through one of them affects the others.
 */
#include "QXLib/Input/QXDX_CInputKeyBoard.h"

#include "QXLib/Input/QX_InputEnvironment.h"
#include "platform/Input.h"

#include <cstring>

uint8_t QXDX_CInputKeyBoard::s_keyIndexTable[256];

namespace {

// Codes not listed here keep QX_KEY_INDEX_NONE and are never reported. Among them are the
// side-neutral Shift, Ctrl and Alt (0x10 to 0x12), so these keys count only through their left and
// right codes.
void FillKeyIndexTable(uint8_t* t)
{
    std::memset(t, QX_KEY_INDEX_NONE, 256);
    for (int i = 0; i < 26; ++i)
        t[0x41 + i] = uint8_t(i);            // A-Z
    // The digit 0 follows 9 in index order although its key code comes first: 1 is 26, 9 is 34 and
    // 0 is 35.
    for (int i = 0; i < 9; ++i)
        t[0x31 + i] = uint8_t(26 + i);       // 1-9
    t[0x30] = 35;                            // 0
    t[0x0D] = 36;                            // Enter
    t[0x1B] = 37;                            // Escape
    for (int i = 0; i < 12; ++i)
        t[0x70 + i] = uint8_t(38 + i);       // F1-F12
    t[0xBA] = 50;                            // OEM 1 (not Japanese)
    t[0xBD] = 51;
    t[0xDE] = 52;
    t[0xBF] = 53;
    t[0xBC] = 54;
    t[0xBE] = 55;
    t[0x09] = 57;                            // Tab
    t[0x14] = 58;                            // Caps Lock
    t[0xA0] = 59;                            // left Shift
    t[0xA2] = 60;                            // left Ctrl
    t[0xA4] = 61;                            // left Alt
    t[0xA5] = 62;                            // right Alt
    t[0x5D] = 65;                            // Applications
    t[0x20] = 66;                            // Space
    t[0x08] = 67;                            // Backspace
    t[0xE2] = 68;                            // OEM 102
    t[0xA1] = 69;                            // right Shift
    t[0xA3] = 70;                            // right Ctrl
    t[0xDB] = 71;
    t[0xDD] = 72;
    t[0x2D] = 73;                            // Insert
    t[0x2E] = 74;                            // Delete
    t[0x24] = 75;                            // Home
    t[0x23] = 76;                            // End
    t[0x21] = 77;                            // Page Up
    t[0x22] = 78;                            // Page Down
    t[0x6F] = 79;                            // numeric pad divide, multiply, subtract, add
    t[0x6A] = 80;
    t[0x6D] = 81;
    t[0x6B] = 82;
    t[0x6E] = 84;                            // numeric pad decimal
    for (int i = 0; i < 10; ++i)
        t[0x60 + i] = uint8_t(85 + i);       // numeric pad 0-9
    t[0x26] = 95;                            // Up
    t[0x27] = 96;                            // Right
    t[0x28] = 97;                            // Down
    t[0x25] = 98;                            // Left
    t[0x19] = 99;                            // Kanji
    t[0x1D] = 101;                           // Non-convert
    t[0x1C] = 102;                           // Convert
    t[0x15] = 103;                           // Kana
    t[0xDC] = 104;
    t[0xC0] = 105;
    t[0x5B] = 107;                           // left Windows
    t[0x5C] = 108;                           // right Windows
    t[0x2C] = 109;                           // Print Screen
    t[0x91] = 110;                           // Scroll Lock
    t[0x13] = 111;                           // Pause
    t[0xDF] = 112;
    t[0x0C] = 113;                           // Clear
    t[0x6C] = 114;                           // numeric pad separator
    t[0xBB] = 115;                           // OEM plus (not Japanese)
}

} // namespace

// Refills the shared table with the non-Japanese mapping; CheckLayout changes it from there.
QXDX_CInputKeyBoard::QXDX_CInputKeyBoard() { FillKeyIndexTable(s_keyIndexTable); }

QXDX_CInputKeyBoard::~QXDX_CInputKeyBoard() { Release(); }

void QXDX_CInputKeyBoard::Release() {}

// Clears the previous bits too, so a key held across a Clear has its bit set in the next build but
// not in prevKeyBits.
void QXDX_CInputKeyBoard::Clear()
{
    std::memset(keyState, 0, sizeof keyState);
    std::memset(keyBits, 0, sizeof keyBits);
    std::memset(prevKeyBits, 0, sizeof prevKeyBits);
}

// Patches just the two codes whose meaning differs between the layouts. A non-zero `clear` drops
// keys held under the old mapping, but only when the layout really changed.
void QXDX_CInputKeyBoard::CheckLayout(int32_t clear)
{
    const int32_t was = japanese;
    japanese = plat::input::GetKeyboardLayoutId() == plat::input::kLayoutJapanese ? 1 : 0;
    if (japanese == was)
        return;
    if (clear)
        Clear();
    if (japanese) {
        s_keyIndexTable[0xBA] = 106;   // the colon key
        s_keyIndexTable[0xBB] = 50;    // the semicolon key
    } else {
        // Must match the values that FillKeyIndexTable gives these two codes.
        s_keyIndexTable[0xBA] = 50;
        s_keyIndexTable[0xBB] = 115;
    }
}

int32_t QXDX_CInputKeyBoard::Update()
{
    // Clearing here keeps a key that was down when the window lost focus from staying down.
    if (!QX_IsInputWindowActive() || QX_IsOverlayShowing()) {
        Clear();
        return 0;
    }
    if (!plat::input::GetKeyboardState(keyState)) {
        stateValid = 0;
        Clear();
        return 0;
    }
    // Runs on the first successful read after a failed one. It passes 0 because Clear would wipe
    // the states just fetched, and it comes before BuildKeyBits, which needs the right table.
    if (!stateValid) {
        stateValid = 1;
        CheckLayout(0);
    }
    // Empties the fetched states before they are translated, so the update still succeeds but
    // shows no key down, now or before.
    if (suppress)
        Clear();
    BuildKeyBits();
    return 1;
}

void QXDX_CInputKeyBoard::BuildKeyBits()
{
    // Has to precede the memset, or the previous set would be lost.
    std::memcpy(prevKeyBits, keyBits, sizeof keyBits);
    std::memset(keyBits, 0, sizeof keyBits);
    for (int vk = 0; vk < 256; ++vk) {
        const uint8_t index = s_keyIndexTable[vk];
        // The high bit of a state means down; the low bit is only the toggle state, as for Caps
        // Lock. Indices are split into word and bit: Space, 66, goes to word 2, bit 2. Unmapped
        // codes must be skipped, as their marker is not a bit number.
        if ((keyState[vk] & 0x80) && index != QX_KEY_INDEX_NONE)
            keyBits[index >> 5] |= 1u << (index & 31);
    }
}

bool QXDX_CInputKeyBoard::IsPress(int32_t keyIndex)
{
    return !QX_IsOverlayRecentlyActive() && IsKeyBitSet(keyIndex);
}

// Reads the bits directly and, unlike IsPress, does not ask whether the overlay was recently
// active.
bool QXDX_CInputKeyBoard::IsAnyPress()
{
    for (int32_t i = 0; i < QX_KEY_INDEX_COUNT; ++i)
        if ((keyBits[i >> 5] >> (i & 31)) & 1u)
            return true;
    return false;
}
