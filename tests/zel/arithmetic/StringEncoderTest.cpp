/*
 * Exercises the conversions between UTF-8 and UTF-16 and the building of a FixedName from several
 * kinds of text. The conversions are plain calls with literal results. The builder tests fill a
 * FixedName and then look at its text and at the limit stored with it, which is capped at 40
 * units.
 */
#include "zel/arithmetic/FixedName.h"
#include "zel/arithmetic/StringEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zel::arithmetic::FixedName;
using zel::arithmetic::MakeFixedName;

TEST(StringEncoder, ConvertsBothWaysUpToTheFirstZero)
{
    EXPECT_EQ(zel::arithmetic::ToUtf8(u"\u00e9"), "\xC3\xA9");
    EXPECT_EQ(zel::arithmetic::ToUtf16("\xC3\xA9"), u"\u00e9");
    // The length of 4 gets the embedded zero into the string; conversion stops there, so "c" is
    // dropped.
    EXPECT_EQ(zel::arithmetic::ToUtf8(std::u16string(u"ab\0c", 4)), "ab");
    EXPECT_EQ(zel::arithmetic::ToUtf8(u""), "");
    EXPECT_EQ(zel::arithmetic::ToUtf16(""), u"");
}

// Neighbouring units differ, so a cut at the wrong place shows up in the comparison.
std::u16string Units(size_t n)
{
    std::u16string s;
    for (size_t i = 0; i < n; ++i)
        s.push_back(char16_t(u'A' + i % 26));
    return s;
}

struct CutCase {
    size_t length;
    uint32_t limit;
    size_t keptUnits; // units of the text kept before any "..."
    bool ellipsis;
};

TEST(FixedNameBuilder, KeepsOrCutsByTheLimit)
{
    // A text that fits stays whole. A longer one keeps the limit minus 3 units and gains three
    // dots: 41 units at limit 40 keep 37 and end at exactly 40.
    const CutCase cases[] = {
        {38, 40, 38, false}, {40, 40, 40, false}, {41, 40, 37, true},
        {12, 10, 7, true},   {10, 10, 10, false}, {60, 99, 37, true}, // a limit above 40 counts as 40
    };
    for (const CutCase& c : cases) {
        const std::u16string text = Units(c.length);
        FixedName name;
        MakeFixedName(name, std::u16string_view(text), c.limit);
        std::u16string expected = text.substr(0, c.keptUnits);
        if (c.ellipsis)
            expected += u"...";
        EXPECT_EQ(std::u16string(name.View()), expected) << c.length << " units, limit " << c.limit;
        EXPECT_EQ(name.limit, std::min<uint32_t>(c.limit, 40));
    }
}

TEST(FixedNameBuilder, LimitZeroLeavesTheDestinationUnchanged)
{
    FixedName name;
    MakeFixedName(name, std::u16string_view(u"kept"), 40);
    MakeFixedName(name, std::u16string_view(u"other"), 0);
    EXPECT_EQ(std::u16string(name.View()), u"kept");
}

TEST(FixedNameBuilder, BuildsFromUtf8ZeroTerminatedAndOtherNames)
{
    FixedName fromUtf8;
    MakeFixedName(fromUtf8, std::string_view("caf\xC3\xA9"));
    EXPECT_EQ(std::u16string(fromUtf8.View()), u"caf\u00e9");
    EXPECT_EQ(fromUtf8.limit, 40u);

    FixedName fromText;
    // Eight units exceed 6, so 6 - 3 = 3 stay before the dots.
    MakeFixedName(fromText, u"abcdefgh", 6);
    EXPECT_EQ(std::u16string(fromText.View()), u"abc...");

    FixedName copy;
    MakeFixedName(copy, fromText);
    EXPECT_EQ(std::u16string(copy.View()), u"abc...");
    // A copy takes over the source's limit, not the 40 of the UTF-8 form.
    EXPECT_EQ(copy.limit, 6u);

    FixedName fromNull;
    MakeFixedName(fromNull, static_cast<const char16_t*>(nullptr), 40);
    EXPECT_TRUE(fromNull.View().empty());
}

TEST(FixedNameBuilder, LongUtf8NameIsCutTo37UnitsAndEllipsis)
{
    const std::string longName(45, 'x');
    FixedName name;
    MakeFixedName(name, std::string_view(longName));
    EXPECT_EQ(std::u16string(name.View()), std::u16string(37, u'x') + u"...");
}

} // namespace
