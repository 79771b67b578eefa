#pragma once
// Images the test content generators draw: a HIP image (32-bit or indexed, run-length
// coded) whose texels come from a function of (x, y).
#include <cstdint>
#include <string>
#include <vector>

#include "formats2d/HipWriter.h"

namespace content_tools {

// `pixelFormat` 16 (the texels are ARGB) or 1 (palette indices: an indexed image). With
// `placed` the file carries the extension that places the image at (0, 0) of a canvas of
// its own size: sprite drawers size what they draw by it.
template <typename Texel>
bool HipBytesOfFormat(uint8_t pixelFormat, int32_t width, int32_t height, Texel texel, std::vector<uint8_t>& bytes,
                      std::string* error, bool placed = false)
{
    formats2d_tools::HipImage image;
    image.pixelFormat = pixelFormat;
    image.extension = placed;
    image.canvasWidth = width;
    image.canvasHeight = height;
    image.width = width;
    image.height = height;
    image.values.reserve(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.values.push_back(texel(x, y));
    return formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::RunLength, bytes, error);
}

template <typename Texel>
bool HipBytes(int32_t width, int32_t height, Texel texel, std::vector<uint8_t>& bytes, std::string* error)
{
    return HipBytesOfFormat(16, width, height, texel, bytes, error);
}

} // namespace content_tools
