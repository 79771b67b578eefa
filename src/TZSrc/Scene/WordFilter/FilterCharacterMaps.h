#pragma once
// The word filter's three fixed character maps, each an ordered table of (unit, unit)
// pairs with distinct keys:
//
//   KanaWidthMap        the half-width kana and punctuation that the kana rows of the input
//                       folding leave alone (and the half-width voiced mark, to U+0022)
//   PunctuationFoldMap  look-alike punctuation: middle dots, curly quotes, the ideographic
//                       space, the full-width yen sign
//   VoicedKanaMap       U, WA and WO with a voiced mark: VU, VA, VO
//
// The tables are constants, so they exist before any code runs and no thread ever sees
// them half filled; nothing writes them.
#include <cstddef>
#include <cstdint>

struct FilterCharacterPair {
    char16_t key;
    char16_t value;
};

class FilterCharacterMap {
public:
    template <std::size_t N>
    constexpr explicit FilterCharacterMap(const FilterCharacterPair (&pairs)[N]) : m_pairs(pairs), m_size(N)
    {
    }

    // True and the key's value in `value` when `unit` is a key; `value` is then written.
    bool Find(char16_t unit, char16_t* value) const;
    std::size_t size() const { return m_size; }
    const FilterCharacterPair* begin() const { return m_pairs; }
    const FilterCharacterPair* end() const { return m_pairs + m_size; }

private:
    const FilterCharacterPair* m_pairs;
    std::size_t m_size;
};

extern const FilterCharacterMap KanaWidthMap;
extern const FilterCharacterMap PunctuationFoldMap;
extern const FilterCharacterMap VoicedKanaMap;
