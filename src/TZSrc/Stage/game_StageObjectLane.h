#pragma once
// Two invisible aids of the race course. Lane guides are the computer runners' way points:
// each lists the guides that may follow it (layout indices, resolved to handles at Init;
// -1 is the last guide, an index past the guides is dropped). Lane effects are the glowing
// arrows on the ground: the lane-effect manager lights the arrows of one lane; a lit arrow
// brightens, holds for three frames, fades and goes dim again (one pulse of 30 frames).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectLaneGuide : public game_StageObject {
public:
    static constexpr int32_t kNoLane = 4;

    void Init() override;
    // Appends (index, unresolved); the layout reader calls it.
    void AddSuccessor(int32_t index);
    // n < 0: the first successor; else the successor at min(n, count - 1); the guide of that
    // handle, or null (no successors, no guide manager, no such guide).
    game_StageObjectLaneGuide* GetSuccessor(int32_t n) const;
    int32_t GetSuccessorCount() const { return static_cast<int32_t>(m_successors.size()); }
    // (layout index, handle) of a successor.
    std::pair<int32_t, int32_t> GetSuccessorEntry(int32_t i) const { return m_successors[static_cast<size_t>(i)]; }
    void SetLane(int32_t lane) { m_lane = lane; }
    int32_t GetLane() const { return m_lane; }

private:
    int32_t m_lane = kNoLane;
    std::vector<std::pair<int32_t, int32_t>> m_successors;
};

class game_StageObjectLaneEffect : public game_StageObject {
public:
    static constexpr uint8_t kDimAlpha = 72;
    static constexpr float kLitScaleY = 0.8f;
    static constexpr int32_t kDefaultPeriod = 30;
    static constexpr float kBasketOffsetX = 0.2f;

    struct Record {
        int32_t transparentMode = 0;
        float restScaleY = 1.0f;
        int32_t lit = 0;
        int32_t fixedMode = 1;
        int32_t show = 1;
        uint8_t lane = 0;
        uint16_t period = kDefaultPeriod;
        uint16_t counter = 0;
    };

    game_StageObjectLaneEffect();
    void Init() override;
    void Update() override;
    void SetLit(bool on);

    // The layout's lane number - 1, and the scale y while dim.
    void SetLane(int32_t lane) { m_record.lane = static_cast<uint8_t>(lane); }
    int32_t GetLane() const { return m_record.lane; }
    void SetRestScaleY(float scale) { m_record.restScaleY = scale; }
    bool IsLit() const { return m_record.lit != 0; }
    const Record& GetRecord() const { return m_record; }

private:
    Record m_record;
};
