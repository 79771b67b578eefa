// The legacy layer's key guide: its two records, the guide bar it feeds only while its
// owner holds the input, and the restart of its display cycle.
#include <gtest/gtest.h>

#include <cstring>

#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/KeyGuide.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"

namespace {

class KeyGuideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyGuide::Reset();
        GuideLine::GetA().Reset();
    }
    void TearDown() override
    {
        RemoveUIExclusiveName("SomeWindow");
        KeyGuide::Reset();
        GuideLine::GetA().Reset();
    }
};

TEST_F(KeyGuideTest, TheTextReachesTheGuideBarWhileItsOwnerHoldsTheInput)
{
    KeyGuide::SetText(nullptr, "GV_ControlSelectImageACED", "");
    EXPECT_STREQ(GuideLine::GetA().texts[0], "GV_ControlSelectImageACED");
    EXPECT_EQ(GuideLine::GetA().holdTimer, GuideLine::kHoldFrames);
    // Another name on top: the record changes, the bar does not.
    UIExclusiveName window;
    std::strcpy(window.name, "SomeWindow");
    PushUIExclusiveName(window);
    KeyGuide::SetText(nullptr, "GV_ImageViewWithPattern", "");
    EXPECT_STREQ(KeyGuide::GetRecord(0).textId, "GV_ImageViewWithPattern");
    EXPECT_STREQ(KeyGuide::GetRecord(1).textId, "GV_ControlSelectImageACED") << "the text before";
    EXPECT_STREQ(GuideLine::GetA().texts[0], "GV_ControlSelectImageACED");
    RemoveUIExclusiveName("SomeWindow");
    // The same text again keeps the previous record; a text of more than 64 characters is cut.
    KeyGuide::SetText(nullptr, "GV_ImageViewWithPattern", "");
    EXPECT_STREQ(KeyGuide::GetRecord(1).textId, "GV_ControlSelectImageACED");
    const std::string longId(80, 'x');
    KeyGuide::SetText(nullptr, longId.c_str(), nullptr);
    EXPECT_EQ(std::strlen(KeyGuide::GetRecord(0).textId), size_t(KeyGuide::kTextChars));
    KeyGuide::Reset();
    EXPECT_STREQ(KeyGuide::GetRecord(0).textId, "");
    EXPECT_STREQ(KeyGuide::GetRecord(1).textId, "");
}

TEST_F(KeyGuideTest, ARestartStartsTheNextTextsFadeOver)
{
    GuideLine& line = GuideLine::GetA();
    KeyGuide::SetText(nullptr, "A", "");
    for (int i = 0; i < 20; ++i)
        line.Update();
    ASSERT_GT(line.fades[0], 0.5f);
    KeyGuide::RequestRestart();
    EXPECT_TRUE(KeyGuide::IsRestartRequested());
    KeyGuide::SetText(nullptr, "A", "");
    EXPECT_FLOAT_EQ(line.fades[0], 0.0f);
    EXPECT_EQ(line.frameCounters[0], 0);
    EXPECT_FALSE(KeyGuide::IsRestartRequested());
}

} // namespace
