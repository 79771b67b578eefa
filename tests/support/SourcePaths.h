#pragma once
// Where the tests, tools and benchmarks find the checked-out tree and the programs of their
// build. The paths are compiled into one file that the build generates (library
// fl_test_paths), never into the sources that read them: an object that carried its folder
// would differ between two clones of the same commit, and the second clone would miss the
// compiler cache for every one of them.
#include <string>

namespace test_support {

// The root of the source tree this build was configured from ("content/test/...",
// "tests/.../reference" are read below it).
const std::string& SourceDir();

// The game binary of this build (the end-to-end tests start it). A constant: safe to call
// between fork and exec.
const char* GameBinary();

// The word-list generator of this build (ferrolune-wordlist).
const char* WordListTool();

// The save folder writer of this build (ferrolune-save).
const char* SaveTool();

}  // namespace test_support
