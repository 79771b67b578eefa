#pragma once
// The caret markup of localized texts, read as tokens. A token is 32 bits: the kind in the
// low half, its code or argument in the high half.
//
//   any character   kind 0, the UTF-16 unit
//   end of text     kind 1 (a unit 0, or no text)
//   ^n;             kind 2, line break
//   ^m<name>;       kind 3, the icon of the name
//   ^d;             kind 4, the request's number
//   ^s<digit>;      kind 5, the text of the request's insert slot <digit>
//   ^i<digit>;      kind 6, italic on (non-zero) or off (0)
//
// Another letter after '^' is that letter as a character, its parameter dropped. A
// parameter is read up to ';' (at most 32 units, kept as their low bytes). Texts come from
// content and from peers: one that ends inside an escape ends there, the escape unread.
#include <cstdint>

using TextToken = uint32_t;

enum TextTokenKind : uint32_t {
    kTokenChar = 0,
    kTokenEnd = 1,
    kTokenLineBreak = 2,
    kTokenIcon = 3,
    kTokenNumber = 4,
    kTokenInsert = 5,
    kTokenItalic = 6,
};

constexpr TextToken MakeTextToken(uint32_t kind, uint32_t code) { return (code << 16) | (kind & 0xFFFFu); }
constexpr uint32_t TextTokenKindOf(TextToken t) { return t & 0xFFFFu; }
constexpr uint32_t TextTokenCodeOf(TextToken t) { return t >> 16; }
// The argument of an insert or italic token: the parameter's first byte minus '0'.
constexpr int32_t TextTokenArgument(TextToken t) { return int32_t(int16_t(uint16_t(t >> 16))); }

// Reads one token and moves the cursor past it. At the end of the text the cursor stays on
// the terminating unit, so further reads keep answering the end.
TextToken NextTextToken(const char16_t** cursor);

// The space, the ASCII marks ! " $ % & ( ) * + , . / : ; < = > ? @ [ \ ] ^ ` { | } ~ and
// the ideographic comma and full stop. # ' - _ are not.
bool IsBreakPunctuation(uint32_t code);
bool IsBreakPunctuationToken(TextToken token);
// A token that is a word of its own: every escape and the end; in Japanese, Chinese and
// Korean also every character that is neither break punctuation nor an ASCII letter.
bool IsStandaloneTextToken(TextToken token);
// The same for an explicit language (0 Japanese ... 8 Spanish).
bool IsStandaloneTextToken(TextToken token, int32_t language);
