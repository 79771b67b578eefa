#pragma once
// The entries of the after-run screens' lists (obtained equipment, sell): each a copy of an
// equipment item with two flags of the screen's own, kept in a list in their order. The
// screens narrow a list by rarity and technique and order it by the sort window's key and
// direction or by a fixed comparison; unlike the owned list's sort, these sorts are stable
// (entries of equal keys keep their order).
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"

namespace Survival::Result {
struct EquipData {
    Survival_Equipment equipment;
    // Obtained-equipment screen: the item stays with the player; sell screen: it is sold.
    uint8_t marked = 0;
    // The item's favourite flag when the entry was made.
    uint8_t favouriteAtStart = 0;

    EquipData() = default;
    // A fresh entry: not marked, the favourite flag noted.
    explicit EquipData(const Survival_Equipment& item) : equipment(item), favouriteAtStart(item.favorite) {}
};
} // namespace Survival::Result

class EquipDataList {
public:
    using Entry = Survival::Result::EquipData;
    using Less = std::function<bool(const Entry& a, const Entry& b)>;

    // The entries that pass both lists (an empty list passes all), copied in their order: a
    // rarity value n selects rarity n - 1, an ability value a technique in any slot.
    static EquipDataList Filter(const EquipDataList& list, const std::vector<EQ_RARITY>& rarities,
                                const std::vector<EQ_ABILITY>& abilities);
    // By the sort window's key, stably. Key 0 keeps the order, reversed only for order 1; the
    // other keys go larger first for any order but 0; key 7 puts favourites last in order 0.
    static void Sort(EquipDataList& list, int32_t type, int32_t order);
    // Stably by `less` (a goes before b).
    static void SortBy(EquipDataList& list, const Less& less);
    static bool PartAscending(const Entry& a, const Entry& b) { return a.equipment.part < b.equipment.part; }
    static bool FavouritesFirst(const Entry& a, const Entry& b) { return a.equipment.favorite && !b.equipment.favorite; }
    static bool EquippedFirst(const Entry& a, const Entry& b) { return a.equipment.equipped && !b.equipment.equipped; }

    void Add(const Entry& entry) { m_entries.push_back(entry); }
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    // The first entry whose item has that serial (null: none).
    Entry* FindBySerial(uint32_t serial);
    // Removes every entry `drop` answers for, handing each to `removed` first (in order).
    void RemoveIf(const std::function<bool(const Entry&)>& drop, const std::function<void(const Entry&)>& removed = {});
    std::vector<Survival_Equipment> Items() const;

    std::list<Entry>::iterator begin() { return m_entries.begin(); }
    std::list<Entry>::iterator end() { return m_entries.end(); }
    std::list<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::list<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::list<Entry> m_entries;
};
