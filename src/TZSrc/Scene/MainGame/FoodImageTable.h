#pragma once
// The eating race's food images: food index -> image file name ("food_01_sushi.hip"). The
// title characters carry a dish by it.
//
// Only the rows named so far are filled; the match framework completes the table. An index
// without a row, or outside the table, answers null.
#include <cstdint>

const char* GetFoodImageName(int32_t food);
// Rows of the table (indices 0 .. count - 1).
int32_t GetFoodImageCount();
