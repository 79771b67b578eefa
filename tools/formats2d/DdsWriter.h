#pragma once
// Writes DDS files in the published layout ("DDS ", 124-byte header, surface data).
#include <cstdint>
#include <vector>

namespace formats2d_tools {

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

struct DdsImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;        // non-zero: a volume texture (flag DEPTH)
    uint32_t fourCC = 0;       // "DXT1" ... "DXT5"; 0 for uncompressed
    uint32_t bitCount = 32;    // uncompressed: 8 (alpha), 16 (alpha and luminance) or 32 (A8R8G8B8)
    // The levels' bytes, largest first, written one after the other. More than one level
    // sets the mipmap count.
    std::vector<std::vector<uint8_t>> levels;
    // Compressed images state their size by LINEARSIZE and the byte count of level 0;
    // uncompressed ones by PITCH and the row length.
};

std::vector<uint8_t> WriteDds(const DdsImage& image);

// An uncompressed A8R8G8B8 image from ARGB pixels (row-major). With `mipmaps` the chain
// down to 1 x 1 is added, each level the 2 x 2 box average of the one before.
DdsImage DdsFromPixels(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, bool mipmaps);

} // namespace formats2d_tools
