/*
 * Builds a byte record by appending to the public vector in call order, without tags, padding or
 * lengths, so a reader must know the same sequence.
 */
#pragma once
// Little-endian fields appended to a byte record (the story suspend record's sections).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace advlib {

class AdvRecordWriter {
public:
    void U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    }
    void I32(int32_t value) { U32(uint32_t(value)); }
    void F32(float value)
    {
        // Copies the bit pattern without converting: 1.0f is 0x3F800000 and is appended as 00 00
        // 80 3F.
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, std::size_t size)
    {
        const auto* at = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), at, at + size);
    }
    void Name(const char (&name)[32]) { Bytes(name, sizeof name); }

    std::vector<uint8_t> bytes;
};

}  // namespace advlib
