#pragma once
// Private temporary folders and a scoped XDG_DATA_HOME for the save tests, so that tests
// running at the same time never share a file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include "support/TestFolders.h"

namespace save_test {

namespace fs = std::filesystem;

using test_support::TempDir;

using test_support::ScopedEnv;

using test_support::ScopedCwd;

inline std::vector<unsigned char> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& path, const void* data, size_t size)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace save_test
