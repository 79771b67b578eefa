#pragma once
// Stored names of content files. Game code names content by logical paths beginning
// "data/"; on disk each file lives in the content folder under the MD5 digest of its
// lower-cased path, and its bytes are scrambled (see QX_ScrambleKey).
#include <cstdint>
#include <string>
#include <string_view>

// "asset/" + the 32 lower-case hex digits of the MD5 of the path (every '\' turned into
// '/', ASCII letters lower-cased, all else unchanged) + ".bin": 42 characters.
std::string AssetNameOf(std::string_view logicalPath);

// The key position a file's bytes start at: byte 7 of the MD5 of the 32 hex digits of
// its stored name (the name without "asset/" and ".bin"). A name not of the stored
// shape is hashed as it is.
uint32_t AssetStartIndex(std::string_view storedName);

// The content folder that stored names live in ("asset/<hex>.bin" is
// "<content folder>/<hex>.bin"). Defaults to "asset" in the working directory. Set once at
// start-up, before the file reader serves requests.
void SetContentFolder(const std::string& folder);
const std::string& GetContentFolder();

// The file system path of a stored name inside the content folder. A name that does not
// begin with "asset/" is placed inside the folder as it is.
std::string ResolveStoredName(std::string_view storedName);
