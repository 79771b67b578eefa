/*
 * Tries candidate folders in a fixed order and stops at the first that exists, keeping a record of
 * each attempt. The lookups share one result object, which tryPlace fills, and
 * DescribeContentFolderSearch later turns it into text. Environment access is passed in as a
 * function, so a caller can substitute its own variables.
 */
#include "QXLib/File/QX_ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ProcessEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

ContentFolderSearch FindContentFolder(const std::string& dataOption, const EnvironmentLookup& environment,
                                      const std::string& binaryFolder)
{
    ContentFolderSearch search;
    // Calling an empty std::function would throw, so a missing lookup counts as every variable
    // being unset.
    auto env = [&](const char* name) { return environment ? environment(name) : std::string(); };
    auto tryPlace = [&](const std::string& folder, const std::string& origin) {
        search.searched.push_back(folder + " (" + origin + ")");
        // With an error code, a path that cannot be examined counts as no folder instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            search.found = true;
            search.folder = folder;
        }
        return search.found;
    };

    // A given folder that does not exist does not end the search; it stays listed and the next
    // place is tried.
    if (!dataOption.empty() && tryPlace(dataOption, "--data"))
        return search;
    const std::string fromEnv = env("FERROLUNE_DATA");
    if (!fromEnv.empty() && tryPlace(fromEnv, "FERROLUNE_DATA"))
        return search;
    if (!binaryFolder.empty() && tryPlace((fs::path(binaryFolder) / "asset").string(), "beside the program"))
        return search;

    std::string dataHome = env("XDG_DATA_HOME");
    std::string origin = "XDG_DATA_HOME";
    if (dataHome.empty() || fs::path(dataHome).is_relative()) {
        const std::string home = env("HOME");
        // HOME "/home/u" leads to "/home/u/.local/share/ferrolune/asset"; without HOME this place
        // is skipped and not listed.
        dataHome = home.empty() ? std::string() : (fs::path(home) / ".local" / "share").string();
        origin = "~/.local/share";
    }
    if (!dataHome.empty())
        tryPlace((fs::path(dataHome) / "ferrolune" / "asset").string(), origin);
    return search;
}

std::string DescribeContentFolderSearch(const ContentFolderSearch& search)
{
    if (search.found)
        return "content folder: " + search.folder + "\n";
    std::string text = "No content folder was found. Places searched:\n";
    for (const std::string& place : search.searched)
        text += "  " + place + "\n";
    text += "Give one with --data DIR or FERROLUNE_DATA.\n";
    return text;
}
