#pragma once
// A small survival weapon table for the bullet tests: every type at levels 1..15 alike
// (attack 40, freq 30, speed 20, duration 60, one shot, offsets 0.3 and 0.5, box 0.4 x 0.3
// x 0.3, blast box 2 x 2 x 3, effect scale 1), with the values the cases turn on: the
// blade's delay 5, the grenade's blast scale 100, the satellites' radius 1 at speed 10 and
// three at level 1, the homing drone's steering 10.
#include <string>

#include <nlohmann/json.hpp>

#include "TZSrc/Survival/SurvivalWeaponData.h"

namespace survival_test {

inline const char* const kSmallTableTypes[] = {"WATERSHOT", "GRENADE",   "BLADE", "BALL",    "THUNDER", "BARRIER",
                                  "SATELLITE", "LASER",     "3WAY",  "MISSILE", "DRONE_S", "DRONE_H"};

// Every type at levels 1..15 alike, with the few values the cases turn on.
inline std::string SmallWeaponTable()
{
    nlohmann::json rows = nlohmann::json::array();
    for (int32_t t = 1; t <= 12; ++t) {
        for (int32_t level = 1; level <= 15; ++level) {
            int32_t shots = 1, param = 0, freq = 30;
            float speed = 20.0f;
            if (t == kWeaponBlade)
                param = 5;  // the swing's delay
            if (t == kWeaponGrenade)
                param = 100;
            if (t == kWeaponSatellite) {
                shots = level == 1 ? 3 : 1;
                param = 10;  // radius 1
                speed = 10.0f;
            }
            if (t == kWeaponDroneH)
                param = 10;
            rows.push_back({{"weapon_type", kSmallTableTypes[t - 1]}, {"level", level},   {"attack", 40},
                            {"freq", freq},                    {"speed", speed},   {"duration", 60},
                            {"knockback", 1},                  {"shots_num", shots}, {"offset_y", 0.5},
                            {"offset_x", 0.3},                 {"size_z", 0.3},    {"size_y", 0.3},
                            {"size_x", 0.4},                   {"size_sub_z", 3},  {"size_sub_y", 2},
                            {"size_sub_x", 2},                 {"effect_scale", 1}, {"desc", t},
                            {"specif_param", param}});
        }
    }
    return rows.dump();
}

}  // namespace survival_test
