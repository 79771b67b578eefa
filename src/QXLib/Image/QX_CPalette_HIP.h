#pragma once
// A palette file read in place: 256 colours of 4 bytes (A8R8G8B8, stored blue, green,
// red, alpha) after the 32-byte HIP header and its extension area. Palette files carry the
// magic "HIP" or "HPAL"; the palette block of an 8-bit HIP image reads the same way. Only
// pixel formats 1 and 2 hold a usable palette.
//
// The colours must lie in the data (the owner puts its size in m_dataSize before Bind);
// colours missing at the end of a short file read as zero. A file with a broken header is
// refused, reported through the continue-error path, and uploads nothing.
#include "QXLib/Render/QX_CTexture.h"

#include <cstdint>

class QX_CPalette_HIP : public QX_CTexture {
public:
    static constexpr uint32_t kColourBytes = 1024;
    // Upload flags: make entry 0 / entry 255 transparent in the destination.
    static constexpr uint32_t kFlagClearFirst = 0x100;
    static constexpr uint32_t kFlagClearLast = 0x200;

    QX_CPalette_HIP();

    // 1 when the magic is "HIP" or "HPAL" and the header fits the data; 0 otherwise.
    int Bind(const void* data) override;
    // Formats 1 and 2: writes `size` bytes of colours (4th argument) and applies the
    // transparency flags; returns 1. Format 16: 0, nothing written. Other formats: 1,
    // nothing written. Unbound: 0.
    int Decode(void* dst, int32_t width, int32_t height, int32_t size, uint32_t flags) override;
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return 32; }
    int32_t GetWidth() const override { return 256; }
    int32_t GetHeight() const override { return 1; }
    int IsVolume() const override { return 0; }
    uint32_t GetDataSize() const override { return kColourBytes; }
    // The first colour inside the file; null when nothing is bound.
    const uint8_t* GetData() override;

    bool IsBound() const { return m_bound; }
    uint8_t GetPixelFormat() const { return m_header[24]; }
    // Colour bytes the file actually holds (at most 1024).
    uint32_t GetColourBytes() const { return m_colourBytes; }

private:
    uint8_t m_header[32];
    bool m_bound = false;
    uint32_t m_colourOffset = 0;
    uint32_t m_colourBytes = 0;
};

class QX_CPaletteFactory_HIP : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override;
};
