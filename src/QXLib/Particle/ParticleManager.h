#pragma once
// The particle manager: the pools (particles, groups, effect works, draw scenes) made once
// at start-up and recycled, the running effects, and the shared depth-sort buffer. A
// running effect is a work holding one root group, placed by a world matrix built from its
// start record. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Particle/QX_CParticle.h"
#include "platform/Math.h"

// The start record of an effect.
struct ParticleStartParam {
    int32_t bank = 0;                  // bank index (after the record number is split)
    int32_t record = 0;                // record number (global, or local after the split)
    uint32_t flags = 0;                // placement: 0x1 the owner drives each step; 0x2 / 0x4 mirror
                                       // Y / X; 0x8 not drawn; 0x100 / 0x200 mirror the result's Y / X
    uint32_t effectFlags = 0;          // 0x1000000 and 0x2000000: the two limited classes
    uint32_t delay = 0;                // frames before the effect counts its steps
    int32_t* outId = nullptr;          // receives the effect id when given
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotation[3] = {0.0f, 0.0f, 0.0f};   // pitch, yaw, roll
    float scale[3] = {1.0f, 1.0f, 1.0f};
    uint32_t colour[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};   // multipliers: start, middle, end
    float alpha = 1.0f;                // alpha multiplier
    uint32_t batchWords[2] = {0xFFFFFFFFu, 0u};   // passed into the draw batch key
    int32_t frontLayer = 0;
    int32_t backLayer = 0;
    int32_t camera = 0;                // camera handle
    uint32_t reserved = 0;
};

// A change of a running effect; every null field is kept.
struct ParticleChangeParam {
    const float* position = nullptr;
    const float* offset = nullptr;
    const float* rotation = nullptr;
    const float* scale = nullptr;
    const uint32_t* flags = nullptr;       // the placement flags, whole
    const uint32_t* setFlags = nullptr;    // placement bits to set
    const uint32_t* clearFlags = nullptr;  // placement bits to clear
    const float* alpha = nullptr;
    const uint32_t* colour = nullptr;      // three multipliers
    const uint32_t* effectWord = nullptr;  // the batch key's effect word
};

class QX_CParticleWork : public QX_ListNode {
public:
    // 1 when started (the work then holds a started root group).
    int Start(const ParticleStartParam& param);
    void SetParams(const ParticleChangeParam& change);
    // One frame; the alive flag.
    int Update();
    // The root group's Release, then the groups go back to the pool.
    void Release();
    // The root group (null when none).
    QX_CParticleGroup* GetRootGroup() const;

    QX_LooseList groups;
    int32_t bank = 0, record = 0;
    int32_t loop = 0;
    int32_t delayActive = 0;
    uint32_t delay = 0;
    uint32_t steps = 0;          // the effect's age in frames
    int32_t stepLimit = -1;
    int32_t alive = 0;
    int32_t ended = 0;
    int32_t advance = 0;
    int32_t id = 0;
    plat::math::Matrix world;
    float position[3] = {}, offset[3] = {}, rotation[3] = {}, scale[3] = {1.0f, 1.0f, 1.0f};
    uint32_t colour[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    float alpha = 1.0f;
    uint32_t flags = 0, effectFlags = 0;
    int32_t camera = 0;
    uint32_t effectWord = 0;
    float depth = 0.0f;          // the start z, the batch depth
    uint32_t batchWords[2] = {0xFFFFFFFFu, 0u};
    int32_t frontLayer = -1, backLayer = 0;

private:
    void BuildWorld();
};

// The shared sort buffer: entries (object, depth key) and a permutation of them; sorting
// moves indexes only, into descending key order.
class CQuickSort {
public:
    virtual ~CQuickSort() = default;
    // Saves the entry at `position` as the pivot.
    virtual void SelectPivot(uint32_t position) = 0;
    // 1 when the keys are equal; else 0 with the position of the smaller key in *smaller.
    // Position `length` of the range being sorted stands for the saved pivot.
    virtual int Compare(uint32_t a, uint32_t b, uint32_t* smaller) = 0;
    virtual void Swap(uint32_t a, uint32_t b) = 0;
};

class CQuickSortParticle : public CQuickSort {
public:
    struct Entry {
        void* object = nullptr;
        float key = 0.0f;
    };
    int Allocate(uint32_t n);
    // Takes n entries from the fill cursor; 0 when the capacity would be exceeded.
    int Reserve(uint32_t n, uint32_t* start);
    void ClearAll() { m_fill = 0; }
    void SetEntry(uint32_t position, float key, void* object);
    void SetRange(uint32_t start, uint32_t length);
    // Sorts the range set by SetRange, largest key first.
    void SortRange();
    // The object at sorted position `position` (absolute), or null.
    void* GetEntry(uint32_t position) const;
    uint32_t GetCapacity() const { return m_capacity; }

    void SelectPivot(uint32_t position) override;
    int Compare(uint32_t a, uint32_t b, uint32_t* smaller) override;
    void Swap(uint32_t a, uint32_t b) override;

private:
    float KeyAt(uint32_t position) const;   // position relative to the range start
    void Sort(uint32_t lo, uint32_t hi);

    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_index;
    uint32_t m_capacity = 0;
    uint32_t m_fill = 0;
    uint32_t m_start = 0, m_length = 0;
    Entry m_pivot;
};

// One draw batch: a key of twelve words (word 0 a float depth; word 4 non-zero sorts by
// depth) and the handles of its particles.
class QX_CParticleScene : public QX_ListNode {
public:
    QX_CParticleScene();
    int AddNode(QX_CParticleHandle* handle);
    int IsSameState(const uint32_t words[12]) const;
    void SetState(const uint32_t words[12]);
    // Enters the particles into the sort buffer (sorted when the key asks for it); 0 when
    // the buffer is full.
    int Prepare(CQuickSortParticle& sort);
    void Clear();
    // The i-th particle in draw order (after Prepare), or null.
    QX_CParticle* GetSorted(uint32_t i) const;

    uint32_t state[12];
    QX_LooseList handles;
    uint32_t count = 0;
    uint32_t sortStart = 0;
    int32_t prepared = 0;

private:
    const CQuickSortParticle* m_sort = nullptr;
};

struct ParticleStats {
    uint32_t works = 0, groups = 0, scenes = 0, particles = 0, sceneNodes = 0, records = 0;
};

class ParticleManager {
public:
    static ParticleManager* GetInstance();

    // Pools; each is refused (0) while any effect runs.
    int CreateParticles(QX_CParticleFactory* factory, uint32_t n);
    int CreateGroups(QX_CParticleGroupFactory* factory, uint32_t n);
    int CreateWorks(uint32_t n);
    int CreateScenes(uint32_t n);

    // All or nothing: 0 (nothing taken) when the pool holds fewer than n. A refusal is
    // reported through the continue-error path (once until a take succeeds again).
    int TakeGroups(QX_LooseList* list, uint32_t n);
    int TakeParticles(QX_LooseList* list, uint32_t n);
    void ReturnGroups(QX_LooseList* list);
    void ReturnParticles(QX_LooseList* list);

    // Starts an effect from a start record with a bank and a local record index; 1 when it
    // runs.
    int StartEffect(ParticleStartParam* param);
    int StopEffect(int32_t id);
    int SetEffectParam(int32_t id, const ParticleChangeParam& change);
    int AdvanceEffect(int32_t id);
    int SetEffectAdvance(int32_t id, int32_t value);
    void RemoveAll();
    void SetUpdateEnable(int32_t flag) { m_updateEnable = flag; }
    // The second flag: 0 hides every effect (DrawParticles hands nothing over).
    void SetSecondFlag(int32_t flag) { m_drawEnable = flag; }
    int32_t GetUpdateEnable() const { return m_updateEnable; }
    int32_t GetSecondFlag() const { return m_drawEnable; }

    QX_CParticleScene* GetScene(uint32_t index) const;
    uint32_t GetSceneCount() const { return static_cast<uint32_t>(m_scenes.size()); }
    uint32_t GetScenesInUse() const { return m_scenesInUse; }
    void SetScenesInUse(uint32_t n) { m_scenesInUse = n; }
    ParticleStats GetStats() const;
    // The six counts of GetStats in its order (works, groups, scenes, particles, scene
    // nodes, records); 0 when no particle pool was made (nothing to count), else 1.
    int32_t GetParticleCounts(uint32_t counts[6]) const;
    // The 32-byte name of local effect record `index` of the highest bank that has it, or
    // null.
    static const char* GetParticleEffectName(uint32_t index);

    // The running works in start order.
    QX_LooseList& GetActiveWorks() { return m_activeWorks; }
    // Releases a running work and moves it to the free list.
    void FreeWork(QX_CParticleWork* work);
    // Per-frame steps of the particle update (see UpdateParticles).
    void UpdateWorks();
    void ReleaseFinished();

    CQuickSortParticle& GetSortBuffer() { return m_sort; }
    // A scratch array of at least n indexes (null when n exceeds the particle count).
    uint32_t* GetScratch(uint32_t n);
    uint32_t GetParticleCount() const { return static_cast<uint32_t>(m_particles.size()); }
    uint32_t GetFreeParticleCount() const { return m_freeParticleCount; }
    uint32_t GetFreeGroupCount() const { return m_freeGroupCount; }
    uint32_t GetFreeWorkCount() const;
    QX_CParticle* GetParticle(uint32_t number) const;
    int32_t GetNextId() const { return m_nextId; }
    void SetNextId(int32_t id) { m_nextId = id; }

    // Ends every effect and frees every pool (shutdown and tests); flags back to 1.
    void Shutdown();

private:
    ParticleManager() = default;
    void Refused(int kind, const char* what, uint32_t wanted, uint32_t free);

    std::vector<std::unique_ptr<QX_CParticle>> m_particles;
    std::vector<std::unique_ptr<QX_CParticleGroup>> m_groups;
    std::vector<std::unique_ptr<QX_CParticleWork>> m_works;
    std::vector<std::unique_ptr<QX_CParticleScene>> m_scenes;
    QX_LooseList m_freeParticles;
    QX_LooseList m_freeGroups;
    QX_LooseList m_freeWorks;
    QX_LooseList m_activeWorks;
    uint32_t m_freeParticleCount = 0;
    uint32_t m_freeGroupCount = 0;
    uint32_t m_scenesInUse = 0;
    int32_t m_updateEnable = 1;
    int32_t m_drawEnable = 1;
    int32_t m_nextId = 0;
    uint32_t m_reported = 0;   // pool kinds whose refusal was reported
    CQuickSortParticle m_sort;
    std::vector<uint32_t> m_scratch;
};
