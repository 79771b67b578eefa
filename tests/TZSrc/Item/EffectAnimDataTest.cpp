#include "TZSrc/Item/game_EffectAnimData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

json Frame(const std::string& image = "spark", int frames = 2) { return {{"Image", image}, {"Frame", frames}}; }
json Effect(const std::string& name, const json& palette, const json& frames = json::array({Frame()}))
{
    return {{"EffectName", name}, {"PaletteID", palette}, {"AnimData", frames}};
}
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
    return table.GetEffect(0)->frames.at(0);
}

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
    EXPECT_EQ(f.colour, 0xFF0A141Eu) << "alpha above 255 clamps";
    EXPECT_EQ(f.blend, kEffectBlendMul);
    EXPECT_EQ(f.centralAxis, kEffectAxisTopRight);
    EXPECT_EQ(f.drawWidth, 24);
    EXPECT_EQ(f.drawHeight, 12);
    EXPECT_EQ(f.flags, kEffectFrameEffect | kEffectFrameChain | kEffectFrameRotate | kEffectFrameWrapRepeat);
    EXPECT_EQ(f.flags2, kEffectFrameBond | kEffectFrameSize) << "Bond false still counts";
    EXPECT_FLOAT_EQ(f.rotateFrom, 10);
    EXPECT_FLOAT_EQ(f.rotateTo, 90);
    EXPECT_FLOAT_EQ(f.sizeX, 0.5f);
    EXPECT_FLOAT_EQ(f.sizeY, 2.5f);
    EXPECT_FLOAT_EQ(f.offset[0], 1.0f);
    EXPECT_FLOAT_EQ(f.offset[1], -2.0f);
    EXPECT_FLOAT_EQ(f.offset[2], 0.0005f);
    EXPECT_FLOAT_EQ(f.priority, 4.5f);
}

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
    table.Load(Table(json::array({Effect("hit", 1), Effect("Hit", 2), Effect("hit", 3)})).c_str());
    EXPECT_EQ(table.FindEffect("hit"), 0);
    EXPECT_EQ(table.FindEffect("Hit"), 1);
    EXPECT_EQ(table.FindEffect("hi"), -1);
    EXPECT_EQ(table.FindEffect("hitt"), -1);

    game_EffectAnimData notArray;
    notArray.Load(json{{"PaletteItemOffset", 1}, {"EffectList", {{"a", 1}}}}.dump().c_str());
    EXPECT_EQ(notArray.FindEffect("a"), -1);
    EXPECT_EQ(notArray.GetCount(), 0);

    game_EffectAnimData nothing;
    nothing.Load(nullptr);
    EXPECT_EQ(nothing.FindEffect("hit"), -1);
}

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

TEST(EffectAnimDataTest, TheOwnGameTypeHasItsOwnFile)
{
    EXPECT_STREQ(GetEffectAnimFileName(1), "effect_anim.json");
    EXPECT_STREQ(GetEffectAnimFileName(5), "sv_effect_anim.json");
}

} // namespace
