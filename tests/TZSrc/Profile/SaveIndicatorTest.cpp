// The saving indicator's timing: the zoom in, the shown cycle of icon frames and glow, the
// fade out, and the owner's flag set twice or cleared early.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Profile/SaveIndicator.h"

namespace {

using SI = SaveIndicator;

// Advances the indicator frame by frame and drops what Update returns. A count of 0 runs nothing,
// which the glow test needs for its first row, where the counter is already 0.
void Frames(SaveIndicator& s, int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i)
        s.Update();
}

TEST(SaveIndicatorTest, ZoomsInOverEightFramesWithAnOvershoot)
{
    SaveIndicator s;
    s.Reset();
    EXPECT_EQ(s.IsVisible(), 0);
    s.SetSaving(1);
    EXPECT_EQ(s.IsVisible(), 1);
    // One value for each Update: 0, then a jump to 0.5, then six equal steps of 0.52 / 6 that
    // reach 1.02 on the eighth frame. The ninth settles on 1.0 and is the one that enters kShown.
    const float zooms[] = {0.0f, 0.5f, 0.5f + 0.52f / 6.0f, 0.5f + 2.0f * 0.52f / 6.0f, 0.5f + 3.0f * 0.52f / 6.0f,
                           0.5f + 4.0f * 0.52f / 6.0f, 0.5f + 5.0f * 0.52f / 6.0f, 1.02f, 1.0f};
    for (const float z : zooms) {
        s.Update();
        EXPECT_NEAR(s.GetZoom(), z, 1e-5f);
    }
    EXPECT_EQ(s.GetState(), SI::kShown);
    EXPECT_EQ(s.GetAlpha(), 255);
}

TEST(SaveIndicatorTest, ASecondSetSavingDoesNotRestartTheOpening)
{
    SaveIndicator s;
    s.Reset();
    s.SetSaving(1);
    Frames(s, 4);
    s.SetSaving(1);
    EXPECT_EQ(s.GetCounter(), 4);
    EXPECT_GT(s.GetZoom(), 0.5f);
    // Four frames and these five make the nine of a whole opening. Had the second SetSaving
    // restarted it, the state would still be kOpening here.
    Frames(s, 5);
    EXPECT_EQ(s.GetState(), SI::kShown);
}

TEST(SaveIndicatorTest, ClearedDuringTheOpeningItZoomsInFullyThenFadesOut)
{
    SaveIndicator s;
    s.Reset();
    s.SetSaving(1);
    Frames(s, 3);
    s.SetSaving(0);
    Frames(s, 6);
    EXPECT_EQ(s.GetState(), SI::kShown) << "the zoom finishes first";
    EXPECT_FLOAT_EQ(s.GetZoom(), 1.0f);
    // The cleared flag is acted on one frame after kShown is reached. This Update only changes the
    // state; the fade itself starts in the loop below, whose first alpha is still 255.
    s.Update();
    EXPECT_EQ(s.GetState(), SI::kClosing);
    // The alpha falls by 32 a frame: 255 - 7 * 32 = 31, and the next step stops at 0 instead of
    // wrapping round the byte. Update returns 0 on that same frame.
    const uint8_t alphas[] = {255, 223, 191, 159, 127, 95, 63, 31, 0};
    for (const uint8_t a : alphas) {
        EXPECT_EQ(s.Update(), a == 0 ? 0 : 1);
        EXPECT_EQ(s.GetAlpha(), a);
    }
    EXPECT_EQ(s.GetState(), SI::kHidden);
    EXPECT_EQ(s.IsVisible(), 0);
}

TEST(SaveIndicatorTest, IconFramesFollowTheCounterAndTheGlowDimsMidCycle)
{
    SaveIndicator s;
    s.Reset();
    s.SetSaving(1);
    Frames(s, 9);
    ASSERT_EQ(s.GetState(), SI::kShown);
    ASSERT_EQ(s.GetIconCounter(), 0);
    // The icon number is (counter / 10 + 3) % 4, so counter 60 gives (6 + 3) % 4 = 1. The glow
    // stays at 255 up to 20, sinks by about 2.6 a frame to 150 at 60 and is back at 255 by 100.
    const struct {
        int32_t counter;
        const char* icon;
        uint8_t glow;
    } cases[] = {
        {0, "Common_SaveIcon_03.hip", 255},  {9, "Common_SaveIcon_03.hip", 255},  {10, "Common_SaveIcon_00.hip", 255},
        {20, "Common_SaveIcon_01.hip", 255}, {21, "Common_SaveIcon_01.hip", 252}, {30, "Common_SaveIcon_02.hip", 228},
        {40, "Common_SaveIcon_03.hip", 202}, {60, "Common_SaveIcon_01.hip", 150}, {99, "Common_SaveIcon_00.hip", 252},
        {100, "Common_SaveIcon_01.hip", 255}, {120, "Common_SaveIcon_03.hip", 255},
    };
    int32_t at = 0;
    for (const auto& c : cases) {
        Frames(s, c.counter - at);
        at = c.counter;
        EXPECT_EQ(s.GetIconCounter(), c.counter);
        EXPECT_STREQ(s.GetIconName(), c.icon) << c.counter;
        EXPECT_EQ(s.GetGlowAlpha(), c.glow) << c.counter;
    }
    s.Update();
    EXPECT_EQ(s.GetIconCounter(), 0) << "a cycle of 121 frames";
}

TEST(SaveIndicatorTest, SetSavingWhileFadingOutOpensAgainFromTheCounter)
{
    SaveIndicator s;
    s.Reset();
    s.SetSaving(1);
    Frames(s, 9);
    s.SetSaving(0);
    Frames(s, 4);
    ASSERT_EQ(s.GetState(), SI::kClosing);
    // One of the four frames entered kClosing and three have faded, so the alpha had already
    // dropped. SetSaving puts it back to 255 at once, without an Update, while the counter is
    // kept.
    const int32_t counter = s.GetCounter();
    s.SetSaving(1);
    EXPECT_EQ(s.GetState(), SI::kOpening);
    EXPECT_EQ(s.GetCounter(), counter);
    EXPECT_EQ(s.GetAlpha(), 255);
}

} // namespace
