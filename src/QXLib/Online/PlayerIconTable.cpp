/*
 * Turns an icon id into a sheet number and a cell on that sheet by searching a fixed range table;
 * the free functions go through one shared instance.
 */
#include "QXLib/Online/PlayerIconTable.h"

const PlayerIconTable& PlayerIconTable::GetInstance()
{
    static const PlayerIconTable table;
    return table;
}

int32_t PlayerIconTable::RangeOf(int32_t iconId)
{
    for (int32_t i = 0; i < kSheets; ++i)
        if (iconId >= kRanges[i].first && iconId <= kRanges[i].last)
            return i;
    return -1;
}

int32_t PlayerIconTable::GetSheet(int32_t iconId) const
{
    const int32_t range = RangeOf(iconId);
    return range < 0 ? 0 : range;
}

int32_t PlayerIconTable::GetCell(int32_t iconId) const
{
    const int32_t range = RangeOf(iconId);
    if (range < 0)
        return 0;
    // Id 107 lies in range 1, which starts at 100, so it is cell 7.
    return range == 0 ? iconId : iconId - kRanges[range].first;
}

int32_t GetPlayerIconSheet(int32_t iconId) { return PlayerIconTable::GetInstance().GetSheet(iconId); }
int32_t GetPlayerIconCell(int32_t iconId) { return PlayerIconTable::GetInstance().GetCell(iconId); }
