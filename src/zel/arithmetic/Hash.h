#pragma once
// The digest interface of the service layer. Stored content names are built through it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel::arithmetic {

class Hash {
public:
    virtual ~Hash() = default;
    // The digest of `count` bytes at `data`.
    virtual std::vector<uint8_t> Compute(const void* data, size_t count) const = 0;
};

} // namespace zel::arithmetic
