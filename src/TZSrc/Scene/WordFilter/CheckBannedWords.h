#pragma once
// The banned-word check: may a text that a player typed (a name, a room's text, a team's
// text) be used? 1 yes, 0 no; it never says which word it found or where.
//
// One call:
//   1. obtains the banned-word list, building it on the first call in the process (before
//      the text is looked at, so a build that fails leaves the text as it was);
//   2. removes the symbol characters from the caller's buffer (StripFilterSymbols); the
//      caller keeps that whatever the answer;
//   3. refuses a text that still holds LF or CR before its NUL: the caller keeps the whole
//      buffer, so a line end would hide the rest of the text from the check;
//   4. folds a private copy (FoldFilterInput); nothing left is a refusal;
//   5. takes the copy's normal form (NormalizeFilterText) and searches it for every entry,
//      first as stored, then in the entry's own normal form; the first found refuses.
//
// The check works on the first `length` units of the buffer (32 by default; a caller that
// keeps a longer text passes its length so that all of it is examined and a removal
// closes up within all of it), reads and writes nothing behind them, and needs no
// terminator among them. It keeps no state but the list and takes no lock: callers run it
// on worker threads of their own, each on a buffer of its own. A wide string it builds can
// fail to allocate; the failure leaves the check (the buffer then has lost its symbols).
#include <cstddef>
#include <cstdint>

#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

class BannedWordList;

int32_t CheckBannedWords(char16_t* text, std::size_t length = kFilterTextUnits);
// The same against the list that `list` answers (its first call is step 1): tests give
// lists of their own.
using BannedWordListSource = const BannedWordList& (*)();
int32_t CheckBannedWords(char16_t* text, std::size_t length, BannedWordListSource list);
