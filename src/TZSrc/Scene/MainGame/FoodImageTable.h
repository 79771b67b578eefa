#pragma once
// The eating race's food images: dish kind -> image file name ("food_01_sushi.hip"), one
// row per kind 0..53 (kind 54, "none", and above have no picture). The dish objects and the
// title characters find their pictures by it; the dish pictures are also the last 54
// textures of the shared character list, in kind order. An index outside the table answers
// null.
#include <cstdint>

const char* GetFoodImageName(int32_t food);
// Rows of the table (indices 0 .. count - 1).
int32_t GetFoodImageCount();
