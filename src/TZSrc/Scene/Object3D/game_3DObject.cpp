/*
 * Turns a resource id and a model name into a model instance that the renderer can draw, then
 * changes its motions by name. Init stores the id and must run before CreateModel, which finds the
 * resource, adds the instance, lets BindModel fill it from the model and sets the created flag as
 * its last step. PlayMotion and StopMaterialMotion both ask FindExpressionGroup for their node
 * group, so they act on the same one. The state sits in m_data, which Release destroys, so the
 * accessors test it first.
 */
#include "TZSrc/Scene/Object3D/game_3DObject.h"

#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Model/AssetFactories.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The cast gives null for an item that is not a model instance, so callers test the result before
// they use it.
QX_CModelInstance* Instance(int32_t handle)
{
    return dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(handle));
}

// Gives an event's texture entries named `name` the post-effect texture `slot`; 1 when the
// event names it.
int32_t BindRenderTexture(TZ_CEvent& event, const char* name, int32_t slot)
{
    // The loop does not stop at the first match, because several entries of one event may name the
    // same texture.
    int32_t named = 0;
    int32_t* table = event.GetTable(0);
    for (int32_t n = 0; n < event.GetTableSize(0); ++n) {
        const char* texture = event.GetName0(n);
        if (!texture || std::strcmp(texture, name) != 0)
            continue;
        // A missing slot writes -1 into the entry, but the event still counts as naming the
        // texture, so the caller's usage flag does not depend on whether the texture exists yet.
        const int32_t* handle = QXDX_CRenderer::GetInstance()->GetPostEffectSlot(slot);
        if (table)
            table[n] = handle ? *handle : -1;
        named = 1;
    }
    return named;
}

} // namespace

// The handles use -1 for "none". The model and instance handles refer to items in the renderer's
// tables, so destroying this block frees neither.
struct game_3DObject::Object3DData {
    int32_t resourceId = 0;
    // Borrowed from the resource manager, which destroys it in ReleaseAll; it must not be used
    // after that.
    game_3DObjectResource* resource = nullptr;
    int32_t model = -1;
    int32_t instance = -1;
    int32_t created = 0;
    std::unique_ptr<Object3DDrawParam> drawParam;
    int32_t usesCapture = 0;
    int32_t usesMirror = 0;
};

game_3DObject::game_3DObject() : m_data(std::make_unique<Object3DData>()) {}

// Defined here because Object3DData is complete only in this file, and the unique_ptr needs the
// full type to delete it.
game_3DObject::~game_3DObject() { Release(); }

void game_3DObject::Init(const int32_t* id)
{
    if (!m_data)
        return;
    // A null id becomes -1, which matches no entry of the manager, so a later CreateModel finds no
    // resource and binds nothing.
    m_data->resourceId = id ? *id : game_3DObjectResourceManager::kNoResource;
    // Back to the defaults in place: the event players started with this block keep its
    // address.
    if (m_data->drawParam)
        m_data->drawParam->SetDefaults();
    else
        m_data->drawParam = std::make_unique<Object3DDrawParam>();
}

int32_t game_3DObject::FindExpressionGroup(const QX_CModel& model)
{
    int32_t found = 0;
    // Only the top four bits count: 0x1000002A passes, 0x3000002A does not. There is no early
    // exit, so if groups 1 and 3 both pass, the result is 3. Group 0 as the fallback means that a
    // caller must still cope with a model that has no groups.
    for (int32_t g = 0; g < model.GetSkeletonCount(); ++g)
        if ((uint32_t(model.GetNodeWord(18, g, 0)) & 0xF0000000u) == 0x10000000u)
            found = g;
    return found;
}

void game_3DObject::BindModel(QX_CModelInstance& instance, QX_CModel& model, TZ_EventTarget* target)
{
    // The instance is cleared first, since it may have been bound before, and its arrays are sized
    // from the model before the loops below walk them.
    instance.Reset();
    instance.model = &model;
    instance.AllocMeshes(model.GetMeshCount());
    instance.AllocNodes(model.GetSkeletonCount());
    instance.AllocMaterials(model.GetMaterialCount());
    for (int32_t m = 0; m < instance.GetMeshCount(); ++m)
        instance.GetMesh(m)->word |= 0x1;
    EventDataManager* events = EventDataManager::GetInstance();
    for (int32_t g = 0; g < instance.GetNodeCount(); ++g) {
        QX_CNodeInst* node = instance.GetNode(g);
        const int32_t eventIndex = model.GetNodeWord(19, g, 0);
        // An index of -1 means the group has no event. The attachment is used only after
        // CreateAttachment has succeeded.
        if (eventIndex != -1 && instance.CreateAttachment(g, GetAssetEventInstanceFactory(0))) {
            auto* event = dynamic_cast<QX_CModelScript*>(
                events->GetItem(model.GetHandle(QX_CModel::kScriptHandles, eventIndex)));
            // When the handle gives no script, the attachment stays without an event. Code that
            // walks the groups later must therefore test GetEvent as well as the attachment.
            if (event) {
                node->attachment->SetEvent(event);
                if (target)
                    node->attachment->Start(target);
            }
        }
        // A group has its own motion only if bit 0x10 of word 18 is clear and word 20 is not zero.
        // With word 18 at 0x10 the result is -1 even when word 20 is 5.
        const bool ownMotion = !(model.GetNodeWord(18, g, 0) & 0x10) && model.GetNodeWord(20, g, 0) != 0;
        node->motion = node->secondMotion = ownMotion ? model.GetHandle(QX_CModel::kBoneMotionHandles, g) : -1;
    }
    for (int32_t m = 0; m < instance.GetMaterialCount(); ++m) {
        // Materials follow the same pattern as the groups: both motion words get the same handle,
        // or -1 when the model has no motion for the material.
        const int32_t motion =
            model.GetMaterialTail(0, m) > 0 ? model.GetHandle(QX_CModel::kMaterialMotionHandles, m) : -1;
        instance.GetMaterial(m)->words[0] = instance.GetMaterial(m)->words[1] = motion;
    }
}

void game_3DObject::CreateModel(game_3DObjectResourceManager* manager, const char* modelName)
{
    if (!m_data)
        return;
    Object3DData& d = *m_data;
    // This runs before the created test, so a second call refreshes the resource pointer and
    // nothing else. If the id is no longer known the pointer becomes null, and FindMotion then
    // finds nothing although the model stays bound.
    d.resource = manager ? manager->FindResource(&d.resourceId) : nullptr;
    if (d.created || !d.resource)
        return;
    const int32_t* modelHandle = d.resource->FindModel(modelName);
    QX_CModel* model =
        modelHandle ? dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(*modelHandle)) : nullptr;
    if (!model)
        return;
    d.model = *modelHandle;
    // An instance handle left by an earlier unfinished call is used again, so one object does not
    // add a second instance to the table.
    if (d.instance == -1) {
        TZ_CModelObjInstanceFactory factory;
        int32_t handle = -1;
        if (ModelInstanceManager::GetInstance()->AddItem(&factory, &handle))
            d.instance = handle;
    }
    QX_CModelInstance* instance = Instance(d.instance);
    if (!instance)
        return;
    if (!d.drawParam)
        d.drawParam = std::make_unique<Object3DDrawParam>();
    BindModel(*instance, *model, d.drawParam.get());
    // This pass must follow BindModel, which creates the players whose events are searched here.
    for (int32_t g = 0; g < instance->GetNodeCount(); ++g) {
        if (model->GetNodeWord(19, g, 0) == -1)
            continue;
        QX_CModelScriptInstance* player = instance->GetNode(g)->attachment.get();
        auto* event = player ? dynamic_cast<TZ_CEvent*>(player->GetEvent()) : nullptr;
        if (!event)
            continue;
        // The two names are tested separately because one event can use both textures.
        if (BindRenderTexture(*event, "capture", kCaptureTexture))
            d.usesCapture = 1;
        if (BindRenderTexture(*event, "mirror_studio", kMirrorTexture))
            d.usesMirror = 1;
    }
    // A material that names the picture itself shows it: its texture reference, which no
    // image of the pack answers, takes the render texture while that exists.
    for (int32_t r = 0; r < model->GetHandleCount(QX_CModel::kTextureHandles); ++r) {
        const char* texture = model->GetTextureName(r);
        const int32_t slot = !texture                                   ? -1
                             : std::strcmp(texture, "capture") == 0       ? kCaptureTexture
                             : std::strcmp(texture, "mirror_studio") == 0 ? kMirrorTexture
                                                                          : -1;
        // Without a usable texture the model's reference stays as it was, unlike the event entries
        // above, which get -1. The handle is written to the model and not to the instance, so it
        // holds for whatever else draws this model.
        const int32_t* handle = slot != -1 ? QXDX_CRenderer::GetInstance()->GetPostEffectSlot(slot) : nullptr;
        if (handle != nullptr && *handle != -1)
            model->SetTextureHandle(r, *handle);
    }
    // Set last, so each early return above leaves the flag at 0 and CreateModel can be tried
    // again.
    d.created = 1;
}

const int32_t* game_3DObject::FindMotion(const char* motionName) const
{
    if (!m_data || !m_data->resource || !motionName)
        return nullptr;
    // The key is cut to 31 characters because the motion table stores names no longer than that. A
    // 27-character name keeps the whole suffix (27 + 4 = 31); a 28-character name loses the last
    // "0", just as the stored file name does.
    std::string key = std::string(motionName) + "_000";
    if (key.size() > 31)
        key.resize(31);
    return m_data->resource->FindMotion(key.c_str());
}

QX_CMotionFile* game_3DObject::BindMotionFile(QX_CModelInstance& instance, int32_t group, int32_t fileHandle)
{
    auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(fileHandle));
    if (!file)
        return nullptr;
    // A group outside the instance skips only the bone motion; the material motions below are
    // still bound.
    if (QX_CNodeInst* node = instance.GetNode(group))
        node->motion = node->secondMotion = file->GetMotionHandle(0);
    for (int32_t k = 0; k < file->GetMaterialMotionCount(); ++k) {
        const int32_t motion = file->GetMaterialMotion(k);
        QX_CMaterialInst* material = instance.GetMaterial(file->GetMaterialIndex(k));
        // A motion of -1 leaves the material with the motion it already plays instead of stopping
        // it.
        if (motion != -1 && material)
            material->words[0] = material->words[1] = motion;
    }
    return file;
}

int game_3DObject::PlayMotion(const char* motionName, int32_t* outFrames)
{
    const int32_t* handle = FindMotion(motionName);
    QX_CModelInstance* instance = m_data ? Instance(m_data->instance) : nullptr;
    // The lookup and the instance are checked before anything is written, so a failed call leaves
    // the current motion playing.
    if (!handle || !instance || !instance->model)
        return 0;
    QX_CMotionFile* file = BindMotionFile(*instance, FindExpressionGroup(*instance->model), *handle);
    if (!file)
        return 0;
    // A file without tracks reports 0 frames but still counts as played, so a caller must not
    // divide by the frame count unchecked.
    if (outFrames)
        *outFrames = int32_t(file->GetTrackCount() > 0 ? file->GetTrackFrameCount(0) : 0);
    return 1;
}

void game_3DObject::StopMaterialMotion()
{
    QX_CModelInstance* instance = m_data ? Instance(m_data->instance) : nullptr;
    if (!instance || !instance->model)
        return;
    QX_CNodeInst* node = instance->GetNode(FindExpressionGroup(*instance->model));
    if (!node)
        return;
    // Both words go to -1, the value BindModel uses for "no motion". Only the node group is
    // changed: motions that BindMotionFile gave to materials stay in their words.
    node->motion = node->secondMotion = -1;
    node->poolStart = node->poolCount = node->frame = 0;
    node->offsetFlag = node->offsetPoolStart = node->word = 0;
    if (node->attachment)
        node->attachment->Reset();
}

// These accessors return addresses inside m_data, so a caller must not keep them beyond Release.
int32_t* game_3DObject::GetModelHandle() { return m_data ? &m_data->model : nullptr; }
int32_t* game_3DObject::GetInstanceHandle() { return m_data ? &m_data->instance : nullptr; }
Object3DDrawParam* game_3DObject::GetDrawParam() { return m_data ? m_data->drawParam.get() : nullptr; }
int32_t game_3DObject::UsesCaptureTexture() const { return m_data ? m_data->usesCapture : 0; }
int32_t game_3DObject::UsesMirrorTexture() const { return m_data ? m_data->usesMirror : 0; }
int32_t game_3DObject::IsCreated() const { return m_data ? m_data->created : 0; }
int32_t game_3DObject::GetResourceID() const { return m_data ? m_data->resourceId : 0; }
game_3DObjectResource* game_3DObject::GetResource() const { return m_data ? m_data->resource : nullptr; }

void game_3DObject::Release()
{
    // The event players keep no pointer to the draw parameters once started, so the block
    // can go while the instance stays with the renderer.
    m_data.reset();
}
