#pragma once
// Scoped pieces of a test's surroundings: a private temporary folder, an environment
// variable and the working folder, each put back as it was when the scope ends, so that
// tests running at the same time or shuffled never see each other's files or settings.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

namespace fs = std::filesystem;

// A folder of its own under the system temporary folder, removed with everything in it.
class TempDir {
public:
    // (Defined in TestFolders.cpp: the random name needs <random>, too heavy a header for the
    // hundreds of test sources that include this one.)
    explicit TempDir(const std::string& prefix = "ferrolune-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Sets an environment variable for a scope (nullptr or nullopt unsets it) and restores it
// after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ScopedEnv(const char* name, const std::optional<std::string>& value)
        : ScopedEnv(name, value ? value->c_str() : nullptr)
    {
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Switches the working folder for a scope (fatal reports write "assert.txt" there).
class ScopedCwd {
public:
    explicit ScopedCwd(const fs::path& to) : old_(fs::current_path()) { fs::current_path(to); }
    ~ScopedCwd()
    {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    fs::path old_;
};

// A private temporary folder made the working folder for a scope: what the code under test
// writes into the working folder ("assert.txt", reports) lands there. The previous working
// folder is back, and the folder gone, when the scope ends.
class PrivateWorkingFolder {
public:
    explicit PrivateWorkingFolder(const std::string& prefix = "ferrolune-test-") : dir_(prefix), cwd_(dir_.Path()) {}
    PrivateWorkingFolder(const PrivateWorkingFolder&) = delete;
    PrivateWorkingFolder& operator=(const PrivateWorkingFolder&) = delete;

    const fs::path& Path() const { return dir_.Path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

private:
    TempDir dir_;     // made first, removed last
    ScopedCwd cwd_;
};

} // namespace test_support
