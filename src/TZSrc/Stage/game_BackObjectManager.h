#pragma once
// The back objects of the current stage: numbered from 0x20000 (never reset), started,
// updated and drawn in list order, removed when they ask (the last object moves into the
// gap), found by predicate or id; up to eight floating platforms that other objects ride.
// ObjectGroupTable: Basket's five rows of stage objects (not owned).
#include <cstdint>
#include <functional>
#include <vector>

class game_BackObject;
class game_StageObject;

class game_BackObjectManager {
public:
    static constexpr int32_t kFirstId = 0x20000;
    static constexpr size_t kReserved = 256;
    static constexpr int32_t kPlatformSlots = 8;

    game_BackObjectManager();
    // Releases and deletes every object.
    virtual ~game_BackObjectManager();
    game_BackObjectManager(const game_BackObjectManager&) = delete;
    game_BackObjectManager& operator=(const game_BackObjectManager&) = delete;

    void Reset();
    void AddObject(game_BackObject* object);
    void Update();
    void Draw();
    void ClearAll();
    void RemoveAt(int32_t index);
    game_BackObject* GetObject(int32_t index) const { return m_objects[static_cast<size_t>(index)]; }
    int32_t GetObjectCount() const { return static_cast<int32_t>(m_objects.size()); }
    game_BackObject* FindIf(const std::function<bool(const game_BackObject&)>& predicate) const;
    game_BackObject* FindById(int32_t id) const;
    // The tilted top of the first platform the point touches (a body of 1, 1, 1), plus 0.1,
    // relative to the point's y; 0 above no platform.
    float GetPlatformHeight(const float point[3]) const;
    game_BackObject* GetPlatform(int32_t slot) const { return m_platforms[static_cast<size_t>(slot)]; }
    int32_t GetNextId() const { return m_nextId; }

private:
    bool IsPlatform(const game_BackObject* object) const;
    void StepObject(game_BackObject* object);

    std::vector<game_BackObject*> m_objects;
    game_BackObject* m_platforms[kPlatformSlots] = {};
    int32_t m_nextId = kFirstId;
};

class ObjectGroupTable {
public:
    static constexpr int32_t kRows = 5;
    enum Row : int32_t { kItemSpot = 0, kBasketGoal = 1, kDunkArea = 2, kGoalDirDisp = 3, kAddItemSpot = 4 };

    static ObjectGroupTable* Create() { return new ObjectGroupTable; }
    static void Destroy(ObjectGroupTable* table);
    void ClearRows();
    // Rows outside 0..4 take nothing.
    void Add(int32_t row, game_StageObject* object);
    game_StageObject* Get(int32_t row, int32_t index) const;
    int32_t GetCount(int32_t row) const;
    void ForEachRestart(int32_t row, int32_t value);
    void ForEachHide(int32_t row);
    void ForEachTurn(int32_t row);

private:
    ObjectGroupTable() = default;
    std::vector<game_StageObject*> m_rows[kRows];
};
