#pragma once
// Shared pieces of the 3D fuzz harnesses: the set-up and input copy of the 2D ones, and
// the frames and sink the accessors are exercised with.
#include <cstdint>

#include "../tools/formats2d/fuzz/FuzzSupport.h"

namespace fuzz3d {

using fuzz_support::Copy;
using fuzz_support::Init;

// A few frames spread over [0, count], forwards and then backwards (the key cursors).
inline uint32_t Frame(uint32_t count, int i)
{
    const uint32_t picks[] = {0, 1, 2, count / 3, count / 2, count ? count - 1 : 0, count, 5, 3, count / 4};
    return picks[i % 10];
}

template <class T>
inline void Sink(T value)
{
    volatile T sink = value;
    (void)sink;
}

} // namespace fuzz3d
