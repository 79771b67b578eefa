/*
 * Turns logical content paths into stored names, and stored names into file system paths and key
 * positions. AssetNameOf folds and hashes a path; its result feeds ResolveStoredName for the place
 * on disk and AssetStartIndex for the start position. The folder string is the only state they
 * share.
 */
#include "QXLib/File/QX_AssetName.h"

#include "platform/Md5.h"

namespace {

constexpr std::string_view kStoredPrefix = "asset/";
constexpr std::string_view kStoredSuffix = ".bin";

std::string& ContentFolder()
{
    static std::string folder = "asset";
    return folder;
}

} // namespace

std::string AssetNameOf(std::string_view logicalPath)
{
    // Logical paths are short: fold into a stack buffer when possible.
    char local[256];
    // Declared outside the branch because folded may point into it until the digest is taken.
    std::string heap;
    char* folded = local;
    // No terminator is stored, so a path of exactly 256 characters still fits the stack buffer.
    if (logicalPath.size() > sizeof local) {
        heap.resize(logicalPath.size());
        folded = heap.data();
    }
    for (size_t i = 0; i < logicalPath.size(); ++i) {
        char c = logicalPath[i];
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        folded[i] = c;
    }
    const plat::md5::Digest digest = plat::md5::Compute(folded, logicalPath.size());

    std::string name;
    name.reserve(kStoredPrefix.size() + 32 + kStoredSuffix.size());
    name.append(kStoredPrefix);
    char hex[32];
    plat::md5::ToHex(digest, hex);
    name.append(hex, sizeof hex);
    name.append(kStoredSuffix);
    return name;
}

uint32_t AssetStartIndex(std::string_view storedName)
{
    std::string_view digits = storedName;
    // The length test keeps prefix and suffix from overlapping: 6 + 4 characters are the minimum,
    // and a 42-character name leaves 32 digits.
    if (digits.size() >= kStoredPrefix.size() + kStoredSuffix.size() && digits.substr(0, kStoredPrefix.size()) == kStoredPrefix &&
        digits.substr(digits.size() - kStoredSuffix.size()) == kStoredSuffix)
        digits = digits.substr(kStoredPrefix.size(), digits.size() - kStoredPrefix.size() - kStoredSuffix.size());
    const plat::md5::Digest digest = plat::md5::Compute(digits.data(), digits.size());
    return digest[7];
}

void SetContentFolder(const std::string& folder) { ContentFolder() = folder; }

const std::string& GetContentFolder() { return ContentFolder(); }

std::string ResolveStoredName(std::string_view storedName)
{
    if (storedName.substr(0, kStoredPrefix.size()) == kStoredPrefix)
        storedName.remove_prefix(kStoredPrefix.size());
    std::string path = ContentFolder();
    // An empty folder gets no slash, since one would make the path absolute.
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    path.append(storedName);
    return path;
}
