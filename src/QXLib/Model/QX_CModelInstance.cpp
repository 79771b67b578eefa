/*
 * Holds the state that one placed copy of a shared model needs and answers bone-binding queries
 * for it. The Alloc calls size the mesh, node and material arrays, whose counts bound GetMesh,
 * GetNode and GetMaterial; CreateAttachment therefore needs its node to be allocated first.
 * GetBoneBinding fills a table from the model on demand and reuses it until the model pointer
 * changes or Reset empties it.
 */
#include "QXLib/Model/QX_CModelInstance.h"

#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/Model/QX_CModel.h"

QX_CModelInstance::~QX_CModelInstance() = default;

void QX_CModelInstance::AllocMeshes(int32_t n)
{
    m_meshes.reset();
    m_meshCount = n > 0 ? n : 0;
    if (n > 0)
        m_meshes = std::make_unique<QX_CMeshInst[]>(size_t(n));
}

void QX_CModelInstance::AllocNodes(int32_t n)
{
    m_nodes.reset();
    m_nodeCount = n > 0 ? n : 0;
    if (n > 0)
        m_nodes = std::make_unique<QX_CNodeInst[]>(size_t(n));
}

void QX_CModelInstance::AllocMaterials(int32_t n)
{
    m_materials.reset();
    m_materialCount = n > 0 ? n : 0;
    if (n > 0)
        m_materials = std::make_unique<QX_CMaterialInst[]>(size_t(n));
}

// Only success replaces the node's attachment and destroys the earlier one; on a 0 return the
// earlier one stays.
int QX_CModelInstance::CreateAttachment(int32_t node, TZ_CEventInstanceFactory* factory)
{
    QX_CNodeInst* n = GetNode(node);
    if (!n || !factory)
        return 0;
    QX_CModelScriptInstance* made = factory->Create();
    if (!made)
        return 0;
    n->attachment.reset(made);
    return 1;
}

// The pointer put in *nodes aims into m_bindings, so it is good only until Reset or a rebuild for
// another model.
int32_t QX_CModelInstance::GetBoneBinding(int32_t subMesh, const int32_t** nodes)
{
    if (nodes)
        *nodes = nullptr;
    if (!model)
        return 0;
    if (m_bindingModel != model) {
        m_bindings.assign(size_t(model->GetSubMeshCount() > 0 ? model->GetSubMeshCount() : 0), {});
        for (int32_t mesh = 0; mesh < model->GetMeshCount(); ++mesh)
            for (int32_t sub = 0; sub < model->GetMeshSubMeshCount(mesh); ++sub) {
                const int32_t record = model->GetSubMeshNumber(mesh, sub);
                const int32_t bones = model->GetSubMeshBoneCount(mesh, sub);
                // Sub-meshes without bones keep an empty entry, which the lookup below turns into
                // 0.
                if (record < 0 || size_t(record) >= m_bindings.size() || bones <= 0)
                    continue;
                std::vector<int32_t>& b = m_bindings[size_t(record)];
                b.resize(size_t(bones));
                for (int32_t i = 0; i < bones; ++i)
                    b[size_t(i)] = model->GetSubMeshEntry(mesh, sub, i);
            }
        m_bindingModel = model;
    }
    if (subMesh < 0 || size_t(subMesh) >= m_bindings.size() || m_bindings[size_t(subMesh)].empty())
        return 0;
    if (nodes)
        *nodes = m_bindings[size_t(subMesh)].data();
    return int32_t(m_bindings[size_t(subMesh)].size());
}

// The arrays keep their sizes, so the instance can take another model without new Alloc calls.
void QX_CModelInstance::Reset()
{
    model = nullptr;
    m_bindings.clear();
    m_bindingModel = nullptr;
    for (int32_t i = 0; i < m_meshCount; ++i)
        m_meshes[i].word = 0;
    for (int32_t i = 0; i < m_nodeCount; ++i) {
        QX_CNodeInst& n = m_nodes[i];
        n.motion = n.secondMotion = -1;
        n.poolStart = n.poolCount = n.frame = 0;
        if (n.attachment)
            n.attachment->Reset();
        n.offsetFlag = 0;
        n.offsetPoolStart = 0;
    }
    for (int32_t i = 0; i < m_materialCount; ++i)
        for (int32_t& w : m_materials[i].words)
            w = -1;
}
