// The saving indicator's animation: frames by name from the static images, each held for
// a few steps and wrapping; nothing moves or draws while it is off.
#include <gtest/gtest.h>

#include <cstdio>

#include "TZSrc/Profile/SaveIconDisplay.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

// The images sit in the one shared GAME_CETCManager, so it is cleared on both sides of each test;
// frames registered by one test would otherwise still be found by the next.
class SaveIconDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { GAME_CETCManager::GetInstance().Clear(); }
    void TearDown() override { GAME_CETCManager::GetInstance().Clear(); }
    static void RegisterFrames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            char name[32];
            // Names count from 00 with two digits: RegisterFrames(3) registers
            // Common_SaveIcon_00.hip to Common_SaveIcon_02.hip.
            std::snprintf(name, sizeof name, "Common_SaveIcon_%02d.hip", i);
            GAME_CETCManager::GetInstance().RegistStaticTexture(name, 500 + i, 0, -1, 0);
        }
    }
};

TEST_F(SaveIconDisplayTest, FramesAdvanceEveryFewStepsAndWrapAtTheLastImage)
{
    RegisterFrames(3);
    SaveIconDisplay icon;
    icon.Step();
    EXPECT_FALSE(icon.IsOn());
    EXPECT_EQ(icon.GetFrame(), 0);
    icon.Start();
    // Steps are totals since Start, not increments. With three images the frame is the total
    // divided by kStepsPerFrame, modulo 3, and the rows look at the last step before a change and
    // at the change itself.
    const struct {
        int32_t steps, frame;
    } cases[] = {{SaveIconDisplay::kStepsPerFrame - 1, 0},
                 {SaveIconDisplay::kStepsPerFrame, 1},
                 {3 * SaveIconDisplay::kStepsPerFrame - 1, 2},
                 {3 * SaveIconDisplay::kStepsPerFrame, 0}};
    int32_t done = 0;
    for (const auto& c : cases) {
        for (; done < c.steps; ++done)
            icon.Step();
        EXPECT_EQ(icon.GetFrame(), c.frame) << "after " << c.steps << " steps";
    }
    icon.Start();
    EXPECT_EQ(icon.GetFrame(), 0);
}

TEST_F(SaveIconDisplayTest, WithoutImagesTheIconStaysOnItsFirstFrame)
{
    SaveIconDisplay icon;
    icon.Start();
    for (int32_t i = 0; i < 20; ++i)
        icon.Step();
    EXPECT_TRUE(icon.IsOn());
    EXPECT_EQ(icon.GetFrame(), 0);
}

} // namespace
