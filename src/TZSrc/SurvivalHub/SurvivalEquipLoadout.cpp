/*
 * Keeps the worn items and works out what they add up to. SetEquip is the path for changes: it
 * updates the flags and the slot, then reports freshly computed totals through the callback. The
 * calculations take a set of slots as an argument, so the current totals pass in the items ordered
 * by part, and the previews pass in a copy with one position replaced, leaving m_slots and the
 * flags untouched. ComputeShownStatus finally runs sums and techniques through the equipment
 * tables.
 */
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"

#include <algorithm>

#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

// The merge keeps at most five items of three techniques; room for every technique id.
constexpr size_t kAbilityReserve = 129;

// Only the first four values are added to; the fifth keeps whatever the caller's status holds.
void AddItemStatus(SurvivalUI::Status& status, const Survival_Equipment& item, const game_EquipmentData* tables)
{
    for (int32_t k = 0; k < 4; ++k)
        status.values[k] += SurvivalEquipLoadout::EnhancedStat(item, tables, k);
}

} // namespace

// Takes the slots as they are: no equipped flag is touched, and the callback first runs when
// SetEquip changes a slot.
SurvivalEquipLoadout::SurvivalEquipLoadout(const Slots& slots, OnChanged onChanged, const game_EquipmentData* tables)
    : m_slots(slots), m_onChanged(std::move(onChanged)), m_tables(tables)
{
}

uint16_t SurvivalEquipLoadout::EnhancedStat(const Survival_Equipment& item, const game_EquipmentData* tables,
                                            int32_t k)
{
    const uint16_t stats[4] = {item.speed, item.stamina, item.power, item.guts};
    if (k < 0 || k > 3)
        return 0;
    const EnhanceParam* row = tables != nullptr ? tables->FindEnhance(uint8_t(item.enhanceLevel), item.rarity) : nullptr;
    // One row, found by enhance level and rarity, gives the same bonus to each stat that is not 0:
    // with a bonus of 5, a stat of 30 becomes 35 and a stat of 0 stays 0.
    if (row == nullptr || stats[k] == 0)
        return stats[k];
    return uint16_t(stats[k] + row->enhance_status);
}

uint32_t SurvivalEquipLoadout::MaxLevelOf(const game_EquipmentData* tables, uint8_t technique)
{
    const TechniqueParam* row = tables != nullptr ? tables->FindTechnique(technique) : nullptr;
    return row != nullptr ? row->max_lv : 0u;
}

void SurvivalEquipLoadout::SetEquip(Survival_Equipment* item, uint8_t position)
{
    // position must be below kPositions, as it indexes the array unchecked. The comparison is by
    // pointer, unlike IsEquippedAt, so another copy with the same serial does replace the worn
    // one.
    Survival_Equipment*& slot = m_slots[position];
    if (slot == item)
        return;
    if (slot != nullptr)
        slot->ClearEquipped();
    slot = item;
    if (item != nullptr)
        item->MarkEquipped();
    // Comes last because all three arguments are computed from m_slots, which must already hold
    // the new item.
    if (m_onChanged)
        m_onChanged(OrderByPart(), GetTotalStatus(), GetAbilities());
}

bool SurvivalEquipLoadout::IsEquippedAt(const Survival_Equipment* item, uint8_t position) const
{
    return item != nullptr && position < kPositions && m_slots[position] != nullptr &&
           m_slots[position]->serial == item->serial;
}

SurvivalEquipLoadout::Slots SurvivalEquipLoadout::OrderByPart() const
{
    Slots ordered{};
    // An item whose part is outside the five positions is left out, and of two items with the same
    // part the one in the later slot wins. The current totals count only what remains here.
    for (Survival_Equipment* item : m_slots)
        if (item != nullptr && item->part < kPositions)
            ordered[item->part] = item;
    return ordered;
}

SurvivalEquipLoadout::Slots SurvivalEquipLoadout::With(Survival_Equipment* item, uint8_t position) const
{
    // Copies the pointers, not the items, so both sets refer to the same equipment.
    Slots slots = m_slots;
    slots[position] = item;
    return slots;
}

SurvivalUI::Status SurvivalEquipLoadout::GetTotalStatusOf(const Slots& items) const
{
    SurvivalUI::Status status;
    for (const Survival_Equipment* item : items)
        if (item != nullptr)
            AddItemStatus(status, *item, m_tables);
    return status;
}

SurvivalUI::Status SurvivalEquipLoadout::GetTotalStatusWith(Survival_Equipment* item, uint8_t position) const
{
    return GetTotalStatusOf(With(item, position));
}

std::vector<AbilityData> SurvivalEquipLoadout::GetAbilitiesOf(const Slots& items) const
{
    std::vector<AbilityData> merged;
    merged.reserve(kAbilityReserve);
    for (const Survival_Equipment* item : items)
        for (const AbilityData& own : GetAbilitiesOfItem(item)) {
            // Levels of the same technique add up across items: level 2 on one and level 3 on
            // another become a single entry of level 5. The sum is not capped here.
            auto found = std::find_if(merged.begin(), merged.end(),
                                      [&](const AbilityData& a) { return a.ability == own.ability; });
            if (found != merged.end())
                found->level = uint8_t(found->level + own.level);
            else
                merged.push_back(own);
        }
    // The sort by id settles ties, because the stable sort after it keeps that order among equal
    // effective levels. With a maximum of 5, summed levels 9 and 5 tie and the lower id comes
    // first; the entries themselves still hold 9 and 5.
    std::sort(merged.begin(), merged.end(), [](const AbilityData& a, const AbilityData& b) { return a.ability < b.ability; });
    auto effective = [this](const AbilityData& a) { return std::min<uint32_t>(a.level, MaxLevelOf(m_tables, a.ability)); };
    std::stable_sort(merged.begin(), merged.end(),
                     [&](const AbilityData& a, const AbilityData& b) { return effective(a) > effective(b); });
    return merged;
}

std::vector<AbilityData> SurvivalEquipLoadout::GetAbilitiesWith(Survival_Equipment* item, uint8_t position) const
{
    return GetAbilitiesOf(With(item, position));
}

std::vector<AbilityData> SurvivalEquipLoadout::GetAbilitiesOfItem(const Survival_Equipment* item)
{
    std::vector<AbilityData> own;
    if (item == nullptr)
        return own;
    // A slot after an empty one is not looked at.
    for (int32_t s = 0; s < 3 && item->techniques[s] != 0; ++s)
        own.push_back({item->techniques[s], item->techniqueLevels[s]});
    return own;
}

SurvivalUI::Status ComputeShownStatus(const game_EquipmentData& tables, const SurvivalUI::Status& sums,
                                      const std::vector<AbilityData>& abilities)
{
    uint32_t base[5];
    for (int32_t i = 0; i < 5; ++i)
        base[i] = uint32_t(sums.values[i]);
    std::vector<std::pair<uint8_t, uint8_t>> techniques;
    techniques.reserve(abilities.size());
    // Levels are handed over as the caller summed them, without a cap at the technique's maximum.
    for (const AbilityData& a : abilities)
        techniques.emplace_back(a.ability, a.level);
    const EquipmentStatus computed = tables.ComputeStatus(base, techniques);
    SurvivalUI::Status shown;
    for (int32_t i = 0; i < 5; ++i)
        shown.values[i] = int32_t(computed.values[i]);
    return shown;
}
