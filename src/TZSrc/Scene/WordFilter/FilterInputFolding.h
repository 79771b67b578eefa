#pragma once
// The two stages that prepare a player's text before its normal form is taken:
//
// StripFilterSymbols removes, in the caller's own buffer, the symbol characters of ten
// fixed ranges (number forms, arrows, enclosed and squared characters, miscellaneous
// symbols); this stripped text is what a caller keeps when the check accepts it.
//
// FoldFilterInput folds the check's private copy unit by unit: full-width ASCII forms to
// ASCII (case kept), half-width katakana to full-width, a half-width voiced or
// semi-voiced mark (and the ASCII quotation mark, read as a voiced mark) merged into the
// katakana before it, any other unit through FoldFilterCharacter; white space is removed.
//
// Both work in place on the first `length` units of their buffer, stop at a text end (NUL,
// LF, CR) or after `length` units, and never read or write a unit behind them. A removal
// moves every later unit of the window one place to the left, units behind the text end
// included, and writes NUL into the window's last unit.
#include <cstddef>

#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

// One of the ten symbol ranges: U+2153..U+2182, U+2190..U+219F, U+2460..U+24EF,
// U+2600..U+2613, U+261A..U+266F, U+3220..U+3243, U+3280..U+32CB, U+32D0..U+3376,
// U+337B..U+33DD, U+33E0..U+33FE.
bool IsFilterSymbol(char16_t unit);
void StripFilterSymbols(char16_t* text, std::size_t length = kFilterTextUnits);
void FoldFilterInput(char16_t* buffer, std::size_t length = kFilterTextUnits);

// The marks at `buffer[i]` (i >= 1) joined to the unit before it, which the same pass has
// already folded: either that unit takes the mark (KA to GA, HA to PA...) and the mark
// becomes a space for the pass to remove, or it stays and the mark becomes the spacing
// mark U+309B (voiced) or U+309C (semi-voiced).
void ApplyVoicedMark(char16_t* buffer, std::size_t i);
void ApplySemiVoicedMark(char16_t* buffer, std::size_t i);
