/*
 * Keeps a stage object's state in one StageObjectData block and advances it: StepUpdate saves the
 * previous position, runs the kind's Update, then steps sprite animation, glow, countdown and
 * motion end. Most setters only write the block, and the next step or draw picks the value up.
 * Release frees the block and nulls m_data, so several methods test it and answer with a neutral
 * value. The dynamic object adds two placements that Turn alternates between; the breakable one
 * adds hit points and a ring of recent hit ids.
 */
#include "TZSrc/Stage/game_StageObject.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/ObjectActionList.h"
#include "TZSrc/Stage/StageObjectCategories.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {
constexpr size_t kNameSize = 32;
// The survival master word that scales a skill's damage (percent).
constexpr int32_t kSkillDamageWord = 7;

// Filling with zeros and copying at most 31 characters keeps the buffer terminated: a longer name
// is cut, and a null name becomes the empty one.
void CopyName(char* to, const char* name)
{
    std::memset(to, 0, kNameSize);
    if (name != nullptr)
        std::strncpy(to, name, kNameSize - 1);
}

// An attached position replaces the object's own. It is read through the pointer each time, so the
// object follows its carrier without being updated.
const float* WorldPosition(const StageObjectData& data)
{
    return data.AttachedPosition != nullptr ? data.AttachedPosition : data.Position;
}

// The animation set's lists chose the list 3 for what follows a list with a next action,
// whatever the name says.
constexpr int16_t kNextActionList = 3;

// The cast relies on LookUpAnimTables, which stores the address of a resource's actionLists in
// this field.
const ObjectActionList::Lists* AnimLists(const StageObjectData& data)
{
    return static_cast<const ObjectActionList::Lists*>(data.SpriteAnims);
}

const TextureHandleList* AnimImages(const StageObjectData& data)
{
    return static_cast<const TextureHandleList*>(data.SpriteImages);
}

// The current list, null when the number is outside the set (a kind may name a list the
// stage's set does not have; nothing then steps).
const ObjectActionList* CurrentList(const StageObjectData& data)
{
    const ObjectActionList::Lists* lists = AnimLists(data);
    if (data.AnimSet < 0 || lists == nullptr || data.AnimNo < 0 || static_cast<size_t>(data.AnimNo) >= lists->size())
        return nullptr;
    const ObjectActionList* list = (*lists)[static_cast<size_t>(data.AnimNo)].get();
    // An empty list counts as no list, so callers may rely on at least one entry, as the size() -
    // 1 in StepSpriteAnimation does.
    return list != nullptr && !list->entries.empty() ? list : nullptr;
}

const ObjectActionEntry* CurrentEntry(const StageObjectData& data)
{
    const ObjectActionList* list = CurrentList(data);
    if (list == nullptr || data.AnimFrame < 0 || static_cast<size_t>(data.AnimFrame) >= list->entries.size())
        return nullptr;
    return list->entries[static_cast<size_t>(data.AnimFrame)].get();
}

// An image entry's picture: the texture of its name, -1 when the set has no image of that
// name (so that the object's model, if it has one, draws instead of an empty sprite).
void ShowEntryImage(StageObjectData& data, const ObjectActionEntry& entry)
{
    const TextureHandleList* images = AnimImages(data);
    int32_t index = 0;
    const int32_t handle = images != nullptr ? images->GetTextureHandle(entry.name, &index) : 0;
    data.SpriteHandles[0] = handle != 0 ? handle : -1;
}
}  // namespace

// The allocation does not throw, so a failed one leaves m_data null, the same state as after
// Release.
game_StageObject::game_StageObject() : m_data(new (std::nothrow) StageObjectData) {}

// A virtual call made from a base destructor no longer reaches the derived class, so a kind that
// needs its own OnRelease must be released before it is deleted. This call then finds a null block
// and does nothing.
game_StageObject::~game_StageObject() { Release(); }

const float* game_StageObject::GetPositionConst() const
{
    static const float kNowhere[3] = {};
    return m_data != nullptr ? WorldPosition(*m_data) : kNowhere;
}

const float* game_StageObject::GetOffset() const
{
    static const float kNone[3] = {};
    return m_data != nullptr ? m_data->Offset : kNone;
}

int32_t game_StageObject::GetKind() const { return m_data != nullptr ? m_data->Category : 0; }
bool game_StageObject::IsActive() const { return m_data != nullptr && m_data->Active != 0; }

void game_StageObject::StepUpdate()
{
    StageObjectData* d = m_data;
    if (d == nullptr || d->Dead)
        return;
    // The pause returns before anything is counted, so the frame count, animation, glow and
    // countdown all stand still and resume where they were.
    if (d->PauseWithMatch && game_MainGameCommon::GetInstance()->IsFocusActive())
        return;
    // Taken before Update moves the object, so after the step PrevPosition holds where it stood at
    // the end of the last one.
    const float* world = WorldPosition(*d);
    for (int i = 0; i < 3; ++i)
        d->PrevPosition[i] = world[i];
    d->FrameCount += 1;
    Update();
    if (m_data == nullptr)   // the kind released itself
        return;
    StepSpriteAnimation();
    if (d->GlowEnabled) {
        // One pulse over frames 10 to 47. The rise gives 0 at frame 10 and 240 at 25; the fall
        // starts at 567 - 312 = 255 on frame 26 and ends at 3 on frame 47. The second channel gets
        // 80 percent, so the peak is 255 and 204, or 0xFFCC00. GlowFrame keeps counting
        // afterwards, so the pulse does not repeat until SetGlow sets it back to 0.
        const int32_t g = d->GlowFrame;
        if (g < 10 || g >= 48) {
            d->AddColour = 0;
        } else {
            int32_t v = g <= 25 ? (g - 10) * 16 : 567 - 12 * g;
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            d->AddColour = (static_cast<uint32_t>(v) << 16) | (static_cast<uint32_t>(static_cast<int32_t>(v * 0.8f)) << 8);
        }
        d->GlowFrame += 1;
    }
    d->MotionFrame += 1;
    // The timer must fall below zero, so a value of 2 marks the object dead on the third step and
    // 0 on the first. The blink test comes before the decrement and flips Active whenever the
    // timer is a multiple of the period. Dead is only a mark here: later steps return at once, but
    // nothing is freed.
    if (d->TimerEnabled && !d->Dead) {
        if (d->Blink && d->Timer % kBlinkPeriod == 0)
            d->Active = d->Active ? 0 : 1;
        d->Timer -= 1;
        if (d->Timer < 0)
            d->Dead = 1;
    }
    // The comparison is strict: a motion of length 30 is stopped when the counter reaches 31.
    // Clearing the flag makes the stop happen once per SetMotion.
    if (d->StopAtMotionEnd && d->MotionFrame > d->MotionLength) {
        if (d->Model != nullptr)
            d->Model->StopMaterialMotion();
        d->StopAtMotionEnd = 0;
    }
}

// While a sprite object shows list 1 or 2, the touch is answered with that number and OnTouch is
// not called.
int32_t game_StageObject::TryTouch(int32_t player)
{
    if (m_data != nullptr && m_data->AnimSet >= 0 && (m_data->AnimNo == 1 || m_data->AnimNo == 2))
        return m_data->AnimNo;
    return OnTouch(player);
}

void game_StageObject::ReInit()
{
    if (m_data == nullptr || m_data->Dead)
        return;
    // The count is cleared before Init, so Init may set its own. Init may also release the object
    // or choose another animation set, which is why m_data is tested again and the tables and
    // handles are looked up afterwards.
    m_data->FrameCount = 0;
    Init();
    if (m_data == nullptr || !LookUpAnimTables())
        return;
    LoadSpriteHandles();
}

// The tables are borrowed from the background's resources, not owned. A negative set leaves the
// old pointers as they are, while a number that is not found nulls both, which stops the sprite
// animation.
bool game_StageObject::LookUpAnimTables()
{
    StageObjectData* d = m_data;
    if (d == nullptr || d->AnimSet < 0)
        return false;
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    const BackObject2DResourceSet* resources = background != nullptr ? background->Get2DResources() : nullptr;
    const BackObject2DResource* resource = resources != nullptr ? resources->FindById(d->AnimSet) : nullptr;
    d->SpriteImages = resource != nullptr ? resource->textures.get() : nullptr;
    d->SpriteAnims = resource != nullptr ? &resource->actionLists : nullptr;
    return resource != nullptr;
}

void game_StageObject::LoadSpriteHandles()
{
    // m_data is used without a test: both callers come here only after LookUpAnimTables has
    // returned true, which needs a live block.
    StageObjectData& d = *m_data;
    const ObjectActionEntry* entry = CurrentEntry(d);
    if (entry != nullptr && entry->type == ObjectActionEntry::kImage)
        ShowEntryImage(d, *entry);
    // The sheet word is the palette row a kind chose (the survival sprites' variations); the
    // palette handle is the set's palette list, the row kept inside its palettes.
    const TextureHandleList* images = AnimImages(d);
    if (images == nullptr || (images->GetPaletteCount() == 0 && images->GetSeparatePaletteCount() == 0))
        return;
    int32_t row = 0;
    // The third handle is input and output: a negative value asks for palette 0, and the row that
    // the lookup reports is then written back over it.
    d.SpriteHandles[1] = images->GetHandleByIndex(d.SpriteHandles[2] < 0 ? 0 : d.SpriteHandles[2], &row);
    d.SpriteHandles[2] = row;
}

// SetAnimSetId and FindAnimSet only store a number. This call turns it into tables and handles, so
// it has to come after them.
void game_StageObject::SetAnimSet()
{
    if (!LookUpAnimTables())
        return;
    m_data->AnimFrame = 0;
    LoadSpriteHandles();
}

void game_StageObject::StepSpriteAnimation()
{
    StageObjectData& d = *m_data;
    const ObjectActionList* list = CurrentList(d);
    const ObjectActionEntry* entry = CurrentEntry(d);
    if (list == nullptr || entry == nullptr)
        return;
    // An entry acts only on the step where its timer is 0, so an effect entry starts its effect
    // once per pass instead of on each frame.
    if (d.AnimTimer == 0) {
        if (entry->type == ObjectActionEntry::kImage) {
            ShowEntryImage(d, *entry);
        } else if (entry->type == ObjectActionEntry::kEffect) {
            const float* at = GetDrawPosition();
            // The position is copied out first because GetDrawPosition returns a buffer shared by
            // all stage objects, which another call during PlayEffect would overwrite.
            const float point[3] = {at[0] + entry->offset[0], at[1] + entry->offset[1], at[2] + entry->offset[2]};
            if (EffectObjectBase* effect = PlayEffect(entry->name, point, 1, 0, -1, 0, 0, 1.0f, 0))
                SetEffectFloatParam(effect, entry->scale);
        }
    }
    // The step that finds the timer equal to the frame count still belongs to this entry, so
    // frames = 2 lasts three steps, with the timer at 0, 1 and 2.
    if (d.AnimTimer < entry->frames) {
        d.AnimTimer += 1;
    } else {
        d.AnimTimer = 0;
        d.AnimFrame += 1;
    }
    if (static_cast<size_t>(d.AnimFrame) < list->entries.size())
        return;
    // Looping wins over a next action: a list with both starts again and never moves on.
    if (list->loop != 0) {
        d.AnimFrame = 0;
        return;
    }
    // Stepping back to the last entry keeps AnimFrame inside the list, which CurrentEntry
    // requires. List 3 is excluded below so that it rests on its own last entry instead of
    // restarting itself.
    d.AnimFrame = static_cast<int32_t>(list->entries.size()) - 1;
    if (list->nextAction[0] != '\0' && d.AnimNo != kNextActionList) {
        d.AnimNo = kNextActionList;
        d.AnimFrame = 0;
        d.AnimTimer = 0;
    }
}

void game_StageObject::Restart(int32_t reinit)
{
    if (reinit)
        ReInit();
    // Show comes last, so the object ends up visible whatever Init did to its active flag.
    Show();
}

void game_StageObject::SetAnimNo(int32_t number)
{
    // Asking for the current number changes nothing, so a kind can call this every frame without
    // sending the animation back to its first entry.
    if (m_data == nullptr || m_data->AnimNo == number)
        return;
    m_data->AnimNo = static_cast<int16_t>(number);
    m_data->AnimFrame = 0;
    m_data->AnimTimer = 0;
}

void game_StageObject::CreateModel(const char* modelName)
{
    // Without a resource manager no model is made, so SetResourceManager has to come first. A
    // second call reuses the model object and initialises it again; Release deletes it.
    if (m_data == nullptr || m_data->ResourceManager == nullptr)
        return;
    if (m_data->Model == nullptr)
        m_data->Model = new game_3DObject;
    m_data->ResourceManager->FindResourceID(&m_data->ResourceGroup, "MainGameRes");
    m_data->Model->Init(&m_data->ResourceGroup);
    m_data->Model->CreateModel(m_data->ResourceManager, modelName);
}

void game_StageObject::SetMotion(const char* motionName, int32_t stopAtEnd)
{
    if (m_data == nullptr)
        return;
    // The frame counter and the stop flag belong together: StepUpdate compares the counter with
    // MotionLength, which PlayMotion fills in through the pointer. With no model the old length
    // stays.
    m_data->MotionFrame = 0;
    m_data->StopAtMotionEnd = stopAtEnd;
    char name[kNameSize];
    CopyName(name, motionName);
    if (m_data->Model != nullptr)
        m_data->Model->PlayMotion(name, &m_data->MotionLength);
}

void game_StageObject::SetMeshName(const char* name)
{
    // The first name stays: once one is set, later calls are ignored until the block is released.
    if (m_data == nullptr || m_data->MeshName != nullptr)
        return;
    m_data->MeshName = new char[kNameSize];
    CopyName(m_data->MeshName, name);
}

// Builds the mesh at most once, from the package held in the buffer slot. OwnMesh is set only
// after a successful build; on any earlier exit it stays null, so a later call tries again.
void game_StageObject::LoadOwnMesh()
{
    if (m_data == nullptr || m_data->OwnMesh != nullptr || m_data->MeshName == nullptr)
        return;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kOwnMeshSlot);
    QX_CPackage package;
    if (bytes == nullptr || !package.Open(bytes, static_cast<size_t>(buffers.GetSize(kOwnMeshSlot)), "stage_object.pac", nullptr))
        return;
    const QX_CPackage::SearchResult entry = package.SearchFile(m_data->MeshName);
    if (!entry.found)
        return;
    auto* mesh = new CollisionMesh;
    std::string error;
    if (!BuildCollisionMesh(package.GetFileData(entry.index), package.GetFileSize(entry.index), mesh, &error)) {
        std::fprintf(stderr, "stage object mesh %s refused: %s\n", m_data->MeshName, error.c_str());
        delete mesh;
        return;
    }
    m_data->OwnMesh = mesh;
    const float* p = WorldPosition(*m_data);
    // The mesh uses the opposite z sign, so an object at (1, 2, 3) shifts its mesh by (1, 2, -3).
    // This happens only at loading; a later move of the object does not carry the mesh along by
    // itself.
    const float move[3] = {p[0], p[1], -p[2]};
    MoveOwnMesh(move);
}

// The displacement is relative and adds up over calls, and it is already in the mesh's own z sign,
// since nothing is negated here. Bounds and vertices have to move together, or the box would no
// longer enclose the mesh.
void game_StageObject::MoveOwnMesh(const float displacement[3])
{
    if (m_data == nullptr || m_data->OwnMesh == nullptr)
        return;
    CollisionMesh& mesh = *m_data->OwnMesh;
    const plat::math::Vec3 d{displacement[0], displacement[1], displacement[2]};
    mesh.boundsMin.x += d.x, mesh.boundsMin.y += d.y, mesh.boundsMin.z += d.z;
    mesh.boundsMax.x += d.x, mesh.boundsMax.y += d.y, mesh.boundsMax.z += d.z;
    for (plat::math::Vec3& v : mesh.vertices)
        v.x += d.x, v.y += d.y, v.z += d.z;
}

void game_StageObject::KillAfter(int32_t frames)
{
    if (m_data == nullptr)
        return;
    m_data->TimerEnabled = 1;
    m_data->Timer = frames;
}

// Uses the same countdown as KillAfter, and replaces one already running. With Blink set,
// StepUpdate also toggles Active until the object is marked dead.
void game_StageObject::BlinkAndKill()
{
    if (m_data == nullptr)
        return;
    m_data->TimerEnabled = 1;
    m_data->Timer = kBlinkFrames;
    m_data->Blink = 1;
}

void game_StageObject::Release()
{
    if (m_data == nullptr)
        return;
    // The hook runs first, while the block, model and mesh can still be used. Only what the block
    // owns is freed below; the attached position, resource manager and sprite tables are borrowed
    // and left alone.
    OnRelease();
    StageObjectData* d = m_data;
    if (d->Model != nullptr) {
        d->Model->Release();
        delete d->Model;
    }
    delete[] d->MeshName;
    delete d->OwnMesh;
    delete d;
    m_data = nullptr;
}

void game_StageObject::SetTransform(const float position[3], const float rotation[3], const float scale[3])
{
    if (m_data == nullptr)
        return;
    // With an attached position this writes into the carrier's vector, so placing the object moves
    // the carrier too.
    float* p = GetPosition();
    for (int i = 0; i < 3; ++i) {
        p[i] = position[i];
        m_data->Rotation[i] = rotation[i];
        m_data->Scale[i] = scale[i];
    }
}

float* game_StageObject::GetPosition()
{
    return m_data->AttachedPosition != nullptr ? m_data->AttachedPosition : m_data->Position;
}
const float* game_StageObject::GetPrevPosition() const { return m_data->PrevPosition; }
// The result lies in one static buffer for all stage objects. The next call on any of them
// overwrites it, so copy the values before asking another object.
const float* game_StageObject::GetDrawPosition() const
{
    static float shared[3];
    const float* p = WorldPosition(*m_data);
    for (int i = 0; i < 3; ++i)
        shared[i] = p[i] + m_data->Offset[i];
    return shared;
}
float* game_StageObject::GetRotation() { return m_data->Rotation; }
float* game_StageObject::GetScale() { return m_data->Scale; }
const float* game_StageObject::GetCollisionSize() const { return m_data->ShapeSize; }
int32_t game_StageObject::GetHandle() const { return m_data != nullptr ? m_data->Handle : -1; }
// Like most short accessors here, this needs a live block. GetHandle, IsObjectDead, GetSkipFlag
// and IsObjectActive are among the few that also answer after Release.
int32_t game_StageObject::GetFrameCount() const { return m_data->FrameCount; }
int32_t game_StageObject::GetMotionFrame() const { return m_data->MotionFrame; }
int32_t game_StageObject::GetAnimNo() const { return m_data->AnimNo; }

void game_StageObject::AttachPosition(float* position)
{
    // The vector is borrowed and must stay valid while the object uses it. Null is ignored, so
    // this call cannot detach an object.
    if (m_data != nullptr && position != nullptr)
        m_data->AttachedPosition = position;
}

void game_StageObject::SetCollisionSphere(float radius)
{
    m_data->ShapeKind = kShapeSphere;
    // All three sizes take the radius, so GetRadius can read the first one.
    m_data->ShapeSize[0] = m_data->ShapeSize[1] = m_data->ShapeSize[2] = radius;
}

void game_StageObject::SetCollisionBox(const float size[3])
{
    m_data->ShapeKind = kShapeBox;
    for (int i = 0; i < 3; ++i)
        m_data->ShapeSize[i] = size[i];
}

void game_StageObject::SetCollisionOrientedBox(const float size[3])
{
    m_data->ShapeKind = kShapeOrientedBox;
    for (int i = 0; i < 3; ++i)
        m_data->ShapeSize[i] = size[i];
}

void game_StageObject::Kill() { m_data->Dead = 1; }
void game_StageObject::Hide() { m_data->Active = 0; }
void game_StageObject::Show() { m_data->Active = 1; }
// Broken is separate from Dead and Active: a broken object is still stepped and keeps its
// visibility until something else changes them.
void game_StageObject::Break() { m_data->Broken = 1; }
void game_StageObject::Repair() { m_data->Broken = 0; }
bool game_StageObject::IsNotBroken() const { return m_data->Broken == 0; }
bool game_StageObject::IsObjectDead() const { return m_data == nullptr || m_data->Dead != 0; }
int32_t game_StageObject::GetSkipFlag() const { return m_data != nullptr ? m_data->SkipFlag : 0; }
void game_StageObject::SetSkipFlag(int32_t flags) { m_data->SkipFlag = flags; }
bool game_StageObject::IsObjectActive() const { return m_data != nullptr && m_data->Active != 0; }
bool game_StageObject::IsObstacleCategory() const
{
    return m_data->Category == kCategoryStone || m_data->Category == kCategoryHurdle || m_data->Category == kCategoryCone;
}
void game_StageObject::SetCategory(int32_t category) { m_data->Category = category; }
int32_t game_StageObject::GetCategory() const { return m_data->Category; }
void game_StageObject::SetHandle(int32_t handle) { m_data->Handle = handle; }
void game_StageObject::SetResourceManager(game_3DObjectResourceManager* manager) { m_data->ResourceManager = manager; }
void game_StageObject::SetAlpha(uint8_t alpha) { m_data->Alpha = alpha; }
uint8_t game_StageObject::GetAlpha() const { return m_data->Alpha; }
void game_StageObject::SetColour(uint32_t colour) { m_data->Colour = colour; }
uint32_t game_StageObject::GetColour() const { return m_data->Colour; }
uint32_t game_StageObject::GetAddColour() const { return m_data->AddColour; }
void game_StageObject::SetDepthBias(float bias) { m_data->DepthBias = bias; }
void game_StageObject::SetDrawParam(int32_t value) { m_data->DrawParam = value; }
void game_StageObject::SetPauseWithMatch(int32_t value) { m_data->PauseWithMatch = value; }
// Starts the pulse over from frame 0. The first ten steps add no colour, because the ramp in
// StepUpdate begins at frame 10.
void game_StageObject::SetGlow(int32_t enabled)
{
    m_data->GlowEnabled = enabled;
    m_data->GlowFrame = 0;
}
void game_StageObject::SetUserValueA(int32_t value) { m_data->UserValueA = value; }
void game_StageObject::SetUserValueB(int32_t value) { m_data->UserValueB = value; }
void game_StageObject::SetAnimSetId(int32_t set) { m_data->AnimSet = static_cast<int16_t>(set); }

// The index in the background's name list becomes the set number that LookUpAnimTables later
// passes to FindById, so the list order and the resource ids must agree. The first match wins, and
// an unknown name leaves the old set in place.
void game_StageObject::FindAnimSet(const char* name)
{
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    if (m_data == nullptr || background == nullptr || name == nullptr)
        return;
    // Names are kept to 255 characters, as the list's fixed entries hold them.
    const std::string wanted(name, strnlen(name, 255));
    const std::vector<std::string>& names = background->Get2DObjectNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].substr(0, 255) == wanted) {
            m_data->AnimSet = static_cast<int16_t>(i);
            return;
        }
    }
}
int32_t game_StageObject::GetShapeKind() const { return m_data->ShapeKind; }
float game_StageObject::GetRadius() const { return m_data->ShapeSize[0]; }
int32_t game_StageObject::GetMotionLength() const { return m_data->MotionLength; }
int32_t game_StageObject::GetOnStage() const { return m_data->OnStage; }
const CollisionMesh* game_StageObject::GetOwnMesh() const { return m_data->OwnMesh; }
const char* game_StageObject::GetMeshName() const { return m_data->MeshName; }
game_3DObject* game_StageObject::GetModel() const { return m_data->Model; }
uint8_t* game_StageObject::GetKindWork() { return m_data->KindWork; }
int32_t game_StageObject::GetTimer() const { return m_data->Timer; }

// ---- game_DynamicStageObject ----------------------------------------------------------

struct game_DynamicStageObject::DynamicBlock {
    float placementA[3] = {};
    float placementB[3] = {};
    float boxA[3] = {};
    float boxB[3] = {};
    int32_t value = 0;
    // Names the placement the next Turn goes to, non-zero for B. It starts at 1, so the first Turn
    // moves to B and stores 0, and the second returns to A and stores 1.
    int32_t placementFlag = 1;
    int32_t mirror = 0;
};

game_DynamicStageObject::game_DynamicStageObject() : m_block(new DynamicBlock) {}
game_DynamicStageObject::~game_DynamicStageObject() { delete m_block; }

void game_DynamicStageObject::SetPlacementA(const float p[3]) { std::memcpy(m_block->placementA, p, sizeof m_block->placementA); }
void game_DynamicStageObject::SetPlacementB(const float p[3]) { std::memcpy(m_block->placementB, p, sizeof m_block->placementB); }
void game_DynamicStageObject::SetBoxA(const float s[3]) { std::memcpy(m_block->boxA, s, sizeof m_block->boxA); }
void game_DynamicStageObject::SetBoxB(const float s[3]) { std::memcpy(m_block->boxB, s, sizeof m_block->boxB); }
void game_DynamicStageObject::SetValue(int32_t value) { m_block->value = value; }
int32_t game_DynamicStageObject::GetValue() const { return m_block->value; }
// Answers for the coming Turn: true before the first one and false after it. Inside OnTurn the
// flag has not flipped yet, so there it names the placement just taken.
bool game_DynamicStageObject::IsPlacementB() const { return m_block->placementFlag != 0; }
void game_DynamicStageObject::SetMirror(int32_t mirror) { m_block->mirror = mirror; }

void game_DynamicStageObject::ApplyBox() { SetCollisionBox(m_block->placementFlag ? m_block->boxB : m_block->boxA); }

void game_DynamicStageObject::Turn()
{
    const bool b = m_block->placementFlag != 0;
    float* position = GetPosition();
    std::memcpy(position, b ? m_block->placementB : m_block->placementA, sizeof m_block->placementA);
    // The sign flips on each turn, so two turns bring the original facing back.
    if (m_block->mirror)
        GetScale()[0] = -GetScale()[0];
    SetCollisionBox(b ? m_block->boxB : m_block->boxA);
    // The order matters to the kinds: OnTurn sees the new position and box with the old flag,
    // while Init, run by ReInit, sees the flag already switched.
    OnTurn();
    m_block->placementFlag = b ? 0 : 1;
    ReInit();
}

// ---- game_BreakableStageObject --------------------------------------------------------

struct game_BreakableStageObject::BreakableBlock {
    // A ring of hit ids: head is the oldest, tail the next free place, and equal values mean
    // empty. One place therefore always stays unused, and the ring remembers kHitRingSize - 1 ids.
    int32_t head = 0;
    int32_t tail = 0;
    int32_t ids[kHitRingSize] = {};
};

namespace {
// Hit points live in the kind work: 16-bit current, 16-bit maximum.
uint16_t ReadHalf(const uint8_t* work, int at)
{
    uint16_t v;
    // Copying the bytes avoids reading a 16-bit value through a byte pointer, so the offset needs
    // no alignment.
    std::memcpy(&v, work + at, sizeof v);
    return v;
}
void WriteHalf(uint8_t* work, int at, uint16_t v) { std::memcpy(work + at, &v, sizeof v); }
}  // namespace

game_BreakableStageObject::game_BreakableStageObject() : m_block(new BreakableBlock) {}
game_BreakableStageObject::~game_BreakableStageObject() { delete m_block; }

// Sets the current and the maximum points together. They take up the first four bytes of the kind
// work, which a breakable kind must not use for anything else, and each is cut to 16 bits, so
// 65536 would become 0.
void game_BreakableStageObject::SetHitPoints(int32_t points)
{
    WriteHalf(GetKindWork(), 0, static_cast<uint16_t>(points));
    WriteHalf(GetKindWork(), 2, static_cast<uint16_t>(points));
}
int32_t game_BreakableStageObject::GetHitPoints() const { return ReadHalf(GetData()->KindWork, 0); }
int32_t game_BreakableStageObject::GetMaxHitPoints() const { return ReadHalf(GetData()->KindWork, 2); }
bool game_BreakableStageObject::IsDestroyed() const { return GetHitPoints() == 0; }

// Damage records ids but does not look them up, so a caller that wants one hit to count once has
// to ask here first. Ids of 0 or less are never recorded and always give false.
bool game_BreakableStageObject::WasHitBy(int32_t hitId) const
{
    for (int32_t i = m_block->head; i != m_block->tail; i = (i + 1) % kHitRingSize) {
        if (m_block->ids[i] == hitId)
            return true;
    }
    return false;
}

// Takes the current points to 0 whatever was left and keeps the maximum. Unlike Damage, it calls
// only OnDamageFrom, not OnDamage, and records no hit id.
void game_BreakableStageObject::Destroy(int32_t attacker, int32_t hitKind)
{
    WriteHalf(GetKindWork(), 0, 0);
    Break();
    OnDamageFrom(attacker, hitKind);
}

void game_BreakableStageObject::Damage(int32_t attacker, int32_t amount, int32_t hitKind, int32_t hitId, int32_t skill)
{
    if (hitId > 0) {
        // Adding the size before the remainder keeps the count positive when tail has wrapped
        // below head. In a full ring head moves on by one, which forgets the oldest id.
        const int32_t held = (m_block->tail - m_block->head + kHitRingSize) % kHitRingSize;
        if (held == kHitRingSize - 1)
            m_block->head = (m_block->head + 1) % kHitRingSize;
        m_block->ids[m_block->tail] = hitId;
        m_block->tail = (m_block->tail + 1) % kHitRingSize;
    }
    if (skill) {
        const game_KivtanInherentManager* survival = game_MainGameCommon::GetInstance()->GetKivtanManager();
        const int32_t percent = survival != nullptr ? survival->GetWordAt(kSkillDamageWord) : 100;
        // The fraction is dropped: 150 percent turns 10 into 15, and 50 percent turns 5 into 2.
        // Without the survival manager the 100 percent leaves the amount as it was.
        amount = static_cast<int32_t>(static_cast<float>(amount) * (static_cast<float>(percent) * 0.01f));
    }
    const int32_t points = GetHitPoints();
    // Keeps the loss between 0 and the points left, so the unsigned value cannot wrap: with 30
    // points, an amount of 50 takes 30 and an amount of -5 takes nothing.
    const int32_t taken = amount < points ? (amount > 0 ? amount : 0) : points;
    WriteHalf(GetKindWork(), 0, static_cast<uint16_t>(points - taken));
    if (points - taken == 0)
        Break();
    // Both hooks run after the new points are stored, so IsDestroyed already gives the final
    // answer inside them. They also run when the hit took nothing.
    OnDamage(attacker, hitKind, skill);
    OnDamageFrom(attacker, hitKind);
    // The damage number and hit-point gauge event items follow with the event items.
}

int32_t game_BreakableStageObject::OnTouch(int32_t player)
{
    (void)player;
    // Buff 10 breaks the object at a touch once the characters report buffs to the stage.
    return 0;
}
