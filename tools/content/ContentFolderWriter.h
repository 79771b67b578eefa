#pragma once
// Writes a content folder as the game reads it: every file under its stored name
// ("<md5 of the lower-cased logical path>.bin"), scrambled with the content key, and the
// key file beside them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QX_ScrambleKey;

namespace content_tools {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* error);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// Scrambles plain bytes the way the reader undoes them for a whole-file read: byte i
// with key[(start index + i) mod 43], the start index taken from the stored name.
void ScrambleForStorage(std::vector<uint8_t>& bytes, const QX_ScrambleKey& key, std::string_view logicalPath);

// Writes `plain` scrambled into `folder` under the stored name of `logicalPath`. The
// folder is created when missing.
bool WriteStoredFile(const std::string& folder, std::string_view logicalPath, const std::vector<uint8_t>& plain,
                     const QX_ScrambleKey& key, std::string* error);

// Writes the key file ("content.key") into `folder`.
bool WriteKeyFile(const std::string& folder, const QX_ScrambleKey& key, std::string* error);

// Builds a content folder from a manifest (see docs/content.md):
//   # comment
//   file <logical path> <source file>
//   package <logical path> [nonames] [names=N] [bcsm]
//     entry <name> <source file>      (one token, the source file, for nameless packages)
//   end
// Source files are relative to `sourceFolder`. Tokens holding spaces are written in
// double quotes. `written` (when given) receives one line per stored file.
bool BuildContentFolder(std::string_view manifest, const std::string& sourceFolder, const std::string& outFolder,
                        const QX_ScrambleKey& key, std::string* error, std::vector<std::string>* written = nullptr);
// The same with several source folders: a source file is taken from the first folder that
// holds it (hand-written sources beside generated ones).
bool BuildContentFolder(std::string_view manifest, const std::vector<std::string>& sourceFolders,
                        const std::string& outFolder, const QX_ScrambleKey& key, std::string* error,
                        std::vector<std::string>* written = nullptr);

} // namespace content_tools
