#pragma once
// Shared set-up of the fuzz harnesses: no dialogs, and the report log ("assert.txt")
// written into a private temporary folder instead of the working directory: in memory
// (/dev/shm) where the machine has it, since the readers' refusals open and close the log
// once a report and, on a shared disk, that alone pushed slow inputs past libFuzzer's second.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "QXLib/System/QX_Report.h"

namespace fuzz_support {

inline void Init()
{
    setenv("FERROLUNE_HEADLESS", "1", 1);
    std::string folder;
    const char* const parents[] = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
    for (const char* parent : parents) {
        if (parent == nullptr || access(parent, W_OK | X_OK) != 0)
            continue;
        std::string pattern = std::string(parent) + "/ferrolune-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
            break;
        }
    }
    if (folder.empty() || chdir(folder.c_str()) != 0)
        std::abort();
    // The folder goes when the process ends normally (a replay, a timed run); a crash
    // leaves it, with the report log of the finding.
    static struct Cleanup {
        std::string path;
        ~Cleanup()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } cleanup;
    cleanup.path = folder;
}

// Before each input of the harnesses that have no end of their own: the next report starts
// "assert.txt" afresh, so that the log holds one input's reports (a crash leaves those of
// the finding) and does not grow through a run of millions of refused inputs.
inline void BeginInput() { QX_ResetReportLogForTests(); }

// The input in a heap block of exactly its size, so that reading past it is caught.
inline std::unique_ptr<uint8_t[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    return copy;
}

} // namespace fuzz_support
