#pragma once
// What the players see and hear of the eating race, one thing after another: per player the
// combos and breaks the combo matcher reports (shown one at a time, 34 frames a combo and 54
// a break, with the dish effects and the gauge voices), and for everybody the scenario's
// announcements (read by the monitors) and the speed-up banner. The HUD reads the current
// records, the marks and the flags below; nothing is shown or queued after Finish.
#include <cstdint>
#include <deque>
#include <string>

class DidazDishTable;

struct DidazDisplayRecord {
    enum Type : uint8_t { kCombo = 0, kBreak = 1, kNone = 2 };
    int32_t serial = 0;
    uint8_t type = kNone;
    std::string name;
    int32_t big = 0;
    int32_t gauge = 0;
    int32_t points = 0;
    int32_t crossed = 0;
    int32_t displayTime = 0;
    int32_t dishId = -1;
    int32_t lost = 0;
};

struct DidazDishList {
    int32_t ids[5] = {};
    int32_t shown = 0;
};

struct DidazMark {
    int32_t serial = 0;
    uint8_t state = 2;
};

struct DidazAnnouncement {
    uint8_t kind = 20;
    int32_t frames = 0;
};

class DidazDisplays {
public:
    static constexpr int32_t kComboFrames = 34;
    static constexpr int32_t kBreakFrames = 54;
    static constexpr int32_t kSpeedUpFrames = 240;
    static constexpr uint8_t kAnnounceNext = 15;
    static constexpr uint8_t kAnnounceAttention = 16;
    static constexpr uint8_t kAnnounceNone = 20;

    void QueueComboName(int32_t player, const std::string& name, int32_t points, int32_t gauge, int32_t crossed);
    void QueueComboDishes(int32_t player, const int32_t* ids, int32_t count);
    void QueueComboBreak(int32_t player, int32_t lost, int32_t gauge, int32_t dishId);
    void MarkCombo(int32_t player);
    void MarkBreak(int32_t player);
    void QueueAnnouncement(uint8_t kind, int32_t seconds, int32_t defaultTime);
    void ShowSpeedUp();
    // The current announcement while it runs, else 20.
    uint8_t GetAnnouncement() const;
    // One frame; `table` gives the gauges and finds the stacked dishes (may be null).
    void Update(const DidazDishTable* table);
    void Finish();
    bool IsFinished() const { return finished != 0; }

    std::deque<DidazDisplayRecord> records[4];
    int32_t recordSerial = 0;
    int32_t markSerial = 0;
    DidazDisplayRecord current[4];
    DidazMark marks[4];
    std::deque<DidazDishList> dishQueues[4];
    DidazDishList dishLists[4];
    int32_t frameCounters[4] = {};
    int32_t speedUpCountdown = 0;
    int32_t finished = 0;
    std::deque<DidazAnnouncement> announcements;
    DidazAnnouncement announcement;

    // The HUD's flags: the speed-up banner, each player's combo gauge shown, and the two
    // further per-player eating-race flags, the eater-speed announcement and the combo
    // display (cleared by Finish). The HUD shows their displays while they are set.
    static constexpr int32_t kEaterSpeedFlag = 0;
    static constexpr int32_t kComboFlag = 1;
    int32_t speedUpBanner = 0;
    int32_t gaugeShown[4] = {};
    int32_t playerFlags[4][2] = {};
};
