/*
 * Advances four words of state by shifts and xors and derives floats from the output.
 */
#include "zel/arithmetic/Xor128.h"

#include <cstring>

namespace zel::arithmetic {

uint32_t Xor128::Next()
{
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float Xor128::NextFloat()
{
    // For example, 0x80000000 from Next() gives the bits 0x3FC00000, which is 1.5, so the result
    // is 0.5.
    const uint32_t bits = (Next() >> 9) | 0x3F800000u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}

} // namespace zel::arithmetic
