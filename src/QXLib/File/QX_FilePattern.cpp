/*
 * Lists a folder through a wildcard filter. FindFileEntries splits the pattern at its last slash,
 * walks that one folder without descending, keeps the names MatchFilePattern accepts and converts
 * their times with ToFileTime. Filesystem calls that take an error code are used, so that a failed
 * open, walk or entry query becomes a result or a zero field.
 */
#include "QXLib/File/QX_FilePattern.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool MatchFilePattern(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*")
        return true;
    // Greedy match with one back-tracking point: linear in practice for file names.
    size_t p = 0, n = 0;
    // Position of the latest '*' and the name index where its run ends. On a mismatch the run
    // grows by one and matching restarts after the star: for "a*bc" and "abbc", 'c' fails against
    // the second 'b', the run becomes "b", and "bc" then matches.
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 116444736000000000ull;

// One second after 1970 began gives 10000000 + 116444736000000000 = 116444736010000000. Times
// before 1601 become 0, as the unsigned result would otherwise wrap to a huge value.
uint64_t ToFileTime(fs::file_time_type time)
{
    const auto sys = fs::file_time_type::clock::to_sys(time);
    const auto units = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
        sys.time_since_epoch());
    const int64_t count = units.count();
    if (count < -int64_t(kFileTimeEpochOffset))
        return 0;
    return uint64_t(count + int64_t(kFileTimeEpochOffset));
}

} // namespace

FileSearchResult FindFileEntries(const std::string& pattern, std::vector<QX_FileFindEntry>& entries)
{
    entries.clear();
    const size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : pattern.substr(0, slash));
    const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (namePattern.empty() || folder.find_first_of("*?") != std::string::npos)
        return FileSearchResult::NoMatch;

    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return FileSearchResult::NoMatch;
    // A failed increment makes the iterator equal to the end, so ec must be tested after the loop
    // to tell an error from a finished walk. In that case the entries gathered so far remain,
    // unsorted.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!MatchFilePattern(namePattern, name))
            continue;
        QX_FileFindEntry entry;
        // The array starts zeroed and its last byte is not written, so a cut name is still
        // terminated.
        std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
        // Kept apart from ec: an entry that vanishes during the walk loses its size or time, but
        // the walk goes on. Folders keep size 0.
        std::error_code entryError;
        if (it->is_regular_file(entryError)) {
            const uintmax_t size = it->file_size(entryError);
            entry.size = entryError ? 0 : uint64_t(size);
        }
        const fs::file_time_type written = it->last_write_time(entryError);
        entry.creationTime = entryError ? 0 : ToFileTime(written);
        entries.push_back(entry);
    }
    if (ec)
        return FileSearchResult::Error;
    // Directory order is unspecified; sorting by bytes gives callers a repeatable order.
    std::sort(entries.begin(), entries.end(),
              [](const QX_FileFindEntry& a, const QX_FileFindEntry& b) { return std::strcmp(a.name, b.name) < 0; });
    return entries.empty() ? FileSearchResult::NoMatch : FileSearchResult::Found;
}
