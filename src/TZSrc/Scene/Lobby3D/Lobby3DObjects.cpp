/*
 * Turns packs of models, scripts, motions and textures into tables from name to handle, and uses
 * them to place, animate and draw the lobby's floors and avatars. An object is bound to a model by
 * Setup, given a motion by PlayMotion, advanced by a frame counter in Update and posed from that
 * counter in Draw. The avatars add a motion state on top: avatar 0 takes it from keyboard and pad,
 * avatar 1 from its distance to avatar 0. Setup has to succeed first, since the other steps do
 * nothing on an object that is not loaded.
 */
#include "TZSrc/Scene/Lobby3D/Lobby3DObjects.h"

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// The order matters: entry 0 is the controlled avatar's model, and SpawnAvatars treats entries 2
// and 3 as female. Each name also serves as a motion name and as the start of the texture names.
const char* const kLobby3DAvatarModelNames[kLobby3DAvatarModelCount] = {"0000_ash", "0001_bay", "0002_cyd",
                                                                         "0003_dew"};

namespace {

constexpr float kDegreesToRadians = 6.2831855f / 360.0f;
constexpr int32_t kLoopStart = 10;
constexpr int32_t kModelShader = 2;
constexpr uint32_t kModelLayer = 15;
constexpr uint32_t kTextureOverridePart = 6;
constexpr uint32_t kDiffuseStage = 1;

// The main pad and the menu keys the controlled avatar reads.
constexpr int32_t kMainPad = -100;
constexpr int32_t kMenuUp = 7, kMenuDown = 8, kMenuLeft = 9, kMenuRight = 10, kMenuNod = 11, kMenuFace = 12,
                  kMenuRun = 13, kMenuSleep = 14, kMenuTest = 16;

// The cast gives null for an item of another class as well as for a null item, so callers need
// just one check.
QX_CModelInstance* LobbyInstance(int32_t handle)
{
    return dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(handle));
}

QX_CModel* LobbyModel(int32_t handle) { return dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(handle)); }

// Answers -1 when the table, the name or the entry is missing; the Find methods pass this on as
// "not found".
int32_t LookupHandle(const CHashTable* table, const char* name)
{
    if (!table || !name)
        return -1;
    const CHashKeyC32BYTE key(name);
    auto* node = dynamic_cast<Eff3DFileNameHashNode*>(table->Find(&key));
    return node ? node->handle : -1;
}

// One node per loaded file, keyed by the file name cut at its first dot.
void FileNodes(CHashTable& table, QX_LooseList& list)
{
    static Eff3DFileNameHashNodeFactory factory;
    for (QX_ListNode* n = list.head; n; n = n->GetNext()) {
        const auto* loaded = static_cast<const C3DModelInitListNode*>(n);
        auto* node = static_cast<Eff3DFileNameHashNode*>(table.CreateNode(&factory));
        if (!node)
            continue;
        // The whole key is cleared first, so nothing is left behind a name shorter than the field.
        std::memset(node->key.name, 0, sizeof node->key.name);
        node->key.Set(loaded->name);
        CutExtension(node->key.name);
        node->handle = loaded->handle;
    }
    // The table is built once its nodes are in. The list can then be emptied, because each node
    // holds its own key and handle.
    table.Build();
    list.DeleteAll();
}

} // namespace

// ---- the model set ----

CLobby3DModel::CLobby3DModel()
    : m_models(std::make_unique<CHashTable>(kBuckets)), m_motions(std::make_unique<CHashTable>(kBuckets)),
      m_textures(std::make_unique<CHashTable>(kBuckets))
{
}

CLobby3DModel::~CLobby3DModel()
{
    for (CHashTable* table : {m_models.get(), m_motions.get(), m_textures.get()})
        table->DeleteAll();
}

// Adds one pack's contents to the three tables; the avatar manager's set is filled by one call per
// pack. A null or closed pack adds nothing.
int CLobby3DModel::Load(const QX_CPackage* pack, const QX_CPackage* images)
{
    using namespace Scene::Common::ResourceManagement;
    if (!pack || !pack->IsOpen())
        return 1;
    // Each inner pack is looked for by name: taken as entry 0, a missing one would load the
    // models again as scripts or motions.
    struct Inner {
        const char* entry;
        QX_CPackage pack;
        // Stays null unless the inner pack opens, so an absent or broken one is passed on as null
        // while the others still load.
        const QX_CPackage* use = nullptr;
    } inner[3] = {{"mdl.pac", {}}, {"scr.pac", {}}, {"mot.pac", {}}};
    for (Inner& in : inner) {
        std::string why;
        switch (OpenPackageEntry(*pack, in.entry, &in.pack, &why)) {
        case EntryOpen::kOpened: in.use = &in.pack; break;
        case EntryOpen::kAbsent: std::fprintf(stderr, "lobby3d: a pack without %s: left out\n", in.entry); break;
        case EntryOpen::kBroken:
            std::fprintf(stderr, "lobby3d: %s refused (%s): left out\n", in.entry, why.c_str());
            break;
        }
    }
    const QX_CPackage* textures = images && images->IsOpen() ? images : nullptr;
    QX_LooseList models, motions;
    // The inner packs are passed as models, motions, scripts, which is not their order in the
    // array: motions are inner[2] and scripts inner[1]. Textures go straight into their table,
    // hence the separate Build, while models and motions come back as lists for FileNodes.
    LoadModelFiles(inner[0].use, inner[2].use, inner[1].use, textures, &models, &motions, m_textures.get(), nullptr,
                   nullptr);
    m_textures->Build();
    FileNodes(*m_models, models);
    FileNodes(*m_motions, motions);
    return 1;
}

int32_t CLobby3DModel::FindModel(const char* name) const { return LookupHandle(m_models.get(), name); }

int32_t CLobby3DModel::FindMotion(const char* name) const
{
    if (!name)
        return -1;
    // Motion files carry a number after their name, and "_000" selects the first:
    // "motion_male_idle" is looked up as "motion_male_idle_000". The cut to 31 characters leaves
    // room for the terminator in a 32-byte key; "motion_female_kubidake_pre" with its suffix has
    // 30 and just fits.
    std::string key = std::string(name) + "_000";
    if (key.size() > 31)
        key.resize(31);
    return LookupHandle(m_motions.get(), key.c_str());
}

// Textures are looked up with their extension, as in "0000_ash_tx_00.dds", whereas models and
// motions are keyed without one.
int32_t CLobby3DModel::FindTexture(const char* name) const { return LookupHandle(m_textures.get(), name); }

// Script names and script handles run in parallel in the model. The answer is the handle stored at
// the matching entry, not the entry's position, or -1 when nothing matches.
int32_t CLobby3DModel::FindScriptIndex(const char* modelName, const char* script) const
{
    const QX_CModel* model = LobbyModel(FindModel(modelName));
    if (!model || !script)
        return -1;
    for (int32_t e = 0; e < model->GetHandleCount(QX_CModel::kScriptHandles); ++e) {
        const char* entry = model->GetExtraName(e);
        if (entry && std::strcmp(entry, script) == 0)
            return model->GetHandle(QX_CModel::kScriptHandles, e);
    }
    return -1;
}

// ---- placed objects ----

int32_t CLobby3DObject::LoopFrame(int32_t counter, int32_t length)
{
    if (length <= 0 || counter < 0)
        return 0;
    // The loop leaves out a motion's first ten frames; a motion that has no frames beyond
    // them (the loop length would be zero or less) loops over all of its frames instead.
    if (length <= kLoopStart)
        return counter % length;
    // For a length of 60 the loop is 50 frames long: counter 0 gives frame 10, 49 gives 59, and 50
    // is back at 10.
    return counter % (length - kLoopStart) + kLoopStart;
}

CLobby3DObject::~CLobby3DObject() { Release(); }

// The instance is reset but its handle is kept, so a later Setup uses the same instance again
// instead of adding another.
void CLobby3DObject::Release()
{
    if (!IsLoaded())
        return;
    if (QX_CModelInstance* instance = LobbyInstance(instanceHandle))
        instance->Reset();
    modelSet = nullptr;
    drawParam = overrideSlot = overrideTexture = -1;
}

// Refuses an object that is already loaded; Release has to come first. modelSet is stored only
// after the model and the instance are found, so a failed call leaves the object unloaded.
bool CLobby3DObject::Setup(CLobby3DModel* set, const char* modelName, float x, float y, float z)
{
    if (IsLoaded() || !set)
        return false;
    const int32_t handle = set->FindModel(modelName);
    QX_CModel* model = LobbyModel(handle);
    if (!model)
        return false;
    if (instanceHandle == -1) {
        TZ_CModelObjInstanceFactory factory;
        int32_t made = -1;
        if (ModelInstanceManager::GetInstance()->AddItem(&factory, &made))
            instanceHandle = made;
    }
    QX_CModelInstance* instance = LobbyInstance(instanceHandle);
    if (!instance)
        return false;
    game_3DObject::BindModel(*instance, *model, nullptr);
    modelSet = set;
    modelHandle = handle;
    frameCounter = 0;
    position[0] = x, position[1] = y, position[2] = z;
    return true;
}

// Looks for the node named part and returns its attachment, making one with the factory only if
// there is none yet. The node owns the attachment; the caller gets a plain pointer that must not
// be deleted.
QX_CModelScriptInstance* CLobby3DObject::AttachScript(const char* part, CLobby3DFaceControllFactory* factory)
{
    QX_CModelInstance* instance = IsLoaded() ? LobbyInstance(instanceHandle) : nullptr;
    if (!instance || !instance->model || !part)
        return nullptr;
    for (int32_t g = 0; g < instance->GetNodeCount(); ++g) {
        const char* partName = instance->model->GetNodeName(g, 0);
        if (!partName || std::strcmp(partName, part) != 0)
            continue;
        QX_CNodeInst* node = instance->GetNode(g);
        if (!node->attachment && factory)
            node->attachment.reset(factory->Create());
        return node->attachment.get();
    }
    return nullptr;
}

// A motion that is not in the set answers false before anything is changed, so the current motion
// runs on. PlayMotionVariant relies on this to try a second name.
bool CLobby3DObject::PlayMotion(const char* motionName)
{
    QX_CModelInstance* instance = IsLoaded() ? LobbyInstance(instanceHandle) : nullptr;
    const int32_t handle = IsLoaded() ? modelSet->FindMotion(motionName) : -1;
    if (!instance || !instance->model || handle == -1)
        return false;
    const QX_CMotionFile* file =
        game_3DObject::BindMotionFile(*instance, game_3DObject::FindExpressionGroup(*instance->model), handle);
    if (!file)
        return false;
    // The length is taken from the first track. A file without tracks gives 0, for which LoopFrame
    // stays on frame 0.
    motionLength = file->GetTrackCount() > 0 ? int32_t(file->GetTrackFrameCount(0)) : 0;
    frameCounter = 0;
    return true;
}

// Only counts; the frame to show is worked out in Draw. Motion speed therefore follows the number
// of Update calls, not the number of draws.
void CLobby3DObject::Update()
{
    if (IsLoaded())
        ++frameCounter;
}

void CLobby3DObject::Draw()
{
    if (!IsLoaded())
        return;
    const int32_t frame = LoopFrame(frameCounter, motionLength);
    // The instance is posed before the draw request is sent, with the same frame number that the
    // request carries.
    Scene::Common::ObjectDraw::PoseModelAtFrame(modelHandle, instanceHandle, frame);
    static const int32_t kShader = kModelShader;
    static const float kRecord[4] = {2.5f, 1.0f, 0.5f, 0.0f};
    DrawModelRequest q;
    q.model = &modelHandle;
    q.instance = &instanceHandle;
    std::memcpy(q.position, position, sizeof q.position);
    std::memcpy(q.scale, scale, sizeof q.scale);
    for (int i = 0; i < 3; ++i)
        q.rotation[i] = rotation[i] * kDegreesToRadians;
    // The request holds pointers, so what they refer to must last until DrawModel is called. An
    // object without an override uses the common shader; an avatar uses the slot set in
    // SetupAvatar.
    q.shader = overrideSlot != -1 ? &overrideSlot : &kShader;
    q.frame = uint32_t(frame);
    q.blend = uint32_t(drawParam == -1 ? 1 : drawParam);
    q.layer = q.layer2 = kModelLayer;
    q.exPosition = kRecord;
    // The override: the model's diffuse stage shows the object's own texture.
    RC_ModelPart part{};
    // Needs both the slot and the texture. The part is declared outside this block because q.parts
    // still points to it when DrawModel runs.
    if (overrideSlot != -1 && overrideTexture != -1) {
        part.kind = kTextureOverridePart;
        part.shader = uint32_t(overrideSlot);
        part.bindingCount = 1;
        part.textures[0] = uint32_t(overrideTexture);
        part.types[0] = kDiffuseStage;
        q.partCount = 1;
        q.parts = &part;
    }
    DrawModel(q);
}

// ---- the stage ----

int32_t CLobby3DStage::SelectedFloor() { return GetDebugParam(kDbg3DLobbyType) == 2 ? 1 : 0; }

// The order fixes the indices that SelectedFloor answers: "entrance" is object 0, "lobby" object
// 1. The count goes up even if a model is missing, so "lobby" keeps index 1 in that case too.
void CLobby3DStage::LoadStage(const QX_CPackage* pack, const QX_CPackage* images)
{
    Load(pack, images);
    for (const char* floor : {"entrance", "lobby"}) {
        if (objectCount >= kObjectCount)
            break;
        objects[objectCount].Setup(this, floor, 0.0f, 0.0f, 0.0f);
        ++objectCount;
    }
}

void CLobby3DStage::Update()
{
    // Only the selected floor advances; the other one's counter stands still until it is chosen.
    // Objects from index 2 on do not depend on the choice.
    objects[SelectedFloor()].Update();
    for (int32_t i = 2; i < kObjectCount; ++i)
        objects[i].Update();
}

void CLobby3DStage::Draw()
{
    DrawLobbyGrid();
    objects[SelectedFloor()].Draw();
    for (int32_t i = 2; i < kObjectCount; ++i)
        objects[i].Draw();
}

// Stops at the first object that is not loaded, so each index below the answer is a loaded object.
// The object editor depends on that when it picks one.
int32_t CLobby3DStage::GetObjectCount() const
{
    int32_t n = 0;
    while (n < kObjectCount && objects[n].IsLoaded())
        ++n;
    return n;
}

// Draws a square of 1000 units on the plane y = 0, with 21 lines each way at a spacing of 50, and
// a red upright line of 125 units through the origin.
void DrawLobbyGrid()
{
    constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;
    auto line = [](float x0, float y0, float z0, float x1, float y1, float z1, uint32_t colour) {
        const float from[3] = {x0, y0, z0}, to[3] = {x1, y1, z1};
        DrawLine(from, to, colour, 0, 0);
    };
    line(0, 0, 500, 0, 0, -500, kWhite);
    for (int i = 1; i <= 10; ++i)
        for (const float x : {50.0f * float(i), -50.0f * float(i)})
            line(x, 0, 500, x, 0, -500, kWhite);
    line(500, 0, 0, -500, 0, 0, kWhite);
    for (int i = 1; i <= 10; ++i)
        for (const float z : {50.0f * float(i), -50.0f * float(i)})
            line(500, 0, z, -500, 0, z, kWhite);
    line(0, 62.5f, 0, 0, -62.5f, 0, kRed);
}

// ---- the face ----

int32_t CLobby3DFaceControll::GetIntValue(int32_t kind, int32_t argument) const
{
    // Kinds 1 and 2 place the expression in a grid two cells wide with a step of 256: expression 5
    // gives 5 % 2 * 256 = 256 and 5 / 2 * 256 = 512. Kind 12 answers 1 only for the script found
    // by SetupAvatar.
    switch (kind) {
    case 0: return -1;
    case 1: return (expression % 2) * 256;
    case 2: return (expression / 2) * 256;
    case 3:
    case 4: return 1024;
    case 12: return argument == scriptIndex ? 1 : 0;
    default: return 0;
    }
}

float CLobby3DFaceControll::GetFloatValue(int32_t kind) const { return kind == 11 ? 1.0f : 0.0f; }

// ---- avatars ----

void CLobby3DAvatarObject::SetupAvatar(bool isControlled, bool isFemale, const char* modelName)
{
    CopyString32(name, modelName ? modelName : "");
    controlled = isControlled ? 1 : 0;
    female = isFemale ? 1 : 0;
    static CLobby3DFaceControllFactory faces;
    // Null when the model has no part named "root" or its attachment is of another class; the code
    // that uses face checks for that.
    face = dynamic_cast<CLobby3DFaceControll*>(AttachScript("root", &faces));
    if (face && modelSet)
        face->scriptIndex = modelSet->FindScriptIndex(name, "face");
    for (int32_t i = 0; i < 4; ++i) {
        char texture[64];
        std::snprintf(texture, sizeof texture, "%s_tx_%02d.dds", name, i);
        const int32_t handle = modelSet ? modelSet->FindTexture(texture) : -1;
        // A texture that is not found is stored as 0 rather than -1, so the override test in Draw
        // still passes for an avatar.
        textures[i] = handle == -1 ? 0 : handle;
    }
    overrideTexture = textures[0];
    overrideSlot = 65;
    SetIdle();
}

// Tries the motion for the avatar's sex first and falls back to the common one: "idle" for a male
// avatar means "motion_male_idle", then "motion_common_idle".
bool CLobby3DAvatarObject::PlayMotionVariant(const char* base)
{
    char motion[64];
    std::snprintf(motion, sizeof motion, female ? "motion_female_%s" : "motion_male_%s", base);
    if (PlayMotion(motion))
        return true;
    std::snprintf(motion, sizeof motion, "motion_common_%s", base);
    return PlayMotion(motion);
}

void CLobby3DAvatarObject::SetState(int32_t state, const char* base)
{
    // The setters are called every frame while a key is held. Without this return each call would
    // set the frame counter back to 0 and the motion would not get past its start.
    if (motionState == state)
        return;
    motionState = state;
    stateFrames = 0;
    PlayMotionVariant(base);
}

void CLobby3DAvatarObject::SetIdle() { SetState(kIdle, "idle"); }
void CLobby3DAvatarObject::SetWalk() { SetState(kWalk, "walk"); }
void CLobby3DAvatarObject::SetRun() { SetState(kRun, "run"); }
void CLobby3DAvatarObject::SetSleep() { SetState(kSleep, "sleep_pre"); }
void CLobby3DAvatarObject::SetTest() { SetState(kTest, "test"); }

void CLobby3DAvatarObject::Move(float dx, float dy, float dz)
{
    position[0] += dx;
    position[1] += dy;
    position[2] += dz;
    const float h = std::sqrt(dx * dx + dz * dz);
    // A move with no horizontal part has no direction to face: the heading becomes 0 and the
    // division by h is avoided.
    if (h == 0.0f) {
        rotation[1] = 0.0f;
        return;
    }
    // The clamp keeps rounding from pushing the value outside the range of acos. The angle is
    // measured from -z: a move along -x gives 90 degrees, along +z 180, and along +x 360 - 90 =
    // 270.
    const float theta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, -dz / h))) / kDegreesToRadians;
    rotation[1] = dx >= 0.0f ? 360.0f - theta : theta;
}

void CLobby3DAvatarObject::UpdateControl()
{
    const CLobby3DDebug& debug = CLobby3DManager::GetInstance()->debug;
    // The debug mode uses the same letter keys and Space, so the avatar stands idle while it is
    // on; otherwise steering the camera or editing an object would also walk the avatar.
    if (debug.IsActive()) {
        SetIdle();
        return;
    }
    using K = CLobby3DDebug;
    auto held = [&](int32_t key, int32_t menuKey) { return debug.IsKeyHeld(key) || IsKeyPress(kMainPad, menuKey, ""); };
    const bool left = held(K::kKeyA, kMenuLeft), right = held(K::kKeyD, kMenuRight);
    const bool forward = held(K::kKeyW, kMenuUp), back = held(K::kKeyS, kMenuDown);
    const bool run = held(K::kKeySpace, kMenuRun);
    if (left || right || forward || back) {
        float s = 10.0f;
        if (run) {
            SetRun();
            s = 20.0f;
        } else {
            SetWalk();
        }
        // Opposite keys cancel out on both axes. Each axis gets the full step, so a diagonal walk
        // covers about 14 units a frame rather than 10.
        const float dx = left == right ? 0.0f : left ? -s : s;
        const float dz = (forward ? s : 0.0f) - (back ? s : 0.0f);
        Move(dx, 0.0f, dz);
    } else if (IsKeyPress(kMainPad, kMenuSleep, "")) {
        SetSleep();
    } else if (IsKeyPress(kMainPad, kMenuNod, "")) {
        SetState(kNod, "kubidake_pre");
    } else if (IsKeyPress(kMainPad, kMenuTest, "")) {
        SetTest();
    } else {
        SetIdle();
    }
    // Stands apart from the chain above, so the face can change while walking. It reacts to the
    // trigger, not to the hold, and runs from 0 to 5 and round again.
    if (face && IsKeyTrigger(kMainPad, kMenuFace, ""))
        face->expression = face->expression >= 5 ? 0 : face->expression + 1;
}

void CLobby3DAvatarObject::Update()
{
    if (!IsLoaded())
        return;
    if (controlled) {
        UpdateControl();
    } else if (index == 1) {
        // Avatar 1 keeps near avatar 0: it walks up when it is left behind, and runs when
        // it is far behind.
        if (owner) {
            // UpdateAll goes through the list from index 0, so avatar 0 has already moved in this
            // frame when its position is read here.
            const float* lead = owner->avatarList[0].position;
            const float d[3] = {lead[0] - position[0], lead[1] - position[1], lead[2] - position[2]};
            const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (distance > 150.0f) {
                float speed = 10.0f;
                if (distance > 300.0f) {
                    SetRun();
                    speed = 20.0f;
                } else {
                    SetWalk();
                }
                // Dividing by the distance gives a step of exactly speed units towards avatar 0:
                // at (0, 0, 400) away it is (0, 0, 20). The distance is above 150 here, so it
                // cannot be zero and the step cannot overshoot.
                Move(speed * d[0] / distance, speed * d[1] / distance, speed * d[2] / distance);
            } else {
                SetIdle();
            }
        }
    }
    // The opening motion gives way to the lasting one after a set number of frames. The test for
    // equality is true once per stay in the state, since stateFrames rises with each update; a
    // test for "at least" would restart the motion every frame.
    if (motionState == kSleep && stateFrames == kSleepFrames)
        PlayMotionVariant("sleep");
    if (motionState == kNod && stateFrames == kNodFrames)
        PlayMotionVariant("kubidake");
    ++stateFrames;
    CLobby3DObject::Update();
}

void CLobby3DAvatarObject::Draw()
{
    if (IsLoaded())
        CLobby3DObject::Draw();
}

CLobby3DAvatarManager::CLobby3DAvatarManager()
{
    for (int32_t i = 0; i < kAvatarSlots; ++i) {
        avatarList[i].index = i;
        // The avatars keep a plain pointer back to the manager to find avatar 0, so the manager
        // must stay at the same address while they exist.
        avatarList[i].owner = this;
    }
}

void CLobby3DAvatarManager::SpawnAvatars()
{
    const char* first = kLobby3DAvatarModelNames[0];
    CLobby3DAvatarObject& lead = avatarList[0];
    // Setup comes before SetupAvatar, which needs the bound model to attach the face and start the
    // idle motion.
    lead.Setup(&modelSet, first, 0.0f, 0.0f, 0.0f);
    lead.SetupAvatar(true, false, first);
    // Replaces the idle motion if the set has one named after the model; if not, the idle motion
    // goes on. The state stays idle either way, so a later SetIdle does not restart it.
    lead.PlayMotion(first);
    for (int32_t i = 1; i < kPlacedAvatars; ++i) {
        // Three draws in this order: the model, then x, then z.
        const int32_t k = GetRand(0) & 3;
        // A draw of 4321 gives 321 - 2000 = -1679. The draws are made before the model is looked
        // up, so a missing model does not shift the numbers of the avatars after it.
        const int32_t x = GetRand(0) % 4000 - 2000;
        const int32_t z = GetRand(0) % 4000 - 2000;
        CLobby3DAvatarObject& avatar = avatarList[i];
        const char* model = kLobby3DAvatarModelNames[k];
        avatar.Setup(&modelSet, model, 0.0f, 0.0f, 0.0f);
        avatar.SetupAvatar(false, k == 2 || k == 3, model);
        avatar.PlayMotion(model);
        // Written directly instead of through Move, which would also turn the avatar to face the
        // way it was moved.
        avatar.position[0] = float(x);
        avatar.position[1] = 0.0f;
        avatar.position[2] = float(z);
    }
}

void CLobby3DAvatarManager::UpdateAll()
{
    // Goes through every slot, placed or not; an avatar that is not loaded returns at once from
    // its own Update.
    for (CLobby3DAvatarObject& avatar : avatarList)
        avatar.Update();
}

void CLobby3DAvatarManager::DrawAll()
{
    for (CLobby3DAvatarObject& avatar : avatarList)
        avatar.Draw();
}
