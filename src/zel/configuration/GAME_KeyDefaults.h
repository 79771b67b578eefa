#pragma once
// The button word, button numbers and the built-in key settings.
//
// Button word: bit 0 up, 1 right, 2 down, 3 left; bits 8-11 right-stick directions (option
// controllers); bits 12-23 buttons; bit 24 start; bit 25 back. Button numbers 0-30 name
// buttons for questions (through the mask table) and for pad settings (through the code
// table). Key sets hold key indices (255 = unassigned) by position: 0 up, 1 down, 2 left,
// 3 right, 4-15 the keys of bits 12-23, 21 the key of bit 24, 22 and 23 the keys of bits 8
// and 10. Pad key rows hold button numbers: positions 0-11 the buttons of bits 12-23, 17 up,
// 18 down, 19 left, 20 right, 21 the button of bit 24.
#include <cstdint>

enum : uint32_t {
    GAME_KEYBIT_UP = 1u << 0,
    GAME_KEYBIT_RIGHT = 1u << 1,
    GAME_KEYBIT_DOWN = 1u << 2,
    GAME_KEYBIT_LEFT = 1u << 3,
    GAME_KEYBIT_START = 1u << 24,
    GAME_KEYBIT_BACK = 1u << 25,
};

constexpr int32_t GAME_KEY_CODE_COUNT = 26;     // bits of the button word
constexpr int32_t GAME_BUTTON_NUMBER_COUNT = 31;
constexpr uint8_t GAME_KEY_UNASSIGNED = 255;

// Button numbers used by the query helpers.
enum : int32_t {
    GAME_BUTTON_DECIDE = 1,    // 1 and 3 are the decide aliases (bit 13)
    GAME_BUTTON_CANCEL = 2,    // 2 and 4 the cancel aliases (bit 15)
    GAME_BUTTON_START = 5,
    GAME_BUTTON_BACK = 6,
    GAME_BUTTON_UP = 7,
    GAME_BUTTON_DOWN = 8,
    GAME_BUTTON_LEFT = 9,
    GAME_BUTTON_RIGHT = 10,
    GAME_BUTTON_Y = 11,
    GAME_BUTTON_A = 12,
    GAME_BUTTON_B = 13,
    GAME_BUTTON_X = 14,
    GAME_BUTTON_LB = 15,
    GAME_BUTTON_RB = 16,
    GAME_BUTTON_LT = 17,
    GAME_BUTTON_RT = 18,
};

// The button word mask of a button number; 0 for numbers without a button and out of range.
uint32_t GAME_GetButtonMask(int32_t buttonNumber);
// The pad device code a pad setting (button number) stands for; 32 (none) for settings
// without a pad code and above 30.
int32_t GAME_GetPadCodeOfSetting(int32_t setting);

// The built-in settings (32 bytes each; the controllers use positions 0-23).
extern const uint8_t GAME_DefaultPadKeyRow[32];
extern const uint8_t GAME_DefaultActionKeySet[32];
extern const uint8_t GAME_DefaultMenuKeySet[32];

// The key-set positions the configuration entries bind, in entry order.
extern const int32_t GAME_ActionKeyPositions[11];
extern const int32_t GAME_MenuKeyPositions[15];
