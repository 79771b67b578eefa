// The dodgeball's target scope and mark, the countdown digit, and the characters' bubble and
// glow colours.
#include <gtest/gtest.h>

#include <cstring>

#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/TargetMarkers.h"

namespace {

// The scope closes in while the mark pops up later. From t = 0 the scope loses 1/32 a step, so t =
// 7 gives 1 - 7/32 = 0.78125 and t = 8 gives 0.75, until it holds at 0.5 from 16 on. The mark
// waits at 0.8, jumps to 1.5 at t = 8, is down to 0.9 at 16 and rests at 1.0 from 20. A negative t
// has its own scope scale, 1.5.
TEST(TargetMarkersTest, ScopeAndMarkScalesOverTheAim)
{
    struct Case {
        int32_t t;
        float scope, mark;
    };
    const Case cases[] = {{-1, 1.5f, 0.8f}, {0, 1.0f, 0.8f}, {7, 1.0f - 7.0f / 32, 0.8f}, {8, 0.75f, 1.5f},
                          {16, 0.5f, 0.9f}, {17, 0.5f, 0.9f}, {20, 0.5f, 1.0f}, {21, 0.5f, 1.0f}, {500, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TargetScopeScale(c.t), c.scope) << c.t;
        EXPECT_NEAR(TargetMarkScale(c.t), c.mark, 1e-6f) << c.t;
    }
    // The scope turns 3 degrees a step and wraps at a full turn: 119 gives 357, and 125 gives 375
    // - 360 = 15.
    EXPECT_FLOAT_EQ(TargetScopeDegrees(0), 0.0f);
    EXPECT_FLOAT_EQ(TargetScopeDegrees(125), 15.0f);
    EXPECT_FLOAT_EQ(TargetScopeDegrees(119), 357.0f);
}

TEST(TargetMarkersTest, CountdownDigitsThreeTwoOne)
{
    // Each digit lasts 60 counts: 179 to 120 is a three, 119 starts the two, and 59 down to 0 is
    // the one.
    EXPECT_STREQ(CountdownDigitImage(179), "font_3.hip");
    EXPECT_STREQ(CountdownDigitImage(120), "font_3.hip");
    EXPECT_STREQ(CountdownDigitImage(119), "font_2.hip");
    EXPECT_STREQ(CountdownDigitImage(59), "font_1.hip");
    EXPECT_STREQ(CountdownDigitImage(0), "font_1.hip");
    // Outside 0..179 there is no digit, and the caller gets null rather than an empty name.
    EXPECT_EQ(CountdownDigitImage(180), nullptr);
    EXPECT_EQ(CountdownDigitImage(-1), nullptr);
}

TEST(CharacterColoursTest, BlinkPeriodsShortenAsTheCounterGrows)
{
    // Zero must be handled apart: 0 mod any period is 0, which would otherwise be red.
    EXPECT_EQ(CharacterBlinkColour(0, 0), 0xFFFFFFFFu);
    // 100: period 20, threshold 10; 100 mod 20 = 0 is red.
    EXPECT_EQ(CharacterBlinkColour(100, 0), 0xFFFF4040u);
    // 111 mod 20 = 11 is past the threshold, while 110 mod 20 = 10 just meets it, so the threshold
    // itself still counts as red.
    EXPECT_EQ(CharacterBlinkColour(111, 0), 0xFFFFFFFFu);
    EXPECT_EQ(CharacterBlinkColour(110, 0), 0xFFFF4040u);
    EXPECT_EQ(CharacterBlinkColour(100, 13), 0xFFFFFFFFu) << "action 13 never blinks";
    EXPECT_EQ(CharacterBlinkColour(21, 0), 0xFFFFFFFFu) << "below 80: period 40, threshold 20";
    EXPECT_EQ(CharacterBlinkColour(20, 0), 0xFFFF4040u);
    EXPECT_EQ(CharacterBlinkColour(150, 0), 0xFFFF4040u) << "150 mod 15 = 0";
    EXPECT_EQ(CharacterBlinkColour(159, 0), 0xFFFFFFFFu) << "159 mod 15 = 9 > 8";
    EXPECT_EQ(CharacterBlinkColour(200, 0), 0xFFFF4040u) << "from 185: period 10, threshold 5";
    EXPECT_EQ(CharacterBlinkColour(206, 0), 0xFFFFFFFFu);
}

TEST(CharacterColoursTest, GlowRingGoesFromYellowToWhiteInFifths)
{
    // Copy 0 at phase 0: cos 0 = 1, m = 1: blue 250.
    EXPECT_EQ(CharacterGlowColour(0, 0.0f), 0xFFFFFFFAu);
    // Copy 6 at phase 0: cos 180 = -1, m = 0: blue 100.
    EXPECT_EQ(CharacterGlowColour(6, 0.0f), 0xFFFFFF64u);
    // Half a turn later they swap.
    EXPECT_EQ(CharacterGlowColour(6, 0.5f), 0xFFFFFFFAu);
    // Copy 3 (90 degrees): m = trunc(2.5) / 5 = 0.4: blue 160.
    EXPECT_EQ(CharacterGlowColour(3, 0.0f), 0xFFFFFFA0u);
}

TEST(CharacterColoursTest, PlayerColoursAndMarkerRecords)
{
    EXPECT_EQ(PlayerColorTable[0], 0xFF7FEA00u);
    EXPECT_EQ(PlayerColorTable[1], 0xFF0097FFu);
    EXPECT_EQ(PlayerColorTable[2], 0xFFFFD000u);
    EXPECT_EQ(PlayerColorTable[3], 0xFFFF3D52u);
    // The marker records outlive a single test, so they are reset before being read.
    ResetOffScreenMarkers();
    for (int32_t p : {-1, 0, 3, 4, 1000})
        EXPECT_FLOAT_EQ(GetOffScreenMarker(p).shown, -1.0f) << p;
}

} // namespace
