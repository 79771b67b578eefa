#pragma once
// The survival run's components whose rules come with the survival weapons, the course
// sections and the pick-ups: the run manager creates them now, and until those arrive they
// hold nothing and their steps have nothing to do.
#include <cstdint>

// The six weapon slots and the weapon setting rows.
class SurvivalWeaponData {
public:
    // "sv_weapon_setting.json": its rows are read once the weapons are part of the run.
    void Load(const char* text) { (void)text; }
    // Counts the slot cooldowns down (no slot is filled yet).
    void TickCooldowns() {}
};

// The danger level and the random-event state of the run's sections.
class SurvivalDangerState {
public:
    // The four files of the section builder, read once the sections are part of the run.
    void Load(const char* name, const char* text) { (void)name, (void)text; }
    void Reset() { dangerLevel = 1; }
    void SetDangerLevel(int32_t level) { dangerLevel = level; }
    int32_t GetDangerLevel() const { return dangerLevel; }

private:
    int32_t dangerLevel = 1;
};

// The 128 pick-up items the defeated enemies throw.
class SurvivalPickupPool {
public:
    void Init() {}
    void Update() {}
    void Release() {}
    void Draw() {}
    void ResetAll() {}
};
