/*
 * Builds a save by driving the game's own save manager from a JSON description. The furniture
 * catalogue is loaded and registered first, then the system record is initialised, filled from the
 * description and saved through the manager's task, which is polled here until it ends. Catalogue,
 * manager and the data home variable are state of the whole process, so the order of these steps
 * matters and calls should not overlap. Helpers report bad input by throwing, and the public
 * function turns that into its error string.
 */
#include "save/SaveFolderWriter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "QXLib/Save/SaveUtil.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "content/ClubRoomContent.h"
#include "zel/arithmetic/StringEncoder.h"

using json = nlohmann::json;

namespace save_tools {

namespace {

// The fallback is used only when the key is absent. A value of the wrong type throws, which ends
// up as the description error in WriteSaveFolder.
int32_t Int(const json& o, const char* key, int32_t fallback)
{
    const auto it = o.find(key);
    return it == o.end() ? fallback : it->get<int32_t>();
}

void SetTeam(SystemData& record, const json& team)
{
    const int32_t slot = team.at("slot").get<int32_t>();
    if (slot < 0 || slot >= SystemData::kTeamCount)
        throw std::runtime_error("team slot " + std::to_string(slot) + " is outside 0-4");
    SaveUserTeams& teams = record.userTeams;
    // All five places are reset before the list is read, so a team of three members has 127 in
    // places 3 and 4 and nothing left from before. Members after the fifth are ignored.
    for (int32_t i = 0; i < 5; ++i)
        teams.members[slot][i] = 127;
    const json& members = team.value("members", json::array());
    for (size_t i = 0; i < members.size() && i < 5; ++i)
        teams.members[slot][i] = members[i].get<int32_t>();
    if (const auto name = team.find("name"); name != team.end()) {
        const std::u16string text = zel::arithmetic::ToUtf16(name->get<std::string>());
        // The whole name is cleared before the copy, so a shorter name leaves no tail of a longer
        // one. At most 63 UTF-16 units are copied; the rest is cut.
        std::fill(std::begin(teams.names[slot]), std::end(teams.names[slot]), u'\0');
        std::copy_n(text.begin(), std::min<size_t>(text.size(), 63), teams.names[slot]);
    }
    teams.deleted[slot] = 0;
}

void SetRoom(CSaveDataManager& manager, const json& room)
{
    const int32_t slot = room.at("slot").get<int32_t>();
    if (slot < 0 || slot >= kClubRoomSlotCount)
        throw std::runtime_error("room slot " + std::to_string(slot) + " is outside 0-4");
    // The room is opened before its layout is read, and the edits start from that layout, so a key
    // the description leaves out keeps the value the record holds at this point.
    manager.OpenRoom(slot);
    SystemData& record = *manager.GetSystemData();
    ClubRoomLayout l = ReadRoomSlot(record, slot);
    l.inUse = 1;
    l.backgroundId = Int(room, "background", l.backgroundId);
    l.wallKind = Int(room, "wall", l.wallKind);
    l.bgmId = int16_t(Int(room, "bgm", l.bgmId));
    l.floorData.kinds = uint8_t(Int(room, "floor_kinds", l.floorData.kinds));
    const json& panels = room.value("panels", json::array());
    // Rows after the eighth are ignored, and a shorter list leaves the remaining rows as they were
    // read.
    for (size_t i = 0; i < panels.size() && i < 8; ++i)
        l.floorData.rows[i] = panels[i].get<uint8_t>();
    // Entry 0 of both lists is the door: its wall position and the mat in front of it.
    const int32_t door = Int(room, "door", 1);
    l.wall[0] = FurniturePlacement::Make(250, 2, door, 0, 1 | 4);
    l.floor[0] = FurniturePlacement::Make(250, 0, 0, 0, 1 | 4);
    const json& floor = room.value("floor", json::array());
    // Piece i goes to entry i + 1, since entry 0 belongs to the door. The bound is tested on the
    // shifted index, before the write. Entries past the end of the list keep what was read from
    // the slot.
    for (size_t i = 0; i < floor.size(); ++i) {
        if (i + 1 >= size_t(ClubRoomLayout::kFloorCount))
            throw std::runtime_error("a room holds at most 127 placed pieces");
        const json& p = floor[i];
        // A turned piece gets flags 1 | 8 = 9, any other piece 1.
        l.floor[i + 1] = FurniturePlacement::Make(p.at("id").get<int32_t>(), Int(p, "category", 0), p.at("x").get<int32_t>(),
                                                  p.at("y").get<int32_t>(), 1 | (p.value("turned", false) ? 8 : 0));
    }
    const json& walls = room.value("walls", json::array());
    for (size_t i = 0; i < walls.size(); ++i) {
        if (i + 1 >= size_t(ClubRoomLayout::kWallCount))
            throw std::runtime_error("a room holds at most 15 wall pieces");
        l.wall[i + 1] = FurniturePlacement::Make(walls[i].at("id").get<int32_t>(), 2, walls[i].at("slot").get<int32_t>(), 0, 1);
    }
    // The edited copy reaches the record only here, so a throw in the loops above leaves the slot
    // without a half-built layout.
    WriteRoomSlot(record, slot, l);
}

void Describe(CSaveDataManager& manager, const json& d)
{
    SystemData& record = *manager.GetSystemData();
    // A negative amount becomes 0; cast directly to the unsigned field, -1 would turn into a huge
    // number.
    record.pointRecord.points = uint64_t(std::max<int64_t>(0, d.value("money", int64_t(0))));
    if (!CSaveDataManager::AddScoutTickets(d.value("scout_tickets", 0)))
        throw std::runtime_error("\"scout_tickets\" passes 25");
    if (!CSaveDataManager::AddRoomTickets(d.value("room_tickets", 0)))
        throw std::runtime_error("\"room_tickets\" passes 4");
    // Granting looks the piece up in the catalogue, so the catalogue and the item lookup have to
    // be in place before Describe runs.
    for (const json& f : d.value("furniture", json::array()))
        if (!manager.GrantItem(f.at("category").get<int32_t>(), f.at("id").get<int32_t>(), f.value("count", 1)))
            throw std::runtime_error("furniture " + f.dump() + " has no possession counter in the catalogue");
    for (const json& t : d.value("teams", json::array()))
        SetTeam(record, t);
    for (const json& r : d.value("rooms", json::array()))
        SetRoom(manager, r);
    record.selectedTeam = uint8_t(d.value("current_room", 0));
    for (const json& mask : d.value("flags", json::array()))
        manager.SetFlag(mask.get<int32_t>());
    if (d.value("main_menu_reached", false))
        manager.SetMainMenuReached();
}

} // namespace

bool WriteSaveFolder(const std::string& description, const std::string& catalogueSource, const std::string& dataHome,
                     std::string* error)
{
    std::vector<content_tools::CatalogueSourceItem> items;
    if (!content_tools::ReadCatalogueSource(catalogueSource, items, error))
        return false;
    const std::vector<uint8_t> catalogue = content_tools::WriteMyRoomCatalogue(items);
    ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    if (!data.LoadCatalogueBytes(catalogue.data(), catalogue.size(), error))
        return false;
    // The possession counters find their items through the catalogue, as in the game.
    SetClubRoomItemLookup(&GetClubRoomCatalogueLookup());
    CSaveDataManager& manager = *CSaveDataManager::GetInstance();
    manager.InitSystemData();
    bool ok = true;
    // Covers syntax errors, missing required keys, wrong types and the range errors thrown by the
    // helpers. Nothing has been written to disk at this stage, so a bad description leaves no
    // folder behind.
    try {
        Describe(manager, json::parse(description));
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("save description: ") + e.what();
        ok = false;
    }
    if (!ok)
        return false;
    // The save request as the game makes it, with the data home the folder given.
    std::filesystem::create_directories(dataHome);
    // Must be set before the save request. The path is made absolute so that it does not depend on
    // the working directory later on, and the last argument replaces a value already in the
    // environment. It stays set after the function returns.
    setenv("XDG_DATA_HOME", std::filesystem::absolute(dataHome).c_str(), 1);
    if (manager.BeginSave(SaveKind::kRecord, -1) == 0) {
        if (error)
            *error = "the save manager is busy";
        return false;
    }
    // The save advances through UpdateSaveTask, so this loop has to keep calling it; waiting on
    // IsSaving alone would not drive the task. The result is read only after the loop has ended.
    while (manager.IsSaving()) {
        manager.UpdateSaveTask();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (manager.GetSaveResult() != 0) {
        if (error)
            *error = "the save failed with status " + std::to_string(manager.GetSaveResult()) + " (" +
                     SaveUtil::GetGameFolder() + ")";
        return false;
    }
    return true;
}

} // namespace save_tools
