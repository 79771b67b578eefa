#pragma once
// Writes HIP images and palette files in the layout the game reads (see
// src/QXLib/Image/QX_CTexture_HIP.h and QX_CPalette_HIP.h).
#include <cstdint>
#include <string>
#include <vector>

namespace formats2d_tools {

enum class HipEncoding { Raw, RunLength, Lz };

struct HipImage {
    uint8_t pixelFormat = 16;       // 1 or 2: 8-bit indices, 4: 16 bits, 16: 32-bit A8R8G8B8
    int32_t width = 0;              // the stored values: width x height, row-major
    int32_t height = 0;
    std::vector<uint32_t> values;   // 8-bit: index, 16-bit: value, 32-bit: ARGB
    std::vector<uint32_t> palette;  // ARGB colours written after the header (any count)
    // The extension: the stored values form a block placed at (x, y) on a larger canvas
    // whose texels outside the block hold `fill`.
    bool extension = false;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t fill = 0;
};

// Bytes per stored value of a pixel format (1, 2 or 4).
int HipValueBytes(uint8_t pixelFormat);

// The file. False with a message for values that do not match the size, a block that does
// not lie on its canvas, or a 16-bit image asked for LZ coding (the game does not decode
// those).
bool WriteHip(const HipImage& image, HipEncoding encoding, std::vector<uint8_t>& out, std::string* error);

// The codings on their own, over the stored bytes of a block (values little-endian,
// row-major). Runs hold at most 255 repeats. The LZ stream starts with its marker and unit
// size; copies never overlap their source, so the stream decodes the same whatever the
// destination held before.
std::vector<uint8_t> EncodeRuns(const std::vector<uint8_t>& bytes, int valueBytes);
std::vector<uint8_t> EncodeLz(const std::vector<uint8_t>& bytes, int valueBytes);

// A palette file: magic "HPAL" (or "HIP" when hipMagic), the given pixel format byte
// (1 for a usable palette), then 256 colours (missing ones are 0, extra ones dropped).
std::vector<uint8_t> WritePalette(const std::vector<uint32_t>& colours, bool hipMagic = false,
                                  uint8_t pixelFormat = 1);

} // namespace formats2d_tools
