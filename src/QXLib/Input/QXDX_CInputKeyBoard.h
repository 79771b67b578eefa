#pragma once
// The keyboard device: reads the key state by virtual-key code once per frame and keeps
// one bit per key index (0-115) through the key index table. On the Japanese layout two
// OEM codes change meaning (see CheckLayout).
#include "QXLib/Input/QX_CInput.h"

#include <cstdint>

constexpr int32_t QX_KEY_INDEX_COUNT = 116;   // key indices 0-115
constexpr uint8_t QX_KEY_INDEX_NONE = 116;    // a virtual-key code that is no key

class QXDX_CInputKeyBoard : public QX_CInputKeyboardBase {
public:
    QXDX_CInputKeyBoard();
    ~QXDX_CInputKeyBoard() override;

    void Release() override;
    int32_t Update() override;
    // The key index is held (false while the overlay is or just was showing).
    bool IsPress(int32_t keyIndex) override;
    bool IsAnyPress() override;
    // The key index's bit in this frame's and in the previous frame's key bits (false for an
    // index outside 0-115); unlike IsPress, they answer whatever the overlay does.
    bool IsKeyBitSet(int32_t keyIndex) const { return KeyBit(keyBits, keyIndex); }
    bool WasKeyBitSet(int32_t keyIndex) const { return KeyBit(prevKeyBits, keyIndex); }
    bool IsConnected() override { return stateValid != 0; }
    bool IsKind(int32_t value) override { return value == 6; }
    bool IsKindEx(int32_t value) override { return value == 6; }
    // Previous key bits <- key bits; key bits <- the held keys of the key state.
    virtual void BuildKeyBits();

    // The keyboard is read through the platform's key state; no separate device is opened.
    int32_t OpenDevice() { return 1; }
    // Reads the active layout; when the Japanese flag changes, clears the state (if
    // `clear`) and rewrites the table entries of 0xBA and 0xBB.
    void CheckLayout(int32_t clear);
    // Zeroes the key state and both sets of key bits.
    void Clear();

    // The key index table, virtual-key code -> key index (116 = no key).
    static uint8_t s_keyIndexTable[256];
    static uint8_t KeyIndexOf(uint8_t virtualKey) { return s_keyIndexTable[virtualKey]; }

    uint32_t keyBits[4] = {};
    uint32_t prevKeyBits[4] = {};
    uint8_t keyState[256] = {};
    int32_t japanese = 0;
    int32_t stateValid = 0;
    int32_t suppress = 0;   // set by the on-screen keyboard: nothing reads as held

private:
    static bool KeyBit(const uint32_t (&bits)[4], int32_t keyIndex)
    {
        return keyIndex >= 0 && keyIndex < QX_KEY_INDEX_COUNT && ((bits[keyIndex >> 5] >> (keyIndex & 31)) & 1u) != 0;
    }
};

class QXDX_CInputKeyBoardFactory : public QX_CInputFactory {
public:
    QX_CInput* Create() override { return new QXDX_CInputKeyBoard; }
    int32_t GetKind() override { return 2; }
};
