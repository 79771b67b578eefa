#pragma once
// The furniture catalogue's two lookups as the save record's possession counters use them:
// (item, type) -> local index, and (type, local index) -> collection index (the catalogue's
// possession index, below 750). The club room installs the catalogue's lookup at start-up
// (InstallClubRoomSeams); until then no item has a collection index.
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
