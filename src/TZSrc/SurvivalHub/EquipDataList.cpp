#include "TZSrc/SurvivalHub/EquipDataList.h"

#include <algorithm>

EquipDataList EquipDataList::Filter(const EquipDataList& list, const std::vector<EQ_RARITY>& rarities,
                                    const std::vector<EQ_ABILITY>& abilities)
{
    EquipDataList passed;
    for (const Entry& entry : list) {
        const Survival_Equipment& item = entry.equipment;
        const uint8_t rarityValue = uint8_t(item.rarity + 1);
        if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), rarityValue) == rarities.end())
            continue;
        if (!abilities.empty() &&
            std::none_of(std::begin(item.techniques), std::end(item.techniques), [&](uint8_t technique) {
                return std::find(abilities.begin(), abilities.end(), technique) != abilities.end();
            }))
            continue;
        passed.Add(entry);
    }
    return passed;
}

void EquipDataList::SortBy(EquipDataList& list, const Less& less)
{
    // std::list::sort is a merge sort that relinks nodes and keeps equal entries in order.
    list.m_entries.sort([&](const Entry& a, const Entry& b) { return less(a, b); });
}

void EquipDataList::Sort(EquipDataList& list, int32_t type, int32_t order)
{
    auto byKey = [&](auto key) {
        if (order == kSortAscending)
            SortBy(list, [&](const Entry& a, const Entry& b) { return key(a.equipment) < key(b.equipment); });
        else
            SortBy(list, [&](const Entry& a, const Entry& b) { return key(a.equipment) > key(b.equipment); });
    };
    auto stat = [](int32_t k) { return [k](const Survival_Equipment& i) { return uint32_t(i.GetStatus(k)); }; };
    switch (type) {
    case kSortAcquired:
        if (order == kSortDescending)
            list.m_entries.reverse();
        break;
    case kSortRarity: byKey([](const Survival_Equipment& i) { return uint32_t(i.rarity); }); break;
    case kSortTotal: byKey([](const Survival_Equipment& i) { return uint32_t(i.GetTotalStatus()); }); break;
    case kSortSpeed: byKey(stat(0)); break;
    case kSortPower: byKey(stat(2)); break;
    case kSortStamina: byKey(stat(1)); break;
    case kSortGuts: byKey(stat(3)); break;
    case kSortFavouritesFirst: byKey([](const Survival_Equipment& i) { return uint32_t(i.favorite); }); break;
    default: break;
    }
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
            if (removed)
                removed(*it);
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
