// The banned-word check against a small list of its own (found as stored and only through
// the normal form, in every spelling the folding merges; what the caller keeps; the
// long-buffer and line-end cases), and the program's own list: its entries are what the
// generator promises, its last block is the JIS X 0213 one, every entry is refused in a
// respelling, and ordinary texts of every language pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TZSrc/Scene/WordFilter/BannedWordList.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"
#include "TZSrc/Scene/WordFilter/FilterInputFolding.h"
#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

namespace {

// About twenty entries of the kinds the real list holds; none of them a real word.
const std::u16string_view kTestEntries[] = {
    u"Zorbex",                 // capitals: found only through its normal form
    u"blue moth",              // a space: likewise
    u"\u30D0\u30B4\u30E9",     // katakana with voiced kana
    u"\u30D1\u30D4\u30AF",     // katakana with semi-voiced kana
    u"\u2605glim",             // a star the check removes from every text: never found
    u"\u306C",                 // one unit
    u"\U0002000B",             // one character outside the BMP: a surrogate pair
    u"abcdefghijklmnopqrstuvwxyz01234",   // 31 units
    u"\u30D0\u30B4\u30E9",     // a repeat
    u"quix",
    u"\uFF4B\uFF52\uFF55\uFF4E",   // full-width Latin: normalises to "krun"
    u"vel\u3000tor",           // an ideographic space
    u"\u3068\u3093\u307C",     // hiragana
    u"\u00F1ando",             // an accented letter
    u"\u4E59\u4E19",           // ideographs
    u"\uD55C\uAE00\uB9D0",     // Hangul
    u"x-ray-z",                // hyphens
    u"\u30F4\u30A9\u30CB",     // VU stays katakana in the normal form
    u"\u25CBkee",              // a white circle, which stays
    u"trelk",
};

const BannedWordList& TestList()
{
    static const BannedWordList list(kTestEntries);
    return list;
}

struct Checked {
    int32_t result;
    std::u16string kept;   // the caller's buffer afterwards, up to its first NUL
};

Checked Check(std::u16string_view text, size_t length = kFilterTextUnits)
{
    std::vector<char16_t> buffer(std::max(length, text.size()) + 1, u'\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    const int32_t result = CheckBannedWords(buffer.data(), length, &TestList);
    return {result, std::u16string(buffer.data())};
}

TEST(CheckBannedWords, FoundAsStoredAndThroughTheNormalForm)
{
    struct Case {
        const char* what;
        std::u16string text;
        int32_t expect;
    };
    const Case cases[] = {
        {"as stored", u"a quix here", 0},
        {"capitals typed in small letters", u"zorbex", 0},
        {"mixed case", u"zOrBeX", 0},
        {"full-width Latin", u"\uFF51\uFF55\uFF49\uFF58", 0},
        {"a full-width entry typed in ASCII", u"KRUN", 0},
        {"an entry with a space typed without it", u"bluemoth", 0},
        {"an entry without a space typed with spaces", u"q u i x", 0},
        {"an ideographic space in the entry", u"veltor", 0},
        {"katakana typed in hiragana", u"\u3070\u3054\u3089", 0},
        {"hiragana typed in katakana", u"\u30C8\u30F3\u30DC", 0},
        {"half-width katakana with voiced marks", u"\uFF8A\uFF9E\uFF7A\uFF9E\uFF97", 0},
        {"half-width katakana with semi-voiced marks", u"\uFF8A\uFF9F\uFF8B\uFF9F\uFF78", 0},
        {"the quotation mark as a voiced mark", u"\u30CF\"\u30B3\"\u30E9", 0},
        {"symbols between the letters", u"q\u2460u\u2190i\u266Ax", 0},
        {"the one-unit entry inside a word", u"\u3044\u306C", 0},
        {"the surrogate pair anywhere", u"ok\U0002000Bok", 0},
        {"the 31-unit entry", u"abcdefghijklmnopqrstuvwxyz01234", 0},
        {"an accented entry", u"\u00F1andos", 0},
        {"ideographs", u"\u4E59\u4E19\u4E01", 0},
        {"Hangul", u"\uD55C\uAE00\uB9D0\uC774", 0},
        {"hyphens kept", u"X-RAY-Z", 0},
        {"VU kept", u"\u30F4\u30A9\u30CB", 0},
        {"the white circle kept", u"\u25CBkee", 0},
        {"a star entry never matches, star typed", u"\u2605glim", 1},
        {"a star entry never matches, no star", u"glim", 1},
        {"an accent dropped is another word", u"nando", 1},
        {"a capital accented letter does not fold", u"\u00D1ando", 1},
        {"hyphens dropped are another word", u"xrayz", 1},
        {"VU typed in hiragana is not folded", u"\u3094\u3049\u306B", 1},
        {"an ordinary text", u"good name", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.text).result, c.expect) << c.what;
}

TEST(CheckBannedWords, TheCallerKeepsItsTextWithoutSymbols)
{
    struct Case {
        const char* what;
        std::u16string text;
        int32_t result;
        std::u16string kept;
    };
    const Case cases[] = {
        {"accepted", u"go\u2460od\u3000n\uFF41me", 1, u"good\u3000n\uFF41me"},
        {"refused", u"tr\u2605elk", 0, u"trelk"},
        {"only symbols", u"\u2460\u2461\u2605", 0, u""},
        {"only white space: nothing left, the buffer kept", u" \t\u3000\u00A0", 0, u" \t\u3000\u00A0"},
        {"only marks", u"\uFF9E\uFF9F\"", 0, u"\uFF9E\uFF9F\""},
        {"a full-width quotation mark is something", u"\uFF02", 1, u"\uFF02"},
        {"empty", u"", 0, u""},
    };
    for (const Case& c : cases) {
        const Checked checked = Check(c.text);
        EXPECT_EQ(checked.result, c.result) << c.what;
        EXPECT_EQ(checked.kept, c.kept) << c.what;
    }
}

TEST(CheckBannedWords, ALineEndBeforeTheNulIsRefused)
{
    struct Case {
        const char* what;
        std::u16string text;
        int32_t result;
    };
    const Case cases[] = {
        {"a word behind an LF", u"abc\nquix", 0},
        {"a harmless text behind an LF", u"abc\ngood", 0},
        {"a word behind a CR", u"abc\rquix", 0},
        {"a leading LF", u"\nabc", 0},
        {"a leading CR", u"\rabc", 0},
        {"a space then LF", u" \n", 0},
        {"a symbol then LF", u"\u2460\nabc", 0},
        {"an LF behind the NUL changes nothing", std::u16string(u"abc\0\nquix", 9), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.text).result, c.result) << c.what;
}

TEST(CheckBannedWords, ALongerBufferIsExaminedAndClosedUpWhole)
{
    // 40 units, the entry at units 34 to 37.
    const std::u16string text = std::u16string(34, u'n') + u"quix" + u"nn";
    EXPECT_EQ(Check(text, 64).result, 0) << "its caller's length: all of it";
    const Checked window = Check(text, 32);
    EXPECT_EQ(window.result, 1) << "32 units: the tail is not looked at";
    EXPECT_EQ(window.kept, text) << "and not changed";

    // A symbol in a 64-unit text closes the whole text up, the tail kept.
    const std::u16string withSymbol = u"ab\u2460" + std::u16string(37, u'n');
    const Checked closed = Check(withSymbol, 64);
    EXPECT_EQ(closed.result, 1);
    EXPECT_EQ(closed.kept, u"ab" + std::u16string(37, u'n'));

    // A 32-unit caller keeps the results it had.
    const Checked cut = Check(withSymbol, 32);
    EXPECT_EQ(cut.kept, u"ab" + std::u16string(29, u'n'));
}

TEST(CheckBannedWords, AThirtyTwoUnitTextWithoutTerminatorIsExaminedWhole)
{
    auto buffer = std::make_unique<char16_t[]>(kFilterTextUnits);
    const std::u16string text = std::u16string(28, u'n') + u"quix";
    std::copy(text.begin(), text.end(), buffer.get());
    EXPECT_EQ(CheckBannedWords(buffer.get(), kFilterTextUnits, &TestList), 0) << "the entry fills units 28 to 31";

    // A pair cut at unit 31: the entry of that character is not found.
    const std::u16string cutPair = std::u16string(31, u'n') + u"\U0002000B";
    std::copy(cutPair.begin(), cutPair.begin() + kFilterTextUnits, buffer.get());
    EXPECT_EQ(CheckBannedWords(buffer.get(), kFilterTextUnits, &TestList), 1);
}

// --- The program's list ------------------------------------------------------------------

bool IsSpace(char16_t u) { return IsFilterSpace(u); }

TEST(BannedWordListContent, EveryEntryIsWhatTheGeneratorPromises)
{
    const std::span<const std::u16string_view> texts = ProgramBannedWordTexts();
    ASSERT_EQ(texts.size(), kBannedWordCount);
    ASSERT_GT(kBannedWordCount, 303u);
    std::set<std::u16string_view> distinct;
    for (size_t k = 0; k < texts.size(); ++k) {
        const std::u16string_view e = texts[k];
        const std::string where = "entry " + std::to_string(k);
        ASSERT_GE(e.size(), 1u) << where;
        EXPECT_LE(e.size(), 31u) << where;
        EXPECT_FALSE(IsSpace(e.front())) << where;
        EXPECT_FALSE(IsSpace(e.back())) << where;
        for (size_t i = 0; i < e.size(); ++i) {
            const char16_t u = e[i];
            EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u <= 0x9F)) << where << " holds a control unit";
            EXPECT_FALSE(IsFilterSymbol(u)) << where << " could never match";
            if (u >= 0xD800 && u <= 0xDBFF) {
                EXPECT_TRUE(i + 1 < e.size() && e[i + 1] >= 0xDC00 && e[i + 1] <= 0xDFFF) << where;
            }
            if (u >= 0xDC00 && u <= 0xDFFF) {
                EXPECT_TRUE(i > 0 && e[i - 1] >= 0xD800 && e[i - 1] <= 0xDBFF) << where;
            }
        }
        const std::u16string normal = NormalizeFilterText(std::u16string(e));
        ASSERT_FALSE(normal.empty()) << where << " would refuse every text";
        const bool asciiAlnum = normal.size() == 1 && normal[0] < 0x80 && std::isalnum(normal[0]);
        EXPECT_FALSE(asciiAlnum) << where << " would refuse nearly every text";
        EXPECT_TRUE(distinct.insert(e).second) << where << " repeats an earlier entry";
    }
    EXPECT_EQ(GetBannedWordList().size(), kBannedWordCount);
}

TEST(BannedWordListContent, TheLastBlockIsJisX0213OutsideTheBmp)
{
    const std::span<const std::u16string_view> texts = ProgramBannedWordTexts();
    const auto codePoint = [](std::u16string_view e) -> char32_t {
        if (e.size() != 2 || e[0] < 0xD800 || e[0] > 0xDBFF)
            return 0;
        return 0x10000 + ((char32_t(e[0]) - 0xD800) << 10) + (char32_t(e[1]) - 0xDC00);
    };
    size_t supplementary = 0;
    for (const std::u16string_view e : texts)
        supplementary += codePoint(e) != 0 ? 1 : 0;
    EXPECT_EQ(supplementary, 303u) << "no other entry is one such character";

    const std::span<const std::u16string_view> block = texts.last(303);
    std::set<char32_t> distinct;
    for (const std::u16string_view e : block) {
        EXPECT_GE(codePoint(e), 0x20000u);
        distinct.insert(codePoint(e));
    }
    EXPECT_EQ(distinct.size(), 303u);
    // The standard's order: plane 1 (26 characters) by row and cell, then plane 2 (277).
    struct Anchor {
        const char* where;
        size_t index;
        char32_t character;
    };
    const Anchor anchors[] = {
        {"plane 1, row 14 cell 2: the first", 0, 0x2000B},
        {"plane 1, row 47 cell 52: added in 2004", 5, 0x20B9F},
        {"plane 1, row 94: the last of plane 1", 25, 0x2A190},
        {"plane 2, row 1 cell 1: the first of plane 2", 26, 0x20089},
        {"plane 2, row 94: the last", 302, 0x2A6B2},
    };
    for (const Anchor& a : anchors)
        EXPECT_EQ(codePoint(block[a.index]), a.character) << a.where;
}

// Every entry is refused when typed with a space after its first character and its ASCII
// letters in capitals: the list holds nothing that the folding keeps from matching.
TEST(BannedWordListContent, EveryEntryIsRefusedInARespelling)
{
    for (const std::u16string_view e : ProgramBannedWordTexts()) {
        std::u16string typed(e);
        for (char16_t& u : typed)
            if (u >= u'a' && u <= u'z')
                u = static_cast<char16_t>(u - 32);
        const size_t first = (typed[0] >= 0xD800 && typed[0] <= 0xDBFF) ? 2 : 1;
        if (typed.size() > first && typed.size() < 31)
            typed.insert(first, 1, u' ');
        char16_t buffer[kFilterTextUnits] = {};
        std::copy(typed.begin(), typed.end(), buffer);
        EXPECT_EQ(CheckBannedWords(buffer), 0) << "entry of " << e.size() << " units, first unit " << int(e[0]);
    }
}

TEST(BannedWordListContent, OrdinaryTextsPass)
{
    const std::u16string_view texts[] = {
        // English, and words the list's short entries must not be pieces of
        u"Player", u"Team Comet", u"Classic Cup", u"Badminton Club", u"Farm Team", u"Computer Room", u"Essex",
        u"Cocktail", u"Assassin", u"Therapist", u"Grape Juice", u"Scrape", u"Peacock", u"Pass the ball",
        u"Happiness", u"Shiitake", u"Official Rules", u"Night Runners", u"Cinema",
        // Japanese
        u"\u30D7\u30EC\u30A4\u30E4\u30FC", u"\u30B7\u30CA\u30EA\u30AA", u"\u30B7\u30CD\u30DE",
        u"\u3061\u3093\u3059\u3053\u3046", u"\u3061\u3087\u3093\u307E\u3052", u"\u3057\u3083\u3076\u3057\u3083\u3076",
        u"\u30C6\u30ED\u30C3\u30D7", u"\u304A\u304B\u307E\u3044\u306A\u304F", u"\u516C\u5F0F\u6226\u30EB\u30FC\u30EB",
        u"\u30C9\u30C3\u30B8\u30DC\u30FC\u30EB\u5927\u4F1A",
        // French, German, Italian, Spanish
        u"\u00C9quipe Com\u00E8te", u"Ordinateur", u"Disputer le match", u"Mannschaft", u"Schwarzenegger",
        u"Fu\u00DFballspiel", u"Computadora", u"Conocer", u"Gato Negro", u"Vamos a jugar", u"Pallacanestro", u"Figaro",
        u"Squadra", u"Troppo forte",
        // Korean
        u"\uD50C\uB808\uC774\uC5B4", u"\uC2DC\uBC1C\uC810", u"\uBCF4\uC9C0 \uB9C8", u"\uC790\uC9C0 \uB9C8",
        u"\uCD95\uAD6C\uD558\uC790",
        // Chinese
        u"\u73A9\u5BB6", u"\u7BEE\u7403\u6BD4\u8D5B", u"\u8DB3\u7403\u961F", u"\u5B98\u65B9\u6BD4\u8D5B",
        u"\u90E8\u843D\u683C", u"\u7C43\u7403\u6BD4\u8CFD",
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        char16_t buffer[kFilterTextUnits] = {};
        std::copy(texts[i].begin(), texts[i].end(), buffer);
        EXPECT_EQ(CheckBannedWords(buffer), 1) << "text " << i;
    }
}

} // namespace
