/*
 * Draws random names until create_directory reports a newly made folder, so an existing one is
 * never adopted; the destructor deletes the tree, ignoring filesystem errors.
 */
#include "support/TestFolders.h"

#include <random>
#include <system_error>

namespace test_support {

TempDir::TempDir(const std::string& prefix)
{
    std::random_device seed;
    std::mt19937_64 rng(seed());
    for (;;) {
        path_ = fs::temp_directory_path() / (prefix + std::to_string(rng()));
        if (fs::create_directory(path_))
            break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace test_support
