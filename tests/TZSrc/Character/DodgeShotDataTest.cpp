/*
 * Checks how the two dodgeball shot readers turn JSON entries into the shot blocks of
 * CharacterParams. Most cases take a complete entry from SpecialData or NormalEntry, change or
 * erase some keys, run a reader and compare the fields it wrote. The special shot has a single
 * block, while the normal shot has one for the ground and one for the air, picked by a slot index.
 * Entries that must fail go through ErrorOf, which hands back the text of the JSON exception. The
 * last test takes the whole path instead, loading content sources through the action manager in a
 * dodgeball match.
 */
#include "TZSrc/Character/DodgeShotData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"

namespace {

using chara_test::json;

// Holds the nine keys the reader cannot do without, which the erase loop further down removes one
// at a time, plus "Collision". Speed and sizes are in ten-thousandths, so 1500 reads as 0.15 and
// 10000 as 1.
json SpecialData()
{
    return {{"CharaMoveSpeed", 1500},     {"ShotCount", 2},           {"Collision", "Box"},
            {"CollisionSize", {{"x", 10000}, {"y", 5000}, {"z", 2500}}},
            {"FirstShotStartDelayFrame", 10}, {"FirstShotAimFrame", 60}, {"SecoundShotAimFrame", 30},
            {"AttackPower", 700},         {"AttackLevel", 3},         {"AttackFrame", 20}};
}

// Leaves out "ShotType", "ChangeParam", "LifeType" and "Data2", so a test that needs one adds it
// and the others see how the reader treats its absence.
json NormalEntry()
{
    return {{"ChangeType", "BallSpeed"},
            {"Data1",
             {{"BallSpeed", 300}, {"BallAttackLevel", 2}, {"LifeTime", 90}, {"BallAnim", "Ellipse"}, {"BallAction", "Homing"}}},
            {"Param", {{"DamageRate", 1.25}, {"ExParam1", 1}, {"ExParam2", 2}, {"ExParam3", 3}}}};
}

// Reads into a throwaway block at slot 0 and returns the exception's text, or no text when the
// read succeeds. Only the JSON library's exceptions are caught; another kind would reach gtest and
// fail the test there.
std::string ErrorOf(void (*read)(const json&, CharacterParams&, int32_t), const json& entry)
{
    CharacterParams params{};
    try {
        read(entry, params, 0);
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    return "";
}

// The special shot reader has no slot, so this drops the argument to fit the function pointer
// ErrorOf takes.
void ReadSpecial(const json& entry, CharacterParams& params, int32_t) { ReadDodgeSpecialShot(entry, params); }

TEST(DodgeSpecialShot, KeysDefaultsAndUnits)
{
    // Starts zeroed, so a default such as 255 or -1 can only come from the reader writing it for a
    // key that is absent.
    CharacterParams params{};
    ReadDodgeSpecialShot({{"Data", SpecialData()}}, params);
    const DodgeSpecialShotParams& s = params.dodgeSpecialShot;
    EXPECT_FLOAT_EQ(s.moveSpeed, 0.15f);
    EXPECT_EQ(s.moveDirection, 0);
    EXPECT_EQ(s.collisionShape, 0);
    EXPECT_FLOAT_EQ(s.collisionSize[0], 1.0f);
    EXPECT_FLOAT_EQ(s.collisionSize[1], 0.5f);
    EXPECT_FLOAT_EQ(s.collisionSize[2], 0.25f);
    EXPECT_EQ(s.attackPower, 700u);
    EXPECT_EQ(s.shotCount, 2);
    // The optional keys' defaults.
    EXPECT_EQ(s.moveRateA, 255);
    EXPECT_EQ(s.moveRateB, 255);
    EXPECT_EQ(s.tornadoMoveRate, 61);
    EXPECT_EQ(s.tornadoMoveMax, 178);
    EXPECT_EQ(s.tornadoDelayFrame, 0);
    EXPECT_EQ(s.debuff, 0);
    EXPECT_FLOAT_EQ(s.ballShootSpeed, -1.0f);
    EXPECT_EQ(s.rotateSpeedPerSec, 65535);
    EXPECT_EQ(s.eraseLineFrameBeforeAttack, 255);
}

// Rates from 0 to 1 are stored as bytes, scaled by 255 and cut down: 0.3 gives 76.5 and is kept as
// 76, 0.5 gives 127.5 and is kept as 127. The four rates differ, so two keys swapped in the reader
// would show. The delay is stored as it is.
TEST(DodgeSpecialShot, EachMoveRateKeyKeepsItsOwnByte)
{
    CharacterParams params{};
    json data = SpecialData();
    data["MoveAxcel"] = 0.6;
    data["MoveBrake"] = 0.3;
    data["TornadoMoveRate"] = 0.5;
    data["TornadoMoveMax"] = 1.0;
    data["TornadoDelayFrame"] = 12;
    ReadDodgeSpecialShot({{"Data", data}}, params);
    const DodgeSpecialShotParams& s = params.dodgeSpecialShot;
    EXPECT_EQ(s.moveRateA, 153);
    EXPECT_EQ(s.moveRateB, 76);
    EXPECT_EQ(s.tornadoMoveRate, 127);
    EXPECT_EQ(s.tornadoMoveMax, 255);
    EXPECT_EQ(s.tornadoDelayFrame, 12);
}

// "Y" gives 2 and the list of "X" and "Y" gives 3, while a lower-case "x" matches no direction. A
// single number as "CollisionSize" fills all three axes, and "Collision" may be a name or a
// number: 4 gives the same shape as "Sphere".
TEST(DodgeSpecialShot, DirectionsShapesAndDebuffs)
{
    struct Case {
        json changes;
        uint8_t direction;
        uint8_t shape;
        float size[3];
        float rotation[3];
        uint8_t debuff;
    } cases[] = {
        {{{"CharaMoveDir", {"X", "Y"}}}, 3, 0, {1.0f, 0.5f, 0.25f}, {0, 0, 0}, 0},
        {{{"CharaMoveDir", "x"}}, 0, 0, {1.0f, 0.5f, 0.25f}, {0, 0, 0}, 0},
        {{{"CharaMoveDir", "Y"}, {"Collision", "Sphere"}, {"CollisionSize", 1500}}, 2, 2, {0.15f, 0.15f, 0.15f}, {0, 0, 0}, 0},
        {{{"Collision", 4}, {"CollisionSize", 2000}}, 0, 2, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, 0},
        {{{"Collision", "OBB"}, {"CollisionRotate", {{"x", 0}, {"y", 4500}, {"z", -10000}}}},
         0, 1, {1.0f, 0.5f, 0.25f}, {0.0f, 0.45f, -1.0f}, 0},
        {{{"Debuff", "Freeze"}}, 0, 0, {1.0f, 0.5f, 0.25f}, {0, 0, 0}, 2},
        {{{"Debuff", "Ufo"}}, 0, 0, {1.0f, 0.5f, 0.25f}, {0, 0, 0}, 26},
        {{{"Debuff", "freeze"}}, 0, 0, {1.0f, 0.5f, 0.25f}, {0, 0, 0}, 9},   // outside the table: kept
    };
    for (const Case& c : cases) {
        CharacterParams params{};
        // The preset 9 tells two cases apart: an entry without "Debuff" sets the field to 0, while
        // a name the reader does not know leaves the 9 standing.
        params.dodgeSpecialShot.debuff = 9;
        json data = SpecialData();
        // update replaces whole top-level keys and does not merge inside them, so a plain number
        // for "CollisionSize" takes the place of the x, y and z object.
        data.update(c.changes);
        ReadDodgeSpecialShot({{"Data", data}}, params);
        const DodgeSpecialShotParams& s = params.dodgeSpecialShot;
        EXPECT_EQ(s.moveDirection, c.direction) << c.changes.dump();
        EXPECT_EQ(s.collisionShape, c.shape) << c.changes.dump();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(s.collisionSize[i], c.size[i]) << c.changes.dump();
            EXPECT_FLOAT_EQ(s.collisionRotation[i], c.rotation[i]) << c.changes.dump();
        }
        EXPECT_EQ(s.debuff, c.debuff) << c.changes.dump();
    }
}

TEST(DodgeSpecialShot, NonObjectEntriesAndDataErrors)
{
    CharacterParams params{};
    // A marker value: an entry that is text or null must return without an error and without
    // writing to the block.
    params.dodgeSpecialShot.attackPower = 42;
    ReadDodgeSpecialShot(json("no entry"), params);
    ReadDodgeSpecialShot(json(), params);
    EXPECT_EQ(params.dodgeSpecialShot.attackPower, 42u);

    // The messages are the JSON library's own wording, so a library release that rewords them
    // breaks these cases although the reader has not changed.
    struct Case {
        json entry;
        const char* message;
    } cases[] = {
        {{{"Data", 3}}, "cannot use operator[] with a string argument with number"},
        {{{"Other", 3}}, "cannot use operator[] with a string argument with null"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(&ReadSpecial, c.entry).find(c.message), std::string::npos) << c.entry.dump();
    for (const char* key : {"CharaMoveSpeed", "ShotCount", "CollisionSize", "FirstShotStartDelayFrame", "FirstShotAimFrame",
                            "SecoundShotAimFrame", "AttackPower", "AttackLevel", "AttackFrame"}) {
        json data = SpecialData();
        data.erase(key);
        const std::string error = ErrorOf(&ReadSpecial, {{"Data", data}});
        // Compares only the last four characters, because the message depends on how the reader
        // uses the key. What counts is that it ends with the type found, null.
        EXPECT_EQ(error.substr(error.size() - 4), "null") << key << ": " << error;
    }
}

TEST(DodgeNormalShot, BallsFlagsAndChangeParameters)
{
    CharacterParams params{};
    json entry = NormalEntry();
    entry["ShotType"] = "Air";
    entry["ChangeParam"] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each known name adds its bit, here 2 and 8. The lower-case "wallxy" is no known name and
    // adds nothing, without an error.
    entry["Data1"]["LifeType"] = {"WallX", "Penetrate", "wallxy"};
    ReadDodgeNormalShot(entry, params, 1);
    // A reference into params, so the checks after the second read below see that read's results
    // through the same name.
    const DodgeNormalShotParams& n = params.dodgeNormalShot[1];
    EXPECT_EQ(n.flags, 1);
    EXPECT_EQ(n.changeType, 1);
    EXPECT_EQ(n.changeParamCount, 6);   // the first six kept
    EXPECT_EQ(n.changeParams[5], 6);
    EXPECT_EQ(n.ballCount, 1);
    EXPECT_EQ(n.balls[0].ballSpeed, 300);
    EXPECT_EQ(n.balls[0].lifeFlags, 2 | 8);
    EXPECT_EQ(n.balls[0].animKind, 1);
    EXPECT_EQ(n.balls[0].actionKind, 2);
    EXPECT_FLOAT_EQ(n.damageRate, 1.25f);
    EXPECT_EQ(n.exParams[2], 3);
    EXPECT_EQ(params.dodgeNormalShot[0].flags, 0);

    // Ground clears the air bit; only "Data2" fills the second ball record and counts one.
    entry = NormalEntry();
    entry["ShotType"] = "Ground";
    // Copied before "Data1" is erased; the other way round there would be nothing left to copy.
    entry["Data2"] = entry["Data1"];
    entry["Data2"]["BallSpeed"] = 444;
    entry.erase("Data1");
    entry["Param"]["BuyoBuyoMin"] = 0.5;
    entry["Param"]["BuyoBuyoRate"] = 1.0;
    ReadDodgeNormalShot(entry, params, 1);
    EXPECT_EQ(n.flags, 0);
    // The count starts again with each read and counts the ball entries present, not the highest
    // record filled: here it is 1 although only record 1 was written.
    EXPECT_EQ(n.ballCount, 1);
    EXPECT_EQ(n.balls[1].ballSpeed, 444);
    EXPECT_EQ(n.balls[0].ballSpeed, 300);   // untouched
    EXPECT_EQ(n.changeParamCount, 0);
    // The two fields do not share a scale: 0.5 as the minimum and 1.0 as the rate both end up as
    // 127.
    EXPECT_EQ(n.buyoBuyoMin, 127);
    EXPECT_EQ(n.buyoBuyoRate, 127);
}

// A reused slot keeps old values. Names are matched with their case, so "ballspeed" and "Square"
// are both unknown and the bytes set beforehand stay.
TEST(DodgeNormalShot, UnknownNamesKeepTheirBytesAndMissingEntriesClearOnlyTheFlags)
{
    CharacterParams params{};
    DodgeNormalShotParams& n = params.dodgeNormalShot[0];
    n.changeType = 5;
    n.flags = 1;
    n.balls[0].animKind = 4;
    json entry = NormalEntry();
    entry["ChangeType"] = "ballspeed";
    entry["Data1"]["BallAnim"] = "Square";
    ReadDodgeNormalShot(entry, params, 0);
    EXPECT_EQ(n.changeType, 5);
    EXPECT_EQ(n.balls[0].animKind, 4);
    EXPECT_EQ(n.flags, 0);

    // With a null entry only the flags are reset; the ball count from before stays at 2.
    n.flags = 1;
    n.ballCount = 2;
    ReadDodgeNormalShot(json(), params, 0);
    EXPECT_EQ(n.flags, 0);
    EXPECT_EQ(n.ballCount, 2);
}

TEST(DodgeNormalShot, DataErrors)
{
    // A lambda that captures nothing converts to the plain function pointer ErrorOf takes.
    auto read = [](const json& entry, CharacterParams& params, int32_t slot) { ReadDodgeNormalShot(entry, params, slot); };
    // Each entry breaks one thing in a complete entry, except the first, which has only "Param"
    // and fails on a missing text value.
    struct Case {
        json entry;
        const char* message;
    } cases[] = {
        {json::object({{"Param", NormalEntry()["Param"]}}), "type must be string, but is null"},
        {[] { json e = NormalEntry(); e["Data1"] = "ball"; return e; }(), "cannot use operator[] with a string argument with string"},
        {[] { json e = NormalEntry(); e["Param"] = 1; return e; }(), "cannot use operator[] with a string argument with number"},
        {[] { json e = NormalEntry(); e["Param"].erase("ExParam2"); return e; }(), "type must be number, but is null"},
        {[] { json e = NormalEntry(); e["Data1"].erase("LifeTime"); return e; }(), "type must be number, but is null"},
        {[] { json e = NormalEntry(); e["Data1"]["BallAction"] = 1; return e; }(), "type must be string, but is number"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(read, c.entry).find(c.message), std::string::npos) << c.entry.dump();
}

// The base seeds the random streams and holds the game type, which goes back to its earlier value
// when the fixture is destroyed.
class DodgeShotLoadTest : public chara_test::CharacterDataTest {};

TEST_F(DodgeShotLoadTest, LoadFillsTheBlocksOfTheCharactersChoices)
{
    // Has to come before Load, so that the load runs as in a dodgeball match and not under the
    // fixture's default game type.
    gameType.Set(kGameTypeRedorore);
    // The sources are kept in named strings because Load gets bare pointers into them, which must
    // stay valid while it reads.
    const std::string own = chara_test::ReadSource("char/char_basil_anim.json");
    const std::string shared = chara_test::ReadSource("char/default_anim.json");
    const std::string special = chara_test::ReadSource("char/dodge_sp_shot_anim.json");
    const std::string normal = chara_test::ReadSource("char/dodge_normalsp_shot_anim.json");
    CharacterParams params{};
    gameCharacterActionManager manager;
    manager.Load(own.c_str(), shared.c_str(), &params, special.c_str(), normal.c_str());
    ASSERT_TRUE(manager.IsLoaded());
    // basil: "Exshot_Tornado", ground "Sshot_Homing", air "Sshot_Fall".
    EXPECT_EQ(params.dodgeSpShot, 3);
    // 76, 204 and 20 differ from the defaults 61, 178 and 0, so they show that the chosen entry
    // itself was read. moveRateA below is still at its default of 255.
    EXPECT_EQ(params.dodgeSpecialShot.tornadoMoveRate, 76);
    EXPECT_EQ(params.dodgeSpecialShot.tornadoMoveMax, 204);
    EXPECT_EQ(params.dodgeSpecialShot.tornadoDelayFrame, 20);
    EXPECT_EQ(params.dodgeSpecialShot.moveRateA, 255);
    EXPECT_EQ(params.dodgeNormalSpShot, 12);
    // Slot 0 takes the ground choice and slot 1 the air choice, whose flag is 1.
    EXPECT_EQ(params.dodgeNormalShot[0].flags, 0);
    EXPECT_EQ(params.dodgeNormalShot[0].balls[0].ballSpeed, 420);
    EXPECT_EQ(params.dodgeAirNormalSpShot, 11);
    EXPECT_EQ(params.dodgeNormalShot[1].flags, 1);
    manager.Release();
}

} // namespace
