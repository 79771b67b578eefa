#pragma once
// The shop's goods: club-room furniture from the catalogue, in its six categories, and the
// two tickets the shop defines itself. One ShopGoods is one offer; the shop controller
// builds its seven lists once when it starts and changes owned counts and stock as goods
// are bought.
//
// The catalogue and the save record come from outside: a maximum above 65,535 counts as
// 65,535 (the field is 16 bits), and owned counts read from the record are never above
// what the record can hold.
#include <cstdint>
#include <vector>

// The display kind of the goods (it picks the detail window's panels).
enum ShopGoodsKind : uint8_t {
    kShopKindFloorKind = 0,   // category 3 "G"
    kShopKindWallKind = 1,    // category 4 "W"
    kShopKindFloor2 = 2,      // category 1 "P"
    kShopKindFloor = 3,       // category 0 "F"
    kShopKindWall = 4,        // category 2 "D"
    kShopKindBackground = 5,  // category 5 "B"
    kShopKindTicket = 6,
};

struct ShopGoods {
    uint16_t index = 0;          // furniture: position in its category (items not offered count too); ticket 0/1
    char name[32] = {};          // text id of the name
    uint32_t unitPrice = 0;
    uint16_t placementCost = 0;  // what one piece adds to the room's cost
    uint16_t width = 0;
    uint16_t depth = 0;
    int16_t remaining = 0;       // maximum - owned at build time (may be negative)
    uint16_t maximum = 0;
    char image[64] = {};
    char flavour[256] = {};      // text id of the description
    uint8_t markClass = 0;       // display category - 9
    uint8_t reaction = 0;
    uint16_t indexCopy = 0;
    int16_t stock = 0;           // units that can still be bought; sold out at 0 or less
    uint16_t owned = 0;
    uint8_t kind = 0;            // ShopGoodsKind
    uint16_t sortKey = 0;

    // Index 0, texts empty, every number 0.
    void Reset();
};

constexpr int32_t kShopFurnitureCategories = 6;
constexpr uint32_t kScoutTicketPrice = 20000;
constexpr uint32_t kRoomTicketPrice = 40000;
constexpr int32_t kScoutTicketLimit = 25;
constexpr int32_t kRoomTicketLimit = 4;

// The display kind of a catalogue category (3 for one outside 0..5) and back.
uint8_t ShopKindOfCategory(int32_t category);
// The catalogue category of a display kind; -1 for tickets and unknown kinds.
int32_t ShopCategoryOfKind(uint8_t kind);

// The six furniture lists from the master data's catalogue: an item is offered when its
// shop flag and price are both non-zero; owned counts from the save record. Each list is
// sorted by the items' order keys.
void BuildFurnitureGoods(std::vector<ShopGoods> (&lists)[kShopFurnitureCategories]);
// The two tickets appended to `list` (stock 99 until RefreshTicketStock).
void BuildTicketGoods(std::vector<ShopGoods>& list);
// Stock and held counts of the tickets from the save record; answers the record's money.
int64_t RefreshTicketStock(std::vector<ShopGoods>& list);
