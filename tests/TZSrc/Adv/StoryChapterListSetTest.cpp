// The chapter lists: the fields cut to their size, the forms "ChapterList" takes, a missing
// key leaving the slot unloaded with the file and key reported, the text read by its size
// alone, and the test content set's four lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ReportFolder.h"

namespace {

using nlohmann::json;
using namespace Scene::Adv;

// Each part's debug text is derived from its scene, so a check can tell the two apart: "two_a"
// gives "two_a_debug".
json PartOf(const std::string& scene) { return {{"ScriptScene", scene}, {"DebugTextID", scene + "_debug"}}; }

// The suffix tells the parts of a chapter apart: id "two" gives the scenes "two_a", "two_b" and
// "two_c", so a part stored in the wrong field shows up in the checks.
json ChapterOf(const std::string& id)
{
    return {{"TextID", id}, {"PartA", PartOf(id + "_a")}, {"PartB", PartOf(id + "_b")}, {"PartC", PartOf(id + "_c")}};
}

// Takes whatever value stands under "ChapterList", not only an array, so the tests can also pass
// null, an object, a number or a string through it.
json ListOf(json chapters)
{
    return {{"TextID", "Story_List"}, {"PackageFileName", "storytest"}, {"ChapterList", std::move(chapters)}};
}

class StoryChapterListSetTest : public ::testing::Test {
protected:
    // Writes the document out as text and loads it under a fixed file name, which the report
    // checks search for. The text only has to live until the call returns.
    bool Load(int32_t slot, const json& document)
    {
        const std::string text = document.dump();
        return set.Load(slot, text.data(), text.size(), "lists/test.json");
    }
    // Declared before the set, so it is constructed first and destroyed last. Its Log() gives the
    // reported text that the tests compare.
    test_support::ReportFolder reports;
    StoryChapterListSet set;
};

TEST_F(StoryChapterListSetTest, EveryFieldIsReadInChapterOrder)
{
    // The braces make a JSON array here, because their elements are objects and not pairs that
    // begin with a string.
    ASSERT_TRUE(Load(2, ListOf({ChapterOf("one"), ChapterOf("two")})));
    const StoryChapterList* list = set.GetList(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->textId, "Story_List");
    EXPECT_EQ(list->packageFileName, "storytest");
    ASSERT_EQ(list->count, 2);
    ASSERT_EQ(list->entries.size(), 2u);
    // The second chapter is checked rather than the first, so entries stored in the wrong order
    // would fail.
    EXPECT_EQ(list->entries[1].textId, "two");
    EXPECT_EQ(list->entries[1].partA.scriptScene, "two_a");
    EXPECT_EQ(list->entries[1].partB.scriptScene, "two_b");
    EXPECT_EQ(list->entries[1].partC.debugTextId, "two_c_debug");
    EXPECT_EQ(set.GetList(0), nullptr) << "the other slots stay empty";
    // A load that succeeds must report nothing.
    EXPECT_EQ(reports.Log(), "");
}

TEST_F(StoryChapterListSetTest, ATextKeepsItsFirstSixtyThreeCharacters)
{
    // One character over the limit, so exactly the last one must be dropped.
    const std::string long64(64, 's');
    json chapter = ChapterOf("c");
    chapter["PartA"]["ScriptScene"] = long64;
    json list = ListOf({chapter});
    list["PackageFileName"] = std::string(63, 'p');
    // The explicit length 5 is needed, since the literal alone would end at its zero. The dump
    // writes that zero as an escape, so it reaches the field only once the JSON is parsed.
    list["TextID"] = std::string("ab\0cd", 5);
    ASSERT_TRUE(Load(0, list));
    EXPECT_EQ(set.GetList(0)->entries[0].partA.scriptScene, long64.substr(0, 63));
    EXPECT_EQ(set.GetList(0)->packageFileName, std::string(63, 'p')) << "63 characters fit whole";
    EXPECT_EQ(set.GetList(0)->textId, "ab") << "a field ends at its first zero";
}

TEST_F(StoryChapterListSetTest, TheFormsOfTheChapterListCountTheirChapters)
{
    struct Case {
        const char* what;
        json chapters;
        int32_t count;
    };
    // The object form is built from pairs that begin with a string. Its members are visited in key
    // order, "x" before "y", so m1 becomes entry 0 and m2 entry 1.
    const Case cases[] = {
        {"an empty array", json::array(), 0},
        {"null", nullptr, 0},
        {"an object's members", json{{"x", ChapterOf("m1")}, {"y", ChapterOf("m2")}}, 2},
    };
    // Every case loads into slot 1 without clearing it, so each also replaces the list of the case
    // before.
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(1, ListOf(c.chapters))) << c.what;
        ASSERT_NE(set.GetList(1), nullptr) << c.what;
        EXPECT_EQ(set.GetList(1)->count, c.count) << c.what;
        EXPECT_EQ(set.GetList(1)->entries.size(), size_t(c.count)) << c.what;
    }
    // This reads what the last case left in the slot, so the object case has to stay at the end of
    // the table.
    EXPECT_EQ(set.GetList(1)->entries[1].textId, "m2");
}

TEST_F(StoryChapterListSetTest, AListLackingAKeyIsNotLoadedAndTheFileAndKeyAreReported)
{
    // The key is text that must appear in the report, in its quotes. Where the chapter matters, it
    // holds the longer phrase with the chapter's index.
    struct Case {
        const char* what;
        json document;
        const char* key;
    };
    json noPackage = ListOf(json::array());
    noPackage.erase("PackageFileName");
    json numberText = ListOf(json::array());
    numberText["TextID"] = 7;
    json noList = ListOf(json::array());
    noList.erase("ChapterList");
    json noPartB = ListOf({ChapterOf("c")});
    noPartB["ChapterList"][0].erase("PartB");
    // The second chapter is the broken one, so the report has to say "chapter 1": the index counts
    // from 0.
    json noDebugText = ListOf({ChapterOf("c0"), ChapterOf("c1")});
    noDebugText["ChapterList"][1]["PartC"].erase("DebugTextID");
    json chapterNumber = ListOf({5});
    // A chapter object standing alone counts its members, none of which is a chapter.
    json chapterAlone = ListOf(ChapterOf("alone"));
    // A lone string counts as a single chapter, which is why the report expected for it names
    // chapter 0.
    json singleValue = ListOf("one");
    const Case cases[] = {
        {"no package name", noPackage, "\"PackageFileName\""},
        {"a number for a text", numberText, "\"TextID\""},
        {"no chapter list", noList, "\"ChapterList\""},
        {"a chapter without part B", noPartB, "\"PartB\""},
        {"a part without its debug text", noDebugText, "chapter 1 \"PartC\" has no string \"DebugTextID\""},
        {"a chapter that is a number", chapterNumber, "chapter 0 has no string \"TextID\""},
        {"a chapter standing alone", chapterAlone, "chapter 0 has no string \"TextID\""},
        {"a single string", singleValue, "chapter 0 has no string \"TextID\""},
        {"a root that is an array", json::array({ListOf(json::array())}), "\"TextID\""},
    };
    for (const Case& c : cases) {
        // The slot is filled first, otherwise the null check below would pass even if a failed
        // load left the old list standing.
        ASSERT_TRUE(Load(3, ListOf({ChapterOf("held")})));
        // Emptied for each case, so that a report left by an earlier one cannot satisfy the
        // searches below.
        QX_ResetReportLogForTests();
        EXPECT_FALSE(Load(3, c.document)) << c.what;
        EXPECT_EQ(set.GetList(3), nullptr) << c.what << ": what the slot held is gone too";
        const std::string log = reports.Log();
        EXPECT_NE(log.find("Chapter list \"lists/test.json\" not loaded"), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.key), std::string::npos) << c.what << ": " << log;
    }
}

// Going from three chapters to one shows that the new entries are not added to the old: the count
// must be 1, not 4.
TEST_F(StoryChapterListSetTest, LoadingASlotAgainReplacesWhatItHeld)
{
    ASSERT_TRUE(Load(0, ListOf({ChapterOf("a"), ChapterOf("b"), ChapterOf("c")})));
    json second = ListOf({ChapterOf("z")});
    second["PackageFileName"] = "other";
    ASSERT_TRUE(Load(0, second));
    ASSERT_EQ(set.GetList(0)->count, 1);
    EXPECT_EQ(set.GetList(0)->entries[0].textId, "z");
    EXPECT_EQ(set.GetList(0)->packageFileName, "other");
}

TEST_F(StoryChapterListSetTest, SlotsBeyondTheFourHoldNothingAndClearEmptiesEvery)
{
    // The document itself is a valid empty list, so the slot number is the only reason for
    // refusal. 4 and -1 lie just outside the range 0 to 3.
    EXPECT_FALSE(Load(4, ListOf(json::array())));
    EXPECT_FALSE(Load(-1, ListOf(json::array())));
    EXPECT_EQ(set.GetList(4), nullptr);
    EXPECT_EQ(set.GetList(-1), nullptr);
    // All slots are filled before the clear, so a null afterwards can only come from Clear.
    for (int32_t slot = 0; slot < kStoryChapterListCount; ++slot)
        ASSERT_TRUE(Load(slot, ListOf({ChapterOf("c")})));
    set.Clear();
    for (int32_t slot = 0; slot < kStoryChapterListCount; ++slot)
        EXPECT_EQ(set.GetList(slot), nullptr) << slot;
}

TEST_F(StoryChapterListSetTest, TheTextIsReadByItsSizeWithoutATerminatingZero)
{
    const std::string text = ListOf({ChapterOf("c")}).dump();
    // A buffer of exactly the text, and one whose bytes past the size would spoil it.
    std::vector<char> exact(text.begin(), text.end());
    ASSERT_TRUE(set.Load(0, exact.data(), exact.size(), "exact"));
    const std::string spoiled = text + "garbage";
    // The size passed is that of the text, not of the longer buffer. Reading on into "garbage"
    // would make the parse fail.
    ASSERT_TRUE(set.Load(1, spoiled.data(), text.size(), "spoiled"));
    EXPECT_EQ(set.GetList(1)->count, 1);
    QX_ResetReportLogForTests();
    // The byte cut off is the closing brace of the root object.
    EXPECT_FALSE(set.Load(2, text.data(), text.size() - 1, "cut")) << "one byte short is no document";
    EXPECT_NE(reports.Log().find("Chapter list \"cut\" not loaded"), std::string::npos) << reports.Log();
    EXPECT_FALSE(set.Load(2, nullptr, 10, "none"));
}

TEST_F(StoryChapterListSetTest, TheFileBufferSlotsFeedTheListsAndNameTheFile)
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    const std::string text = ListOf({ChapterOf("from_buffer")}).dump();
    // The buffer slot is the base plus the list's index, so list 1 is read from the second one. It
    // is sized to the text, with no room for a terminating zero.
    ASSERT_EQ(files.Alloc(kChapterListFileSlot + 1, int32_t(text.size())), 1);
    std::memcpy(files.GetBuffer(kChapterListFileSlot + 1), text.data(), text.size());
    EXPECT_TRUE(set.Load(1));
    ASSERT_NE(set.GetList(1), nullptr);
    EXPECT_EQ(set.GetList(1)->entries[0].textId, "from_buffer");
    files.Free(kChapterListFileSlot + 1);
    QX_ResetReportLogForTests();
    EXPECT_FALSE(set.Load(1)) << "an empty slot is no list";
    // The load by slot number alone has no file name passed to it, so the report names the buffer
    // slot instead: 2902 for list 1.
    EXPECT_NE(reports.Log().find("file buffer slot 2902"), std::string::npos) << reports.Log();
    EXPECT_EQ(ChapterListFilePath(0), "adv/ui/advmenu/advmenu_setting_EpisodeTeamA.json");
    EXPECT_EQ(ChapterListFilePath(3), "adv/ui/advmenu/advmenu_setting_EpisodeTeamD.json");
    // An index past the last list gives an empty path.
    EXPECT_EQ(ChapterListFilePath(4), "");
}

TEST_F(StoryChapterListSetTest, TheTestContentListsNameEachScenariosPackageAndItsChaptersScenes)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    // The story data's chapters of each scenario: seven, two, one and one.
    const struct {
        // The row's index is the slot number, so the rows must stay in the order of the lists.
        const char* package;
        char letter;
        int32_t chapters;
    } scenarios[kStoryChapterListCount] = {{"storya", 'A', 7}, {"storyb", 'B', 2}, {"storyc", 'C', 1}, {"storyd", 'D', 1}};
    for (int32_t slot = 0; slot < kStoryChapterListCount; ++slot) {
        const auto& want = scenarios[slot];
        const std::vector<uint8_t> bytes = menutest::Content().Read("data/" + ChapterListFilePath(slot));
        ASSERT_FALSE(bytes.empty()) << slot;
        ASSERT_TRUE(set.Load(slot, bytes.data(), bytes.size(), ChapterListFilePath(slot).c_str())) << reports.Log();
        const StoryChapterList& list = *set.GetList(slot);
        EXPECT_EQ(list.packageFileName, want.package);
        ASSERT_EQ(list.count, want.chapters) << slot;
        for (int32_t c = 0; c < list.count; ++c) {
            const StoryChapterEntry& e = list.entries[size_t(c)];
            // Entries count from 0 but chapter names from 1: in slot 1 the entry c = 1 is "B2",
            // with the scenes "B2_PartA", "B2_Win" and "B2_Lose".
            const std::string chapter = std::string(1, want.letter) + std::to_string(c + 1);
            EXPECT_EQ(e.textId, "Story_Chapter_" + chapter);
            EXPECT_EQ(e.partA.scriptScene, chapter + "_PartA");
            EXPECT_EQ(e.partB.scriptScene, chapter + "_Win");
            EXPECT_EQ(e.partC.scriptScene, chapter + "_Lose");
        }
    }
    // Checked once after the loop, so it covers the loads of all four lists.
    EXPECT_EQ(reports.Log(), "");
}

} // namespace
