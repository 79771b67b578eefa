// The survival run's weapon settings and player 0's six weapon slots: the rows read by type
// and level, giving and raising weapons, the cooldowns, the maximum levels and the level-up
// candidates, with techniques and the play sub-phase given by the test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "support/SurvivalTestSupport.h"

namespace {

using json = nlohmann::json;

// All rows share these values, some of them too large for their field on purpose: attack 70000
// becomes 4464, knockback 258 becomes 2, and freq 55.9 loses its fraction.
json WeaponRow(const char* type, int32_t level, int32_t desc = 1)
{
    return {{"weapon_type", type}, {"level", level},     {"attack", 70000}, {"freq", 55.9},   {"speed", 12.5},
            {"duration", 90},      {"knockback", 258},   {"shots_num", 2},  {"offset_y", 0.5}, {"offset_x", 0.25},
            {"size_z", 0.3},       {"size_y", 0.35},     {"size_x", 0.4},   {"size_sub_z", 1},  {"size_sub_y", 2},
            {"size_sub_x", 3},     {"effect_scale", 1.5}, {"desc", desc},   {"specif_param", -4}};
}

// Weapon data with techniques from a table and the play sub-phase on, logging the bullet
// pool's restarts.
struct Rig {
    SurvivalWeaponData weapons;
    std::map<int32_t, int32_t> techniques;
    bool play = true;
    std::vector<std::pair<int32_t, int32_t>> prepared;

    // The hooks capture `this`, so a Rig must stay where it was built; a copy's hooks would still
    // use the first one's members. Changes a test makes to `techniques` or `play` take effect at
    // the next call.
    Rig()
    {
        weapons.technique = [this](int32_t k, int32_t* value) {
            // A number that isn't in the table returns false and leaves `value` alone, as if the
            // player didn't have the technique.
            const auto it = techniques.find(k);
            if (it == techniques.end())
                return false;
            *value = it->second;
            return true;
        };
        weapons.inPlay = [this] { return play; };
        weapons.prepareWeapon = [this](int32_t kind, int32_t level) { prepared.emplace_back(kind, level); };
    }
};

TEST(SurvivalWeaponData, RowsAreReadByTypeAndLevelAndCutToTheirFields)
{
    SurvivalWeaponData weapons;
    // Three of the seven rows are kept. LASER has the levels 0 and 16, just outside the range, and
    // "ROCKET" and the empty name match no type; these four are dropped without a fault.
    weapons.Load(json::array({WeaponRow("GRENADE", 3, 7), WeaponRow("DRONE_H", 15, 123), WeaponRow("LASER", 0),
                              WeaponRow("LASER", 16), WeaponRow("ROCKET", 1), WeaponRow("", 1), WeaponRow("BALL", 2, -5)})
                     .dump()
                     .c_str());
    const WeaponSettingRow* r = weapons.GetWeaponRow(kWeaponGrenade, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->attack, 70000 & 0xFFFF) << "cut to 16 bits";
    EXPECT_EQ(r->freq, 55) << "truncated";
    EXPECT_EQ(r->knockback, 2) << "cut to 8 bits";
    EXPECT_EQ(r->shots_num, 2);
    EXPECT_FLOAT_EQ(r->speed, 12.5f);
    EXPECT_FLOAT_EQ(r->offset_x, 0.25f);
    EXPECT_FLOAT_EQ(r->size_y, 0.35f);
    EXPECT_FLOAT_EQ(r->size_sub_x, 3.0f);
    EXPECT_FLOAT_EQ(r->effect_scale, 1.5f);
    EXPECT_EQ(r->specif_param, -4);
    // The number is filled with zeros to three characters. A minus sign counts as one of them, so
    // -5 becomes "-05".
    EXPECT_STREQ(r->desc, "DUNEX_WEAPONDetails_007");
    EXPECT_STREQ(weapons.GetWeaponRow(kWeaponDroneH, 15)->desc, "DUNEX_WEAPONDetails_123");
    EXPECT_STREQ(weapons.GetWeaponRow(kWeaponBall, 2)->desc, "DUNEX_WEAPONDetails_-05");
    // A level outside 1..15 and an unknown or empty type are skipped; rows without an element
    // stay zero.
    for (int32_t level = 1; level <= kWeaponLevelMax; ++level)
        EXPECT_EQ(weapons.GetWeaponRow(kWeaponLaser, level)->attack, 0) << level;
    EXPECT_EQ(weapons.GetWeaponRow(kWeaponGrenade, 0), nullptr);
    EXPECT_EQ(weapons.GetWeaponRow(kWeaponGrenade, 16), nullptr);
    EXPECT_EQ(weapons.GetWeaponRow(kWeaponNone, 1), nullptr);
    EXPECT_EQ(weapons.GetWeaponRow(13, 1), nullptr);
    // A later element of the same type and level replaces the row.
    weapons.Load(json::array({WeaponRow("GRENADE", 3, 9)}).dump().c_str());
    EXPECT_STREQ(weapons.GetWeaponRow(kWeaponGrenade, 3)->desc, "DUNEX_WEAPONDetails_009");
}

TEST(SurvivalWeaponData, ADescOfMoreThanThreeCharactersOrAFaultyRowIsADataError)
{
    // Both numbers need four characters, the shortest that no longer fit: 1000 by its digits, -100
    // by its sign.
    for (int32_t desc : {1000, -100}) {
        SurvivalWeaponData weapons;
        const std::string error =
            survival_test::ErrorOf([&] { weapons.Load(json::array({WeaponRow("BLADE", 1, desc)}).dump().c_str()); });
        EXPECT_NE(error.find("\"desc\""), std::string::npos) << desc << ": " << error;
    }
    json missing = WeaponRow("BLADE", 1);
    // One absent key is enough to refuse the row, and the message names that key.
    missing.erase("size_sub_y");
    SurvivalWeaponData weapons;
    const std::string error = survival_test::ErrorOf([&] { weapons.Load(json::array({missing}).dump().c_str()); });
    EXPECT_NE(error.find("size_sub_y"), std::string::npos) << error;
    json number = WeaponRow("BLADE", 1);
    number["weapon_type"] = 3;
    EXPECT_NE(survival_test::ErrorOf([&] { weapons.Load(json::array({number}).dump().c_str()); }).find("string"),
              std::string::npos);
    SurvivalWeaponData none;
    none.Load(json::array({WeaponRow("BLADE", 1)}).dump().c_str());
    none.Load(R"({"weapon_type": "BLADE", "level": 1, "attack": 5})");
    // 4464 is the 70000 of the first load cut to 16 bits. Had the object been read as a row, the
    // attack would be 5.
    EXPECT_EQ(none.GetWeaponRow(kWeaponBlade, 1)->attack, 4464) << "a root that is no array reads nothing";
}

TEST(SurvivalWeaponData, WeaponsFillTheSlotsInOrderAndRiseALevelAtATime)
{
    Rig rig;
    SurvivalWeaponData& w = rig.weapons;
    // The first call puts the type into the first free slot at level 1, and a further call for a
    // held type raises its level by one.
    w.AddWeapon(kWeaponWaterShot);
    EXPECT_EQ(w.GetSlotWeapon(0), kWeaponWaterShot);
    EXPECT_EQ(w.GetWeaponLevel(kWeaponWaterShot), 1);
    w.AddWeapon(kWeaponWaterShot);
    EXPECT_EQ(w.GetWeaponLevel(kWeaponWaterShot), 2);
    EXPECT_EQ(w.GetCooldown(kWeaponWaterShot), 0);
    // Five more types fill the remaining slots, so the last one is at index 5.
    for (int32_t t : {kWeaponDroneS, kWeaponDroneH, kWeaponBlade, kWeaponLaser, kWeaponBall})
        w.AddWeapon(t);
    EXPECT_EQ(w.GetSlotWeapon(5), kWeaponBall);
    EXPECT_EQ(w.GetSlotWeapon(6), kWeaponNone);
    EXPECT_EQ(w.GetSlotWeapon(-1), kWeaponNone);
    // A seventh type changes nothing and restarts its kind at level 0.
    w.AddWeapon(kWeaponMissile);
    EXPECT_EQ(w.GetWeaponLevel(kWeaponMissile), 0);
    // Each pair is a bullet kind and a level. The second drone is type 12 but kind 13, and the
    // last pair comes from the weapon that found no slot.
    const std::vector<std::pair<int32_t, int32_t>> prepared = {{1, 1},  {1, 2}, {11, 1}, {13, 1},
                                                               {3, 1},  {8, 1}, {4, 1},  {10, 0}};
    EXPECT_EQ(rig.prepared, prepared) << "the bullet kind of each type and its level";
    // Level 15 is the top.
    for (int32_t i = 0; i < 20; ++i)
        w.AddWeapon(kWeaponBlade);
    EXPECT_EQ(w.GetWeaponLevel(kWeaponBlade), kWeaponLevelMax);
    EXPECT_EQ(rig.prepared.back(), (std::pair<int32_t, int32_t>{3, 15}));
    w.AddWeapon(kWeaponNone);
    w.AddWeapon(13);
    EXPECT_EQ(rig.prepared.size(), prepared.size() + 20) << "no type, nothing to restart";
}

TEST(SurvivalWeaponData, TheBulletKindOfEachType)
{
    // A type from 1 to 11 is its own kind and 12 becomes 13. What lies outside, 0, 13, -1 and 100
    // here, falls back to kind 1.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},  {1, 1},  {2, 2},   {7, 7},  {11, 11},
                                                 {12, 13}, {13, 1}, {-1, 1}, {100, 1}};
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(GetBulletKindOfWeapon(type), kind) << type;
}

TEST(SurvivalWeaponData, TheBurstCounterStartsFromTheVolleyTechniquesColumn)
{
    struct Case {
        int32_t type;
        int32_t value;  // technique 14's value; 0 none
        int32_t burst;
    };
    // The value picks one of three columns: for the water shot 1, 2 and 3 give 8, 5 and 3. A value
    // above 3 uses the last column, and without the technique the first one counts.
    const Case cases[] = {{kWeaponWaterShot, 1, 8}, {kWeaponWaterShot, 2, 5}, {kWeaponWaterShot, 3, 3},
                          {kWeaponWaterShot, 9, 3}, {kWeaponWaterShot, 0, 8}, {kWeaponBlade, 2, 7},
                          {kWeaponThunder, 3, 1},   {kWeaponSatellite, 1, 0}, {kWeaponDroneH, 1, 5}};
    for (const Case& c : cases) {
        // A new rig for each case, since a second AddWeapon on the same data would raise the
        // weapon instead of starting it.
        Rig rig;
        if (c.value != 0)
            rig.techniques[14] = c.value;
        rig.weapons.AddWeapon(c.type);
        EXPECT_EQ(rig.weapons.GetBurstCounter(c.type), c.burst) << c.type << " with " << c.value;
    }
}

TEST(SurvivalWeaponData, CooldownsCountDownInPlayOnly)
{
    Rig rig;
    SurvivalWeaponData& w = rig.weapons;
    // Nothing fires in this test, so the cooldown starts at 0 and the ticks must leave it there.
    w.AddWeapon(kWeaponGrenade);
    EXPECT_FLOAT_EQ(w.GetCooldownRate(kWeaponGrenade), 0.0f) << "no volley yet";
    EXPECT_FLOAT_EQ(w.GetCooldownRate(kWeaponBlade), 0.0f) << "not held";
    w.TickCooldowns();
    EXPECT_EQ(w.GetCooldown(kWeaponGrenade), 0) << "never below 0";
    rig.play = false;
    w.TickCooldowns();
    EXPECT_EQ(w.GetCooldown(kWeaponGrenade), 0);
    // Here the hooks are left empty, and both adding a weapon and ticking have to cope with that.
    SurvivalWeaponData bare;
    bare.AddWeapon(kWeaponGrenade);
    bare.TickCooldowns();
    EXPECT_EQ(bare.GetWeaponLevel(kWeaponGrenade), 1) << "without hooks: no play, no techniques";
}

TEST(SurvivalWeaponData, TheMaximumLevelAndTheLevelUpsCandidates)
{
    Rig rig;
    SurvivalWeaponData& w = rig.weapons;
    // The base is 10 and the technique's value is added to it: 10 + 3 = 13.
    EXPECT_EQ(w.GetMaxWeaponLevel(kWeaponWaterShot), 10);
    rig.techniques[31] = 3;
    EXPECT_EQ(w.GetMaxWeaponLevel(kWeaponWaterShot), 13);
    rig.techniques[42] = 9;
    EXPECT_EQ(w.GetMaxWeaponLevel(kWeaponDroneH), 15) << "at most 15";
    EXPECT_EQ(w.GetMaxWeaponLevel(kWeaponNone), 10);
    // Type none also reports a maximum of 10, so the offer has to refuse it by its type and not by
    // comparing levels.
    EXPECT_FALSE(w.CanOffer(kWeaponNone));
    for (int32_t i = 0; i < 10; ++i)
        w.AddWeapon(kWeaponWaterShot);
    EXPECT_EQ(w.GetWeaponLevel(kWeaponWaterShot), 10);
    EXPECT_TRUE(w.CanOffer(kWeaponWaterShot)) << "below 13 with technique 31 of 3";
    // The maximum falls back to 10. Technique 42 is still set, so it doesn't raise the water shot.
    rig.techniques.erase(31);
    EXPECT_FALSE(w.CanOffer(kWeaponWaterShot)) << "at 10 without it";

    // The 99 must be gone afterwards: the call replaces the list and doesn't add to it.
    std::vector<int32_t> list = {99};
    w.ListLevelUpChoices(list, false);
    EXPECT_EQ(list, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "a free slot: every new type";
    // With true the free slots are ignored and just the held types are looked at.
    w.ListLevelUpChoices(list, true);
    EXPECT_TRUE(list.empty()) << "the one held type is at its maximum";
    // With the water shot these make six, so no slot is left. It is missing from the list below
    // because it is at its maximum, while the five new ones are at level 1.
    for (int32_t t : {kWeaponGrenade, kWeaponBlade, kWeaponBall, kWeaponThunder, kWeaponBarrier})
        w.AddWeapon(t);
    w.ListLevelUpChoices(list, false);
    EXPECT_EQ(list, (std::vector<int32_t>{2, 3, 4, 5, 6})) << "no free slot: the held types that can rise";
}

}  // namespace
