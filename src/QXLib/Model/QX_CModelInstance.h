#pragma once
// A model instance: the per-object state that draws a shared model, one entry per mesh,
// per node group (skeleton) and per material. TZ_CModelObjInstance is the kind the 3D
// object pool hands to scene objects.
#include "QXLib/Event/QX_CModelScriptInstance.h"
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class QX_CModel;
class TZ_CEventInstanceFactory;

struct QX_CMeshInst {
    uint32_t word = 0;   // flag 0x1: drawn
};

struct QX_CNodeInst {
    int32_t motion = -1;         // bone-motion handle
    int32_t secondMotion = -1;
    int32_t poolStart = 0;
    int32_t poolCount = 0;
    int32_t frame = 0;
    std::unique_ptr<QX_CModelScriptInstance> attachment;   // the node group's event player
    int32_t offsetFlag = 0;
    int32_t offsetPoolStart = 0;
    int32_t word = 0;
};

struct QX_CMaterialInst {
    int32_t words[3] = {-1, -1, -1};   // material override handles
};

class QX_CModelInstance : public QX_CResourceItem {
public:
    QX_CModelInstance() = default;
    ~QX_CModelInstance() override;

    void AllocMeshes(int32_t n);
    void AllocNodes(int32_t n);
    void AllocMaterials(int32_t n);
    // Gives node instance i an attachment made by the factory; 0 without a factory, for a
    // node that does not exist or when nothing was made.
    int CreateAttachment(int32_t node, TZ_CEventInstanceFactory* factory);
    // Clears the model, every mesh word, the node handles, pool fields and offsets (an
    // attachment resets itself) and every material word to -1.
    virtual void Reset();

    QX_CModel* model = nullptr;
    int32_t GetMeshCount() const { return m_meshCount; }
    int32_t GetNodeCount() const { return m_nodeCount; }
    int32_t GetMaterialCount() const { return m_materialCount; }
    QX_CMeshInst* GetMesh(int32_t i) { return i >= 0 && i < m_meshCount ? &m_meshes[i] : nullptr; }
    QX_CNodeInst* GetNode(int32_t i) { return i >= 0 && i < m_nodeCount ? &m_nodes[i] : nullptr; }
    QX_CMaterialInst* GetMaterial(int32_t i) { return i >= 0 && i < m_materialCount ? &m_materials[i] : nullptr; }

    // The bone binding of a sub-mesh (its record number in the model): the number of bones
    // its palette holds, and in *nodes the node of node group 0 that each bone takes (an
    // entry outside the group names no node). 0 when the sub-mesh binds no bones; then its
    // mesh takes the group's matrices in order. The table is built from the model's
    // sub-meshes the first time it is asked for after the instance got its model.
    int32_t GetBoneBinding(int32_t subMesh, const int32_t** nodes);

private:
    std::unique_ptr<QX_CMeshInst[]> m_meshes;
    int32_t m_meshCount = 0;
    std::unique_ptr<QX_CNodeInst[]> m_nodes;
    int32_t m_nodeCount = 0;
    std::unique_ptr<QX_CMaterialInst[]> m_materials;
    int32_t m_materialCount = 0;
    std::vector<std::vector<int32_t>> m_bindings;   // per sub-mesh record
    const QX_CModel* m_bindingModel = nullptr;      // the model the table was built from
};

class TZ_CModelObjInstance : public QX_CModelInstance {
public:
    int32_t mainSkeleton = -1;   // the object's main skeleton
};

class TZ_CModelObjInstanceFactory : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new TZ_CModelObjInstance; }
};
