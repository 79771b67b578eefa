#pragma once
// The survival run's weapons: the setting rows of "sv_weapon_setting.json" (twelve weapon
// types, levels 1..15) and player 0's six weapon slots. A slot holds a type, its level, its
// cooldown, the cooldown its last volley set (the gauge's full scale) and its burst counter;
// slots fill from slot 0 upward and a type is held once. The run's manager owns it; the
// survival rule gives the first weapon, the level-up choice the others.
//
// What the weapons read of the match (player 0's techniques, the play sub-phase) and the
// bullet pool's restart of a weapon's persistent bullets come through the hooks below, so
// that the data runs the same in the match and in tests.
#include <cstdint>
#include <functional>
#include <vector>

#include "TZSrc/Survival/SurvivalCourseServices.h"

enum WeaponType : int32_t {
    kWeaponNone = 0,
    kWeaponWaterShot = 1,
    kWeaponGrenade = 2,
    kWeaponBlade = 3,
    kWeaponBall = 4,
    kWeaponThunder = 5,
    kWeaponBarrier = 6,
    kWeaponSatellite = 7,
    kWeaponLaser = 8,
    kWeapon3Way = 9,
    kWeaponMissile = 10,
    kWeaponDroneS = 11,
    kWeaponDroneH = 12,
};
constexpr int32_t kWeaponTypeCount = 13;  // type 0 (none) and types 1..12
constexpr int32_t kWeaponLevelMax = 15;
constexpr int32_t kWeaponSlotCount = 6;

struct WeaponSettingRow {
    uint16_t attack = 0;
    uint16_t freq = 0;
    float speed = 0.0f;
    uint16_t duration = 0;
    uint8_t knockback = 0;
    uint8_t shots_num = 0;
    float offset_x = 0.0f, offset_y = 0.0f;
    float size_x = 0.0f, size_y = 0.0f, size_z = 0.0f;
    float size_sub_x = 0.0f, size_sub_y = 0.0f, size_sub_z = 0.0f;
    float effect_scale = 0.0f;
    char desc[32] = {};  // the HUD's description text id
    int32_t specif_param = 0;
};

// The first bullet kind a weapon type fires: types 1..11 their own number, type 12 kind 13,
// any other value kind 1.
int32_t GetBulletKindOfWeapon(int32_t type);

class SurvivalWeaponData {
public:
    // Reads "sv_weapon_setting.json"; faults throw (SurvivalJson.h), a "desc" above 999 or
    // below -99 among them. A root that is not an array reads nothing.
    void Load(const char* text);

    // Gives the weapon type or raises the held one by a level (at most 15, its cooldown back
    // to 0); six other types held: nothing. Then the bullet pool restarts the type's
    // persistent bullets at the level now held (0 when it is not).
    void AddWeapon(int32_t type);
    // Counts the slots' cooldowns down, in the play sub-phase only.
    void TickCooldowns();
    // Fires every ready slot from slot 0 (player 0's character calls it each frame it may
    // attack): a barrier or satellites while one of that kind flies wait; a volley takes
    // free bullets one by one and the whole firing ends at the first that is not free.
    void FireWeapons();
    // Sets up one bullet of a volley from the row and player 0 (position, box, attack,
    // knockback, speed, power, life), writes the slot's cooldown and fires it.
    void FireShot(game_BulletObject& bullet, int32_t type, int32_t level, const WeaponSettingRow& row,
                  int32_t& cooldown, int32_t volley);

    // The row of type 1..12 and level 1..15; null otherwise.
    const WeaponSettingRow* GetWeaponRow(int32_t type, int32_t level) const;
    // The type in slot 0..5; 0 outside.
    int32_t GetSlotWeapon(int32_t index) const;
    // The level, cooldown and burst counter of the slot holding the type; 0 when not held.
    int32_t GetWeaponLevel(int32_t type) const;
    int32_t GetCooldown(int32_t type) const;
    int32_t GetBurstCounter(int32_t type) const;
    // Cooldown over full cooldown, within 0..1; 0 when not held or the full cooldown is 0.
    float GetCooldownRate(int32_t type) const;
    // min(10 + the value of technique 30 + type, 15).
    int32_t GetMaxWeaponLevel(int32_t type) const;
    // A type the level-up may offer: not 0, not held at its maximum level.
    bool CanOffer(int32_t type) const;
    // The level-up's candidates: the held types that can be offered when only upgrades are
    // asked for or no slot is free, else every type 1..12 that can be offered.
    void ListLevelUpChoices(std::vector<int32_t>& list, bool upgradesOnly) const;

    // Player 0's technique k: true with its value (none: no technique).
    std::function<bool(int32_t technique, int32_t* value)> technique;
    // The match sequence is in its play sub-phase (none: never).
    std::function<bool()> inPlay;
    // The bullet pool restarts the persistent bullets of a kind at a level (none: nothing).
    std::function<void(int32_t kind, int32_t level)> prepareWeapon;
    // The pool the volleys take their bullets from (none: nothing fires).
    game_BulletObjectManager* bullets = nullptr;
    // Player 0: its position and power (false: no player), and the frames between two
    // volleys of a weapon of that freq (its fire interval).
    std::function<bool(float position[3], int32_t* power)> shooter;
    std::function<int32_t(int32_t freq)> fireInterval;

private:
    int32_t SlotOf(int32_t type) const;
    int32_t Technique(int32_t k) const;
    bool HasTechnique(int32_t k, int32_t* value) const;

    WeaponSettingRow m_rows[kWeaponTypeCount][kWeaponLevelMax] = {};
    int32_t m_type[kWeaponSlotCount] = {};
    int32_t m_level[kWeaponSlotCount] = {};
    int32_t m_cooldown[kWeaponSlotCount] = {};
    int32_t m_fullCooldown[kWeaponSlotCount] = {};
    int32_t m_burst[kWeaponSlotCount] = {};
};
