#pragma once
// The survival mode's out-of-run state: one context for the whole program (the scene-body
// set holds it). It carries the selected course, the run loadout, the obtained equipment
// ids, the pending run record and the returned-from-run mark between the hub and the run,
// and during a hub visit it owns the hub's objects (LoadTables builds them, Teardown
// deletes them; what crosses visits stays).
//
// The run's side (the survival rule, the run manager, player 0's character) reads the
// selected course and the loadout and writes back the record, the obtained ids and the
// mark; tests stand in for the context by overriding those.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalCourseTable.h"

class EquipDataList;
class GAME_CETCObjParam;
class SurvivalHubState;
class SurvivalSceneManager;
class Survival_ISceneBase;
struct Survival_Equipment;

// The record of one finished run (92 bytes, little-endian): the date block (64 bytes), the
// play time in frames, the distance in metres and the five equipment ids widened to 32 bits.
struct SurvivalRunRecord {
    static constexpr int32_t kSize = 92;
    static constexpr int32_t kPlayTimeOffset = 64;
    static constexpr int32_t kDistanceOffset = 68;
    static constexpr int32_t kEquipmentOffset = 72;
    uint8_t bytes[kSize] = {};
    int32_t GetPlayTime() const;
    int32_t GetDistance() const;
};

// What player 0's character wears into the run (76 bytes): the summed technique levels,
// the stat sums and the five equipment ids (0xFFFF: the position is empty).
struct SurvivalRunLoadout {
    static constexpr int32_t kTechniques = 43;
    static constexpr uint16_t kNoEquipment = 0xFFFF;
    uint8_t techniqueLevels[kTechniques] = {};
    uint8_t pad = 0;
    int32_t speed = 0, stamina = 0, power = 0, guts = 0, extra = 0;
    uint16_t equipmentIds[5] = {};
    uint8_t pad2[2] = {};
    void Reset() { *this = SurvivalRunLoadout{}; }
};
static_assert(sizeof(SurvivalRunLoadout) == 76);

class SurvivalContext {
public:
    // Exit codes of a hub visit.
    static constexpr int32_t kStay = 0;
    static constexpr int32_t kStartRun = 1;
    static constexpr int32_t kQuitToMenu = 2;

    SurvivalContext();
    virtual ~SurvivalContext();
    SurvivalContext(const SurvivalContext&) = delete;
    SurvivalContext& operator=(const SurvivalContext&) = delete;

    // ---- The run's side ----------------------------------------------------------------
    virtual int32_t GetSelectedCourse() const { return m_selectedCourse; }
    virtual const SurvivalRunLoadout* GetRunLoadout() const { return &m_loadout; }
    virtual void SetRunResult(const SurvivalRunRecord& record) { m_pendingResult = record; }
    virtual void MarkReturnedFromRun() { m_returnedFromRun = true; }
    // The run's obtained ids (at most 50), replacing any still waiting.
    virtual void SetObtainedIds(const uint16_t* ids, int32_t count);
    // The music name of the selected course's row.
    const char* GetSelectedCourseBgm() const;

    // ---- The hub's side ----------------------------------------------------------------
    void SetSelectedCourse(int32_t course) { m_selectedCourse = course; }
    void SetHubText(int32_t handle) { m_hubText = handle; }
    int32_t GetHubText() const { return m_hubText; }
    // Builds the hub's objects and enters the first sub-scene.
    void LoadTables();
    // One hub frame; true once an exit code is set.
    bool Update();
    // The draw hook of every drawn hub object.
    void Draw(GAME_CETCObjParam* object);
    // Deletes the hub's objects; the data that crosses visits stays.
    void Teardown();
    int32_t GetExitCode() const { return m_exitCode; }

    // The completion functions the sub-scenes get.
    void OnStartRun();
    void OnQuitToMenu();
    // The loadout from the five worn items by position (null: an empty position), with the
    // saved player rank's stats added.
    void BuildRunLoadout(const std::vector<Survival_Equipment*>& items);
    // Enters the record in the local ranking when it qualifies: stored, a save asked for and
    // the continuation run once no save is busy (true); false and nothing done otherwise.
    bool TryEnterRanking(const SurvivalRunRecord& record, std::function<void()> continuation);
    SurvivalCourseTable& GetCourseTable() { return m_courses; }
    // One rolled item per waiting obtained id, in the run's order (an id the tables lack gives
    // none), as fresh entries; the ids are emptied. The items are not owned yet.
    EquipDataList HandOverObtained();
    // The sell screen with the kept items the obtained-equipment screen could not store.
    void HandOverToSell(EquipDataList kept);

    bool IsReturnedFromRun() const { return m_returnedFromRun; }
    const SurvivalRunRecord& GetPendingResult() const { return m_pendingResult; }
    const std::vector<uint16_t>& GetObtainedIds() const { return m_obtained; }
    void GetSortSettings(int32_t* type, int32_t* order) const { *type = m_sortType, *order = m_sortOrder; }
    void SetSortSettings(int32_t type, int32_t order) { m_sortType = type, m_sortOrder = order; }
    // The hub's objects during a visit (null outside one).
    SurvivalHubState* GetHubState() const { return m_hub.get(); }

private:
    std::unique_ptr<Survival_ISceneBase> MakeScene(int32_t id, SurvivalSceneManager& mgr);
    // The sale rule of the owned list: the item's price and power-up value to the pending
    // points, its selling miles to the saved miles (capped).
    void OnItemSold(uint16_t id, uint16_t level, uint8_t rarity);
    void ShowMiles();

    std::unique_ptr<SurvivalHubState> m_hub;
    int32_t m_hubText = -1;
    std::vector<uint16_t> m_obtained;
    SurvivalRunRecord m_pendingResult;
    SurvivalCourseTable m_courses;
    int32_t m_selectedCourse = 0;
    SurvivalRunLoadout m_loadout;
    bool m_returnedFromRun = false;
    int32_t m_sortType = 0;
    int32_t m_sortOrder = 0;
    int32_t m_exitCode = kStay;
};

// The program's context (the one the hub scene runs); tests may install another (null
// puts the program's back).
SurvivalContext* GetSurvivalContext();
void SetSurvivalContext(SurvivalContext* context);
// The selected course index of the installed context.
int32_t GetSelectedSurvivalCourse();
