/*
 * Runs a match's background: it turns the file buffer slots into object definitions, names, sprite
 * resources and background models, then updates, draws and releases them together with the stage
 * object set. Init prepares the set and comes before Load, whose first mode parses the definitions
 * and registers the 3D models that later loads reuse. Two 2D pack slots take turns through a
 * toggle: one serves the current stage while the other can receive the next stage's pack. Update
 * retires those prefetch reads once they finish, and Release cancels the ones still pending.
 */
#include "TZSrc/Stage/gameBGManager.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>
#include <numbers>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/LightBloomSettings.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/game_BGMain.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/detail/ObjectPacks.h"
#include "TZSrc/Stage/detail/StageJson.h"

namespace {
constexpr const char* kResourceName = "MainGameRes";
constexpr const char* kDefinitionsPath = "data/bg/bg_objectsetting.json";
// Inclusive upper bound: LoadSteps builds a main background for indices 0 to 5, and none for -1 or
// 6.
constexpr int32_t kMaxStageIndex = 5;
}  // namespace

// The state behind `m`. The resource manager is only pointed to and never deleted here; the two
// backgrounds, the object set, the names and the definitions are owned.
struct gameBGManager::BGPrivate {
    game_3DObjectResourceManager* resources = nullptr;
    std::unique_ptr<game_BGDebug> main;
    std::unique_ptr<game_BGDebug> alternate;
    StageObjectSet set;
    std::vector<std::string> names3D;
    std::vector<std::string> names2D;
    std::vector<BackObjectDefinition> definitions3D;
    std::vector<BackObjectDefinition> definitions2D;
    BackObject2DResourceSet resources2D;
    // Prefetch reads not yet retired. Path and slot are kept beside the id so that IsReadInto can
    // check that the id still stands for this very read before it is waited on, released or
    // cancelled.
    std::vector<PackRequest> requests;
    // 0 or 1: kSlot2DMode plus this is the 2D pack slot in use, and kSlot2DMode plus (1 - this) is
    // the idle one.
    int8_t toggle = 0;
    int32_t preview = 0;
    int32_t alternateShown = 0;
    uint32_t switchCounter = 0;
    // 1 while a switch to the alternate background is pending, 2 for a switch back to the main
    // one, 0 for none.
    int32_t switchRequest = 0;
};

gameBGManager::gameBGManager() : m(std::make_unique<BGPrivate>()) {}

// Release runs here even after an explicit call, so its steps have to stay repeatable.
gameBGManager::~gameBGManager() { Release(); }

int gameBGManager::Init()
{
    m->requests.clear();
    m->resources2D.Clear();
    m->set.Init(game_MainGameCommon::GetInstance()->GetMatchGameType());
    // Installs the set's manager for code that has no background to ask, such as the fallback in
    // stage_kit::StageObjects. Release sets the installed pointer back to null before the set is
    // released.
    SetStageObjectManager(m->set.GetStageObjectManager());
    return 1;
}

void gameBGManager::SetResourceManager(game_3DObjectResourceManager* resources) { m->resources = resources; }
void gameBGManager::SetPreviewMode(int32_t on) { m->preview = on; }
int32_t gameBGManager::IsPreviewMode() const { return m->preview; }

std::string gameBGManager::MakeObjectPackPath(int32_t gameType, int32_t stageIndex, bool is3D)
{
    const char* folder = is3D ? "data/object3D/" : "data/object2D/";
    // Only the run game's 2D pack depends on the stage, with file numbers starting at 1:
    // stageIndex 0 gives "data/object2D/ObjAll_Run1.pac", while its 3D pack is
    // "data/object3D/ObjAll_Run.pac" for every stage. An unlisted game type gives an empty path.
    switch (gameType) {
    case kGameTypeRun:
        return is3D ? std::string(folder) + "ObjAll_Run.pac"
                    : std::string(folder) + "ObjAll_Run" + std::to_string(stageIndex + 1) + ".pac";
    case kGameTypeRedorore: return std::string(folder) + "ObjAll_Dodge.pac";
    case kGameTypeBasket: return std::string(folder) + "ObjAll_Basket.pac";
    case kGameTypeDidaz: return std::string(folder) + "ObjAll_Didaz.pac";
    case kGameTypeKivtan: return std::string(folder) + "ObjAll_Kivtan.pac";
    default: return "";
    }
}

void gameBGManager::RequestObjectPack(std::vector<PackRequest>& list, uint32_t slot, int32_t stageIndex, bool is3D)
{
    PackRequest request;
    request.path = MakeObjectPackPath(game_MainGameCommon::GetInstance()->GetMatchGameType(), stageIndex, is3D);
    request.slot = slot;
    // A read that could not be queued is left out, so each entry in the list carries a usable
    // request id.
    if (!QueuePackRead(request.path, slot, &request.size, &request.id))
        return;
    list.push_back(request);
}

// Resets the toggle to match the first load, and fills both 2D slots with the current stage's
// pack. The entries go into the list passed in, while LoadSteps waits only for `m->requests`, so
// finishing these reads before loading is up to the caller.
void gameBGManager::RequestObjectPacks(std::vector<PackRequest>& list)
{
    m->toggle = 0;
    const int32_t index = GetGameState()->match.stageIndex;
    RequestObjectPack(list, kSlot3DMode, index, true);
    RequestObjectPack(list, kSlot2DMode, index, false);
    RequestObjectPack(list, kSlot2DMode + 1, index, false);
}

void gameBGManager::Load(int32_t mode)
{
    // RunStageLoad owns the file name and LoadSteps writes through the pointer as it moves on, so
    // an exception is reported under the file being read at that time.
    RunStageLoad([&](std::string* file) { LoadSteps(mode, file); });
}

// The order of the steps matters. The toggle decides which slot the names and sprites come from,
// the names must be registered before definitions are resolved against them, and the object set is
// set up last, when resources and backgrounds are in place.
void gameBGManager::LoadSteps(int32_t mode, std::string* file)
{
    GameState* state = GetGameState();
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();

    // A first load starts at slot 0 and any other load swaps: toggle 0 becomes 1, then 0 again.
    // The pack prefetched into the idle slot thereby becomes the current one.
    m->toggle = mode == kLoadFirst ? 0 : static_cast<int8_t>(1 - m->toggle);

    // A prefetch started a section earlier may still run into the slot this load reads, or
    // into the one it is about to reallocate: it is finished first (normally it is done).
    for (const PackRequest& request : m->requests) {
        if (ring.IsReadInto(request.id, buffers.GetBuffer(request.slot), request.path.c_str()))
            ring.Wait(request.id);
    }
    // A section load with no tracked reads prefetches even if the stage stays the same; otherwise
    // a differing next stage is needed. In the run game with stageIndex 1, nextStageIndex 2 and
    // toggle 1, "ObjAll_Run3.pac" is read into kSlot2DMode + 0.
    if ((mode == kLoadSection && m->requests.empty()) || state->match.stageIndex != state->match.nextStageIndex) {
        const uint32_t idle = kSlot2DMode + static_cast<uint32_t>(1 - m->toggle);
        // Queuing a read frees and reallocates the slot's buffer, so the idle slot is left alone
        // while an unfinished request still targets it.
        bool running = false;
        for (const PackRequest& request : m->requests)
            running = running || (request.slot == idle && !ring.IsDone(request.id));
        if (!running)
            RequestObjectPack(m->requests, idle, state->match.nextStageIndex, false);
    }

    // Definitions are parsed in the first load only. Later loads resolve the same lists against
    // new names, so an entry dropped by ResolveBackObjectResources stays gone until the next first
    // load.
    if (mode == kLoadFirst) {
        m->definitions2D.clear();
        m->definitions3D.clear();
        if (const uint8_t* bytes = buffers.GetBuffer(kSlotDefinitions)) {
            *file = kDefinitionsPath;
            const char* text = reinterpret_cast<const char*>(bytes);
            // The end of the text comes from the slot's size, so the buffer needs no terminating
            // zero.
            const nlohmann::json document =
                nlohmann::json::parse(text, text + static_cast<size_t>(buffers.GetSize(kSlotDefinitions)));
            const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
            // Only the low byte of the lap count is used: 3 stays 3, 256 would become 0. Other
            // games, or a run without a sequence manager, count as one lap.
            const int32_t laps = type == kGameTypeRun && sequence != nullptr ? (sequence->GetLapCount() & 0xff) : 1;
            stage_json::ReadBackObjectDefinitions(document, laps, m->definitions2D, m->definitions3D);
        }
    }

    // A section load keeps the 3D and common 2D names and exchanges only those of the current 2D
    // pack, whose slot already follows the new toggle.
    RegisterObjectPackNames(m->names3D, m->names2D, mode != kLoadSection, kSlot3DAll, kSlot3DMode, kSlot2DAll,
                            GetCurrent2DPackSlot());

    ResolveBackObjectResources(m->definitions2D, m->names2D);
    ResolveBackObjectResources(m->definitions3D, m->names3D);

    // Later loads skip the models, so the resource manager has to be set before the first load;
    // without one no model is registered.
    if (mode == kLoadFirst && m->resources != nullptr) {
        // The 3D object models of both packs, with their images from "AllImg.pac".
        for (uint32_t slot : {kSlot3DAll, kSlot3DMode})
            RegisterPackTextures(*m->resources, slot, kSlot3DImages, m->names3D, kResourceName);
    }

    // The sprite resources of the stage's 2D names; an action-list error names the pack and
    // its entry.
    *file = MakeObjectPackPath(type, state->match.stageIndex, false);
    m->resources2D.LoadAll(m->names2D, kSlot2DAll, GetCurrent2DPackSlot());

    const int32_t index = state->match.stageIndex;
    const bool indexInList = index >= 0 && index <= kMaxStageIndex;
    *file = StageJsonPath(state->match.stageId);
    // An existing background is kept across loads. Another stage's model and mesh are therefore
    // loaded only after ReleaseStage has emptied the pointer.
    if (!m->main && indexInList) {
        m->main = std::make_unique<game_BGDebug>();
        LoadStageModel(*m->main, m->resources, state->match.stageId, kResourceName);
        // Collision slots lie ten apart per stage index: index 3 reads the base slot + 30. The
        // basket game counts from a base of its own.
        const uint32_t slot =
            (type == kGameTypeBasket ? kSlotBasketCollision : kSlotCollision) + 10u * static_cast<uint32_t>(index);
        // A refused mesh ends the load by its name: a stage without one never counts a goal.
        if (const uint8_t* mesh = buffers.GetBuffer(slot)) {
            *file = StageCollisionPath(state->match.stageId);
            std::string why;
            // Thrown rather than returned, so that RunStageLoad ends the load under the collision
            // file's name set just above.
            if (!m->main->SetCollisionMesh(mesh, static_cast<size_t>(buffers.GetSize(slot)), &why))
                throw StageDataError("the stage collision mesh is refused: " + why);
            *file = StageJsonPath(state->match.stageId);
        }
    }
    // Only this game type gets a second background. It comes from a fixed record, independent of
    // the current stage, and is built once.
    if (type == kGameTypeRedorore && !m->alternate) {
        m->alternate = std::make_unique<game_BGDebug>();
        *file = StageJsonPath(kAlternateRecord);
        LoadStageModel(*m->alternate, m->resources, kAlternateRecord, kResourceName);
        *file = StageJsonPath(state->match.stageId);
    }
    m->set.Setup(m->resources, this);
}

// Drops the backgrounds and the placed objects but keeps the set itself, which only Release gives
// up. Resetting the pointers is what makes the next LoadSteps build the backgrounds again.
void gameBGManager::ReleaseStage()
{
    if (m->main) {
        m->main->Release();
        m->main.reset();
    }
    if (m->alternate) {
        m->alternate->Release();
        m->alternate.reset();
    }
    m->set.ReleaseObjects();
}

// The flag changes at once, so the next Draw already shows the alternate background. The request
// stays pending until Update has counted it down.
void gameBGManager::ShowAltBackground()
{
    m->switchRequest = 1;
    m->switchCounter = 0;
    m->alternateShown = 1;
}

void gameBGManager::ShowMainBackground()
{
    m->switchRequest = 2;
    m->switchCounter = 0;
    m->alternateShown = 0;
}

// True from ShowMainBackground until the second Update after it, or until ShowAltBackground
// replaces the request.
bool gameBGManager::IsReturningToMainBackground() const { return m->switchRequest == 2; }
bool gameBGManager::IsAltBackgroundShown() const { return m->alternateShown != 0; }

int gameBGManager::Update()
{
    // A request lasts two updates. The first raises the counter to 1 and writes the shown flag
    // again; the second raises it to 2 and clears both request and counter.
    if (m->switchRequest != 0) {
        ++m->switchCounter;
        if (m->switchCounter == 1)
            m->alternateShown = m->switchRequest == 1 ? 1 : 0;
        else if (m->switchCounter > 1)
            m->switchRequest = 0, m->switchCounter = 0;
    }
    if (m->main)
        m->main->Update();
    if (m->alternate)
        m->alternate->Update();
    m->set.Update();
    if (!m->requests.empty()) {
        QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        bool done = true;
        for (const PackRequest& request : m->requests) {
            // An id that no longer stands for this read is passed over, so it cannot keep the list
            // from being retired.
            if (ring.IsReadInto(request.id, buffers.GetBuffer(request.slot), request.path.c_str()))
                done = done && ring.IsDone(request.id);
        }
        // The reads are retired together, once the last one is done. Emptying the list also allows
        // the next section load to prefetch again.
        if (done) {
            // Only this manager's own slots go back: other readers' requests stay in flight.
            for (const PackRequest& request : m->requests) {
                if (ring.IsReadInto(request.id, buffers.GetBuffer(request.slot), request.path.c_str()))
                    ring.Release(request.id);
            }
            m->requests.clear();
        }
    }
    return 1;
}

namespace {

// Every stage object as its sprite (without depth while its special-draw flag is on), or its
// model when it has no image; in the survival run an active object is a world billboard.
void DrawStageObjects(game_StageObjectManager& objects, bool survival)
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
        game_StageObject* object = objects.GetObject(slot);
        StageObjectData* data = object != nullptr ? object->GetData() : nullptr;
        if (data == nullptr)
            continue;
        // -1 in the first handle means the object has no image. This branch leaves before the
        // depth switch is touched, and draws nothing if there is no model either.
        if (data->SpriteHandles[0] == -1) {
            if (data->Model != nullptr)
                DrawStageObjectModel(object, camera);
            continue;
        }
        // The depth switch outlives a single draw call, so it is set for each sprite and cleared
        // again at the end of the pass; otherwise one special object would affect whatever is
        // drawn next.
        if (data->SpecialDraw != 0)
            SetSpriteDepthOff();
        else
            ClearSpriteDepthOff();
        if (!survival) {
            DrawStageObjectSprite(object, camera);
        } else if (data->Active != 0) {
            WorldBillboard b;
            // The billboard holds pointers into the object's data and to the local rotation array,
            // so it must be drawn before this block ends.
            b.position = object->GetDrawPosition();
            b.paletteIndex = &data->SpriteHandles[2];
            b.image = &data->SpriteHandles[0];
            // A palette handle of -1 is passed on as a null pointer.
            b.palette = data->SpriteHandles[1] == -1 ? nullptr : &data->SpriteHandles[1];
            b.camera = camera;
            b.scale = object->GetScale();
            const float* r = object->GetRotation();
            // Turns radians into degrees for each axis: pi / 2 becomes 90.
            const float rotation[3] = {r[0] * 360.0f / (2.0f * std::numbers::pi_v<float>), r[1] * 360.0f / (2.0f * std::numbers::pi_v<float>),
                                       r[2] * 360.0f / (2.0f * std::numbers::pi_v<float>)};
            b.rotation = rotation;
            // The alpha goes into the top byte and replaces whatever Colour holds there: Alpha
            // 0x80 with Colour 0xFF112233 gives 0x80112233.
            b.colour = (static_cast<uint32_t>(data->Alpha) << 24) | (data->Colour & 0xFFFFFFu);
            b.colour2 = data->AddColour;
            b.depthBias = data->DepthBias;
            // A negative DrawParam selects the default sprite layer; 0 and above is the layer
            // itself.
            b.layer = data->DrawParam < 0 ? kSpriteLayerDefault : data->DrawParam;
            DrawWorldBillboard(b);
        }
        ClearSpriteDepthOff();
    }
}

} // namespace

// Takes the main background's settings even while the alternate one is on screen, and passes null
// when there is no main background. The leading `::` picks the free function; without it the name
// would mean this member.
void gameBGManager::DrawLightBloom()
{
    ::DrawLightBloom(m->main ? m->main->GetLightBloomSettings() : nullptr);
}

void gameBGManager::Draw()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    // The survival run's course draws no glow.
    const bool bloom = type != kGameTypeKivtan;
    // The alternate background replaces the whole scene, so stage objects and back objects are not
    // drawn with it. If it was requested but never built, drawing falls through to the main one.
    if (m->alternateShown && m->alternate) {
        m->alternate->Draw();
        if (bloom)
            DrawLightBloom();
        return;
    }
    if (m->main)
        m->main->Draw();
    if (bloom)
        DrawLightBloom();
    if (game_StageObjectManager* objects = GetStageObjectManager())
        DrawStageObjects(*objects, type == kGameTypeKivtan);
    if (game_BackObjectManager* backObjects = m->set.GetBackObjectManager())
        backObjects->Draw();
}

// Pending reads are dealt with first, while their slots can still be compared, then the manager is
// uninstalled, and only then do the objects and the set go. Definitions and names stay behind
// until the next first load replaces them.
int gameBGManager::Release()
{
    // Reads still in flight are taken back: their slots and buffers go with the match.
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const PackRequest& request : m->requests) {
        // The match check keeps this from cancelling a read that belongs to someone else under the
        // same id.
        if (ring.IsReadInto(request.id, buffers.GetBuffer(request.slot), request.path.c_str()))
            ring.Cancel(request.id);
    }
    m->requests.clear();
    if (GetStageObjectManager() == m->set.GetStageObjectManager())
        SetStageObjectManager(nullptr);
    ReleaseStage();
    m->set.Release();
    m->resources2D.Clear();
    return 1;
}

// The collision mesh is part of the main background, so that object is handed out. It stays owned
// here and is null before a load has built it and after ReleaseStage.
game_BGDebug* gameBGManager::GetStageCollision() const { return m->main.get(); }
game_BGDebug* gameBGManager::GetAltBackground() const { return m->alternate.get(); }
StageObjectSet* gameBGManager::GetStageObjectSet() const { return &m->set; }
game_StageObjectManager* gameBGManager::GetStageObjectManager() const { return m->set.GetStageObjectManager(); }
game_BackObjectManager* gameBGManager::GetBackObjectManager() const { return m->set.GetBackObjectManager(); }
ObjectGroupTable* gameBGManager::GetObjectGroupTable() const { return m->set.GetObjectGroupTable(); }
game_LaneEffectStageObjectManager* gameBGManager::GetLaneEffectManager() const { return m->set.GetLaneEffectManager(); }
game_RunAILaneGuideStageObjectManager* gameBGManager::GetRunAILaneGuideManager() const
{
    return m->set.GetLaneGuideManager();
}
// Loads clear these lists or move entries within them, so a pointer to a single definition should
// not be held across a load.
const std::vector<BackObjectDefinition>& gameBGManager::Get3DDefinitions() const { return m->definitions3D; }
const std::vector<BackObjectDefinition>& gameBGManager::Get2DDefinitions() const { return m->definitions2D; }
const std::vector<std::string>& gameBGManager::Get3DObjectNames() const { return m->names3D; }
const std::vector<std::string>& gameBGManager::Get2DObjectNames() const { return m->names2D; }
BackObject2DResourceSet* gameBGManager::Get2DResources() const { return &m->resources2D; }
uint32_t gameBGManager::GetCurrent2DPackSlot() const { return kSlot2DMode + static_cast<uint32_t>(m->toggle); }
const std::vector<gameBGManager::PackRequest>& gameBGManager::GetPendingRequests() const { return m->requests; }

// The 2D list is searched first, so a name present in both lists gives the 2D entry. The stored
// index is returned, not the place in the list, because resolving moves entries around.
int32_t gameBGManager::FindDefinitionId(const char* name) const
{
    for (const auto* list : {&m->definitions2D, &m->definitions3D}) {
        for (const BackObjectDefinition& definition : *list) {
            if (std::strcmp(definition.objectName, name) == 0)
                return definition.index;
        }
    }
    return -1;
}

int32_t gameBGManager::CreateBackObject(int32_t definitionId, const float position[3], const float rotation[3],
                                       const float scale[3], uint32_t flags)
{
    return m->set.SpawnFromPlacement(definitionId, position, rotation, scale, flags);
}

// ---- Weather ------------------------------------------------------------------------------

int32_t gameBGManager::GetWeatherKind() const
{
    const WeatherManager* weather = m->set.GetWeatherManager();
    return weather != nullptr ? weather->GetWeather() : 0;
}

void gameBGManager::GetWind(float out[3]) const
{
    const WeatherManager* weather = m->set.GetWeatherManager();
    const float* force = weather != nullptr ? weather->GetWindForce() : nullptr;
    // Each component is written in every case, so the caller's array needs no initial value;
    // without a weather manager or a force the wind is 0.
    out[0] = force != nullptr ? force[0] : 0.0f;
    out[1] = force != nullptr ? force[1] : 0.0f;
    out[2] = force != nullptr ? force[2] : 0.0f;
}

void gameBGManager::LoadWeatherParams(const char* text)
{
    WeatherManager* weather = m->set.GetWeatherManager();
    if (weather == nullptr || text == nullptr)
        return;
    // This call does not pass through RunStageLoad, so it needs its own handler to turn a parse
    // error into a fatal report.
    try {
        weather->LoadParams(text);
    } catch (const std::exception& error) {
        // The loaders' boundary: the match ends with the file's name and the library's text.
        ReportFatalError("data/MainGameData/WeatherData.pac: WeatherData.json: %s", error.what());
    }
}

bool gameBGManager::PickGimmickPattern(int32_t roll, int32_t group, int32_t* id)
{
    StageObjectSet* set = GetStageObjectSet();
    GimmickPatternManager* patterns = set != nullptr ? set->GetGimmickPatternManager() : nullptr;
    uint16_t picked = 0;
    // `id` is written only on success, so after a false result the caller's value is unchanged. A
    // null `id` is allowed when only the answer matters.
    if (patterns == nullptr || patterns->PickPattern(roll, group, &picked, 0, 0) == 0)
        return false;
    if (id != nullptr)
        *id = picked;
    return true;
}

void gameBGManager::ApplyGimmickPattern(int32_t id)
{
    StageObjectSet* set = GetStageObjectSet();
    if (GimmickPatternManager* patterns = set != nullptr ? set->GetGimmickPatternManager() : nullptr) {
        // Clearing has to come before spawning, or it could take away the objects the new pattern
        // has just made.
        patterns->ClearSpawned(1);
        patterns->SpawnPattern(id);
    }
}

void gameBGManager::DrawWeatherLottery(bool late)
{
    StageObjectSet* set = GetStageObjectSet();
    if (WeatherManager* weather = set != nullptr ? set->GetWeatherManager() : nullptr)
        weather->DrawLottery(late ? 1 : 0);
}
