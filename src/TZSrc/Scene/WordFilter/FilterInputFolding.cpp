#include "TZSrc/Scene/WordFilter/FilterInputFolding.h"

#include <algorithm>

#include "TZSrc/Scene/WordFilter/FilterCharacterMaps.h"

namespace {

struct UnitRange {
    char16_t first;
    char16_t last;
};

constexpr UnitRange kSymbolRanges[] = {
    {0x2153, 0x2182},   // Number Forms: vulgar fractions, Roman numerals
    {0x2190, 0x219F},   // Arrows
    {0x2460, 0x24EF},   // Enclosed Alphanumerics
    {0x2600, 0x2613},   // Miscellaneous Symbols: suns to saltire (stars among them)
    {0x261A, 0x266F},   // Miscellaneous Symbols: pointing hands to music sharp (hearts among them)
    {0x3220, 0x3243},   // parenthesised ideographs
    {0x3280, 0x32CB},   // circled ideographs and numbers, telegraph months
    {0x32D0, 0x3376},   // circled katakana, squared katakana words, telegraph hours, squares
    {0x337B, 0x33DD},   // squared era names and units
    {0x33E0, 0x33FE},   // telegraph days
};

// One row of the half-width katakana folding: units first..last become
// target + step * k (k = unit - first), plus one from k == bumpFrom on (the TA row steps
// over the small TU).
struct KanaRow {
    char16_t first;
    char16_t last;
    char16_t target;
    int step;
    int bumpFrom;
};

constexpr int kNoBump = 99;
constexpr KanaRow kKanaRows[] = {
    {0xFF71, 0xFF75, 0x30A2, 2, kNoBump},   // A I U E O
    {0xFF67, 0xFF6B, 0x30A1, 2, kNoBump},   // small A to small O
    {0xFF76, 0xFF7A, 0x30AB, 2, kNoBump},   // KA to KO
    {0xFF7B, 0xFF7F, 0x30B5, 2, kNoBump},   // SA to SO
    {0xFF80, 0xFF84, 0x30BF, 2, 2},         // TA TI TU TE TO
    {0xFF85, 0xFF89, 0x30CA, 1, kNoBump},   // NA to NO
    {0xFF8A, 0xFF8E, 0x30CF, 3, kNoBump},   // HA to HO
    {0xFF8F, 0xFF93, 0x30DE, 1, kNoBump},   // MA to MO
    {0xFF94, 0xFF96, 0x30E4, 2, kNoBump},   // YA YU YO
    {0xFF6C, 0xFF6E, 0x30E3, 2, kNoBump},   // small YA YU YO
    {0xFF97, 0xFF9B, 0x30E9, 1, kNoBump},   // RA to RO
};

constexpr char16_t kHalfWidthVoicedMark = 0xFF9E;
constexpr char16_t kHalfWidthSemiVoicedMark = 0xFF9F;
constexpr char16_t kSpacingVoicedMark = 0x309B;
constexpr char16_t kSpacingSemiVoicedMark = 0x309C;
constexpr char16_t kSmallTu = 0x30C3;

bool In(char16_t u, char16_t first, char16_t last) { return u >= first && u <= last; }

// Unit i leaves the window: the rest closes up and the last unit becomes NUL.
void RemoveAt(char16_t* buffer, std::size_t i, std::size_t length)
{
    std::copy(buffer + i + 1, buffer + length, buffer + i);
    buffer[length - 1] = u'\0';
}

char16_t Plus(char16_t u, int n) { return static_cast<char16_t>(u + n); }

} // namespace

bool IsFilterSymbol(char16_t unit)
{
    return std::any_of(std::begin(kSymbolRanges), std::end(kSymbolRanges),
                       [unit](const UnitRange& r) { return In(unit, r.first, r.last); });
}

void StripFilterSymbols(char16_t* text, std::size_t length)
{
    std::size_t i = 0;
    while (i < length && !IsTextTerminator(text[i])) {
        if (IsFilterSymbol(text[i]))
            RemoveAt(text, i, length);   // the unit that moved in is looked at next
        else
            ++i;
    }
}

void ApplyVoicedMark(char16_t* buffer, std::size_t i)
{
    char16_t& p = buffer[i - 1];
    char16_t& mark = buffer[i];
    char16_t voiced = 0;
    if (In(p, 0x30AB, 0x30B3) || In(p, 0x30B5, 0x30BD)) {
        // KA..KO and SA..SO: the odd units take the mark, the even ones are voiced already.
        if (p % 2 == 1)
            p = Plus(p, 1);
    } else if (In(p, 0x30BF, 0x30C8)) {
        // TA..TO with the small TU in the middle: the parity flips after it.
        if (p != kSmallTu) {
            const char16_t base = p < kSmallTu ? 0x30BF : 0x30C0;
            if ((p - base) % 2 == 0)
                p = Plus(p, 1);
        }
    } else if (In(p, 0x30CF, 0x30DB)) {
        // HA..HO in steps of three: plain, voiced, semi-voiced.
        if ((p - 0x30CF) % 3 == 0)
            p = Plus(p, 1);
    } else if (VoicedKanaMap.Find(p, &voiced)) {
        p = voiced;
    } else {
        mark = kSpacingVoicedMark;
        return;
    }
    mark = u' ';
}

void ApplySemiVoicedMark(char16_t* buffer, std::size_t i)
{
    char16_t& p = buffer[i - 1];
    char16_t& mark = buffer[i];
    if (In(p, 0x30CF, 0x30DB)) {
        if ((p - 0x30CF) % 3 == 0)
            p = Plus(p, 2);
        mark = u' ';
    } else {
        mark = kSpacingSemiVoicedMark;
    }
}

void FoldFilterInput(char16_t* buffer, std::size_t length)
{
    std::size_t i = 0;
    while (i < length && !IsTextTerminator(buffer[i])) {
        const char16_t u = buffer[i];
        const KanaRow* row = std::find_if(std::begin(kKanaRows), std::end(kKanaRows),
                                          [u](const KanaRow& r) { return In(u, r.first, r.last); });
        if (In(u, 0xFF01, 0xFF5D)) {
            buffer[i] = static_cast<char16_t>(u - 0xFEE0);
        } else if (row != std::end(kKanaRows)) {
            const int k = u - row->first;
            buffer[i] = Plus(row->target, row->step * k + (k >= row->bumpFrom ? 1 : 0));
        } else if (u == u'"' || u == kHalfWidthVoicedMark) {
            if (i == 0)
                buffer[i] = u' ';
            else
                ApplyVoicedMark(buffer, i);
        } else if (u == kHalfWidthSemiVoicedMark) {
            if (i == 0)
                buffer[i] = u' ';
            else
                ApplySemiVoicedMark(buffer, i);
        } else {
            FoldFilterCharacter(buffer[i]);
        }
        if (IsFilterSpace(buffer[i]))
            RemoveAt(buffer, i, length);   // the unit that moved in is folded next
        else
            ++i;
    }
}
