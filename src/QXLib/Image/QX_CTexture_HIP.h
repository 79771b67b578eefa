#pragma once
// HIP, the engine's own image format for 2D art. One image of 8, 16 or 32 bits per texel,
// stored raw, run-length coded or LZ coded, optionally as a smaller block placed on a
// larger canvas. QX_CTexture_HIP reads a HIP file that lies in memory (it never owns the
// bytes) and decodes it into a locked surface whenever a texture list asks.
//
// File layout (little-endian):
//   0  "HIP\0"                       16 canvas width        25 encoding bits (1 run-length,
//   4  (free)                        20 canvas height          2 LZ; run-length wins)
//   8  size figure (GetDataSize)     24 pixel format (1, 2:  26 (free)
//   12 palette entry count              8 bits, 4: 16 bits,  27 bit 0x20: extension present
//                                      16: 32 bits A8R8G8B8) 28 extension area size
//   32 extension area (its first 32 bytes: stored block width, height, x, y on the canvas,
//      fill value of the canvas outside the block), then the palette (count x 4 bytes),
//      then the pixel data of the stored block.
//
// Every file is checked when it is bound: header, extension, palette and pixel areas
// inside the data, the block inside the canvas, and compressed data that covers exactly
// the block. A refused file is reported through the continue-error path, answers 0 for
// its sizes and format, and decodes nothing.
#include "QXLib/Render/QX_CTexture.h"

#include <cstdint>

class QX_CTexture_HIP : public QX_CTexture {
public:
    static constexpr uint32_t kHeaderSize = 32;
    static constexpr uint32_t kExtensionSize = 32;
    // Largest canvas edge accepted (the largest texture edge the device is asked for).
    static constexpr int32_t kMaxEdge = 16384;

    // Pixel format byte.
    static constexpr uint8_t kPixelIndex8 = 1;
    static constexpr uint8_t kPixelIndex8Alt = 2;
    static constexpr uint8_t kPixel16 = 4;
    static constexpr uint8_t kPixel32 = 16;
    // Encoding bits.
    static constexpr uint8_t kEncodeRunLength = 1;
    static constexpr uint8_t kEncodeLz = 2;
    // Flag byte (offset 27).
    static constexpr uint8_t kFlagExtension = 0x20;

    QX_CTexture_HIP();

    // Takes the file at `data`, whose size the owner has put in m_dataSize beforehand (a
    // size of 0 counts as unknown, and an image of unknown size is refused). 1 when the
    // file is accepted; 0 for a null pointer or a refused file.
    int Bind(const void* data) override;
    // Decodes into `height` rows of `width` texels laid out back to back. Flag 0x1000
    // writes each value of an 8-bit image as a 32-bit word. When `pitch` is positive it
    // is the surface's row length in bytes, and a surface whose rows are shorter than the
    // image's rows is left untouched. 1 when decoded; 0 (nothing written) for a refused
    // image, a null destination or a surface too narrow.
    int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t flags) override;
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    // 8 (formats 1 and 2), 16 (format 4), 32 (format 16), 0 otherwise.
    uint32_t GetFormat() const override;
    // The stored block's size when the extension is present and the use-image-size flag
    // is set; the canvas size otherwise.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    int IsVolume() const override { return 0; }
    // The header's size figure (offset 8).
    uint32_t GetDataSize() const override;
    // The stored block's size (0 without the extension).
    int32_t GetImageWidth() const override;
    int32_t GetImageHeight() const override;
    // The pixel data of the stored block inside the file; null when nothing is bound.
    const uint8_t* GetData() override;

    bool IsBound() const { return m_bound; }
    bool HasExtension() const;
    uint8_t GetPixelFormat() const { return m_header[24]; }
    uint8_t GetEncoding() const { return m_header[25]; }
    int32_t GetCanvasWidth() const;
    int32_t GetCanvasHeight() const;
    uint32_t GetPaletteCount() const;
    // Bytes per stored value: 1, 2 or 4.
    int GetValueBytes() const;
    // Where the palette and the pixel data begin in the file, and how many pixel bytes
    // the file holds (valid while bound).
    uint32_t GetPaletteOffset() const { return m_paletteOffset; }
    uint32_t GetPixelOffset() const { return m_pixelOffset; }
    uint32_t GetPixelBytes() const { return m_pixelBytes; }
    // The extension's fields.
    int32_t GetBlockX() const;
    int32_t GetBlockY() const;
    uint32_t GetFillValue() const;

    // Set by owners: report (and upload) the stored block instead of the canvas.
    uint8_t m_useImageSize = 0;

private:
    // The reason a file is refused, or null when it is sound. Fills the offsets.
    const char* Check();

    uint8_t m_header[kHeaderSize];
    uint8_t m_extension[kExtensionSize];
    bool m_bound = false;
    uint32_t m_paletteOffset = 0;
    uint32_t m_pixelOffset = 0;
    uint32_t m_pixelBytes = 0;
};

class QX_CTextureFactory_HIP : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override;
};
