/*
 * Feeds JSON built in memory through game_SkillManager's ReadSkillFile and checks the records,
 * lookups, magnifications and parse errors that come out. Small builders make one valid entry per
 * skill number, and the tests then alter, drop or reorder keys to reach a single case. The
 * fixture's manager is shared by a whole test body, so a second read works on what the first one
 * left. The last test needs no manager: it checks the free functions that compose text ids, partly
 * from the global character table, which it has to put back.
 */
#include "TZSrc/Character/game_SkillManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/GameState/CharaDataTable.h"

namespace {

using chara_test::json;

// Type and cool time depend on the number so that mixed-up records show: number 3 gives "Attack"
// and 23, number 2 gives "Debuff" and 22. Only the plain Magnification key is present, which is
// the short form of the six values.
json RunSkill(int32_t number)
{
    return {{"SkillName", GetRunSkillName(number)},
            {"SkillType", number % 2 ? "Attack" : "Debuff"},
            {"CoolTime", 20 + number},
            {"StartFrame", 10},
            {"AttackStartFrame", 4},
            {"AttackFrame", 30},
            {"AttackLevel", 2},
            {"PersistenceFrame", 180},
            {"ColSize", 500},
            {"Magnification", 150},
            {"Data16", 40000},   // beyond 16 bits: the low bits stay
            {"Data8", -3}};
}

// AttackLevel 1.9 and PersistenceFrame true are there for the conversion to whole numbers; both
// are expected to be read as 1. The other values are the same for each number, so records differ
// only by name.
json BasketSkill(int32_t number)
{
    return {{"SkillName", GetBasketSkillName(number)}, {"SkillType", "Buff"}, {"CoolTime", 25}, {"StartFrame", 12},
            {"AttackStartFrame", 6},   {"AttackFrame", 20},   {"AttackLevel", 1.9}, {"PersistenceFrame", true},
            {"ColSize", 800},          {"Magnification", 120}, {"Data16", 7},       {"Data8", 8}};
}

// Element i describes skill i, which lets a test alter a chosen skill by its index.
json AllRunSkills()
{
    json all = json::array();
    for (int32_t i = 0; i < kRunSkillCount; ++i)
        all.push_back(RunSkill(i));
    return all;
}

class SkillManagerTest : public chara_test::CharacterDataTest {
protected:
    void TearDown() override
    {
        skills.Release();
        chara_test::CharacterDataTest::TearDown();
    }
    // The dumped string is a temporary that lives until ReadSkillFile returns. Exceptions from the
    // read pass through to the caller.
    void Read(const json& file, int32_t type) { skills.ReadSkillFile(file.dump().c_str(), type); }

    game_SkillManager skills;
};

TEST_F(SkillManagerTest, AFileInAnyOrderFillsTheSameTable)
{
    json reversed = AllRunSkills();
    // Skill 7 now comes first, so the table only matches if records are placed by name and not by
    // position.
    std::reverse(reversed.begin(), reversed.end());
    Read(reversed, kGameTypeRun);
    // This manager is not the fixture's, so TearDown does not cover it and the test releases it
    // itself.
    game_SkillManager inOrder;
    inOrder.ReadSkillFile(AllRunSkills().dump().c_str(), kGameTypeRun);
    ASSERT_EQ(skills.GetRunSkillCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(skills.GetRunSkill(i)->skillNumber, i);
        EXPECT_EQ(skills.GetRunSkill(i)->coolTime, 20 + i);
        // Comparing the raw bytes also covers the fields not checked by name.
        EXPECT_EQ(std::memcmp(skills.GetRunSkill(i), inOrder.GetRunSkill(i), sizeof(RunSkillRecord)), 0) << i;
    }
    const RunSkillRecord& r = *skills.GetRunSkill(1);
    EXPECT_EQ(r.skillType, kSkillTypeAttack);
    // 40000 - 65536 = -25536, the signed value with the same low 16 bits.
    EXPECT_EQ(r.data16, int16_t(40000 - 65536));
    EXPECT_EQ(r.data8, -3);
    // One magnification fills all six.
    for (float v : {r.magnification1st, r.magnificationRate1st, r.magnification2nd, r.magnificationRate2nd,
                    r.magnification, r.magnificationRate})
        EXPECT_FLOAT_EQ(v, 1.5f);
    inOrder.Release();
}

TEST_F(SkillManagerTest, ColSizeFormsAndTheSixMagnifications)
{
    json file = AllRunSkills();
    // Sizes are in thousandths: 1000, 500, 2000 become 1.0, 0.5, 2.0. Skill 1 keeps the single
    // number 500, which fills all three places with 0.5.
    file[0]["ColSize"] = {1000, 500, 2000};
    // Having this key switches the entry to the six-key form, so the remaining keys must be given
    // as well; Magnification is still the builder's 150. The fraction is dropped before the
    // division by 100, hence 0.01 and not 0.015.
    file[1]["Magnification1st"] = 1.5;   // read as the whole number 1
    file[1]["MagnificationRate1st"] = 80;
    file[1]["Magnification2nd"] = 110;
    file[1]["MagnificationRate2nd"] = 90;
    file[1]["MagnificationRate"] = 100;
    Read(file, kGameTypeRun);
    const RunSkillRecord& a = *skills.GetRunSkill(0);
    EXPECT_FLOAT_EQ(a.colSize[0], 1.0f);
    EXPECT_FLOAT_EQ(a.colSize[1], 0.5f);
    EXPECT_FLOAT_EQ(a.colSize[2], 2.0f);
    const RunSkillRecord& b = *skills.GetRunSkill(1);
    for (float v : b.colSize)
        EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnification1st(1), 0.01f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnificationRate1st(1), 0.8f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnification2nd(1), 1.1f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnificationRate2nd(1), 0.9f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnification(1), 1.5f);
    EXPECT_FLOAT_EQ(skills.GetRunMagnificationRate(1), 1.0f);
}

TEST_F(SkillManagerTest, UnknownNamesChangeNothingAndOmittedSkillsStayZero)
{
    // The two unmatched entries carry nothing but a name. Reading their fields would throw for the
    // missing keys, so the name has to be matched first.
    json file = json::array({RunSkill(3), {{"SkillName", "RunSkill_Unknown"}}, {{"SkillName", "runskill_splash"}}});
    file[0]["SkillType"] = "Heal";   // no match: the field is kept
    Read(file, kGameTypeRun);
    const RunSkillRecord zero{};
    for (int32_t i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(std::memcmp(skills.GetRunSkill(i), &zero, sizeof zero), 0) << i;
    EXPECT_EQ(skills.GetRunSkill(3)->skillNumber, 3);
    EXPECT_EQ(skills.GetRunSkill(3)->skillType, 0);
    // A file given as an object: its member values are the elements.
    json object = {{"first", RunSkill(5)}};
    // The key "first" plays no part; the skill is found by the SkillName inside the value.
    Read(object, kGameTypeRun);
    EXPECT_EQ(skills.GetRunSkill(5)->coolTime, 25);
}

TEST_F(SkillManagerTest, GameTypesLookupsAndMagnification)
{
    Read(AllRunSkills(), kGameTypeRun);
    // The table has rows 0 to 7, so 8 is the first number past its end.
    EXPECT_EQ(skills.GetRunSkill(8), nullptr);
    EXPECT_EQ(skills.GetRunSkill(256), skills.GetRunSkill(0));   // the number is taken as a byte
    EXPECT_EQ(skills.GetBasketSkill(0), nullptr);
    gameType.Set(kGameTypeRun);
    EXPECT_FLOAT_EQ(skills.GetSkillMagnification(2), 1.5f);
    gameType.Set(kGameTypeRedorore);
    // A game type without a skill table gets the neutral factor 1.
    EXPECT_FLOAT_EQ(skills.GetSkillMagnification(2), 1.0f);

    // A Basket file after a Run file leaves the Run table empty.
    json basket = json::array();
    // Highest number first, so the Basket table too must be filled by name.
    for (int32_t i = kBasketSkillCount - 1; i >= 0; --i)
        basket.push_back(BasketSkill(i));
    Read(basket, kGameTypeBasket);
    EXPECT_EQ(skills.GetRunSkillCount(), 0);
    EXPECT_EQ(skills.GetRunSkill(0), nullptr);
    ASSERT_EQ(skills.GetBasketSkillCount(), 6);
    const BasketSkillRecord& b = *skills.GetBasketSkill(5);
    EXPECT_EQ(b.skillNumber, 5);
    EXPECT_EQ(b.attackLevel, 1);
    EXPECT_EQ(b.persistenceFrame, 1);
    EXPECT_FLOAT_EQ(b.colSize, 0.8f);
    gameType.Set(kGameTypeBasket);
    EXPECT_FLOAT_EQ(skills.GetSkillMagnification(5), 1.2f);

    // Other game types read nothing; an absent text keeps the resized table.
    EXPECT_EQ(skills.ReadSkillFile("not even JSON", kGameTypeDidaz), 0);
    // The table is resized before the text is looked at: the call returns 0, yet there are 8 Run
    // rows again and the Basket rows are gone.
    EXPECT_EQ(skills.ReadSkillFile(nullptr, kGameTypeRun), 0);
    EXPECT_EQ(skills.GetRunSkillCount(), 8);
    EXPECT_EQ(skills.GetBasketSkillCount(), 0);
    EXPECT_EQ(skills.Init(), 1);
    // TearDown releases the same manager once more, so Release has to bear being repeated.
    skills.Release();
    EXPECT_EQ(skills.GetRunSkill(0), nullptr);
}

// ReadSkillFile neither catches nor rewords what the JSON library throws. Each case breaks one
// thing in an otherwise small file; a ColSize of two elements, for example, fails at index 2, the
// third place.
TEST_F(SkillManagerTest, DataErrorsAreTheLibrarysOwn)
{
    struct Case {
        json file;
        int32_t type;
        const char* message;
    } cases[] = {
        {json::array({5}), kGameTypeRun, "cannot use operator[] with a string argument with number"},
        {json::array({{{"SkillName", 3}}}), kGameTypeRun, "type must be string, but is number"},
        {[] { json f = json::array({RunSkill(0)}); f[0].erase("Data8"); return f; }(), kGameTypeRun, "type must be number, but is null"},
        {[] { json f = json::array({RunSkill(0)}); f[0]["ColSize"] = 1.5; return f; }(), kGameTypeRun,
         "type must be array, but is number"},
        {[] { json f = json::array({RunSkill(0)}); f[0]["ColSize"] = {1, 2}; return f; }(), kGameTypeRun,
         "array index 2 is out of range"},
        {[] { json f = json::array({RunSkill(0)}); f[0]["Magnification1st"] = 100; return f; }(), kGameTypeRun,
         "type must be number, but is null"},
        {[] { json f = json::array({BasketSkill(0)}); f[0]["SkillType"] = 2; return f; }(), kGameTypeBasket,
         "type must be string, but is number"},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so a case that reads without an error fails the
        // search below.
        std::string error;
        try {
            Read(c.file, c.type);
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file.dump() << ": \"" << error << "\"";
    }
}

TEST_F(SkillManagerTest, TheContentSetsSkillFilesLoad)
{
    Read(json::parse(chara_test::ReadSource("SkillData/RunSkillData.json")), kGameTypeRun);
    // An omitted skill would leave a zero record, so this shows that the file names skills 1 to 7;
    // number 0 looks the same either way.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(skills.GetRunSkill(i)->skillNumber, i);
    Read(json::parse(chara_test::ReadSource("SkillData/BasketSkillData.json")), kGameTypeBasket);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(skills.GetBasketSkill(i)->coolTime, 25 + i);
}

TEST(SkillTextIds, PrefixAndNameZeroFilled)
{
    CharaDataTable* table = GetCharaDataTable();
    CharaRecord saved = table->records[3];
    std::strcpy(table->records[3].code, "dune");
    char id[32];
    // Filled with a visible byte so that anything the function fails to clear behind the text is
    // noticed.
    std::memset(id, 'x', sizeof id);
    EXPECT_STREQ(MakeRunSkillTextID(id, 3), "RunSkill_dune");
    EXPECT_EQ(std::string(id, 13), "RunSkill_dune");
    for (size_t i = 13; i < 32; ++i)
        EXPECT_EQ(id[i], 0) << i;
    EXPECT_STREQ(MakeBasketSkillTextID(id, 3), "BasketSkill_dune");
    EXPECT_STREQ(MakeULTShootTextID(id, 3), "ULTShoot_dune");
    EXPECT_STREQ(MakeServerSkillTextID(id, 3), "ServerSkill_dune");
    EXPECT_STREQ(MakeEaterSkillTextID(id, 3), "EaterSkill_dune");
    // A long code is cut so that the last byte stays 0.
    std::strcpy(table->records[3].code, "abcdefghijklmnopqrstuvwxyz0123");
    // The prefix takes 12 of the 31 usable characters, which leaves 19 for the code: a to s.
    MakeServerSkillTextID(id, 3);
    EXPECT_EQ(std::string(id), "ServerSkill_abcdefghijklmnopqrs");
    EXPECT_EQ(id[31], 0);
    table->records[3] = saved;

    // These names come from the number alone, not from the table's code. Numbers 1 and 18 have
    // one, while their neighbours 0 and 19 give the bare prefix.
    EXPECT_STREQ(MakeSpShootTextID(id, 4), "SpShoot_Through");
    EXPECT_STREQ(MakeSpShootTextID(id, 1), "SpShoot_Buff");
    EXPECT_STREQ(MakeSpShootTextID(id, 18), "SpShoot_Expansion");
    EXPECT_STREQ(MakeSpShootTextID(id, 0), "SpShoot_");
    EXPECT_STREQ(MakeSpShootTextID(id, 19), "SpShoot_");
}

} // namespace
