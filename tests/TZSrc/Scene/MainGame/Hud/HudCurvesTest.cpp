// The HUD's blink and motion curves at the frames where they turn.
#include <gtest/gtest.h>

#include "TZSrc/Scene/MainGame/Hud/HudCurves.h"

namespace {

using namespace hud_curves;

TEST(HudCurves, TheColoursMixPerChannelAndComeBackToTheBase)
{
    // Frame 5 is half way up the rise to frame 10, so a channel going from 0 to 255 lands on 0x7F.
    // The alpha is 0xFF in both colours and stays there.
    EXPECT_EQ(BlinkColour40(5, 0xFF000000u, 0xFFFFFFFFu), 0xFF7F7F7Fu) << "127.5 truncated";
    EXPECT_EQ(BlinkColour40(10, 0xFF000000u, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(BlinkColour40(30, 0xFF000000u, 0xFF00FF00u), 0xFF00FF00u);
    // Frames 41 and 400 lie past the end of the curve, where the base colour holds instead of the
    // blink repeating.
    for (const int32_t f : {0, 20, 40, 41, 400})
        EXPECT_EQ(BlinkColour40(f, 0x80102030u, 0xFFFFFFFFu), 0x80102030u) << f;
    for (const int32_t f : {0, 60, 120})
        EXPECT_EQ(PulseColour60(f, 0x80102030u, 0xFFFFFFFFu), 0x80102030u) << f;
    // The pulse does repeat: 90 is frame 30 of the second period.
    EXPECT_EQ(PulseColour60(90, 0xFF000000u, 0xFF0000FFu), 0xFF0000FFu) << "the flash at 30 of each period";
    EXPECT_EQ(PulseColour60(45, 0x00000000u, 0xFFFF0000u), 0x7F7F0000u) << "half way back";
}

TEST(HudCurves, ScaleSlideAndShake)
{
    // Both outputs start at values the curve does not give here, so the checks prove that they
    // were written.
    float offset = -1.0f, scale = -1.0f;
    EXPECT_FALSE(PopScaleCurve(30, &offset, &scale));
    EXPECT_EQ(offset, 0.0f);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_FALSE(PopScaleCurve(33, &offset, &scale));
    // The middle is no straight blend: half way between the end values would be 2.5 and 0.75.
    EXPECT_NEAR(offset, 5.8f, 1e-5f);
    EXPECT_NEAR(scale, 0.7f, 1e-5f);
    EXPECT_TRUE(PopScaleCurve(36, &offset, &scale));
    EXPECT_EQ(offset, 5.0f);
    EXPECT_EQ(scale, 0.5f);

    float position = 0.0f;
    int32_t alpha = -1;
    EXPECT_FALSE(SlideFadeCurve(0, &position, &alpha));
    EXPECT_EQ(position, 252.0f);
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(SlideFadeCurve(55, &position, &alpha));
    EXPECT_NEAR(position, 117.0f, 1e-4f);
    EXPECT_EQ(alpha, 127);
    position = 9.0f;
    EXPECT_TRUE(SlideFadeCurve(61, &position, &alpha));
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(position, 9.0f) << "the position stays where it was";

    struct Case {
        int32_t frame;
        float size, offset;
    };
    // Frames 23 and 24 stand on the two sides of a step, and a negative frame gives the rest
    // values 5 and 0.
    for (const Case& c : {Case{47, 7, 5}, Case{6, 5, 0}, Case{17, 8, 12}, Case{23, 8, 12}, Case{24, 7, 5},
                          Case{33, 5, 0}, Case{-3, 5, 0}}) {
        float size = 0.0f, shift = 0.0f;
        ShakeCurve(c.frame, &size, &shift);
        EXPECT_EQ(size, c.size) << c.frame;
        EXPECT_EQ(shift, c.offset) << c.frame;
    }
}

} // namespace
