#include "TZSrc/ClubRoom/ClubRoomWork.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

template <typename T, size_t... I>
std::array<T, sizeof...(I)> MakeObjects(LobbyObjectHost& host, std::index_sequence<I...>)
{
    return {((void)I, T(host))...};
}

} // namespace

ClubRoomWork& ClubRoomWork::GetInstance()
{
    static ClubRoomWork work;
    return work;
}

ClubRoomWork::ClubRoomWork()
    : floorList(*this), wallList(*this), masterData(&ClubRoomMasterData::GetInstance()),
      viewOriginY(270 + GetDebugParam(kDbgMyRoomGridOffsetY)),
      floorObjects(MakeObjects<CLobbyObject>(*this, std::make_index_sequence<FurniturePlacementList::kFloorCapacity>())),
      wallObjects(MakeObjects<CLobbyWallObject>(*this, std::make_index_sequence<FurniturePlacementList::kWallCapacity>()))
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

bool ClubRoomWork::IsCellFree(int32_t x, int32_t y) const
{
    const int32_t owner = GetCell(x, y);
    return owner == -1 || owner == 0;
}

namespace {

bool InGrid(int32_t x, int32_t y) { return x >= 0 && x < ClubRoomWork::kGridSize && y >= 0 && y < ClubRoomWork::kGridSize; }

} // namespace

void ClubRoomWork::MarkGrid(int32_t index)
{
    if (index < 0 || index >= int32_t(floorObjects.size()))
        return;
    const CLobbyObject& o = floorObjects[size_t(index)];
    for (int32_t i = 0; i < o.GetGridWidth(); ++i)
        for (int32_t j = 0; j < o.GetGridDepth(); ++j)
            if (InGrid(o.cellA + i, o.cellB + j))
                grid[(o.cellA + i) * kGridSize + o.cellB + j] = int16_t(index);
}

void ClubRoomWork::ClearGrid(int32_t x, int32_t y, int32_t width, int32_t depth)
{
    for (int32_t i = 0; i < width; ++i)
        for (int32_t j = 0; j < depth; ++j)
            if (InGrid(x + i, y + j))
                grid[(x + i) * kGridSize + y + j] = -1;
}

int32_t ClubRoomWork::CountPlaced(int32_t category, int32_t id) const
{
    return (category == kClubRoomWallCategory ? wallList : floorList).CountPlaced(category, id);
}

LobbyCell ClubRoomWork::GetWallDoorCell(int32_t position, int32_t size)
{
    if (position < 1 || position > 17)
        return {};
    if (position < 9)
        return {int16_t(19 - 2 * size - 2 * position), 1};
    return {1, int16_t(2 * position - 17)};
}

void ClubRoomWork::PlaySe(int32_t number)
{
    if ((number & 0x8000) != 0)
        return;
    Name32 name;
    std::snprintf(name.text, sizeof(name.text), "se%03d.wav", number);
    PlaySeByName(name);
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
