/*
 * Manages the six handle arrays of a model, with -1 marking an empty entry; the accessors check
 * array and index against the stored counts.
 */
#include "QXLib/Model/QX_CModel.h"

void QX_CModel::AllocArrays(int32_t meshes, int32_t subMeshes, int32_t textures, int32_t extras, int32_t skeletons,
                            int32_t materials)
{
    // The order must match HandleArray, whose values select the array.
    const int32_t sizes[kHandleArrayCount] = {meshes, subMeshes, textures, extras, skeletons, materials};
    for (int a = 0; a < kHandleArrayCount; ++a) {
        m_handles[a].reset();
        // The count stays zero until the new array is filled, so an omitted array reads as having
        // no entries.
        m_handleCounts[a] = 0;
        if (sizes[a] <= 0)
            continue;
        m_handles[a] = std::make_unique<int32_t[]>(size_t(sizes[a]));
        for (int32_t i = 0; i < sizes[a]; ++i)
            m_handles[a][i] = -1;
        m_handleCounts[a] = sizes[a];
    }
}

int32_t QX_CModel::GetHandleCount(int array) const
{
    return array >= 0 && array < kHandleArrayCount ? m_handleCounts[array] : 0;
}

int32_t* QX_CModel::GetHandleRef(int array, int32_t i)
{
    if (array < 0 || array >= kHandleArrayCount || i < 0 || i >= m_handleCounts[array])
        return nullptr;
    return &m_handles[array][i];
}

int32_t QX_CModel::GetHandle(int array, int32_t i) const
{
    if (array < 0 || array >= kHandleArrayCount || i < 0 || i >= m_handleCounts[array])
        return -1;
    return m_handles[array][i];
}

void QX_CModel::SetHandle(int array, int32_t i, int32_t handle)
{
    // Writing through GetHandleRef applies its range check here too.
    if (int32_t* p = GetHandleRef(array, i))
        *p = handle;
}
