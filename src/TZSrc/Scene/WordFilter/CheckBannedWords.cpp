/*
 * Judges a text by stripping symbols from the caller's buffer, then folding and normalising a
 * private copy and searching it for the list's entries. The two-argument call uses the program's
 * list; the other takes its list from `source`.
 */
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"

#include <string>

#include "TZSrc/Scene/WordFilter/BannedWordList.h"
#include "TZSrc/Scene/WordFilter/FilterInputFolding.h"

namespace {

bool HoldsLineEnd(const char16_t* text, std::size_t length)
{
    for (std::size_t i = 0; i < length && text[i] != u'\0'; ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return true;
    return false;
}

} // namespace

int32_t CheckBannedWords(char16_t* text, std::size_t length) { return CheckBannedWords(text, length, &GetBannedWordList); }

int32_t CheckBannedWords(char16_t* text, std::size_t length, BannedWordListSource source)
{
    const BannedWordList& list = source();
    StripFilterSymbols(text, length);
    if (HoldsLineEnd(text, length))
        return 0;

    std::u16string work(text, length);
    FoldFilterInput(work.data(), length);
    // Units behind the first NUL are cut off; without a NUL, find gives npos and the whole copy is
    // used.
    const std::size_t end = work.find(u'\0');
    if (length == 0 || end == 0)
        return 0;
    const std::u16string input =
        NormalizeFilterText(end == std::u16string::npos ? std::move(work) : work.substr(0, end), length);

    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::u16string& entry = list[k];
        // A match anywhere is enough: a normalised input "xaby" is refused by an entry "ab".
        if (input.find(entry) != std::u16string::npos)
            return 0;
        if (input.find(NormalizeFilterText(entry)) != std::u16string::npos)
            return 0;
    }
    return 1;
}
