#pragma once
// The objects of an out-game stage: the stage file places back objects (alone or by named
// groups, "BackObjectGroup01", ...) and lists stage objects ("StageObject", and
// "LaneEffectObject" as kind 27). OutGameObjectSet reads both lists and creates the objects
// into its two managers; the stage-object manager's factory builds an object from its type
// id: the lights (64..70) and the result monitor (69) are the out-game stage's own, the
// other kinds come from the stage's kind table, and the kinds no out-game stage can hold
// (23-26, 32, 34-37, 60, 62, 63) create nothing (their records are skipped, named once on
// stderr).
//
// The result scene reaches the stage objects by order (GetByOrder): order 0 is the result
// monitor, orders 10..13 the four floor lights, 1..9 the objects it shows and hides.
#include <cstdint>
#include <memory>

#include "TZSrc/Stage/game_StageObjectManager.h"

class game_3DObjectResourceManager;
class game_OutGameBackObjectManager;
class game_StageObject;
class gameOutGameBGManager;

class game_OutGameStageObjectManager : public game_StageObjectManager {
public:
    static constexpr uint32_t kSlots = 256;
    static constexpr int32_t kFirstHandle = 0x10000;

    game_OutGameStageObjectManager();
    // Releases and deletes every object left.
    ~game_OutGameStageObjectManager() override;

    // The kind word the out-game factory gives a type id; -1 for an id that creates nothing.
    static int32_t GetOutGameKind(int32_t typeId);
    // The object of the id's class with its kind, the next handle (from 0x10000), the
    // resource manager and alpha 255; null for an id that creates nothing. Not in a slot.
    game_StageObject* Create(int32_t typeId, game_3DObjectResourceManager* resources);
    // Create, then the position, rotation 0 and scale 1.
    game_StageObject* CreateAt(int32_t typeId, game_3DObjectResourceManager* resources, const float position[3]);
    // The first free slot, started when asked. True when every slot is taken: the object is
    // then released and deleted (it was handed over; nobody else would free it).
    bool Add(game_StageObject* object, bool start);
    // The n-th occupied slot's object in slot order (its slot in *slot when asked); null past
    // the end.
    game_StageObject* GetByOrder(int32_t n, int32_t* slot = nullptr) const;
    // Occupied slots.
    int32_t Count() const;
    // Every object's per-frame update; one whose dead word is set afterwards is released,
    // deleted and its slot emptied.
    void UpdateAll();
    // Starts every object once (its set-up; nothing for an object already started).
    void StartAll();
    // Releases and deletes every object.
    void DeleteAll();

private:
    int32_t m_nextOutGameHandle = kFirstHandle;
};

class OutGameObjectSet {
public:
    OutGameObjectSet();
    ~OutGameObjectSet();
    OutGameObjectSet(const OutGameObjectSet&) = delete;
    OutGameObjectSet& operator=(const OutGameObjectSet&) = delete;

    // Both managers when missing.
    void CreateManagers();
    // Keeps both, builds every object from the stage file, starts the stage objects and
    // keeps room for 256 back objects.
    void Setup(game_3DObjectResourceManager* resources, gameOutGameBGManager* owner);
    // Reads the stage file (slot 168 + 10 x the stage variant; nothing without one) and
    // creates its back objects and stage objects. The JSON library's errors are thrown.
    void Build();
    // Stage objects, then back objects.
    void Update();
    // Every object deleted; the managers stay.
    void DeleteObjects();
    // Every object and both managers deleted.
    void ReleaseObjects();

    game_OutGameStageObjectManager* GetStageObjectManager() const { return m_stageObjects.get(); }
    game_OutGameBackObjectManager* GetBackObjectManager() const { return m_backObjects.get(); }

private:
    std::unique_ptr<game_OutGameStageObjectManager> m_stageObjects;
    std::unique_ptr<game_OutGameBackObjectManager> m_backObjects;
    game_3DObjectResourceManager* m_resources = nullptr;
    gameOutGameBGManager* m_owner = nullptr;
};
