/*
 * Owns the background of the out-game scenes: the stage model, its objects, the object definitions
 * and the 2D images. Load works on files already in the buffer table and builds everything in a
 * fixed order, since names filter the definitions and the definitions feed the placements. Two
 * kinds of reads may outlast it, the background events' program and the 2D variant packs; Update
 * watches both and reports when the packs are in. All state sits in one private block that the
 * constructor or Init creates and Release destroys, and the getters answer with null, zero or
 * empty lists without it.
 */
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Event/EventPrograms.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBGMain.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/detail/ObjectPacks.h"
#include "TZSrc/Stage/detail/StageJson.h"

namespace {
constexpr const char* kResourceName = "MainGameRes";
constexpr const char* kDefinitionsPath = "data/bg/bg_objectsetting.json";
constexpr int32_t kMaxStageVariant = 9;

// Gives the name LoadSteps puts in *file for the background step. A stage id outside the table
// yields the folder alone, so StageJsonPath is not called with it.
std::string StageFilePath(int32_t stage)
{
    return stage >= 0 && stage < BG_DATA_COUNT ? StageJsonPath(stage) : std::string("data/bg/stage");
}
}  // namespace

// Everything that lives between Init and Release. The resource and camera managers are borrowed
// pointers that this class does not delete, while the background and the object set go with the
// block.
struct gameOutGameBGManager::OutGameBGPrivate {
    game_3DObjectResourceManager* resources = nullptr;
    BackObject2DResourceSet images2D;
    std::unique_ptr<game_OutGameBGMain> background;
    OutGameObjectSet set;
    std::vector<std::string> names3D;
    std::vector<std::string> names2D;
    std::vector<BackObjectDefinition> definitions3D;
    std::vector<BackObjectDefinition> definitions2D;
    // Variant pack reads in flight. Update hands them back together, once the last one is done.
    std::vector<LoadRequest> requests;
    // The background events' program in flight (id -1: none).
    LoadRequest events;
    // 0 or 1: which of the two neighbouring 2D variant slots is in use. The other one is free to
    // take the next pack.
    int8_t toggle = 0;
    game_MainCameraManager* camera = nullptr;
};

gameOutGameBGManager::gameOutGameBGManager() : m(std::make_unique<OutGameBGPrivate>()) {}

gameOutGameBGManager::~gameOutGameBGManager()
{
    if (m)
        Release();
}

// After a Release this starts with a fresh block, so the resource and camera managers have to be
// set again. On a live block it clears the images and the request list but keeps those two
// pointers and the definitions.
int gameOutGameBGManager::Init()
{
    if (!m)
        m = std::make_unique<OutGameBGPrivate>();
    m->images2D.Clear();
    m->requests.clear();
    m->set.CreateManagers();
    return 1;
}

// Needs the private block, so it belongs after the constructor or Init and before Release; the
// same holds for the camera below.
void gameOutGameBGManager::SetResourceManager(game_3DObjectResourceManager* resources) { m->resources = resources; }
void gameOutGameBGManager::SetCameraManager(game_MainCameraManager* camera) { m->camera = camera; }

void gameOutGameBGManager::RequestObjectPack(std::vector<LoadRequest>& list, uint32_t slot, int32_t variant,
                                             int32_t kind)
{
    (void)kind;
    // The folder alone names no file: the variant pack is the in-game 2D pack of the match's
    // game type and that object variant, as the match loads it.
    LoadRequest request;
    request.path =
        gameBGManager::MakeObjectPackPath(game_MainGameCommon::GetInstance()->GetMatchGameType(), variant, false);
    request.slot = slot;
    // A read that could not be queued is not listed, so Update does not wait for it.
    if (!QueuePackRead(request.path, slot, &request.size, &request.id))
        return;
    list.push_back(request);
}

void gameOutGameBGManager::RegisterObjectPacks(int32_t first)
{
    // Takes the variant names from the slot the toggle points to, so the toggle must be settled
    // before this call.
    RegisterObjectPackNames(m->names3D, m->names2D, first == 1, kSlot3DAll, kSlot3DTitle, kSlot2DAll,
                            kSlot2DVariant + static_cast<uint32_t>(m->toggle));
}

// A first value of 1 marks the initial load of a stage; other values mean a reload that keeps the
// definitions already read. After Release this does nothing until Init is called.
void gameOutGameBGManager::Load(int32_t first)
{
    if (!m)
        return;
    // The background events' program is read beside the stage; Update starts it once it is
    // in. A content without it is named at once.
    if (first == 1 && m->events.id < 0) {
        m->events = LoadRequest{kBackgroundEventProgramPath, kSlotEventProgram, 0, -1};
        // When the read cannot be queued, the program is run at once with no data and the id goes
        // back to -1, so Update does not look for it.
        if (!QueuePackRead(m->events.path, m->events.slot, &m->events.size, &m->events.id)) {
            m->events.id = -1;
            RunEventProgram(GAME_CEventManager::GetInstance().GetBGObjScript(), "background",
                            kBackgroundEventProgramPath, nullptr, 0, kBackgroundStartEvent);
        }
    }
    RunStageLoad([&](std::string* file) { LoadSteps(first, file); });
}

// The steps depend on one another: the toggle picks the pack whose names are registered, the names
// decide which definitions stay, and the object set reads those definitions last. Before a file is
// worked on, *file takes its name, so that RunStageLoad can tell which one the load had reached.
void gameOutGameBGManager::LoadSteps(int32_t first, std::string* file)
{
    const GameState* state = GetGameState();
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The stage id chooses paths and the model, the stage index chooses buffer slots, and the next
    // stage index chooses the object variant to read.
    const int32_t stage = state->match.stageId;
    const int32_t variant = state->match.stageIndex;
    const int32_t objectVariant = state->match.nextStageIndex;

    // 1. The variant toggle and the 2D variant pack: a reload flips the toggle and reads the
    // pack into the idle slot when nothing is in flight; so does every load whose object
    // variant is not the stage variant. One read at most: a second one into the same slot
    // would reallocate it under the first.
    m->toggle = first == 1 ? 0 : static_cast<int8_t>(1 - m->toggle);
    // The slot not in use: on the first load the toggle is 0 and the idle slot is base + 1; the
    // first reload sets the toggle to 1 and frees base + 0 for reading.
    const uint32_t idle = kSlot2DVariant + static_cast<uint32_t>((m->toggle + 1) % 2);
    if ((first != 1 && m->requests.empty()) || objectVariant != variant) {
        bool running = false;
        for (const LoadRequest& request : m->requests)
            running = running || request.slot == idle;
        if (!running)
            RequestObjectPack(m->requests, idle, objectVariant, 0);
    }

    // 2. Definitions and names.
    if (first == 1) {
        m->definitions2D.clear();
        m->definitions3D.clear();
        // Without the settings file both lists stay empty, and the rest of the load goes on.
        if (const uint8_t* bytes = buffers.GetBuffer(kSlotDefinitions)) {
            *file = kDefinitionsPath;
            const char* text = reinterpret_cast<const char*>(bytes);
            const nlohmann::json document =
                nlohmann::json::parse(text, text + static_cast<size_t>(buffers.GetSize(kSlotDefinitions)));
            if (const nlohmann::json* list = stage_json::Optional(document, "BackObject");
                list != nullptr && list->is_array())
                stage_json::ReadBackObjectDefinitions(document, 1, m->definitions2D, m->definitions3D);
        }
    }
    RegisterObjectPacks(first == 1 ? 1 : 0);

    // 3. Definitions whose resources no pack holds go.
    ResolveBackObjectResources(m->definitions2D, m->names2D);
    // This shortens the lists themselves, and Setup below reads them through the getters. A reload
    // does not read the file again, so a definition dropped earlier does not come back.
    ResolveBackObjectResources(m->definitions3D, m->names3D);

    // 4. The 3D object models with their images.
    if (first == 1 && m->resources != nullptr) {
        // Both model packs draw on the same image slot and register under one resource name.
        RegisterPackTextures(*m->resources, kSlot3DAll, kSlot3DImages, m->names3D, kResourceName);
        RegisterPackTextures(*m->resources, kSlot3DTitle, kSlot3DImages, m->names3D, kResourceName);
    }

    // 5. The 2D image sets (with their animations) of the 2D names.
    *file = "data/object2D/ObjAll.pac";
    // Uses the same variant slot as the name registration, so names and images come from one pack.
    m->images2D.LoadAll(m->names2D, kSlot2DAll, kSlot2DVariant + static_cast<uint32_t>(m->toggle));

    // 6. The background, its camera settings and paths, its bloom.
    *file = StageFilePath(stage);
    // A background that is still there is kept, along with its settings and collision mesh. To get
    // a new one on a reload, ReleaseBackgrounds has to run first.
    if (!m->background) {
        m->background = std::make_unique<game_OutGameBGMain>();
        LoadStageModel(*m->background, m->resources, stage, kResourceName);
        m->background->LoadStageSettings(m->camera);
        // The title loads no collision mesh: its slot is empty and nothing is set.
        if (const uint32_t slot = VariantSlot(kSlotCollision, variant); slot != 0) {
            std::string why;
            // An empty slot is passed over silently; a refused mesh is reported, and the load
            // continues without it.
            if (const uint8_t* mesh = buffers.GetBuffer(slot);
                mesh != nullptr && !m->background->SetCollisionMesh(mesh, static_cast<size_t>(buffers.GetSize(slot)), &why))
                ReportContinueError("%s: the stage collision mesh is refused: %s\n", StageCollisionPath(stage).c_str(),
                                    why.c_str());
        }
    }

    // 7. Back objects and stage objects.
    m->set.Setup(m->resources, this);
}

// The smaller release: background and objects go, but the private block stays with its
// definitions, images, toggle and object managers, so Load can follow without Init.
void gameOutGameBGManager::ReleaseBackgrounds()
{
    if (!m)
        return;
    if (m->background) {
        m->background->Release();
        m->background.reset();
    }
    m->set.DeleteObjects();
}

int gameOutGameBGManager::Release()
{
    if (!m)
        return 1;
    m->images2D.Clear();
    m->requests.clear();
    // The result screen never releases its background first: leaving it would leak a
    // background (and its model) on every visit.
    if (m->background) {
        m->background->Release();
        m->background.reset();
    }
    m->set.ReleaseObjects();
    // Ends the block itself, so pointers and references from the getters are invalid from here on.
    // A second Release returns 1 straight away.
    m.reset();
    return 1;
}

// Returns 1 in the one frame in which the last listed variant pack is found done. It returns 0
// while a read is still running, when none is listed and when there is no private block.
int gameOutGameBGManager::Update()
{
    if (!m)
        return 0;
    if (m->background)
        m->background->Update();
    m->set.Update();
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    if (m->events.id >= 0 && ring.IsDone(m->events.id)) {
        // The request is given back and its id set to -1 before the program runs, so it is started
        // once. An empty buffer is passed on as null with size 0.
        ring.Release(m->events.id);
        m->events.id = -1;
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        const int32_t size = buffers.GetSize(m->events.slot);
        RunEventProgram(GAME_CEventManager::GetInstance().GetBGObjScript(), "background", kBackgroundEventProgramPath,
                        size > 0 ? buffers.GetBuffer(m->events.slot) : nullptr, size > 0 ? size_t(size) : 0,
                        kBackgroundStartEvent);
    }
    if (m->requests.empty())
        return 0;
    for (const LoadRequest& request : m->requests) {
        // One unfinished read holds back the whole list: with two packs and one done, neither
        // request is released yet.
        if (!ring.IsDone(request.id))
            return 0;
    }
    // Only this manager's own reads go back: other readers' requests stay in flight.
    for (const LoadRequest& request : m->requests)
        ring.Release(request.id);
    m->requests.clear();
    return 1;
}

// Can be called without a background; the bloom pass then gets a null parameter.
void gameOutGameBGManager::DrawBloom()
{
    DrawLightBloom(m && m->background ? m->background->GetBloomParam() : nullptr);
}

// The order is background, bloom, stage objects, back objects, so the bloom is drawn before the
// objects are.
void gameOutGameBGManager::Draw()
{
    if (!m)
        return;
    if (m->background) {
        m->background->Draw();
        DrawBloom();
    }
    if (game_OutGameStageObjectManager* objects = m->set.GetStageObjectManager()) {
        for (int32_t n = 0, count = objects->Count(); n < count; ++n) {
            // Walks by order and so skips empty slots; stage objects are drawn in slot order.
            game_StageObject* object = objects->GetByOrder(n);
            if (object == nullptr)
                continue;
            const StageObjectData* data = object->GetData();
            if (data == nullptr)
                continue;
            // A sprite when the object shows an image, else its model.
            if (data->SpriteHandles[0] != -1)
                DrawStageObjectSprite(object, m->camera);
            else if (data->Model != nullptr)
                DrawStageObjectModel(object, m->camera);
        }
    }
    if (game_OutGameBackObjectManager* backs = m->set.GetBackObjectManager()) {
        for (int32_t i = 0; i < backs->GetObjectCount(); ++i)
            backs->GetObject(i)->Draw(m->camera);
    }
}

// Each variant's files lie ten slots apart: base 168 with variant 3 gives 198. The result 0 means
// "no slot" and comes back for variants below 0 or above 9, so callers test for it before they use
// the buffer table.
uint32_t gameOutGameBGManager::VariantSlot(uint32_t base, int32_t variant)
{
    if (variant < 0 || variant > kMaxStageVariant)
        return 0;
    return base + 10u * static_cast<uint32_t>(variant);
}

// Writes *size in each case, with 0 when there is no file, so the pointer must be valid. The bytes
// stay in the buffer table, and the caller must not free them.
const uint8_t* gameOutGameBGManager::GetStageFile(size_t* size)
{
    const uint32_t slot = VariantSlot(kSlotStageFile, GetGameState()->match.stageIndex);
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = slot != 0 ? buffers.GetBuffer(slot) : nullptr;
    *size = bytes != nullptr ? static_cast<size_t>(buffers.GetSize(slot)) : 0;
    return bytes;
}

game_OutGameBGMain* gameOutGameBGManager::GetBackground() const { return m ? m->background.get() : nullptr; }
OutGameObjectSet* gameOutGameBGManager::GetObjectSet() const { return m ? &m->set : nullptr; }
game_OutGameStageObjectManager* gameOutGameBGManager::GetStageObjectManager() const
{
    return m ? m->set.GetStageObjectManager() : nullptr;
}
game_OutGameBackObjectManager* gameOutGameBGManager::GetBackObjectManager() const
{
    return m ? m->set.GetBackObjectManager() : nullptr;
}
game_3DObjectResourceManager* gameOutGameBGManager::GetResourceManager() const { return m ? m->resources : nullptr; }
game_MainCameraManager* gameOutGameBGManager::GetCameraManager() const { return m ? m->camera : nullptr; }

namespace {
template <class T>
const T& EmptyOf()
{
    // One empty object per type, kept for the whole run, so that the getters below can return a
    // reference even without a private block.
    static const T empty;
    return empty;
}
}  // namespace

// The reference shows the live list: it changes with the next load and ends with Release, so keep
// a copy if it has to last longer.
const std::vector<BackObjectDefinition>& gameOutGameBGManager::Get3DDefinitions() const
{
    return m ? m->definitions3D : EmptyOf<std::vector<BackObjectDefinition>>();
}
const std::vector<BackObjectDefinition>& gameOutGameBGManager::Get2DDefinitions() const
{
    return m ? m->definitions2D : EmptyOf<std::vector<BackObjectDefinition>>();
}
const std::vector<std::string>& gameOutGameBGManager::Get3DObjectNames() const
{
    return m ? m->names3D : EmptyOf<std::vector<std::string>>();
}
const std::vector<std::string>& gameOutGameBGManager::Get2DObjectNames() const
{
    return m ? m->names2D : EmptyOf<std::vector<std::string>>();
}
BackObject2DResourceSet* gameOutGameBGManager::Get2DResources() const { return m ? &m->images2D : nullptr; }
// Lists the variant packs alone; the read of the background events' program is tracked separately
// and does not appear here.
const std::vector<gameOutGameBGManager::LoadRequest>& gameOutGameBGManager::GetPendingRequests() const
{
    return m ? m->requests : EmptyOf<std::vector<LoadRequest>>();
}
int32_t gameOutGameBGManager::GetVariantToggle() const { return m ? m->toggle : 0; }
