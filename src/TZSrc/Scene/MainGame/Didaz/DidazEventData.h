#pragma once
// The eating race's event data, read from "DidazEventData.json" once per match:
//
//   {"ScenarioList": [...], "DropFoodTableList": [...], "DropAreaTableList": [...],
//    "ComboList": [...]}
//
// Scenarios are named timelines of timed events (Drop dishes onto the food cart, SpeedUp
// eating, Announce) with a weighted draw of the scenario that follows; food tables and area
// tables are weighted lists a drop draws from; combos are patterns over the newest dishes of
// a plate stack. Strings of the enum tables (event type, attribute, delivery, area, announce,
// dish) that name no row take the table's first row; numbers accept integers, floats
// (truncated toward zero) and booleans; strings and booleans only their own type. A missing
// required key or a wrong type is a fatal report naming the file and the JSON library's
// text, and the data stays empty. Every draw is GetRandRange on stream 1.
//
// Dish kinds: 0..42 dishes (five categories of ten, the specials 40..42), 43..47 empty dish
// of a category, 48 empty plate, 49..53 eaten set of a category, 54 none, 55..58 any dish of
// attribute Hot, Ice, Spicy, Sweet, 59..63 any dish of a category, 64 any dish.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace didaz {

constexpr uint8_t kKindNinjinHamburg = 40;
constexpr uint8_t kKindYarukiUpSweets = 41;
constexpr uint8_t kKindNinjinYamamori = 42;
constexpr uint8_t kKindEmptyPlate = 48;
constexpr uint8_t kKindNone = 54;
constexpr uint8_t kKindAnyHot = 55;
constexpr uint8_t kKindAnySweet = 58;
constexpr uint8_t kKindWashokuAny = 59;
constexpr uint8_t kKindSpecialAny = 63;
constexpr uint8_t kKindAny = 64;

constexpr uint8_t kAttrNone = 0;
constexpr uint8_t kAttrHot = 1;
constexpr uint8_t kAttrIce = 2;
constexpr uint8_t kAttrSpicy = 4;
constexpr uint8_t kAttrSweet = 8;
constexpr uint8_t kAttrAny = 128;

constexpr uint8_t kEventDrop = 0;
constexpr uint8_t kEventSpeedUp = 1;
constexpr uint8_t kEventAnnounce = 2;
constexpr uint8_t kEventNone = 3;

// The announcement kind that names none (an event without "Announce").
constexpr uint8_t kNoAnnouncement = 20;
constexpr uint8_t kAreaAll = 15;
constexpr uint8_t kAreaLast = 16;
constexpr uint8_t kAreaPenult = 17;

// The category code of a kind: 59..63 for real dishes, 64 for anything else.
int32_t GetFoodCategory(int32_t kind);

} // namespace didaz

struct DidazEvent {
    uint8_t type = didaz::kEventNone;
    int32_t time = 0;
    int32_t drop = 0;
    int32_t speed = 0;
    uint8_t deliver = 0;
    uint8_t announce = didaz::kNoAnnouncement;
    int32_t dispTime = 0;
    int32_t defaultTime = 0;
    int32_t cartSpeed = 100;
    std::string areaTable;
    std::string foodTable;
};

struct DidazNextScenario {
    std::string name;
    int32_t weight = 100;
};

struct DidazScenario {
    std::string name;
    int32_t nextChangeTime = 60;
    std::vector<DidazEvent> events;
    std::vector<DidazNextScenario> next;
};

struct DidazDropEntry {
    uint8_t isFood = 0;
    uint8_t kind = didaz::kKindNone;
    uint8_t attribute = 0;  // a food entry: the dish kind is in `kind`; an area entry: the pattern
    int32_t weight = 100;
};

struct DidazDropTable {
    std::string name;
    std::vector<DidazDropEntry> entries;
};

struct DidazLaneElement {
    uint8_t food = didaz::kKindNone;
    uint8_t attribute = 0;
};

struct DidazCombo {
    std::string name;
    int32_t points = 0;
    bool randomOrder = false;
    bool permitSameAny = false;
    std::vector<DidazLaneElement> lane;
};

struct DidazAttributeList {
    uint8_t bit = 0;
    std::vector<uint8_t> kinds;
};

class DidazEventData {
public:
    DidazEventData() { Clear(); }

    // Clears, then reads `size` bytes of text (nothing more with null). False after a fatal
    // report (the file is refused and the data stays cleared).
    bool Load(const char* text, size_t size);
    void Clear();

    const DidazScenario* FindScenario(const std::string& name) const;
    const DidazScenario* PickNextScenario(const DidazScenario& scenario) const;
    int32_t PickFood(const std::string& table) const;
    int32_t PickArea(const std::string& table) const;
    int32_t GetAttributeBits(int32_t kind) const;
    int32_t PickFoodWithAttribute(int32_t bit) const;

    std::vector<DidazScenario> scenarios;
    std::vector<DidazDropTable> foodTables;
    std::vector<DidazDropTable> areaTables;  // entry.attribute holds the area pattern
    std::vector<DidazCombo> combos;
    DidazAttributeList attributes[4];
};
