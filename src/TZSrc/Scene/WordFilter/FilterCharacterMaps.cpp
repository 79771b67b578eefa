#include "TZSrc/Scene/WordFilter/FilterCharacterMaps.h"

namespace {

// Ascending keys. No replacement here is a key of PunctuationFoldMap, so a unit folded by
// this map is never folded a second time.
constexpr FilterCharacterPair kKanaWidthPairs[] = {
    {0xFF61, 0x3002},   // half-width ideographic full stop
    {0xFF62, 0x300C},   // half-width left corner bracket
    {0xFF63, 0x300D},   // half-width right corner bracket
    {0xFF64, 0x3001},   // half-width ideographic comma
    {0xFF66, 0x30F2},   // half-width WO
    {0xFF6F, 0x30C3},   // half-width small TU
    {0xFF70, 0x30FC},   // half-width prolonged sound mark
    {0xFF9C, 0x30EF},   // half-width WA
    {0xFF9D, 0x30F3},   // half-width N
    {0xFF9E, 0x0022},   // half-width voiced mark: the quotation mark the folding reads as one
};

constexpr FilterCharacterPair kPunctuationFoldPairs[] = {
    {0x00B7, 0xFF65},   // middle dot: the half-width katakana middle dot
    {0x2018, 0x0060},   // left single quotation mark: grave accent
    {0x2019, 0x0027},   // right single quotation mark: apostrophe
    {0x201D, 0x0022},   // right double quotation mark: quotation mark
    {0x3000, 0x0020},   // ideographic space: space
    {0x30FB, 0xFF65},   // katakana middle dot: the half-width one
    {0xFFE5, 0x005C},   // full-width yen sign: reverse solidus
};

constexpr FilterCharacterPair kVoicedKanaPairs[] = {
    {0x30A6, 0x30F4},   // U: VU
    {0x30EF, 0x30F7},   // WA: VA
    {0x30F2, 0x30FA},   // WO: VO
};

} // namespace

bool FilterCharacterMap::Find(char16_t unit, char16_t* value) const
{
    for (const FilterCharacterPair& pair : *this) {
        if (pair.key == unit) {
            *value = pair.value;
            return true;
        }
        if (pair.key > unit)
            break;
    }
    return false;
}

constinit const FilterCharacterMap KanaWidthMap(kKanaWidthPairs);
constinit const FilterCharacterMap PunctuationFoldMap(kPunctuationFoldPairs);
constinit const FilterCharacterMap VoicedKanaMap(kVoicedKanaPairs);
