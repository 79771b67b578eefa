#include "TZSrc/ClubRoom/ClubRoomEntryMode.h"

int32_t& ClubRoomEntryMode()
{
    static int32_t mode = 0;
    return mode;
}
