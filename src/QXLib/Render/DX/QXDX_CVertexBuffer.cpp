/*
 * Sends vertices and strip indices from a CPU-side array to a device buffer of the same capacity.
 * Init makes the device buffer, and the upload calls all end in UploadRange, which locks a range,
 * copies it and unlocks. The factories choose element size and static or dynamic use, and return
 * null when Init fails. The functions at the end write single vertices at fixed byte offsets.
 */
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"

#include "QXLib/Render/DX/QXDX_Device.h"
#include "platform/gpu/Gpu.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gpu = plat::gpu;

namespace {

// The frame's vertices go to the device once and are not read again by the CPU: a large
// upload is stored past the caches (no read of the destination lines it overwrites).
void CopyToDevice(void* dst, const uint8_t* src, uint32_t bytes)
{
#if defined(__SSE2__)
    constexpr uint32_t kStreamFrom = 256u * 1024u;
    // The aligned loads and the streaming stores fault on addresses that are not multiples of 16;
    // joining both addresses with OR tests them with one mask.
    if (bytes >= kStreamFrom && ((reinterpret_cast<uintptr_t>(dst) | reinterpret_cast<uintptr_t>(src)) & 15u) == 0) {
        auto* d = static_cast<__m128i*>(dst);
        const auto* s = reinterpret_cast<const __m128i*>(src);
        // For 300000 bytes this gives 4687 blocks, or 299968 bytes, and leaves 32 for the memcpy
        // after the loop.
        const uint32_t blocks = bytes / 64u;
        for (uint32_t i = 0; i < blocks; ++i, d += 4, s += 4) {
            const __m128i a = _mm_load_si128(s), b = _mm_load_si128(s + 1), c = _mm_load_si128(s + 2),
                          e = _mm_load_si128(s + 3);
            _mm_stream_si128(d, a);
            _mm_stream_si128(d + 1, b);
            _mm_stream_si128(d + 2, c);
            _mm_stream_si128(d + 3, e);
        }
        // Streaming stores are weakly ordered. The fence completes them before any later store, so
        // that the buffer is not handed back with data still under way.
        _mm_sfence();
        const uint32_t done = blocks * 64u;
        std::memcpy(static_cast<uint8_t*>(dst) + done, src + done, bytes - done);
        return;
    }
#endif
    std::memcpy(dst, src, bytes);
}

} // namespace

QXDX_CBaseVertexBuffer::~QXDX_CBaseVertexBuffer() = default;

// Both arguments count elements, not bytes, and are not checked against the capacity, so the
// caller must stay inside it. An empty range succeeds without a lock.
int QXDX_CBaseVertexBuffer::UploadRange(int32_t first, int32_t count)
{
    if (!m_device || !m_data)
        return 0;
    if (count <= 0)
        return 1;
    // With a stride of 32, first 100 and count 50 give offset 3200 and 1600 bytes.
    const uint32_t offset = static_cast<uint32_t>(first) * static_cast<uint32_t>(m_stride);
    const uint32_t bytes = static_cast<uint32_t>(count) * static_cast<uint32_t>(m_stride);
    // A dynamic buffer rewritten from its start may drop its old contents; a partial
    // upload must keep what lies before it (the kept allocations).
    uint32_t flags = gpu::kLockNone;
    // Discard and no-overwrite are meant for buffers with dynamic usage, which Init gives only to
    // non-static ones. No-overwrite promises the device that data it may still be reading is left
    // alone.
    if (!m_static)
        flags = first == 0 ? gpu::kLockDiscard : gpu::kLockNoOverwrite;
    void* dst = nullptr;
    if (!m_device->Lock(offset, bytes, &dst, flags) || !dst)
        return 0;
    // The lock already starts at the offset, so only the source pointer is moved.
    CopyToDevice(dst, m_data + offset, bytes);
    return m_device->Unlock() ? 1 : 0;
}

// Only what was handed out: the buffers are sized for the worst frame, and a copy of the
// whole capacity made every byte of it resident on both sides (the title's stage build
// copied 96 MB headless and 190 MB with OpenGL, most of it never written).
int QXDX_CBaseVertexBuffer::UploadAll() { return UploadRange(0, m_position > m_mark ? m_position : m_mark); }

// With the mark at 100 and the position at 150, elements 100 to 149 are sent. The mark is not
// moved here, so a second call sends them again.
int QXDX_CBaseVertexBuffer::UploadPending()
{
    if (m_position == m_mark)
        return 1;
    if (m_position < m_mark)
        return 1;
    return UploadRange(m_mark, m_position - m_mark);
}

// The CPU-side array is not touched, but uploads return 0 until there is a device buffer again.
int QXDX_CBaseVertexBuffer::ReleaseDeviceBuffer()
{
    m_device.reset();
    return 1;
}

int QXDX_CVertexBuffer::Init(const QX_VertexBufferDesc& desc)
{
    // The base class goes first, because the capacity, stride and static flag are read right after
    // it.
    if (!QX_CVertexBuffer::Init(desc))
        return 0;
    gpu::Device* device = QXDX_GetDevice();
    if (!device || m_capacity <= 0 || m_stride <= 0)
        return 0;
    const uint32_t usage = gpu::kUsageWriteOnly | (m_static ? 0u : uint32_t(gpu::kUsageDynamic));
    m_device = device->CreateVertexBuffer(static_cast<uint32_t>(m_capacity) * static_cast<uint32_t>(m_stride), usage,
                                          gpu::Pool::Default);
    return m_device ? 1 : 0;
}

int QXDX_CStripBuffer::Init(const QX_VertexBufferDesc& desc)
{
    if (!QX_CVertexBuffer::Init(desc))
        return 0;
    gpu::Device* device = QXDX_GetDevice();
    // The buffer is made for 16-bit indices, so another stride would put UploadRange's offsets out
    // of step with it.
    if (!device || m_capacity <= 0 || m_stride != QX_STRIP_INDEX_SIZE)
        return 0;
    const uint32_t usage = gpu::kUsageWriteOnly | (m_static ? 0u : uint32_t(gpu::kUsageDynamic));
    m_isIndex = true;
    // Two bytes an index: a capacity of 3000 makes a buffer of 6000 bytes.
    m_device = device->CreateIndexBuffer(static_cast<uint32_t>(m_capacity) * 2u, usage, gpu::Format::Index16,
                                         gpu::Pool::Default);
    return m_device ? 1 : 0;
}

namespace {

// Init can fail where a constructor could not report it, so the object is built in two steps and
// deleted on failure. The caller owns the result.
template <class T>
QX_CVertexBuffer* Make(int32_t count, int32_t stride, int32_t isStatic)
{
    auto* b = new T;
    QX_VertexBufferDesc d;
    d.count = count;
    d.stride = stride;
    d.isStatic = isStatic;
    if (!b->Init(d)) {
        delete b;
        return nullptr;
    }
    return b;
}

} // namespace

// The last argument is the static flag: 1 here, 0 in the dynamic variant, whose uploads may then
// discard old contents.
QX_CVertexBuffer* QXDX_CStripBufferFactory::Create(int32_t n) { return Make<QXDX_CStripBuffer>(n, 2, 1); }
QX_CVertexBuffer* QXDX_CStripBufferFactory_Dynamic::Create(int32_t n) { return Make<QXDX_CStripBuffer>(n, 2, 0); }
QX_CVertexBuffer* QXDX_CVertexBufferFactory_Simple::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_SIMPLE_VERTEX_SIZE, 0);
}
QX_CVertexBuffer* QXDX_CVertexBufferFactory_BASIC3D::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_BASIC3D_VERTEX_SIZE, 1);
}
QX_CVertexBuffer* QXDX_CVertexBufferFactory_BASIC3D_Dynamic::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_BASIC3D_VERTEX_SIZE, 0);
}
QX_CVertexBuffer* QXDX_CVertexBufferFactory_Sprite::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_SPRITE_VERTEX_SIZE, 0);
}
QX_CVertexBuffer* QXDX_CVertexBufferFactory_PostEffect::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_POSTEFFECT_VERTEX_SIZE, 0);
}
QX_CVertexBuffer* QXDX_CVertexBufferFactory_Particle::Create(int32_t n)
{
    return Make<QXDX_CVertexBuffer>(n, QX_PARTICLE_VERTEX_SIZE, 0);
}

namespace {
// memcpy writes the four bytes without requiring the vertex address to be aligned.
inline void PutF(uint8_t* p, size_t off, float f) { std::memcpy(p + off, &f, 4); }
inline void PutU(uint8_t* p, size_t off, uint32_t u) { std::memcpy(p + off, &u, 4); }
} // namespace

// Fills 16 bytes: three floats, then the colour at offset 12.
void SetSimpleVertex(void* vertex, float x, float y, float z, uint32_t colour)
{
    auto* p = static_cast<uint8_t*>(vertex);
    PutF(p, 0, x);
    PutF(p, 4, y);
    PutF(p, 8, z);
    PutU(p, 12, colour);
}

// Fills 80 bytes without gaps: 13 floats up to offset 52, the colour, then six floats from 56. u0
// lands at 36 and w0 at 68; the order of both arrays is the vertex layout and must not change on
// its own.
void SetBasic3DVertex(void* vertex, float x, float y, float z, float nx, float ny, float nz, float tx, float ty,
                      float tz, float u0, float v0, float u1, float v1, uint32_t colour, float i0, float i1,
                      float i2, float w0, float w1, float w2)
{
    auto* p = static_cast<uint8_t*>(vertex);
    const float a[13] = {x, y, z, nx, ny, nz, tx, ty, tz, u0, v0, u1, v1};
    std::memcpy(p, a, sizeof a);
    PutU(p, 52, colour);
    const float b[6] = {i0, i1, i2, w0, w1, w2};
    std::memcpy(p + 56, b, sizeof b);
}
