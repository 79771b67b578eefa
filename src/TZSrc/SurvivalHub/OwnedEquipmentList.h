#pragma once
// The player's survival equipment: at most 100 items of each part (500 in all, exactly the
// save area), kept in acquisition order while the hub runs and stored in the save record.
// It holds two pending amounts (points and miles) that the selling screens raise; a store
// commits the points, writes the items and the obtained set (one bit per equipment id 0-255
// ever stored), requests a save and runs its continuation once no save is busy.
//
// An entry whose part byte is above 4 (an old or damaged save) is kept and stored back as it
// is, but belongs to no part: it is never worn, listed by part or counted against a cap.
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace SurvivalSave {
constexpr size_t kEquipmentOffset = 0x30048;
constexpr size_t kEquipmentCountOffset = 0x3377A;
constexpr size_t kObtainedSetOffset = 0x33780;
} // namespace SurvivalSave

// The sort keys of the equipment lists and their directions.
enum SortType : int32_t {
    kSortAcquired = 0,
    kSortRarity = 1,
    kSortTotal = 2,
    kSortSpeed = 3,
    kSortPower = 4,
    kSortStamina = 5,
    kSortGuts = 6,
    kSortFavouritesFirst = 7,
};
enum SortOrder : int32_t { kSortAscending = 0, kSortDescending = 1 };
// A rarity narrowing value n selects rarity n - 1; an ability narrowing value is a technique id.
using EQ_RARITY = uint8_t;
using EQ_ABILITY = uint8_t;

class OwnedEquipmentList : public ObservableDestroyTrigger {
public:
    using Items = std::vector<Survival_Equipment*>;

    static constexpr int32_t kParts = 5;
    static constexpr int32_t kPerPart = 100;
    static constexpr int32_t kCapacity = 500;
    using RemovedFn = std::function<void(uint16_t id, uint16_t enhanceLevel, uint8_t rarity)>;

    OwnedEquipmentList(RemovedFn onRemoved, std::function<void()> onPointsChanged,
                       std::function<void()> onMilesChanged, const game_EquipmentData* tables);
    ~OwnedEquipmentList() override;

    void LoadFromSave();
    // Each store keeps its own continuation; destroying the list ends the waits unrun.
    void StoreToSave(std::function<void()> onSaved);
    // All or none: false (nothing added) when a part would pass 100 or the list 500, or when
    // an item's serial is owned already or given twice.
    bool AddItems(const std::vector<Survival_Equipment>& items);
    void RemoveBySerial(uint32_t serial);
    Survival_Equipment* FindBySerial(uint32_t serial);
    // One per part (null for a part without a worn item); a later item of a part wins.
    std::vector<Survival_Equipment*> GetEquipped();
    std::vector<Survival_Equipment*> GetByPart(int32_t part);
    bool SetMySetBySerial(uint32_t serial, uint8_t index, bool on);

    // The items of the part that pass the narrowing, sorted.
    Items GetSortedFiltered(int32_t part, SortType type, SortOrder order, const std::vector<EQ_RARITY>& rarities,
                            const std::vector<EQ_ABILITY>& abilities);
    // Whether the item passes both lists (an empty list passes every item): a rarity value n
    // selects rarity n - 1, an ability value a technique in any slot.
    static bool PassesNarrowing(const Survival_Equipment& item, const std::vector<EQ_RARITY>& rarities,
                                const std::vector<EQ_ABILITY>& abilities);
    // The value a sort key orders the item by (rarity, total, one stat, the favourite flag);
    // 0 for the acquisition order and unknown keys.
    static uint32_t SortKeyOf(const Survival_Equipment& item, int32_t type);
    // The items that pass both lists (an empty list passes every item), in their order.
    static Items Filter(const Items& items, const std::vector<EQ_RARITY>& rarities,
                        const std::vector<EQ_ABILITY>& abilities);
    // Sorts in place, unstably: items of equal keys come in no particular order. Favourites
    // first ignores the order; an unknown key leaves the sequence as it is.
    static Items& Sort(Items& items, SortType type, SortOrder order);

    std::list<Survival_Equipment>::iterator begin() { return m_items.begin(); }
    std::list<Survival_Equipment>::iterator end() { return m_items.end(); }
    size_t GetCount() const { return m_items.size(); }

    int64_t pendingPoints = 0;
    int64_t pendingMiles = 0;
    std::function<void()> onPointsChanged;
    std::function<void()> onMilesChanged;

private:
    std::list<Survival_Equipment> m_items;
    RemovedFn m_onRemoved;
    const game_EquipmentData* m_tables;
};
