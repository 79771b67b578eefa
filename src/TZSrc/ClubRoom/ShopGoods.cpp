/*
 * Turns the club-room catalogue and a fixed ticket table into the offers the shop shows.
 * BuildFurnitureGoods first loads the reaction list, then joins the catalogue items on offer with
 * the owned counts in the save record and sorts them one category at a time. BuildTicketGoods
 * gives the tickets provisional limits, so RefreshTicketStock has to run afterwards to bring in
 * their held counts and real stock. An offer keeps its catalogue position in index, which stays
 * valid after sorting.
 */
#include "TZSrc/ClubRoom/ShopGoods.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// Category -> display kind; the detail window's panels follow the kind.
constexpr uint8_t kKindOfCategory[kShopFurnitureCategories] = {kShopKindFloor,     kShopKindFloor2,
                                                                kShopKindWall,      kShopKindFloorKind,
                                                                kShopKindWallKind,  kShopKindBackground};
// The inverse of kKindOfCategory, so the two tables must change together: category 1 maps to kind
// 2, and entry 2 here leads back to category 1.
constexpr int32_t kCategoryOfKind[6] = {3, 4, 1, 0, 2, 5};
constexpr int32_t kBackgroundCategory = 5;
constexpr int32_t kDefaultMaximum = 99;
constexpr int32_t kFirstMarkCategory = 9;

struct TicketRow {
    const char* name;
    uint32_t price;
    const char* image;
    const char* flavour;
};
// Row order is meaningful: the row number becomes the offer's index, by which RefreshTicketStock
// and the purchase tell scout tickets (0) from room tickets (1).
constexpr TicketRow kTickets[] = {
    {"Shop_Item_ticket_02", kScoutTicketPrice, "Common_Ticket_Scout_02.hip", "Shop_flavor_ticket_002"},
    {"Shop_Item_ticket_03", kRoomTicketPrice, "Common_Ticket_Room_02.hip", "Shop_flavor_ticket_003"},
};

// N comes from the destination array; clearing it and copying at most N - 1 characters guarantees
// a terminator, so longer text is cut. A null source leaves an empty string.
template <size_t N>
void CopyText(char (&out)[N], const char* text)
{
    std::memset(out, 0, N);
    if (text != nullptr)
        std::strncpy(out, text, N - 1);
}

uint16_t OwnedAt(uint32_t possessionIndex)
{
    const SystemData* record = CSaveDataManager::GetInstance()->GetSystemData();
    return possessionIndex < uint32_t(SystemData::kCollectionCount) ? record->collectionCounts[possessionIndex] : 0;
}

void ReadReactionList()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kClubRoomParamSlot);
    QX_CPackage package;
    ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
    // A broken package has been reported through the file error word by the open.
    if (bytes != nullptr &&
        OpenLoadedPackage(bytes, size_t(buffers.GetSize(kClubRoomParamSlot)), "data/clubroom/param.pac", &package)) {
        const QX_CPackage::SearchResult entry = package.SearchFile("ReactionFurnitures.json");
        if (entry.found)
            master.LoadReactionFurnitures(std::string_view(reinterpret_cast<const char*>(package.GetFileData(entry.index)),
                                                           package.GetFileSize(entry.index)));
    }
    // Runs even when the package or its JSON entry could not be read.
    master.LoadCommonEmoteVoices();
}

} // namespace

void ShopGoods::Reset() { *this = ShopGoods{}; }

uint8_t ShopKindOfCategory(int32_t category)
{
    return category >= 0 && category < kShopFurnitureCategories ? kKindOfCategory[category] : uint8_t(kShopKindFloor);
}

int32_t ShopCategoryOfKind(uint8_t kind) { return kind < 6 ? kCategoryOfKind[kind] : -1; }

void BuildFurnitureGoods(std::vector<ShopGoods> (&lists)[kShopFurnitureCategories])
{
    // Must precede the loop, which asks IsReactionFurniture for each offer.
    ReadReactionList();
    const ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
    for (int32_t c = 0; c < kShopFurnitureCategories; ++c) {
        std::vector<ShopGoods>& list = lists[c];
        list.clear();
        const int32_t count = master.GetItemCount(c);
        for (int32_t m = 0; m < count; ++m) {
            const ClubRoomCatalogueItem* item = master.GetItem(c, m);
            if (item == nullptr || item->shopFlag == 0 || item->price == 0)
                continue;
            ShopGoods g;
            g.index = uint16_t(m);
            g.indexCopy = g.index;
            CopyText(g.name, master.GetItemName(c, m));
            g.unitPrice = item->price;
            g.owned = OwnedAt(item->possessionIndex);
            // The maximum and the description key come from the entry this id lookup returns,
            // while price, possession index and order key stay with the listed item. A failed
            // lookup falls back to the item itself.
            const ClubRoomCatalogueItem* record = master.GetItemAt(master.FindItem(item->id, c));
            if (record == nullptr)
                record = item;
            const int32_t sizeType = master.GetSizeTypeOfSameId(c, m);
            g.placementCost = uint16_t(GetFurnitureCost(sizeType));
            const FurnitureCatalogueSize size = GetCatalogueSize(sizeType);
            g.width = uint16_t(size.width);
            g.depth = uint16_t(size.depth);
            const uint32_t maximum = record->maxCount == 0 ? kDefaultMaximum : std::min<uint32_t>(record->maxCount, 0xFFFF);
            g.maximum = uint16_t(maximum);
            const int32_t remaining = int32_t(maximum) - int32_t(g.owned);
            // The signed difference may go below zero, whereas stock may not: 99 allowed and 101
            // owned give remaining -2 and stock 0. A maximum of 65,535 with none owned is held at
            // 32,767 in both, the int16_t limit.
            g.remaining = int16_t(std::clamp(remaining, -32768, 32767));
            g.stock = int16_t(std::clamp(remaining, 0, 32767));
            g.kind = ShopKindOfCategory(c);
            const char letter = GetFurnitureCategoryLetter(c);
            // Backgrounds use a number raised by 100 and no _000 suffix: id 7 ends in 107.hip,
            // while in the other categories it ends in 007_000.hip.
            if (c == kBackgroundCategory)
                std::snprintf(g.image, sizeof g.image, "FURNITURE_%c_%03d.hip", letter, unsigned(item->id) + 100);
            else
                std::snprintf(g.image, sizeof g.image, "FURNITURE_%c_%03d_000.hip", letter, unsigned(item->id));
            std::snprintf(g.flavour, sizeof g.flavour, "Shop_flavor_furniture_%03d", record->reactionKey);
            g.markClass = uint8_t(record->displayCategory - kFirstMarkCategory);
            g.reaction = master.IsReactionFurniture(item->id, c) ? 1 : 0;
            g.sortKey = item->orderKey;
            list.push_back(g);
        }
        // From here a list position no longer equals the index of its goods. Items with equal
        // order keys have no guaranteed relative order.
        std::sort(list.begin(), list.end(), [](const ShopGoods& a, const ShopGoods& b) { return a.sortKey < b.sortKey; });
    }
}

void BuildTicketGoods(std::vector<ShopGoods>& list)
{
    for (size_t i = 0; i < std::size(kTickets); ++i) {
        ShopGoods g;
        g.index = uint16_t(i);
        g.indexCopy = g.index;
        CopyText(g.name, kTickets[i].name);
        g.unitPrice = kTickets[i].price;
        CopyText(g.image, kTickets[i].image);
        CopyText(g.flavour, kTickets[i].flavour);
        g.remaining = kDefaultMaximum;
        g.maximum = kDefaultMaximum;
        g.stock = kDefaultMaximum;
        g.kind = kShopKindTicket;
        list.push_back(g);
    }
}

int64_t RefreshTicketStock(std::vector<ShopGoods>& list)
{
    const SavePointRecord& points = CSaveDataManager::GetInstance()->GetSystemData()->pointRecord;
    // Matching is by index alone, so the list must hold tickets only; furniture at positions 0 and
    // 1 would be overwritten too.
    for (ShopGoods& g : list) {
        if (g.index == 0) {
            // stockA counts against the limit: 10 leaves 15 of 25, and 25 or more leaves 0.
            g.stock = int16_t(std::max(kScoutTicketLimit - int32_t(points.stockA), 0));
            g.owned = points.smallTotal;
        } else if (g.index == 1) {
            g.stock = int16_t(std::max(kRoomTicketLimit - int32_t(points.stockB), 0));
            g.owned = points.spare;
        }
    }
    return int64_t(std::min<uint64_t>(points.points, uint64_t(INT64_MAX)));
}
