/*
 * Steps a scrolling name text frame by frame against recording draw functions, so its timing and
 * positions are checked without a renderer. The fixture installs the function table before each
 * test and withdraws it afterwards; the functions share two file-wide globals, the list of
 * recorded draws and the width the measurer reports. Frame hands a width straight to Step, whereas
 * the anchor test goes through Prepare, which gets its width from the measurer.
 */
#include "TZSrc/Profile/ScrollingNameText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Scene::Profile::ScrollingNameDraws;
using Scene::Profile::ScrollingNameText;

namespace {

struct NameDraw {
    std::u16string text;
    float x, y;
    uint32_t stencil;
};
std::vector<NameDraw> g_nameDraws;
float g_measured = 0.0f;

float RecordNameText(const char16_t* text, float x, float y, int32_t, uint32_t, float, uint32_t, float, uint32_t stencil)
{
    // The text is copied into a string of the record's own, so it stays valid whatever happens to
    // the caller's buffer.
    g_nameDraws.push_back({text, x, y, stencil});
    return 0.0f;
}
void RecordNameMask(float, float, float, float, uint32_t, int32_t) {}
float MeasureName(const char16_t*, int32_t) { return g_measured; }
// Static lifetime keeps the pointer passed in SetUp valid until TearDown withdraws it.
constexpr ScrollingNameDraws kRecordingNameDraws = {RecordNameText, RecordNameMask, MeasureName};

} // namespace

class ScrollingNameTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nameDraws.clear();
        Scene::Profile::SetScrollingNameDraws(&kRecordingNameDraws);
    }
    void TearDown() override
    {
        Scene::Profile::SetScrollingNameDraws(nullptr);
        g_nameDraws.clear();
    }
    // One frame for a text `width` units wide at scale 1; whether the ellipsis was drawn.
    bool Frame(ScrollingNameText& name, float width)
    {
        // Clearing first leaves just this frame's draws. Step receives a width but no name, so a
        // text recorded here can only be the ellipsis.
        g_nameDraws.clear();
        name.Step(width, 100.0f, 50.0f, 0.5f, 1.0f, 1.0f, 3, 0xFFFFFFFFu, 0);
        return !g_nameDraws.empty();
    }
};

TEST_F(ScrollingNameTextTest, ATextFifteenUnitsWiderThanTheWindowFits)
{
    // 115 is the window's 100 plus 15 units of tolerance; the next test's 116 already scrolls. 200
    // frames go well past the 61-frame rest, so a scroll would show.
    ScrollingNameText name(100.0f);
    for (int32_t i = 0; i < 200; ++i)
        EXPECT_FALSE(Frame(name, 115.0f)) << "frame " << i;
    EXPECT_EQ(name.offset, 0.0f);
    EXPECT_EQ(name.phase, ScrollingNameText::kWaitStart);
    EXPECT_EQ(name.counter, 0) << "nothing counts for a text that fits";
}

TEST_F(ScrollingNameTextTest, RestsScrollsRestsAndStartsOver)
{
    ScrollingNameText name(100.0f);
    const float width = 116.0f;   // 1 unit to scroll: five steps of 0.2
    for (int32_t i = 0; i < 61; ++i) {
        EXPECT_TRUE(Frame(name, width)) << "rest frame " << i << " shows the ellipsis";
        EXPECT_EQ(name.offset, 0.0f);
    }
    EXPECT_EQ(name.phase, ScrollingNameText::kScrolling) << "the rest lasts 61 frames";
    int32_t steps = 0;
    // The cap ends the loop if the phase never changes, so a broken scroll fails the step count
    // instead of hanging.
    while (name.phase == ScrollingNameText::kScrolling && steps < 100) {
        Frame(name, width);
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(name.offset, 1.0f) << "the end exactly";
    for (int32_t i = 0; i < 60; ++i)
        EXPECT_FALSE(Frame(name, width)) << "no ellipsis at the end, frame " << i;
    EXPECT_EQ(name.phase, ScrollingNameText::kWaitEnd);
    Frame(name, width);
    EXPECT_EQ(name.phase, ScrollingNameText::kWaitStart);
    EXPECT_EQ(name.offset, 0.0f) << "back to the start after the 61st frame";
}

TEST_F(ScrollingNameTextTest, PausedShowsTheStartAndUnpausingScrollsAtOnce)
{
    ScrollingNameText name(100.0f);
    // 61 frames of rest and 9 steps of 0.2 bring the offset to about 1.8, far short of the end at
    // 200 - 100 - 15 = 85.
    for (int32_t i = 0; i < 70; ++i)
        Frame(name, 200.0f);
    ASSERT_GT(name.offset, 0.0f);
    name.SetPaused(true);
    // 100 frames outlast the 61-frame rest, so a pause that merely restarted the rest would be
    // caught scrolling.
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_TRUE(Frame(name, 200.0f)) << "the ellipsis stays";
    EXPECT_EQ(name.offset, 0.0f);
    ASSERT_EQ(g_nameDraws.size(), 1u);
    // The ellipsis sits 8 units past the window's right edge: draw position 100 + window 100 + 8 =
    // 208.
    EXPECT_FLOAT_EQ(g_nameDraws[0].x, 100.0f + 100.0f + 8.0f);
    EXPECT_FLOAT_EQ(g_nameDraws[0].y, 54.0f);
    name.SetPaused(false);
    Frame(name, 200.0f);
    EXPECT_FLOAT_EQ(name.offset, 0.2f) << "no rest first";
}

TEST_F(ScrollingNameTextTest, TheAnchorIsMeasuredOncePerText)
{
    struct Case {
        const char* name;
        int32_t alignment;
        float width;
        float anchor;
    };
    // (window + 40) x 2/3 = 100 for a window of 110.
    const Case cases[] = {
        {"left", ScrollingNameText::kLeft, 160.0f, 0.0f},
        {"centre", ScrollingNameText::kCentre, 160.0f, 30.0f},
        {"right", ScrollingNameText::kRight, 160.0f, 60.0f},
        {"right, fitting", ScrollingNameText::kRight, 90.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ScrollingNameText name(110.0f);
        g_measured = c.width;
        name.Prepare(3, c.alignment, u"name");
        EXPECT_NEAR(name.anchorOffset, c.anchor, 1e-3f) << c.name;
        // A width of 1000 would move the centre anchor to (1000 - 100) / 2 = 450 and the right one
        // to 900, so an unwanted measurement cannot go unnoticed.
        g_measured = 1000.0f;
        name.Prepare(3, c.alignment, u"a longer name");
        EXPECT_NEAR(name.anchorOffset, c.anchor, 1e-3f) << c.name << ": the old anchor without Remeasure";
        name.Remeasure();
        name.Prepare(3, c.alignment, u"a longer name");
        if (c.alignment != ScrollingNameText::kLeft) {
            EXPECT_GT(name.anchorOffset, c.anchor) << c.name << ": measured again";
        }
    }
    g_measured = 0.0f;
}
