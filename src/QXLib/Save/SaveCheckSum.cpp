/*
 * Seals a record with a random word and a complemented word sum, and tests such a record by
 * summing it again with the stored checksum included.
 */
#include "QXLib/Save/SaveCheckSum.h"

#include <cstring>

#include "QXLib/Core/QX_CRandom.h"

namespace {

constexpr size_t kHeaderSize = 8;

// The running sum folds its carry back after every word, so it stays within 16 bits
// plus the carry of the word just added.
uint32_t FoldedSum(const unsigned char* bytes, size_t length)
{
    uint32_t sum = 0;
    // The last byte of an odd length is left out of the sum, both when sealing and when testing.
    for (size_t i = 0; i + 1 < length; i += 2) {
        uint32_t word = uint32_t(bytes[i]) | (uint32_t(bytes[i + 1]) << 8);
        sum += word;
        // For example, 0xFFFF + 0x0002 = 0x10001 folds to 0x0002.
        sum = (sum & 0xFFFFu) + (sum >> 16);
    }
    return sum;
}

} // namespace

int SetCheckSum16(void* record, size_t length)
{
    if (record == nullptr || length < kHeaderSize)
        return 0;
    auto* bytes = static_cast<unsigned char*>(record);
    uint32_t random = GetRandomNum32(0);
    bytes[4] = static_cast<unsigned char>(random);
    bytes[5] = static_cast<unsigned char>(random >> 8);
    bytes[6] = static_cast<unsigned char>(random >> 16);
    bytes[7] = static_cast<unsigned char>(random >> 24);
    // The checksum field must count as 0 in the sum, and the random word must already be in place
    // to be covered by it.
    std::memset(bytes, 0, 4);
    uint32_t check = ~FoldedSum(bytes, length) & 0xFFFFu;
    bytes[0] = static_cast<unsigned char>(check);
    bytes[1] = static_cast<unsigned char>(check >> 8);
    return 1;
}

bool IsValidCheckSum16(const void* record, size_t length)
{
    if (record == nullptr || length < kHeaderSize)
        return false;
    return (FoldedSum(static_cast<const unsigned char*>(record), length) & 0xFFFFu) == 0xFFFFu;
}
