/*
 * Rewrites a text unit by unit in one forward pass: a range test picks the mapping, and the table
 * fold then works in place on the unit just written. No state is kept between calls.
 */
#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

#include "TZSrc/Scene/WordFilter/FilterCharacterMaps.h"

bool IsTextTerminator(char16_t unit) { return unit == u'\0' || unit == u'\n' || unit == u'\r'; }

bool IsFilterSpace(char16_t unit)
{
    if (unit < 0x0100)
        return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0;
    return unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

char16_t LowerFilterCase(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

void FoldFilterCharacter(char16_t& unit)
{
    KanaWidthMap.Find(unit, &unit);
    PunctuationFoldMap.Find(unit, &unit);
}

std::u16string NormalizeFilterText(std::u16string text, std::size_t limit)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const char16_t u = text[i];
        if (IsTextTerminator(u))
            break;
        // Katakana U+30AB becomes hiragana U+304B. Full-width U+FF21 becomes U+0041 and then a,
        // while the wide space U+3000 lies outside both ranges and reaches the space test.
        if (u >= 0x30A2 && u <= 0x30F3)
            out.push_back(static_cast<char16_t>(u - 0x60));
        else if (u >= 0xFF01 && u <= 0xFF5D)
            out.push_back(LowerFilterCase(static_cast<char16_t>(u - 0xFEE0)));
        else if (IsFilterSpace(u))
            continue;
        else
            out.push_back(LowerFilterCase(u));
        // A dropped space has already left through continue, so out holds the current unit here.
        FoldFilterCharacter(out.back());
    }
    return out;
}
