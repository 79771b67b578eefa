#pragma once
// Where the system font keeps each character: a grid of 30 x 36 cells, 12 to a row, on a
// 512 x 512 image. Digits are cells 0..9, "A".."Z" 10..35, "a".."z" 36..61, the button-icon
// control bytes 16..23 62..69, the symbols of kSystemFontSymbols 70..95 in their order, the
// control bytes 24..29 96..101 and 8, 9, 5, 6, 7 102..106; anything else (the space
// included) is the blank cell 119. Shared by the font and the content tool that draws it.
#include <cstdint>

constexpr int32_t kSystemFontCellWidth = 30;
constexpr int32_t kSystemFontCellHeight = 36;
constexpr int32_t kSystemFontColumns = 12;
constexpr int32_t kSystemFontTexture = 512;
constexpr int32_t kSystemFontBlankCell = 119;
constexpr char kSystemFontSymbols[] = "+-*/%=:;.,<>()[]&@!?\"'#$\\_";

// The cell of the character's low byte.
constexpr int32_t SystemFontCell(uint32_t ch)
{
    const uint32_t c = ch & 0xFF;
    if (c >= '0' && c <= '9')
        return int32_t(c - '0');
    if (c >= 'A' && c <= 'Z')
        return 10 + int32_t(c - 'A');
    if (c >= 'a' && c <= 'z')
        return 36 + int32_t(c - 'a');
    if (c >= 16 && c <= 23)
        return 62 + int32_t(c - 16);
    for (int32_t i = 0; kSystemFontSymbols[i] != '\0'; ++i)
        if (uint32_t(uint8_t(kSystemFontSymbols[i])) == c)
            return 70 + i;
    if (c >= 24 && c <= 29)
        return 96 + int32_t(c - 24);
    switch (c) {
    case 8: return 102;
    case 9: return 103;
    case 5: return 104;
    case 6: return 105;
    case 7: return 106;
    default: return kSystemFontBlankCell;
    }
}
