#pragma once
// What a movie texture renders into: the GPU texture (X8R8G8B8, dynamic), its staging
// copy in memory, and three frame buffers of texture width x height x 4 bytes that the
// decode thread fills and the main thread uploads from.
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::gpu {
class Texture;
}

class QXDX_CMovieResource {
public:
    static constexpr int kBufferCount = 3;

    QXDX_CMovieResource();
    ~QXDX_CMovieResource();

    // Records the values (list type 1), makes both textures and the three zeroed frame
    // buffers, sets the created flag. 0 when a texture cannot be made.
    int CreateTextures(int32_t width, int32_t height, uint32_t bits, int32_t levels);
    // Frees the buffers and both textures.
    void Release();
    // Drops the GPU texture (the staging copy and buffers stay).
    int ReleaseDeviceObjects();
    // Zeroes the staging texture and sends it to the GPU texture.
    int ClearTexture();

    plat::gpu::Texture* GetTexture() const { return m_texture.get(); }
    plat::gpu::Texture* GetStaging() const { return m_staging.get(); }
    uint8_t* GetBuffer(int i) { return i >= 0 && i < kBufferCount && !m_buffers[i].empty() ? m_buffers[i].data() : nullptr; }
    size_t GetBufferSize() const { return m_buffers[0].size(); }

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    uint32_t GetBitDepth() const { return m_bits; }
    int32_t GetLevels() const { return m_levels; }
    int32_t GetListType() const { return 1; }
    int IsCreated() const { return m_created; }

private:
    std::unique_ptr<plat::gpu::Texture> m_texture;
    std::unique_ptr<plat::gpu::Texture> m_staging;
    std::vector<uint8_t> m_buffers[kBufferCount];
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_bits = 0;
    int32_t m_levels = 0;
    int m_created = 0;
};
