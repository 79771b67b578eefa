/*
 * Loads a 3D object, poses its model instance at a motion frame and submits it to the renderer.
 * Load fills the model and instance handles that posing and drawing share, so until it succeeds
 * Draw submits nothing. Each Draw first picks a valid frame, poses the node groups through
 * ApplyFrame, then builds a request naming the same handles and frame. The model drawer holds on
 * its last frame, while the shadow drawer wraps its counter and submits one pose in three passes.
 */
#include "TZSrc/Scene/Draw/ModelDrawer.h"

#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"

#include <algorithm>

namespace Scene::Common::ObjectDraw {

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The frame a model of `count` frames draws: at most the last, 0 without frames.
int32_t ClampFrame(int32_t frame, int32_t count)
{
    // Needed before the clamp: with a count of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow. With 10 frames, 12 gives 9 and -3 gives 0.
    if (count <= 0)
        return 0;
    return std::clamp(frame, 0, count - 1);
}

} // namespace

// Defined here, where game_3DObject is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ModelObject::ModelObject() = default;
ModelObject::~ModelObject() = default;

void ModelObject::Load(game_3DObjectResourceManager* manager, const char* packName, const char* modelName)
{
    // The object is kept even when model creation fails, so a second call returns here and does
    // not retry.
    if (m_object || !manager)
        return;
    m_object = std::make_unique<game_3DObject>();
    int32_t id = -1;
    manager->FindResourceID(&id, packName ? packName : "");
    m_object->Init(&id);
    m_object->CreateModel(manager, modelName ? modelName : "");
    // Both handles are taken together or not at all, so one is not set without the other.
    if (m_object->IsCreated() && m_object->GetModelHandle() && m_object->GetInstanceHandle()) {
        m_model = *m_object->GetModelHandle();
        m_instance = *m_object->GetInstanceHandle();
    }
}

bool ModelObject::ApplyFrame(int32_t frame) { return PoseModelAtFrame(m_model, m_instance, frame); }

bool PoseModelAtFrame(int32_t model, int32_t instanceHandle, int32_t frame)
{
    if (model == -1 || instanceHandle == -1)
        return false;
    auto* instance = dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(instanceHandle));
    if (!instance || !instance->model)
        return true;   // the renderer skips what it cannot find; the command still names it
    for (int32_t g = 0; g < instance->GetNodeCount(); ++g) {
        QX_CNodeInst* node = instance->GetNode(g);
        AllocModelMatrixBlock(node, instance->model->GetNodeCount(g));
        // A motion item that is absent or not a bone motion arrives here as null, since
        // dynamic_cast passes null through.
        UpdateModelNodeMatrices(instance, g, 0, frame,
                                dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(node->motion)),
                                kIdentity, 0.0f);
        node->frame = frame;
    }
    return true;
}

// With a frame count of 0 this settles at -1; Draw clamps that back to 0.
void ModelDrawer::Update() { m_frame = std::min(m_frame + 1, m_frameCount - 1); }

void ModelDrawer::SetMotion(const char* name)
{
    m_frame = 0;
    int32_t frames = 0;
    if (m_object && m_object->PlayMotion(name, &frames))
        m_frameCount = frames;
}

void ModelDrawer::Draw()
{
    const int32_t frame = ClampFrame(m_frame, m_frameCount);
    if (!ApplyFrame(frame))
        return;
    DrawModelRequest q;
    q.model = &m_model;
    q.instance = &m_instance;
    std::copy(m_position, m_position + 3, q.position);
    std::copy(m_scale, m_scale + 3, q.scale);
    std::copy(m_rotation, m_rotation + 3, q.rotation);
    q.frame = uint32_t(frame);
    q.blend = 1;
    q.drawFlags = kDrawFlags;
    q.layer = q.layer2 = m_layer;
    // The colour the material events set goes with the draw, as a background's does: without
    // it the model drew in the material's empty colour, dark and half see-through.
    const uint32_t colour = m_object && m_object->GetDrawParam() ? m_object->GetDrawParam()->colour : 0xFFFFFFFFu;
    q.overrideCount = 1;
    // Points at the local above, which outlives the DrawModel call.
    q.overrides = &colour;
    DrawModel(q);
}

void SimpleShadowDrawer::Draw()
{
    // The double modulo keeps negative counters in range: with 10 frames, -1 gives -1, then 9, and
    // 23 gives 3.
    const int32_t frame = m_frameCount > 0 ? ((m_counter % m_frameCount) + m_frameCount) % m_frameCount : 0;
    if (!ApplyFrame(frame))
        return;
    DrawModelRequest q;
    q.model = &m_model;
    q.instance = &m_instance;
    for (int i = 0; i < 3; ++i) {
        q.position[i] = m_position[i] + m_offset[i];
        q.scale[i] = m_scaleA[i] * m_scaleB[i];
        q.rotation[i] = m_rotation[i];
    }
    q.frame = uint32_t(frame);
    q.layer = q.layer2 = m_layer;
    // Order matters: the two marking passes must come before the shadow pass that reads their
    // marks. Only the last uses the settable colour.
    const ModelPass passes[3] = {{2, kMarkFlags, kMarkStencil, kMarkColour},
                                 {2, kCutFlags, kCutStencil, kMarkColour},
                                 {1, kShadowFlags, kShadowStencil, m_colour}};
    DrawModelPasses(q, passes, 3);
}

// The request is a by-value copy, so the caller's stays unchanged. Blend, flags, stencil and
// overrides are replaced per pass, so values set in them beforehand have no effect.
void DrawModelPasses(DrawModelRequest q, const ModelPass* passes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const ModelPass& p = passes[i];
        q.blend = p.mode;
        q.drawFlags = p.flags;
        q.stencil = p.stencil;
        q.overrideCount = 1;
        q.overrides = &p.colour;
        DrawModel(q);
    }
}

} // namespace Scene::Common::ObjectDraw
