#pragma once
// The stage objects of a match: created by type id through the kind table (an id whose kind
// is not registered gives null), numbered with handles from 0x10000 that are never reused, kept in
// a fixed array of slots, updated every frame (dead ones released), and found by slot, by
// handle and by listed index. Lane effects (category 22, the title airship too) and lane
// guides (6) are never listed.
//
// The characters read the object set through the first group of virtual operations; tests
// derive fakes from this class.
#include <cstddef>
#include <cstdint>
#include <vector>

class game_3DObjectResourceManager;
class game_LaneEffectStageObjectManager;
class game_StageObject;
struct FiveWayShotRequest;

class game_StageObjectManager {
public:
    static constexpr uint32_t kCapacity = 256;
    static constexpr uint32_t kKivtanCapacity = 512;
    static constexpr int32_t kFirstHandle = 0x10000;

    explicit game_StageObjectManager(uint32_t capacity = kCapacity);
    // Does not free the objects (Destroy does).
    virtual ~game_StageObjectManager();
    game_StageObjectManager(const game_StageObjectManager&) = delete;
    game_StageObjectManager& operator=(const game_StageObjectManager&) = delete;

    // ---- What the characters use ----------------------------------------------------
    // A coin scatter (kind 11) at the point: `count` coins towards `heading` (degrees, -1
    // all around). Nothing while the kind is not registered or every slot is taken.
    virtual void AddCoinScatter(const float position[3], int32_t count, int32_t heading);
    // The basketball barrier: a whirlwind (kind 43) at the point, its box the size, a
    // sphere of the radius to touch, launched for the player with the strength and frames.
    // One shot of the five-way shot: a shout (kind 42) at the point, its box the size,
    // launched for the player along the velocity with the shot's acceleration factor,
    // frames, level and skill. Nothing while the kind is not registered or every slot is
    // taken.
    virtual void AddBarrier(const float position[3], const float size[3], int32_t player, float magnification,
                            int32_t frames, float radius);
    virtual void AddFiveWayShot(const float position[3], const FiveWayShotRequest& shot);
    // The slots as the movement walks them: the capacity, and the object in a slot (null
    // for an empty one).
    virtual int32_t GetObjectCount() const;
    virtual const game_StageObject* GetObject(int32_t slot) const;
    // A runner changed lanes: the race's lane arrows of the new lane light and the others go
    // dim (the lane-effect list of the stage's object set; nothing without one).
    virtual void SetRunnerLane(int32_t player, int32_t lane);
    void SetLaneEffects(game_LaneEffectStageObjectManager* lanes) { m_laneEffects = lanes; }
    // ---- The manager ------------------------------------------------------------------
    // The kind of that type id (low byte) with its category, the next handle, alpha 255 and
    // the resource manager; null for an id without a kind. Not yet in a slot.
    game_StageObject* CreateObject(int32_t typeId, game_3DObjectResourceManager* resources);
    game_StageObject* CreateObjectAt(int32_t typeId, game_3DObjectResourceManager* resources, const float position[3]);
    // 0 stored in the first empty slot (ReInit and a list rebuild when asked), 1 when every
    // slot is used (the object is not stored; the caller still owns it).
    int32_t AddObject(game_StageObject* object, bool reinit, bool rebuild);
    // The same slot for a caller that changes the object (through the virtual read).
    game_StageObject* GetObject(int32_t slot)
    {
        return const_cast<game_StageObject*>(static_cast<const game_StageObjectManager*>(this)->GetObject(slot));
    }
    // The object of listed entry `index`, or null.
    game_StageObject* GetObjectByID(int32_t index) const;
    game_StageObject* FindByHandle(int32_t handle) const;
    // The nearest hyper shout (category 37) moving towards the point, not owned by `owner`
    // (the shout's record is compared with it); with the court-side flag in Basket only
    // those on the side the rule's flag names. 1 with its handle, else 0.
    virtual int32_t FindApproachingShout(const void* owner, const float point[3], int32_t* outHandle,
                                         int32_t courtSide);
    // Every slot's StepUpdate; the dead are released and deleted; then the list rebuild.
    void Update();
    void RemoveObject(game_StageObject* object);
    void ReInitAll();
    void Clear();
    void ClearAll() { Clear(); }
    void Destroy();
    void RebuildList();

    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_slots.size()); }
    int32_t GetListedCount() const { return m_listedCount; }
    int32_t GetNextHandle() const { return m_nextHandle; }

    // Where kinds come from: the kind issues register a maker per type id; an id without
    // one makes nothing. `argument` is the table's constructor argument (id - 16 for the
    // carts, ...). Null removes the maker.
    using KindMaker = game_StageObject* (*)(int32_t argument);
    static void RegisterKind(int32_t typeId, KindMaker maker);
    // A family of kinds registered (or, with `on` false, removed) together.
    struct KindEntry {
        int32_t typeId;
        KindMaker maker;
    };
    template <class Kind>
    static game_StageObject* MakeKind(int32_t)
    {
        return new Kind;
    }
    template <size_t N>
    static void RegisterKinds(const KindEntry (&kinds)[N], bool on)
    {
        for (const KindEntry& kind : kinds)
            RegisterKind(kind.typeId, on ? kind.maker : nullptr);
    }
    // The category the factory writes for a type id; -1 for an id without a kind.
    static int32_t GetKindCategory(int32_t typeId);

private:
    std::vector<game_StageObject*> m_slots;
    std::vector<int32_t> m_listed;
    int32_t m_listedCount = 0;
    int32_t m_nextHandle = kFirstHandle;
    game_LaneEffectStageObjectManager* m_laneEffects = nullptr;
};

// References to the race's lane effects and lane guides (not owned).
class game_LaneEffectStageObjectManager {
public:
    virtual ~game_LaneEffectStageObjectManager() = default;
    // Hides the object and appends it.
    void AddLaneEffect(game_StageObject* object);
    // Lights the arrows of that lane and dims every other one; only arrows whose state
    // changes are told.
    void ShowLane(int32_t lane);
    void ClearList() { m_list.clear(); }
    const std::vector<game_StageObject*>& GetList() const { return m_list; }

private:
    std::vector<game_StageObject*> m_list;
};

class game_RunAILaneGuideStageObjectManager {
public:
    virtual ~game_RunAILaneGuideStageObjectManager() = default;
    void AddGuide(game_StageObject* object) { m_list.push_back(object); }
    // The index-th guide; an index outside the list throws std::out_of_range.
    game_StageObject* GetGuide(int32_t index) const;
    game_StageObject* FindGuideByHandle(int32_t handle) const;
    void ClearList() { m_list.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_list.size()); }

private:
    std::vector<game_StageObject*> m_list;
};
