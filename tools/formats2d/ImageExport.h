#pragma once
// Turns engine images into plain RGBA pictures (and PNG files) so that content can be
// inspected, using the game's own readers for the decoding.
#include <cstdint>
#include <string>
#include <vector>

namespace formats2d_tools {

struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;   // 4 bytes per pixel, top row first
};

// A HIP image at its canvas size. 32-bit images keep their colours; 16-bit images are read
// as alpha and luminance; 8-bit images are coloured by `palette` (a palette file) when
// given, else by the image's own palette block when it has one, else shown as grey levels.
bool HipToRgba(const std::vector<uint8_t>& file, const std::vector<uint8_t>* palette, RgbaImage& out,
               std::string* error);

// ARGB words (row-major) as RGBA bytes and back.
RgbaImage ArgbToRgba(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);
std::vector<uint32_t> RgbaToArgb(const RgbaImage& image);

bool WritePngFile(const std::string& path, const RgbaImage& image);
bool ReadPngFile(const std::string& path, RgbaImage& out);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace formats2d_tools
