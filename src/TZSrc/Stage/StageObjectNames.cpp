/*
 * Translates between a stage object's type id and its layout name through one table in which the
 * position is the id. Id to name is a range-checked index; name to id is a linear scan of the same
 * table, so moving an entry changes the id in both directions.
 */
#include "TZSrc/Stage/StageObjectNames.h"

#include <cstring>

namespace {
// "NebanebaFllor" is spelled as the layout files spell it.
constexpr const char* kNames[kStageObjectKindCount] = {
    "Goal",           "ItemBox",          "Hurdle",           "ColorCone",         "Stone",
    "LaneGuide",      "Carrot",           "CheckPoint",       "Coin_Iron",         "Coin_Gold",
    "Coin_Rainbow",   "CoinScatter",      "NebanebaFllor",    "NebanebaFllorChild", "BasketGoal",
    "BasketGoalBack", "FoodCart1",        "FoodCart2",        "FootPanel1",        "FootPanel2",
    "FootPanel3",     "FootPanel4",       "FoodMonitor",      "TopMonitor_L1",     "TopMonitor_L2",
    "TopMonitor_L3",  "cannon01",         "LaneEffect",       "SlipArea",          "Gimmick_Secret",
    "Trampoline",     "Stairs",           "GmkTank",          "PushHand",          "BeltConveyor",
    "Obstacle",       "ObstacleHole",     "Ufo",              "StaminaHeal",       "SpeedFloor",
    "DunkArea",       "ShowTexture",      "HyperShout",       "WhirlWind",         "kivtan_exp",
    "kivtan_money",   "kivtan_segway",    "kivtan_carrot",    "kivtan_clock",      "kivtan_equipment",
    "kivtan_treasure", "kivtan_stone",    "kivtan_hurdle",    "kivtan_robot_zako", "kivtan_robot_fly",
    "kivtan_robot_jet", "kivtan_robot_mini", "kivtan_robot_tank", "kivtan_robot_hop", "kivtan_robot_hard",
    "kivtan_robot_cluster", "kivtan_robot_laser", "kivtan_robot_dodge", "kivtan_robot_toge", "spotlight_up001",
    "spotlight_up002", "spotlight_up003", "stage_spotlight_Yon", "stage_spotlight_Yoff", "monitor_result",
    "stage_light001", "airship_title",
};
}  // namespace

const char* GetStageObjectName(int32_t kind)
{
    // The range test comes before the index, so the -1 of a failed FindStageObjectKind gives null
    // here instead of a read in front of the table.
    return kind >= 0 && kind < kStageObjectKindCount ? kNames[kind] : nullptr;
}

int32_t FindStageObjectKind(const char* name)
{
    // strcmp may not be given null, so a missing name is answered as unknown before the scan.
    if (name == nullptr)
        return -1;
    // The whole text must match: "LaneGuide" stops at 5, while "laneguide" runs through the table
    // and gives -1.
    for (int32_t i = 0; i < kStageObjectKindCount; ++i) {
        if (std::strcmp(kNames[i], name) == 0)
            return i;
    }
    return -1;
}
