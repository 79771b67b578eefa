/*
 * Allocates the key storage of bone and material motions and answers lookups into it. Arrays are
 * sized first, then filled through the pointers handed out, and sampling reads them back by frame.
 * Each reallocation frees the old array, so pointers obtained earlier must not be kept across it.
 */
#include "QXLib/Model/QX_CMotion.h"

// At most one of the two arrays exists afterwards, chosen by kind. A single node allocates one
// entry while m_count keeps the caller's number: Init(30, kFromModel, 1) stores one record and
// reports 30 keys.
void QX_CMotionOffsetNode::Init(int32_t count, int32_t kind, int32_t single)
{
    m_records.reset();
    m_matrices.reset();
    m_recordCount = m_matrixCount = 0;
    m_kind = kind;
    m_single = single;
    m_count = count;
    const int32_t n = single ? 1 : (count > 0 ? count : 0);
    if (n == 0)
        return;
    if (kind == kKeyedMatrices) {
        m_matrices = std::make_unique<KeyedMatrix[]>(size_t(n));
        m_matrixCount = n;
    } else {
        m_records = std::make_unique<KeyRecord[]>(size_t(n));
        m_recordCount = n;
    }
}

QX_CMotionOffsetNode::KeyRecord* QX_CMotionOffsetNode::GetRecord(int32_t i)
{
    if (!m_records)
        return nullptr;
    if (m_single)
        return &m_records[0];
    return i >= 0 && i < m_recordCount ? &m_records[i] : nullptr;
}

QX_CMotionOffsetNode::KeyedMatrix* QX_CMotionOffsetNode::GetKeyedMatrix(int32_t i)
{
    if (!m_matrices)
        return nullptr;
    if (m_single)
        return &m_matrices[0];
    return i >= 0 && i < m_matrixCount ? &m_matrices[i] : nullptr;
}

void QX_CBoneMotion::AllocNodes(int32_t n)
{
    m_nodes.reset();
    m_count = n > 0 ? n : 0;
    if (n > 0)
        m_nodes = std::make_unique<QX_CMotionOffsetNode[]>(size_t(n));
}

void QX_CMaterialMotion::AllocKeys(int32_t n)
{
    m_keys.reset();
    m_count = n > 0 ? n : 0;
    if (n > 0)
        m_keys = std::make_unique<Key[]>(size_t(n));
}

void QX_CMaterialMotion::AllocValueKeys(int32_t n)
{
    m_values.reset();
    m_valueCount = n > 0 ? n : 0;
    if (n > 0)
        m_values = std::make_unique<ValueKey[]>(size_t(n));
}

void QX_CMaterialMotion::AllocTextureKeys(int32_t n)
{
    m_textures.reset();
    m_textureCount = n > 0 ? n : 0;
    if (n > 0) {
        m_textures = std::make_unique<int32_t[]>(size_t(n));
        // make_unique zero-fills, but "no texture" is -1 in GetTexture, so each key is set
        // explicitly.
        for (int32_t i = 0; i < n; ++i)
            m_textures[i] = -1;
    }
}

float QX_CMaterialMotion::GetValue(int32_t code, uint32_t frame) const
{
    if (code >= 0 && code <= 3) {
        if (m_count == 0)
            return 1.0f;
        // The empty track has returned above, so the modulo never divides by zero. Frames wrap:
        // with 30 keys, frame 65 reads key 5.
        const uint32_t c = m_keys[frame % uint32_t(m_count)].colour;
        // For colour 0xFF804020, code 1 shifts by 16 and yields 0x80 / 255, about 0.502.
        return float((c >> (24 - 8 * code)) & 0xFFu) / 255.0f;
    }
    if (code >= kValueTranslationX && code <= kValueAlpha) {
        if (m_valueCount == 0)
            return code == kValueAlpha ? 1.0f : 0.0f;
        return m_values[frame % uint32_t(m_valueCount)].v[code - kValueTranslationX];
    }
    return 0.0f;
}

int32_t QX_CMaterialMotion::GetTexture(uint32_t frame) const
{
    return m_textureCount > 0 ? m_textures[frame % uint32_t(m_textureCount)] : -1;
}

uint32_t PackMotionColour(float c0, float c1, float c2, float c3)
{
    const float c[4] = {c0, c1, c2, c3};
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        float v = c[i];
        // NaN compares false both ways and ends up as 0.
        if (!(v > 0.0f))
            v = 0.0f;
        if (v > 1.0f)
            v = 1.0f;
        // The clamp must come first, since converting an out-of-range float to uint32_t is
        // undefined. Truncation turns 0.5 into 127, which GetValue returns as about 0.498.
        out |= uint32_t(v * 255.0f) << (24 - 8 * i);
    }
    return out;
}
