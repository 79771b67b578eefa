/*
 * Keeps vertex and index elements in system memory and hands them out as runs. A buffer allocates
 * by moving a position forward, and a mark remembers how much of it is kept. The manager notes
 * each run in a record, so its used and kept counts have to move together with the positions and
 * marks of the buffers. Runs are allocated, filled through the returned pointer and then uploaded;
 * a rewind drops what came after the mark.
 */
#include "QXLib/Render/QX_CVertexBuffer.h"

#include <cstring>
#include <cstddef>
#include <new>

QX_CVertexBuffer::~QX_CVertexBuffer() { delete[] m_data; }

int QX_CVertexBuffer::Init(const QX_VertexBufferDesc& desc)
{
    if (desc.count < 0 || desc.stride < 0)
        return 0;
    // Multiplied in 64 bits so the limit below sees the true size: 65536 elements of 65536 bytes
    // would wrap to 0 in 32 bits and pass.
    const uint64_t bytes = static_cast<uint64_t>(desc.count) * static_cast<uint64_t>(desc.stride);
    if (bytes > 0x7FFFFFFFu)
        return 0;
    delete[] m_data;
    // Not cleared: elements are written before they are used, and untouched pages of the
    // large static buffers then cost no memory.
    m_data = bytes ? new (std::nothrow) uint8_t[bytes] : nullptr;
    if (bytes && !m_data) {
        // The previous array is already freed here; a capacity of 0 makes AllocateElements refuse
        // every request.
        m_capacity = m_stride = 0;
        return 0;
    }
    m_capacity = desc.count;
    m_stride = desc.stride;
    m_position = m_mark = 0;
    m_static = desc.isStatic;
    return 1;
}

int QX_CVertexBuffer::Recreate()
{
    if (!m_data)
        return 0;
    delete[] m_data;
    // Position and mark stay as they were, so runs handed out earlier keep their offsets, but
    // their elements have to be written again.
    m_data = new (std::nothrow) uint8_t[static_cast<size_t>(m_capacity) * static_cast<size_t>(m_stride)];
    return m_data ? 1 : 0;
}

int QX_CVertexBuffer::AllocateElements(int32_t n, int32_t* outFirst)
{
    if (outFirst)
        *outFirst = m_position;
    // With capacity 100 and position 90, n = 9 is accepted and n = 10 refused. The 64-bit sum
    // keeps a large n from wrapping past the test.
    if (n < 0 || static_cast<int64_t>(m_position) + n >= m_capacity)
        return 0;
    m_position += n;
    return 1;
}

// ---- manager ----------------------------------------------------------------------------

VertexBufferManager::~VertexBufferManager()
{
    Clear();
    delete[] m_records;
}

VertexBufferManager* VertexBufferManager::GetInstance()
{
    static VertexBufferManager instance;
    return &instance;
}

int VertexBufferManager::Init(int32_t bufferCapacity, int32_t recordCapacity)
{
    if (recordCapacity < 0 || !ResourceTable::Init(bufferCapacity))
        return 0;
    delete[] m_records;
    // The trailing parentheses zero the records, so one that was never allocated reads as buffer 0
    // with no elements.
    m_records = recordCapacity ? new Allocation[static_cast<size_t>(recordCapacity)]() : nullptr;
    m_recordCapacity = recordCapacity;
    m_used = m_kept = 0;
    return 1;
}

namespace {
// Adapts a buffer factory to the table's Create, which takes no argument, by carrying the element
// count. It doesn't own the factory.
class BufferItemFactory : public QX_CResourceFactory {
public:
    BufferItemFactory(QX_CVertexBufferFactory* f, int32_t n) : m_factory(f), m_count(n) {}
    QX_CResourceItem* Create() override { return m_factory->Create(m_count); }

private:
    QX_CVertexBufferFactory* m_factory;
    int32_t m_count;
};
} // namespace

int VertexBufferManager::AddBuffer(QX_CVertexBufferFactory* factory, int32_t count, int32_t* outHandle)
{
    if (!factory || count <= 0)
        return 0;
    BufferItemFactory items(factory, count);
    return AddItem(&items, outHandle);
}

int VertexBufferManager::Allocate(int32_t buffer, int32_t count, int32_t* outAllocation)
{
    // Tested before the buffer is asked, so a full record array never uses up elements.
    if (!outAllocation || m_used >= m_recordCapacity)
        return 0;
    QX_CVertexBuffer* vb = GetBuffer(buffer);
    if (!vb)
        return 0;
    int32_t first = 0;
    if (!vb->AllocateElements(count, &first))
        return 0;
    m_records[m_used] = {buffer, first, count};
    *outAllocation = m_used;
    ++m_used;
    return 1;
}

void* VertexBufferManager::AllocateData(int32_t buffer, int32_t count, int32_t* outAllocation)
{
    if (!Allocate(buffer, count, outAllocation))
        return nullptr;
    // The record just made: its buffer is known to exist.
    const Allocation& a = m_records[*outAllocation];
    QX_CVertexBuffer* vb = GetBuffer(a.buffer);
    if (!vb->GetData())
        return nullptr;
    // The record counts in elements, the pointer in bytes: first 10 at stride 32 starts 320 bytes
    // in.
    return vb->GetData() + static_cast<size_t>(vb->GetStride()) * static_cast<size_t>(a.first);
}

const VertexBufferManager::Allocation* VertexBufferManager::GetAllocation(int32_t allocation) const
{
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negative indices too. The
    // bound is the capacity, not the used count, so an index beyond the used records still answers
    // with whatever that record holds.
    if (static_cast<uint32_t>(allocation) >= static_cast<uint32_t>(m_recordCapacity))
        return nullptr;
    return &m_records[allocation];
}

void* VertexBufferManager::GetAllocationData(int32_t allocation) const
{
    const Allocation* a = GetAllocation(allocation);
    if (!a)
        return nullptr;
    QX_CVertexBuffer* vb = GetBuffer(a->buffer);
    if (!vb || !vb->GetData())
        return nullptr;
    return vb->GetData() + static_cast<size_t>(vb->GetStride()) * static_cast<size_t>(a->first);
}

int VertexBufferManager::GetAllocationBuffer(int32_t allocation, int32_t* outBuffer) const
{
    const Allocation* a = GetAllocation(allocation);
    if (!a)
        return 0;
    if (outBuffer)
        *outBuffer = a->buffer;
    return 1;
}

int32_t VertexBufferManager::GetAllocationStart(int32_t allocation) const
{
    const Allocation* a = GetAllocation(allocation);
    return a ? a->first : 0;
}

int32_t VertexBufferManager::GetAllocationCount(int32_t allocation) const
{
    const Allocation* a = GetAllocation(allocation);
    return a ? a->count : 0;
}

int VertexBufferManager::ResetAll()
{
    m_used = m_kept = 0;
    ++m_keptGeneration;
    for (int32_t i = 0; i < GetCount(); ++i) {
        QX_CVertexBuffer* vb = GetBuffer(i);
        if (!vb)
            return 0;
        vb->ResetPosition();
    }
    return 1;
}

void VertexBufferManager::RewindToMark()
{
    // The generation stays the same, because rewinding leaves the kept elements untouched.
    m_used = m_kept;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (QX_CVertexBuffer* vb = GetBuffer(i))
            vb->RewindToMark();
}

void VertexBufferManager::KeepAllocations()
{
    // If 5 records are kept and 3 more allocated, the next rewind returns the count from 8 to 5.
    m_kept = m_used;
    ++m_keptGeneration;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (QX_CVertexBuffer* vb = GetBuffer(i))
            vb->KeepPosition();
}

int VertexBufferManager::CommitAll()
{
    // Raised before the uploads, so a commit that fails partway still counts as a change.
    ++m_keptGeneration;
    for (int32_t i = 0; i < GetCount(); ++i) {
        QX_CVertexBuffer* vb = GetBuffer(i);
        if (!vb || !vb->UploadAll())
            return 0;
    }
    return 1;
}

int VertexBufferManager::UploadFrame()
{
    // Buffers before the failing one have already been uploaded when this returns 0.
    for (int32_t i = 0; i < GetCount(); ++i) {
        QX_CVertexBuffer* vb = GetBuffer(i);
        if (!vb || !vb->UploadPending())
            return 0;
    }
    return 1;
}
