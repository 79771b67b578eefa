/*
 * Turns room state into the data a club room visit works with: the archives to read, the layout
 * index to show and the furniture list. Layout records move between three places: the save data's
 * room slots, one pending record shared by the whole program, and the backup inside the selection.
 * The in-use mark of the pending record and of the backup decides whether a write happens, and a
 * write clears it, so each marked record goes out once.
 */
#include "TZSrc/Scene/ClubRoom/ClubRoomLoadList.h"

#include "TZSrc/ClubRoom/ClubRoomMusicList.h"
#include "QXLib/Save/SystemData.h"

namespace {

// Limits only the top: 7 becomes 4, while -1 stays -1. Callers must turn negative indexes away
// themselves.
int32_t ClampRoomIndex(int32_t index) { return index > 4 ? 4 : index; }

} // namespace

std::vector<ClubRoomLoadEntry> MakeClubRoomLoadList(const char* backgroundKey, const std::string& language,
                                                    const std::string& musicArchive)
{
    // A null key falls back to "mybg", giving "lobbybg/lobbybg_mybg.pac" and its "_img" partner.
    // The "data/" prefix is left to the caller.
    const std::string background = std::string("lobbybg/lobbybg_") + (backgroundKey ? backgroundKey : "mybg");
    return {
        {background + ".pac", kClubRoomBackgroundSlot},
        {background + "_img.pac", kClubRoomBackgroundImageSlot},
        {"clubroom/model_floor.pac", kClubRoomFloorModelSlot},
        {"clubroom/model_floor_img.pac", kClubRoomFloorModelImageSlot},
        {"clubroom/model_wall.pac", kClubRoomWallModelSlot},
        {"clubroom/model_wall_img.pac", kClubRoomWallModelImageSlot},
        {"clubroom/model_grid.pac", kClubRoomGridModelSlot},
        {"clubroom/model_grid_img.pac", kClubRoomGridModelImageSlot},
        {"ETC/myroom_bg_simg.pac", kClubRoomBgImageSlot},
        {"ETC/mainmenu_simg.pac", kClubRoomMainMenuImageSlot},
        {"ETC/myroom_item_simg.pac", kClubRoomItemImageSlot},
        {"clubroom/database.pac", kClubRoomCatalogueSlot},
        {"clubroom/character/default_anim_clubroom.json", kClubRoomActionSlot},
        {"ETC/clubroom_f_simg.pac", kClubRoomFurnitureImageSlot},
        {"ETC/clubroom_b_simg.pac", kClubRoomBackgroundPictureSlot},
        {"clubroom/param.pac", kClubRoomParamFileSlot},
        {"ETC/clubroom_simg.pac", kClubRoomImageSlot},
        {"ETC/clubroom_simg_lang/clubroom_simg_" + language + ".pac", kClubRoomLanguageImageSlot},
        {"ETC/myroomtest_obj.pac", kClubRoomObjectSlot},
        {"sound/BGM/" + musicArchive, kClubRoomMusicSlot, true},
    };
}

int16_t SelectClubRoomLayoutIndex(ClubRoomSelection& selection, const SystemData& record)
{
    const int16_t request = selection.handedRoom;
    // Cleared before the range check, so a handed 7 is used up as well and the saved room is
    // returned.
    selection.handedRoom = -1;
    if (request >= 0 && request < kClubRoomSlotCount)
        return request;
    return int16_t(GetSavedRoomIndex(record));
}

ClubRoomLayout& GetPendingRoomLayout()
{
    static ClubRoomLayout pending = ClubRoomLayout::Empty();
    return pending;
}

bool SaveRoomLayout(SystemData& record, int32_t index)
{
    ClubRoomLayout& pending = GetPendingRoomLayout();
    // A negative index leaves the mark set, so the record can still be saved by a later call.
    if (pending.inUse == 0 || index < 0)
        return false;
    WriteRoomSlot(record, ClampRoomIndex(index), pending);
    pending.inUse = 0;
    return true;
}

bool RestoreRoomBackup(SystemData& record, ClubRoomSelection& selection)
{
    if (selection.backup.inUse != 1)
        return false;
    // With a negative current room nothing is written, yet the backup is still used up and the
    // result is true.
    if (selection.currentRoom >= 0)
        WriteRoomSlot(record, ClampRoomIndex(selection.currentRoom), selection.backup);
    selection.backup.inUse = 0;
    return true;
}

void BuildFurnitureIdList(std::vector<FurnitureIdEntry>& out, bool fromSave, const SystemData& record,
                          const ClubRoomSummary* host)
{
    out.clear();
    ClubRoomLayout layout = ClubRoomLayout::Empty();
    if (fromSave) {
        layout = ReadRoomSlot(record, GetSavedRoomIndex(record));
    } else if (host != nullptr) {
        // The host's 48 ids are packed walls first: 0-7 are wall words, 8-47 floor words. Layout
        // words beyond those keep their empty value.
        for (int32_t i = 0; i < 8; ++i)
            layout.wall[i] = uint32_t(host->objectIds[i]);
        for (int32_t i = 0; i < 40; ++i)
            layout.floor[i] = uint32_t(host->objectIds[8 + i]);
    }
    // The id is the low byte and the category the three bits above it: an in-use word ending in
    // 0x0B05 gives number 5 and type 3. Furniture placed twice is listed twice.
    auto add = [&out](uint32_t word) {
        if (FurniturePlacement::IsInUse(word))
            out.push_back({uint16_t(word & 0xFF), uint16_t((word >> 8) & 7)});
    };
    for (const uint32_t word : layout.floor)
        add(word);
    for (const uint32_t word : layout.wall)
        add(word);
}
