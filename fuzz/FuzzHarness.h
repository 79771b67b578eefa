#pragma once
// Shared pieces of the harnesses of the game's data and message readers: the set-up of the
// 2D and 3D ones (no dialogs, a private working folder for "assert.txt"), inputs copied into
// blocks of exactly their size, and the split of one input into a few documents.
#include <cstdint>
#include <string>
#include <vector>

#include "../tools/formats2d/fuzz/FuzzSupport.h"
#include "QXLib/System/QX_Report.h"

namespace fuzz_harness {

using fuzz_support::Copy;
using fuzz_support::Init;

template <class T>
inline void Sink(T value)
{
    volatile T sink = value;
    (void)sink;
}

// Up to `most` parts of the input separated by NUL bytes (the last part keeps any further
// NUL bytes), as the harnesses that read several documents take them.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size, size_t most)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < most)
            parts.emplace_back();
        else
            parts.back().push_back(char(data[i]));
    }
    return parts;
}

// After each input: the next report starts "assert.txt" afresh (a long run would otherwise
// fill the disk with the readers' refusals) and the fatal flag is forgotten.
inline void EndInput() { QX_ResetReportLogForTests(); }

} // namespace fuzz_harness
