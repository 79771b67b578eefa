/*
 * Plain arithmetic with no shared state: a null pair is ignored, and exactly 120 plays already
 * gives 1.
 */
#include "TZSrc/Sound/MemberRecordGrades.h"

void FixZeroPair(int16_t* pair)
{
    if (pair && pair[0] == 0 && pair[1] == 0)
        pair[1] = 32767;
}

int32_t GetPlayCountGrade(int32_t count)
{
    if (count < 120)
        return 0;
    if (count < 360)
        return 1;
    if (count < 720)
        return 2;
    if (count < 1200)
        return 3;
    return 4;
}
