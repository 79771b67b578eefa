#pragma once
// The word-list generator's reader of the banned-word sources (content/wordfilter).
//
// A source is UTF-8 text, one entry a line (LF or CR LF line ends, an optional byte-order
// mark at its start). A line that begins with '#' is a comment (it names the family that
// follows); a line that begins with the word "@variants" names the spelling patterns
// that the lines after it also get written in, until the next "@variants" line (one
// without names ends them):
//
//   kana-lookalike    ソ for ン, ツ for シ, ヅ or ヂ for ジ, ノレ for ル, and the reverse,
//                     at every position, singly and in combination
//   kana-mask         one kana letter masked by ○, ●, a capital O or a full stop
//   kana-separators   a low line, a full-width equals sign or a katakana middle dot
//                     in one gap between two letters, or in every gap
//   latin-digits      1 for i, 0 for o, @ for a, 3 for e, in every combination
//   latin-mask        one vowel masked by an asterisk
//   latin-separators  a hyphen, a full stop or a low line in one gap, or in every gap
//   accents           the accented letters written without their accents
//   hangul-jamo       every syllable written as its separate letters
//   hangul-mask       one syllable masked by a capital X
//
// (Spaces, width, letter case and katakana against hiragana need no variants: the check
// folds those away on both sides.) Masks, separators and digits leave phrases (entries
// with a space) alone, masks words of fewer than three letters and Latin separators words of
// fewer than four, since a mask in a two-letter word would refuse ordinary texts; kana
// separators take two-letter words. Every entry written, a variant as much as a line, must be 1 to
// 31 UTF-16 units long, hold no control unit and no symbol that the check removes from
// every text (it could never match), not begin or end with a space, and keep at least one
// unit, but not just a single ASCII letter or digit, in its normal form; a pattern may
// write at most 64 variants of one line. Anything else stops the reading with the file,
// the line and the reason. An entry already written is not written again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wordlist {

struct SourceError {
    std::string file;
    int line = 0;
    std::string reason;

    std::string Describe() const { return file + ":" + std::to_string(line) + ": " + reason; }
};

struct CompiledList {
    std::vector<std::u16string> entries;
    std::size_t variants = 0;   // entries written by a pattern
    std::size_t repeats = 0;    // lines and variants dropped as repeats
};

// Reads one source into `list` (appending; repeats of earlier sources are dropped too).
// False with `error` filled on the first fault; `list` may then hold part of the source.
bool ReadWordListSource(std::string_view text, const std::string& fileName, CompiledList* list,
                        SourceError* error);

// The C++ source of the program's table: kBannedWordCount and kBannedWordTexts.
std::string WriteBannedWordTable(const CompiledList& list);

} // namespace wordlist
