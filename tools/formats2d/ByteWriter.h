/*
 * Values are split by shifting and appended low byte first, whatever the host's byte order;
 * PatchU32 goes back to fill in a field whose value is known only later.
 */
#pragma once
// Little-endian byte assembly for the writers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace formats2d_tools {

struct ByteWriter {
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            U8(uint8_t(v >> (8 * k)));
    }
    // Copies the bit pattern through memcpy, as reading the float through an integer pointer would
    // be undefined.
    void F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Bytes(const void* data, size_t n)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // Overwrites four bytes that must already exist: it neither grows the buffer nor checks the
    // offset.
    void PatchU32(size_t offset, uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            bytes[offset + size_t(k)] = uint8_t(v >> (8 * k));
    }
    size_t Size() const { return bytes.size(); }
};

} // namespace formats2d_tools
