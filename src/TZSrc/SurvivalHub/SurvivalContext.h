#pragma once
// What the survival run's rule uses of the survival hub: the context of the run being played
// (its course, the runner's equipment, the finished run's summary and the flag that it
// awaits its result screen). The hub installs it; until then none is installed, the course
// selected is the first and the callers skip the steps that need the context. Tests install
// fakes. The run's equipment tables are the run manager's own (game_EquipmentData.h).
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

SurvivalContext* GetSurvivalContext();
void SetSurvivalContext(SurvivalContext* context);
// The index (from 0) of the course selected in the survival hub: the installed context's
// course, 0 while the hub installs none.
int32_t GetSelectedSurvivalCourse();
