/*
 * Builds per-user folder paths and joins path text, without touching the disk. The folder lookups
 * go through one environment reader that treats a relative value as unset, so an empty string
 * means no usable folder and callers must check for it.
 */
#include "platform/Paths.h"

#include <cstdlib>

namespace plat {

namespace {

std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

} // namespace

std::string Paths::DataHome()
{
    std::string xdg = AbsoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty())
        return xdg;
    std::string home = AbsoluteEnv("HOME");
    if (home.empty())
        return {};
    return Join(home, ".local/share");
}

std::string Paths::CacheHome()
{
    std::string xdg = AbsoluteEnv("XDG_CACHE_HOME");
    if (!xdg.empty())
        return xdg;
    std::string home = AbsoluteEnv("HOME");
    if (home.empty())
        return {};
    return Join(home, ".cache");
}

std::string Paths::AppDataFolder()
{
    return DataHome();
}

std::string Paths::ToNativeSeparators(std::string_view path)
{
    std::string out(path);
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

// At most one separator is added or dropped at the seam: "/a" and "b" give "/a/b", and so do "/a/"
// and "/b". An empty folder or name adds none.
std::string Paths::Join(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '/' && !name.empty() && name.front() != '/')
        out += '/';
    else if (!out.empty() && out.back() == '/' && !name.empty() && name.front() == '/')
        name.remove_prefix(1);
    out += name;
    return out;
}

} // namespace plat
