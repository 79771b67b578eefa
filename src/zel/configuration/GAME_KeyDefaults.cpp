#include "zel/configuration/GAME_KeyDefaults.h"

namespace {

struct ButtonEntry {
    uint32_t mask;
    int32_t padCode;
};

// Button number -> (button word mask, pad device code).
constexpr ButtonEntry kButtons[GAME_BUTTON_NUMBER_COUNT] = {
    {0, 32},            // 0: nothing
    {1u << 13, 32},     // 1: decide
    {1u << 15, 32},     // 2: cancel
    {1u << 13, 32},     // 3: decide
    {1u << 15, 32},     // 4: cancel
    {1u << 24, 8},      // 5: Start
    {1u << 25, 9},      // 6: Back
    {1u << 0, 33},      // 7: up
    {1u << 2, 35},      // 8: down
    {1u << 3, 36},      // 9: left
    {1u << 1, 34},      // 10: right
    {1u << 14, 3},      // 11: Y
    {1u << 13, 0},      // 12: A
    {1u << 15, 1},      // 13: B
    {1u << 12, 2},      // 14: X
    {1u << 17, 4},      // 15: left shoulder
    {1u << 16, 5},      // 16: right shoulder
    {1u << 19, 6},      // 17: left trigger
    {1u << 18, 7},      // 18: right trigger
    {1u << 21, 10},     // 19: left stick press
    {1u << 20, 11},     // 20: right stick press
    {1u << 8, 37},      // 21: right stick down
    {1u << 10, 39},     // 22: right stick up
    {1u << 11, 40},     // 23: right stick left
    {1u << 9, 38},      // 24: right stick right
    {0, 32}, {0, 32}, {0, 32}, {0, 32}, {0, 32},   // 25-29
    {1u << 16, 32},     // 30
};

} // namespace

uint32_t GAME_GetButtonMask(int32_t n)
{
    return (n >= 0 && n < GAME_BUTTON_NUMBER_COUNT) ? kButtons[n].mask : 0;
}

int32_t GAME_GetPadCodeOfSetting(int32_t s)
{
    return (s >= 0 && s < GAME_BUTTON_NUMBER_COUNT) ? kButtons[s].padCode : 32;
}

const uint8_t GAME_DefaultPadKeyRow[32] = {
    14, 11, 13, 12, 16, 15, 0, 0, 0, 0, 19, 20, 6, 0, 0, 0, 1, 7, 8, 9, 10, 5, 0, 0,
    22, 18, 0, 3, 9, 8, 11, 10,
};

// w s a d j i l k e q c z, Backspace at 21, Up and Down arrows at 22 and 23.
const uint8_t GAME_DefaultActionKeySet[32] = {
    22, 18, 0, 3, 9, 8, 11, 10, 4, 16, 2, 25,
    255, 255, 255, 255, 255, 255, 255, 255, 255,
    67, 95, 97,
    255, 255, 255, 255, 255, 255, 255, 255,
};

// w s a d j l i k e q c z Tab, Backspace at 21, Up and Down arrows at 22 and 23.
const uint8_t GAME_DefaultMenuKeySet[32] = {
    22, 18, 0, 3, 9, 11, 8, 10, 4, 16, 2, 25, 57,
    255, 255, 255, 255, 255, 255, 255, 255,
    67, 95, 97,
    255, 255, 255, 255, 255, 255, 255, 255,
};

const int32_t GAME_ActionKeyPositions[11] = {0, 1, 2, 3, 6, 7, 5, 4, 8, 9, 21};
const int32_t GAME_MenuKeyPositions[15] = {0, 1, 2, 3, 5, 7, 6, 4, 9, 8, 11, 10, 22, 23, 21};
