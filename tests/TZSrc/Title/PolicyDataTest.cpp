// The policy documents: a table of files, each with what loading answers and which
// patterns can be found afterwards; then the window descriptions filled from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Title/game_PolicyDataManager.h"

namespace {

using Scene::Title::game_PolicyDataManager;
using Scene::Title::PolicyPattern;
using Scene::Title::PolicyWindowParam;

// A pattern with every required key; `extra` goes before the closing brace.
std::string Pattern(const std::string& name, const std::string& extra = "")
{
    // Nothing is escaped, and extra follows the WarningTextID value directly, so it has to begin
    // with its own comma.
    return R"({"Name": ")" + name +
           R"(", "HeaderTextID": "H", "AgreeTextID": "A", "DisagreeTextID": "D", "FooterTextID": "F", "WarningTextID": "W")" +
           extra + "}";
}

// Joins the entries as they are, with a comma before all but the first. They are not checked, so a
// case can put a bare 5 or an incomplete object into the list.
std::string File(const std::vector<std::string>& patterns)
{
    std::string s = R"({"PatternList": [)";
    for (size_t i = 0; i < patterns.size(); ++i)
        s += (i ? "," : "") + patterns[i];
    return s + "]}";
}

struct Case {
    const char* what;
    std::string text;
    bool loads;
    // Counts the entries of the list, not those read: the file that stops at its second of three
    // patterns still answers 3.
    uint32_t count;
    std::vector<std::string> found;     // names FindPattern finds
    std::vector<std::string> missing;   // names it does not
};

TEST(PolicyDataTest, FilesLoadAsTheirPatternsSay)
{
    // Seventy characters exceed the 63 that a name keeps. The last case finds the pattern by all
    // 70 and by the first 63 but not by 62, so characters past the 63rd are ignored while a
    // shorter prefix is no match.
    const std::string longName(70, 'n');
    // Valid JSON without a usable list loads as zero patterns, while text that does not parse
    // fails. A broken pattern stops the load where it stands: earlier ones can be found and later
    // ones cannot. The broken one itself can be found if its name was read, as with b lacking its
    // warning.
    const std::vector<Case> cases = {
        {"two good patterns", File({Pattern("a"), Pattern("b")}), true, 2, {"a", "b"}, {"c", ""}},
        {"no PatternList", R"({"Other": 1})", true, 0, {}, {"a"}},
        {"PatternList not an array", R"({"PatternList": {"Name": "a"}})", true, 0, {}, {"a"}},
        {"empty list", File({}), true, 0, {}, {"a"}},
        {"not JSON", "{\"PatternList\": [", false, 0, {}, {"a"}},
        {"empty text", "", false, 0, {}, {"a"}},
        {"a JSON string", "\"text\"", true, 0, {}, {"a"}},
        {"second pattern lacks a warning", File({Pattern("a"), R"({"Name": "b", "HeaderTextID": "H"})", Pattern("c")}),
         false, 3, {"a", "b"}, {"c"}},
        {"numeric WarningTextID stops the load",
         File({Pattern("a"),
               R"({"Name": "b", "HeaderTextID": "H", "AgreeTextID": "A", "DisagreeTextID": "D", "FooterTextID": "F", "WarningTextID": 7})",
               Pattern("c")}),
         false, 3, {"a", "b"}, {"c"}},
        {"name of the wrong type", File({R"({"Name": 3})"}), false, 1, {}, {"3"}},
        {"pattern that is not an object", File({"5", Pattern("b")}), false, 2, {}, {"b"}},
        {"paragraph without TextID", File({Pattern("a", R"(, "MainTextList": [{"TextID": "x"}, {"Text": "y"}])"), Pattern("b")}),
         false, 2, {"a"}, {"b"}},
        {"paragraph TextID not a string", File({Pattern("a", R"(, "MainTextList": [{"TextID": 1}])")}), false, 1, {"a"}, {}},
        {"MainTextList not an array counts as absent", File({Pattern("a", R"(, "MainTextList": "x")")}), true, 1, {"a"}, {}},
        {"long name is kept and found by its first 63 characters", File({Pattern(longName)}), true, 1,
         {longName, longName.substr(0, 63)}, {longName.substr(0, 62)}},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so no pattern of an earlier file can answer a search.
        game_PolicyDataManager data;
        EXPECT_EQ(data.LoadPolicyData(c.text), c.loads) << c.what;
        EXPECT_EQ(data.GetPatternCount(), c.count) << c.what;
        for (const std::string& name : c.found)
            EXPECT_NE(data.FindPattern(name.c_str()), nullptr) << c.what << ": " << name;
        for (const std::string& name : c.missing)
            EXPECT_EQ(data.FindPattern(name.c_str()), nullptr) << c.what << ": " << name;
    }
}

TEST(PolicyDataTest, OptionalKeysKeepTheirDefaults)
{
    game_PolicyDataManager data;
    // Pattern b gives an optional key a number and still loads; the same mistake in the required
    // WarningTextID stops the load in the table above.
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("a"), Pattern("b", R"(, "LookOnlyButtonTextID": 4)"),
                                          Pattern("c", R"(, "LookOnlyButtonTextID": "Close", "LookOnlyFooterTextID": "Foot")")})));
    EXPECT_STREQ(data.FindPattern("a")->lookOnlyButtonTextId, "PAUSE_ReturnGame");
    EXPECT_STREQ(data.FindPattern("a")->lookOnlyFooterTextId, "");
    EXPECT_STREQ(data.FindPattern("b")->lookOnlyButtonTextId, "PAUSE_ReturnGame") << "the wrong type counts as absent";
    EXPECT_STREQ(data.FindPattern("c")->lookOnlyButtonTextId, "Close");
    EXPECT_STREQ(data.FindPattern("c")->lookOnlyFooterTextId, "Foot");
    EXPECT_TRUE(data.FindPattern("a")->mainTextIds.empty());
}

TEST(PolicyDataTest, ParagraphsAreCarvedFromOneBlockAndAnEmptyListTakesNone)
{
    game_PolicyDataManager data;
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("a", R"(, "MainTextList": [{"TextID": "p1"}, {"TextID": "p2"}])"),
                                          Pattern("b", R"(, "MainTextList": [])"),
                                          Pattern("c", R"(, "MainTextList": [{"TextID": "p3"}])")})));
    // Two paragraphs in a and one in c at 64 characters each make 192. Used equals capacity, so
    // the block is sized for the whole file before it is carved up.
    EXPECT_EQ(data.TextBuffer().GetCapacity(), 3 * 64);
    EXPECT_EQ(data.TextBuffer().GetUsed(), 3 * 64);
    const PolicyPattern* a = data.FindPattern("a");
    ASSERT_EQ(a->mainTextIds.size(), 2u);
    EXPECT_STREQ(a->mainTextIds[0], "p1");
    EXPECT_STREQ(a->mainTextIds[1], "p2");
    // Slots have a fixed size: p1 needs three characters with its terminator, yet p2 starts 64
    // further on.
    EXPECT_EQ(a->mainTextIds[1] - a->mainTextIds[0], 64);
    EXPECT_TRUE(data.FindPattern("b")->mainTextIds.empty());
    EXPECT_STREQ(data.FindPattern("c")->mainTextIds[0], "p3");
}

TEST(PolicyDataTest, DuplicateNamesFindTheFirstAndReloadingReplacesEverything)
{
    game_PolicyDataManager data;
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("a", R"(, "LookOnlyFooterTextID": "first")"),
                                          Pattern("a", R"(, "LookOnlyFooterTextID": "second")")})));
    EXPECT_STREQ(data.FindPattern("a")->lookOnlyFooterTextId, "first");
    // The same object loads again. What the previous file left must go, both when the new text is
    // good and when it is broken, as in the load after this one.
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("z")})));
    EXPECT_EQ(data.FindPattern("a"), nullptr);
    EXPECT_NE(data.FindPattern("z"), nullptr);
    EXPECT_FALSE(data.LoadPolicyData("not json"));
    EXPECT_EQ(data.GetPatternCount(), 0u) << "a broken file leaves no patterns";
    EXPECT_EQ(data.TextBuffer().GetCapacity(), 0);
}

TEST(PolicyDataTest, TextsKeepAtMostSixtyThreeCharacters)
{
    game_PolicyDataManager data;
    // Of 80 characters 63 are kept, which with the terminator fills one slot of 64.
    const std::string id(80, 'x');
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("a", R"(, "MainTextList": [{"TextID": ")" + id + R"("}])")})));
    EXPECT_EQ(std::string(data.FindPattern("a")->mainTextIds[0]), id.substr(0, 63));
}

TEST(PolicyDataTest, TheSequenceFillsByDocumentAndLanguage)
{
    game_PolicyDataManager data;
    // Only eng and jpn exist, so asking for ger finds nothing.
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("useragreement_eng", R"(, "MainTextList": [{"TextID": "p1"}])"),
                                          Pattern("useragreement_jpn")})));
    PolicyWindowParam param;
    // Filled beforehand to show that a failed fill leaves the caller's buffer alone.
    char warning[64] = "untouched";
    // The document and the language code are joined with an underscore, here to useragreement_ger.
    // A miss returns false before the param or the warning is written.
    EXPECT_FALSE(data.FillSequenceParam("useragreement", "ger", false, param, warning));
    EXPECT_STREQ(warning, "untouched");
    EXPECT_EQ(param.headerTextId, nullptr);

    ASSERT_TRUE(data.FillSequenceParam("useragreement", "eng", false, param, warning));
    EXPECT_STREQ(param.headerTextId, "H");
    ASSERT_EQ(param.paragraphs.size(), 1u);
    EXPECT_STREQ(param.paragraphs[0].data(), "p1");
    EXPECT_STREQ(param.spare.data(), "unuse text!");
    // The left button declines and the right one agrees, the order in which the window numbers
    // them 0 and 1.
    EXPECT_STREQ(param.leftTextId, "D");
    EXPECT_STREQ(param.rightTextId, "A");
    EXPECT_STREQ(param.footerTextId, "F");
    EXPECT_STREQ(warning, "W");

    // The param still holds the English paragraph. The Japanese pattern has none, so the empty
    // list at the end shows that a fill replaces the old paragraphs and does not add to them. The
    // footer also switches to the look-only one, which defaults to empty, and not to F.
    ASSERT_TRUE(data.FillSequenceParam("useragreement", "jpn", true, param, warning));
    EXPECT_STREQ(param.leftTextId, "PAUSE_ReturnGame") << "look-only: the single button's text";
    EXPECT_STREQ(param.footerTextId, "");
    EXPECT_TRUE(param.paragraphs.empty());
}

TEST(PolicyDataTest, TheLicenceFillsByNameWithSingleButtonTexts)
{
    game_PolicyDataManager data;
    ASSERT_TRUE(data.LoadPolicyData(File({Pattern("license", R"(, "LookOnlyFooterTextID": "LF")")})));
    PolicyWindowParam param;
    // The licence is looked up by the name exactly as given, with no language code added, so
    // license_eng misses.
    EXPECT_FALSE(data.FillLicenseParam("license_eng", param));
    ASSERT_TRUE(data.FillLicenseParam("license", param));
    EXPECT_STREQ(param.leftTextId, "PAUSE_ReturnGame");
    // The agree text is filled in even here; the left text is the one that takes the single
    // button's wording.
    EXPECT_STREQ(param.rightTextId, "A");
    EXPECT_STREQ(param.footerTextId, "LF");
}

} // namespace
