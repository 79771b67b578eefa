#pragma once
// Byte helpers shared by the image readers: little-endian fields read from unaligned file
// bytes, and texel stores into locked surfaces (which need not be aligned). The texel
// helpers store values in host order, which is the files' and the surfaces' little-endian
// order on every platform the engine builds for.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/ByteReader.h"

static_assert(std::endian::native == std::endian::little, "the image readers assume a little-endian host");

namespace image_bytes {

// The image readers' names for the platform's little-endian loads.
inline uint32_t LE32(const uint8_t* p) { return plat::bytes::U32(p); }
inline uint16_t LE16(const uint8_t* p) { return plat::bytes::U16(p); }

// A value of 1, 2 or 4 bytes.
inline uint32_t LoadValue(const uint8_t* p, int bytes)
{
    switch (bytes) {
    case 1: return p[0];
    case 2: return LE16(p);
    default: return LE32(p);
    }
}

inline void StoreTexel(uint8_t* p, uint32_t value, int bytes)
{
    switch (bytes) {
    case 1: *p = uint8_t(value); break;
    case 2: {
        const uint16_t v = uint16_t(value);
        std::memcpy(p, &v, 2);
        break;
    }
    default: std::memcpy(p, &value, 4); break;
    }
}

// n texels of `value`, each `bytes` wide (1, 2 or 4).
inline void FillTexels(uint8_t* p, size_t n, uint32_t value, int bytes)
{
    if (bytes == 1) {
        std::memset(p, int(value & 0xFF), n);
        return;
    }
    if (bytes == 2) {
        const uint16_t v = uint16_t(value);
        for (size_t i = 0; i < n; ++i)
            std::memcpy(p + i * 2, &v, 2);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p + i * 4, &value, 4);
}

// n bytes as n 32-bit texels holding the byte in their low 8 bits.
inline void WidenBytes(uint8_t* dst, const uint8_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = src[i];
        std::memcpy(dst + i * 4, &v, 4);
    }
}

} // namespace image_bytes
