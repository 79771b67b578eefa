#pragma once
// Gimmick patterns: named sets of stage objects and back objects that the ball-game rule
// draws by weight within a group, spawns together (mirrored to the attacked side) and
// clears together, blinking. Read from the stage layout's "GimmickPatternList" and
// "GimmickPatternSetList" at every build (the reader is in detail/StageJson.h).
//
// The record holds 32 stage-object handles and 4 back-object ids; a pattern with more
// objects spawns only as many as it can record (named once on stderr), so that every object
// it leaves on the court is one it can clear. Patterns marked "IgnoreDelete" are never
// recorded: their objects stay.
#include <cstdint>
#include <string>
#include <vector>

class StageObjectSet;
struct LayoutDocument;

struct GimmickEntry {
    std::string objectName;
    int32_t isStageObject = 1;   // 1 stage object, 0 back object
    float position[3] = {};
    float rotation[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float boxSize[3] = {-1.0f, -1.0f, -1.0f};
    float radius = -1.0f;
};

struct GimmickPattern {
    uint16_t PatternID = 0;
    uint16_t GroupID = 0;
    uint8_t PatternPer = 100;
    int32_t IgnoreDelete = 0;
    std::vector<GimmickEntry> entries;
};

struct GimmickPatternSet {
    uint16_t PatternSetID = 0;
    uint16_t GroupID = 0;
    uint8_t PatternSetPer = 100;
    std::vector<std::vector<int32_t>> lists;
};

class GimmickPatternManager {
public:
    static constexpr int32_t kMaxStageObjects = 32;
    static constexpr int32_t kMaxBackObjects = 4;
    // The court's mirror: a spawned x becomes kMirrorA - x - kMirrorB while the attack side
    // flag is clear.
    static constexpr float kMirrorA = 33.3f;
    static constexpr float kMirrorB = 1.3f;
    static constexpr int32_t kKindTrampoline = 30;
    static constexpr int32_t kKindBeltConveyor = 34;

    void SetOwner(StageObjectSet* owner) { m_owner = owner; }
    // A build's layout: ReadPatternSetList, then ReadPatternList; each empties its list
    // first. The library's errors are thrown.
    void Load(const LayoutDocument& document);
    void ReadPatternSetList(const LayoutDocument& document);
    void ReadPatternList(const LayoutDocument& document);
    // The lists themselves, each replacing the last.
    void SetPatterns(std::vector<GimmickPattern> patterns) { m_patterns = std::move(patterns); }
    void SetPatternSets(std::vector<GimmickPatternSet> sets);
    // Walks the patterns of the group from `first` up to `last` (the whole list for last <= 0):
    // the first whose weight covers what is left of the roll's low byte. 1 and its id, or 0.
    int32_t PickPattern(int32_t roll, int32_t group, uint16_t* out, int32_t first, int32_t last) const;
    void SpawnPattern(int32_t id);
    // Removes the recorded objects (blinking out when asked).
    void ClearSpawned(int32_t blink);
    void Clear();

    // The nearest recorded gimmick (secret panels while unused; trampolines and tanks when
    // asked) and the nearest push hand of the stage; 1 with its handle, or 0.
    int32_t FindNearestGimmick(int32_t withTanks, const float point[3], int32_t* handle, int32_t aheadOnly) const;
    int32_t FindNearestPushHand(const float point[3], int32_t* handle, int32_t aheadOnly, int32_t enabled) const;

    const std::vector<GimmickPattern>& GetPatterns() const { return m_patterns; }
    const std::vector<GimmickPatternSet>& GetPatternSets() const { return m_sets; }
    int32_t GetStageObjectCount() const { return m_stageCount; }
    int32_t GetBackObjectCount() const { return m_backCount; }
    int32_t GetStageObjectHandle(int32_t n) const { return m_stageHandles[n]; }
    int32_t GetBackObjectId(int32_t n) const { return m_backIds[n]; }
    int16_t GetCurrentSetId() const { return m_currentSet; }

private:
    StageObjectSet* m_owner = nullptr;
    std::vector<GimmickPattern> m_patterns;
    std::vector<GimmickPatternSet> m_sets;
    int32_t m_stageHandles[kMaxStageObjects] = {};
    int32_t m_backIds[kMaxBackObjects] = {};
    uint8_t m_stageCount = 0;
    uint8_t m_backCount = 0;
    int16_t m_currentSet = -1;
    int32_t m_setCounter = 0;
};
