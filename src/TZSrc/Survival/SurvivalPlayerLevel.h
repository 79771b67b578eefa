#pragma once
// The survival player's run level (1..99) and the experience toward the next one. Each level
// left for the next grants that row's stat gains to player 0's character.
#include <cstdint>

struct PlayerLevelRow {
    uint32_t req_exp = 0;
    uint16_t speed = 0;
    uint16_t stamina = 0;
    uint16_t power = 0;
    uint16_t guts = 0;
    uint16_t intel = 0;
};

class SurvivalPlayerLevel {
public:
    static constexpr int32_t kMaxLevel = 99;

    // Rows of levels 1..99 (others skipped); a later row of a level overwrites it. Faults
    // throw (SurvivalJson.h).
    void Load(const char* text);
    void AddExp(uint32_t amount) { exp += amount; }
    // The per-frame check: at most one level a frame, while the run goes on.
    void Update();
    // One level-up step without the run's checks: true when a level was gained (the gains
    // then go to `row`).
    bool StepLevel(PlayerLevelRow* gained);
    float GetExpRate() const;
    const PlayerLevelRow& GetRow(int32_t lv) const { return rows[lv >= 1 && lv <= kMaxLevel ? lv - 1 : 0]; }

    int32_t level = 1;
    uint32_t exp = 0;

private:
    PlayerLevelRow rows[kMaxLevel] = {};
};
