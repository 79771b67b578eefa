#pragma once
// MUA models: skinned meshes with 80-byte vertices and 16-bit indices, materials with
// texture stages and keyed stage values, and skeletons (node hierarchies) with stored
// matrices and keyed translation, rotation and scale channels. The reader binds to the
// file image in place; every question is answered from the file bytes.
//
// File (little-endian 32-bit fields): 4 bytes the writers fill with "MUA\0", version (mesh
// names from 1004, the mesh value of code 33 from 1006), revision (section 17 exists above
// 17), 20 free bytes, then at 32 a table of 18 sections {offset from the file start, record
// count}. Sections 13 (vertices) and 14 (indices) come from the companion image when one
// is given. See docs/formats3d.md for the record layouts.
//
// The whole file is checked when bound: section extents, every cross-reference (names,
// node, sub-mesh, vertex, index, stage, key and vector runs), vertex indices against their
// mesh's vertex count, blend indices against the skeletons, node links against their
// skeleton and key frames in ascending order. A refused file is reported through the
// continue-error path and the model reads as empty. Accessors check their arguments too
// and answer 0 (or null) for anything that does not exist.
#include "QXLib/Model/QX_CModel.h"

#include <cstdint>
#include <vector>

class QX_CModel_MUA : public QX_CModel {
public:
    static constexpr int kSectionCount = 18;
    static constexpr uint32_t kHeaderSize = 32 + kSectionCount * 8;
    enum Section : int {
        kSkeletons = 0, kNodes, kMeshes, kSubMeshes, kMaterials, kStages, kTextureRefs, kStageKeys,
        kNodeKeyRanges, kNodeKeys, kMaterialVectors, kExtras, kExtraTriples, kVertices, kIndices, kNameTable,
        kStringPool, kSubMeshEntries
    };
    // Bytes per record of each section (the string pool counts bytes).
    static const uint32_t kRecordSize[kSectionCount];
    // Node word codes of the node links: parent, first child, next sibling (negative: none).
    static constexpr int32_t kLinkParent = 1;
    static constexpr int32_t kLinkFirstChild = 2;
    static constexpr int32_t kLinkNextSibling = 3;

    QX_CModel_MUA() = default;
    ~QX_CModel_MUA() override = default;

    int Bind(const void* file, uint32_t size, const void* companion = nullptr, uint32_t companionSize = 0) override;
    int32_t GetMeshCount() const override { return Count(kMeshes); }
    int32_t GetSkeletonCount() const override { return Count(kSkeletons); }
    int32_t GetMaterialCount() const override { return Count(kMaterials); }
    int32_t GetSubMeshCount() const override { return Count(kSubMeshes); }
    const char* GetTextureName(int32_t reference) const override;
    const char* GetExtraName(int32_t entry) const override;
    int32_t GetVertexCount(int32_t mesh) const override;
    float GetMeshValue(int32_t code, int32_t mesh, int32_t index) const override;
    uint32_t GetVertexColour(int32_t code, int32_t mesh, int32_t vertex) const override;
    int32_t GetMeshWord(int32_t mesh) const override;
    const char* GetMeshName(int32_t mesh) const override;
    int32_t GetSubMeshIndexCount(int32_t mesh, int32_t sub) const override;
    uint16_t GetSubMeshIndex(int32_t mesh, int32_t sub, int32_t n) const override;
    int32_t GetSubMeshWord(int32_t mesh, int32_t sub) const override;
    int32_t GetSubMeshNumber(int32_t mesh, int32_t sub) const override;
    int32_t GetSubMeshTail(int32_t mesh, int32_t sub) const override;
    int32_t GetSubMeshEntry(int32_t mesh, int32_t sub, int32_t n) const override;
    float GetMaterialValue(int32_t code, int32_t material) const override;
    int32_t GetMaterialWord(int32_t material) const override;
    int32_t GetMaterialTail(int32_t ignored, int32_t material) const override;
    float GetMaterialVector(int32_t code, int32_t material, int32_t n) const override;
    int32_t* GetStageTextureHandle(int32_t material, int32_t stage) override;
    int32_t GetStageKind(int32_t material, int32_t stage) const override;
    const char* GetStageTextureName(int32_t material, int32_t stage) const override;
    uint32_t GetStageKeyLength(int32_t material, int32_t stage) const override;
    float GetStageKeyValue(int32_t code, int32_t material, int32_t stage, uint32_t frame) const override;
    int32_t GetNodeCount(int32_t skeleton) const override;
    float GetNodeValue(int32_t code, int32_t skeleton, int32_t node) const override;
    int32_t GetNodeWord(int32_t code, int32_t skeleton, int32_t node) const override;
    int GetNodeStoredMatrix(int32_t kind, int32_t skeleton, int32_t node, float out[16]) const override;
    const char* GetNodeName(int32_t skeleton, int32_t node) const override;
    int GetNodeMatrix(int32_t kind, int32_t skeleton, int32_t node, uint32_t frame, float out[16]) override;
    int GetNodeKey(int32_t channel, int32_t skeleton, int32_t node, uint32_t frame, float out[4]) override;
    int CopyVertices(void* destination, int32_t vertexSize, int32_t mesh) const override;
    int CopyIndices(void* destination, int32_t indexSize, int32_t mesh, int32_t sub) const override;
    int GetExtraTriple(int32_t n, int32_t* a, int32_t* b, int32_t* c) const override;
    const char* GetFormatName() const override { return "MUA"; }
    const void* GetVertexData(int32_t mesh) const override;

    // Beyond the interface: the mesh's sub-mesh count (its run reaches the next mesh's first
    // sub-mesh, or the end of the section), the stage count of a material (up to the next
    // material's first stage) and the header fields.
    int32_t GetMeshSubMeshCount(int32_t mesh) const override;
    int32_t GetMaterialStageCount(int32_t material) const override;
    int32_t GetStageKeyCount(int32_t material, int32_t stage) const override;
    int32_t GetSubMeshBoneCount(int32_t mesh, int32_t sub) const override;
    uint32_t GetVersion() const { return m_version; }
    uint32_t GetRevision() const { return m_revision; }
    bool IsBound() const { return m_file != nullptr; }

private:
    struct Cursor {
        uint32_t lastKey;
        uint32_t lastFrame;
    };

    int32_t Count(int section) const { return m_file ? int32_t(m_count[section]) : 0; }
    const uint8_t* Record(int section, uint32_t i) const;
    const char* Name(uint32_t nameIndex) const;
    const uint8_t* Node(int32_t skeleton, int32_t node) const;
    const uint8_t* SubMesh(int32_t mesh, int32_t sub) const;
    const uint8_t* Vertex(int32_t mesh, int32_t vertex) const;
    const uint8_t* Stage(int32_t material, int32_t stage) const;
    const char* Check(const uint8_t* file, uint32_t size, const uint8_t* companion, uint32_t companionSize);
    void Clear();

    const uint8_t* m_file = nullptr;
    const uint8_t* m_table = nullptr;
    const uint8_t* m_section[kSectionCount] = {};
    uint32_t m_count[kSectionCount] = {};
    uint32_t m_version = 0;
    uint32_t m_revision = 0;
    std::vector<uint32_t> m_meshSubs;        // sub-mesh count per mesh
    std::vector<uint32_t> m_materialStages;  // stage count per material
    std::vector<std::vector<Cursor>> m_cursors;   // per skeleton: node x 4 channels
};

class QX_CModelFactory_MUA : public QX_CModelFactory {
public:
    QX_CResourceItem* Create() override { return new QX_CModel_MUA; }
};
