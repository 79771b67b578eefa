#pragma once
// The model interface the renderer and the game ask about a 3D model: counts, mesh and
// vertex values by code, sub-mesh index runs, materials with their texture stages and
// keyed stage values, and node hierarchies (skeletons) with stored matrices and keyed
// translation, rotation and scale channels. Mesh, material and skeleton arguments are
// record numbers; sub-mesh, stage and node arguments count from their owner's first
// entry. Format readers (QX_CModel_MUA) implement it.
//
// The base keeps one resource handle per mesh, sub-mesh, texture reference, extra entry
// (the model's scripts), skeleton (its bone motion) and material (its material motion);
// the reader sizes the arrays when it binds and the pack loaders fill them.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>
#include <memory>

class QX_CModel : public QX_CResourceItem {
public:
    enum HandleArray : int {
        kMeshHandles = 0,
        kSubMeshHandles,
        kTextureHandles,
        kScriptHandles,
        kBoneMotionHandles,
        kMaterialMotionHandles,
        kHandleArrayCount
    };

    QX_CModel() = default;
    ~QX_CModel() override = default;

    // Frees the handle arrays and allocates the six with the given sizes, every entry -1
    // (no array for a size of 0 or less).
    void AllocArrays(int32_t meshes, int32_t subMeshes, int32_t textures, int32_t extras, int32_t skeletons,
                     int32_t materials);
    int32_t GetHandleCount(int array) const;
    // Entry i of an array; -1 when the array or the entry does not exist.
    int32_t GetHandle(int array, int32_t i) const;
    // The entry's address (the renderer writes texture handles through it); null when it
    // does not exist.
    int32_t* GetHandleRef(int array, int32_t i);
    // Stores entry i; ignored while the array or the entry does not exist.
    void SetHandle(int array, int32_t i, int32_t handle);
    void SetTextureHandle(int32_t reference, int32_t handle) { SetHandle(kTextureHandles, reference, handle); }
    void SetScriptHandle(int32_t extra, int32_t handle) { SetHandle(kScriptHandles, extra, handle); }

    // ---- operations of a bound model ----
    // Binds the file image (kept, not owned; it must outlive the model) of `size` bytes and
    // an optional companion image that supplies the vertices and indices. 0 for a null or
    // refused file.
    virtual int Bind(const void* file, uint32_t size, const void* companion = nullptr, uint32_t companionSize = 0) = 0;
    virtual int32_t GetMeshCount() const = 0;
    virtual int32_t GetSkeletonCount() const = 0;
    virtual int32_t GetMaterialCount() const = 0;
    virtual int32_t GetSubMeshCount() const = 0;
    virtual const char* GetTextureName(int32_t reference) const = 0;
    virtual const char* GetExtraName(int32_t entry) const = 0;
    virtual int32_t GetVertexCount(int32_t mesh) const = 0;
    virtual float GetMeshValue(int32_t code, int32_t mesh, int32_t index) const = 0;
    virtual uint32_t GetVertexColour(int32_t code, int32_t mesh, int32_t vertex) const = 0;
    virtual int32_t GetMeshWord(int32_t mesh) const = 0;
    virtual const char* GetMeshName(int32_t mesh) const = 0;
    virtual int32_t GetSubMeshIndexCount(int32_t mesh, int32_t sub) const = 0;
    virtual uint16_t GetSubMeshIndex(int32_t mesh, int32_t sub, int32_t n) const = 0;
    virtual int32_t GetSubMeshWord(int32_t mesh, int32_t sub) const = 0;
    virtual int32_t GetSubMeshNumber(int32_t mesh, int32_t sub) const = 0;
    virtual int32_t GetSubMeshTail(int32_t mesh, int32_t sub) const = 0;
    virtual int32_t GetSubMeshEntry(int32_t mesh, int32_t sub, int32_t n) const = 0;
    virtual float GetMaterialValue(int32_t code, int32_t material) const = 0;
    virtual int32_t GetMaterialWord(int32_t material) const = 0;
    virtual int32_t GetMaterialTail(int32_t ignored, int32_t material) const = 0;
    virtual float GetMaterialVector(int32_t code, int32_t material, int32_t n) const = 0;
    virtual int32_t* GetStageTextureHandle(int32_t material, int32_t stage) = 0;
    virtual int32_t GetStageKind(int32_t material, int32_t stage) const = 0;
    virtual const char* GetStageTextureName(int32_t material, int32_t stage) const = 0;
    virtual uint32_t GetStageKeyLength(int32_t material, int32_t stage) const = 0;
    virtual float GetStageKeyValue(int32_t code, int32_t material, int32_t stage, uint32_t frame) const = 0;
    virtual int32_t GetNodeCount(int32_t skeleton) const = 0;
    virtual float GetNodeValue(int32_t code, int32_t skeleton, int32_t node) const = 0;
    virtual int32_t GetNodeWord(int32_t code, int32_t skeleton, int32_t node) const = 0;
    virtual int GetNodeStoredMatrix(int32_t kind, int32_t skeleton, int32_t node, float out[16]) const = 0;
    virtual const char* GetNodeName(int32_t skeleton, int32_t node) const = 0;
    virtual int Reserved33() const { return 0; }
    virtual int GetNodeMatrix(int32_t kind, int32_t skeleton, int32_t node, uint32_t frame, float out[16]) = 0;
    virtual int GetNodeKey(int32_t channel, int32_t skeleton, int32_t node, uint32_t frame, float out[4]) = 0;
    virtual int CopyVertices(void* destination, int32_t vertexSize, int32_t mesh) const = 0;
    virtual int CopyIndices(void* destination, int32_t indexSize, int32_t mesh, int32_t sub) const = 0;
    virtual int GetExtraTriple(int32_t n, int32_t* a, int32_t* b, int32_t* c) const = 0;
    // Whether the model writes its own vertices and indices into the renderer's buffers
    // (1), or the renderer builds each vertex from the per-vertex values (0).
    virtual int WritesOwnGeometry() const { return 1; }
    virtual const char* GetFormatName() const = 0;
    virtual const void* GetVertexData(int32_t mesh) const = 0;
    // The number of sub-meshes the mesh owns (0 for a mesh that does not exist).
    virtual int32_t GetMeshSubMeshCount(int32_t mesh) const = 0;
    // The number of texture stages the material owns (0 for a material that does not exist).
    virtual int32_t GetMaterialStageCount(int32_t material) const = 0;
    // The number of keys of the stage's UV animation (0: the stage is not animated).
    virtual int32_t GetStageKeyCount(int32_t material, int32_t stage) const = 0;
    // The number of bones of the sub-mesh's bone binding: bone i takes the node that entry i
    // of the sub-mesh's entry run names. 0 when the sub-mesh binds no bones (its mesh then
    // takes the node group's matrices in order).
    virtual int32_t GetSubMeshBoneCount(int32_t mesh, int32_t sub) const = 0;

private:
    std::unique_ptr<int32_t[]> m_handles[kHandleArrayCount];
    int32_t m_handleCounts[kHandleArrayCount] = {};
};

// Makes an empty model of one format.
class QX_CModelFactory : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override = 0;
};
