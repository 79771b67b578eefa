#pragma once
// Shared set-up of the 3D libFuzzer targets: no dialogs, and the report log ("assert.txt")
// written into a private temporary folder instead of the working directory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace fuzz3d {

inline void Init()
{
    setenv("FERROLUNE_HEADLESS", "1", 1);
    char folder[] = "/tmp/ferrolune-fuzz3d-XXXXXX";
    if (mkdtemp(folder) && chdir(folder) != 0)
        std::abort();
}

// The input in a heap block of exactly its size, so that reading past it is caught.
inline std::unique_ptr<uint8_t[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    return copy;
}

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
