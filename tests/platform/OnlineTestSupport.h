#pragma once
// Shared pieces of the online client tests: a private temporary folder and scoped
// environment variables.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace online_test {

namespace fs = std::filesystem;

// A folder of its own under the system temporary folder, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::random_device seed;
        std::mt19937_64 rng(seed());
        for (;;) {
            path_ = fs::temp_directory_path() / ("ferrolune-online-" + std::to_string(rng()));
            if (fs::create_directory(path_))
                break;
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    fs::path path_;
};

// Sets (or unsets, with nullopt) an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace online_test
