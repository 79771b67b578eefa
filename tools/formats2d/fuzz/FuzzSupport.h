#pragma once
// Shared set-up of the fuzz harnesses: no dialogs, and the report log ("assert.txt")
// written into a private temporary folder instead of the working directory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz_support {

inline void Init()
{
    setenv("FERROLUNE_HEADLESS", "1", 1);
    char folder[] = "/tmp/ferrolune-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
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

// The input in a heap block of exactly its size, so that reading past it is caught.
inline std::unique_ptr<uint8_t[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    return copy;
}

} // namespace fuzz_support
