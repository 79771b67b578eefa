#pragma once
// What the survival run's rule and enemies use of the survival hub: the context of the run
// being played (its course, the runner's equipment, the finished run's summary and the flag
// that it awaits its result screen) and the equipment data (records by id, the player-rank
// table). The hub installs them; until then none is installed and the callers skip the
// steps that need them. Tests install fakes.
#include <cstdint>

// A finished run's summary as the result screen takes it (92 bytes, little-endian words).
struct SurvivalRunSummary {
    static constexpr int32_t kSize = 92;
    uint8_t bytes[kSize] = {};
};

class SurvivalContext {
public:
    virtual ~SurvivalContext() = default;
    // The number of the course being run.
    virtual int32_t GetCourseNumber() const = 0;
    // The runner's equipment record as 16-bit words (words 32..36 go into the summary); 0
    // outside the record.
    virtual int32_t GetEquipmentWord(int32_t n) const = 0;
    virtual void SetResultPending() = 0;
    virtual void SetRunSummary(const SurvivalRunSummary& summary) = 0;
};

// One row of the player-rank table: a rank and the experience it needs.
struct PlayerRankRow {
    int32_t rank = 0;
    int64_t experience = 0;
};

class game_EquipmentData {
public:
    virtual ~game_EquipmentData() = default;
    // The rows of the player-rank table in ascending order; their number.
    virtual int32_t GetPlayerRankTable(const PlayerRankRow** rows) const = 0;
    // The rarity byte of the equipment with that id (-1 for an unknown id).
    virtual int32_t GetEquipmentRarity(int32_t id) const = 0;
};

SurvivalContext* GetSurvivalContext();
void SetSurvivalContext(SurvivalContext* context);
game_EquipmentData* GetEquipmentData();
void SetEquipmentData(game_EquipmentData* data);
