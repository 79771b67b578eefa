#pragma once
// The word the club room reads when it starts and then clears: the sub-screen return code
// of the club room's selection (2 when the character menu hands it a team placed in the
// club room: the player chose to release it there).
#include <cstdint>

int32_t& ClubRoomEntryMode();
