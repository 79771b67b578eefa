/*
 * Feeds small JSON documents through ActionStore and checks the CharacterParams record they
 * produce. A pass with read-status 1 fills the character's own values, and a pass with 0 fills the
 * shared tuning values. Both write into the one record held by the fixture, so each test can also
 * see what a pass left alone. Dodge choices depend on the game type, which has to be set before
 * the read. Other tests cover defaults, name matching, the weighted random type, and failures that
 * must leave the record unchanged.
 */
#include "TZSrc/Character/CharacterParams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/CharacterTestSupport.h"

namespace {

using chara_test::json;

class CharacterParamsTest : public chara_test::CharacterDataTest {
protected:
    // One status (read-status 1) or tuning (0) pass over a document holding `status`.
    void Read(const json& status, int32_t readStatus)
    {
        const std::string text = json{{"CharaStatus", status}}.dump();
        ActionStore store;
        store.ReadCharacterDocument(text.c_str(), readStatus, &params);
    }
    // The library turns this brace list into an object only because each element is a pair
    // starting with a string; an entry of another shape would make the whole list an array. The
    // values exercise conversions: 3.9 is stored as 3 and true as 1. The type weights put all 100
    // on the third entry, which is why type 2 is expected.
    static json Status()
    {
        return {{"Speed", 5},
                {"Stamina", 4},
                {"Power", 3.9},
                {"Konjo", true},
                {"Kashikosa", 2},
                {"DBG_CharacterType", {0, 0, 100, 0}},
                {"RunSkill", "RunSkill_Splash"},
                {"BasketSkill", "BasketSkill_Barrier"},
                {"ServerSkill", "Trap"},
                {"EaterSkill", "None"},
                {"DodgeSpShot", "Exshot_Pocket"},
                {"DodgeNormalSpShot", "Sshot_Fork"},
                {"DodgeNormalSpShotPattern", 2},
                {"DodgeAirNormalSpShot", "ChargeShotAir"},
                {"DodgeAirNormalSpShotPattern", 1}};
    }
    // Parses the file again on each call and returns a copy, so a test may change or erase keys
    // without affecting the next one.
    static json Shared() { return json::parse(chara_test::ReadSource("char/default_anim.json"))["CharaStatus"]; }
    // The text of the error a pass raises, "" when it raises none.
    std::string ErrorOf(const json& status, int32_t readStatus)
    {
        // Only the JSON library's exceptions become text; an exception of another type still
        // escapes and fails the test.
        try {
            Read(status, readStatus);
        } catch (const nlohmann::json::exception& e) {
            return e.what();
        }
        return "";
    }

    // Starts at zero for each test, which is what lets a test expect 0 in the part its pass does
    // not fill.
    CharacterParams params{};
};

TEST_F(CharacterParamsTest, StatusPassReadsValuesSkillsAndChoices)
{
    // The five dodge choices are taken from the document only in this game type. The values
    // expected below all differ from the defaults 0, 4, 0, 10, 0, so a default cannot pass for a
    // value that was read.
    gameType.Set(kGameTypeRedorore);
    Read(Status(), 1);
    EXPECT_EQ(params.speed, 5u);
    EXPECT_EQ(params.power, 3u);   // fractions truncated
    EXPECT_EQ(params.konjo, 1u);   // true counts as 1
    EXPECT_EQ(params.characterType, 2);
    EXPECT_EQ(params.runSkill, 3);
    EXPECT_EQ(params.basketSkill, 4);
    EXPECT_EQ(params.serverSkill, 3);
    EXPECT_EQ(params.eaterSkill, 4);
    EXPECT_EQ(params.dodgeSpShot, 8);
    EXPECT_EQ(params.dodgeNormalSpShot, 17);
    EXPECT_EQ(params.dodgeNormalSpShotPattern, 2);
    EXPECT_EQ(params.dodgeAirNormalSpShot, 3);
    EXPECT_EQ(params.dodgeAirNormalSpShotPattern, 1);
    // The tuning part is not touched by the character's document.
    EXPECT_EQ(params.attackDashNeedStamina, 0u);
}

TEST_F(CharacterParamsTest, DodgeChoicesOutsideDodgeballAndTheirDefaults)
{
    for (int32_t type : {kGameTypeRun, kGameTypeBasket, kGameTypeDidaz, kGameTypeKivtan}) {
        gameType.Set(type);
        // Clears the previous round's result, so each game type has to produce the defaults
        // itself.
        params = {};
        Read(Status(), 1);
        const uint8_t bytes[5] = {params.dodgeSpShot, params.dodgeNormalSpShot, params.dodgeNormalSpShotPattern,
                                  params.dodgeAirNormalSpShot, params.dodgeAirNormalSpShotPattern};
        const uint8_t expected[5] = {0, 4, 0, 10, 0};
        EXPECT_EQ(std::memcmp(bytes, expected, 5), 0) << "game type " << type;
    }
    gameType.Set(kGameTypeRedorore);
    json status = Status();
    status.erase("DodgeSpShot");
    status.erase("DodgeNormalSpShot");
    status.erase("DodgeAirNormalSpShot");
    // Text here would raise a type error if the pattern were converted to a number, so a read that
    // finishes shows it was skipped.
    status["DodgeNormalSpShotPattern"] = "never read without its shot";
    // The seeds 9 and 7 differ from the default 0, so the checks show that a missing shot
    // overwrites the field instead of keeping it.
    params.dodgeSpShot = 9;
    params.dodgeNormalSpShotPattern = 7;
    Read(status, 1);
    EXPECT_EQ(params.dodgeSpShot, 0);
    EXPECT_EQ(params.dodgeNormalSpShot, 4);
    EXPECT_EQ(params.dodgeNormalSpShotPattern, 0);
    EXPECT_EQ(params.dodgeAirNormalSpShot, 10);
    EXPECT_EQ(params.dodgeAirNormalSpShotPattern, 0);
    // A shot name outside the table is the table's first value.
    status["DodgeSpShot"] = "Exshot_Unknown";
    // Shot names are matched with their case, so this one is unknown. An unknown name gives 0
    // where a missing key gave 4.
    status["DodgeNormalSpShot"] = "sshot_fork";
    status.erase("DodgeNormalSpShotPattern");
    params.dodgeNormalSpShotPattern = 7;
    Read(status, 1);
    EXPECT_EQ(params.dodgeSpShot, 0);
    EXPECT_EQ(params.dodgeNormalSpShot, 0);
    EXPECT_EQ(params.dodgeNormalSpShotPattern, 7);   // present shot, absent pattern: kept
}

// Run and basket skills need their prefix but ignore case, and a name without the prefix leaves
// the field as it was. Server and eater skills are compared exactly, and the lower-case names here
// store 0 over the earlier 5 and 2. Except in the two kept rows, the value before differs from the
// one after, so a pass that wrote nothing would be noticed.
TEST_F(CharacterParamsTest, SkillNamesAndEnumerations)
{
    struct Case {
        const char* key;
        const char* value;
        uint8_t CharacterParams::*field;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {"RunSkill", "runskill_splash", &CharacterParams::runSkill, 7, 3},
        {"RunSkill", "RUNSKILL_BACKTORNADO", &CharacterParams::runSkill, 0, 7},
        {"RunSkill", "Splash", &CharacterParams::runSkill, 6, 6},   // missing prefix: kept
        {"BasketSkill", "basketskill_fivewayshot", &CharacterParams::basketSkill, 0, 5},
        {"BasketSkill", "Barrier", &CharacterParams::basketSkill, 2, 2},
        {"ServerSkill", "power", &CharacterParams::serverSkill, 5, 0},   // exact: lower case is not "Power"
        {"ServerSkill", "None", &CharacterParams::serverSkill, 0, 7},
        {"ServerSkill", "Debuf", &CharacterParams::serverSkill, 0, 4},
        {"EaterSkill", "Skill", &CharacterParams::eaterSkill, 0, 3},
        {"EaterSkill", "fever", &CharacterParams::eaterSkill, 2, 0},
    };
    for (const Case& c : cases) {
        json status = Status();
        status[c.key] = c.value;
        params = {};
        params.*c.field = c.before;
        Read(status, 1);
        EXPECT_EQ(params.*c.field, c.after) << c.key << " " << c.value;
    }
}

TEST_F(CharacterParamsTest, CharacterTypeWalksTheWeightsWithStreamOne)
{
    // The same draws on a reference generator: r = (output >> 1) mod 100.
    std::mt19937 reference(20261217u);
    json status = Status();
    status["DBG_CharacterType"] = {30, 30, 40, 0};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // The comparison stays in step only while stream one starts from the same seed and each
        // status pass draws exactly one number from it. With weights 30, 30, 40 the running sums
        // are 30, 60 and 100 and the bound is inclusive: r 30 gives type 0, r 31 gives 1 and r 61
        // gives 2.
        const int r = int((reference() >> 1) % 100);
        const int expected = r <= 30 ? 0 : r <= 60 ? 1 : 2;
        Read(status, 1);
        ASSERT_EQ(params.characterType, expected) << "draw " << i << " r " << r;
        seen.insert(expected);
    }
    // Makes sure the 300 draws reached all three weighted types; otherwise a branch could go
    // untested.
    EXPECT_EQ(seen.size(), 3u);

    struct Case {
        json weights;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {{0, 0, 0, 0}, 3, 3},       // nothing taken: kept
        {{100, 0, 0, 0}, 3, 0},
        {{0, 0, 0, 100}, 1, 3},
    };
    for (const Case& c : cases) {
        status["DBG_CharacterType"] = c.weights;
        for (int i = 0; i < 20; ++i) {
            // Set again before each draw, because the all-zero weights must keep this value while
            // the other rows must replace it.
            params.characterType = c.before;
            Read(status, 1);
            EXPECT_EQ(params.characterType, c.after) << c.weights.dump();
        }
    }
}

// The expected numbers are those of the shared document, so a tuning change there needs the same
// change here.
TEST_F(CharacterParamsTest, TuningPassReadsTheSharedDocument)
{
    Read(Shared(), 0);
    EXPECT_EQ(params.attackDashNeedStamina, 300u);
    EXPECT_EQ(params.staminaHeal1F, 12);
    EXPECT_FLOAT_EQ(params.armorDashSpeedMult, 1.25f);
    EXPECT_EQ(params.dodgeGuard1FSubMul, -2);
    // The cast reads the stored bits as signed; -15 held in 16 unsigned bits would otherwise
    // compare as 65521.
    EXPECT_EQ(int16_t(params.basketAttackSpeedPowerMul), -15);
    const uint16_t charge[3] = {20, 40, 60};
    EXPECT_EQ(std::memcmp(params.basketShootChargeFrame, charge, sizeof charge), 0);
    EXPECT_EQ(params.basketShootChargeMaxGoalPerArr[2], 95);
    EXPECT_EQ(params.basketShootGoalScoreArr[1], 2);
    EXPECT_FLOAT_EQ(params.basketShootSpeedArr[1], 26.0f);
    EXPECT_EQ(params.basketBlockDamageAction, 264);   // "611" stands twice: the last number
    EXPECT_FLOAT_EQ(params.basketShootBlockMoveSpd, 2.5f);
    EXPECT_FLOAT_EQ(params.basketShootBlockSubSpeedY, 0.15f);
    EXPECT_EQ(params.dodgeHitStopFrameAtkLevel[5], 14);
    EXPECT_EQ(params.dodgeWorldDamageReturnFrame, 45);
    EXPECT_FLOAT_EQ(params.dodgeDamageFukitobiAttackLevel5, 2.5f);
    EXPECT_FLOAT_EQ(params.runDebuffPenguinSpeedMax, 0.15f);
    EXPECT_FLOAT_EQ(params.dodgeWorldDamageYDownSpeed, 0.09f);
    EXPECT_EQ(params.runDebuffPenguinFrame, 200);
    // The status part is not touched by the shared document.
    EXPECT_EQ(params.speed, 0u);
}

// The text is looked up as an action name and the action's number is stored. An unknown name falls
// back to the number of "330", which is 67. Zero is a real result, as "100" shows, so it cannot
// serve as a mark for "not found".
TEST_F(CharacterParamsTest, BlockDamageActionIsALastMatchOrAction330)
{
    struct Case {
        const char* name;
        uint16_t number;
    } cases[] = {{"330", 67}, {"611", 264}, {"not an action", 67}, {"KeepAction", 275}, {"100", 0}};
    for (const Case& c : cases) {
        json shared = Shared();
        shared["DBG_BasketBlockDamageAction"] = c.name;
        Read(shared, 0);
        EXPECT_EQ(params.basketBlockDamageAction, c.number) << c.name;
    }
}

TEST_F(CharacterParamsTest, EveryRequiredKeyMissingFailsAndLeavesTheRecord)
{
    Read(Shared(), 0);
    // Needed for the status pass to read the dodge keys as well, so that the snapshot holds a
    // completely filled record.
    gameType.Set(kGameTypeRedorore);
    Read(Status(), 1);
    const CharacterParams before = params;

    struct Pass {
        json status;
        int32_t readStatus;
    } passes[] = {{Shared(), 0}, {Status(), 1}};
    // These keys may be absent: the pass then stores a default or keeps the field, and raises no
    // error.
    const std::set<std::string> optional = {"DodgeSpShot", "DodgeNormalSpShot", "DodgeNormalSpShotPattern",
                                            "DodgeAirNormalSpShot", "DodgeAirNormalSpShotPattern"};
    for (const Pass& pass : passes) {
        for (const auto& item : pass.status.items()) {
            if (optional.count(item.key()))
                continue;
            // Erasing from a copy leaves one key missing at a time and keeps the loop over the
            // original valid.
            json status = pass.status;
            status.erase(item.key());
            const std::string error = ErrorOf(status, pass.readStatus);
            EXPECT_TRUE(error.find("but is null") != std::string::npos) << item.key() << ": \"" << error << "\"";
            EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0) << item.key();
        }
    }
}

// Type errors and short arrays are reported with the first offending index: two scores fail at
// index 2, three weights at index 3. Only part of the message is compared, as the library puts its
// own prefix before it.
TEST_F(CharacterParamsTest, WrongTypesAndShortArraysFailWithTheLibrarysWords)
{
    struct Case {
        const char* key;
        json value;
        int32_t readStatus;
        const char* message;
    } cases[] = {
        {"DBG_StaminaHeal1F", "12", 0, "type must be number, but is string"},
        {"DBG_BasketShootSpeedArr", {0.1}, 0, "array index 1 is out of range"},
        {"DBG_BasketShootGoalScoreArr", {1, 2}, 0, "array index 2 is out of range"},
        {"DBG_DodgeHitStopFrameAtkLevel", 5, 0, "type must be array, but is number"},
        {"DBG_BasketBlockDamageAction", 67, 0, "type must be string, but is number"},
        {"DBG_CharacterType", {10, 20, 30}, 1, "array index 3 is out of range"},
        {"RunSkill", 3, 1, "type must be string, but is number"},
        {"Speed", json::array(), 1, "type must be number, but is array"},
    };
    for (const Case& c : cases) {
        json status = c.readStatus == 0 ? Shared() : Status();
        status[c.key] = c.value;
        // From a zeroed record, any non-zero value stored before the failure shows up in the byte
        // comparison below.
        params = {};
        const std::string error = ErrorOf(status, c.readStatus);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.key << ": \"" << error << "\"";
        const CharacterParams zero{};
        EXPECT_EQ(std::memcmp(&params, &zero, sizeof params), 0) << c.key;
    }
}

TEST_F(CharacterParamsTest, TheTuningTableHoldsExactlyTheSharedDocumentsKeys)
{
    size_t count = 0;
    const CharacterParamField* fields = GetCharacterTuningFields(count);
    std::set<std::string> table;
    for (size_t i = 0; i < count; ++i)
        table.insert(fields[i].key);
    std::set<std::string> document;
    // Kept in a named variable because items() refers to the object it iterates and would outlive
    // a temporary.
    const json shared = Shared();
    for (const auto& item : shared.items())
        document.insert(item.key());
    EXPECT_EQ(table, document);
    // The set drops repeated keys, so a key listed twice in the table makes count larger than the
    // set and fails here.
    EXPECT_EQ(count, table.size());
}

// The index is the number stored in the record: 7 is what the run skill test gets for the same
// name. Indices past the end or below zero give a null pointer, as 19 and -1 show.
TEST(CharacterParamsNames, ChoiceTables)
{
    EXPECT_STREQ(GetRunSkillName(7), "RunSkill_BackTornado");
    EXPECT_STREQ(GetBasketSkillName(0), "BasketSkill_ShockWave");
    EXPECT_STREQ(GetDodgeSpShotName(9), "Exshot_Cranegame");
    EXPECT_STREQ(GetDodgeNormalSpShotName(18), "Sshot_Expansion");
    EXPECT_EQ(GetDodgeNormalSpShotName(19), nullptr);
    EXPECT_EQ(GetServerSkillName(-1), nullptr);
}

} // namespace
