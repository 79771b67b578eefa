#include "WordListSource.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "TZSrc/Scene/WordFilter/FilterInputFolding.h"
#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

namespace wordlist {
namespace {

using Text = std::u32string;

constexpr std::size_t kMaxEntryUnits = 31;
constexpr std::size_t kMaxVariantsPerPattern = 64;

enum class Pattern {
    KanaLookalike,
    KanaMask,
    KanaSeparators,
    LatinDigits,
    LatinMask,
    LatinSeparators,
    Accents,
    HangulJamo,
    HangulMask,
};

struct PatternName {
    const char* name;
    Pattern pattern;
};

constexpr PatternName kPatternNames[] = {
    {"kana-lookalike", Pattern::KanaLookalike},   {"kana-mask", Pattern::KanaMask},
    {"kana-separators", Pattern::KanaSeparators}, {"latin-digits", Pattern::LatinDigits},
    {"latin-mask", Pattern::LatinMask},           {"latin-separators", Pattern::LatinSeparators},
    {"accents", Pattern::Accents},                {"hangul-jamo", Pattern::HangulJamo},
    {"hangul-mask", Pattern::HangulMask},
};

const char* NameOf(Pattern p)
{
    for (const PatternName& n : kPatternNames)
        if (n.pattern == p)
            return n.name;
    return "?";
}

// --- UTF-8 and UTF-16 ---------------------------------------------------------------

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut
// sequence. The reason names the byte offset within the line.
bool DecodeUtf8(std::string_view bytes, Text* out, std::string* reason)
{
    out->clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, c = b & 0x1F, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, c = b & 0x0F, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, c = b & 0x07, minimum = 0x10000;
        } else {
            *reason = "not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
            return false;
        }
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= bytes.size()) {
            *reason = "not valid UTF-8 (a sequence cut at byte " + std::to_string(i + 1) + ")";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80) {
                *reason = "not valid UTF-8 (byte " + std::to_string(i + k + 1) + ")";
                return false;
            }
            c = (c << 6) | (t & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            *reason = "not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
            return false;
        }
        out->push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::u16string ToUtf16(const Text& text)
{
    std::u16string out;
    for (char32_t c : text) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string ToUtf8(const Text& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string UnitName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// --- What an entry must be ----------------------------------------------------------

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsAsciiLetterOrDigit(char16_t u) { return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'); }

// Empty when the entry may stand in the list, else why not.
std::string EntryFault(const Text& text)
{
    if (text.empty())
        return "empty entry";
    const std::u16string units = ToUtf16(text);
    if (units.size() > kMaxEntryUnits)
        return "longer than " + std::to_string(kMaxEntryUnits) + " UTF-16 units (" + std::to_string(units.size()) + ")";
    for (char32_t c : text)
        if (IsControl(c))
            return "holds the control unit " + UnitName(c);
    if (IsFilterSpace(units.front()))
        return "begins with a space";
    if (IsFilterSpace(units.back()))
        return "ends with a space";
    for (char16_t u : units)
        if (IsFilterSymbol(u))
            return "holds " + UnitName(u) + ", which the check removes from every text, so it could never match";
    const std::u16string normal = NormalizeFilterText(units);
    if (normal.empty())
        return "normalises to nothing, so it would refuse every text";
    if (normal.size() == 1 && IsAsciiLetterOrDigit(normal[0]))
        return "normalises to the single letter or digit '" + std::string(1, static_cast<char>(normal[0])) +
               "', so it would refuse nearly every text";
    return {};
}

// --- Letters --------------------------------------------------------------------------

bool IsKanaLetter(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA); }
bool IsIdeograph(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }
bool IsSmallKana(char32_t c)
{
    return std::u32string_view(U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ").find(c) != std::u32string_view::npos;
}
// A letter of a Japanese word that a mask may stand for and a separator may go before:
// a kana of its own (not a small one, which belongs to the kana before it) or an
// ideograph.
bool IsJapaneseLetter(char32_t c) { return (IsKanaLetter(c) && !IsSmallKana(c)) || IsIdeograph(c); }
// Any unit of a Japanese word: a separator may go after it.
bool IsJapaneseUnit(char32_t c) { return IsKanaLetter(c) || c == 0x30FC || IsIdeograph(c); }
bool IsLatinLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) ||
           c == 0x152 || c == 0x153;
}
bool IsLatinVowel(char32_t c) { return std::u32string_view(U"aeiouAEIOU").find(c) != std::u32string_view::npos; }
bool IsHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

bool HoldsSpace(const Text& text)
{
    for (char32_t c : text)
        if (c < 0x10000 && IsFilterSpace(static_cast<char16_t>(c)))
            return true;
    return false;
}

std::size_t CountLetters(const Text& text, bool (*isLetter)(char32_t))
{
    std::size_t n = 0;
    for (char32_t c : text)
        n += isLetter(c) ? 1 : 0;
    return n;
}

char32_t AsciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// --- Patterns -------------------------------------------------------------------------

// Every letter (by `isLetter`) masked by each mask in turn, one at a time. Phrases (texts
// with a space) are left alone, as they are by the separators.
std::vector<Text> Masks(const Text& base, bool (*isLetter)(char32_t), const Text& masks, std::size_t minimumLetters)
{
    std::vector<Text> out;
    if (HoldsSpace(base) || CountLetters(base, isLetter) < minimumLetters)
        return out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (!isLetter(base[i]))
            continue;
        for (char32_t mask : masks) {
            Text v = base;
            v[i] = mask;
            out.push_back(v);
        }
    }
    return out;
}

// Each separator in each single gap before a letter, then in every such gap. A gap lies
// between a unit of the word (`isUnit`) and a letter (`isLetter`).
std::vector<Text> Separators(const Text& base, bool (*isUnit)(char32_t), bool (*isLetter)(char32_t),
                             const Text& separators, std::size_t minimumLetters)
{
    std::vector<Text> out;
    if (HoldsSpace(base) || CountLetters(base, isLetter) < minimumLetters)
        return out;
    std::vector<std::size_t> gaps;   // a gap after index i
    for (std::size_t i = 0; i + 1 < base.size(); ++i)
        if (isUnit(base[i]) && isLetter(base[i + 1]))
            gaps.push_back(i);
    if (gaps.empty())
        return out;
    for (char32_t sep : separators) {
        for (std::size_t gap : gaps) {
            Text v = base;
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(gap) + 1, sep);
            out.push_back(v);
        }
        if (gaps.size() > 1) {
            Text v = base;
            for (auto gap = gaps.rbegin(); gap != gaps.rend(); ++gap)
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(*gap) + 1, sep);
            out.push_back(v);
        }
    }
    return out;
}

// One choice per position: keep the unit(s), or one of the replacements. Every
// combination but the base itself.
struct Choice {
    std::size_t width;          // units of the base it replaces
    std::vector<Text> options;  // the base's own units first
};

void Combine(const std::vector<Choice>& choices, std::size_t k, Text& current, std::vector<Text>* out)
{
    if (k == choices.size()) {
        out->push_back(current);
        return;
    }
    for (const Text& option : choices[k].options) {
        const std::size_t before = current.size();
        current += option;
        Combine(choices, k + 1, current, out);
        current.resize(before);
    }
}

// Fails (false) when the combinations would pass `cap`.
bool Combinations(const Text& base, const std::vector<Choice>& choices, std::size_t cap, std::vector<Text>* out)
{
    std::size_t count = 1;
    for (const Choice& c : choices) {
        count *= c.options.size();
        if (count > cap + 1)
            return false;
    }
    Text current;
    Combine(choices, 0, current, out);
    std::erase(*out, base);
    return true;
}

std::vector<Choice> LookalikeChoices(const Text& base)
{
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < base.size();) {
        const char32_t c = base[i];
        Choice choice{1, {Text(1, c)}};
        if (c == U'ン')
            choice.options.push_back(U"ソ");
        else if (c == U'ソ')
            choice.options.push_back(U"ン");
        else if (c == U'シ')
            choice.options.push_back(U"ツ");
        else if (c == U'ツ')
            choice.options.push_back(U"シ");
        else if (c == U'ジ')
            choice.options.insert(choice.options.end(), {U"ヅ", U"ヂ"});
        else if (c == U'ヅ' || c == U'ヂ')
            choice.options.push_back(U"ジ");
        else if (c == U'ル')
            choice.options.push_back(U"ノレ");
        else if (c == U'ノ' && i + 1 < base.size() && base[i + 1] == U'レ')
            choice = Choice{2, {U"ノレ", U"ル"}};
        choices.push_back(choice);
        i += choice.width;
    }
    return choices;
}

std::vector<Choice> LatinDigitChoices(const Text& base)
{
    std::vector<Choice> choices;
    for (char32_t c : base) {
        Choice choice{1, {Text(1, c)}};
        switch (AsciiLower(c)) {
        case U'i': choice.options.push_back(U"1"); break;
        case U'o': choice.options.push_back(U"0"); break;
        case U'a': choice.options.push_back(U"@"); break;
        case U'e': choice.options.push_back(U"3"); break;
        default: break;
        }
        choices.push_back(choice);
    }
    return choices;
}

Text WithoutAccents(const Text& base)
{
    static const std::u32string_view kFrom = U"àáâãäåçèéêëìíîïñòóôõöùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ";
    static const std::u32string_view kTo = U"aaaaaaceeeeiiiinooooouuuuyyAAAAAACEEEEIIIINOOOOOUUUUY";
    Text out;
    for (char32_t c : base) {
        const std::size_t at = kFrom.find(c);
        if (at != std::u32string_view::npos)
            out.push_back(kTo[at]);
        else if (c == U'ß')
            out += U"ss";
        else if (c == U'œ')
            out += U"oe";
        else if (c == U'Œ')
            out += U"OE";
        else if (c == U'æ')
            out += U"ae";
        else
            out.push_back(c);
    }
    return out;
}

// A syllable as its compatibility letters: initial, vowel, and final when it has one.
Text JamoOf(char32_t syllable)
{
    static constexpr char32_t kInitials[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                               0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                               0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    static constexpr char32_t kFinals[28] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,
                                             0x3137, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,
                                             0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
                                             0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    const char32_t index = syllable - 0xAC00;
    Text out;
    out.push_back(kInitials[index / 588]);
    out.push_back(0x314F + (index % 588) / 28);   // the vowels stand in their order from U+314F
    if (index % 28 != 0)
        out.push_back(kFinals[index % 28]);
    return out;
}

// The variants `pattern` writes of `base`; false with `reason` when it would write too many.
bool Variants(Pattern pattern, const Text& base, std::vector<Text>* out, std::string* reason)
{
    bool fits = true;
    switch (pattern) {
    case Pattern::KanaLookalike:
        fits = Combinations(base, LookalikeChoices(base), kMaxVariantsPerPattern, out);
        break;
    case Pattern::KanaMask:
        *out = Masks(base, IsJapaneseLetter, U"○●O.", 3);
        break;
    case Pattern::KanaSeparators:
        *out = Separators(base, IsJapaneseUnit, IsJapaneseLetter, U"_＝・", 2);
        break;
    case Pattern::LatinDigits:
        if (!HoldsSpace(base))
            fits = Combinations(base, LatinDigitChoices(base), kMaxVariantsPerPattern, out);
        break;
    case Pattern::LatinMask:
        if (CountLetters(base, IsLatinLetter) >= 4)
            *out = Masks(base, IsLatinVowel, U"*", 0);
        break;
    case Pattern::LatinSeparators:
        *out = Separators(base, IsLatinLetter, IsLatinLetter, U"-._", 4);
        break;
    case Pattern::Accents:
        if (const Text plain = WithoutAccents(base); plain != base)
            out->push_back(plain);
        break;
    case Pattern::HangulJamo: {
        Text jamo;
        for (char32_t c : base)
            jamo += IsHangulSyllable(c) ? JamoOf(c) : Text(1, c);
        if (jamo != base)
            out->push_back(jamo);
        break;
    }
    case Pattern::HangulMask:
        *out = Masks(base, IsHangulSyllable, U"X", 2);
        break;
    }
    if (!fits || out->size() > kMaxVariantsPerPattern) {
        *reason = std::string(NameOf(pattern)) + " would write more than " + std::to_string(kMaxVariantsPerPattern) +
                  " variants of it";
        return false;
    }
    return true;
}

} // namespace

bool ReadWordListSource(std::string_view text, const std::string& fileName, CompiledList* list, SourceError* error)
{
    std::set<std::u16string> written(list->entries.begin(), list->entries.end());
    std::vector<Pattern> patterns;
    const auto fail = [&](int line, std::string reason) {
        *error = SourceError{fileName, line, std::move(reason)};
        return false;
    };
    const auto add = [&](const Text& entry, bool variant) {
        std::u16string units = ToUtf16(entry);
        if (!written.insert(units).second) {
            ++list->repeats;
            return;
        }
        list->entries.push_back(std::move(units));
        list->variants += variant ? 1 : 0;
    };

    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (!line.empty() && line.front() == '#')
            continue;
        if (line.substr(0, 9) == "@variants" && (line.size() == 9 || line[9] == ' ')) {
            patterns.clear();
            std::istringstream names{std::string(line.substr(9))};
            std::string name;
            while (names >> name) {
                const PatternName* found = nullptr;
                for (const PatternName& n : kPatternNames)
                    if (name == n.name)
                        found = &n;
                if (!found)
                    return fail(lineNumber, "unknown spelling pattern '" + name + "'");
                patterns.push_back(found->pattern);
            }
            continue;
        }

        Text entry;
        std::string reason;
        if (!DecodeUtf8(line, &entry, &reason))
            return fail(lineNumber, reason);
        if (reason = EntryFault(entry); !reason.empty())
            return fail(lineNumber, reason + (entry.empty() ? " (families are parted by comment lines)" : ""));
        add(entry, false);
        for (Pattern pattern : patterns) {
            std::vector<Text> variants;
            if (!Variants(pattern, entry, &variants, &reason))
                return fail(lineNumber, reason);
            for (const Text& v : variants) {
                if (reason = EntryFault(v); !reason.empty())
                    return fail(lineNumber, std::string("its ") + NameOf(pattern) + " variant \"" + ToUtf8(v) + "\": " + reason);
                add(v, true);
            }
        }
    }
    return true;
}

std::string WriteBannedWordTable(const CompiledList& list)
{
    std::ostringstream out;
    out << "// Written by ferrolune-wordlist from the banned-word sources (content/wordfilter): do not edit.\n"
           "#include \"TZSrc/Scene/WordFilter/BannedWordList.h\"\n\n"
           "namespace {\n\n"
           "constexpr char16_t kUnits[] = {\n";
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    char hex[8];
    for (const std::u16string& entry : list.entries) {
        starts.push_back(at);
        out << "   ";
        for (char16_t u : entry) {
            std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(u));
            out << ' ' << hex << ',';
        }
        out << '\n';
        at += entry.size();
    }
    out << "};\n\n} // namespace\n\n"
        << "const std::size_t kBannedWordCount = " << list.entries.size() << ";\n"
        << "constinit const std::u16string_view kBannedWordTexts[" << list.entries.size() << "] = {\n";
    for (std::size_t k = 0; k < list.entries.size(); ++k)
        out << "    {kUnits + " << starts[k] << ", " << list.entries[k].size() << "},\n";
    out << "};\n";
    return out.str();
}

} // namespace wordlist
