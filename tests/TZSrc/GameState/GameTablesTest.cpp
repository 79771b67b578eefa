/*
 * Feeds whole tables files, as JSON text, to LoadGameTables and checks what the getters answer
 * afterwards. The tests start from the text of GameTablesJson, and most variants are made by
 * swapping one fragment of it through Replace. The tables are shared by the whole process, so a
 * refused load is judged by what an earlier good load left in them. Refusals are checked twice
 * over: the error message must name its subject, and the earlier values must still be readable.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/GameState/GameTablesFixture.h"
#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::GameTablesJson;
using save_test::SaveFixture;

// Swaps the first occurrence only, so a fragment has to be chosen whose first match is the
// intended one. A fragment that is not found fails the test but still returns the text unchanged,
// so a pattern that no longer fits the fixture shows up by name instead of passing as a different
// case.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class GameTablesTest : public SaveFixture {
protected:
    // The length is passed explicitly, which lets the empty text reach the loader as zero bytes.
    bool Load(const std::string& text, std::string* error = nullptr)
    {
        return LoadGameTables(text.data(), text.size(), error);
    }
};

TEST_F(GameTablesTest, LoadsTheCharacterTableAndTheOtherTables)
{
    // Preset to a non-empty text so that the check after the load proves a success clears the
    // message rather than leaving it alone.
    std::string error = "unchanged";
    ASSERT_TRUE(Load(GameTablesJson(), &error)) << error;
    EXPECT_EQ(error, "");
    const CharaDataTable* table = GetCharaDataTable();
    EXPECT_STREQ(table->records[5].name, "Charlie");
    EXPECT_EQ(table->records[0].colour, 0xFF102030u);
    // This record gives its colour as a plain number, the others as hex text: 4278255360 is
    // 0xFF00FF00.
    EXPECT_EQ(table->records[1].colour, 0xFF00FF00u);
    EXPECT_EQ(table->IsCharaSelectable(5), 1);
    EXPECT_EQ(table->IsCharaSelectable(1), 0);
    EXPECT_EQ(table->selectableListCount, 2);
    EXPECT_EQ(table->selectableList[1], 5);
    // The list is closed by -1 after its last entry, here after the two entries 0 and 5.
    EXPECT_EQ(table->selectableList[2], -1);
    EXPECT_EQ(table->filledCount, 4);  // three rows and the built-in record 127
    EXPECT_STREQ(table->records[127].code, "e0");
    EXPECT_STREQ(table->extraEntries[1][3], "y4");
    // 104 is band 1, column 4 of the fixture's table (1 x 100 + 4), so a swapped row and column
    // would give 401.
    EXPECT_EQ(GameState::GetStatusValue(95, 4, 0, 0), 104);
    EXPECT_STREQ(PlayRecordData::GetDefaultInitials(), "ZZZ");
    // The tenth place is read to show that the loaded initials reach the ranking lists as well as
    // the default.
    EXPECT_STREQ(GetPlayRecordData()->top[0][9].initials, "ZZZ");
}

// A file written before the reward amounts became the match formula's still loads: the two
// reward tables it carries are not read, whatever their shape.
TEST_F(GameTablesTest, AFileWithTheOldRewardTablesStillLoads)
{
    const std::string text = Replace(GameTablesJson(), "\"best_score_initials\"",
                                     "\"competition_reward_a\": [[1, 2, 3]], \"competition_reward_b\": \"x\", "
                                     "\"best_score_initials\"");
    std::string error;
    EXPECT_TRUE(Load(text, &error)) << error;
    EXPECT_STREQ(GetCharaDataTable()->records[5].name, "Charlie");
}

// Builds a JSON list of count codes, av0, av1 and so on, with the given text in the last place.
// With 46 and a bad last code, the 45 before it are valid, so the loader meets the fault only at
// the end.
std::string AvatarCodes(int count, const std::string& last)
{
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? ", \"" : "\"") + (i == count - 1 ? last : "av" + std::to_string(i)) + "\"";
    return list + "]";
}

TEST_F(GameTablesTest, LoadsTheLobbyAvatarCodesAndRefusesBadOnes)
{
    const auto with = [](const std::string& codes) {
        // The new member goes in just before a key that occurs once in the fixture, which keeps
        // the commas right.
        return Replace(GameTablesJson(), "\"best_score_initials\"", "\"lobby_avatar_codes\": " + codes + ", \"best_score_initials\"");
    };
    std::string error;
    ASSERT_TRUE(Load(with(AvatarCodes(46, "last_45")), &error)) << error;
    EXPECT_EQ(GetLegacyAvatarCodeCount(), 46);
    EXPECT_STREQ(GetLegacyAvatarCode(0), "av0");
    EXPECT_STREQ(GetLobbyAvatarCharaCode(45), "last_45");
    // 46 is one past the last code; an index outside the list answers an empty string, not null.
    EXPECT_STREQ(GetLegacyAvatarCode(46), "");
    EXPECT_STREQ(GetLegacyAvatarCode(-1), "");
    // Codes become parts of file names: anything but a-z, 0-9 and '_' is refused, as are a
    // wrong count and a code longer than 15 characters; the codes stay as they were.
    for (const std::string& bad : {AvatarCodes(45, "x"), AvatarCodes(47, "x"), AvatarCodes(46, "../etc"),
                                   AvatarCodes(46, "Upper"), AvatarCodes(46, ""), AvatarCodes(46, "abcdefghijklmnop"),
                                   std::string("\"av\"")}) {
        EXPECT_FALSE(Load(with(bad), &error)) << bad;
        EXPECT_NE(error.find("lobby"), std::string::npos) << error;
        // The last place is the one each bad list would have changed, so it shows that nothing was
        // stored before the refusal.
        EXPECT_STREQ(GetLegacyAvatarCode(45), "last_45");
    }
    // Without the member every code is empty.
    ASSERT_TRUE(Load(GameTablesJson(), &error)) << error;
    EXPECT_STREQ(GetLegacyAvatarCode(0), "");
}

TEST(LobbyAvatarPoses, NamesByIndex)
{
    EXPECT_STREQ(GetLobbyAvatarPoseName(0), "battle00");
    EXPECT_STREQ(GetLobbyAvatarPoseName(11), "win00");
    EXPECT_STREQ(GetLobbyAvatarPoseName(12), "def00");
    // The Get form falls back to "def00" for an index without a pose, while the Find form below
    // returns null, so callers can tell the two situations apart.
    EXPECT_STREQ(GetLobbyAvatarPoseName(-1), "def00");
    EXPECT_EQ(FindLobbyAvatarPoseName(12), nullptr);
    EXPECT_STREQ(FindLobbyAvatarPoseName(8), "walk00");
}

// One refused file: from is the fixture fragment to replace by to. An empty from means that to is
// the whole file.
struct BadTablesCase {
    const char* name;
    std::string from;
    std::string to;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const BadTablesCase& c, std::ostream* os) { *os << c.name; }

class GameTablesBad : public GameTablesTest, public ::testing::WithParamInterface<BadTablesCase> {};

TEST_P(GameTablesBad, AreRefusedWithAMessageAndChangeNothing)
{
    // A good load comes first, so that "unchanged" below means these known values and not whatever
    // an earlier test left.
    ASSERT_TRUE(Load(GameTablesJson()));
    const BadTablesCase& c = GetParam();
    const std::string text = c.from.empty() ? c.to : Replace(GameTablesJson(), c.from, c.to);
    std::string error;
    EXPECT_FALSE(Load(text, &error));
    EXPECT_NE(error.find("game tables: "), std::string::npos) << error;
    EXPECT_STREQ(GetCharaDataTable()->records[5].name, "Charlie");
    EXPECT_EQ(GetCharaDataTable()->selectableListCount, 2);
}

// Each fragment is matched by its exact spacing: "[0, 5]" is the selectable list, "[0,1,2," the
// first status row. "1024]" ends the first language row (1000 + 0 x 100 + 24), and the replacement
// gives that row 26 values instead of 25. Record 127 is refused because it is the built-in one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTablesBad,
    ::testing::Values(
        BadTablesCase{"not_json", "", "{\"characters\": ["},
        BadTablesCase{"not_an_object", "", "[1, 2]"},
        BadTablesCase{"empty", "", ""},
        BadTablesCase{"record_out_of_range", "\"record\": 5", "\"record\": 127"},
        BadTablesCase{"negative_record", "\"record\": 5", "\"record\": -1"},
        BadTablesCase{"record_twice", "\"record\": 5", "\"record\": 1"},
        BadTablesCase{"code_too_long", "\"code\": \"alfa\"", "\"code\": \"" + std::string(32, 'a') + "\""},
        BadTablesCase{"empty_code", "\"code\": \"alfa\"", "\"code\": \"\""},
        BadTablesCase{"bad_colour", "\"ff00ff00\"", "\"ff00ff0g\""},
        BadTablesCase{"colour_too_large", "4278255360", "4294967296"},
        BadTablesCase{"selectable_unfilled", "[0, 5]", "[0, 6]"},
        BadTablesCase{"extra_entry_of_three", "[\"y1\", \"y2\", \"y3\", \"y4\"]", "[\"y1\", \"y2\", \"y3\"]"},
        BadTablesCase{"short_language_table", "1024]", "1024, 1]"},
        BadTablesCase{"long_initials", "\"ZZZ\"", "\"ZZZZ\""},
        BadTablesCase{"status_not_numbers", "[0,1,2,", "[\"0\",1,2,"}));

} // namespace
