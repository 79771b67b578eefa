#pragma once
// Where the bitmap font keeps each character: a grid of 50 x 50 cells, 10 to a row, cell c
// at column c mod 10 and row c div 10. "A".."Z" are cells 0..25, "a".."z" 26..51, "0".."9"
// 52..61, and the 31 symbols 0x21..0x2B, 0x2D..0x2F, 0x3A..0x40, 0x5B..0x60, 0x7B..0x7E in
// code order 62..92. Space, the comma and every other byte have no cell. Shared by the
// drawing call and the content tool that draws the font images.
#include <cstdint>

constexpr int32_t kBitmapFontCells = 93;
constexpr int32_t kBitmapFontCell = 50;
constexpr int32_t kBitmapFontCellsPerRow = 10;

// The cell of character `c` (a signed 8-bit character widened), -1 when it has none.
constexpr int32_t BitmapFontCell(int32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return 26 + c - 'a';
    if (c >= '0' && c <= '9')
        return 52 + c - '0';
    if (c >= 0x21 && c <= 0x2B)
        return 62 + c - 0x21;
    if (c >= 0x2D && c <= 0x2F)
        return 73 + c - 0x2D;
    if (c >= 0x3A && c <= 0x40)
        return 76 + c - 0x3A;
    if (c >= 0x5B && c <= 0x60)
        return 83 + c - 0x5B;
    if (c >= 0x7B && c <= 0x7E)
        return 89 + c - 0x7B;
    return -1;
}
static_assert(BitmapFontCell('~') == kBitmapFontCells - 1);
static_assert(BitmapFontCell(',') == -1 && BitmapFontCell(' ') == -1);
