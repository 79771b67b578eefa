/*
 * Turns a text manifest into a folder of scrambled content files plus the key file that goes with
 * them. The manifest is read line by line: a "file" line stores one source file at once, while
 * "package", "entry" and "end" lines gather entries in a pending package that is built and stored
 * at its "end". Both routes finish in the same store step, which scrambles a copy of the bytes by
 * key and logical path and writes it under the stored name. The first error stops the run with a
 * message, and files written before it stay on disk.
 */
#include "content/ContentFolderWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "content/PackageWriter.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

// Returns false so that a caller can report and leave in one return statement; a null error
// pointer just drops the text.
bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// The file name of a stored name inside the content folder ("asset/" dropped).
std::string StoredFileName(std::string_view logicalPath)
{
    const std::string stored = AssetNameOf(logicalPath);
    // A stored name without a slash comes back whole, because npos + 1 wraps to 0.
    return stored.substr(stored.find('/') + 1);
}

bool EnsureFolder(const std::string& folder, std::string* error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Only the error code is tested: create_directories also returns false when the folder already
    // exists, which is fine here.
    if (ec)
        return Fail(error, "cannot create the folder \"" + folder + "\": " + ec.message());
    return true;
}

// Splits a manifest line into tokens; double quotes group a token with spaces.
bool Tokenise(const std::string& line, std::vector<std::string>& tokens, std::string* error)
{
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        // Skipping carriage returns as blanks lets a manifest with CR LF line ends parse like one
        // with LF.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A # starts a comment only where a token would begin, so a#b stays one token.
        if (i >= line.size() || line[i] == '#')
            break;
        std::string token;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return Fail(error, "unterminated quote");
            // The quotes are dropped and nothing inside is escaped: entry "my icon" a.bin gives
            // the three tokens entry, my icon and a.bin, and "" gives an empty token.
            token = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.push_back(line[i++]);
        }
        tokens.push_back(token);
    }
    return true;
}

// The package being gathered between its "package" and "end" lines; line keeps where it was
// opened, for the message about a missing "end".
struct PendingPackage {
    std::string logicalPath;
    PackageOptions options;
    bool checked = false;
    std::vector<PackageEntry> entries;
    int line = 0;
};

} // namespace

// Replaces the previous contents of bytes; an empty file succeeds and leaves the vector empty.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open \"" + path + "\"");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return Fail(error, "cannot read \"" + path + "\"");
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return Fail(error, "cannot create \"" + path + "\"");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // still reported.
    out.close();
    if (!out)
        return Fail(error, "cannot write \"" + path + "\"");
    return true;
}

// Works in place. The start index comes from the stored name, so the result depends on the logical
// path as well as the key, and bytes scrambled for one path must not be stored under another.
void ScrambleForStorage(std::vector<uint8_t>& bytes, const QX_ScrambleKey& key, std::string_view logicalPath)
{
    key.Apply(bytes.data(), bytes.size(), AssetStartIndex(AssetNameOf(logicalPath)));
}

bool WriteStoredFile(const std::string& folder, std::string_view logicalPath, const std::vector<uint8_t>& plain,
                     const QX_ScrambleKey& key, std::string* error)
{
    if (!EnsureFolder(folder, error))
        return false;
    // Scrambling works in place, so a copy keeps the caller's plain bytes unchanged.
    std::vector<uint8_t> bytes = plain;
    ScrambleForStorage(bytes, key, logicalPath);
    return WriteWholeFile((fs::path(folder) / StoredFileName(logicalPath)).string(), bytes, error);
}

// The key text is written as it is, without passing through the scrambling that stored files get.
bool WriteKeyFile(const std::string& folder, const QX_ScrambleKey& key, std::string* error)
{
    if (!EnsureFolder(folder, error))
        return false;
    const std::string text = "# Content key: 43 bytes as hexadecimal digits.\n" + key.ToText();
    return WriteWholeFile((fs::path(folder) / QX_ScrambleKey::kFileName).string(),
                          std::vector<uint8_t>(text.begin(), text.end()), error);
}

bool BuildContentFolder(std::string_view manifest, const std::string& sourceFolder, const std::string& outFolder,
                        const QX_ScrambleKey& key, std::string* error, std::vector<std::string>* written)
{
    // Naming the vector type selects the overload below; passing the string itself would call this
    // function again.
    return BuildContentFolder(manifest, std::vector<std::string>{sourceFolder}, outFolder, key, error, written);
}

bool BuildContentFolder(std::string_view manifest, const std::vector<std::string>& sourceFolders,
                        const std::string& outFolder, const QX_ScrambleKey& key, std::string* error,
                        std::vector<std::string>* written)
{
    std::istringstream lines{std::string(manifest)};
    std::string line;
    std::vector<std::string> tokens;
    PendingPackage package;
    bool inPackage = false;
    int number = 0;
    std::string reason;

    // Captures number by reference, so each message carries the line being handled at the time of
    // the call.
    auto lineError = [&](const std::string& text) { return Fail(error, "manifest line " + std::to_string(number) + ": " + text); };
    // The first source folder that holds the file (the first one when none does, so that
    // the error names it).
    auto source = [&](const std::string& file) {
        // Order is precedence: a file in an earlier folder hides one of the same name in a later
        // folder. A folder that cannot be examined counts as not holding the file.
        for (const std::string& folder : sourceFolders) {
            std::error_code ec;
            if (fs::exists(fs::path(folder) / file, ec))
                return (fs::path(folder) / file).string();
        }
        return (fs::path(sourceFolders.empty() ? std::string(".") : sourceFolders.front()) / file).string();
    };
    auto store = [&](const std::string& logicalPath, const std::vector<uint8_t>& plain) {
        if (!WriteStoredFile(outFolder, logicalPath, plain, key, &reason))
            return lineError(reason);
        // The listing gets its line only after the write succeeded, so it never names a file that
        // failed.
        if (written)
            written->push_back(StoredFileName(logicalPath) + "  " + logicalPath);
        return true;
    };

    // The folder and key file are written before the manifest is parsed, so they exist even when
    // its first line is wrong.
    if (!EnsureFolder(outFolder, error) || !WriteKeyFile(outFolder, key, error))
        return false;

    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, which keeps reported numbers equal to those in
        // a text editor.
        ++number;
        if (!Tokenise(line, tokens, &reason))
            return lineError(reason);
        if (tokens.empty())
            continue;
        const std::string& verb = tokens[0];
        if (verb == "file") {
            if (inPackage)
                return lineError("\"file\" inside a package (missing \"end\"?)");
            if (tokens.size() != 3)
                return lineError("expected: file <logical path> <source file>");
            std::vector<uint8_t> bytes;
            if (!ReadWholeFile(source(tokens[2]), bytes, &reason))
                return lineError(reason);
            if (!store(tokens[1], bytes))
                return false;
        } else if (verb == "package") {
            if (inPackage)
                return lineError("a package inside a package (missing \"end\"?)");
            if (tokens.size() < 2)
                return lineError("expected: package <logical path> [nonames] [names=N] [bcsm]");
            package = PendingPackage{};
            package.logicalPath = tokens[1];
            package.line = number;
            // Options may come in any order and start from the defaults of a fresh PendingPackage,
            // so nothing carries over from an earlier package. If names= is repeated, the last one
            // wins.
            for (size_t i = 2; i < tokens.size(); ++i) {
                const std::string& option = tokens[i];
                if (option == "nonames") {
                    package.options.names = false;
                } else if (option == "bcsm") {
                    package.checked = true;
                } else if (option.rfind("names=", 0) == 0) {
                    try {
                        // For names=32, substr(6) skips the six characters of the prefix and
                        // leaves 32.
                        const unsigned long n = std::stoul(option.substr(6));
                        if (n == 0 || n > 4096)
                            return lineError("name length must be 1 to 4096");
                        package.options.nameLength = uint32_t(n);
                    } catch (const std::exception&) {
                        // Reached when stoul throws, as for names= with no digits or a number too
                        // large for unsigned long.
                        return lineError("bad name length \"" + option + "\"");
                    }
                } else {
                    return lineError("unknown package option \"" + option + "\"");
                }
            }
            inPackage = true;
        } else if (verb == "entry") {
            if (!inPackage)
                return lineError("\"entry\" outside a package");
            // The count follows the open package's options: three tokens with names, two with
            // nonames. In both cases the source file is the last token, which is why the read
            // below uses tokens.back().
            const size_t expected = package.options.names ? 3 : 2;
            if (tokens.size() != expected)
                return lineError(package.options.names ? "expected: entry <name> <source file>"
                                                       : "expected: entry <source file> (the package has no names)");
            PackageEntry entry;
            if (package.options.names)
                entry.name = tokens[1];
            // Reading the data now rather than at "end" ties a missing source file to its own
            // entry line.
            if (!ReadWholeFile(source(tokens.back()), entry.data, &reason))
                return lineError(reason);
            package.entries.push_back(std::move(entry));
        } else if (verb == "end") {
            if (!inPackage)
                return lineError("\"end\" outside a package");
            std::vector<uint8_t> bytes;
            // Entries are handed over in manifest order. A failure here or in the store step is
            // reported with the number of the "end" line.
            if (!BuildPackage(package.entries, package.options, bytes, &reason))
                return lineError(reason);
            // The wrapper goes around the finished package and before storing, so it is scrambled
            // together with the contents.
            if (package.checked)
                bytes = WrapChecked(bytes);
            if (!store(package.logicalPath, bytes))
                return false;
            inPackage = false;
        } else {
            return lineError("unknown directive \"" + verb + "\"");
        }
    }
    if (inPackage)
        return Fail(error, "manifest line " + std::to_string(package.line) + ": package \"" + package.logicalPath +
                               "\" has no \"end\"");
    return true;
}

} // namespace content_tools
