#pragma once
// The five equipment positions (HEAD, BODY, ARMS, BACK, FEET) that the equipment screens
// edit. The loadout keeps every worn item's equipped flag in step with its slot and, after
// every change, hands the new items, their summed status and their merged techniques to its
// change callback. It also answers what the status and the techniques would be with one
// position holding another item: the previews of the equipment list.
//
// The loadout owns neither the items (the owned list does) nor the tables.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class game_EquipmentData;
struct Survival_Equipment;

namespace SurvivalUI {
// Speed, stamina, power, guts and a fifth value no equipment changes.
struct Status {
    int32_t values[5] = {};
    bool operator==(const Status&) const = default;
};
} // namespace SurvivalUI

// A technique and its level summed over the items counted.
struct AbilityData {
    uint8_t ability = 0;
    uint8_t level = 0;
    bool operator==(const AbilityData&) const = default;
};

class SurvivalEquipLoadout {
public:
    static constexpr int32_t kPositions = 5;
    using Slots = std::array<Survival_Equipment*, kPositions>;
    using OnChanged = std::function<void(const Slots&, const SurvivalUI::Status&, const std::vector<AbilityData>&)>;

    SurvivalEquipLoadout() = default;
    SurvivalEquipLoadout(const Slots& slots, OnChanged onChanged, const game_EquipmentData* tables);

    // Wears the item (null: empties the position): the old item's flag cleared, the new one's
    // set, then the change callback. Nothing at all when the slot already holds this pointer.
    void SetEquip(Survival_Equipment* item, uint8_t position);
    Survival_Equipment* GetEquip(uint8_t position) const { return m_slots[position]; }
    // By serial, so another copy of the worn item counts; false outside the five positions.
    bool IsEquippedAt(const Survival_Equipment* item, uint8_t position) const;
    // Every worn item at the index of its own part byte.
    Slots OrderByPart() const;

    SurvivalUI::Status GetTotalStatus() const { return GetTotalStatusOf(OrderByPart()); }
    SurvivalUI::Status GetTotalStatusOf(const Slots& items) const;
    SurvivalUI::Status GetTotalStatusWith(Survival_Equipment* item, uint8_t position) const;

    // Merged (levels of one technique summed), by id, then by level capped at the
    // technique's highest level, highest first (a technique the tables lack counts as 0).
    std::vector<AbilityData> GetAbilities() const { return GetAbilitiesOf(OrderByPart()); }
    std::vector<AbilityData> GetAbilitiesOf(const Slots& items) const;
    std::vector<AbilityData> GetAbilitiesWith(Survival_Equipment* item, uint8_t position) const;
    // The item's own techniques in slot order, not merged; none for null.
    static std::vector<AbilityData> GetAbilitiesOfItem(const Survival_Equipment* item);

    // The enhanced stat k (0 speed, 1 stamina, 2 power, 3 guts): the power-up row's bonus
    // added unless the stat is 0; the plain stat without a row.
    static uint16_t EnhancedStat(const Survival_Equipment& item, const game_EquipmentData* tables, int32_t k);
    // The technique's highest level; 0 for one the tables lack.
    static uint32_t MaxLevelOf(const game_EquipmentData* tables, uint8_t technique);

    const game_EquipmentData* GetTables() const { return m_tables; }

private:
    Slots With(Survival_Equipment* item, uint8_t position) const;

    Slots m_slots{};
    OnChanged m_onChanged;
    const game_EquipmentData* m_tables = nullptr;
};

// The status the screens show for a loadout: the equipment tables' status rule over the sums
// and the techniques (the saved player rank included).
SurvivalUI::Status ComputeShownStatus(const game_EquipmentData& tables, const SurvivalUI::Status& sums,
                                      const std::vector<AbilityData>& abilities);
