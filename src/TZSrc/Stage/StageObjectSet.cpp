/*
 * Turns the loaded stage layout into live objects and owns the managers that hold them. Init
 * creates the managers, Setup stores the resources and the owner and builds from the layout
 * buffer, Update runs once the objects exist, and Release takes everything down. The build filters
 * the document into m_placements first and creates objects from that list afterwards; the
 * back-object part of the list stays behind for SpawnFromPlacement. Spawns and searches during
 * play go through the same managers and give null, -1 or 0 when the manager they need does not
 * exist.
 */
#include "TZSrc/Stage/StageObjectSet.h"

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/detail/StageJson.h"
#include "TZSrc/Stage/game_StageObjectGmkTank.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Stage/game_StageObjectRunMarker.h"
#include "TZSrc/Stage/game_StageObjectShowTex.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/gameBGManager.h"

namespace {
constexpr uint32_t kLayoutSlot = kSlotMatchStages + kSlotMatchStageLayout;
constexpr uint32_t kBasketLayoutSlot = kSlotMatchBasketStages + kSlotMatchStageLayout;
constexpr int32_t kMaxStageIndex = 5;
// These ids are positions in the name table of StageObjectNames.cpp ("LaneGuide", "LaneEffect",
// "ShowTexture") and must move with it.
constexpr int32_t kKindLaneGuide = 5;
constexpr int32_t kKindLaneEffect = 27;
constexpr int32_t kKindShowTexture = 41;

// The array parameters are plain pointers, so the caller must supply three floats for each of
// them. The definition is stored as a pointer and has to outlive the placement's use.
game_BackObject::Placement ToPlacement(int32_t is3D, const BackObjectDefinition* definition, const float position[3],
                                       const float rotation[3], const float scale[3], uint32_t flags)
{
    game_BackObject::Placement placement;
    placement.is3D = is3D;
    placement.definition = definition;
    for (int i = 0; i < 3; ++i) {
        placement.position[i] = position[i];
        placement.rotation[i] = rotation[i];
        placement.scale[i] = scale[i];
    }
    placement.flags = flags;
    return placement;
}
}  // namespace

StageObjectSet::StageObjectSet() = default;

StageObjectSet::~StageObjectSet() { Release(); }

// Gives the file-buffer slot of a stage's layout, with 0 for no slot. Stages lie ten slots apart:
// basketball on stage 3 reads kBasketLayoutSlot + 30, and stage 6 gives 0. A preview ignores both
// the stage and the game type.
uint32_t StageObjectSet::LayoutSlot(int32_t stageIndex, int32_t gameType, bool preview)
{
    if (preview)
        return kLayoutSlot;
    if (stageIndex < 0 || stageIndex > kMaxStageIndex)
        return 0;
    return (gameType == kGameTypeBasket ? kBasketLayoutSlot : kLayoutSlot) + 10u * static_cast<uint32_t>(stageIndex);
}

// Each manager is created only if it is missing, so a repeated call keeps the existing ones. The
// game type is replaced every time, but the stage-object capacity stays the one chosen when that
// manager was created.
void StageObjectSet::Init(int32_t gameType)
{
    m_gameType = gameType;
    if (m_stageObjects == nullptr)
        m_stageObjects = new game_StageObjectManager(gameType == kGameTypeKivtan ? game_StageObjectManager::kKivtanCapacity
                                                                                 : game_StageObjectManager::kCapacity);
    if (m_backObjects == nullptr)
        m_backObjects = new game_BackObjectManager;
    if (m_groups == nullptr && gameType == kGameTypeBasket)
        m_groups = ObjectGroupTable::Create();
    if (m_laneEffects == nullptr)
        m_laneEffects = new game_LaneEffectStageObjectManager;
    if (m_laneGuides == nullptr)
        m_laneGuides = new game_RunAILaneGuideStageObjectManager;
    // A runner's lane change lights the arrows of its new lane.
    m_stageObjects->SetLaneEffects(m_laneEffects);
    if (m_gimmicks == nullptr) {
        m_gimmicks = new GimmickPatternManager;
        m_gimmicks->SetOwner(this);
    }
    if (m_weather == nullptr) {
        m_weather = new WeatherManager;
        m_weather->SetOwner(this);
        m_weather->Init();
    }
}

// Both pointers must be stored before Build, which takes the definitions and the preview mode from
// the owner and hands the resources to each object. ReInitAll and Reset follow the build so that
// they reach the new objects.
void StageObjectSet::Setup(game_3DObjectResourceManager* resources, gameBGManager* owner)
{
    m_resources = resources;
    m_owner = owner;
    Build();
    if (m_stageObjects != nullptr)
        m_stageObjects->ReInitAll();
    if (m_backObjects != nullptr)
        m_backObjects->Reset();
}

void StageObjectSet::Build()
{
    const uint32_t slot = LayoutSlot(GetGameState()->match.stageIndex, m_gameType,
                                     m_owner != nullptr && m_owner->IsPreviewMode() != 0);
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = slot != 0 ? buffers.GetBuffer(slot) : nullptr;
    // Without a slot, a loaded buffer or an owner nothing is built, and the placements of an
    // earlier build stay as they were.
    if (bytes == nullptr || m_owner == nullptr)
        return;
    BuildFrom(reinterpret_cast<const char*>(bytes), static_cast<size_t>(buffers.GetSize(slot)),
              StageBuildContext::FromMatch(), m_owner->Get2DDefinitions(), m_owner->Get3DDefinitions());
}

// Adds to whatever the managers already hold; clearing them is the job of ReleaseObjects. The
// placements keep pointers to definitions, so the definition vectors must stay alive and unresized
// as long as m_placements is used.
void StageObjectSet::BuildFrom(const char* text, size_t size, const StageBuildContext& context,
                               const std::vector<BackObjectDefinition>& definitions2D,
                               const std::vector<BackObjectDefinition>& definitions3D)
{
    // One parse serves the placements, the gimmick patterns and the weather lottery.
    const nlohmann::json document = nlohmann::json::parse(text, text + size);
    // The old placements go only after the parse has succeeded. Both readers finish before the
    // first object is created, so a data error thrown by either leaves no half-built set of
    // objects.
    m_placements = {};
    stage_json::ReadBackObjectPlacements(document, context, definitions2D, definitions3D, m_placements.backObjects);
    stage_json::ReadStagePlacements(document, context, m_placements.stageObjects);
    if (m_backObjects != nullptr) {
        for (const BackObjectPlacement& p : m_placements.backObjects)
            m_backObjects->AddObject(game_BackObject::Create(p, m_resources));
    }
    if (m_stageObjects == nullptr)
        return;
    for (const StagePlacement& placement : m_placements.stageObjects)
        CreateStageObject(placement);
    // The layout's objects are added with both AddObject flags false, and the list is rebuilt once
    // here for all of them. SpawnStageObject passes true for both and makes no such call.
    m_stageObjects->RebuildList();
    // The document dies with this call, so the gimmick and weather managers must take what they
    // need from it before they return.
    const LayoutDocument layout{document};
    if (m_gimmicks != nullptr)
        m_gimmicks->Load(layout);
    if (m_weather != nullptr)
        m_weather->ReadLotteryList(layout);
}

// Creates one object, gives it to the stage-object manager and then applies the settings of its
// kind. Lane effects and lane guides leave early, so the collision shape and mesh name below are
// not applied to them. Init must have run, because the two lane managers are used unchecked.
void StageObjectSet::CreateStageObject(const StagePlacement& placement)
{
    // Kinds not built yet (and ids 64..70) give nothing: the entry is skipped.
    game_StageObject* object = m_stageObjects->CreateObject(placement.kind, m_resources);
    if (object == nullptr)
        return;
    object->SetTransform(placement.position, placement.rotation, placement.scale);
    // A nonzero result means the manager did not take the object, so it is still ours to release
    // and delete. From here on only the manager frees it.
    if (m_stageObjects->AddObject(object, false, false) != 0) {
        // Every slot is taken: the object would be lost to no one.
        object->Release();
        delete object;
        return;
    }
    if (placement.kind == kKindLaneEffect) {
        object->SetAlpha(0);
        if (auto* arrow = dynamic_cast<game_StageObjectLaneEffect*>(object)) {
            // Lanes count from 1 in the placement and from 0 in the effect: the default lane 4
            // becomes 3. Lane guides below take the number unchanged.
            arrow->SetLane(placement.lane - 1);
            arrow->SetRestScaleY(placement.scale[1]);
        }
        m_laneEffects->AddLaneEffect(object);
        return;
    }
    if (placement.kind == kKindLaneGuide) {
        if (auto* guide = dynamic_cast<game_StageObjectLaneGuide*>(object)) {
            guide->SetLane(placement.lane);
            for (int32_t next : placement.nextLanes)
                guide->AddSuccessor(next);
        }
        m_laneGuides->AddGuide(object);
        return;
    }
    if (auto* goal = dynamic_cast<game_StageObjectGoal*>(object))
        goal->SetGoalDirection(placement.goalVector);
    if (auto* hoop = dynamic_cast<game_StageObjectBasketGoal*>(object))
        hoop->SetGoalKind(placement.goalType);
    // The placement's default of -1 means no radius was given; 0 counts as given. The box test
    // looks at the first side only.
    if (placement.radius >= 0.0f)
        object->SetCollisionSphere(placement.radius);
    if (placement.boxSize[0] >= 0.0f)
        object->SetCollisionBox(placement.boxSize);
    if (!placement.meshName.empty())
        object->SetMeshName(placement.meshName.c_str());
    // The rest is for basketball entries with "Dynamics"; the fields it reads are filled only for
    // those.
    if (m_gameType != kGameTypeBasket || !placement.dynamics)
        return;
    if (m_groups != nullptr)
        m_groups->Add(placement.dynamicsRow, object);
    if (auto* dunk = dynamic_cast<game_StageObjectDunkArea*>(object); dunk != nullptr && placement.dunkAreaType >= 0)
        dunk->SetAreaKind(placement.dunkAreaType);
    if (auto* dynamic = dynamic_cast<game_DynamicStageObject*>(object)) {
        dynamic->SetPlacementA(placement.position);
        dynamic->SetPlacementB(placement.position);
        dynamic->SetPlacementB(placement.subPosition);
        // Both boxes start from the object's collision size, so the sphere and box calls above
        // must come first. Box B is replaced only when the entry has a box of its own.
        dynamic->SetBoxA(object->GetCollisionSize());
        dynamic->SetBoxB(object->GetCollisionSize());
        if (placement.hasSubBox)
            dynamic->SetBoxB(placement.subBox);
    }
    // An entry without an animation key plays "normal", which is also passed as the second name in
    // every case.
    if (auto* show = dynamic_cast<game_StageObjectShowTex*>(object);
        show != nullptr && placement.kind == kKindShowTexture)
        show->SetAnimation(placement.animName.empty() ? "normal" : placement.animName.c_str(), "normal");
}

void StageObjectSet::Update()
{
    if (m_weather != nullptr)
        m_weather->Update();
    if (m_stageObjects != nullptr)
        m_stageObjects->Update();
    if (m_backObjects != nullptr)
        m_backObjects->Update();
}

// Empties the set for another build but keeps the managers, the gimmicks, the weather and
// m_placements. The group rows and lane lists refer to objects the stage-object manager held, so
// they are cleared together with it.
void StageObjectSet::ReleaseObjects()
{
    if (m_stageObjects != nullptr)
        m_stageObjects->ClearAll();
    if (m_backObjects != nullptr)
        m_backObjects->ClearAll();
    if (m_groups != nullptr)
        m_groups->ClearRows();
    if (m_laneEffects != nullptr)
        m_laneEffects->ClearList();
    if (m_laneGuides != nullptr)
        m_laneGuides->ClearList();
}

// The stage objects are cleared first, while the gimmick, weather and lane managers still exist.
// Each pointer is nulled after its delete, so the destructor can run after an explicit Release
// without freeing anything twice.
void StageObjectSet::Release()
{
    if (m_stageObjects != nullptr)
        m_stageObjects->ClearAll();
    if (m_gimmicks != nullptr) {
        m_gimmicks->Clear();
        delete m_gimmicks;
        m_gimmicks = nullptr;
    }
    if (m_weather != nullptr) {
        m_weather->Release();
        delete m_weather;
        m_weather = nullptr;
    }
    if (m_stageObjects != nullptr) {
        m_stageObjects->Destroy();
        delete m_stageObjects;
        m_stageObjects = nullptr;
    }
    if (m_backObjects != nullptr) {
        m_backObjects->ClearAll();
        delete m_backObjects;
        m_backObjects = nullptr;
    }
    ObjectGroupTable::Destroy(m_groups);
    m_groups = nullptr;
    delete m_laneEffects;
    m_laneEffects = nullptr;
    delete m_laneGuides;
    m_laneGuides = nullptr;
    m_placements = {};
}

// Creates a stage object during play. The caller gets a pointer to an object the manager holds and
// must not delete it; null means no manager, no object for that kind, or no room.
game_StageObject* StageObjectSet::SpawnStageObject(int32_t kind, const float position[3], const float rotation[3],
                                                   const float scale[3])
{
    if (m_stageObjects == nullptr)
        return nullptr;
    game_StageObject* object = m_stageObjects->CreateObject(kind, m_resources);
    if (object == nullptr)
        return nullptr;
    object->SetTransform(position, rotation, scale);
    if (m_stageObjects->AddObject(object, true, true) != 0) {
        object->Release();
        delete object;
        return nullptr;
    }
    return object;
}

int32_t StageObjectSet::SpawnBackObject(int32_t is3D, const BackObjectDefinition* definition, const float position[3],
                                        const float rotation[3], const float scale[3], uint32_t flags)
{
    // The null test must precede the dereference. The context is read afresh, so a definition
    // limited to lap 2 is judged by the lap at the time of the spawn, not the one at the build.
    if (m_backObjects == nullptr || definition == nullptr ||
        !IsBackObjectDefinitionActive(*definition, StageBuildContext::FromMatch()))
        return -1;
    game_BackObject* object =
        game_BackObject::Create(ToPlacement(is3D, definition, position, rotation, scale, flags), m_resources);
    m_backObjects->AddObject(object);
    return object->GetId();
}

// Only definitions that the current layout placed can be found, and the first match decides. It
// supplies the definition and its 2D or 3D list; position, rotation, scale and flags come from the
// caller. An inactive definition still ends in -1.
int32_t StageObjectSet::SpawnFromPlacement(int32_t definitionId, const float position[3], const float rotation[3],
                                           const float scale[3], uint32_t flags)
{
    for (const BackObjectPlacement& placement : m_placements.backObjects)
        if (placement.definition != nullptr && placement.definition->index == definitionId)
            return SpawnBackObject(placement.is3D, placement.definition, position, rotation, scale, flags);
    return -1;
}

int32_t StageObjectSet::FindApproachingShout(const void* owner, const float point[3], int32_t* outHandle,
                                             int32_t courtSide) const
{
    // Without a manager the answer is 0 and outHandle is not written, so callers must check the
    // result before using the handle. The two gimmick searches below behave the same way.
    return m_stageObjects != nullptr ? m_stageObjects->FindApproachingShout(owner, point, outHandle, courtSide) : 0;
}

int32_t StageObjectSet::FindNearestGimmick(int32_t withTanks, const float point[3], int32_t* handle,
                                           int32_t aheadOnly) const
{
    return m_gimmicks != nullptr ? m_gimmicks->FindNearestGimmick(withTanks, point, handle, aheadOnly) : 0;
}

int32_t StageObjectSet::FindNearestPushHand(const float point[3], int32_t* handle, int32_t aheadOnly,
                                            int32_t enabled) const
{
    return m_gimmicks != nullptr ? m_gimmicks->FindNearestPushHand(point, handle, aheadOnly, enabled) : 0;
}
