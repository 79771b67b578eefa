/*
 * Owns the memory a movie picture passes through: three frame buffers, a staging texture and the
 * GPU texture. The movies of one texture share it, and CTextureRenderer calls CreateTextures again
 * when a video needs more room.
 */
#include "QXLib/Movie/QXDX_CMovieResource.h"

#include "QXLib/Render/DX/QXDX_Device.h"
#include "platform/gpu/Gpu.h"

#include <cstring>

namespace gpu = plat::gpu;

QXDX_CMovieResource::QXDX_CMovieResource() = default;
// Defined here because the header only declares Texture, and unique_ptr needs the full type to
// delete it.
QXDX_CMovieResource::~QXDX_CMovieResource() = default;

int QXDX_CMovieResource::CreateTextures(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    gpu::Device* device = QXDX_GetDevice();
    if (!device || width <= 0 || height <= 0)
        return 0;
    // A negative level count is passed on as 0. The bit depth is only recorded; the format below
    // is fixed.
    const uint32_t w = uint32_t(width), h = uint32_t(height), l = uint32_t(levels < 0 ? 0 : levels);
    auto texture = device->CreateTexture(w, h, l, gpu::kUsageDynamic, gpu::Format::X8R8G8B8, gpu::Pool::Default);
    auto staging = device->CreateTexture(w, h, l, gpu::kUsageDynamic, gpu::Format::X8R8G8B8, gpu::Pool::SystemMem);
    if (!texture || !staging)
        return 0;
    // Replaced only when both new textures exist, so an old pair is never mixed with a new one.
    m_texture = std::move(texture);
    m_staging = std::move(staging);
    // Four bytes a pixel: 640 x 480 makes 1,228,800 bytes in each buffer.
    for (auto& buffer : m_buffers)
        buffer.assign(size_t(w) * h * 4, 0);
    m_created = 1;
    return 1;
}

void QXDX_CMovieResource::Release()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    for (auto& buffer : m_buffers)
        std::vector<uint8_t>().swap(buffer);
    m_texture.reset();
    m_staging.reset();
    m_created = 0;
}

// Until a new texture is made, ClearTexture and the movie's Upload return 0.
int QXDX_CMovieResource::ReleaseDeviceObjects()
{
    m_texture.reset();
    return 1;
}

int QXDX_CMovieResource::ClearTexture()
{
    gpu::Device* device = QXDX_GetDevice();
    if (!m_staging || !m_texture || !device)
        return 0;
    gpu::LockedRect rect;
    if (!m_staging->LockRect(0, rect, nullptr, 0))
        return 0;
    // Cleared row by row, because the pitch may be larger than the row's own bytes.
    for (int32_t y = 0; y < m_height; ++y)
        std::memset(static_cast<uint8_t*>(rect.bits) + size_t(y) * rect.pitch, 0, size_t(m_width) * 4);
    m_staging->UnlockRect(0);
    return device->UpdateTexture(m_staging.get(), m_texture.get()) ? 1 : 0;
}
