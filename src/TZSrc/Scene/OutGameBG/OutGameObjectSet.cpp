/*
 * Turns the stage file's two lists into live objects: back objects and stage objects, each held by
 * a manager of its own. A stage record passes through the factory, which looks up its kind word,
 * builds the object and gives it a handle, and then through Add, which hands it to a slot. Setup
 * ties this together: it stores the resources and the owner, builds without starting, then starts
 * the stage objects in one go. The owner's back object definitions have to be ready before that,
 * because the placements are read against them.
 */
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"

#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/detail/StageJson.h"

namespace {
// Serves both as the table's "no object" entry and as the answer for an id outside the table.
constexpr int32_t kNone = -1;
// The kind word of each type id on an out-game stage; kNone creates nothing.
constexpr int32_t kOutGameKinds[] = {
    1,     5,     3,     4,     2,     6,     7,     8,     9,     10,    11,    12,    13,    14,    15,
    16,    17,    17,    18,    18,    18,    18,    19,    kNone, kNone, kNone, kNone, 22,    23,    24,
    25,    26,    kNone, 28,    kNone, kNone, kNone, kNone, 33,    34,    35,    36,    37,    38,    41,
    0,     44,    7,     39,    43,    42,    2,     3,     45,    45,    45,    45,    45,    45,    45,
    kNone, 45,    kNone, kNone, 46,    47,    48,    49,    50,    51,    52,    53,
};
// Taken from the table itself, so the bounds check in GetOutGameKind follows its length.
constexpr int32_t kTypeCount = static_cast<int32_t>(sizeof(kOutGameKinds) / sizeof(kOutGameKinds[0]));
static_assert(kTypeCount == 72, "one kind per stage-object type id");
constexpr int32_t kTypeLaneEffect = 27;

// The out-game stage's own kinds.
game_StageObject* MakeOwnKind(int32_t typeId)
{
    // Null means that the id is not one of these classes, and Create then turns to the shared
    // factory. Classes that serve several ids get the id in the constructor; the monitor and the
    // floor light have one id each.
    switch (typeId) {
    case game_StageObjectSpotLight::kTypeUp1:
    case game_StageObjectSpotLight::kTypeUp2:
    case game_StageObjectSpotLight::kTypeUp3: return new game_StageObjectSpotLight(typeId);
    case game_StageObjectSideLight::kTypeOn:
    case game_StageObjectSideLight::kTypeOff: return new game_StageObjectSideLight(typeId);
    case game_StageObjectResultMonitor::kTypeId: return new game_StageObjectResultMonitor;
    case game_StageObjectFloorLight::kTypeId: return new game_StageObjectFloorLight;
    default: return nullptr;
    }
}

void ReleaseAndDelete(game_StageObject* object)
{
    object->Release();
    delete object;
}
}  // namespace

game_OutGameStageObjectManager::game_OutGameStageObjectManager() : game_StageObjectManager(kSlots) {}

game_OutGameStageObjectManager::~game_OutGameStageObjectManager() { DeleteAll(); }

// Ids index the table directly, and several may share a kind: 16 and 17 both give 17. Ids -1 and
// 72 lie outside and give -1.
int32_t game_OutGameStageObjectManager::GetOutGameKind(int32_t typeId)
{
    return typeId >= 0 && typeId < kTypeCount ? kOutGameKinds[typeId] : kNone;
}

// The kind is looked up first, so an id without one is refused before anything is allocated. The
// caller owns the returned object until it passes it to Add.
game_StageObject* game_OutGameStageObjectManager::Create(int32_t typeId, game_3DObjectResourceManager* resources)
{
    const int32_t kind = GetOutGameKind(typeId);
    if (kind == kNone)
        return nullptr;
    game_StageObject* object = MakeOwnKind(typeId);
    if (object != nullptr) {
        // An own object that has no data after its constructor counts as a failed creation and is
        // dropped.
        if (object->GetData() == nullptr) {
            delete object;
            return nullptr;
        }
    } else {
        // The match's kinds, from the stage's kind table.
        object = CreateObject(typeId, resources);
        if (object == nullptr)
            return nullptr;
    }
    object->SetCategory(kind);
    // The first object gets 0x10000, the next 0x10001. Failed creations use up no handle, and the
    // handles of deleted objects are not given out again by this counter.
    object->SetHandle(m_nextOutGameHandle++);
    object->SetResourceManager(resources);
    object->SetAlpha(255);
    return object;
}

game_StageObject* game_OutGameStageObjectManager::CreateAt(int32_t typeId, game_3DObjectResourceManager* resources,
                                                         const float position[3])
{
    game_StageObject* object = Create(typeId, resources);
    if (object != nullptr) {
        static const float kZero[3] = {0.0f, 0.0f, 0.0f};
        static const float kOne[3] = {1.0f, 1.0f, 1.0f};
        object->SetTransform(position, kZero, kOne);
    }
    return object;
}

// The result reads the other way round from most add functions: true means that the object was
// refused and is already gone. Null gives false although nothing was added, so false alone does
// not prove that a slot was filled.
bool game_OutGameStageObjectManager::Add(game_StageObject* object, bool start)
{
    if (object == nullptr)
        return false;
    if (AddObject(object, start, false) != 0) {
        // A full table: the object was handed over and nobody else holds it.
        ReleaseAndDelete(object);
        return true;
    }
    return false;
}

// Counts occupied slots, so an order is not a slot number: with slots 0, 2 and 5 in use, n = 1
// finds slot 2. Emptying an earlier slot moves the later orders down by one. When nothing is
// found, *slot keeps its old value.
game_StageObject* game_OutGameStageObjectManager::GetByOrder(int32_t n, int32_t* slot) const
{
    if (n < 0)
        return nullptr;
    int32_t seen = 0;
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const game_StageObject* object = game_StageObjectManager::GetObject(i);
        if (object == nullptr)
            continue;
        if (seen++ == n) {
            if (slot != nullptr)
                *slot = i;
            return const_cast<game_StageObject*>(object);
        }
    }
    return nullptr;
}

int32_t game_OutGameStageObjectManager::Count() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        count += game_StageObjectManager::GetObject(i) != nullptr ? 1 : 0;
    return count;
}

void game_OutGameStageObjectManager::UpdateAll() { Update(); }

void game_OutGameStageObjectManager::StartAll() { ReInitAll(); }

void game_OutGameStageObjectManager::DeleteAll() { Clear(); }

OutGameObjectSet::OutGameObjectSet() = default;

OutGameObjectSet::~OutGameObjectSet() { ReleaseObjects(); }

// May be called repeatedly: a manager that exists is kept together with its objects.
void OutGameObjectSet::CreateManagers()
{
    if (!m_stageObjects)
        m_stageObjects = std::make_unique<game_OutGameStageObjectManager>();
    if (!m_backObjects)
        m_backObjects = std::make_unique<game_OutGameBackObjectManager>();
}

void OutGameObjectSet::Setup(game_3DObjectResourceManager* resources, gameOutGameBGManager* owner)
{
    // Both pointers are stored before Build, which passes them to the objects it creates. The set
    // does not delete either of them.
    m_resources = resources;
    m_owner = owner;
    CreateManagers();
    Build();
    // Build adds the stage objects unstarted; they are started here once the whole stage is in
    // place.
    m_stageObjects->StartAll();
    m_backObjects->Reserve();
}

// Adds to what the managers already hold and clears nothing itself; DeleteObjects is the step that
// empties them. Without a stage file the managers exist but gain no objects.
void OutGameObjectSet::Build()
{
    CreateManagers();
    size_t size = 0;
    const uint8_t* bytes = gameOutGameBGManager::GetStageFile(&size);
    if (bytes == nullptr)
        return;
    const char* text = reinterpret_cast<const char*>(bytes);
    const nlohmann::json document = nlohmann::json::parse(text, text + size);

    // No match is current: no game type, lap or character decides what stands on the stage.
    StageBuildContext context;
    context.gameType = 0;
    static const std::vector<BackObjectDefinition> kNoDefinitions;
    // Both branches name existing vectors, so the reference reaches the owner's list without a
    // copy. Without an owner the placements are read against empty lists.
    const std::vector<BackObjectDefinition>& defs2D = m_owner != nullptr ? m_owner->Get2DDefinitions() : kNoDefinitions;
    const std::vector<BackObjectDefinition>& defs3D = m_owner != nullptr ? m_owner->Get3DDefinitions() : kNoDefinitions;
    std::vector<BackObjectPlacement> placements;
    stage_json::ReadBackObjectPlacements(document, context, defs2D, defs3D, placements);
    for (const BackObjectPlacement& p : placements) {
        m_backObjects->Add(new game_OutGameBackObject(p.is3D != 0, p.definition, p.position, p.rotation, p.scale,
                                                      m_resources, m_owner));
    }

    std::vector<StagePlacement> records;
    stage_json::ReadStagePlacements(document, context, records);
    std::set<int32_t> named;
    for (const StagePlacement& record : records) {
        game_StageObject* object = m_stageObjects->Create(record.kind, m_resources);
        // insert() reports true for a new number alone, so ten records of one unusable kind print
        // one line. The set is local, so a later Build prints it again.
        if (object == nullptr) {
            // A kind no out-game stage can hold: the record is skipped (said once per kind).
            if (named.insert(record.kind).second)
                std::fprintf(stderr, "out-game stage: no object of kind \"%s\" (%d) can stand here; skipped\n",
                             GetStageObjectName(record.kind), record.kind);
            continue;
        }
        object->SetTransform(record.position, record.rotation, record.scale);
        // Lane effects take the transform and nothing more. For the others a negative radius or
        // first box size skips the call, while 0 still counts as a given size.
        if (record.kind != kTypeLaneEffect) {
            if (record.radius >= 0.0f)
                object->SetCollisionSphere(record.radius);
            if (record.boxSize[0] >= 0.0f)
                object->SetCollisionBox(record.boxSize);
            if (!record.meshName.empty())
                object->SetMeshName(record.meshName.c_str());
        }
        // The last use of the pointer: with all 256 slots taken, Add deletes the object.
        m_stageObjects->Add(object, false);
    }
}

void OutGameObjectSet::Update()
{
    if (m_stageObjects)
        m_stageObjects->UpdateAll();
    if (m_backObjects)
        m_backObjects->Update();
}

void OutGameObjectSet::DeleteObjects()
{
    if (m_stageObjects)
        m_stageObjects->DeleteAll();
    if (m_backObjects)
        m_backObjects->DeleteAll();
}

// The objects go first, while their managers still exist. Afterwards both manager getters return
// null until CreateManagers runs again.
void OutGameObjectSet::ReleaseObjects()
{
    DeleteObjects();
    m_stageObjects.reset();
    m_backObjects.reset();
}
