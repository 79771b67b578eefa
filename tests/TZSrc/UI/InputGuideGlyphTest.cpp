// Pad glyphs and the keyboard keys bound to them: the cross-fade cycle and its settings,
// the slots of glyphs in menus and in matches, the key-glyph cells, unbound keys, and the
// icon drawing of the older menu layer cross-fading through the installed hooks.
#include <gtest/gtest.h>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/GlyphCrossfade.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "UIWidgetSupport.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace Scene::Common::UI;

class InputGuideGlyphTest : public uitest::WidgetTest {
protected:
    void TearDown() override
    {
        // The hooks are removed before the base fixture is torn down, so they do not stay
        // installed for the next test. This runs for every test, even those that never install
        // them.
        UninstallInputGuideGlyphs();
        WidgetTest::TearDown();
    }
    static int32_t Icon(const char* name) { return GetIconIndexByName(MakeName32(name)); }
};

TEST_F(InputGuideGlyphTest, TheAutomaticCycleShowsThePadThenFadesToTheKeyAndBack)
{
    SetButtonGuide(0);
    struct Case {
        uint32_t frame;
        float alpha;
    };
    // One cycle is 272 frames: pad until 120, a 16-frame fade, key from 136 to 256, and a 16-frame
    // fade back. Frame 128 gives (128 - 120) / 16 = 0.5, and frame 271 gives 1 - 15/16.
    const Case cases[] = {
        {0, 0},       {119, 0},      {120, 0},         {128, 0.5f}, {136, 1},
        {137, 1},     {256, 1},      {264, 0.5f},      {271, 1.0f - 15.0f / 16.0f},
        {272, 0},     {272 + 128, 0.5f}, {0xFFFFFFFFu, 1}, // 0xFFFFFFFF mod 272 = 255
    };
    for (const Case& c : cases) {
        SetFrame(c.frame);
        EXPECT_FLOAT_EQ(GetKeyGlyphAlpha(), c.alpha) << c.frame;
    }
}

TEST_F(InputGuideGlyphTest, SettingsPinTheGlyphAndPadOnlyDrawsNoKey)
{
    SetFrame(200);
    SetButtonGuide(1);
    EXPECT_EQ(GetKeyGlyphAlpha(), 0.0f);
    // The frame moves on before the setting changes because the alpha is computed once per frame.
    // On frame 200 the earlier 0 would still be returned.
    SetFrame(201);
    SetButtonGuide(2);
    EXPECT_EQ(GetKeyGlyphAlpha(), 1.0f);
    // Frame 5 lies in the pad part of the automatic cycle, so a 1 here shows that setting 2
    // ignores the cycle.
    SetFrame(5);
    EXPECT_EQ(GetKeyGlyphAlpha(), 1.0f);
    GlyphKeyContext = kGlyphPadOnly;
    // Pad-only takes effect within the same frame, so it overrides even a value already computed
    // as 1.
    EXPECT_EQ(GetKeyGlyphAlpha(), 0.0f);
    // A write to GlyphKeyContext must be visible through the global GlyphInputStyle as well.
    EXPECT_EQ(::GlyphInputStyle, kGlyphPadOnly);
    // Within one frame the value is the one computed first.
    GlyphKeyContext = kGlyphMenuKeys;
    SetButtonGuide(1);
    // Setting 1 would give 0 on a new frame, but frame 5 keeps its 1.
    EXPECT_EQ(GetKeyGlyphAlpha(), 1.0f);
}

TEST_F(InputGuideGlyphTest, FaceButtonsFollowTheMenuOrTheActionLayout)
{
    SetButtonGuide(1);
    SetFrame(1);
    struct Case {
        const char* glyph;
        int32_t menu;
        int32_t action;
        bool small;
    };
    // Only the OK, NG and North buttons change slot between the layouts: 5 to 7, 7 to 6 and 6 to
    // 5. An _S name has the slot of its full-size glyph and differs only in the small flag.
    const Case cases[] = {
        {"OK", 5, 7, false},     {"South", 5, 7, false}, {"NG", 7, 6, false},   {"East_S", 7, 6, true},
        {"North", 6, 5, false},  {"West", 4, 4, false},  {"Up", 0, 0, false},   {"Right", 3, 3, false},
        {"R1_S", 8, 8, true},    {"L1", 9, 9, false},    {"R2", 10, 10, false}, {"L2_S", 11, 11, true},
        {"R3", 12, 12, false},   {"Start", 21, 21, false}, {"RSUp", 22, 22, false}, {"RSDown", 23, 23, false},
        {"Home", 24, 24, false}, {"QOS0", 24, 24, false}, {"RStick_S", 24, 24, true}, {"Select", 24, 24, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the call leaves the
        // flag untouched.
        bool small = !c.small;
        EXPECT_EQ(GetPadGlyphSlot(Icon(c.glyph), false, &small), c.menu) << c.glyph;
        EXPECT_EQ(small, c.small) << c.glyph;
        // The small flag is optional, and a null pointer must be accepted.
        EXPECT_EQ(GetPadGlyphSlot(Icon(c.glyph), true, nullptr), c.action) << c.glyph;
    }
}

TEST_F(InputGuideGlyphTest, CompositeGlyphsCycleThroughTheirDirectionsWhileKeysShow)
{
    SetButtonGuide(2);   // phase = frame / 272
    struct Case {
        const char* glyph;
        uint32_t frame;
        int32_t slot;
    };
    // The 272 frames are shared equally among the directions. A pair changes at 136, while Cross
    // and LStick change every 68 frames in the order up, down, left, right: 60 gives 0, 100 gives
    // 1, 150 gives 2 and 250 gives 3.
    const Case cases[] = {
        {"LeftRight", 0, 2},  {"LeftRight_S", 135, 2}, {"LeftRight", 136, 3}, {"UpDown", 10, 0},
        {"UpDown_S", 200, 1}, {"Cross", 60, 0},        {"LStick", 100, 1},    {"Cross_S", 150, 2},
        {"LStick_S", 250, 3},
    };
    for (const Case& c : cases) {
        SetFrame(c.frame);
        EXPECT_EQ(GetPadGlyphSlot(Icon(c.glyph), false, nullptr), c.slot) << c.glyph << " at " << c.frame;
    }
    // Automatic setting: the phase runs over the key part of the cycle.
    SetButtonGuide(0);
    // The key part runs from 120 to 272, 152 frames with 76 for each direction. Frame 197 is 77
    // frames in, so the second direction, right, is due.
    SetFrame(120 + 76 + 1);
    EXPECT_EQ(GetPadGlyphSlot(Icon("LeftRight"), false, nullptr), 3);
    // Pad glyphs only: a composite glyph is no button.
    SetButtonGuide(1);
    SetFrame(3);
    EXPECT_EQ(GetPadGlyphSlot(Icon("LeftRight"), false, nullptr), kNoPadSlot);
}

TEST_F(InputGuideGlyphTest, KeyGlyphCells)
{
    struct Case {
        int32_t key;
        int32_t icon;
    };
    // A full-size cell is 210 + column + 14 * row. Keys 0 to 11 fill row 0, so key 12 lands on 224
    // and not on 222.
    const Case cases[] = {
        {0, 210},                    // row 0, column 0
        {11, 221},                   // row 0, column 11
        {12, 210 + 14},              // row 1 starts a sheet row below
        {86, 210 + 3 * 14},          // row 3 begins with 86
        {80, 210 + 11 + 3 * 14},
        {105, 210 + 8 + 5 * 14},
        {49, 210 + 11 + 7 * 14},
        {-1, 0},                     // unbound
        {99, 0},                     // no glyph
        {127, 0},
        {1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetKeyboardKeyIcon(c.key, false), c.icon) << c.key;
        // The small glyphs lie 112 cells further on, eight rows of 14. A key without a glyph must
        // stay 0 and not become 112.
        EXPECT_EQ(GetKeyboardKeyIcon(c.key, true), c.icon ? c.icon + 112 : 0) << c.key;
    }
}

TEST_F(InputGuideGlyphTest, BoundKeysOfMenusAndMatchesAndUnboundKeys)
{
    SetButtonGuide(1);
    SetFrame(1);
    // Slot 5 is OK in the menu layout, slot 7 is OK in the action layout, and slot 8 is R1 in
    // both.
    GetSystemData()->menuKeySet[5] = 3;     // 'd'
    GetSystemData()->actionKeySet[7] = 26;  // '1'
    GetSystemData()->menuKeySet[8] = 255;   // unbound
    EXPECT_EQ(GetMenuKeyIconForPadGlyph(Icon("OK")), 213);
    EXPECT_EQ(GetMenuKeyIconForPadGlyph(Icon("OK_S")), 213 + 112);
    EXPECT_EQ(GetMenuKeyIconForPadGlyph(Icon("R1")), 0);
    EXPECT_EQ(GetMenuKeyIconForPadGlyph(Icon("Home")), 0);
    // This lookup follows GlyphKeyContext: first menu slot 5 with key 3, icon 213, then action
    // slot 7 with key 26, which sits in column 2 of row 2, icon 240.
    EXPECT_EQ(GetBoundKeyIconForPadGlyph(Icon("OK")), 213);
    GlyphKeyContext = kGlyphActionKeys;
    EXPECT_EQ(GetBoundKeyIconForPadGlyph(Icon("OK")), 210 + 2 + 2 * 14);
}

TEST_F(InputGuideGlyphTest, IconDrawingCrossFadesThePadGlyphWithTheBoundKey)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    SetButtonGuide(0);
    // Frame 128 is halfway through the fade, so both glyphs have to be drawn.
    SetFrame(128);
    GetSystemData()->menuKeySet[5] = 3;
    InstallInputGuideGlyphs();
    EXPECT_EQ(GetGlyphCrossfade(), 0.5f);
    EXPECT_EQ(FindGlyphAction(Icon("OK"), 1), 7);
    EXPECT_EQ(GetKeyGlyph(12, 0), 224);
    ASSERT_EQ(DrawIconGlyph(nullptr, Icon("OK"), 100, 100, 0.5f, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    const std::vector<uitest::Command> commands = uitest::TakeCommands();
    ASSERT_EQ(commands.size(), 2u);
    const RC_ScreenSprite pad = commands[0].As<RC_ScreenSprite>(), key = commands[1].As<RC_ScreenSprite>();
    // Half of the full alpha 255 is 127.5, cut to 127 for both sprites. The pad glyph comes first
    // and the key is drawn over it.
    EXPECT_EQ(pad.head.colour0 >> 24, 127u);
    EXPECT_EQ(key.head.colour0 >> 24, 127u);
    float padUV[4], keyUV[4];
    GetIconTexCoords(Icon("OK"), padUV);
    GetIconTexCoords(213, keyUV);
    EXPECT_EQ(pad.uv[0], padUV[0]);
    EXPECT_EQ(key.uv[0], keyUV[0]);
    // The two arrays are ordered differently: entry 1 of the sprite's uv corresponds to entry 2 of
    // GetIconTexCoords.
    EXPECT_EQ(key.uv[1], keyUV[2]);

    // An unbound key draws icon 0 over the faded pad glyph.
    GetSystemData()->menuKeySet[5] = 255;
    // One whole cycle later the blend is 0.5 again, so only the binding differs from the first
    // drawing.
    SetFrame(128 + 272);
    DrawIconGlyph(nullptr, Icon("OK"), 100, 100, 0.5f, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0);
    const std::vector<uitest::Command> again = uitest::TakeCommands();
    ASSERT_EQ(again.size(), 2u);
    float zeroUV[4];
    GetIconTexCoords(0, zeroUV);
    EXPECT_EQ(again[1].As<RC_ScreenSprite>().uv[0], zeroUV[0]);
}

TEST_F(InputGuideGlyphTest, TheNameTable)
{
    EXPECT_STREQ(GetIconName(0), "OK");
    EXPECT_STREQ(GetIconName(39), "LeftRight");
    // The table ends at 108. An index just outside either end gives null, so callers must check
    // before using the name.
    EXPECT_STREQ(GetIconName(108), "Random");
    EXPECT_EQ(GetIconName(109), nullptr);
    EXPECT_EQ(GetIconName(-1), nullptr);
}

} // namespace
