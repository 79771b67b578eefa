/*
 * Hands out the selection's return code by reference, so callers can also clear it.
 */
#include "TZSrc/ClubRoom/ClubRoomEntryMode.h"

#include "TZSrc/ClubRoom/ClubRoomRecords.h"

int32_t& ClubRoomEntryMode() { return GetClubRoomSelection().returnCode; }
