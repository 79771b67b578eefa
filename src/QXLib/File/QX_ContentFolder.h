#pragma once
// Finding the content folder: the folder that holds the stored content files
// ("<hex>.bin") and the key file ("content.key").
#include <functional>
#include <string>
#include <vector>

struct ContentFolderSearch {
    bool found = false;
    std::string folder;                 // the folder found (when found)
    std::vector<std::string> searched;  // each place looked at, in order, with its origin
};

// Reads an environment variable; an empty answer counts as unset.
using EnvironmentLookup = std::function<std::string(const std::string& name)>;

// The process environment (std::getenv).
std::string ProcessEnvironment(const std::string& name);

// Looks, in this order, for an existing folder:
//   1. `dataOption` (the command line's "--data DIR"), when not empty;
//   2. $FERROLUNE_DATA, when set;
//   3. "asset" beside the binary (`binaryFolder`), when that folder is known;
//   4. $XDG_DATA_HOME/ferrolune/asset, with XDG_DATA_HOME defaulting to ~/.local/share
//      (a relative XDG_DATA_HOME is ignored, as the base-directory rules say).
// The first existing folder wins. When none exists, `found` is false and `searched`
// lists every place looked at.
ContentFolderSearch FindContentFolder(const std::string& dataOption, const EnvironmentLookup& environment,
                                      const std::string& binaryFolder);

// The message shown when no content folder exists: the places searched, one a line.
std::string DescribeContentFolderSearch(const ContentFolderSearch& search);
