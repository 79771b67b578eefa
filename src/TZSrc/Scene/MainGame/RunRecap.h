#pragma once
// The race's last stretch: after the last section the runners' scores are shown as one
// last race through a corner and down a straight. How far ahead each runner is follows how
// its score grew over the sections (one snapshot per section end) or, for about half of
// them, a pace curve of its running style, so that the order at the line is the order of
// the final scores. The Run rule owns it, resets it at Start, adds a snapshot at every
// section end and steps it every frame; the sequence switches it on and reads its counter
// against the two durations.
#include <cstdint>
#include <vector>

class gameCharacterManager;

struct RunRecapEntry {
    int16_t score = 0;
    uint8_t rank = 0;
    uint8_t spare = 0;
};

struct RunRecapSnapshot {
    RunRecapEntry entries[4];
};

struct RunRecapRunner {
    int32_t passed[4] = {};
    uint8_t previousPlace = 255;
    int32_t slot = 0;
    float value = 0.0f;
    int32_t lane = -1;
    float weight = 0.5f;
    float drift = 0.0f;
    int32_t styleFlag = 0;
};

class RunRecap {
public:
    static constexpr uint8_t kPhaseNone = 0;
    static constexpr uint8_t kPhaseCorner = 6;
    static constexpr uint8_t kPhaseStraight = 7;

    RunRecap();
    void Reset();
    // One snapshot of every present runner's score and rank (absent slots zero).
    void AddSnapshot(const gameCharacterManager* characters);
    // Does nothing while inactive; `laps` is the race's lap count.
    void Update(gameCharacterManager* characters, int32_t laps);

    // Slot i's share of the leader's final score at progress x (0..1) over the snapshots.
    // A leader who finished with 0 points gives every runner 0 (nothing to share).
    float History(const gameCharacterManager* characters, int32_t slot, float x) const;
    // The leader's lead over the runner of rank 1; 10000 when either is missing, 0 for a
    // shared first place.
    int32_t Margin(const gameCharacterManager* characters) const;

    int32_t active = 0;
    uint64_t counter = 0;
    uint8_t phase = kPhaseNone;
    float t = 0.0f;
    float dt = 0.0f;
    int32_t cueCounter = 0;
    std::vector<RunRecapSnapshot> snapshots;
    RunRecapRunner runners[4];
    float cornerFrames = 300.0f;
    float straightFrames = 300.0f;

private:
    bool CameraReady() const;
    float StretchHistory(const gameCharacterManager* characters, int32_t slot, float time, int32_t laps) const;
    float StyleCurve(const gameCharacterManager* characters, int32_t style, float time, int32_t laps) const;
    void StepCorner(gameCharacterManager* characters);
    void StepStraight(gameCharacterManager* characters, int32_t laps, int32_t subPhase);
};

// The slot whose rank byte is `rank` (first in slot order), or 255; the number of present
// runners of rank 0 (1 while the pause menu's give-up state is 1).
uint8_t FindRunnerByRank(const gameCharacterManager* characters, int32_t rank);
int32_t CountRunLeaders(const gameCharacterManager* characters);
