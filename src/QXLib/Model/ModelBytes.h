#pragma once
// Little-endian fields of the 3D content files, read from unaligned file bytes, and the
// extent arithmetic the readers check their tables with (64-bit, so that no product of
// a count and a record size can wrap).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the 3D readers assume a little-endian host");

namespace model_bytes {

inline uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
inline uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline float F32(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
inline void Floats(float* out, const uint8_t* p, int n) { std::memcpy(out, p, size_t(n) * 4); }

// Whether [offset, offset + count x record) lies within `size` bytes.
inline bool Fits(uint64_t offset, uint64_t count, uint64_t record, uint64_t size)
{
    return offset <= size && count * record <= size - offset;
}

// Whether the run [first, first + count) lies within `total` records.
inline bool RunFits(uint32_t first, uint32_t count, uint32_t total)
{
    return first <= total && count <= total - first;
}

} // namespace model_bytes
