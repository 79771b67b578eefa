#pragma once
// The survival run's weapon data, whose rules come with the survival weapons: the run
// manager creates it now, and until they arrive it holds nothing and its step has nothing
// to do.
#include <cstdint>

// The six weapon slots and the weapon setting rows.
class SurvivalWeaponData {
public:
    // "sv_weapon_setting.json": its rows are read once the weapons are part of the run.
    void Load(const char* text) { (void)text; }
    // Counts the slot cooldowns down (no slot is filled yet).
    void TickCooldowns() {}
};
