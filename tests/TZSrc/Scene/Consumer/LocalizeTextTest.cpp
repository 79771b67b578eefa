// The text table of the localized-text layer: id lists as files and appended lists bring
// them, lookups as the drawing layer makes them.
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

#include "../Debug/ReportSandbox.h"
#include "content/ConsumerContent.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using report_test::ReportSandbox;

std::vector<uint8_t> Utf16(const std::u16string& units, bool bom = true)
{
    std::vector<uint8_t> bytes;
    for (char16_t u : (bom ? u"\uFEFF" : u"") + units) {
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : u"<missing>"; }

class LocalizeText : public ::testing::Test {
protected:
    void SetUp() override { Texts().ResetForTests(); }
    void TearDown() override { Texts().ResetForTests(); }
    static cons_LocalizeText& Texts() { return cons_LocalizeText::GetInstance(); }
    static bool Load(const std::vector<uint8_t>& bytes) { return Texts().LoadIdListBytes(bytes.data(), bytes.size()); }
};

TEST_F(LocalizeText, IdListsWithEitherLineEndGiveEachIdTheLineAfterIt)
{
    struct Expect {
        const char* id;
        const char16_t* text;   // null: not in the table
    };
    struct Case {
        const char* name;
        std::u16string list;
        bool bom;
        int32_t count;
        std::vector<Expect> expect;
    };
    const std::vector<Case> cases = {
        {"CR LF", u"A\r\nalpha\r\nB\r\nbeta\r\n", true, 2, {{"A", u"alpha"}, {"B", u"beta"}}},
        {"LF", u"A\nalpha\nB\nbeta\n", true, 2, {{"A", u"alpha"}, {"B", u"beta"}}},
        // An empty line is skipped alone: it does not swallow the id after it.
        {"LF, empty lines", u"\nA\nalpha\n\n\nB\nbeta\n", true, 2, {{"A", u"alpha"}, {"B", u"beta"}}},
        {"CR LF, empty lines", u"\r\nA\r\nalpha\r\n\r\nB\r\nbeta", true, 2, {{"A", u"alpha"}, {"B", u"beta"}}},
        // Without a byte-order mark the first unit is the first id's.
        {"no mark", u"A\nalpha\n", false, 1, {{"A", u"alpha"}}},
        // A line that does not start with a letter is skipped where an id is expected.
        {"comment", u"# note\n1x\nA\nalpha\n", true, 1, {{"A", u"alpha"}, {"1x", nullptr}}},
        // A lone CR belongs to the line but still ends the text.
        {"lone CR", u"A\nal\rpha\nB\nbeta\n", true, 2, {{"A", u"al"}, {"B", u"beta"}}},
        {"empty text", u"A\n\nB\nbeta\n", true, 2, {{"A", u""}, {"B", u"beta"}}},
        {"no last line end", u"A\nalpha", true, 1, {{"A", u"alpha"}}},
        {"id at the end", u"A\nalpha\nZ", true, 2, {{"A", u"alpha"}, {"Z", u""}}},
        {"high id units", u"Ab\u3042\nkana\n", true, 1, {{"Ab\x42", u"kana"}}},   // low bytes: U+3042 is 0x42
        {"empty", u"", true, 0, {{"A", nullptr}}},
    };
    for (const Case& c : cases) {
        Texts().ResetForTests();
        ASSERT_TRUE(Load(Utf16(c.list, c.bom))) << c.name;
        EXPECT_EQ(Texts().GetTextCount(), c.count) << c.name;
        for (const Expect& e : c.expect)
            EXPECT_EQ(Text(Texts().FindText(e.id)), Text(e.text)) << c.name << ": " << e.id;
    }
}

TEST_F(LocalizeText, ReadsStopAtTheLoadedSize)
{
    // A list whose last text has no line end: the unit after the loaded bytes is not read,
    // whatever the buffer held before.
    ASSERT_TRUE(Load(Utf16(u"A\nlong old text that fills the buffer\n")));
    ASSERT_TRUE(Load(Utf16(u"A\nxy")));
    EXPECT_EQ(Text(Texts().FindText("A")), u"xy");
}

TEST_F(LocalizeText, ResolvingPrefersThePlatformTwinAndShowsMissingIds)
{
    ASSERT_TRUE(Load(Utf16(u"Hello\r\nplain\r\nHello_Steam\r\ntwin\r\nOnly\r\nalone\r\n")));
    struct Case {
        const char* id;
        bool literal;
        std::u16string text;
        int32_t status;
    } const cases[] = {
        {"Hello", false, u"twin", 0},
        {"Only", false, u"alone", 0},
        {"Nowhere", false, u"Nowhere", 1},
        {"^cLiteral", true, u"^cLiteral", 0},   // markup stays for the layout
        {"Hello_Steam", false, u"twin", 0},
    };
    for (const Case& c : cases) {
        int32_t status = 0;
        std::u16string storage;
        EXPECT_EQ(std::u16string(Texts().ResolveText(c.id, c.literal, &status, &storage)), c.text) << c.id;
        EXPECT_EQ(status, c.status) << c.id;
    }

    // Each request keeps its own copy: a later resolution does not change an earlier one.
    std::u16string first, second;
    int32_t status = 0;
    const std::u16string_view a = Texts().ResolveText("MissingOne", false, &status, &first);
    Texts().ResolveText("MissingTwo", false, &status, &second);
    EXPECT_EQ(std::u16string(a), u"MissingOne");

    // Long literals are cut at 511 units; ids and the suffix at 63 bytes; no id shows nothing.
    const std::string longLiteral(2000, 'q');
    EXPECT_EQ(Texts().ResolveText(longLiteral.c_str(), true, &status, &first).size(), size_t(511));
    const std::string longId(100, 'I');
    EXPECT_EQ(Texts().ResolveText(longId.c_str(), false, &status, &first).size(), size_t(63));
    status = 0;
    EXPECT_TRUE(Texts().ResolveText(nullptr, false, &status, &first).empty());
    EXPECT_EQ(status, 1);
}

TEST_F(LocalizeText, AnAppendedListReplacesAndAddsTexts)
{
    ASSERT_TRUE(Load(Utf16(u"A\r\nalpha\r\nB\r\nbeta\r\n")));
    const std::vector<uint8_t> append = Utf16(u"B\r\nnew beta\r\nC\r\ngamma\r\n");
    ASSERT_TRUE(Texts().ApplyAppendBytes(append.data(), append.size()));
    EXPECT_EQ(Texts().GetTextCount(), 3);
    EXPECT_EQ(Text(Texts().FindText("A")), u"alpha");
    EXPECT_EQ(Text(Texts().FindText("B")), u"new beta");
    EXPECT_EQ(Text(Texts().FindText("C")), u"gamma");

    // A second list that does not repeat C leaves C's text in place.
    const std::vector<uint8_t> again = Utf16(u"A\nnew alpha\n");
    ASSERT_TRUE(Texts().ApplyAppendBytes(again.data(), again.size()));
    EXPECT_EQ(Text(Texts().FindText("C")), u"gamma");
    EXPECT_EQ(Text(Texts().FindText("A")), u"new alpha");
}

// Ids N0, N1, ... as list lines.
std::u16string Numbered(int count)
{
    std::u16string lines;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        lines += u"N" + std::u16string(n.begin(), n.end()) + u"\nx\n";
    }
    return lines;
}

TEST_F(LocalizeText, ABadAppendedListIsRefusedWithAWarningAndTheTableStays)
{
    ReportSandbox sandbox;
    struct Case {
        const char* name;
        std::u16string base;
        std::u16string append;
        const char* warning;
    } const cases[] = {
        {"too large", u"A\nalpha\n", u"A\nbad\n" + std::u16string(15000, u'x'), "Localize #append# text size is too large."},
        {"64-unit id", u"A\nalpha\n", u"A\nbad\n" + std::u16string(64, u'L') + u"\nx\n", "is too long"},
        // Two entries free, three new ids.
        {"too many ids", u"A\nalpha\n" + Numbered(cons_LocalizeText::kMaxEntries - 3), u"A\nbad\nP1\nx\nP2\nx\nP3\nx\n",
         "overflow"},
    };
    for (const Case& c : cases) {
        Texts().ResetForTests();
        ASSERT_TRUE(Load(Utf16(c.base))) << c.name;
        const int32_t count = Texts().GetTextCount();
        const std::vector<uint8_t> bytes = Utf16(c.append);
        EXPECT_FALSE(Texts().ApplyAppendBytes(bytes.data(), bytes.size())) << c.name;
        EXPECT_EQ(Texts().GetTextCount(), count) << c.name;
        EXPECT_EQ(Text(Texts().FindText("A")), u"alpha") << c.name;
        EXPECT_EQ(Texts().FindText("P1"), nullptr) << c.name;
        EXPECT_NE(sandbox.Log().find(c.warning), std::string::npos) << c.name << "\n" << sandbox.Log();
    }
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_TRUE(sandbox.boxes.empty());
}

TEST_F(LocalizeText, TheBaseListsCapacityBreachesAreFatalWithTheirTexts)
{
    struct Case {
        const char* name;
        std::u16string list;
        const char* message;
    };
    const std::u16string tooMany = Numbered(cons_LocalizeText::kMaxEntries + 1);
    const Case cases[] = {
        {"long id", std::u16string(64, u'L') + u"\nx\n", "Localize ID is too long /LLLL"},
        {"overflow", tooMany, "Localize ID overflow"},
    };
    for (const Case& c : cases) {
        ReportSandbox sandbox;
        Texts().ResetForTests();
        Load(Utf16(c.list));
        EXPECT_TRUE(QX_HadFatalReport()) << c.name;
        EXPECT_NE(sandbox.Log().find(c.message), std::string::npos) << c.name << "\n" << sandbox.Log();
        EXPECT_NE(sandbox.Log().find("TZ_Assert\n file - "), std::string::npos) << c.name;
    }
    // Exactly the capacity is accepted.
    ReportSandbox sandbox;
    const std::u16string full = Numbered(cons_LocalizeText::kMaxEntries);
    Texts().ResetForTests();
    ASSERT_TRUE(Load(Utf16(full)));
    EXPECT_EQ(Texts().GetTextCount(), cons_LocalizeText::kMaxEntries);
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_NE(Texts().FindText("N8499"), nullptr);
}

TEST(FontDrawParameters, TheEnginesOperationsMapOntoTheLayersMetrics)
{
    MainFontDrawParameter main;
    UserIDFontDrawParameter user;
    // Narrow codes use the advance (main) or the glyph width (user id); wide codes the width.
    EXPECT_EQ(main.GetCharWidth('A', 20, 23), 23.0f);
    EXPECT_EQ(main.GetCharWidth(0x3042, 20, 23), 20.0f);
    EXPECT_EQ(user.GetCharWidth('A', 20, 23), 20.0f);
    EXPECT_EQ(main.GetSpacing(4095), 1.0f);
    EXPECT_EQ(main.GetSpacing(4096), 0.0f);
    EXPECT_EQ(user.GetSpacing('1'), 3.0f);
    EXPECT_EQ(main.GetSpaceWidth(), 9.0f);
    EXPECT_EQ(user.GetSpaceWidth(), 8.0f);
    EXPECT_EQ(main.GetCharHeight(), 0.0f);   // before the first load
    EXPECT_EQ(user.GetTextHeight(2), 112.0f);

    struct Case {
        int32_t language;
        float height, gap;
    } const cases[] = {{0, 39, 0}, {2, 39, 0}, {1, 54, -12}, {5, 54, -12}, {8, 54, -12}, {3, 30, 8}, {4, 47, -8}};
    for (const Case& c : cases) {
        main.SetLanguage(c.language);
        EXPECT_EQ(main.GetCharHeight(), c.height) << c.language;
        EXPECT_EQ(main.GetLineGap(), c.gap) << c.language;
        EXPECT_EQ(main.GetTextHeight(3), 3 * c.height + 2 * c.gap) << c.language;
        EXPECT_EQ(main.GetTextHeight(0), 0.0f);
    }
}

TEST(IdListSource, TheToolWritesUtf16WithAMarkAndCrLf)
{
    const std::vector<uint8_t> bytes = content_tools::IdListFromUtf8("A\n\xE3\x81\x82\r\nB");
    const std::vector<uint8_t> expected = {0xFF, 0xFE, 'A', 0, 13, 0, 10, 0, 0x42, 0x30, 13, 0, 10, 0, 'B', 0};
    EXPECT_EQ(bytes, expected);
}

// An id given twice in a language's files left the text shown to the table's layout (two
// screens used one id with two texts, and which won changed as texts were added).
TEST(IdListSource, AnIdGivenTwiceInALanguagesFilesIsRefusedByName)
{
    test_support::TempDir sources;
    test_support::TempDir out;
    std::filesystem::copy(test_support::SourceDir() + "/content/test/src", sources.Path(),
                          std::filesystem::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(content_tools::WriteConsumerTestSources(out.Str(), sources.Str(), &error)) << error;
    {
        std::ofstream more(sources.Path() / "localize/jpn/zz-twice.txt", std::ios::binary);
        more << "MSGW_OK\nOK again\n";
    }
    EXPECT_FALSE(content_tools::WriteConsumerTestSources(out.Str(), sources.Str(), &error));
    EXPECT_EQ(error, "localize/jpn: the text id MSGW_OK is given twice");
}

} // namespace
