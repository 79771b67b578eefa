#pragma once
// What the club room scene reads before it starts and the room records it keeps across a
// load: the archives and their file-buffer slots, the layout the visit shows, the pending
// layout record written into the save data, the room backup and the furniture a room
// needs pictures of.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/ClubRoom/ClubRoomRecords.h"

struct SystemData;

// The archives, in queue order. The music archive's buffer is the largest of the list
// (GetBgmBufferSize), not the file's own size.
struct ClubRoomLoadEntry {
    std::string path;   // under "data/"
    int32_t slot = -1;
    bool musicBuffer = false;
};
constexpr int32_t kClubRoomBackgroundSlot = 2431;
constexpr int32_t kClubRoomBackgroundImageSlot = 2434;
constexpr int32_t kClubRoomWallModelSlot = 2435;
constexpr int32_t kClubRoomWallModelImageSlot = 2436;
constexpr int32_t kClubRoomBgImageSlot = 2437;
constexpr int32_t kClubRoomGridModelSlot = 2438;
constexpr int32_t kClubRoomGridModelImageSlot = 2439;
constexpr int32_t kClubRoomFloorModelSlot = 2440;
constexpr int32_t kClubRoomFloorModelImageSlot = 2441;
constexpr int32_t kClubRoomMainMenuImageSlot = 2416;
constexpr int32_t kClubRoomItemImageSlot = 2432;
constexpr int32_t kClubRoomCatalogueSlot = 2433;
constexpr int32_t kClubRoomActionSlot = 2447;
constexpr int32_t kClubRoomFurnitureImageSlot = 2445;
constexpr int32_t kClubRoomBackgroundPictureSlot = 2446;
constexpr int32_t kClubRoomParamFileSlot = 2442;
constexpr int32_t kClubRoomImageSlot = 2443;
constexpr int32_t kClubRoomLanguageImageSlot = 2444;
constexpr int32_t kClubRoomObjectSlot = 2876;
// The own room's background is "lobbybg_mybg"; a room match's "lobbybg_" + its layer key.
std::vector<ClubRoomLoadEntry> MakeClubRoomLoadList(const char* backgroundKey, const std::string& language,
                                                    const std::string& musicArchive);

// The layout the load shows: the room index handed over for this visit when it is one of
// 0-4 (a handed index is used once: it is reset to -1 whatever it held), else the save
// data's current room (above 4 reads 4).
int16_t SelectClubRoomLayoutIndex(ClubRoomSelection& selection, const SystemData& record);

// The pending layout record, made once per run: not marked, background 1, room size 1,
// wall kind 2, music 1, floor kinds 17, nothing placed. The room code fills and marks it.
ClubRoomLayout& GetPendingRoomLayout();
// A marked pending record is copied whole into the save data's room slot `index` (above 4
// writes 4, below 0 writes nothing) and its mark cleared. False when it was not marked.
bool SaveRoomLayout(SystemData& record, int32_t index);
// A valid room backup (in use 1) is written back into the current room's slot (an index
// outside 0-4 writes slot 4 or none, as above) and marked invalid. False when none was valid.
bool RestoreRoomBackup(SystemData& record, ClubRoomSelection& selection);

// The furniture a room shows pictures of: every in-use word of the room, the 128 floor
// words then the 16 wall words, as {id, category}. From the save data's current room, or
// from the host's room (its 8 wall and 40 floor words; none offline).
struct FurnitureIdEntry {
    uint16_t number = 0;
    uint16_t type = 0;
};
void BuildFurnitureIdList(std::vector<FurnitureIdEntry>& out, bool fromSave, const SystemData& record,
                          const ClubRoomSummary* host);
