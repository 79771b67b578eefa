#pragma once
// The word filter's normal form. A player's text and every banned word are compared only
// after both went through NormalizeFilterText, so that script, width, letter case and
// spacing cannot hide a word:
//
//   katakana A..N (U+30A2..U+30F3)      -> the hiragana at the same place (minus 0x60)
//   full-width U+FF01..U+FF5D           -> ASCII U+0021..U+007D, then lower case
//   the space class                     -> dropped
//   anything else                       -> lower case
//
// and each unit written then goes through FoldFilterCharacter (KanaWidthMap, then
// PunctuationFoldMap), whose result is final. The walk ends at NUL, LF or CR, and after
// `limit` input units (32 unless the caller says otherwise), dropped units included.
//
// Texts are UTF-16 units; surrogates are never paired. Everything here is a fixed table
// and arithmetic: nothing depends on the process's locale.
#include <cstddef>
#include <string>

// The units of a player's text that the word filter looks at by default.
constexpr std::size_t kFilterTextUnits = 32;

// NUL, LF or CR: where a text ends.
bool IsTextTerminator(char16_t unit);
// White space: U+0009..U+000D, U+0020, U+0085 and U+00A0, and above U+00FF the Unicode
// White_Space characters (U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsFilterSpace(char16_t unit);
// A..Z to a..z; every other unit, the Latin-1 capitals among them, stays.
char16_t LowerFilterCase(char16_t unit);
// KanaWidthMap, then PunctuationFoldMap, each consulted once.
void FoldFilterCharacter(char16_t& unit);
// The normal form of `text` (see above); at most `limit` units.
std::u16string NormalizeFilterText(std::u16string text, std::size_t limit = kFilterTextUnits);
