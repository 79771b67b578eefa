/*
 * Holds the fifty tuning words as a plain integer array and fills it from JSON through
 * survival_json. A word's index is the position of its key in kKeys, so loading and lookup by name
 * share one table. Both index-based lookups check the range themselves, so a bad index never
 * reaches an array.
 */
#include "TZSrc/Survival/SurvivalIngameMaster.h"

#include "TZSrc/Survival/SurvivalJson.h"

namespace {

// The order is the data contract with IngameMasterWord: `carrot_heal` is entry 19, matching
// kMasterCarrotHeal. Inserting a key in the middle shifts each later word without a compile error.
constexpr const char* kKeys[kMasterWordCount] = {
    "initial_time",
    "run_accel_frame",
    "run_decel_frame",
    "run_speed_min_rate",
    "break_frame",
    "lane_move_frame",
    "lane_move_action_frame",
    "critical_rate",
    "debuff_speed_rate",
    "damage_cut_rate_s",
    "damage_cut_rate_m",
    "knockback_init_vel_x",
    "knockback_init_vel_y",
    "knockback_dead_init_vel_x",
    "knockback_dead_init_vel_y",
    "knockback_segway_init_vel_x",
    "knockback_segway_init_vel_y",
    "equipment_drop_odds",
    "clock_drop_odds",
    "carrot_heal",
    "exp_s",
    "exp_m",
    "exp_l",
    "exp_xl",
    "clock_s",
    "clock_m",
    "clock_l",
    "tp_s",
    "tp_m",
    "tp_l",
    "segway_time",
    "treasure_lv1_tp_min",
    "treasure_lv1_tp_max",
    "treasure_lv2_tp_min",
    "treasure_lv2_tp_max",
    "treasure_lv3_tp_min",
    "treasure_lv3_tp_max",
    "treasure_odds_carrot",
    "treasure_odds_clock_lv1",
    "treasure_odds_tp_lv1",
    "treasure_odds_tp_lv2",
    "treasure_odds_tp_lv3",
    "treasure_cool_duration",
    "on_goal_addition_frame",
    "auto_heal_start_frame",
    "auto_heal_fleq_frame",
    "dropkick_attack",
    "dropkick_kb_lv",
    "dropkick_invincible_frame",
    "proximity_fuze_range",
};

}  // namespace

const char* SurvivalIngameMaster::KeyOf(int32_t index)
{
    return index >= 0 && index < kMasterWordCount ? kKeys[index] : nullptr;
}

void SurvivalIngameMaster::Load(const char* text)
{
    // Rows are written straight into `words`, so a row that throws at a missing key leaves the
    // words before that key already replaced.
    survival_json::ForEachRow(text, [this](const survival_json::Row& row) {
        for (int32_t i = 0; i < kMasterWordCount; ++i)
            words[i] = static_cast<int32_t>(survival_json::Integer(row, kKeys[i]));
    });
}

int32_t SurvivalIngameMaster::GetWordAt(int32_t index) const
{
    return index >= 0 && index < kMasterWordCount ? words[index] : 0;
}
