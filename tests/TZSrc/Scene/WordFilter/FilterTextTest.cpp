// The word filter's character tables, normal form and input folding, row by row: every
// pair of the three maps, the ends and neighbours of each symbol range, the half-width
// kana rows at their ends, both mark tables, the units the folding treats specially, the
// 32-unit bounds, and the same answers whatever the process's locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "TZSrc/Scene/WordFilter/FilterCharacterMaps.h"
#include "TZSrc/Scene/WordFilter/FilterInputFolding.h"
#include "TZSrc/Scene/WordFilter/FilterTextNormalizer.h"

namespace {

// The folded form of a short text (a 32-unit work buffer, as the check gives it).
std::u16string Folded(std::u16string_view text)
{
    // The zeroed buffer gives a text shorter than 32 units its terminator. The copy has no bound
    // of its own, so a caller must pass at most 32 units.
    char16_t buffer[kFilterTextUnits] = {};
    std::copy(text.begin(), text.end(), buffer);
    FoldFilterInput(buffer);
    // Folding may fill all 32 units and leave no NUL, so the length is counted with the window's
    // end as a second stop instead of reading the buffer as a terminated string.
    size_t n = 0;
    while (n < kFilterTextUnits && buffer[n] != u'\0')
        ++n;
    return std::u16string(buffer, n);
}

std::u16string Stripped(std::u16string_view text)
{
    // The result is read up to the first NUL, so a text given here must leave at least one of the
    // 32 units free.
    char16_t buffer[kFilterTextUnits] = {};
    std::copy(text.begin(), text.end(), buffer);
    StripFilterSymbols(buffer);
    return std::u16string(buffer);
}

std::string Hex(char16_t u)
{
    // "U+", four hex digits and the NUL need 7 bytes, and a char16_t has at most four hex digits,
    // so 12 bytes leave room to spare.
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(u));
    return name;
}

TEST(FilterCharacterMaps, EveryPairOfTheThreeMaps)
{
    struct Row {
        const char* what;
        const FilterCharacterMap* map;
        char16_t key;
        char16_t value;
    };
    // The rows hold every pair of each map: ten, seven and three. The size checks below fail when
    // a pair is added to a map without a row here.
    const Row rows[] = {
        {"half-width ideographic full stop", &KanaWidthMap, 0xFF61, 0x3002},
        {"half-width left corner bracket", &KanaWidthMap, 0xFF62, 0x300C},
        {"half-width right corner bracket", &KanaWidthMap, 0xFF63, 0x300D},
        {"half-width ideographic comma", &KanaWidthMap, 0xFF64, 0x3001},
        {"half-width WO", &KanaWidthMap, 0xFF66, 0x30F2},
        {"half-width small TU", &KanaWidthMap, 0xFF6F, 0x30C3},
        {"half-width prolonged sound mark", &KanaWidthMap, 0xFF70, 0x30FC},
        {"half-width WA", &KanaWidthMap, 0xFF9C, 0x30EF},
        {"half-width N", &KanaWidthMap, 0xFF9D, 0x30F3},
        {"half-width voiced mark", &KanaWidthMap, 0xFF9E, 0x0022},
        {"middle dot", &PunctuationFoldMap, 0x00B7, 0xFF65},
        {"left single quotation mark", &PunctuationFoldMap, 0x2018, 0x0060},
        {"right single quotation mark", &PunctuationFoldMap, 0x2019, 0x0027},
        {"right double quotation mark", &PunctuationFoldMap, 0x201D, 0x0022},
        {"ideographic space", &PunctuationFoldMap, 0x3000, 0x0020},
        {"katakana middle dot", &PunctuationFoldMap, 0x30FB, 0xFF65},
        {"full-width yen sign", &PunctuationFoldMap, 0xFFE5, 0x005C},
        {"U to VU", &VoicedKanaMap, 0x30A6, 0x30F4},
        {"WA to VA", &VoicedKanaMap, 0x30EF, 0x30F7},
        {"WO to VO", &VoicedKanaMap, 0x30F2, 0x30FA},
    };
    for (const Row& r : rows) {
        // No row expects 0, so a Find that reports success without writing a value still fails the
        // comparison.
        char16_t value = 0;
        EXPECT_TRUE(r.map->Find(r.key, &value)) << r.what;
        EXPECT_EQ(value, r.value) << r.what;
        // The voiced pairs need a mark behind the kana. Folding one unit has no neighbour to look
        // at, so these rows are checked by lookup here and with real marks in VoicedMarkOutcomes.
        if (r.map != &VoicedKanaMap) {
            char16_t unit = r.key;
            FoldFilterCharacter(unit);
            EXPECT_EQ(unit, r.value) << r.what << ": folded once";
        }
    }
    EXPECT_EQ(KanaWidthMap.size(), 10u);
    EXPECT_EQ(PunctuationFoldMap.size(), 7u);
    EXPECT_EQ(VoicedKanaMap.size(), 3u);
    // The comparison is strict, so it rules out duplicate keys as well as a wrong order. The loop
    // stops one pair before the end because it reads p + 1.
    for (const FilterCharacterMap* map : {&KanaWidthMap, &PunctuationFoldMap, &VoicedKanaMap})
        for (const FilterCharacterPair* p = map->begin(); p + 1 < map->end(); ++p)
            EXPECT_LT(p->key, (p + 1)->key) << "keys ascend";
    // No replacement is a key of the map that folds after it, nor of its own map.
    for (const FilterCharacterPair& p : KanaWidthMap) {
        // For example 0xFF9E becomes 0x0022 here, and 0x0022 is a key of neither map, so one pass
        // gives the final unit and a second pass changes nothing.
        char16_t v = 0;
        EXPECT_FALSE(PunctuationFoldMap.Find(p.value, &v)) << Hex(p.value);
        EXPECT_FALSE(KanaWidthMap.Find(p.value, &v)) << Hex(p.value);
    }
    // 0x00B7 and 0x30FB both fold to 0xFF65. Were 0xFF65 a key too, the result would depend on how
    // often a unit is folded.
    for (const FilterCharacterPair& p : PunctuationFoldMap) {
        char16_t v = 0;
        EXPECT_FALSE(PunctuationFoldMap.Find(p.value, &v)) << Hex(p.value);
    }
    // NUL must pass unchanged because it ends the text. 0xFF65 is itself a replacement, 0x201C
    // stays although its partner 0x201D folds, and 'A' shows that this step does not change case.
    for (char16_t u : {u'\0', u'a', u'A', char16_t(0x3042), char16_t(0xFF65), char16_t(0x201C)}) {
        char16_t unit = u;
        FoldFilterCharacter(unit);
        EXPECT_EQ(unit, u) << Hex(u) << " is no key";
    }
}

TEST(StripFilterSymbols, EachRangeAtItsEndsAndNeighbours)
{
    // Both bounds belong to the range, so the units just outside are first - 1 and last + 1.
    struct Range {
        char16_t first, last;
    };
    // The neighbour checks need a gap on both sides of each range. The narrowest lies between
    // 0x33DD and 0x33E0: it holds just 0x33DE and 0x33DF, and those are the two units tested
    // there. Ranges that touch would need different neighbour rows.
    const Range ranges[] = {{0x2153, 0x2182}, {0x2190, 0x219F}, {0x2460, 0x24EF}, {0x2600, 0x2613},
                            {0x261A, 0x266F}, {0x3220, 0x3243}, {0x3280, 0x32CB}, {0x32D0, 0x3376},
                            {0x337B, 0x33DD}, {0x33E0, 0x33FE}};
    for (const Range& r : ranges) {
        for (char16_t u : {r.first, r.last}) {
            EXPECT_TRUE(IsFilterSymbol(u)) << Hex(u);
            // The letters on both sides show two things at once: the symbol is gone and the text
            // behind it has moved up by one unit.
            EXPECT_EQ(Stripped(std::u16string{u'a', u, u'b'}), u"ab") << Hex(u) << " goes";
        }
        for (char16_t u : {char16_t(r.first - 1), char16_t(r.last + 1)}) {
            EXPECT_FALSE(IsFilterSymbol(u)) << Hex(u);
            EXPECT_EQ(Stripped(std::u16string{u'a', u, u'b'}), (std::u16string{u'a', u, u'b'})) << Hex(u) << " stays";
        }
    }
    // 0x25CB lies in the wide gap between 0x24EF and 0x2600, far from the range ends tested above.
    EXPECT_FALSE(IsFilterSymbol(0x25CB)) << "white circle";
}

TEST(StripFilterSymbols, RemovalClosesUpWithinTheWindow)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string expect;
    };
    // An LF or CR ends the part that is cleaned: in 'a', LF, 0x2460, 'b' the symbol stays where it
    // is. The row with symbols alone takes one from each of three ranges and must leave an empty
    // text.
    const Case cases[] = {
        {"several in a row", u"a\u2460\u2461\u2190b", u"ab"},
        {"only symbols", u"\u2460\u2605\u2665", u""},
        {"behind a NUL: kept", std::u16string(u"a\0\u2460", 3), u"a"},
        {"behind an LF: kept", u"a\n\u2460b", u"a\n\u2460b"},
        {"behind a CR: kept", u"a\r\u2460b", u"a\r\u2460b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stripped(c.text), c.expect) << c.what;

    // A symbol at unit 31 becomes NUL; every removal writes NUL into the last unit.
    char16_t full[kFilterTextUnits];
    // The window is filled to its last unit, with no NUL in it, so the unit count alone can end
    // the scan.
    std::fill(std::begin(full), std::end(full), u'x');
    full[31] = 0x2460;
    StripFilterSymbols(full);
    EXPECT_EQ(full[31], u'\0');
    std::fill(std::begin(full), std::end(full), u'y');
    // With the symbol at unit 0, the 31 letters in units 1 to 31 move to units 0 to 30. Unit 31
    // would keep a second copy of the last letter if the removal did not write a NUL there, and
    // the string built below relies on that NUL.
    full[0] = 0x2460;
    StripFilterSymbols(full);
    EXPECT_EQ(std::u16string(full), std::u16string(30, u'y') + u'y') << "closed up, NUL at 31";
    EXPECT_EQ(full[31], u'\0');

    // A longer window: the tail behind unit 31 moves up and stays.
    char16_t longer[64] = {};
    // Two letters, the symbol and 37 letters make 40 units, 8 of them behind unit 31. After the
    // removal 39 are left, with zeros of the buffer behind them.
    const std::u16string text = u"ab\u2460" + std::u16string(37, u'z');
    std::copy(text.begin(), text.end(), longer);
    StripFilterSymbols(longer, 64);
    EXPECT_EQ(std::u16string(longer), u"ab" + std::u16string(37, u'z'));
}

TEST(FoldFilterInput, HalfWidthKanaRowsAtTheirEnds)
{
    struct Row {
        const char* what;
        char16_t in;
        char16_t out;
    };
    // Full-width signs and letters move down by 0xFEE0: 0xFF21 gives 0x0041. Half-width kana are
    // consecutive but their full-width forms are spaced by row: by 2 where small or voiced forms
    // lie between (KA 0x30AB, KO 0x30AB + 4 * 2 = 0x30B3), by 3 in the HA row (0x30CF + 4 * 3 =
    // 0x30DB), by 1 in the NA, MA and RA rows. TU jumps 3 from TI because small TU, 0x30C3, lies
    // between them.
    const Row rows[] = {
        {"full-width !", 0xFF01, 0x0021},     {"full-width }", 0xFF5D, 0x007D},
        {"full-width A keeps its case", 0xFF21, 0x0041},
        {"A", 0xFF71, 0x30A2},                {"O", 0xFF75, 0x30AA},
        {"small A", 0xFF67, 0x30A1},          {"small O", 0xFF6B, 0x30A9},
        {"KA", 0xFF76, 0x30AB},               {"KO", 0xFF7A, 0x30B3},
        {"SA", 0xFF7B, 0x30B5},               {"SO", 0xFF7F, 0x30BD},
        {"TA", 0xFF80, 0x30BF},               {"TI", 0xFF81, 0x30C1},
        {"TU, past the small TU", 0xFF82, 0x30C4}, {"TO", 0xFF84, 0x30C8},
        {"NA", 0xFF85, 0x30CA},               {"NO", 0xFF89, 0x30CE},
        {"HA", 0xFF8A, 0x30CF},               {"HO", 0xFF8E, 0x30DB},
        {"MA", 0xFF8F, 0x30DE},               {"MO", 0xFF93, 0x30E2},
        {"YA", 0xFF94, 0x30E4},               {"YO", 0xFF96, 0x30E8},
        {"small YA", 0xFF6C, 0x30E3},         {"small YO", 0xFF6E, 0x30E7},
        {"RA", 0xFF97, 0x30E9},               {"RO", 0xFF9B, 0x30ED},
        {"WO, through the map", 0xFF66, 0x30F2}, {"N, through the map", 0xFF9D, 0x30F3},
        {"the half-width middle dot stays", 0xFF65, 0xFF65},
        {"the katakana middle dot", 0x30FB, 0xFF65}, {"the middle dot", 0x00B7, 0xFF65},
        {"full-width tilde stays", 0xFF5E, 0xFF5E},
        {"left double quotation mark stays", 0x201C, 0x201C},
        {"right double quotation mark: a quotation mark", 0x201D, 0x0022},
    };
    // The letter in front keeps the tested unit away from the start of the text, where a mark has
    // nothing to join and is dropped.
    for (const Row& r : rows)
        EXPECT_EQ(Folded(std::u16string{u'a', r.in}), (std::u16string{u'a', r.out})) << r.what;
}

TEST(FoldFilterInput, VoicedMarkOutcomes)
{
    struct Row {
        const char* what;
        char16_t before;
        std::u16string expect;   // the unit before and what is left of the mark
    };
    // There are three outcomes. A plain kana takes its voiced form, mostly one code up: 0x30AB
    // gives 0x30AC, while U, WA and WO use the map. A kana that lies between plain ones, such as
    // GA or small TU, stays and the mark vanishes. Any other unit keeps the mark as 0x309B. GO is
    // of the last kind because its code, 0x30B4, is one past KO, where the row ends; ZO, DO, BO
    // and PO lie past their row ends likewise.
    const Row rows[] = {
        {"KA", 0x30AB, u"\u30AC"}, {"KI", 0x30AD, u"\u30AE"}, {"KU", 0x30AF, u"\u30B0"},
        {"KE", 0x30B1, u"\u30B2"}, {"KO", 0x30B3, u"\u30B4"}, {"SA", 0x30B5, u"\u30B6"},
        {"SI", 0x30B7, u"\u30B8"}, {"SU", 0x30B9, u"\u30BA"}, {"SE", 0x30BB, u"\u30BC"},
        {"SO", 0x30BD, u"\u30BE"}, {"TA", 0x30BF, u"\u30C0"}, {"TI", 0x30C1, u"\u30C2"},
        {"TU", 0x30C4, u"\u30C5"}, {"TE", 0x30C6, u"\u30C7"}, {"TO", 0x30C8, u"\u30C9"},
        {"HA", 0x30CF, u"\u30D0"}, {"HI", 0x30D2, u"\u30D3"}, {"HU", 0x30D5, u"\u30D6"},
        {"HE", 0x30D8, u"\u30D9"}, {"HO", 0x30DB, u"\u30DC"}, {"U", 0x30A6, u"\u30F4"},
        {"WA", 0x30EF, u"\u30F7"}, {"WO", 0x30F2, u"\u30FA"},
        {"GA", 0x30AC, u"\u30AC"}, {"GI", 0x30AE, u"\u30AE"}, {"GU", 0x30B0, u"\u30B0"},
        {"GE", 0x30B2, u"\u30B2"}, {"ZA", 0x30B6, u"\u30B6"}, {"ZI", 0x30B8, u"\u30B8"},
        {"ZU", 0x30BA, u"\u30BA"}, {"ZE", 0x30BC, u"\u30BC"}, {"DA", 0x30C0, u"\u30C0"},
        {"DI", 0x30C2, u"\u30C2"}, {"small TU", 0x30C3, u"\u30C3"}, {"DU", 0x30C5, u"\u30C5"},
        {"DE", 0x30C7, u"\u30C7"}, {"BA", 0x30D0, u"\u30D0"}, {"PA", 0x30D1, u"\u30D1"},
        {"BI", 0x30D3, u"\u30D3"}, {"PI", 0x30D4, u"\u30D4"}, {"BU", 0x30D6, u"\u30D6"},
        {"PU", 0x30D7, u"\u30D7"}, {"BE", 0x30D9, u"\u30D9"}, {"PE", 0x30DA, u"\u30DA"},
        {"GO", 0x30B4, u"\u30B4\u309B"}, {"ZO", 0x30BE, u"\u30BE\u309B"}, {"DO", 0x30C9, u"\u30C9\u309B"},
        {"BO", 0x30DC, u"\u30DC\u309B"}, {"PO", 0x30DD, u"\u30DD\u309B"}, {"WI", 0x30F0, u"\u30F0\u309B"},
        {"WE", 0x30F1, u"\u30F1\u309B"}, {"iteration mark", 0x30FD, u"\u30FD\u309B"},
        {"hiragana KA", 0x304B, u"\u304B\u309B"}, {"a Latin letter", u'a', u"a\u309B"},
        {"a digit", u'1', u"1\u309B"},
    };
    // Each row runs with both forms of the mark, as the width map turns 0xFF9E into the same
    // quotation mark that a player can type directly.
    for (const Row& r : rows) {
        EXPECT_EQ(Folded(std::u16string{r.before, 0xFF9E}), r.expect) << r.what << " with the half-width mark";
        EXPECT_EQ(Folded(std::u16string{r.before, u'"'}), r.expect) << r.what << " with the quotation mark";
    }
}

TEST(FoldFilterInput, SemiVoicedMarkOutcomes)
{
    struct Row {
        const char* what;
        char16_t before;
        std::u16string expect;
    };
    // The semi-voiced form is two codes above the plain one: 0x30CF gives 0x30D1. Units from BA to
    // PE lie between HA and HO, so they stay and the mark is lost. BO, 0x30DC, is one past HO and
    // keeps it as 0x309C, as do units outside this row such as KA.
    const Row rows[] = {
        {"HA", 0x30CF, u"\u30D1"}, {"HI", 0x30D2, u"\u30D4"}, {"HU", 0x30D5, u"\u30D7"},
        {"HE", 0x30D8, u"\u30DA"}, {"HO", 0x30DB, u"\u30DD"},
        {"BA", 0x30D0, u"\u30D0"}, {"PA", 0x30D1, u"\u30D1"}, {"BI", 0x30D3, u"\u30D3"},
        {"PI", 0x30D4, u"\u30D4"}, {"BU", 0x30D6, u"\u30D6"}, {"PU", 0x30D7, u"\u30D7"},
        {"BE", 0x30D9, u"\u30D9"}, {"PE", 0x30DA, u"\u30DA"},
        {"KA", 0x30AB, u"\u30AB\u309C"}, {"BO, past the row", 0x30DC, u"\u30DC\u309C"},
        {"U", 0x30A6, u"\u30A6\u309C"}, {"hiragana HA", 0x306F, u"\u306F\u309C"}, {"a Latin letter", u'p', u"p\u309C"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Folded(std::u16string{r.before, 0xFF9F}), r.expect) << r.what;
}

TEST(FoldFilterInput, MarksSpacesAndTheUnitsOfTheirOwn)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string expect;
    };
    // Here the order of the steps shows. White space must be out of the way before a mark looks
    // for its kana, or the third kind of row would keep both. With two marks, the first makes GA
    // and the second meets GA and vanishes. 0xFF02 and 0x201D end as quotation marks but do not
    // join the kana, unlike a quotation mark that was in the input.
    const Case cases[] = {
        {"half-width KA with its mark", u"\uFF76\uFF9E", u"\u30AC"},
        {"half-width HA with the semi-voiced mark", u"\uFF8A\uFF9F", u"\u30D1"},
        {"half-width U, WA, WO voiced", u"\uFF73\uFF9E\uFF9C\uFF9E\uFF66\uFF9E", u"\u30F4\u30F7\u30FA"},
        {"white space between the kana and its mark", u"\uFF76 \u3000\uFF9E", u"\u30AC"},
        {"two marks after KA: the second vanishes", u"\uFF76\uFF9E\uFF9E", u"\u30AC"},
        {"a run of marks at the start vanishes", u"\uFF9E\"\uFF9Fa", u"a"},
        {"the full-width quotation mark is no mark", u"\u30AB\uFF02", u"\u30AB\""},
        {"U+201D becomes a quotation mark and stays", u"\u30AB\u201D", u"\u30AB\""},
        {"the ideographic space goes", u"a\u3000b", u"ab"},
        {"tab, space and no-break space go", u"a\t b\u00A0c", u"abc"},
        {"a space is removed only after its row", u" \uFF9C", u"\u30EF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Folded(c.text), c.expect) << c.what;
}

TEST(FoldFilterInput, AThirtyTwoUnitTextWithoutTerminatorIsFoldedWhole)
{
    // Exactly 32 units on the heap, so that a read behind them is an AddressSanitizer
    // finding.
    auto buffer = std::make_unique<char16_t[]>(kFilterTextUnits);
    // No unit is left for a NUL, so the folding has to stop by count. The letters stay upper case,
    // since folding changes width and not case.
    for (size_t i = 0; i < kFilterTextUnits; ++i)
        buffer[i] = 0xFF21;   // full-width A
    FoldFilterInput(buffer.get());
    EXPECT_EQ(std::u16string(buffer.get(), kFilterTextUnits), std::u16string(kFilterTextUnits, u'A'));
    StripFilterSymbols(buffer.get());
    buffer[31] = 0xFF9E;   // a mark at the last unit still joins the unit before it
    buffer[30] = 0x30AB;
    FoldFilterInput(buffer.get());
    // KA and its mark become GA in unit 30. The text is now 31 units long, and the freed last unit
    // must be NUL so that no stale mark stays behind.
    EXPECT_EQ(buffer[30], 0x30AC);
    EXPECT_EQ(buffer[31], u'\0');
}

TEST(NormalizeFilterText, EdgeCases)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string expect;
    };
    // Each unit takes one way through the conversion. Full-width WA, 0x30EF, is moved down by 0x60
    // to hiragana 0x308F, but half-width WA reaches 0x30EF through the map and stops there. The
    // hiragana move covers 0x30A2 to 0x30F3, so small A just below and VU just above stay.
    // Full-width letters are narrowed and lowered: 0xFF21 gives 0x0041, then 'a'.
    const Case cases[] = {
        {"empty", u"", u""},
        {"begins with LF", u"\nabc", u""},
        {"begins with CR", u"\rabc", u""},
        {"NUL inside ends it", std::u16string(u"ab\0cd", 5), u"ab"},
        {"LF inside ends it", u"ab\ncd", u"ab"},
        {"full-width A B C", u"\uFF21\uFF22\uFF23", u"abc"},
        {"full-width ! and }", u"\uFF01\uFF5D", u"!}"},
        {"full-width tilde stays", u"\uFF5E", u"\uFF5E"},
        {"katakana A and N become hiragana", u"\u30A2\u30F3", u"\u3042\u3093"},
        {"small A, VU, small KA, small KE and VA..VO stay", u"\u30A1\u30F4\u30F5\u30F6\u30F7\u30FA",
         u"\u30A1\u30F4\u30F5\u30F6\u30F7\u30FA"},
        {"A to a; A with grave stays", u"A\u00C0", u"a\u00C0"},
        {"hiragana, kanji, digit and sign unchanged", u"\u3042\u65E5" u"1#", u"\u3042\u65E5" u"1#"},
        {"half-width WA stays katakana", u"\uFF9C", u"\u30EF"},
        {"full-width WA becomes hiragana", u"\u30EF", u"\u308F"},
        {"half-width WO, N, small TU stay katakana", u"\uFF66\uFF9D\uFF6F", u"\u30F2\u30F3\u30C3"},
        {"full-width WO, N, small TU", u"\u30F2\u30F3\u30C3", u"\u3092\u3093\u3063"},
        {"half-width voiced mark: a quotation mark", u"\uFF9E", u"\""},
        {"half-width semi-voiced mark stays", u"\uFF9F", u"\uFF9F"},
        {"both middle dots fold, the half-width one stays", u"\u30FB\u00B7\uFF65", u"\uFF65\uFF65\uFF65"},
        {"ideographic space dropped, never a space", u"a\u3000b", u"ab"},
        {"tab, space, no-break space dropped", u"\ta b\u00A0", u"ab"},
        {"Unicode spaces above U+00FF dropped", u"a\u1680\u2000\u200A\u2028\u2029\u202F\u205F" u"b", u"ab"},
        {"zero-width space is no space", u"a\u200Bb", u"a\u200Bb"},
        {"yen sign to reverse solidus", u"\uFFE5", u"\\"},
        {"left double quotation mark stays", u"\u201C", u"\u201C"},
        {"a space then half-width WA", u" \uFF9C", u"\u30EF"},
        {"surrogates pass one by one", u"\U0002000B", u"\U0002000B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeFilterText(c.text), c.expect) << c.what;

    // Normalising twice can change a text: the katakana that the map gave turn hiragana.
    EXPECT_EQ(NormalizeFilterText(NormalizeFilterText(u"\uFF9C")), u"\u308F");
}

TEST(NormalizeFilterText, TheFirstThirtyTwoUnitsCountDroppedOnesIncluded)
{
    // The bound counts input units: ten spaces and the first 22 letters use up the 32, so the last
    // 8 letters are not read.
    EXPECT_EQ(NormalizeFilterText(std::u16string(10, u' ') + std::u16string(30, u'x')), std::u16string(22, u'x'))
        << "ten spaces and 30 letters";
    // A result may be 32 units long, with no unit set aside for a terminator.
    EXPECT_EQ(NormalizeFilterText(std::u16string(32, u'Q')), std::u16string(32, u'q')) << "32 units";
    EXPECT_EQ(NormalizeFilterText(std::u16string(40, u'q')), std::u16string(32, u'q')) << "40 units";
    EXPECT_EQ(NormalizeFilterText(std::u16string(40, u'q'), 64), std::u16string(40, u'q')) << "a longer bound";

    // A pair whose first half stands at unit 31: that half is the last unit of the output.
    const std::u16string pair = u"\U0002000B";
    // The 31 letters take units 0 to 30, the first half of the pair takes unit 31, and the second
    // half lies beyond the bound and is cut.
    const std::u16string text = std::u16string(31, u'k') + pair;
    const std::u16string normal = NormalizeFilterText(text);
    // The size is asserted because back() on an empty string is undefined.
    ASSERT_EQ(normal.size(), 32u);
    EXPECT_EQ(normal.back(), pair[0]);
}

// The process's locale changes nothing: every unit normalises and classifies alike.
TEST(NormalizeFilterText, TheSameUnderTheCAndUtf8Locales)
{
    // A null locale asks for the current one without changing it. The name is copied at once, as
    // later setlocale calls may overwrite the returned text.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The destructor puts the locale back even when an ASSERT leaves the test early, so later
    // tests in this process are not affected.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{previous};

    std::u16string underC, underUtf8;
    std::string spacesC, spacesUtf8;
    const auto sweep = [](std::u16string* normal, std::string* spaces) {
        // The sweep starts at 1 because NUL ends a text. The counter is wider than 16 bits, as a
        // char16_t would wrap from 0xFFFF to 0 and the loop would not end.
        for (uint32_t u = 1; u <= 0xFFFF; ++u) {
            const std::u16string n = NormalizeFilterText(std::u16string(1, static_cast<char16_t>(u)));
            // A dropped unit leaves a "~" in its place, so it still shows in the joined text
            // instead of disappearing from it.
            normal->append(n.empty() ? u"~" : n);
            spaces->push_back(IsFilterSpace(static_cast<char16_t>(u)) ? 's' : '-');
        }
    };
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    sweep(&underC, &spacesC);
    // The C.UTF-8 locale is not present on every system. Without this check both sweeps would run
    // under "C" and agree without proving anything.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "the C.UTF-8 locale is missing";
    sweep(&underUtf8, &spacesUtf8);
    // Comparing to a bool keeps a failure from printing two texts of some 65,000 units.
    EXPECT_TRUE(underC == underUtf8);
    EXPECT_EQ(spacesC, spacesUtf8);
    // The two strings could agree and both be wrong, so the number of spaces is pinned as well. It
    // equals the size of Unicode's White_Space set.
    EXPECT_EQ(std::count(spacesC.begin(), spacesC.end(), 's'), 25) << "8 below U+0100, 17 above";
}

} // namespace
