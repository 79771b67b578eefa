#pragma once
// Little-endian fields of the 3D content files (the platform's byte reader), bulk float
// arrays, and the extent arithmetic the readers check their tables with.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/ByteReader.h"

static_assert(std::endian::native == std::endian::little, "the 3D readers assume a little-endian host");

namespace model_bytes {

using plat::bytes::F32;
using plat::bytes::Fits;
using plat::bytes::I32;
using plat::bytes::U16;
using plat::bytes::U32;

inline void Floats(float* out, const uint8_t* p, int n) { std::memcpy(out, p, size_t(n) * 4); }

// Whether the run [first, first + count) lies within `total` records.
inline bool RunFits(uint32_t first, uint32_t count, uint32_t total)
{
    return first <= total && count <= total - first;
}

} // namespace model_bytes
