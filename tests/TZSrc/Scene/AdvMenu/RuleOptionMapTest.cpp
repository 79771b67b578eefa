// The rule option name tables: values of names, unknown names reading 0 without growing a
// table, and the character table following the game tables' cast.
#include <gtest/gtest.h>

#include <string>

#include "StoryDataFixture.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"

namespace {

using namespace Scene::AdvMenu;

// Takes the story data fixture for its cast, from which the character table gets its names.
class RuleOptionMapTest : public story_test::StoryDataFixture {};

// Values are places in a list, not the numbers in the names: three minutes is 2 and ten minutes is
// 9. Chapters count on through the scenarios, seven to each, so FREESIA_07 is 1 * 7 + 6 = 13,
// ROSE_01 is 2 * 7 = 14 and LILY_07 is 3 * 7 + 6 = 27.
TEST_F(RuleOptionMapTest, NamesGiveTheirValues)
{
    struct Case {
        RuleOptionTable table;
        const char* name;
        int32_t value;
    } const cases[] = {
        {RuleOptionTable::TimeLimit, "GAME_TIME_LIMIT_3MIN", 2},
        {RuleOptionTable::TimeLimit, "GAME_TIME_LIMIT_10MIN", 9},
        {RuleOptionTable::DidazDishLimit, "GAME_DIDAZ_DISH_LIMIT_INF", 0},
        {RuleOptionTable::DidazDishLimit, "GAME_DIDAZ_DISH_LIMIT_99", 10},
        {RuleOptionTable::CpuLevel, "CPU_LEVEL_CRAZY", 3},
        {RuleOptionTable::CharaId, "CHRID_ALL", kCharaIdAll},
        {RuleOptionTable::CharaId, "CHRID_ASH", 0},
        {RuleOptionTable::CharaId, "CHRID_JADE", 9},
        {RuleOptionTable::CharaId, "CHRID_ZED", story_test::kLastRecord},   // the last record's code
        {RuleOptionTable::DodgeDoubleBall, "GAME_DODGE_EVERY", 1},
        {RuleOptionTable::DodgeGimmickBall, "GAME_DODGE_EVERY", 1},
        {RuleOptionTable::DodgeDoubleBall, "GAME_DODGE_NONE", 2},
        {RuleOptionTable::DodgeGimmickBall, "GAME_DODGE_NONE", 2},
        {RuleOptionTable::DodgeGimmickBall, "GAME_DODGE_LAST", 0},
        {RuleOptionTable::BasketStage, "GAME_STAGE_PRACTICE_3", 5},
        {RuleOptionTable::RunSpeed, "GAME_RUN_SPEED_250CC", 2},
        {RuleOptionTable::StoryChapter, "STORY_CHAPTER_COSMOS_01", 0},
        {RuleOptionTable::StoryChapter, "STORY_CHAPTER_FREESIA_07", 13},
        {RuleOptionTable::StoryChapter, "STORY_CHAPTER_ROSE_01", 14},
        {RuleOptionTable::StoryChapter, "STORY_CHAPTER_LILY_07", 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRuleOptionTable(c.table).Lookup(c.name), c.value) << c.name;
}

// 0 is also a real value, that of "CHRID_ASH" for one, so Lookup alone can't tell an unknown name;
// Find can. The lower-case row shows that names must match in case.
TEST_F(RuleOptionMapTest, AnUnknownNameReadsZeroAndTheTableStaysAsItWas)
{
    struct Case {
        RuleOptionTable table;
        const char* name;
    } const cases[] = {
        {RuleOptionTable::BasketScore, "GAME_BASKET_SCORE_1000"},
        {RuleOptionTable::TimeLimit, "game_time_limit_3min"},
        {RuleOptionTable::TimeLimit, ""},
        {RuleOptionTable::DodgeDoubleBall, "GAME_DODGE_LAST"},   // a name of the other timing table
        {RuleOptionTable::CharaId, "CHRID_E0"},                  // the effect record is no character
    };
    for (const Case& c : cases) {
        const RuleOptionMap& table = GetRuleOptionTable(c.table);
        const size_t before = table.GetCount();
        EXPECT_EQ(table.Lookup(c.name), 0) << c.name;
        // Asked twice, because a lookup that added the missing name would show in the second
        // answer, in Find or in the count.
        EXPECT_EQ(table.Lookup(c.name), 0) << c.name << " again";
        EXPECT_FALSE(table.Find(c.name, nullptr)) << c.name;
        EXPECT_EQ(table.GetCount(), before) << c.name;
    }
}

TEST_F(RuleOptionMapTest, TheCharacterTableFollowsTheGameTables)
{
    // Held by reference across the rebuild: the same table object must show the new content.
    const RuleOptionMap& ids = GetRuleOptionTable(RuleOptionTable::CharaId);
    EXPECT_EQ(ids.GetCount(), story_test::Cast().size() + 2);   // the cast, "ZED" and "CHRID_ALL"
    // The reset comes first, since the rebuild takes its names from the table it is given. The
    // built-in table adds no character, which leaves "CHRID_ALL" alone.
    GetCharaDataTable()->ResetToBuiltIn();
    RebuildCharacterIdTable(*GetCharaDataTable());
    EXPECT_EQ(ids.GetCount(), 1u);
    EXPECT_EQ(ids.Lookup("CHRID_ALL"), kCharaIdAll);
    EXPECT_FALSE(ids.Find("CHRID_ASH", nullptr));
}

} // namespace
