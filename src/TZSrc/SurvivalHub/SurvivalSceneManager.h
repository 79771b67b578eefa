#pragma once
// The hub's screens are sub-scenes of the one hub scene; the manager shows one at a time,
// switching by number (0 title, 1 equipment, 2 obtained equipment, 3 sell, 4 ranking,
// 5 story, 6 tips, 7 course select). The title is resident: built once per visit and kept
// (inactive) while other screens show; every other screen is released and deleted when it
// is left, after the new one has been entered.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GAME_CETCObjParam;

class Survival_ISceneBase {
public:
    virtual ~Survival_ISceneBase() = default;
    virtual bool IsResident() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void Build() = 0;
    virtual void Release() = 0;
    virtual void Update() = 0;
    virtual void Draw(GAME_CETCObjParam* object) = 0;
    virtual void OnEnter() = 0;
};

enum SurvivalSceneId : int32_t {
    kSurvivalTitle = 0,
    kSurvivalEquip = 1,
    kSurvivalResultEquipGet = 2,
    kSurvivalResultEquipSell = 3,
    kSurvivalRanking = 4,
    kSurvivalStory = 5,
    kSurvivalTips = 6,
    kSurvivalTaxi = 7,
};

class SurvivalSceneManager;

// Makes the sub-scene of a number; null for a number no screen has.
using SurvivalSceneMaker = std::function<std::unique_ptr<Survival_ISceneBase>(int32_t id, SurvivalSceneManager& mgr)>;

class SurvivalSceneManager {
public:
    using CreationCallback = std::function<void(Survival_ISceneBase*)>;

    explicit SurvivalSceneManager(SurvivalSceneMaker maker);
    ~SurvivalSceneManager();
    SurvivalSceneManager(const SurvivalSceneManager&) = delete;
    SurvivalSceneManager& operator=(const SurvivalSceneManager&) = delete;

    // Makes sub-scene `id` current: got from the cache or created (creation callback, then
    // Build), activated and entered; then the old one is deactivated and, unless resident,
    // released and deleted. A number no screen has is named once on stderr and the
    // title is entered instead. Says "survival: sub-scene N" for the screen entered.
    void ChangeScene(int32_t id, const CreationCallback& onCreated = {});
    Survival_ISceneBase* GetCurrent() const { return m_current; }
    int32_t GetCurrentId() const { return m_currentId; }
    int32_t GetPreviousId() const { return m_previousId; }

private:
    std::pair<Survival_ISceneBase*, bool> GetOrCreate(int32_t id, std::unique_ptr<Survival_ISceneBase>& made);
    static void Dispose(Survival_ISceneBase* scene);

    SurvivalSceneMaker m_maker;
    Survival_ISceneBase* m_current = nullptr;
    int32_t m_currentId = 0;
    int32_t m_previousId = 0;
    std::vector<std::pair<int32_t, Survival_ISceneBase*>> m_cache;
    std::vector<int32_t> m_namedMissing;
};
