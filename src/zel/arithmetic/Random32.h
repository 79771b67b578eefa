#pragma once
// The random-number interface of the service layer.
#include <cstdint>

namespace zel::arithmetic {

class Random32 {
public:
    virtual ~Random32() = default;
    virtual uint32_t Next() = 0;
    // A float in [0, 1).
    virtual float NextFloat() = 0;
};

} // namespace zel::arithmetic
