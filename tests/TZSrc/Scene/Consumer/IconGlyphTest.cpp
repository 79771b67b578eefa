// Icon glyph names, pad codes, metrics and sheet coordinates, and the layer's small 2D
// helpers (keyframe curve, quad vertices, version label).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

namespace {

// Both arguments show in the answer: key 25 with style 0 gives 1025, with style 1 it would give
// 1225. The key tests below thereby also pin the style passed.
int32_t KeyGlyphPlus1000(int32_t key, int32_t style) { return 1000 + key + 200 * style; }

// Installs a button-glyph display for the test's lifetime.
class InstalledGlyphs {
public:
    InstalledGlyphs()
    {
        ButtonGlyphHooks hooks;
        hooks.getKeyGlyph = KeyGlyphPlus1000;
        SetButtonGlyphHooks(&hooks);
    }
    // The hooks are global, so without this later tests would still draw 1000-based icons.
    ~InstalledGlyphs() { SetButtonGlyphHooks(nullptr); }
};

int32_t Icon(const char* name) { return GetIconIndexByName(MakeName32(name)); }

TEST(IconGlyph, NamesResolveByGroup)
{
    struct Case {
        const char* name;
        int32_t icon;
    };
    // Some names share an icon, such as "OK" and "South". Icon 0 is the answer for no match: case
    // matters ("ok"), and "CMDOK" does not fall back to "OK".
    const Case cases[] = {
        {"CMD2", 182},    {"CMDSpecAntiAir", 425}, {"CMDOK", 0},       {"OK", 146},        {"South", 146},
        {"NG", 145},      {"East", 145},           {"OK_S", 188},      {"Cross_S", 202},   {"QOS4Up", 331},
        {"StarFrame", 361}, {"Spanish", 371},      {"UPLOAD", 381},    {"COMMU_STAMP", 436}, {"TM", 384},
        {"C", 385},       {"PS4", 387},            {"Key", 0},         {"", 0},            {"ok", 0},
        {"Unknown", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Icon(c.name), c.icon) << c.name;
}

TEST(IconGlyph, KeyNamesGoThroughTheKeyboardGlyphs)
{
    // Without a display every key draws icon 0.
    EXPECT_EQ(Icon("KeyZ"), 0);
    // Installed only after the first check, which needs the state without a display.
    InstalledGlyphs glyphs;
    EXPECT_EQ(Icon("KeyZ"), 1025);
    EXPECT_EQ(Icon("KeyA"), 1000);
    EXPECT_EQ(Icon("KeyEquals"), 1115);
    // An unknown key answers 0 by itself; had an index of -1 reached the display, the icon would
    // be 999.
    EXPECT_EQ(Icon("KeyNope"), 0);
    // Three characters are no key name: the plain list answers.
    EXPECT_EQ(Icon("Key"), 0);
    EXPECT_STREQ(GetKeyName(115), "KeyEquals");
    EXPECT_EQ(GetKeyName(116), nullptr);
    EXPECT_EQ(GetKeyName(-1), nullptr);
}

TEST(IconGlyph, RandomPicksAPadIconFromStreamZero)
{
    // The range is half open, 140 to 163. Repeated draws make a stray value likelier to show, and
    // no seed is needed because only the range is checked.
    for (int i = 0; i < 50; ++i) {
        const int32_t icon = Icon("Random");
        EXPECT_GE(icon, 140);
        EXPECT_LT(icon, 164);
    }
}

TEST(IconGlyph, OverlongNamesAreCutNotOverrun)
{
    Name32 name;
    // Every character is overwritten, the terminator too, so the lookup has to stop at the array's
    // end.
    for (char& c : name.text)
        c = 'A';
    EXPECT_EQ(GetIconIndexByName(name), 0);
    // Cut at 31 characters, a name that only matches in full does not match.
    EXPECT_EQ(Icon("CMDSpecFullMutekiCMDSpecFullMutekiXX"), 0);
}

TEST(IconGlyph, PadCodesUseTheLowByte)
{
    struct Case {
        int32_t code, icon;
    };
    // 0x105 has low byte 5 and so gives 143 like code 5; -1 and 0xFF both have low byte 255, which
    // has no icon.
    const Case cases[] = {
        {5, 143},  {6, 157},  {7, 140},  {9, 142},  {10, 143}, {11, 144}, {12, 146}, {14, 147},
        {15, 150}, {18, 149}, {20, 155}, {24, 164}, {4, -1},   {25, -1},  {-1, -1},  {0x105, 143},
        {0xFF, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPadGlyphIndex(c.code), c.icon) << c.code;
}

TEST(IconGlyph, MetricsAndSheetCoordinates)
{
    struct Case {
        int32_t icon, width, xOffset;
    };
    for (const Case& c : {Case{0, 36, -3}, Case{384, 31, -3}, Case{385, 24, -9}, Case{386, 24, -9}, Case{387, 36, -3}}) {
        int32_t w = 0, y = 0, x = 0;
        GetIconGlyphMetrics(c.icon, &w, &y, &x);
        EXPECT_EQ(w, c.width) << c.icon;
        EXPECT_EQ(y, -5) << c.icon;
        EXPECT_EQ(x, c.xOffset) << c.icon;
    }
    int32_t w = 0;
    // The offset outputs are optional and may be null.
    GetIconGlyphMetrics(385, &w, nullptr, nullptr);
    EXPECT_EQ(w, 24);

    float uv[4];
    // Rows hold 14 icons, so 15 = 1 * 14 + 1. The order is u0, u1, v0, v1, with v negative.
    GetIconTexCoords(15, uv);   // column 1, row 1
    EXPECT_FLOAT_EQ(uv[0], 63.0f / 1024.0f);
    EXPECT_FLOAT_EQ(uv[1], 126.0f / 1024.0f);
    EXPECT_FLOAT_EQ(uv[2], -63.0f / 2048.0f);
    EXPECT_FLOAT_EQ(uv[3], -126.0f / 2048.0f);
}

TEST(InterpolateThreePhase, SegmentsAndClamping)
{
    // A key time of -1 means no such key. Frame 45 lies halfway from key 30 to key 60: 1 + (0 - 1)
    // * 15 / 30 = 0.5.
    auto curve = [](int32_t frame) { return InterpolateThreePhase(frame, 0.0f, 30, 1.0f, 60, 0.0f, 90, 0.0f, -1, -1.0f); };
    EXPECT_FLOAT_EQ(curve(45), 0.5f);
    EXPECT_FLOAT_EQ(curve(15), 0.5f);
    EXPECT_FLOAT_EQ(curve(30), 1.0f);
    EXPECT_FLOAT_EQ(curve(-5), 0.0f);
    EXPECT_FLOAT_EQ(curve(200), 0.0f);
    // The last key counts: t4 when given.
    EXPECT_FLOAT_EQ(InterpolateThreePhase(200, 0, 10, 1, 20, 2, 30, 3, 40, 4), 4.0f);
    EXPECT_FLOAT_EQ(InterpolateThreePhase(35, 0, 10, 1, 20, 2, 30, 3, 40, 4), 3.5f);
    // Only t1: the frame stops there.
    EXPECT_FLOAT_EQ(InterpolateThreePhase(100, 2, 10, 4, -1, 0, -1, 0, -1, 0), 4.0f);
    // A segment of length 0 divides by 1, never by 0.
    const float v = InterpolateThreePhase(0, 5, 0, 7, -1, 0, -1, 0, -1, 0);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(v, 5.0f);
}

TEST(AppendQuad, CornersInStripOrder)
{
    RC_SpriteListVertex v[8] = {};
    // Starting at 4 shows that the quad goes behind the vertices already there.
    int32_t count = 4;
    AppendQuad(v, &count, 1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f, 0xFF102030u);
    EXPECT_EQ(count, 8);
    const float expect[4][4] = {{1, 3, 0.1f, 0.3f}, {2, 3, 0.2f, 0.3f}, {1, 4, 0.1f, 0.4f}, {2, 4, 0.2f, 0.4f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[4 + i].x, expect[i][0]);
        EXPECT_FLOAT_EQ(v[4 + i].y, expect[i][1]);
        EXPECT_FLOAT_EQ(v[4 + i].u, expect[i][2]);
        EXPECT_FLOAT_EQ(v[4 + i].v, expect[i][3]);
        EXPECT_EQ(v[4 + i].colour, 0xFF102030u);
        EXPECT_EQ(v[4 + i].unused, 0u);
    }
    EXPECT_EQ(v[0].x, 0.0f);   // earlier vertices untouched
}

TEST(VersionLabel, TwoDigitsInAZeroedBuffer)
{
    char out[16];
    // Filled with junk so that bytes left unwritten would show at out[15].
    std::memset(out, 'x', sizeof(out));
    GetVersionLabel(out, 7);
    EXPECT_STREQ(out, "Ver.1.07");
    EXPECT_EQ(out[15], '\0');
    // Two digits are a minimum, not a limit: 123 is printed whole.
    GetVersionLabel(out, 123);
    EXPECT_STREQ(out, "Ver.1.123");
}

} // namespace
