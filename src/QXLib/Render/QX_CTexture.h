#pragma once
// The engine image object (HIP, DDS, composite HIP, HIP and custom palettes). The image
// readers are a later part of the renderer subsystem; texture lists only rely on the
// operations below.
#include <cstdint>

class QX_CTexture {
public:
    // Four-character codes GetFormat answers for compressed images.
    static constexpr uint32_t kFormatDXT1 = 0x31545844u;   // "DXT1"
    static constexpr uint32_t kFormatDXT2 = 0x32545844u;
    static constexpr uint32_t kFormatDXT3 = 0x33545844u;
    static constexpr uint32_t kFormatDXT4 = 0x34545844u;
    static constexpr uint32_t kFormatDXT5 = 0x35545844u;
    // Decode flag added when the adapter cannot make 8-bit alpha textures: 8-bit values
    // are written as 32-bit words.
    static constexpr uint32_t kDecodeA8AsARGB = 0x1000;

    QX_CTexture() = default;
    QX_CTexture(const QX_CTexture&) = delete;
    QX_CTexture& operator=(const QX_CTexture&) = delete;
    virtual ~QX_CTexture() = default;

    // Binds the image file data (kept, not owned) and parses its header. The owner sets
    // the data size first when it knows it, so that the reader can check the header.
    virtual int Bind(const void* data) = 0;
    // Decodes into a locked rectangle of `width` x `height` with `pitch` bytes per row (per
    // block row for compressed images). 8-bit images decode as indices, 16- and 32-bit
    // images as colour. Returns 1.
    virtual int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t flags) = 0;
    // Stores pixels read back from a surface (32-bit B, G, R, A); kinds that cannot take
    // pixels answer 0.
    virtual int StorePixels(const void* src, int32_t width, int32_t height, int32_t pitch, uint32_t flags) = 0;
    // 8, 16, 32, or a DXT1-DXT5 four-character code.
    virtual uint32_t GetFormat() const = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Whether the image is a DDS volume texture.
    virtual int IsVolume() const = 0;
    // A size figure of the bound data (what it means depends on the kind). Base: 0.
    virtual uint32_t GetDataSize() const { return 0; }
    // Size of the stored picture, which may differ from the texture to create. Base: the
    // texture's size.
    virtual int32_t GetImageWidth() const { return GetWidth(); }
    virtual int32_t GetImageHeight() const { return GetHeight(); }
    // The pixel (or palette) data inside the bound file, or an editable copy for kinds
    // that keep one. Base: null.
    virtual const uint8_t* GetData() { return nullptr; }

    // Fields owners and texture lists read directly.
    const uint8_t* m_data = nullptr;   // bound file data
    uint32_t m_dataSize = 0;           // its size in bytes (0 = not known)
    int32_t m_changed = 0;             // set when the pixels or palette were modified
    int32_t m_volumeAllowed = 1;       // a volume image may become a volume texture
    const char* m_name = nullptr;
};

// Makes one image object; null when it cannot.
class QX_CTextureFactory {
public:
    virtual ~QX_CTextureFactory() = default;
    virtual QX_CTexture* Create() = 0;
};
