// Posing a scene object's model before its draw: every node group steps its event, plays
// the motion file the event chose (else its own motion) at the object's frame counter, and
// starts the particle effects the event queued at the node they name.
#include "TZSrc/Scene/GAME_CETCObjParam.h"

#include <algorithm>

#include "QXLib/Event/QX_CModelScriptInstance.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/QX_CScript.h"
#include "QXLib/Render/ResourceTable.h"

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Event value codes and name tables the posing reads.
constexpr int32_t kValueChosenMotion = 5;
constexpr int32_t kFloatPositionX = 8;
constexpr int32_t kTableMotions = 1;
constexpr int32_t kTableParticles = 2;
constexpr int32_t kQueuedParticle = 0;
constexpr int32_t kNoParticle = 0xFFFF;

QX_CBoneMotion* BoneMotion(int32_t handle)
{
    return dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(handle));
}

// Entry `index` of one of the event's resolved name tables, or -1.
int32_t TableEntry(const QX_CModelScript& event, int32_t table, int32_t index)
{
    const int32_t* values = event.GetTable(table);
    return values && index >= 0 && index < event.GetTableSize(table) ? values[index] : -1;
}

// The bone motion the group plays this frame: the motion file the event chose (its
// material sets then drive the materials they were linked to), else the group's own.
int32_t ChooseMotion(QX_CModelInstance& instance, const QX_CNodeInst& node, const QX_CModelScriptInstance* player)
{
    if (!player)
        return node.motion;
    const int32_t fileHandle = TableEntry(*player->GetEvent(), kTableMotions, player->GetValue(kValueChosenMotion));
    auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(fileHandle));
    if (!file || file->GetMotionHandleCount() < 1)
        return node.motion;
    for (int32_t k = 0; k < file->GetMaterialMotionCount(); ++k) {
        const int32_t motion = file->GetMaterialMotion(k);
        if (QX_CMaterialInst* material = instance.GetMaterial(file->GetMaterialIndex(k)); material && motion != -1)
            material->words[0] = motion;
    }
    return file->GetMotionHandle(0);
}

} // namespace

void GAME_CETCObjParam::PoseModel()
{
    auto* instance = dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(modelInstance));
    if (!instance || !instance->model)
        return;
    const int32_t frame = int32_t(frameCounter);
    const int32_t groups = std::min(instance->GetNodeCount(), instance->model->GetSkeletonCount());
    for (int32_t g = 0; g < groups; ++g) {
        QX_CNodeInst* node = instance->GetNode(g);
        QX_CModelScriptInstance* player = node->attachment.get();
        if (player && !player->GetEvent())
            player = nullptr;
        // The event's commands for this frame.
        if (player)
            player->Step();
        const int32_t motion = ChooseMotion(*instance, *node, player);
        AllocModelMatrixBlock(node, instance->model->GetNodeCount(g));
        UpdateModelNodeMatrices(instance, g, 0, frame, BoneMotion(motion), kIdentity, 0.0f);
        node->frame = frame;
        if (player) {
            EmitModelParticles(*node, *player);
            player->ClearQueue();
        }
    }
}

void GAME_CETCObjParam::EmitModelParticles(const QX_CNodeInst& node, const QX_CModelScriptInstance& player)
{
    for (int32_t slot = 0; slot < player.GetQueueCapacity(); ++slot) {
        QX_CModelScriptInstance::Words w{};
        if (!player.GetQueued(slot, &w) || w.w[0] != kQueuedParticle)
            continue;
        const int32_t number = TableEntry(*player.GetEvent(), kTableParticles, w.w[1]);
        const float* m = GetNodeMatrix(&node, w.w[2]);
        if (number < 0 || number == kNoParticle || !m)
            continue;
        // The event's offset placed by the node, then by the object's scale and 3D position
        // as the model is drawn.
        const float o[3] = {player.GetFloat(kFloatPositionX), player.GetFloat(kFloatPositionX + 1),
                            player.GetFloat(kFloatPositionX + 2)};
        const float s[3] = {scale[0], scale[1], 1.0f};
        ParticleStartParam p;
        p.record = number;
        for (int32_t a = 0; a < 3; ++a)
            p.position[a] = (o[0] * m[a] + o[1] * m[4 + a] + o[2] * m[8 + a] + m[12 + a]) * s[a] + position3D[a];
        p.frontLayer = p.backLayer = renderLayer;
        StartParticleEffectByNumber(&p);
    }
}
