/*
 * Turns caret markup into 32-bit tokens and sorts those tokens for word breaking. NextTextToken
 * scans the text and keeps its position only in the caller's cursor, so a caller can look ahead
 * with a copied pointer, as ReadWord does. The predicates work on a finished token or code and
 * never touch the text. The one-argument IsStandaloneTextToken asks cons_LocalizeText for the
 * language and passes it to the other.
 */
#include "TZSrc/Scene/Consumer/cons_TextMarkup.h"

#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

namespace {

constexpr size_t kParameterUnits = 32;

bool IsAsciiLetter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Japanese, traditional Chinese, Korean and simplified Chinese break between any two
// characters that are not letters or punctuation.
bool BreaksBetweenCharacters(int32_t language) { return language == 0 || (language >= 2 && language <= 4); }

} // namespace

TextToken NextTextToken(const char16_t** cursor)
{
    if (!cursor || !*cursor)
        return MakeTextToken(kTokenEnd, 0);
    const char16_t* p = *cursor;
    if (*p == 0)
        return MakeTextToken(kTokenEnd, 0);
    if (*p != u'^') {
        *cursor = p + 1;
        return MakeTextToken(kTokenChar, *p);
    }
    const char16_t letter = p[1];
    // A caret as the last unit: the cursor moves onto the terminator, so further reads answer the
    // end again.
    if (letter == 0) {
        *cursor = p + 1;
        return MakeTextToken(kTokenEnd, 0);
    }
    // The parameter, as bytes, up to ';'.
    char parameter[kParameterUnits + 1] = {};
    const char16_t* q = p + 2;
    size_t n = 0;
    while (n < kParameterUnits && *q != 0 && *q != u';')
        parameter[n++] = char(*q++ & 0xFF);
    if (*q == 0) {
        // The text ends inside the escape: nothing of it is shown.
        *cursor = q;
        return MakeTextToken(kTokenEnd, 0);
    }
    // Past the ';', or past the last unit read when the parameter filled its 32 units.
    *cursor = *q == u';' ? q + 1 : q;
    // '3' gives 51 - 48 = 3. An empty parameter gives -48, kept as 0xFFD0, which TextTokenArgument
    // turns back into -48.
    const uint32_t argument = uint32_t(uint16_t(int16_t(int32_t(uint8_t(parameter[0])) - '0')));
    switch (letter) {
    case u'n': return MakeTextToken(kTokenLineBreak, 0);
    case u'm': return MakeTextToken(kTokenIcon, uint32_t(GetIconIndexByName(MakeName32(parameter))) & 0xFFFFu);
    case u'd': return MakeTextToken(kTokenNumber, 0);
    case u's': return MakeTextToken(kTokenInsert, argument);
    case u'i': return MakeTextToken(kTokenItalic, argument);
    // "^^;" comes through here as a plain '^'.
    default: return MakeTextToken(kTokenChar, letter);
    }
}

bool IsBreakPunctuation(uint32_t c)
{
    if (c == 0x3001 || c == 0x3002)
        return true;
    if (c < 0x20 || c > 0x7E)
        return false;
    switch (c) {
    case '#':
    case '\'':
    case '-':
    case '_': return false;
    default: return !IsAsciiLetter(c) && !(c >= '0' && c <= '9');
    }
}

bool IsBreakPunctuationToken(TextToken token)
{
    return TextTokenKindOf(token) == kTokenChar && IsBreakPunctuation(TextTokenCodeOf(token));
}

bool IsStandaloneTextToken(TextToken token, int32_t language)
{
    const uint32_t kind = TextTokenKindOf(token);
    if (kind >= kTokenEnd && kind <= kTokenItalic)
        return true;
    if (kind != kTokenChar || !BreaksBetweenCharacters(language))
        return false;
    const uint32_t c = TextTokenCodeOf(token);
    // Digits and # ' - _ pass both tests, so in language 0 each is a word of its own, while in
    // language 1 it joins the letters around it.
    return !IsBreakPunctuation(c) && !IsAsciiLetter(c);
}

bool IsStandaloneTextToken(TextToken token)
{
    return IsStandaloneTextToken(token, cons_LocalizeText::GetInstance().GetLanguage());
}
