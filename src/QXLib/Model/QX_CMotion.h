#pragma once
// The motions that play models: a bone motion holds one motion node per model node, each
// naming where its matrices come from (its own keyed matrices, a model or a motion file);
// a material motion holds keyed colours, values and textures. The 3D-object pack loaders build them; the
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

// A material animation: keyed tracks that the renderer samples at a model command's
// animation frame (key = frame modulo the track's key count). The colour track scales the
// command's extra colours; the value track gives a translation applied after the model's
// world matrix for the mesh (values 8, 9, 10) and an alpha factor (value 11); the texture
// track replaces the material's textures. Each track is optional: an animation without one
// answers its neutral value (colour 1, translation 0, alpha factor 1, no texture).
class QX_CMaterialMotion : public QX_CMotion {
public:
    struct Key {
        uint32_t frame = 0;
        uint32_t colour = 0;   // ARGB packed from four channel values
    };
    // Value codes of GetValue.
    static constexpr int32_t kValueTranslationX = 8;
    static constexpr int32_t kValueTranslationY = 9;
    static constexpr int32_t kValueTranslationZ = 10;
    static constexpr int32_t kValueAlpha = 11;

    // Replaces the colour key array by n keys (none for n <= 0).
    void AllocKeys(int32_t n);
    int32_t GetKeyCount() const { return m_count; }
    Key* GetKey(int32_t i) { return i >= 0 && i < m_count ? &m_keys[i] : nullptr; }

    // Replaces the value track by n keys of values 8-11 (translation x, y, z and the alpha
    // factor), each (0, 0, 0, 1) at first; none for n <= 0.
    void AllocValueKeys(int32_t n);
    int32_t GetValueKeyCount() const { return m_valueCount; }
    // The four values of key i (8, 9, 10, 11 in order); null when there is no such key.
    float* GetValueKey(int32_t i) { return i >= 0 && i < m_valueCount ? m_values[size_t(i)].v : nullptr; }

    // Replaces the texture track by n keys, each a texture-list handle (-1 at first: the
    // material's own texture); none for n <= 0.
    void AllocTextureKeys(int32_t n);
    int32_t GetTextureKeyCount() const { return m_textureCount; }
    int32_t* GetTextureKey(int32_t i) { return i >= 0 && i < m_textureCount ? &m_textures[i] : nullptr; }

    // Value `code` at `frame`: 0-3 the colour channels (alpha, red, green, blue) as 0 ... 1,
    // 8-10 the translation, 11 the alpha factor; each track's neutral value without it, 0
    // for any other code.
    float GetValue(int32_t code, uint32_t frame) const;
    // The current texture at `frame`: the texture key's handle, -1 without a texture track.
    int32_t GetTexture(uint32_t frame) const;

private:
    struct ValueKey {
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    };
    std::unique_ptr<Key[]> m_keys;
    int32_t m_count = 0;
    std::unique_ptr<ValueKey[]> m_values;
    int32_t m_valueCount = 0;
    std::unique_ptr<int32_t[]> m_textures;
    int32_t m_textureCount = 0;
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
