// The text routines behind the story commands' list and point arguments.
#include "AdvSrc/AdvLib/script/ScriptText.h"

#include "support/TestFolders.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using advlib::ScriptPoint;

std::vector<std::string> Split(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> parts;
    advlib::SplitText(text, delimiter, parts);
    return parts;
}

std::vector<std::string> Groups(const std::string& text)
{
    std::vector<std::string> groups;
    advlib::ExtractGroups(text, '(', ')', groups);
    return groups;
}

void ExpectPoints(const std::vector<ScriptPoint>& got, const std::vector<ScriptPoint>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "point " << i;
        EXPECT_EQ(got[i].z, want[i].z) << "point " << i;
    }
}

TEST(ScriptText, StripWhitespaceRemovesEverySpaceKind)
{
    EXPECT_EQ(advlib::StripWhitespace(" a, b ,c "), "a,b,c");
    EXPECT_EQ(advlib::StripWhitespace("\t(1,\n2,\r3)\f\v"), "(1,2,3)");
    EXPECT_EQ(advlib::StripWhitespace(""), "");
}

TEST(ScriptText, SplitTextKeepsInnerEmptiesAndDropsAnEmptyLastPart)
{
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> parts;
    } const cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},      // no delimiter at all: the text, empty or not, is the one part
        {"a;b,c", "[;,]", {"a", "b", "c"}},  // the delimiter is an expression
        {"a--b-c", "-+", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text, c.delimiter), c.parts) << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

TEST(ScriptText, SplitTextAppendsToWhatTheListHolds)
{
    std::vector<std::string> parts = {"kept"};
    advlib::SplitText("x,y", ",", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(ScriptText, CommaListsReadAsTheCommandsReadThem)
{
    EXPECT_EQ(Split(advlib::StripWhitespace("a, b ,c"), ","), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Split(advlib::StripWhitespace("a,,b"), ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split(advlib::StripWhitespace("a,b,"), ","), (std::vector<std::string>{"a", "b"}));
}

TEST(ScriptText, ParseFloatCases)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    } const cases[] = {
        {"0.5", true, 0.5f},
        {"-12.25", true, -12.25f},
        {"3", true, 3.0f},
        {"1e3", true, 1000.0f},
        {"  7", true, 7.0f},          // leading blanks are passed over by the conversion
        {"2.5abc", true, 2.5f},       // the number ends where the digits do
        {"0,5", true, 0.0f},          // a comma is no decimal point: "0" is the number
        {"1e99", false, 0.0f},        // above the float range
        {"-1e99", false, 0.0f},
        {"1e-99", false, 0.0f},       // below it: a range error too
        {"", false, 0.0f},
        {"abc", false, 0.0f},
        {",5", false, 0.0f},
    };
    for (const Case& c : cases) {
        float value = 99.0f;
        EXPECT_EQ(advlib::ParseFloat(c.text, value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
    }
}

TEST(ScriptText, ParseFloatOfNullFailsAndZeroesTheOutput)
{
    float value = 99.0f;
    EXPECT_FALSE(advlib::ParseFloat(nullptr, value));
    EXPECT_EQ(value, 0.0f);
}

TEST(ScriptText, ParsePointCases)
{
    struct Case {
        const char* text;
        bool ok;
        ScriptPoint point;
    } const cases[] = {
        {"1,2,3", true, {1, 2, 3}},
        {"1.5,-2,0.25", true, {1.5f, -2, 0.25f}},
        {"1,2,3,4", true, {1, 2, 3}},   // further parts are ignored
        {"1,2,x", false, {}},
        {"1,2", false, {}},
        {"1,2,", false, {}},            // an empty last part is no part
        {"1,,3", false, {}},            // the empty middle part is not a number
        {"1,2,1e99", false, {}},
        {"a,b,c,d", false, {}},
    };
    for (const Case& c : cases) {
        ScriptPoint point;
        EXPECT_EQ(advlib::ParsePoint(c.text, point), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(point.x, c.point.x) << "'" << c.text << "'";
            EXPECT_EQ(point.y, c.point.y) << "'" << c.text << "'";
            EXPECT_EQ(point.z, c.point.z) << "'" << c.text << "'";
        }
    }
}

TEST(ScriptText, ParsePointLeavesThePointAsItWasOnFailure)
{
    ScriptPoint point{7, 8, 9};
    EXPECT_FALSE(advlib::ParsePoint("1,2,z", point));
    EXPECT_EQ(point.x, 7.0f);
    EXPECT_EQ(point.y, 8.0f);
    EXPECT_EQ(point.z, 9.0f);
}

TEST(ScriptText, ExtractGroupsCases)
{
    struct Case {
        const char* text;
        std::vector<std::string> groups;
    } const cases[] = {
        {"(a)(b)", {"a", "b"}},
        {"a(b)c", {"a", "b", "c"}},
        {"abc", {"abc"}},
        {"()", {""}},
        {"(a(b)c)", {"a(b", "c)"}},  // no nesting: the first ")" closes, "c)" is outside text
        {"(a)(b", {"a"}},            // an opening without a closing ends the walk
        {"x(", {"x"}},               // an opening as the last character is passed over
        {"(", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Groups(c.text), c.groups) << "'" << c.text << "'";
    }
}

TEST(ScriptText, ParsePointListCases)
{
    struct Case {
        const char* text;
        int result;
        std::vector<ScriptPoint> points;
    } const cases[] = {
        {"(1, 2, 3)(4,5,6)", 1, {{1, 2, 3}, {4, 5, 6}}},
        {"(1,2)(3,4,5)", 1, {{3, 4, 5}}},           // the first group is too short
        {"1,2,3", 1, {{1, 2, 3}}},                  // no parentheses is one group still
        {"(1,2,1e99)(7,8,9)", 1, {{7, 8, 9}}},      // out of the float range: skipped
        {" ( 0.5 , -1 , 2 ) ", 1, {{0.5f, -1, 2}}},
        {"(a,b,c)", 1, {}},                         // a group, but no point in it
        {"()", 1, {}},
        {"", 0, {}},
        {"(", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptPoint> points;
        EXPECT_EQ(advlib::ParsePointList(c.text, points), c.result);
        ExpectPoints(points, c.points);
    }
}

TEST(ScriptText, ParsePointListAppends)
{
    std::vector<ScriptPoint> points = {{9, 9, 9}};
    EXPECT_EQ(advlib::ParsePointList("(1,2,3)", points), 1);
    ExpectPoints(points, {{9, 9, 9}, {1, 2, 3}});
}

// A user whose locale writes "0,5" still gets 0.5 out of a script's "0.5". No locale with a
// decimal comma is installed on the test machines, so the test makes one of its own in a
// private folder; glibc reads LOCPATH at each setlocale.
TEST(ScriptText, ADecimalCommaLocaleDoesNotChangeHowNumbersRead)
{
    test_support::TempDir dir;
    const std::string make = "localedef -i de_DE -f UTF-8 '" + dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "localedef could not make de_DE.UTF-8";
    test_support::ScopedEnv path("LOCPATH", dir.Str().c_str());
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // The process's own conversions now read the comma, so the locale is in force.
    const double commaRead = std::strtod("0,5", nullptr);
    float point = -1.0f;
    float comma = -1.0f;
    const bool pointOk = advlib::ParseFloat("0.5", point);
    const bool commaOk = advlib::ParseFloat("0,5", comma);
    std::vector<ScriptPoint> points;
    advlib::ParsePointList("(0.5,1.25,-2.5)", points);
    std::setlocale(LC_NUMERIC, before.c_str());

    EXPECT_EQ(commaRead, 0.5);
    EXPECT_TRUE(pointOk);
    EXPECT_EQ(point, 0.5f);
    EXPECT_TRUE(commaOk);
    EXPECT_EQ(comma, 0.0f);
    ExpectPoints(points, {{0.5f, 1.25f, -2.5f}});
}

}  // namespace
