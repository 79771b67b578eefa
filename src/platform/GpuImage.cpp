// Images: PNG files, comparison, DXT decoding (being written).
#include "platform/Gpu.h"

namespace plat::gpu {

bool WritePng(const std::string&, const Image&) { return false; }
bool ReadPng(const std::string&, Image&) { return false; }
ImageDiff CompareImages(const Image&, const Image&, uint32_t, uint64_t) { return {}; }
bool DecodeDxt(Format, const void*, size_t, uint32_t, uint32_t, uint8_t*, size_t) { return false; }

} // namespace plat::gpu
