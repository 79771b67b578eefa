#pragma once
// The built test content set that a test process reads. Building it costs seconds, and ctest
// runs a process per suite, so a test run builds it once before any test starts
// (scripts/test-content: ctest's "TestContent.Build" fixture, scripts/test-whole) and names
// its folder in FERROLUNE_TEST_CONTENT. A binary started without that variable builds its
// own into a temporary folder, once per process. Nothing writes to the set: a test that
// changes files works on a copy of its own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "content/TestContent.h"
#include "support/SourcePaths.h"

namespace test_support {

struct TestContentSet {
    // The content folder; the generated sources it was built from are beside it, in
    // "<folder>.sources".
    std::filesystem::path folder;
    // Why there is none; empty when there is.
    std::string error;
};

inline const TestContentSet& SharedTestContent()
{
    namespace fs = std::filesystem;
    struct Built : TestContentSet {
        Built()
        {
            if (const char* shared = std::getenv("FERROLUNE_TEST_CONTENT"); shared != nullptr && *shared != '\0') {
                folder = shared;
                if (!fs::is_directory(folder))
                    error = "FERROLUNE_TEST_CONTENT names " + folder.string() +
                            ", which holds no content set (ctest and scripts/test-whole build it first)";
                return;
            }
            own = fs::temp_directory_path() / ("fl-test-content-" + std::to_string(getpid()));
            folder = own / "asset";
            const std::string source = SourceDir() + "/content/test/";
            if (!content_tools::BuildTestContent(source + "manifest.txt", source + "test.key", folder.string(), &error) &&
                error.empty())
                error = "the test content set could not be built";
        }
        // Removed by the process that built it, never by a forked child that ends.
        ~Built()
        {
            if (own.empty() || getpid() != builder)
                return;
            std::error_code ec;
            fs::remove_all(own, ec);
        }
        Built(const Built&) = delete;
        Built& operator=(const Built&) = delete;

        const pid_t builder = getpid();
        fs::path own;
    };
    static const Built content;
    return content;
}

} // namespace test_support
