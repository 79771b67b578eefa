/*
 * Loads JSON tables into game_EffectAnimData and checks the records, lookups and errors that come
 * out. Most tables are built in memory: Frame, Effect and With make the nested objects, Table adds
 * the palette offset and turns them into text, and OneFrame takes a single frame through the whole
 * load. Malformed documents surface as the JSON library's exceptions, palette numbers that do not
 * fit as std::out_of_range. The last test reads two tables from the built test content instead, so
 * it needs that content to have been built.
 */
#include "TZSrc/Item/game_EffectAnimData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "TZSrc/UI/BuiltTestContent.h"

namespace {

using nlohmann::json;

json Frame(const std::string& image = "spark", int frames = 2) { return {{"Image", image}, {"Frame", frames}}; }
// The palette is passed as JSON rather than as an int so that tests can give fractions and numbers
// beyond 32 bits.
json Effect(const std::string& name, const json& palette, const json& frames = json::array({Frame()}))
{
    return {{"EffectName", name}, {"PaletteID", palette}, {"AnimData", frames}};
}
// Works on its own copy, so the base object stays as it was. A key already there is replaced:
// With(Frame(), {{"Frame", "x"}}) turns the count 2 into a string.
json With(json j, const json& extra)
{
    j.update(extra);
    return j;
}
std::string Table(const json& effects, int offset = 100)
{
    return json{{"PaletteItemOffset", offset}, {"EffectList", effects}}.dump();
}

// One frame, after loading an effect holding just it.
EffectAnimFrame OneFrame(const json& frame)
{
    game_EffectAnimData table;
    table.Load(Table(json::array({Effect("e", 0, json::array({frame}))})).c_str());
    // The frame is returned by value because the table ends with this function; at() throws if the
    // load produced no frame.
    return table.GetEffect(0)->frames.at(0);
}

// The id is the written one plus the table's offset, here 3 + 100 = 103, unless the switch is set.
// The number 1 sets it and 0 does not, while a boolean sets it by being there, even as false. An
// id of -1 means no palette and leaves paletteId at 0. Fractions are cut before the offset is
// added: 2.9 becomes 2, then 102.
TEST(EffectAnimDataTest, PalettesAndTheirOffset)
{
    struct Case {
        const char* what;
        json effect;
        int32_t hasPalette, paletteId;
    } cases[] = {
        {"-1: none, no offset", Effect("e", -1), 0, 0},
        {"absent switch adds", Effect("e", 3), 1, 103},
        {"0 adds", With(Effect("e", 3), {{"IgnorePaletteOffset", 0}}), 1, 103},
        {"1 ignores", With(Effect("e", 3), {{"IgnorePaletteOffset", 1}}), 1, 3},
        {"true ignores", With(Effect("e", 3), {{"IgnorePaletteOffset", true}}), 1, 3},
        {"false ignores too", With(Effect("e", 3), {{"IgnorePaletteOffset", false}}), 1, 3},
        {"a fraction counts whole", Effect("e", 2.9), 1, 102},
    };
    for (const Case& c : cases) {
        game_EffectAnimData table;
        table.Load(Table(json::array({c.effect})).c_str());
        ASSERT_EQ(table.GetCount(), 1) << c.what;
        EXPECT_EQ(table.GetEffect(0)->hasPalette, c.hasPalette) << c.what;
        EXPECT_EQ(table.GetEffect(0)->paletteId, c.paletteId) << c.what;
    }
}

TEST(EffectAnimDataTest, FramesReadEveryFieldWithItsDefault)
{
    // Only the image and the frame count are given, so the remaining values are the loader's
    // defaults.
    const EffectAnimFrame plain = OneFrame(Frame("glow", 7));
    EXPECT_STREQ(plain.image, "glow");
    EXPECT_EQ(plain.duration, 7);
    EXPECT_EQ(plain.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(plain.scale, 1.0f);
    EXPECT_FLOAT_EQ(plain.speed, 1.0f);
    EXPECT_EQ(plain.blend, kEffectBlendNormal);
    EXPECT_EQ(plain.centralAxis, kEffectAxisBottomCenter);
    EXPECT_EQ(plain.flags, 0);
    EXPECT_EQ(plain.flags2, 0);

    const json full = With(Frame("glow", 3), {{"Color", {{"a", 300}, {"r", 10}, {"g", 20}, {"b", 30}}},
                 {"Blend", "Mul"},
                 {"CentralAxis", "TopRight"},
                 {"DrawSize", {24, 12}},
                 {"Effect", true},
                 {"Chain", 1},
                 {"ClampEffect", 2},   // a number counts by its lowest bit
                 {"Rotate", {10, 90}},
                 {"Bond", false},
                 {"Size", {{"x", 5000}, {"y", 25000}}},
                 {"DrawOffset", {{"x", 10000}, {"y", -20000}, {"z", 5}}},
                 {"Priority", 4.5},
                 {"WrapRepeat", true}});
    const EffectAnimFrame f = OneFrame(full);
    // Packed from the top byte as alpha, red, green, blue: 10, 20 and 30 are 0x0A, 0x14 and 0x1E.
    EXPECT_EQ(f.colour, 0xFF0A141Eu) << "alpha above 255 clamps";
    EXPECT_EQ(f.blend, kEffectBlendMul);
    EXPECT_EQ(f.centralAxis, kEffectAxisTopRight);
    EXPECT_EQ(f.drawWidth, 24);
    EXPECT_EQ(f.drawHeight, 12);
    // ClampEffect is missing here because the lowest bit of 2 is clear. Rotate sets its bit by
    // giving a pair of angles. The comparison is exact, so DrawSize, DrawOffset and Priority must
    // add no bit.
    EXPECT_EQ(f.flags, kEffectFrameEffect | kEffectFrameChain | kEffectFrameRotate | kEffectFrameWrapRepeat);
    EXPECT_EQ(f.flags2, kEffectFrameBond | kEffectFrameSize) << "Bond false still counts";
    EXPECT_FLOAT_EQ(f.rotateFrom, 10);
    EXPECT_FLOAT_EQ(f.rotateTo, 90);
    // Size and DrawOffset are written in ten-thousandths: 5000 is 0.5 and 5 is 0.0005. DrawSize,
    // Rotate and Priority are taken as they stand.
    EXPECT_FLOAT_EQ(f.sizeX, 0.5f);
    EXPECT_FLOAT_EQ(f.sizeY, 2.5f);
    EXPECT_FLOAT_EQ(f.offset[0], 1.0f);
    EXPECT_FLOAT_EQ(f.offset[1], -2.0f);
    EXPECT_FLOAT_EQ(f.offset[2], 0.0005f);
    EXPECT_FLOAT_EQ(f.priority, 4.5f);
}

// Blend and axis names match by exact case. An unknown one raises no error and leaves just its own
// field at the default, as the second row shows: Add is taken although "center" is not.
TEST(EffectAnimDataTest, NamesOutsideTheirTablesKeepTheDefaults)
{
    struct Case {
        json frame;
        int32_t blend;
        uint8_t axis;
    } cases[] = {
        {With(Frame(), {{"Blend", "add"}}), kEffectBlendNormal, kEffectAxisBottomCenter},
        {With(Frame(), {{"Blend", "Add"}, {"CentralAxis", "center"}}), kEffectBlendAdd, kEffectAxisBottomCenter},
        {With(Frame(), {{"Blend", "None"}, {"CentralAxis", "Center"}}), kEffectBlendNone, kEffectAxisCenter},
    };
    for (const Case& c : cases) {
        const EffectAnimFrame f = OneFrame(c.frame);
        EXPECT_EQ(f.blend, c.blend) << c.frame.dump();
        EXPECT_EQ(f.centralAxis, c.axis) << c.frame.dump();
    }
}

// Scale is in ten-thousandths. Below 500000 the fraction is kept, so 499999 gives 49.9999; from
// 500000 on the division is whole, so 523456 gives 52 and not 52.3456.
TEST(EffectAnimDataTest, ScalesDivideWholeFromHalfAMillion)
{
    struct Case {
        int value;
        float scale;
    } cases[] = {{15000, 1.5f}, {499999, 49.9999f}, {500000, 50.0f}, {523456, 52.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OneFrame(With(Frame(), {{"Scale", c.value}})).scale, c.scale) << c.value;
}

TEST(EffectAnimDataTest, LookupsAreExactAndTheFirstOfANameWins)
{
    game_EffectAnimData table;
    // The second "hit" has index 2 and cannot be reached by name; index 1 differs from it only in
    // case.
    table.Load(Table(json::array({Effect("hit", 1), Effect("Hit", 2), Effect("hit", 3)})).c_str());
    EXPECT_EQ(table.FindEffect("hit"), 0);
    EXPECT_EQ(table.FindEffect("Hit"), 1);
    EXPECT_EQ(table.FindEffect("hi"), -1);
    EXPECT_EQ(table.FindEffect("hitt"), -1);

    // An EffectList that is an object instead of an array loads no effects and raises nothing.
    game_EffectAnimData notArray;
    notArray.Load(json{{"PaletteItemOffset", 1}, {"EffectList", {{"a", 1}}}}.dump().c_str());
    EXPECT_EQ(notArray.FindEffect("a"), -1);
    EXPECT_EQ(notArray.GetCount(), 0);

    // Null text is accepted too and leaves the table without effects.
    game_EffectAnimData nothing;
    nothing.Load(nullptr);
    EXPECT_EQ(nothing.FindEffect("hit"), -1);
}

// Load lets the library's exceptions through, whether for broken syntax, a missing key or a value
// of the wrong type. Each row looks for a part of the message that tells which of these it was; an
// exception of another type is not caught here and fails the test.
TEST(EffectAnimDataTest, BadDocumentsRaiseTheLibrarysError)
{
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"not JSON", "{", "parse"},
        {"no offset", json{{"EffectList", json::array()}}.dump(), "PaletteItemOffset"},
        {"frame count a string", Table(json::array({Effect("e", 0, json::array({With(Frame(), {{"Frame", "x"}})}))})),
         "type must be number, but is string"},
        {"frame without image", Table(json::array({Effect("e", 0, json::array({{{"Frame", 1}}}))})), "Image"},
    };
    for (const Case& c : cases) {
        game_EffectAnimData table;
        try {
            table.Load(c.text.c_str());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The limit applies to the sum, not to the written id: 2147483547 + 100 is exactly the largest
// 32-bit integer, and one more is refused. With an offset of 0 the id alone can be out of range,
// on either side.
TEST(EffectAnimDataTest, APaletteIdPastTheIntegersWithTheOffsetIsRefusedNamingTheEffect)
{
    const struct {
        const char* what;
        json palette;
        int offset;
        bool refused;
    } cases[] = {
        {"the largest id without an offset", 2147483647, 0, false},
        {"the largest id once the offset is added", 2147483547, 100, false},
        {"one more with the offset", 2147483548, 100, true},
        {"an id past the integers", 4294967296.0, 0, true},
        {"a negative id below the integers", -4294967296.0, 0, true},
    };
    for (const auto& c : cases) {
        game_EffectAnimData table;
        // The tested effect comes second, so the error has to name it and not merely the first
        // record.
        const std::string text = Table(json::array({Effect("first", 1), Effect("big", c.palette)}), c.offset);
        try {
            table.Load(text.c_str());
            EXPECT_FALSE(c.refused) << c.what;
            // Added in 64 bits so that the expected value cannot overflow itself; a double holds
            // ids of this size exactly.
            EXPECT_EQ(table.GetEffect(1)->paletteId, int64_t(c.palette.get<double>()) + c.offset) << c.what;
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.refused) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("effect \"big\": PaletteID"), std::string::npos) << e.what();
            // The record before it stays, as for the library's errors.
            EXPECT_EQ(table.GetCount(), 1) << c.what;
        }
    }
}

// The offset keeps its stored word; a number no 32-bit word holds refuses the table by name
// (a huge fraction used to be converted out of range).
TEST(EffectAnimDataTest, APaletteOffsetPastAWordIsRefused)
{
    const struct {
        const char* what;
        json offset;
        bool refused;
        // The stored word read as signed, so 4294967295 becomes -1. Refused rows do not use it.
        int32_t kept;
    } cases[] = {
        {"zero", 0, false, 0},
        {"the largest word", 4294967295u, false, -1},
        {"a negative word as stored", -1, false, -1},
        {"a fraction inside", 12.75, false, 12},
        {"one past the word", 4294967296u, true, 0},
        {"a huge fraction", 1.02e128, true, 0},
        {"far below", -3000000000.0, true, 0},
    };
    for (const auto& c : cases) {
        game_EffectAnimData table;
        const std::string text = json{{"PaletteItemOffset", c.offset}, {"EffectList", json::array({Effect("e", 1)})}}.dump();
        try {
            table.Load(text.c_str());
            EXPECT_FALSE(c.refused) << c.what;
            // The sum is made in unsigned words, where wrapping is defined: with a kept word of
            // -1, 1 + 0xFFFFFFFF gives palette 0. The offset 12.75 is cut to 12 and gives 13.
            EXPECT_EQ(table.GetEffect(0)->paletteId, int32_t(uint32_t(1) + uint32_t(c.kept))) << c.what;
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.refused) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("PaletteItemOffset"), std::string::npos) << e.what();
        }
    }
}

// These are the names of the two files the content test below loads, type 5 giving the survival
// one.
TEST(EffectAnimDataTest, TheOwnGameTypeHasItsOwnFile)
{
    EXPECT_STREQ(GetEffectAnimFileName(1), "effect_anim.json");
    EXPECT_STREQ(GetEffectAnimFileName(5), "sv_effect_anim.json");
}

} // namespace

// The test content set's two tables: the general one holds the records the balls play by
// the owner's code for each made-up character (a name past 15 characters aside), and the
// survival run's own one its records; between them every kind of record appears.
TEST(EffectAnimDataTest, TheTestContentTablesHoldTheCharactersAndSurvivalRecords)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const auto load = [](const char* path, game_EffectAnimData& table) {
        std::vector<uint8_t> text = menutest::Content().Read(path);
        ASSERT_FALSE(text.empty()) << path;
        // The file's bytes carry no terminator, and Load takes a C string.
        text.push_back(0);
        table.Load(reinterpret_cast<const char*>(text.data()));
    };
    game_EffectAnimData general, survival;
    // A failed ASSERT inside the lambda only leaves the lambda; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(load("data/char/effect_anim.json", general));
    ASSERT_NO_FATAL_FAILURE(load("data/char/sv_effect_anim.json", survival));
    // Turns the -1 of a failed lookup into a null pointer, so that a missing record can be
    // asserted on before it is read.
    const auto record = [](const game_EffectAnimData& table, const std::string& name) {
        const int32_t index = table.FindEffect(name.c_str());
        return index >= 0 ? table.GetEffect(index) : nullptr;
    };
    for (const char* code : {"amber", "basil", "cobalt", "dune"}) {
        for (const char* suffix : {"_ptc", "_ptc1", "_rapidshot", "_rapidBall", "_refAtk2", "_refAtk3", "_rotatk2",
                                   "_rotatk3", "_p3"}) {
            const std::string name = std::string(code) + suffix;
            // Checks both ways: "amber_rapidshot" has 15 characters and must exist,
            // "cobalt_rapidshot" has 16 and must not.
            EXPECT_EQ(record(general, name) != nullptr, name.size() <= 15) << name;
        }
        const std::string code3D = std::string(code) + "_p3", particle = std::string(code) + "_ptc1";
        ASSERT_NE(record(general, code3D), nullptr);
        EXPECT_EQ(record(general, code3D)->is3D, 1) << code3D;
        ASSERT_NE(record(general, particle), nullptr);
        EXPECT_EQ(record(general, particle)->isParticle, 1) << particle;
        EXPECT_EQ(std::string(record(general, particle)->frames[0].image), std::string(code) + "_spark");
        const EffectAnimRecord* chain = record(general, std::string(code) + "_refAtk2");
        ASSERT_NE(chain, nullptr);
        // The chain's last frame needs both bits; the mask leaves its other flags open.
        EXPECT_EQ(chain->frames.back().flags & (kEffectFrameEffect | kEffectFrameChain),
                  kEffectFrameEffect | kEffectFrameChain);
        const EffectAnimRecord* beam = record(general, std::string(code) + "_rotatk2");
        ASSERT_NE(beam, nullptr);
        // The Bond bit belongs to flags2, unlike the two chain bits above, which are in flags.
        EXPECT_TRUE(beam->frames[0].flags2 & kEffectFrameBond);
    }
    for (const char* name : {"rotatk3", "skillmaxhud", "eskill_magic_s"})
        EXPECT_NE(record(general, name), nullptr) << name;
    // Each table needs its own copy of this record, since a lookup searches a single table.
    for (const game_EffectAnimData* table : {&general, &survival}) {
        const EffectAnimRecord* hud = record(*table, "skillmaxhud");
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->frames[0].flags & kEffectFrameScreenTex);
    }
    for (const char* name : {"Ball_E", "Grenade_E", "SpeedDebuff_E", "sv_block", "sv_beam"})
        EXPECT_NE(record(survival, name), nullptr) << name;
    EXPECT_EQ(record(survival, "Grenade_E")->isParticle, 1);
    EXPECT_EQ(record(survival, "sv_block")->is3D, 1);
    EXPECT_EQ(record(survival, "amber_ptc"), nullptr) << "the survival run's own table";
}
