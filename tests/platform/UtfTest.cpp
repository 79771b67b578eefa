/*
 * Checks conversion between UTF-8 and UTF-16. The lenient functions put a replacement character in
 * place of bad input, while the strict one refuses it. Both are run over the same table of
 * well-formed pairs.
 */
#include "platform/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The same text in both encodings, so one row serves both directions.
struct Pair {
    std::u16string wide;
    std::string narrow;
};

// Well-formed texts convert both ways.
const Pair kRoundTrips[] = {
    {u"", ""},
    {u"plain ASCII", "plain ASCII"},
    {u"\u00e9", "\xC3\xA9"},
    {u"\u65e5\u672c\u8a9e", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
    {u"\U0001F600", "\xF0\x9F\x98\x80"}, // a surrogate pair
    {u"\uffff\u0800\u007f\u0080", "\xEF\xBF\xBF\xE0\xA0\x80\x7F\xC2\x80"},
};

TEST(PlatUtf, WellFormedTextsRoundTrip)
{
    for (const Pair& p : kRoundTrips) {
        EXPECT_EQ(plat::utf::ToUtf8(p.wide), p.narrow);
        EXPECT_EQ(plat::utf::ToUtf16(p.narrow), p.wide);
    }
}

TEST(PlatUtf, ConversionStopsAtTheFirstZero)
{
    // The explicit length keeps the zero and what follows it in the string; without it the literal
    // would already end at "ab".
    const std::u16string wide(u"ab\0cd", 5);
    EXPECT_EQ(plat::utf::ToUtf8(wide), "ab");
    const std::string narrow("xy\0z", 4);
    EXPECT_EQ(plat::utf::ToUtf16(narrow), u"xy");
}

TEST(PlatUtf, IllFormedInputBecomesReplacementCharacters)
{
    // Unpaired surrogates in UTF-16.
    EXPECT_EQ(plat::utf::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(plat::utf::ToUtf8(u"a" + std::u16string(1, char16_t(0xDC00))), "a\xEF\xBF\xBD");
    // A stray continuation byte, a truncated sequence and an encoded surrogate in UTF-8.
    EXPECT_EQ(plat::utf::ToUtf16("a\x80" "b"), u"a\ufffdb");
    // The cut sequence becomes one replacement character as a whole, not one for each byte.
    EXPECT_EQ(plat::utf::ToUtf16("a\xE6\x97"), u"a\ufffd");
    EXPECT_EQ(plat::utf::ToUtf16("\xED\xA0\x80"), u"\ufffd");
}

TEST(PlatUtf, StrictDecodingRefusesIllFormedBytes)
{
    for (const Pair& p : kRoundTrips) {
        std::u16string out;
        EXPECT_TRUE(plat::utf::ToUtf16Strict(p.narrow, &out));
        EXPECT_EQ(out, p.wide);
    }
    // The last entry is an overlong form, two bytes for a character that fits in one.
    for (const char* bad : {"a\x80" "b", "a\xE6\x97", "\xED\xA0\x80", "\xC0\xAF"}) {
        std::u16string out = u"kept";
        EXPECT_FALSE(plat::utf::ToUtf16Strict(bad, &out)) << bad;
        // A refusal leaves the output as it was.
        EXPECT_EQ(out, u"kept");
    }
}

} // namespace
