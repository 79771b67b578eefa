// The help data file: tabs, buttons grouped by tag over the whole file, pages, the key
// guides, the test content set's file, and files that are broken in the ways outside files
// are (each reported with the file name, the model keeping what was read).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TZSrc/Scene/Help/HelpDataStore.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"

namespace {

using Scene::Help::HelpDataStore;
using Scene::Help::HelpTab;

// A file shaped to show each rule: a tag of the first tab met again in the second, an empty
// "DataKey" with an item behind it, "ButtonID" items, a button of only such items, an item
// without a tag, a tab whose array is missing, and the key guides.
constexpr const char* kFixture = R"({
  "HelpDataList": [
    {"DataKey": "A", "HelpTitleTextID": "TAB_A", "DataListName": "ListA"},
    {"DataKey": "", "HelpTitleTextID": "TAB_IGNORED", "DataListName": "ListA"},
    {"HelpTitleTextID": "TAB_NO_KEY", "DataListName": "ListA"},
    {"DataKey": "B", "HelpTitleTextID": "TAB_B", "DataListName": "ListB"},
    {"DataKey": "C", "HelpTitleTextID": "TAB_C", "DataListName": "NoSuchList"}
  ],
  "ListA": [
    {"DataKey": "a0", "DataTag": "Shared", "TitleTextID": "T_SHARED", "ImageName": "pic0", "DetailTextID": "D0"},
    {"DataKey": "a1", "DataTag": "OnlyButtons", "TitleTextID": "T_ONLY", "ButtonID": "BTN"},
    {"DataKey": "a2", "DataTag": "", "TitleTextID": "T_UNTAGGED", "ImageName": "pic9"},
    {"DataKey": "a3", "DataTag": "Mixed", "TitleTextID": "T_MIXED_BTN", "ButtonID": "BTN2"},
    {"DataKey": "a4", "DataTag": "Mixed", "TitleTextID": "T_MIXED", "ImageName": "pic1"}
  ],
  "ListB": [
    {"DataKey": "b0", "DataTag": "Own", "TitleTextID": "T_OWN", "ImageName": "pic2"},
    {"DataKey": "b1", "DataTag": "Shared", "TitleTextID": "T_SHARED_2", "ImageName": "pic3", "DetailTextID": "D3"},
    {"DataKey": "", "DataTag": "Own", "TitleTextID": "T_AFTER_EMPTY_KEY", "ImageName": "pic4"},
    {"DataKey": "b3", "DataTag": "Late", "TitleTextID": "T_LATE", "ImageName": "pic5"}
  ],
  "HelpKeyGuideList": [
    {"DataKey": "Move", "ForPS4": "first4", "ForSwitch": "firstS"},
    {"DataKey": "", "ForPS4": "none", "ForSwitch": "none"},
    {"DataKey": "Move", "ForPS4": "second4", "ForSwitch": "secondS"}
  ],
  "HelpPS4KeyGuideDataList": [
    {"DataKey": "p0", "DataTag": "t0", "ImageName": "guide", "ButtonA": "LA", "ButtonF": "LF", "Stick": "LS",
     "TitleTextID": "GT", "IsTwoInputButton": "true"},
    {"DataKey": "p1", "DataTag": "", "IsTwoInputButton": "True"}
  ],
  "HelpSwitchKeyGuideDataList": [
    {"DataKey": "s0", "DataTag": "t0", "IsTwoInputButton": "True"}
  ]
})";

std::vector<std::string> Labels(const HelpTab& tab)
{
    std::vector<std::string> out;
    for (const auto& button : tab.buttons)
        out.push_back(button.label);
    return out;
}

std::vector<std::string> Pictures(const HelpTab& tab, size_t button)
{
    std::vector<std::string> out;
    for (const auto& page : tab.buttons.at(button).pages)
        out.push_back(page->imageName);
    return out;
}

class HelpDataStoreTest : public ::testing::Test {
protected:
    void Load(const std::string& text, const char* name = "help_itemdata.json")
    {
        store.LoadFrom(text.data(), text.size(), name);
    }

    test_support::ReportFolder reports;
    HelpDataStore store;
};

TEST_F(HelpDataStoreTest, TabsButtonsAndPagesFollowTheTagsOverTheWholeFile)
{
    Load(kFixture);
    EXPECT_EQ(store.GetReportCount(), 0) << reports.Log();
    // The tabs with a "DataKey", the one whose array is missing among them.
    ASSERT_EQ(store.GetTabCount(), 3);
    EXPECT_STREQ(store.GetTab(0)->record->titleTextId.c_str(), "TAB_A");
    EXPECT_STREQ(store.GetTab(1)->record->titleTextId.c_str(), "TAB_B");
    EXPECT_STREQ(store.GetTab(2)->record->titleTextId.c_str(), "TAB_C");
    EXPECT_TRUE(store.GetTab(2)->buttons.empty()) << "a tab without its array stays, with no buttons";
    EXPECT_EQ(store.GetTab(3), nullptr);
    EXPECT_EQ(store.GetTab(-1), nullptr);

    // Tab A: "Shared" holds the item of tab B that carries its tag; "OnlyButtons" (every item
    // a "ButtonID") is dropped; "Mixed" keeps only its picture item, labelled by it.
    const HelpTab& a = *store.GetTab(0);
    EXPECT_EQ(Labels(a), (std::vector<std::string>{"T_SHARED", "T_MIXED"}));
    EXPECT_EQ(Pictures(a, 0), (std::vector<std::string>{"pic0.hip", "pic3.hip"}));
    EXPECT_EQ(Pictures(a, 1), (std::vector<std::string>{"pic1.hip"}));
    EXPECT_STREQ(a.buttons[0].pages[1]->detailTextId, "D3");
    EXPECT_EQ(a.buttons[0].pages[0]->GetKind(), Scene::Help::game_HelpPageData::kKindPicture);

    // Tab B: reading stopped at the empty "DataKey", so "Late" was never read.
    const HelpTab& b = *store.GetTab(1);
    EXPECT_EQ(Labels(b), (std::vector<std::string>{"T_OWN"}));
    EXPECT_EQ(Pictures(b, 0), (std::vector<std::string>{"pic2.hip"}));
    for (const auto& tag : store.GetTags())
        EXPECT_STRNE(tag.c_str(), "Late");
    // The untagged item is skipped; the "ButtonID" items are kept with their groups.
    EXPECT_EQ(store.GetTags().size(), 4u);
    EXPECT_EQ(store.GetGroups().size(), 4u);
    EXPECT_EQ(store.GetGroups()[1]->items.size(), 1u);
    EXPECT_STREQ(store.GetGroups()[1]->items[0]->buttonId.c_str(), "BTN");
    EXPECT_STREQ(store.GetGroups()[0]->name.c_str(), "ListA") << "named by the tab that saw the tag first";
}

TEST_F(HelpDataStoreTest, KeyGuidesKeepTheFirstKeyAndReadOnlyTrueAsTwoInputs)
{
    Load(kFixture);
    const auto& map = store.GetKeyGuideMap();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_STREQ(map.at("Move").forPS4.c_str(), "first4");
    EXPECT_STREQ(map.at("Move").forSwitch.c_str(), "firstS");

    const auto& ps4 = store.GetKeyGuideRecords(0);
    ASSERT_EQ(ps4.size(), 1u) << "a record without a tag is skipped";
    EXPECT_FALSE(ps4[0].isTwoInputButton) << "\"true\" in lower case reads false";
    EXPECT_STREQ(ps4[0].imageName.c_str(), "guide.hip");
    EXPECT_STREQ(ps4[0].buttons[0].c_str(), "LA");
    EXPECT_STREQ(ps4[0].buttons[5].c_str(), "LF");
    EXPECT_STREQ(ps4[0].stick.c_str(), "LS");
    const auto& sw = store.GetKeyGuideRecords(1);
    ASSERT_EQ(sw.size(), 1u);
    EXPECT_TRUE(sw[0].isTwoInputButton);
}

TEST_F(HelpDataStoreTest, StringsAreCutTo63BytesAndReleaseEmptiesTheModel)
{
    const std::string longId(80, 'x');
    // A cut that would fall inside a two-byte character stops before it.
    const std::string accented = std::string(62, 'y') + "\xC3\xA9" + "z";
    Load(R"({"HelpDataList": [{"DataKey": "k", "HelpTitleTextID": ")" + longId + R"(", "DataListName": "L"}],
             "L": [{"DataKey": "i", "DataTag": "t", "TitleTextID": ")" + accented + R"(", "ImageName": ")" +
         std::string(61, 'p') + R"("}],
             "HelpKeyGuideList": [], "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": []})");
    EXPECT_EQ(store.GetReportCount(), 0) << reports.Log();
    ASSERT_EQ(store.GetTabCount(), 1);
    EXPECT_EQ(std::string(store.GetTab(0)->record->titleTextId.c_str()), std::string(63, 'x'));
    ASSERT_EQ(store.GetTab(0)->buttons.size(), 1u);
    EXPECT_EQ(std::string(store.GetTab(0)->buttons[0].label), std::string(62, 'y'));
    // ".hip" is appended before the cut.
    EXPECT_EQ(std::string(store.GetTab(0)->buttons[0].pages[0]->imageName), std::string(61, 'p') + ".h");
    store.Release();
    EXPECT_EQ(store.GetTabCount(), 0);
    EXPECT_TRUE(store.GetTags().empty());
    EXPECT_TRUE(store.GetKeyGuideMap().empty());
}

// Broken files: each is reported with the file name and the screen keeps what was read.
TEST_F(HelpDataStoreTest, BrokenFilesAreReportedAndKeepWhatWasRead)
{
    const std::string guides =
        R"("HelpKeyGuideList": [], "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": [])";
    const std::string good = R"({"DataKey": "k", "HelpTitleTextID": "GOOD", "DataListName": "L"})";
    const std::string items = R"("L": [{"DataKey": "i", "DataTag": "t", "TitleTextID": "T", "ImageName": "p"}])";
    struct Case {
        const char* name;
        std::string text;
        int32_t tabs;     // tabs kept
        int32_t buttons;  // buttons of tab 0
        const char* says; // in the report
    };
    const Case cases[] = {
        {"not JSON", "{\"HelpDataList\": [", 0, 0, "parse"},
        {"empty", "", 0, 0, "parse"},
        {"no object", "[1, 2]", 0, 0, "no object"},
        {"no tab list", "{" + items + ", " + guides + "}", 0, 0, "no \"HelpDataList\""},
        {"tab list of the wrong type", R"({"HelpDataList": 3, )" + guides + "}", 0, 0, "is no array"},
        {"a tab key of the wrong type", R"({"HelpDataList": [)" + good + R"(, {"DataKey": 5}], )" + items + ", " +
                                           guides + "}",
         1, 1, "type must be string"},
        {"a tab that is no object", R"({"HelpDataList": [)" + good + R"(, 7], )" + items + ", " + guides + "}", 1,
         1, "no object"},
        {"a tab without its title",
         R"({"HelpDataList": [{"DataKey": "k", "DataListName": "L"}], )" + items + ", " + guides + "}", 1, 1,
         "HelpTitleTextID"},
        {"an item field of the wrong type",
         R"({"HelpDataList": [)" + good + R"(], "L": [{"DataKey": "i", "DataTag": "t", "ImageName": "p"},
            {"DataKey": "j", "DataTag": "u", "ImageName": ["x"]}], )" + guides + "}",
         1, 1, "type must be string"},
        {"no key-guide lists", R"({"HelpDataList": [)" + good + "], " + items + "}", 1, 1,
         "no \"HelpPS4KeyGuideDataList\""},
        {"a guide field of the wrong type",
         R"({"HelpDataList": [)" + good + "], " + items +
             R"(, "HelpKeyGuideList": [{"DataKey": true}], "HelpPS4KeyGuideDataList": [],
                "HelpSwitchKeyGuideDataList": []})",
         1, 1, "type must be string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QX_ResetReportLogForTests();
        Load(c.text, "data/help/help_itemdata.json");
        EXPECT_GT(store.GetReportCount(), 0);
        EXPECT_EQ(store.GetTabCount(), c.tabs);
        if (c.tabs > 0) {
            EXPECT_EQ(int32_t(store.GetTab(0)->buttons.size()), c.buttons);
        }
        const std::string log = reports.Log();
        EXPECT_NE(log.find("data/help/help_itemdata.json"), std::string::npos) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
}

// The test content set's file reads without a report into the shape the screen shows.
TEST_F(HelpDataStoreTest, TheContentSetsFileHasThreeTabs)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/help/help_itemdata.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    Load(text);
    EXPECT_EQ(store.GetReportCount(), 0) << reports.Log();
    ASSERT_EQ(store.GetTabCount(), 3);
    EXPECT_EQ(Labels(*store.GetTab(0)), (std::vector<std::string>{"HELP_Title_Controls", "HELP_Title_Menus"}));
    EXPECT_EQ(store.GetTab(0)->buttons[0].pages.size(), 3u);
    EXPECT_EQ(store.GetTab(0)->buttons[1].pages.size(), 1u);
    EXPECT_EQ(Labels(*store.GetTab(1)), (std::vector<std::string>{"HELP_Title_Race", "HELP_Title_BallGames"}));
    EXPECT_EQ(store.GetTab(1)->buttons[1].pages.size(), 2u);
    EXPECT_TRUE(store.GetTab(2)->buttons.empty());
}

} // namespace
