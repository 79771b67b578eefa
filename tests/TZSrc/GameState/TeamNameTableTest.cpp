/*
 * Checks the team table that joins four built-in teams (indexes 0 to 3) with the user teams from
 * index 4 on. The table is a snapshot: Build fills it from the system data, so a change there
 * stays invisible until the next Build.
 */
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::SaveFixture;

class TeamNameTableTest : public SaveFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, and the system data must be initialised before Build
        // reads it.
        SaveFixture::SetUp();
        manager->SetPlatformLanguage(1);
        manager->InitSystemData();
        table = TeamNameTable::GetInstance();
        table->Build();
    }
    TeamNameTable* table = nullptr;
};

TEST_F(TeamNameTableTest, InitialRecordShowsTheBuiltInTeamsAndUserTeamZero)
{
    ASSERT_NE(table->GetTeam(0), nullptr);
    EXPECT_EQ(table->GetTeam(0)->name, u"<TeamName_COS>");
    EXPECT_EQ(table->GetTeam(3)->members[0], 89);
    EXPECT_EQ(table->GetTeam(3)->members[4], 8);
    const TeamNameRecord* user = table->GetTeam(4);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user, table->GetUserTeam(0));
    EXPECT_EQ(user->name.size(), 64u);  // the whole stored field
    // Going through c_str cuts the 64-character field at its first null, so only the visible name
    // is compared.
    EXPECT_EQ(std::u16string(user->name.c_str()), u"Team 1");
    EXPECT_EQ(user->members[0], 127);
    EXPECT_EQ(table->GetTeam(5), nullptr);
    EXPECT_EQ(table->GetTeam(9), nullptr);
    EXPECT_EQ(table->GetTeam(-1), nullptr);
    EXPECT_EQ(table->GetBuiltinTeam(4), nullptr);
}

TEST_F(TeamNameTableTest, RestoredUserTeamAppearsAfterTheNextBuild)
{
    manager->RestoreUserTeam(2);
    EXPECT_EQ(table->GetTeam(6), nullptr);  // not rebuilt yet
    table->Build();
    ASSERT_NE(table->GetTeam(6), nullptr);
    // User team 2 sits at index 4 + 2 = 6, and its default name counts from one.
    EXPECT_EQ(std::u16string(table->GetTeam(6)->name.c_str()), u"Team 3");
    EXPECT_EQ(table->GetBuiltinCount(), 4);
    // This is not the number of filled teams: user team 1 has no record in the test above, yet the
    // count is five.
    EXPECT_EQ(table->GetUserCount(), 5);
}

} // namespace
