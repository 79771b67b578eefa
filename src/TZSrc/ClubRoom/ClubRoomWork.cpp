#include "TZSrc/ClubRoom/ClubRoomWork.h"

#include <algorithm>

#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

ClubRoomWork& ClubRoomWork::GetInstance()
{
    static ClubRoomWork work;
    return work;
}

ClubRoomWork::ClubRoomWork()
    : floorList(*this), wallList(*this), masterData(&ClubRoomMasterData::GetInstance()),
      viewOriginY(270 + GetDebugParam(kDbgMyRoomGridOffsetY))
{
    floorList.Init(false);
    wallList.Init(true);
    std::fill(std::begin(grid), std::end(grid), int16_t(-1));
    std::fill(std::begin(fileRequests), std::end(fileRequests), -1);
}

int32_t ClubRoomWork::GetCell(int32_t x, int32_t y) const
{
    if (x < 1 || x > 16 || y < 1 || y > 16)
        return kOutsideRoom;
    return grid[x * kGridSize + y];
}

namespace {

int32_t CountCost(const FurniturePlacementList& list, bool skipDoor)
{
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    int32_t total = 0;
    for (int32_t i = 0; i < list.GetCapacity(); ++i) {
        const FurniturePlacementEntry& e = list.GetEntry(i);
        if (!e.used || e.lifted || e.category == kClubRoomFloorKindCategory || (skipDoor && e.id == kClubRoomDoorId))
            continue;
        if (const ClubRoomCatalogueItem* item = data.GetItem(e.category, data.FindItemInCategory(e.id, e.category)))
            total += GetFurnitureCost(item->sizeType);
    }
    return total;
}

} // namespace

int32_t ClubRoomWork::CountFloorCost() const { return CountCost(floorList, false); }

int32_t ClubRoomWork::CountWallCost() const { return CountCost(wallList, true); }

bool ClubRoomWork::WouldExceedFloorCost(int32_t cost) const { return CountFloorCost() + cost > kFloorCostLimit; }

bool ClubRoomWork::WouldExceedWallCost(int32_t cost) const { return CountWallCost() + cost > kWallCostLimit; }

ClubRoomSummary ClubRoomWork::GetSummary()
{
    return MakeClubRoomSummary(CSaveDataManager::GetInstance()->GetAnnouncedRoomLayout());
}

void InstallClubRoomSeams(bool install)
{
    SetClubRoomWork(install ? &ClubRoomWork::GetInstance() : nullptr);
    SetClubRoomItemLookup(install ? &GetClubRoomCatalogueLookup() : nullptr);
}
