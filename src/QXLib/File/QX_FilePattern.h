#pragma once
// Directory searches by pattern for the file reader: a folder path whose last component
// may hold '*' (any run of characters) and '?' (exactly one character).
#include <string>
#include <string_view>
#include <vector>

#include "QXLib/File/QX_CFiler.h"

// Whether `name` matches the wildcard pattern (case-sensitive, byte by byte). "*.*"
// matches every name, with or without a dot, as desktop file searches do.
bool MatchFilePattern(std::string_view pattern, std::string_view name);

enum class FileSearchResult {
    Found,    // at least one entry matched
    NoMatch,  // the folder holds no matching entry, or does not exist
    Error,    // the folder could not be read to the end
};

// The entries (files and folders; "." and ".." are never listed) of the pattern's folder
// whose names match its last component, sorted by name. A wildcard in the folder part
// matches nothing. Names are cut to 255 bytes.
FileSearchResult FindFileEntries(const std::string& pattern, std::vector<QX_FileFindEntry>& entries);
