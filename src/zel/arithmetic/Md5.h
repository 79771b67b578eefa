#pragma once
// MD5 (RFC 1321) behind the digest interface.
#include "zel/arithmetic/Hash.h"

namespace zel::arithmetic {

class Md5 final : public Hash {
public:
    // The 16 digest bytes; an empty vector for null data or a count of 0 (not the digest
    // of the empty message).
    std::vector<uint8_t> Compute(const void* data, size_t count) const override;
};

} // namespace zel::arithmetic
