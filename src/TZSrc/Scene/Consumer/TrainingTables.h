#pragma once
// The training mode's data in the older menu layer: the offline option pages (8 pages of 13
// rows) and the online ones (2 pages of 12), each with a sorted name index for lookups by
// text id, and the two state records with their slot records. The accessors answer in every
// scene: the training mode is game mode 6, which nothing in this game sets, so they answer
// "not training" everywhere the game runs.
#include <cstdint>

struct TrainingItemRow {
    enum Kind : int32_t { kPageTop = 0, kEntry = 1, kBlank = 2 };
    enum Style : int32_t { kChoice = 0, kAction = 1, kGauge = 2 };

    int32_t kind;
    int32_t style;
    int32_t initialValue;
    int32_t maxValue;      // style 1: the last list index (126 characters, 33 stages, 55 music)
    int32_t flag;          // 1 on the online maximum-hit-point rows
    char textId[32];
    int32_t index;         // the row's own number, written at start-up
};

inline constexpr int32_t kTrainingRows = 104;
inline constexpr int32_t kOnlineTrainingRows = 24;

// The tables (their rows numbered on first use).
const TrainingItemRow* GetTrainingItemTable();
const TrainingItemRow* GetOnlineTrainingItemTable();
// The row with that text id (the first 32 characters compared), or null.
const TrainingItemRow* FindTrainingItem(const char* textId);
const TrainingItemRow* FindOnlineTrainingItem(const char* textId);

// A training memory slot; nothing reads it beyond its number and flags.
struct TrainingSlotRecord {
    int32_t slot = 0;
    uint32_t flags = 0;
    int32_t words0[8] = {};
    float scales[3] = {1.0f, 1.0f, 1.0f};
    char name[64] = {};
    int32_t selection = -1;
    int32_t count = 1;
    int32_t limit = 214;
    int32_t words1[6] = {};
    float blend = 0.5f;
    int32_t word2 = 0;
    int32_t choices[3] = {-1, -1, -1};
    int32_t words3[3] = {};
    int32_t word4 = 0;
    char names[3][64] = {};
    int32_t lists[6][3] = {{1, 1, 1}, {-1, -1, -1}, {}, {}, {}, {}};
};

struct TrainingMenuState {
    static constexpr int32_t kSlots = 200;
    static constexpr uint32_t kQuickChangeOpen = 0x1;
    // The six quick-change rows: player main and sub, enemy main and sub, stage, music.
    static constexpr int32_t kQuickChangeRows = 6;

    uint32_t flags = 0;
    int32_t words[3] = {};
    TrainingSlotRecord slots[kSlots];
    int32_t dummyMode = 0;   // 1 or 2: every player dummy-controlled; 3: all but the main pad's
    int32_t quickChangeRows[kQuickChangeRows] = {-1, -1, -1, -1, -1, -1};
    int32_t selections[4] = {-1, -1, -1, -1};
    int32_t counters[4] = {};
    float rowPositions[12] = {};

    // Numbers the rows, finds the quick-change rows, builds the name index and clears the
    // state (once per run).
    void Init();
    int32_t GetDummyMode() const { return dummyMode; }
    static bool IsTrainingMode();
    bool IsQuickChangeOpen() const;
    bool IsDummyControlledFor(int32_t pad) const;
};

struct OnlineTrainingMenuState {
    static constexpr int32_t kSlots = 200;
    static constexpr int32_t kAreaWords = 100;

    float rowPositions[13] = {};
    float rowHeight = 36.0f;
    float words[2] = {24.0f, 30.0f};
    int32_t values[kAreaWords] = {};   // the first 24 are the online rows' values
    int32_t area2[kAreaWords] = {};
    uint32_t flags = 0;
    TrainingSlotRecord slots[kSlots];

    void Init();
    // Every online row's value back to its initial value.
    void LoadInitialValues();
    // Never: its last test always answers no.
    bool CanUseShortcut() const;
};

// The records, initialised on first use.
TrainingMenuState& GetTrainingMenuState();
OnlineTrainingMenuState& GetOnlineTrainingMenuState();

// Whether the input system answers non-zero for the value (InputDevice::Query on the
// default devices); the first argument is ignored.
bool QueryInputDevice(const void* ignored, int32_t value);
