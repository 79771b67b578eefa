#pragma once
// Marsaglia's xorshift-128 generator with its published initial state. Entity ids come
// from one process-wide instance that is never reseeded, so every run makes the same ids.
#include "zel/arithmetic/Random32.h"

namespace zel::arithmetic {

class Xor128 final : public Random32 {
public:
    uint32_t Next() override;
    // The top 23 bits of Next() as the mantissa of a float in [1, 2), minus 1.
    float NextFloat() override;

private:
    uint32_t x_ = 123456789u;
    uint32_t y_ = 362436069u;
    uint32_t z_ = 521288629u;
    uint32_t w_ = 88675123u;
};

} // namespace zel::arithmetic
