#pragma once
// Settings files in the desktop profile format:
//
//   [Section]
//   key=value
//
// with the profile functions' rules: section and key names match without regard to ASCII
// case, the first matching section and key win, blanks around names and values are
// ignored, a value in matching single or double quotes loses them, lines starting with
// ';' are comments. A write changes or adds one line and keeps the rest of the file as it
// was; it goes to the temporary file "<name>.tmp" beside it (one fixed name, so a write cut
// short leaves at most that one behind, which the next write reuses), flushed to the disk,
// which then replaces the original: a failed write never leaves half a file behind.
//
// A settings file is small; one above kMostFileBytes is not read (its keys read as their
// defaults) and never written over.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Ini {
public:
    // ---- a document in memory ----
    Ini() = default;
    explicit Ini(std::string_view text);

    // The value of the key in the section, or nothing when either is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the key's line, or adds the key at the end of its section, or adds the
    // section at the end of the document. False (nothing changed) when a name or the value
    // holds a line break, a key holds '=' or is empty, or a section name holds ']'.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // The document as text; lines end as the first line of the original did ("\n" for a
    // new document), and the text ends with a line end.
    std::string Text() const;
    // The key's text as the profile functions give it: cut at a NUL and to bufferSize - 1
    // characters; `def` when the section or key is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def,
                           size_t bufferSize = 256) const;
    // The key's text read as a number (see GetUInt); `def` when missing or empty.
    uint32_t ReadUInt(std::string_view section, std::string_view key, uint32_t def) const;

    // ---- the file as a whole ----
    static constexpr size_t kMostFileBytes = size_t(1) << 20;
    enum class FileState : uint8_t {
        Read,         // read and parsed
        Missing,      // no file: an empty document
        TooLarge,     // above the limit: not read, an empty document
        Unreadable,   // a folder, a FIFO or a device, or refused by the system: an empty document
    };
    // Reads and parses the file into `out` (only a regular file is opened, never by waiting
    // on it). For TooLarge and Unreadable, `why` (when given) says what, to follow the
    // file's name in a message.
    static FileState Load(const std::string& path, Ini& out, std::string* why = nullptr,
                          size_t limit = kMostFileBytes);
    // Writes the document as the file's whole content through "<path>.tmp" (flushed, then
    // renamed over the file). False when it fails; the file is then unchanged and the
    // temporary removed.
    static bool Save(const std::string& path, const Ini& doc);
    // The temporary name Save writes first.
    static std::string TemporaryPathOf(const std::string& path) { return path + ".tmp"; }

    // ---- the profile functions over a file ----

    // The key's text cut to bufferSize - 1 characters (and at a NUL), or `def` when the
    // file, section or key is missing or the file cannot be read.
    static std::string GetString(const std::string& path, std::string_view section, std::string_view key,
                                 std::string_view def, size_t bufferSize = 256);
    // The key's text read as a number: blanks, an optional sign, then decimal digits or
    // "0x" and hexadecimal digits, stopping at the first other character (no digits give
    // 0); the result wraps to 32 bits, so "-1" reads as 0xFFFFFFFF. `def` when the key is
    // missing or empty.
    static uint32_t GetUInt(const std::string& path, std::string_view section, std::string_view key, uint32_t def);
    // Writes one key (creating the file when needed). False when the file exists but
    // cannot be read or is too large, the value is refused (see Set), or the write or
    // replace fails; the file is then unchanged. A value it already holds writes nothing.
    static bool WriteString(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value);

private:
    struct Line {
        std::string raw;       // as in the file, without the line end
        int kind = 0;          // 0 other, 1 section header, 2 key
        std::string name;      // section or key name, trimmed
        std::string value;     // key value, trimmed and unquoted
    };
    static Line Classify(std::string raw, bool first);
    // Index of the first header of the section, or -1.
    int FindSection(std::string_view section) const;

    std::vector<Line> lines_;
    std::string eol_ = "\n";
};

} // namespace plat
