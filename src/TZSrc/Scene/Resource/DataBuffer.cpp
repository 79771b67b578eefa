/*
 * Keeps one heap block and a running offset into it, which Take advances and Release resets.
 */
#include "TZSrc/Scene/Resource/DataBuffer.h"

#include <new>

namespace Scene::Common::ResourceManagement {

DataBuffer::~DataBuffer() { Release(); }

void* DataBuffer::Allocate(int32_t size)
{
    Release();
    if (size <= 0)
        return nullptr;
    // A failed allocation gives null instead of throwing; capacity then stays 0, so a later Take
    // of 1 or more bytes fails too.
    m_data = new (std::nothrow) uint8_t[size_t(size)];
    m_capacity = m_data ? size : 0;
    return m_data;
}

void DataBuffer::Release()
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_used = 0;
}

void* DataBuffer::Take(int32_t n)
{
    // Subtracting avoids the overflow that m_used + n could cause. With 100 reserved and 90 used,
    // 10 fits and 11 is refused.
    if (n < 0 || n > m_capacity - m_used)
        return nullptr;
    uint8_t* piece = m_data ? m_data + m_used : nullptr;
    m_used += n;
    return piece;
}

} // namespace Scene::Common::ResourceManagement
