// The test content's character roster as the game reads it: every playable id a selectable
// character whose code fits the image names, the built-in teams usable, the out-game status
// of each one read by the status table with skills over every table entry, and an out-game
// image for each one.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/RosterContent.h"
#include "content/TestContent.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

// Generates the test content into a temporary folder, loads its game tables into the shared
// CharaDataTable and checks the roster through the game's own lookups. SetUp writes and loads the
// tables that both tests need; the second test then writes the out-game sources into the same
// folder before reading the status table and the image packages from it. TearDown puts the former
// table back, so that later tests do not see the generated roster.
class RosterContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(content_tools::WriteGeneratedTestSources(folder.Str(), &error)) << error;
        std::vector<uint8_t> tables;
        ASSERT_TRUE(content_tools::ReadWholeFile(folder.File("gen/game_tables.json"), tables, &error)) << error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
    }
    void TearDown() override { *GetCharaDataTable() = saved; }

    // A copy by value, taken when the fixture is constructed and so before SetUp loads anything;
    // TearDown runs even if SetUp fails, and can rely on it.
    const CharaDataTable saved = *GetCharaDataTable();
    test_support::ReportFolder reports;
    test_support::TempDir folder{"fl_roster_"};
};

TEST_F(RosterContentTest, EveryPlayableIdIsASelectableCharacterWithAShortCode)
{
    const CharaDataTable* table = GetCharaDataTable();
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
        // The loop counts positions in the roster; the id for a position has to be looked up, as
        // the two need not be equal.
        const int32_t id = GetPlayableCharacterId(i);
        EXPECT_EQ(table->IsCharaSelectable(id), 1) << id;
        const CharaRecord* record = table->GetRecord(id);
        ASSERT_NE(record, nullptr) << id;
        // The length is bounded by the array, so a code that fills it without a terminator is
        // still measured within its bounds.
        const size_t length = strnlen(record->code, sizeof record->code);
        EXPECT_GE(length, 1u) << id;
        // The suffix takes 8 characters, which leaves at most 7 for the code: 7 + 8 = 15.
        EXPECT_LE(length + std::strlen("_img.pac"), 15u) << record->code << ": its image archive's name fits";
        for (size_t k = 0; k < length; ++k)
            EXPECT_TRUE(record->code[k] >= 'a' && record->code[k] <= 'z') << record->code;
    }
    // The match tests' fourth character stays selectable.
    EXPECT_EQ(table->IsCharaSelectable(3), 1);
    // The content tools have a list of ids of their own, which must match the game's in length and
    // order.
    EXPECT_EQ(content_tools::PlayableCharacterIds().size(), size_t(kPlayableCharacterCount));
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        EXPECT_EQ(content_tools::PlayableCharacterIds()[size_t(i)], GetPlayableCharacterId(i)) << i;
}

TEST_F(RosterContentTest, EachCharacterHasItsStatusAndItsOutGameImages)
{
    std::string error;
    ASSERT_TRUE(content_tools::WriteOutGameCharacterSources(folder.Str(),
                                                            test_support::SourceDir() + "/content/test/src", &error))
        << error;
    ASSERT_TRUE(content_tools::WriteRosterSources(folder.Str(), test_support::SourceDir() + "/content/test/src",
                                                  &error))
        << error;
    std::vector<uint8_t> text;
    ASSERT_TRUE(content_tools::ReadWholeFile(folder.File("gen/char/char_outgame_status.json"), text, &error)) << error;
    CharaStatusTable table;
    table.LoadText(reinterpret_cast<const char*>(text.data()), text.size());
    // Checked straight after LoadText, so a complaint about the generated text fails here, ahead
    // of the record checks.
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();
    // Sets drop repeats, so each size below is the number of different values that the whole
    // roster uses.
    std::set<int32_t> run, basket, server, eater, ultimate, shots;
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
        const CharaStatusRecord* r = table.Find(GetPlayableCharacterId(i));
        EXPECT_GE(r->Speed, 1) << GetPlayableCharacterId(i) << " has a row of its own";
        EXPECT_GE(r->Kashikosa, 1) << GetPlayableCharacterId(i);
        run.insert(r->runSkill), basket.insert(r->basketSkill), server.insert(r->serverSkill);
        eater.insert(r->eaterSkill), ultimate.insert(r->dodgeSpShot), shots.insert(r->dodgeNormalSpShot);
        // Ground and air shots go into one set: a shot used in both columns counts once towards
        // the 19.
        shots.insert(r->dodgeAirNormalSpShot);
    }
    // These counts are exact: a new skill in the content, or the loss of the one character that
    // carries some skill, changes them.
    EXPECT_EQ(run.size(), 8u);
    EXPECT_EQ(basket.size(), 6u);
    EXPECT_EQ(server.size(), 8u) << "\"None\" included";
    EXPECT_EQ(eater.size(), 5u);
    EXPECT_EQ(ultimate.size(), 10u);
    EXPECT_EQ(shots.size(), 19u);

    // Every character's image and palette archive under its code.
    for (const char* file : {"gen/char/char_outgame_img.pac", "gen/char/char_outgame_pal.pac"}) {
        // Declared before `package`, so the buffer is still there when the package is destroyed.
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::ReadWholeFile(folder.File(file), bytes, &error)) << error;
        QX_CPackage package;
        ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), file, &error)) << error;
        // The archive's own name picks the suffix: char_outgame_img.pac holds entries such as a
        // code followed by _img.pac, and the other archive uses _pal.pac.
        const char* suffix = std::strstr(file, "_img") ? "_img.pac" : "_pal.pac";
        for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
            const std::string name = std::string(GetCharaDataTable()->GetRecord(GetPlayableCharacterId(i))->code) + suffix;
            EXPECT_TRUE(package.SearchFile(name.c_str()).found) << name;
        }
    }
}

} // namespace
