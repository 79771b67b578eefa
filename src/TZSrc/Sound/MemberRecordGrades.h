#pragma once
// Two small helpers of the online member records, kept with the sound-wide functions
// they have always been defined beside.
#include <cstdint>

// When both values are 0 the second becomes 32767.
void FixZeroPair(int16_t* pair);
// 0 below 120 plays, 1 below 360, 2 below 720, 3 below 1,200, else 4.
int32_t GetPlayCountGrade(int32_t count);
