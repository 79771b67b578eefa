#pragma once
// A system-memory array of fixed-size elements (vertices or 16-bit indices) that draw code
// fills through the per-frame allocation records of VertexBufferManager. The device kinds
// (QXDX_CVertexBuffer, QXDX_CStripBuffer) copy the array to a device buffer.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

// What Init is given.
struct QX_VertexBufferDesc {
    int32_t count = 0;     // capacity in elements
    int32_t stride = 0;    // bytes per element
    int32_t isStatic = 0;  // 1: written once and kept; 0: rewritten every frame
};

class QX_CVertexBuffer : public QX_CResourceItem {
public:
    QX_CVertexBuffer() = default;
    // Frees the data.
    ~QX_CVertexBuffer() override;

    // Capacity and stride set, position and mark 0, data allocated as capacity x stride
    // bytes. 0 for a negative or oversized description.
    virtual int Init(const QX_VertexBufferDesc& desc);
    // Frees and reallocates the data at the same size; 0 when there was none.
    virtual int Recreate();
    // Device kinds: copy the part handed out (before the position) / the part written since
    // the mark to the device buffer; 0 when that fails. The portable base has no device: 1.
    virtual int UploadAll() { return 1; }
    virtual int UploadPending() { return 1; }
    // Device kinds: drop the device buffer (the data stays). 1.
    virtual int ReleaseDeviceBuffer() { return 1; }

    // Position = mark = 0.
    void ResetPosition() { m_position = m_mark = 0; }
    // Position = mark.
    void RewindToMark() { m_position = m_mark; }
    // Mark = position.
    void KeepPosition() { m_mark = m_position; }
    // Writes the current position to *outFirst; 0 when position + n is not below the
    // capacity (the last element is never handed out) or n is negative; else the
    // position advances by n and the answer is 1.
    int AllocateElements(int32_t n, int32_t* outFirst);

    uint8_t* GetData() const { return m_data; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetStride() const { return m_stride; }
    int32_t GetPosition() const { return m_position; }
    int32_t GetMark() const { return m_mark; }
    int32_t IsStatic() const { return m_static; }

protected:
    uint8_t* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_stride = 0;
    int32_t m_position = 0;
    int32_t m_mark = 0;
    int32_t m_static = 0;
};

// Makes one buffer of the given element count with its kind's stride; null when the buffer
// (or its device buffer) cannot be made.
class QX_CVertexBufferFactory {
public:
    virtual ~QX_CVertexBufferFactory() = default;
    virtual QX_CVertexBuffer* Create(int32_t count) = 0;
};

// The vertex and strip buffers and the per-frame allocation records that hand out runs of
// their elements.
class VertexBufferManager : public ResourceTable {
public:
    struct Allocation {
        int32_t buffer = 0;   // buffer handle
        int32_t first = 0;    // first element
        int32_t count = 0;    // element count
    };

    VertexBufferManager() : ResourceTable(1) {}
    ~VertexBufferManager() override;
    static VertexBufferManager* GetInstance();

    // As ResourceTable::Init, then an array of `recordCapacity` zeroed records.
    int Init(int32_t bufferCapacity, int32_t recordCapacity);
    // Creates a buffer of `count` elements through the factory; 0 for a zero count, a full
    // table or a factory that made nothing.
    int AddBuffer(QX_CVertexBufferFactory* factory, int32_t count, int32_t* outHandle);
    QX_CVertexBuffer* GetBuffer(int32_t handle) const { return static_cast<QX_CVertexBuffer*>(GetItem(handle)); }

    // Hands out `count` consecutive elements of a buffer and records them; the record's
    // index goes to *outAllocation. 0 without out parameter, when every record is in use,
    // for an unknown buffer or when the buffer refuses.
    int Allocate(int32_t buffer, int32_t count, int32_t* outAllocation);
    // Allocate and GetAllocationData in one step (the commands of a frame do both for every
    // node): the elements' memory, or null when Allocate fails or the buffer has no memory
    // (the record is kept then, as with the two calls).
    void* AllocateData(int32_t buffer, int32_t count, int32_t* outAllocation);
    // The allocation's first element in the buffer's system-memory copy; null for an index
    // not below the record capacity or a buffer handle not below the buffer count.
    void* GetAllocationData(int32_t allocation) const;
    int GetAllocationBuffer(int32_t allocation, int32_t* outBuffer) const;
    // No range check beyond the record array (callers pass allocations they obtained;
    // an index outside the array answers 0).
    int32_t GetAllocationStart(int32_t allocation) const;
    int32_t GetAllocationCount(int32_t allocation) const;
    const Allocation* GetAllocation(int32_t allocation) const;

    // Records used and kept become 0; every buffer's position and mark become 0.
    int ResetAll();
    // Records used = records kept; every buffer rewinds to its mark.
    void RewindToMark();
    // Records kept = records used; every buffer's mark = its position.
    void KeepAllocations();
    // Every buffer uploads the part of its copy handed out so far (kept or not); 0 at the
    // first failure.
    int CommitAll();
    // Every buffer uploads what was written since its mark; 0 at the first failure.
    int UploadFrame();

    // Changes whenever what the buffers keep from frame to frame may have changed on the
    // device: a reset, a keep, a commit. (The renderer's idle frames read the kept elements
    // through it instead of reading them every frame.)
    uint64_t GetKeptGeneration() const { return m_keptGeneration; }

    int32_t GetRecordsUsed() const { return m_used; }
    int32_t GetRecordsKept() const { return m_kept; }
    int32_t GetRecordCapacity() const { return m_recordCapacity; }

private:
    Allocation* m_records = nullptr;
    int32_t m_recordCapacity = 0;
    int32_t m_used = 0;
    int32_t m_kept = 0;
    uint64_t m_keptGeneration = 0;
};
