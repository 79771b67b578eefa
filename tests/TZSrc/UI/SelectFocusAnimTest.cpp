// The focus frame's animation: the states' lengths and successions, and the frame, press
// scale and alpha of every counter value against the table they are written from.
#include <gtest/gtest.h>

#include "TZSrc/UI/SelectFocusAnim.h"

namespace {

constexpr float k = 0.666667f;
constexpr float kTolerance = 1e-4f;

struct Expected {
    float grow;
    float scale;
    float alpha;
};

// The table, written out for a size s, press scale p and held press growth b.
Expected Table(int32_t state, int32_t c, float s, float p, float b)
{
    switch (state) {
    case SelectFocusAnim::kFocusIn:
        return {(1.0f - c / 7.0f) * s * k, 1.0f, 1.0f};
    case SelectFocusAnim::kFocused:
        if (c < 20)
            return {s * (c / 20.0f) * k, 1.0f, 1.0f};
        if (c < 23)
            return {s * k, 1.0f, 1.0f};
        if (c < 40)
            return {s * (1.0f - (c - 22) / 18.0f) * k, 1.0f, 1.0f};
        return {0.0f, 1.0f, 1.0f};
    case SelectFocusAnim::kPressed: {
        if (c == 0)
            return {0.0f, 1.0f, 1.0f};
        if (c == 1)
            return {b * k, 1.0f, 1.0f};
        if (c <= 4)
            return {b, 1.0f - (1.0f - p) * (c - 1) * 0.25f * k, 1.0f};
        if (c <= 6)
            return {b, p, 1.0f};
        if (c == 7)
            return {b * k, p, 1.0f};
        if (c <= 9) {
            const float l = 1.0f - (c - 7) / 3.0f;
            return {b * l * k, 1.0f - (1.0f - (c - 7) * 0.25f) * (1.0f - p) * k, l};
        }
        return {0.0f, 1.0f, 0.0f};
    }
    default:
        return {0.0f, 1.0f, 1.0f};
    }
}

// The frame the animation gives for the rectangle (10, 20, 100, 40) against the table.
void ExpectFrame(const SelectFocusAnim& a, float s, float p, float b, const char* where)
{
    const Expected e = Table(a.GetState(), a.GetCounter(), s, p, b);
    float position[2], size[2], alpha = -1.0f;
    a.ComputeFrame(10.0f, 20.0f, 100.0f, 40.0f, position, size, &alpha);
    const float w = 100.0f + e.grow, h = 40.0f + e.grow;
    const float shift = e.scale != 1.0f ? (1.0f - e.scale) : 0.0f;
    SCOPED_TRACE(testing::Message() << where << ": state " << a.GetState() << ", counter " << a.GetCounter());
    EXPECT_NEAR(size[0], w, kTolerance);
    EXPECT_NEAR(size[1], h, kTolerance);
    EXPECT_NEAR(position[0], 10.0f - e.grow / 2.0f + shift * w / 2.0f, kTolerance);
    EXPECT_NEAR(position[1], 20.0f - e.grow / 2.0f + shift * h / 2.0f, kTolerance);
    EXPECT_NEAR(alpha, e.alpha, kTolerance);
    EXPECT_NEAR(a.GetPressScale(), a.GetState() == SelectFocusAnim::kPressed ? e.scale : 1.0f, kTolerance);
}

TEST(SelectFocusAnim, InitFocusesOutAndIsIdleTwoUpdatesLater)
{
    SelectFocusAnim a;
    a.ConfigureEx(16.0f, 0.85f, 16.0f, -4.0f);
    a.Init();
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kFocusOut);
    EXPECT_EQ(a.GetDuration(), 2);
    a.Update();
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kFocusOut);
    a.Update();
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kIdle);
    EXPECT_EQ(a.GetDuration(), 0);
    // Idle stays idle, and its frame is the element's own rectangle at full alpha.
    for (int i = 0; i < 5; ++i)
        a.Update();
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kIdle);
    ExpectFrame(a, 16.0f, 0.85f, -4.0f, "idle");
    // The configured values survive Init.
    EXPECT_FLOAT_EQ(a.size, 16.0f);
    EXPECT_FLOAT_EQ(a.pressScale, 0.85f);
}

TEST(SelectFocusAnim, ConfigureTakesTheDefaultPressAndStartsIdle)
{
    SelectFocusAnim a;
    a.SetFocused(true);
    a.Configure(14.0f);
    EXPECT_FLOAT_EQ(a.size, 14.0f);
    EXPECT_FLOAT_EQ(a.pressScale, 0.95f);
    EXPECT_FLOAT_EQ(a.pulseStart, 16.0f);
    EXPECT_FLOAT_EQ(a.pulseEnd, 0.0f);
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kIdle);
    EXPECT_EQ(a.GetCounter(), 0);
    EXPECT_FALSE(a.IsPressed());
}

// Focus in contracts from s x k beyond the element onto it in 7 frames, then the pulse
// repeats every 50 frames: growing for 20, held for 3, shrinking until 40, resting 10.
TEST(SelectFocusAnim, FocusInContractsThenPulsesEvery50Frames)
{
    const float s = 16.0f;
    SelectFocusAnim a;
    a.ConfigureEx(s, 0.85f, 16.0f, -4.0f);
    a.SetFocused(true);
    for (int32_t c = 0; c < 7; ++c) {
        EXPECT_EQ(a.GetState(), SelectFocusAnim::kFocusIn);
        EXPECT_EQ(a.GetCounter(), c);
        ExpectFrame(a, s, 0.85f, -4.0f, "focus in");
        a.Update();
    }
    float first[50];
    for (int32_t cycle = 0; cycle < 3; ++cycle)
        for (int32_t c = 0; c < 50; ++c) {
            ASSERT_EQ(a.GetState(), SelectFocusAnim::kFocused);
            ASSERT_EQ(a.GetCounter(), c);
            ExpectFrame(a, s, 0.85f, -4.0f, "pulse");
            float position[2], size[2];
            a.Draw(0.0f, 0.0f, 10.0f, 10.0f, position, size);
            if (cycle == 0)
                first[c] = size[0];
            else
                EXPECT_FLOAT_EQ(size[0], first[c]) << "frame " << c;
            a.Update();
        }
    // The peak and the rest.
    EXPECT_NEAR(first[21] - 10.0f, s * k, kTolerance);
    EXPECT_FLOAT_EQ(first[45], 10.0f);
}

// A press during the pulse: the dip, the swell by the held growth and the fade, 13 frames,
// then a fresh pulse with the press flag cleared.
TEST(SelectFocusAnim, PressDipsFadesAndEndsInAFreshPulse)
{
    const float s = 10.0f, p = 0.9f, b = -4.0f;
    SelectFocusAnim a;
    a.ConfigureEx(s, p, 10.0f, b);
    a.SetFocused(true);
    for (int i = 0; i < 30; ++i)
        a.Update();
    a.Press();
    EXPECT_TRUE(a.IsPressed());
    for (int32_t c = 0; c < 13; ++c) {
        ASSERT_EQ(a.GetState(), SelectFocusAnim::kPressed);
        ASSERT_EQ(a.GetCounter(), c);
        ExpectFrame(a, s, p, b, "pressed");
        a.Update();
    }
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kFocused);
    EXPECT_EQ(a.GetCounter(), 0);
    EXPECT_EQ(a.GetDuration(), 50);
    EXPECT_FALSE(a.IsPressed());
    EXPECT_FLOAT_EQ(a.GetPressScale(), 1.0f);
}

TEST(SelectFocusAnim, FocusOutLeadsToIdleAndFocusClearsAPress)
{
    SelectFocusAnim a;
    a.ConfigureEx(16.0f, 0.85f, 16.0f, -4.0f);
    a.Press();
    a.SetFocused(false);
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kFocusOut);
    ExpectFrame(a, 16.0f, 0.85f, -4.0f, "focus out");
    a.Update();
    a.Update();
    EXPECT_EQ(a.GetState(), SelectFocusAnim::kIdle);
}

} // namespace
