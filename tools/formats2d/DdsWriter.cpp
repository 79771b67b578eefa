/*
 * Writes a DDS file from prepared surface levels, and prepares such levels from plain ARGB pixels.
 * DdsFromPixels produces an uncompressed 32-bit image, with a mipmap chain on request, that can go
 * straight to WriteDds. WriteDds derives the header from the image's fields and appends the levels
 * unchanged, so their bytes must already match the stated format and size.
 */
#include "formats2d/DdsWriter.h"

#include "formats2d/ByteWriter.h"

#include <algorithm>

namespace formats2d_tools {

std::vector<uint8_t> WriteDds(const DdsImage& image)
{
    const bool compressed = image.fourCC != 0;
    uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;
    flags |= compressed ? 0x80000u : 0x8u;
    if (image.levels.size() > 1)
        flags |= 0x20000;
    if (image.depth)
        flags |= 0x800000;
    // A 256 pixel wide 32-bit image gives 256 * 4 = 1024 here; a compressed one gives the size of
    // its first level, or 0 without levels.
    const uint32_t pitchOrLinear = compressed ? uint32_t(image.levels.empty() ? 0 : image.levels[0].size())
                                              : image.width * (image.bitCount / 8);
    ByteWriter w;
    w.Bytes("DDS ", 4);
    w.U32(124);
    w.U32(flags);
    w.U32(image.height);
    w.U32(image.width);
    w.U32(pitchOrLinear);
    w.U32(image.depth);
    w.U32(uint32_t(image.levels.size()));
    w.Zeros(11 * 4);
    // Pixel format.
    w.U32(32);
    // Each branch must write exactly seven 32-bit values, which with the size field before them
    // make the 32 bytes of the pixel format. Otherwise the caps and the surface data would shift.
    if (compressed) {
        w.U32(0x4);   // FOURCC
        w.U32(image.fourCC);
        w.Zeros(5 * 4);
    } else if (image.bitCount == 8) {
        w.U32(0x2);   // ALPHA
        w.U32(0);
        w.U32(8);
        w.U32(0);
        w.U32(0);
        w.U32(0);
        w.U32(0xFF);
    } else if (image.bitCount == 16) {
        w.U32(0x20000 | 0x1);   // LUMINANCE | ALPHAPIXELS
        w.U32(0);
        w.U32(16);
        // Luminance is the low byte and alpha the high byte of each 16-bit pixel.
        w.U32(0xFF);
        w.U32(0);
        w.U32(0);
        w.U32(0xFF00);
    } else {
        w.U32(0x40 | 0x1);   // RGB | ALPHAPIXELS
        w.U32(0);
        w.U32(image.bitCount);
        w.U32(0x00FF0000);
        w.U32(0x0000FF00);
        w.U32(0x000000FF);
        w.U32(0xFF000000);
    }
    uint32_t caps = 0x1000;   // TEXTURE
    if (image.levels.size() > 1)
        caps |= 0x400000 | 0x8;   // MIPMAP | COMPLEX
    w.U32(caps);
    w.U32(image.depth ? 0x200000 : 0);   // VOLUME
    w.Zeros(3 * 4);
    for (const std::vector<uint8_t>& level : image.levels)
        w.Bytes(level.data(), level.size());
    return std::move(w.bytes);
}

// argb must hold width * height pixels, since the averaging indexes it by those sizes.
DdsImage DdsFromPixels(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, bool mipmaps)
{
    DdsImage image;
    image.width = width;
    image.height = height;
    image.bitCount = 32;
    std::vector<uint32_t> level = argb;
    uint32_t w = width, h = height;
    for (;;) {
        // Low byte first turns 0xAARRGGBB into the bytes B, G, R, A, which agrees with the masks
        // WriteDds states for 32 bits.
        std::vector<uint8_t> bytes;
        bytes.reserve(level.size() * 4);
        for (uint32_t v : level)
            for (int k = 0; k < 4; ++k)
                bytes.push_back(uint8_t(v >> (8 * k)));
        image.levels.push_back(std::move(bytes));
        // The test follows the push, so the full-size level is always stored. With mipmaps, 4 x 2
        // gives 4 x 2, 2 x 1 and 1 x 1.
        if (!mipmaps || (w == 1 && h == 1))
            break;
        const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
        std::vector<uint32_t> next(size_t(nw) * nh);
        for (uint32_t y = 0; y < nh; ++y) {
            for (uint32_t x = 0; x < nw; ++x) {
                uint32_t sum[4] = {};
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx) {
                        // The clamp matters once a side has shrunk to 1: the single column or row
                        // is then read twice, and the sum still has four samples.
                        const uint32_t sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
                        const uint32_t v = level[size_t(sy) * w + sx];
                        for (int k = 0; k < 4; ++k)
                            sum[k] += (v >> (8 * k)) & 0xFF;
                    }
                uint32_t v = 0;
                // Adding 2 rounds to the nearest value: a sum of 10 gives 3. The largest sum,
                // 1020, gives 255, so no channel spills into the next.
                for (int k = 0; k < 4; ++k)
                    v |= ((sum[k] + 2) / 4) << (8 * k);
                next[size_t(y) * nw + x] = v;
            }
        }
        level = std::move(next);
        w = nw;
        h = nh;
    }
    return image;
}

} // namespace formats2d_tools
