#pragma once
// The motions that play models: a bone motion holds one motion node per model node, each
// naming where its matrices come from (its own keyed matrices, a model or a motion file);
// a material motion holds per-key colours. The 3D-object pack loaders build them; the
// renderer samples them.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>
#include <memory>

class QX_CMotion : public QX_CResourceItem {
public:
    ~QX_CMotion() override = default;
};

// One node of a bone motion.
class QX_CMotionOffsetNode {
public:
    // Source kinds.
    static constexpr int32_t kKeyedMatrices = 0;
    static constexpr int32_t kFromModel = 1;
    static constexpr int32_t kFromMotionFile = 2;

    struct KeyRecord {
        int32_t key = 0;      // frame or selector
        int32_t source = 0;   // model or motion-file handle
        int32_t param0 = 0;   // skeleton (models) or 0
        int32_t param1 = 0;   // node or track
    };
    struct KeyedMatrix {
        int32_t tag = 0;
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    // Frees both arrays; a single-key node gets one record (kinds 1, 2) or one keyed matrix
    // (kind 0), otherwise `count` of them. The key count becomes `count`.
    void Init(int32_t count, int32_t kind, int32_t single);

    int32_t GetKind() const { return m_kind; }
    int32_t IsSingle() const { return m_single; }
    int32_t GetKeyCount() const { return m_count; }
    // Record i (the one record of a single-key node for any i); null when there is none.
    KeyRecord* GetRecord(int32_t i);
    KeyedMatrix* GetKeyedMatrix(int32_t i);

    float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t cachedKey[2] = {-1, -1};
    float cachedMatrix[2][16] = {};
    int32_t cachedWord = -1;

private:
    int32_t m_kind = 0;
    int32_t m_single = 0;
    int32_t m_count = 0;
    std::unique_ptr<KeyRecord[]> m_records;
    int32_t m_recordCount = 0;
    std::unique_ptr<KeyedMatrix[]> m_matrices;
    int32_t m_matrixCount = 0;
};

class QX_CBoneMotion : public QX_CMotion {
public:
    // Replaces the node array by n default nodes (none for n <= 0).
    void AllocNodes(int32_t n);
    int32_t GetNodeCount() const { return m_count; }
    QX_CMotionOffsetNode* GetNode(int32_t i) { return i >= 0 && i < m_count ? &m_nodes[i] : nullptr; }

private:
    std::unique_ptr<QX_CMotionOffsetNode[]> m_nodes;
    int32_t m_count = 0;
};

class QX_CMaterialMotion : public QX_CMotion {
public:
    struct Key {
        uint32_t frame = 0;
        uint32_t colour = 0;   // ARGB packed from four channel values
    };
    // Replaces the key array by n keys (none for n <= 0).
    void AllocKeys(int32_t n);
    int32_t GetKeyCount() const { return m_count; }
    Key* GetKey(int32_t i) { return i >= 0 && i < m_count ? &m_keys[i] : nullptr; }

private:
    std::unique_ptr<Key[]> m_keys;
    int32_t m_count = 0;
};

// A colour key from four channel values: each clamped to [0, 1], times 255, truncated;
// channel 0 in the top byte, channel 3 in the low byte.
uint32_t PackMotionColour(float c0, float c1, float c2, float c3);

class QX_CBoneMotionFactory : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new QX_CBoneMotion; }
};
class QX_CMaterialMotionFactory : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new QX_CMaterialMotion; }
};
