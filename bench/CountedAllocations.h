#pragma once
// Every allocation of the benchmark process, counted by the replaced global operators. A
// benchmark includes this in its one source file and reads CountedAllocations().
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long>& CountedAllocations()
{
    static std::atomic<long> count{0};
    return count;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    ++CountedAllocations();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
