#pragma once
// The banned-word list: the texts that a player's text may not contain, each a wide
// string of its own, stored exactly as supplied (not normalised; the check derives each
// entry's normal form anew).
//
// The program's list is made from the constant table that the word-list generator
// (tools/wordfilter) writes from content/wordfilter at build time: kBannedWordCount texts
// of 1 to 31 units, none empty, none holding a control unit, none beginning or ending
// with a space, none whose normal form is empty or a single ASCII letter or digit. It is
// built by the first check in the process, under the thread-safe one-time initialisation
// of a function-local static: a second first caller waits for the build, a build that
// fails (an entry that cannot be allocated) destroys what it made, last made first, and
// leaves the list unbuilt so that the next check builds it again from entry 0. At exit
// the entries are destroyed from the last to the first.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The generated table (tools/wordfilter writes its definition).
extern const std::size_t kBannedWordCount;
extern const std::u16string_view kBannedWordTexts[];

class BannedWordList {
public:
    // Copies every text into an entry of its own, in order. Calls the build hook (if one is
    // installed) before each entry; whatever it throws leaves with the entries made so far
    // destroyed in reverse order.
    explicit BannedWordList(std::span<const std::u16string_view> texts);
    ~BannedWordList();
    BannedWordList(const BannedWordList&) = delete;
    BannedWordList& operator=(const BannedWordList&) = delete;

    std::size_t size() const { return m_entries.size(); }
    const std::u16string& operator[](std::size_t index) const { return m_entries[index]; }

private:
    void DestroyEntries();

    std::vector<std::u16string> m_entries;
};

// The program's list, built on first use (see above).
const BannedWordList& GetBannedWordList();
// The generated table as a span.
std::span<const std::u16string_view> ProgramBannedWordTexts();

// Test seam: called with the index of each entry before it is made, on the building
// thread. Null (the default) calls nothing. Tests put the previous hook back.
using BannedWordBuildHook = void (*)(std::size_t index);
BannedWordBuildHook SetBannedWordBuildHook(BannedWordBuildHook hook);
