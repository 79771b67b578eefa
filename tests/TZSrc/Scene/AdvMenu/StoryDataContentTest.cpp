// The test content set's story data, read from the built content folder through slot 2912
// with the content's own game tables: every name and reference resolves, and the table
// follows the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StoryDataFixture.h"
#include "TZSrc/UI/BuiltTestContent.h"

namespace {

using namespace Scene::AdvMenu;

// Runs the same loading path on the built content instead of JSON made by a test, so a name or
// reference that is wrong in the content shows up as a report.
class StoryDataContentTest : public story_test::StoryDataFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and then the content's game tables are loaded, so that
        // names in the story data resolve against them. This has to happen before a test calls
        // Load. A failed ASSERT here keeps the test body from running.
        StoryDataFixture::SetUp();
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        const std::vector<uint8_t> bytes = menutest::Content().Read(std::string("data/") + kStoryDataPath);
        ASSERT_FALSE(bytes.empty());
        text.assign(bytes.begin(), bytes.end());
    }
    // The story data is only read in SetUp, not loaded, so that each test can set its clear levels
    // before it calls Load.
    std::string text;
};

TEST_F(StoryDataContentTest, AFreshSaveShowsTheFirstChapterOfEachScenarioAndThePrologue)
{
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(reports.Log(), "") << "no unknown name, no reference leading nowhere";
    // Four scenarios and the prologue, which is the last entry. The ASSERT guards the lookups
    // below, which dereference the entry pointers without a null check.
    ASSERT_EQ(manager.GetScenarioCount(), 5);
    for (int32_t n = 0; n < 4; ++n) {
        const StoryScenarioEntry& e = *manager.GetScenarioEntry(n);
        EXPECT_EQ(e.chapterCount, 1) << n;
        EXPECT_EQ(e.progress, 0) << n;
        EXPECT_EQ(e.chapters[0].chapterId, n * 7) << n;
        for (int32_t member : e.teamMembers)
            EXPECT_EQ(GetCharaDataTable()->IsCharaFilled(member), 1) << n << ": a team of the cast";
    }
    const StoryScenarioEntry& prologue = *manager.GetScenarioEntry(4);
    EXPECT_EQ(prologue.progress, 2);
    EXPECT_EQ(prologue.outlineTextId, "Story_Outline_Prologue");
}

TEST_F(StoryDataContentTest, ScenarioAWithSixChaptersClearedListsAllSeven)
{
    // Ids 0 to 5 are the first six of the scenario's seven chapters. Clearing the sixth opens id
    // 6, which stays at level 0, so progress is 0 and the outline and picture are those of the
    // last chapter.
    for (int32_t id = 0; id < 6; ++id)
        Clear(id, 2);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(reports.Log(), "");
    const StoryScenarioEntry& a = *manager.GetScenarioEntry(0);
    ASSERT_EQ(a.chapterCount, 7);
    EXPECT_EQ(a.progress, 0) << "chapter 7 is open, not cleared";
    EXPECT_EQ(a.outlineTextId, "Story_Outline_A7");
    EXPECT_EQ(a.screenShotImage, "story_shot_a7.hip");
    // The content covers every sport, all events, every CPU level, one and three enemy
    // teams and an extra team name.
    std::vector<int32_t> gameTypes, levels, teams;
    size_t extraNames = 0;
    for (const StoryChapterRecord& r : a.chapters) {
        // An all-events chapter has a gameType of its own, 3 in the table test, which is also a
        // single sport's number. Counting it as 0 means type 3 is only found if a chapter really
        // has that sport alone.
        gameTypes.push_back(r.allEvents ? 0 : r.gameType);
        levels.push_back(r.cpuLevel);
        teams.push_back(r.enemyTeamCount);
        extraNames += r.extraTeamNames.size();
        EXPECT_GT(r.constantTp, 0);
    }
    for (int32_t type : {0, 1, 2, 3, 4})
        EXPECT_NE(std::find(gameTypes.begin(), gameTypes.end(), type), gameTypes.end()) << "game type " << type;
    for (int32_t level : {0, 1, 2, 3})
        EXPECT_NE(std::find(levels.begin(), levels.end(), level), levels.end()) << "CPU level " << level;
    for (int32_t count : {1, 3})
        EXPECT_NE(std::find(teams.begin(), teams.end(), count), teams.end()) << count << " enemy teams";
    EXPECT_GT(extraNames, 0u);
    // Clear levels count per chapter id, and the other scenarios' ids start at 7, 14 and 21, so
    // clearing 0 to 5 opens nothing there.
    for (int32_t n = 1; n < 4; ++n)
        EXPECT_EQ(manager.GetScenarioEntry(n)->chapterCount, 1) << "the other scenarios are as fresh";
}

} // namespace
