/*
 * Runs a 3D background made of one game_3DObject, a collision mesh, a placement and a frame
 * counter. Update advances the counter and steps the motions and events of each node group; Draw
 * then poses the model again at a looped frame and sends one draw request. LoadModel, Update, Draw
 * and Release each call a hook (OnLoad, OnUpdate, OnDraw, OnRelease), whether or not a model is
 * bound. The state is in m_data, so after Release those calls do nothing and the accessors return
 * null or 0.
 */
#include "TZSrc/Scene/Object3D/game_BG3D.h"

#include "QXLib/Event/TZ_CEvent.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/SceneIds.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// A full turn of 360 degrees gives 2 pi, so 90 degrees becomes about 1.5708.
constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;
constexpr uint32_t kBackgroundDrawFlags = 0x8000000u;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

QX_CBoneMotion* BoneMotion(int32_t handle)
{
    return dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(handle));
}

// The model instance of a bound background object, or null.
QX_CModelInstance* BoundInstance(game_3DObject* object)
{
    // The created flag is tested as well as the handle, because an object can exist with nothing
    // bound when its resource or model name was not found.
    if (!object || !object->GetInstanceHandle() || !object->IsCreated())
        return nullptr;
    auto* instance =
        dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(*object->GetInstanceHandle()));
    return instance && instance->model ? instance : nullptr;
}

} // namespace

// The rotation is in degrees and is converted only when drawing. The manager is borrowed, while
// the object and the mesh are owned.
struct game_BG3D::BG3DData {
    std::unique_ptr<game_3DObject> model;
    CollisionMesh mesh;
    plat::math::Vec3 position{0, 0, 0};
    plat::math::Vec3 scale{1, 1, 1};
    plat::math::Vec3 rotation{0, 0, 0};
    int32_t frameCounter = 0;
    int32_t loopLength = 0;
    game_3DObjectResourceManager* manager = nullptr;
};

game_BG3D::game_BG3D() : m_data(std::make_unique<BG3DData>()) {}

game_BG3D::~game_BG3D() { Release(); }

void game_BG3D::LoadModel(const int32_t* resourceId, game_3DObjectResourceManager* manager, const char* modelName)
{
    if (!m_data)
        return;
    m_data->manager = manager;
    // A model object is made once: later calls change the manager pointer and run OnLoad, but do
    // not replace the model. The object is kept even when CreateModel binds nothing, and
    // BoundInstance then returns null for it.
    if (resourceId && *resourceId != -1 && !m_data->model) {
        m_data->model = std::make_unique<game_3DObject>();
        m_data->model->Init(resourceId);
        m_data->model->CreateModel(manager, modelName);
    }
    OnLoad();
}

bool game_BG3D::SetCollisionMesh(const void* data, size_t size, std::string* why)
{
    // This early exit leaves *why untouched, so a caller cannot rely on a reason text for every
    // failure.
    if (!m_data || !data)
        return false;
    return BuildCollisionMesh(data, size, &m_data->mesh, why);
}

int32_t game_BG3D::LoopFrame(int32_t counter, int32_t loopLength)
{
    // A loop that ends at or before the start frame has no length. Returning here also keeps the
    // divisor below above zero.
    if (loopLength <= kLoopStartFrame)
        return counter;
    // The result runs from the start frame to loopLength - 1. If loopLength is the start frame
    // plus 100, counter 250 gives 250 % 100 = 50, so the frame is start + 50. Counter 0 already
    // gives the start frame, so frames before it are not shown while looping.
    return counter % (loopLength - kLoopStartFrame) + kLoopStartFrame;
}

void game_BG3D::Update()
{
    if (!m_data)
        return;
    // The sum is done unsigned because signed overflow is undefined; past 2147483647 the counter
    // wraps to the lowest negative value. The step comes before the hook, so OnUpdate and the node
    // groups see 1 on the first update.
    m_data->frameCounter = int32_t(uint32_t(m_data->frameCounter) + 1u);
    OnUpdate();
    // The groups get the plain counter here; only Draw applies LoopFrame.
    if (QX_CModelInstance* instance = BoundInstance(m_data->model.get()))
        StepNodeGroups(*instance, m_data->frameCounter);
    // The background's own events run once per background update, model or not.
    GAME_CEventManager::GetInstance().GetBGObjScript().UpdateInstances();
}

void game_BG3D::StepNodeGroups(QX_CModelInstance& instance, int32_t frameCounter)
{
    for (int32_t g = 0; g < instance.GetNodeCount(); ++g) {
        QX_CNodeInst* node = instance.GetNode(g);
        QX_CModelScriptInstance* player = node->attachment.get();
        auto* event = player ? dynamic_cast<TZ_CEvent*>(player->GetEvent()) : nullptr;
        if (!event)
            player = nullptr;   // an unbound player has nothing to step
        // A group with an event takes its frame from the event's value 6, so groups can run at
        // different frames within one update.
        const int32_t frame = player ? player->GetValue(6) : frameCounter;
        // An event that has chosen a motion plays it; otherwise the group's own stays.
        const int32_t chosen = player ? player->GetValue(5) : -1;
        // Value 5 is an index into the event's table 1, which holds motion-file handles. Without a
        // player it is -1, and the first test then stops before `event`, which may be null, is
        // used. Binding comes before the matrices are computed so that the new motion already
        // counts in this update.
        if (chosen >= 0 && chosen < event->GetTableSize(1) && event->GetTable(1))
            game_3DObject::BindMotionFile(instance, g, event->GetTable(1)[chosen]);
        const int32_t nodes = instance.model->GetNodeCount(g);
        AllocModelMatrixBlock(node, nodes);
        UpdateModelNodeMatrices(&instance, g, 0, frame, BoneMotion(node->motion), kIdentity, 0.0f);
        node->frame = frame;
        if (player) {
            // Stored blocks of kind 8 run while their bit of the event's flag word is set,
            // those of kind 9 while it is clear.
            const uint32_t bits = uint32_t(player->GetValue(7));
            for (int32_t slot = 0; slot < player->GetSlotCapacity(); ++slot) {
                QX_CModelScriptInstance::Words w{};
                if (!player->GetBlock(slot, &w))
                    continue;
                // The modulo keeps the shift within 0 to 31: a block with word 35 tests bit 3.
                // With bits equal to 8, a block of kind 8 then runs and one of kind 9 does not.
                const bool set = (bits >> (uint32_t(w.w[1]) % 32u)) & 1u;
                if ((w.w[0] == 8 && set) || (w.w[0] == 9 && !set))
                    player->RunBlock(slot);
            }
            // Stepping comes last, so the frame, motion and flag values read above all belong to
            // the same state of the event.
            player->Step();
        }
        // The matrix block is given back only after the event's blocks have run, with the same
        // node count it was allocated with.
        ReleaseModelMatrixBlock(node, nodes);
    }
}

void game_BG3D::Draw()
{
    if (!m_data)
        return;
    // A copy, so the tilt added below affects this draw only and does not build up in the stored
    // rotation.
    plat::math::Vec3 r = m_data->rotation;
    if (GetGameState()->sceneId == kSceneMainGame && game_MainGameCommon::GetInstance()->IsRunSideView())
        r.x += GetSpriteTiltDegrees();
    game_3DObject* object = m_data->model.get();
    QX_CModelInstance* instance = BoundInstance(object);
    if (instance) {
        // One frame serves all groups here, so the pose and node->frame left by Update, which may
        // follow an event's own frame, are replaced before drawing.
        const int32_t frame = LoopFrame(m_data->frameCounter, m_data->loopLength);
        for (int32_t g = 0; g < instance->GetNodeCount(); ++g) {
            QX_CNodeInst* node = instance->GetNode(g);
            AllocModelMatrixBlock(node, instance->model->GetNodeCount(g));
            UpdateModelNodeMatrices(instance, g, 0, frame, BoneMotion(node->motion), kIdentity, 0.0f);
            node->frame = frame;
        }
        DrawModelRequest q;
        q.model = object->GetModelHandle();
        q.instance = object->GetInstanceHandle();
        q.position[0] = m_data->position.x;
        q.position[1] = m_data->position.y;
        q.position[2] = m_data->position.z;
        q.scale[0] = m_data->scale.x;
        q.scale[1] = m_data->scale.y;
        q.scale[2] = m_data->scale.z;
        q.rotation[0] = r.x * kDegreesToRadians;
        q.rotation[1] = r.y * kDegreesToRadians;
        q.rotation[2] = r.z * kDegreesToRadians;
        q.frame = uint32_t(frame);
        q.drawFlags = kBackgroundDrawFlags;
        q.layer = q.layer2 = kDrawLayer;
        // The colour the material events set is the one extra colour of the command.
        const uint32_t colour = object->GetDrawParam() ? object->GetDrawParam()->colour : 0xFFFFFFFFu;
        q.overrideCount = 1;
        q.overrides = &colour;
        DrawModel(q);
    }
    OnDraw();
}

void game_BG3D::Release()
{
    if (!m_data)
        return;
    // The hook runs before the reset so that it can still reach the model, mesh and placement
    // through the accessors. A second Release returns early and does not call it again.
    OnRelease();
    m_data.reset();
}

CollisionMesh* game_BG3D::GetCollisionMesh() { return m_data ? &m_data->mesh : nullptr; }
// The placement is changed through these pointers, and Draw reads it afresh each time. They point
// into m_data and end with Release.
plat::math::Vec3* game_BG3D::GetPosition() { return m_data ? &m_data->position : nullptr; }
plat::math::Vec3* game_BG3D::GetScale() { return m_data ? &m_data->scale : nullptr; }
plat::math::Vec3* game_BG3D::GetRotation() { return m_data ? &m_data->rotation : nullptr; }
int32_t game_BG3D::GetFrameCounter() const { return m_data ? m_data->frameCounter : 0; }
int32_t game_BG3D::GetLoopLength() const { return m_data ? m_data->loopLength : 0; }
void game_BG3D::SetLoopLength(int32_t frames)
{
    if (m_data)
        m_data->loopLength = frames;
}
game_3DObjectResourceManager* game_BG3D::GetResourceManager() const { return m_data ? m_data->manager : nullptr; }
game_3DObject* game_BG3D::GetModelObject() const { return m_data ? m_data->model.get() : nullptr; }
