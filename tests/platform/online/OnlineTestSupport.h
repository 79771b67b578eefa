#pragma once
// Shared pieces of the online client tests: a private temporary folder and scoped
// environment variables.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include "support/TestFolders.h"

namespace online_test {

namespace fs = std::filesystem;

using test_support::TempDir;

using test_support::ScopedEnv;

} // namespace online_test
