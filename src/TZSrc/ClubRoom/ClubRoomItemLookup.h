#pragma once
// ClubRoomItemTable's two lookups as the save record's collection counters use them:
// (item, type) -> local index, and (type, local index) -> collection index (below 375).
// The club room installs the implementation; until then no item has a collection index.
#include <cstdint>

class IClubRoomItemLookup {
public:
    virtual ~IClubRoomItemLookup() = default;
    // -1 when the item has no local index of that type.
    virtual int32_t GetLocalIndex(int32_t item, int32_t type) = 0;
    // -1 when there is no collection index.
    virtual int32_t GetCollectionIndex(int32_t type, int32_t localIndex) = 0;
};

IClubRoomItemLookup& GetClubRoomItemLookup();
// nullptr restores the inert lookup. The caller keeps ownership.
void SetClubRoomItemLookup(IClubRoomItemLookup* lookup);
