/*
 * Keeps integer handles for the motions built from a file, in arrays sized by the Alloc methods
 * and reached through bounds-checked accessors. Reads outside an array give -1 and writes there
 * are dropped, so the Alloc call has to come before the setters.
 */
#include "QXLib/Model/QX_CMotionFile.h"

int QX_CMotionFile::AllocMotionHandles(int32_t n)
{
    m_motions.reset();
    m_motionCount = n > 0 ? n : 0;
    if (n > 0)
        m_motions = std::make_unique<int32_t[]>(size_t(n));
    return 1;
}

// Both arrays share m_materialCount and must be resized together. A fresh slot reads as motion 0
// with index -1, while a slot that does not exist reads -1 for both.
int QX_CMotionFile::AllocMaterialMotions(int32_t n)
{
    m_materialMotions.reset();
    m_materialIndices.reset();
    m_materialCount = n > 0 ? n : 0;
    if (n > 0) {
        m_materialMotions = std::make_unique<int32_t[]>(size_t(n));
        m_materialIndices = std::make_unique<int32_t[]>(size_t(n));
        for (int32_t i = 0; i < n; ++i)
            m_materialIndices[i] = -1;
    }
    return 1;
}

int32_t QX_CMotionFile::GetMotionHandle(int32_t i) const
{
    return i >= 0 && i < m_motionCount ? m_motions[i] : -1;
}

void QX_CMotionFile::SetMotionHandle(int32_t i, int32_t handle)
{
    if (i >= 0 && i < m_motionCount)
        m_motions[i] = handle;
}

int32_t QX_CMotionFile::GetMaterialMotion(int32_t i) const
{
    return i >= 0 && i < m_materialCount ? m_materialMotions[i] : -1;
}

int32_t QX_CMotionFile::GetMaterialIndex(int32_t i) const
{
    return i >= 0 && i < m_materialCount ? m_materialIndices[i] : -1;
}

void QX_CMotionFile::SetMaterialMotion(int32_t i, int32_t handle, int32_t materialIndex)
{
    if (i < 0 || i >= m_materialCount)
        return;
    m_materialMotions[i] = handle;
    m_materialIndices[i] = materialIndex;
}

void QX_CMotionFile::SetMaterialIndex(int32_t i, int32_t materialIndex)
{
    if (i >= 0 && i < m_materialCount)
        m_materialIndices[i] = materialIndex;
}
