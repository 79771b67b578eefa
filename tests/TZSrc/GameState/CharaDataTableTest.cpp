/*
 * Exercises the character table, its language-dependent name order lists, the stream 0 random pick
 * and the event face list. The fixture loads a table text and empties the face list before each of
 * its tests, because both objects are reached through global accessors and would otherwise carry
 * entries from one test to the next. One test stands outside the fixture to check a record that
 * needs no load.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TZSrc/GameState/GAME_CEventFaceDataManager.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/GameState/GameTablesFixture.h"
#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::SaveFixture;

class CharaDataTableTest : public SaveFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the manager used on the next line comes from it.
        SaveFixture::SetUp();
        manager->InitSystemData();
        const std::string text = save_test::GameTablesJson();
        ASSERT_TRUE(LoadGameTables(text.data(), text.size(), nullptr));
        GAME_CEventFaceDataManager::GetInstance()->Clear();
    }
    CharaDataTable* Table() { return GetCharaDataTable(); }
};

TEST(CharaDataTableBuiltIn, EffectRecordIsThereBeforeAnythingIsLoaded)
{
    const CharaDataTable* table = GetCharaDataTable();
    EXPECT_STREQ(table->records[127].code, "e0");
    EXPECT_STREQ(table->records[127].upperCode, "E0");
    char name[64];
    EXPECT_STREQ(table->FormatWithCharaCode("particle_dat_%s.pac", 127, name, sizeof name), "particle_dat_e0.pac");
}

TEST_F(CharaDataTableTest, FindsRecordsByCodeAndPosition)
{
    EXPECT_EQ(Table()->FindCharaByCode("char"), 5);
    EXPECT_EQ(Table()->FindCharaByCode("zulu"), -1);
    EXPECT_EQ(Table()->FindCharaByCode(""), -1);
    EXPECT_EQ(Table()->GetFilledChara(0), 0);
    EXPECT_EQ(Table()->GetFilledChara(2), 5);
    // Position 3 still reaches record 127 although CountFilledCharas gives 3, so a loop bounded by
    // that count stops before this record.
    EXPECT_EQ(Table()->GetFilledChara(3), 127);
    EXPECT_EQ(Table()->GetFilledChara(4), -1);
    EXPECT_EQ(Table()->GetFilledChara(129), -1);
    EXPECT_EQ(Table()->CountFilledCharas(), 3);
    EXPECT_EQ(Table()->IsCharaFilled(1), 1);
    EXPECT_EQ(Table()->IsCharaFilled(2), 0);
    EXPECT_EQ(Table()->IsCharaFilled(128), 0);
    EXPECT_EQ(Table()->IsCharaSelectable(-1), 0);
}

TEST_F(CharaDataTableTest, FormatsWithTheCodeSafely)
{
    char small[8];
    // The whole result would be "brav/brav%", 10 characters; the 8-byte buffer keeps 7 and the
    // terminator.
    EXPECT_STREQ(Table()->FormatWithCharaCode("%s/%s%%", 1, small, sizeof small), "brav/br");
    // Index 300 has no record, so %s becomes empty text, and a null buffer still yields a readable
    // string.
    EXPECT_STREQ(Table()->FormatWithCharaCode("x%sy", 300, nullptr, 0), "xy");
    EXPECT_STREQ(Table()->FormatWithCharaCode("%d%n", 0, nullptr, 0), "%d%n");  // no conversions run
}

TEST_F(CharaDataTableTest, LanguageTablesFollowTheCurrentLanguage)
{
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 3);
    EXPECT_EQ(Table()->GetNameOrderId(0), 1300);
    EXPECT_EQ(Table()->GetNameOrderId(24), 1324);
    EXPECT_EQ(Table()->GetNameOrderId(25), 0);
    EXPECT_EQ(Table()->GetNameOrderId(-1), 0);
    EXPECT_EQ(Table()->GetNameOrderRank(5302), 2);
    EXPECT_EQ(Table()->GetNameOrderRank(5300), 0);
    // An id outside the current language's list gives 25, one past the last rank, 24; rank 0 is a
    // valid answer.
    EXPECT_EQ(Table()->GetNameOrderRank(5202), 25);
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 40);  // unknown: language 0
    EXPECT_EQ(Table()->GetNameOrderId(1), 1001);
}

TEST_F(CharaDataTableTest, PicksOneOfFourWithStreamZero)
{
    std::set<int32_t> seen;
    const uint32_t drawnBefore = QX_CRandom::GetInstance()->GetCounter(0);
    // With 200 even draws, missing one of four values is practically impossible, so the size check
    // below does not depend on the seed.
    for (int i = 0; i < 200; ++i) {
        const int32_t value = CharaDataTable::PickRandomOfFour(10, 20, 30, 40);
        ASSERT_TRUE(value == 10 || value == 20 || value == 30 || value == 40);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0) - drawnBefore, 200u) << "one draw each";
}

TEST_F(CharaDataTableTest, EventFacesAreListedOnceAndAtMostFive)
{
    GAME_CEventFaceDataManager* faces = GAME_CEventFaceDataManager::GetInstance();
    EXPECT_EQ(faces->AddFace("CHAR", 1), 1);
    EXPECT_STREQ(faces->GetEntry(0)->code, "char");
    EXPECT_EQ(faces->AddFace("CHAR", 1), 0);  // same code and id
    EXPECT_EQ(faces->AddFace("CHAR", 2), 1);
    EXPECT_EQ(faces->AddFace("EX", 0), 1);
    EXPECT_STREQ(faces->GetEntry(2)->code, "ex");
    // A refused face takes no slot, so the two adds below still fill places four and five.
    EXPECT_EQ(faces->AddFace("NONE", 0), 0);  // no character has that code
    EXPECT_EQ(faces->AddFace("ALFA", 0), 1);
    EXPECT_EQ(faces->AddFace("BRAV", 0), 1);
    EXPECT_EQ(faces->AddFace("ALFA", 9), 0);  // a sixth entry is ignored
    EXPECT_EQ(faces->GetCount(), 5);
    // An index out of range falls back to entry 0, never to null.
    EXPECT_EQ(faces->GetEntry(5), faces->GetEntry(0));
    EXPECT_EQ(faces->GetEntry(-2), faces->GetEntry(0));
    faces->Clear();
    EXPECT_EQ(faces->GetCount(), 0);
    EXPECT_STREQ(faces->GetEntry(0)->code, "");
}

} // namespace
