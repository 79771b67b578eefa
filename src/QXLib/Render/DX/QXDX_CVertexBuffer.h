#pragma once
// Device vertex and index (strip) buffers: the system-memory array of QX_CVertexBuffer plus a
// device buffer the array is copied to, whole or from the mark on. The factories make one
// buffer of each kind the renderer uses, with the kind's stride.
#include "QXLib/Render/QX_CVertexBuffer.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace plat::gpu {
class Buffer;
}

// Element sizes of the vertex kinds.
constexpr int32_t QX_SIMPLE_VERTEX_SIZE = 16;
constexpr int32_t QX_BASIC3D_VERTEX_SIZE = 80;
constexpr int32_t QX_SPRITE_VERTEX_SIZE = 48;
constexpr int32_t QX_POSTEFFECT_VERTEX_SIZE = 20;
constexpr int32_t QX_PARTICLE_VERTEX_SIZE = 44;
constexpr int32_t QX_STRIP_INDEX_SIZE = 2;

class QXDX_CBaseVertexBuffer : public QX_CVertexBuffer {
public:
    ~QXDX_CBaseVertexBuffer() override;
    // Lock, copy the written part (the elements before the position, which is never below
    // the mark), unlock; 0 when the lock fails or there is no device buffer. Nothing written:
    // 1 without touching the device.
    int UploadAll() override;
    // Copies what was written since the mark; nothing (1) when position equals mark.
    int UploadPending() override;
    // Drops the device buffer (the data stays). 1.
    int ReleaseDeviceBuffer() override;

    plat::gpu::Buffer* GetDeviceBuffer() const { return m_device.get(); }
    // Whether the device buffer holds 16-bit indices (strip buffers) rather than vertices.
    bool IsIndexBuffer() const { return m_isIndex; }

protected:
    int UploadRange(int32_t first, int32_t count);

    std::unique_ptr<plat::gpu::Buffer> m_device;
    bool m_isIndex = false;
};

class QXDX_CVertexBuffer : public QXDX_CBaseVertexBuffer {
public:
    // The base set-up, then a device vertex buffer of capacity x stride bytes.
    int Init(const QX_VertexBufferDesc& desc) override;
};

class QXDX_CStripBuffer : public QXDX_CBaseVertexBuffer {
public:
    // The base set-up, then a device buffer of 16-bit indices.
    int Init(const QX_VertexBufferDesc& desc) override;
};

class QXDX_CStripBufferFactory : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CStripBufferFactory_Dynamic : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_Simple : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_BASIC3D : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_BASIC3D_Dynamic : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_Sprite : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_PostEffect : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};
class QXDX_CVertexBufferFactory_Particle : public QX_CVertexBufferFactory {
public:
    QX_CVertexBuffer* Create(int32_t count) override;
};

// Vertex writers: each fills one vertex in place.
// 16 bytes {x, y, z, colour}.
void SetSimpleVertex(void* vertex, float x, float y, float z, uint32_t colour);
// 48 bytes: x, y, z, u, v at 0-19, the six further floats (texture coordinates 1-3) at
// 20-43, the colour at 44.
// Inline: every sprite writes four of them.
inline void SetSpriteVertex(void* vertex, float x, float y, float z, float u, float v, uint32_t colour,
                            float u1 = 0.0f, float v1 = 0.0f, float u2 = 0.0f, float v2 = 0.0f, float u3 = 0.0f,
                            float v3 = 0.0f)
{
    auto* p = static_cast<uint8_t*>(vertex);
    const float f[11] = {x, y, z, u, v, u1, v1, u2, v2, u3, v3};
    std::memcpy(p, f, sizeof f);
    std::memcpy(p + 44, &colour, 4);
}
// 80 bytes: position, normal, tangent, texture coordinates 0 and 1 (the 13 floats at 0-51),
// the colour at 52, blend indices and weights (six floats at 56-79).
void SetBasic3DVertex(void* vertex, float x, float y, float z, float nx, float ny, float nz, float tx, float ty,
                      float tz, float u0, float v0, float u1, float v1, uint32_t colour, float i0, float i1,
                      float i2, float w0, float w1, float w2);
