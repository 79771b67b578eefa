#pragma once
// The work block's room emptied for a test or a benchmark: both lists hold only the door
// (entry 0), the grid is empty, every object reset and the draw order cleared.
#include <algorithm>
#include <iterator>

#include "TZSrc/ClubRoom/ClubRoomWork.h"

inline void EmptyClubRoom(ClubRoomWork& work)
{
    work.floorList.Init(false);
    work.floorList.InitDoorEntry(true);
    work.wallList.Init(true);
    work.wallList.InitDoorEntry(true);
    std::fill(std::begin(work.grid), std::end(work.grid), int16_t(-1));
    for (CLobbyObject& o : work.floorObjects)
        o.Init();
    for (CLobbyWallObject& o : work.wallObjects)
        o.Init();
    for (ClubRoomWork::DrawOrder& d : work.orderTable)
        d = {};
    work.orderBase = -1;
}
