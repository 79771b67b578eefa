#pragma once
// Textures in the DirectDraw Surface layout: "DDS ", a 124-byte header (with its pixel
// format block), then the surface data from byte 128. Uncompressed images and DXT1 to
// DXT5, with or without a mipmap chain, and volume textures. An upload copies the one
// stored level that fits the texture the list created; nothing is converted.
//
// The owner puts the file's size in m_dataSize before Bind. A file is refused (reported
// through the continue-error path, 0 from Bind, nothing uploaded) when its header is
// broken or the levels it describes run past the end of the data.
#include "QXLib/Render/QX_CTexture.h"

#include <cstdint>
#include <vector>

class QX_CTexture_DDS : public QX_CTexture {
public:
    static constexpr uint32_t kFileHeaderSize = 128;
    static constexpr uint32_t kHeaderSize = 124;
    static constexpr int32_t kMaxEdge = 16384;
    static constexpr uint32_t kMaxLevels = 32;

    // Header flags.
    static constexpr uint32_t kFlagCaps = 0x1;
    static constexpr uint32_t kFlagHeight = 0x2;
    static constexpr uint32_t kFlagWidth = 0x4;
    static constexpr uint32_t kFlagPitch = 0x8;
    static constexpr uint32_t kFlagPixelFormat = 0x1000;
    static constexpr uint32_t kFlagMipMapCount = 0x20000;
    static constexpr uint32_t kFlagLinearSize = 0x80000;
    static constexpr uint32_t kFlagDepth = 0x800000;
    static constexpr uint32_t kRequiredFlags = kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat;

    struct Level {
        const uint8_t* data;
        uint32_t size;
        uint32_t width;
    };

    QX_CTexture_DDS();

    // 1 when the file is accepted: magic "DDS ", header size 124, the CAPS, HEIGHT, WIDTH
    // and PIXELFORMAT flags, a size of 1 to 16384 texels per edge, a bit count that is a
    // whole number of bytes, and levels that lie in the data.
    int Bind(const void* data) override;
    // Copies min(height x pitch, level size) bytes of the chosen level. 1 (0 when refused
    // or nothing is bound).
    int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t flags) override;
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    // The RGB bit count when it is not 0, else the four-character code.
    uint32_t GetFormat() const override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    // True when the flags include DEPTH and the depth is not 0.
    int IsVolume() const override;
    // Data size + 128: the file's length up to the end of the last level.
    uint32_t GetDataSize() const override;
    // The surface data (byte 128 of the file).
    const uint8_t* GetData() override { return m_surface; }

    bool IsBound() const { return m_bound; }
    uint32_t GetHeaderField(uint32_t offset) const;   // offset within the 124-byte header
    uint32_t GetFlags() const { return GetHeaderField(4); }
    uint32_t GetFourCC() const { return GetHeaderField(80); }
    uint32_t GetBitCount() const { return GetHeaderField(84); }
    uint32_t GetDepth() const { return GetHeaderField(20); }
    uint32_t GetMipMapCount() const { return GetHeaderField(24); }
    // The size of level 0, or of the whole chain when there is a level table.
    uint32_t GetSurfaceSize() const { return m_surfaceSize; }
    const std::vector<Level>& GetLevels() const { return m_levels; }

private:
    const char* Check();

    uint8_t m_header[kHeaderSize];
    const uint8_t* m_surface = nullptr;
    uint32_t m_surfaceSize = 0;
    std::vector<Level> m_levels;
    bool m_bound = false;
};

class QX_CTextureFactory_DDS : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override;
};
