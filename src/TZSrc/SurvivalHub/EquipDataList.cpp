/*
 * Filters, sorts, searches and prunes a linked list of copied equipment entries. Filter and Items
 * build new containers and leave their source alone, while the sorts and RemoveIf change the list
 * they are given.
 */
#include "TZSrc/SurvivalHub/EquipDataList.h"

#include <algorithm>

EquipDataList EquipDataList::Filter(const EquipDataList& list, const std::vector<EQ_RARITY>& rarities,
                                    const std::vector<EQ_ABILITY>& abilities)
{
    EquipDataList passed;
    for (const Entry& entry : list)
        if (OwnedEquipmentList::PassesNarrowing(entry.equipment, rarities, abilities))
            passed.Add(entry);
    return passed;
}

void EquipDataList::SortBy(EquipDataList& list, const Less& less)
{
    // std::list::sort is a merge sort that relinks nodes and keeps equal entries in order.
    list.m_entries.sort([&](const Entry& a, const Entry& b) { return less(a, b); });
}

void EquipDataList::Sort(EquipDataList& list, int32_t type, int32_t order)
{
    // The list's own order stands for the order of acquisition, so there is no key to compare.
    // Reversing is relative: a second descending call turns the list back.
    if (type == kSortAcquired) {
        if (order == kSortDescending)
            list.m_entries.reverse();
        return;
    }
    if (type < kSortRarity || type > kSortFavouritesFirst)
        return;
    using Owned = OwnedEquipmentList;
    if (order == kSortAscending)
        SortBy(list, [type](const Entry& a, const Entry& b) {
            return Owned::SortKeyOf(a.equipment, type) < Owned::SortKeyOf(b.equipment, type);
        });
    else
        SortBy(list, [type](const Entry& a, const Entry& b) {
            // Compares with > instead of reversing an ascending sort, which would also reverse
            // equal entries. Keys 2a, 1, 2b become 2a, 2b, 1.
            return Owned::SortKeyOf(a.equipment, type) > Owned::SortKeyOf(b.equipment, type);
        });
}

EquipDataList::Entry* EquipDataList::FindBySerial(uint32_t serial)
{
    for (Entry& entry : m_entries)
        if (entry.equipment.serial == serial)
            return &entry;
    return nullptr;
}

void EquipDataList::RemoveIf(const std::function<bool(const Entry&)>& drop,
                             const std::function<void(const Entry&)>& removed)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (drop(*it)) {
            // The callback is optional, and calling an empty std::function would throw.
            if (removed)
                removed(*it);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<Survival_Equipment> EquipDataList::Items() const
{
    std::vector<Survival_Equipment> items;
    for (const Entry& entry : m_entries)
        items.push_back(entry.equipment);
    return items;
}
