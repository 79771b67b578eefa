// The slide message's timer and level, and the guide lines' ownership, fading and easing.
// Texts are measured with the made-up glyph set of TestGlyphSet.h (letters 22 pixels
// apart), over the resident set drawn from the test content set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ResidentImagesSupport.h"
#include "TestGlyphSet.h"

#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/StaticWindows/GuideDisplay.h"

namespace {

// Steps the slide message and the two guide lines frame by frame and compares their timers, levels
// and positions with values worked out by hand. A slide message request only records what to show;
// Step then measures the text, runs the timer and moves the level. A guide line is held alive by
// repeated SetText calls, and its updates ease the bar and fade it while its text is published in
// a display slot. These objects are shared by the whole program, so both fixtures save them, start
// from a reset state and put them back.
class SlideMessageTest : public consdraw::ResidentDrawTest {
protected:
    void SetUp() override
    {
        consdraw::ResidentDrawTest::SetUp();
        cons_LocalizeText::GetInstance().ResetForTests();
        saved_ = Slide();
        Slide() = SlideMessage{};
    }
    void TearDown() override
    {
        Slide() = saved_;
        cons_LocalizeText::GetInstance().ResetForTests();
        consdraw::ResidentDrawTest::TearDown();
    }
    // Kept out of SetUp because one test has to step the banner while the resident set is still
    // absent.
    void BuildTexts()
    {
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
        ASSERT_TRUE(consdraw::InstallTestGlyphSet(consdraw::AddImage(512, 1024, false), &table_));
    }
    static SlideMessage& Slide() { return SlideMessage::GetInstance(); }
    // Frames the banner's timer runs from now on.
    static int32_t FramesShown()
    {
        int32_t frames = 0;
        // Counts by running the banner down, so the timer is 0 afterwards.
        for (; Slide().timer > 0; Slide().Step())
            ++frames;
        return frames;
    }
    // The layer's width of a text id, as the banner's request measures it.
    static int32_t Width(const char* id)
    {
        TextDrawParam request;
        request.textId = id;
        return cons_LocalizeText::MeasureText(&request);
    }

    consdraw::ResidentImages images_;
    // The installed glyph set goes on reading this table, which is why it is a member and not a
    // local of BuildTexts.
    std::vector<uint8_t> table_;
    SlideMessage saved_;
};

TEST_F(SlideMessageTest, ShowsFor120FramesAndAThirdOfAFramePerPixel)
{
    BuildTexts();
    // An id missing from the tables is shown itself: ten letters, some 220 pixels.
    const int32_t width = Width("ABCDEFGHIJ");
    ASSERT_GT(width, 200);
    RequestSlideMessage("ABCDEFGHIJ");
    EXPECT_EQ(Slide().restart, 1);
    Slide().Step();
    EXPECT_EQ(Slide().restart, 0);
    // The step that measures the text also takes the first frame off. With a width of 226, 120 +
    // 67.8 is cut to 187, which leaves 186.
    EXPECT_EQ(Slide().timer, int32_t(120 + width * 0.3f) - 1);
    // This comes to 0.411, so the level already rises on the step that starts the timer.
    EXPECT_NEAR(Slide().level, 0.05f + 0.4f * 0.95f * 0.95f, 1e-6f);
    while (Slide().timer > 0)
        Slide().Step();
    EXPECT_FLOAT_EQ(Slide().level, 1.0f);
    Slide().Step();   // slides out at 40 % a frame
    EXPECT_FLOAT_EQ(Slide().level, 0.4f);
    Slide().Step();
    // Each step keeps 40 % of the level before it: 1, 0.4, 0.16.
    EXPECT_NEAR(Slide().level, 0.16f, 1e-6f);
}

TEST_F(SlideMessageTest, WaitsForTheResidentSetBeforeMeasuring)
{
    RequestSlideMessage("ABCD");
    for (int32_t i = 0; i < 3; ++i)
        Slide().Step();
    // The request stays pending while nothing can be measured, so it is not lost.
    EXPECT_EQ(Slide().restart, 1);
    EXPECT_EQ(Slide().timer, 0);
    EXPECT_EQ(Slide().level, 0.0f);
    BuildTexts();
    Slide().Step();
    // The full time is still ahead: the three waiting steps cost none of it. With a width of 89,
    // 120 + 26.7 is cut to 146, less one for this step.
    EXPECT_EQ(Slide().timer, int32_t(120 + Width("ABCD") * 0.3f) - 1);
}

TEST_F(SlideMessageTest, TheSameTextKeepsItsLevelAndRestartsItsTimer)
{
    BuildTexts();
    RequestSlideMessage("ABCD");
    for (int32_t i = 0; i < 50; ++i)
        Slide().Step();
    const float level = Slide().level;
    // A level still at 0 could not show whether the next request kept it or reset it.
    ASSERT_GT(level, 0.5f);
    RequestSlideMessage("ABCD");
    EXPECT_EQ(Slide().level, level);
    Slide().Step();
    EXPECT_EQ(Slide().timer, int32_t(120 + Width("ABCD") * 0.3f) - 1);

    RequestSlideMessage("WXYZ");   // another text slides in afresh
    // The request itself clears the level; no step is needed in between.
    EXPECT_EQ(Slide().level, 0.0f);
}

TEST_F(SlideMessageTest, ANewNumberRestartsTheSlideIn)
{
    BuildTexts();
    const struct {
        const char* text;
        int32_t number;
        bool restarts;
    } cases[] = {
        {"Controller_Disconnect", 1, false},   // as shown
        {"Controller_Disconnect", 2, true},    // another pad
        {"Other_Text", 1, true},               // another text
    };
    for (const auto& c : cases) {
        // Each case starts from a blank banner, since the one before left its own text and number
        // behind.
        Slide() = SlideMessage{};
        SetSlideMessage("Controller_Disconnect", 0, 1);
        for (int32_t i = 0; i < 10; ++i)
            Slide().Step();
        const float level = Slide().level;
        SetSlideMessage(c.text, 0, c.number);
        EXPECT_EQ(Slide().level, c.restarts ? 0.0f : level) << c.text << " " << c.number;
        EXPECT_EQ(Slide().number, c.number);
        EXPECT_STREQ(Slide().textId, c.text);
    }
}

TEST_F(SlideMessageTest, AStepAskingBannerLivesOnlyWhileRequested)
{
    BuildTexts();
    SetSlideMessage("ABCD", 2, 0);
    // With a step given, nothing is left to measure: the timer is set at once to a fixed value,
    // whatever the text's length.
    EXPECT_EQ(Slide().restart, 0);
    EXPECT_EQ(Slide().step, 2);
    EXPECT_EQ(FramesShown(), SlideMessage::kHeldTimer);
    SetSlideMessage(std::string(100, 'x').c_str(), 1, 0);
    // The text is cut to 63 characters and a terminator.
    EXPECT_EQ(std::strlen(Slide().textId), 63u);
    SetSlideMessage(nullptr, 1, 0);
    EXPECT_STREQ(Slide().textId, "");
}

class GuideLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedA_ = GuideLine::GetA();
        savedB_ = GuideLine::GetB();
        ResetGuideLines();
        ResetUIExclusiveNames();
    }
    void TearDown() override
    {
        // The fading test installs a window that lives on its own stack, so the slot is emptied
        // before anything can read it again.
        MessageWindow::Install(1, nullptr);
        ResetUIExclusiveNames();
        ResetGuideLines();
        GuideLine::GetA() = savedA_;
        GuideLine::GetB() = savedB_;
        for (int32_t slot = 0; slot < 2; ++slot)
            *GetGuideDisplaySlot(slot) = GuideDisplaySlot{};
    }
    static void Push(const char* name)
    {
        UIExclusiveName record;
        std::strncpy(record.name, name, sizeof record.name - 1);
        PushUIExclusiveName(record);
    }
    // All calls share one static buffer, so a result is valid only until the next call. The last
    // byte stays zero, which ends a text that had to be cut.
    static const char* Text(const char* text)
    {
        static char buffer[64];
        std::memset(buffer, 0, sizeof buffer);
        std::strncpy(buffer, text, sizeof buffer - 1);
        return buffer;
    }

    GuideLine savedA_, savedB_;
};

TEST_F(GuideLineTest, OnlyTheTopNameChangesTheTextButAnyCallerKeepsItAlive)
{
    Push("GuideOwner");
    GuideLine& b = GuideLine::GetB();
    b.SetText(0, Text("Guide_Select"), "GuideOwner");
    EXPECT_STREQ(b.texts[0], "Guide_Select");
    EXPECT_EQ(GetGuideDisplaySlot(1)->on, 1);
    // The pointers are compared: the slot shows the line's own buffer, not a copy.
    EXPECT_EQ(GetGuideDisplaySlot(1)->text, b.texts[0]);
    EXPECT_EQ(GetGuideDisplaySlot(0)->on, 0);   // B's channel is the second slot

    // Nearly run out, so that a refresh by the next call can be seen.
    b.holdTimer = 1;
    b.SetText(0, Text("Guide_Other"), "NotOnTop");
    EXPECT_STREQ(b.texts[0], "Guide_Select");
    EXPECT_EQ(b.holdTimer, GuideLine::kHoldFrames);
}

TEST_F(GuideLineTest, FadesInWhileHeldAndOutUnderAMessageWindow)
{
    GuideLine& a = GuideLine::GetA();
    for (int32_t frame = 0; frame < 5; ++frame) {
        a.SetText(0, Text("Guide_A"), "");
        UpdateGuideLines();
    }
    // Alpha moves by 0.2 a frame, so five frames take it from 0 to 1.
    EXPECT_NEAR(a.alpha, 1.0f, 1e-5f);
    // SetText refills the hold and the update after it takes one frame off.
    EXPECT_EQ(a.holdTimer, GuideLine::kHoldFrames - 1);

    MessageWindow window(1);
    MessageWindow::Install(1, &window);
    MessageWindowParam param;
    std::strcpy(param.textId, "Question");
    window.Open(param);
    ASSERT_TRUE(window.IsOpen());
    for (int32_t frame = 0; frame < 2; ++frame) {
        a.SetText(0, Text("Guide_A"), "");   // refreshed, yet fading
        UpdateGuideLines();
    }
    // Two frames down from 1. The hold is refreshed each time, so it is the open window that
    // causes the fade.
    EXPECT_NEAR(a.alpha, 0.6f, 1e-5f);

    a.showOverWindows = 1;
    a.SetText(0, Text("Guide_A"), "");
    UpdateGuideLines();
    // The window is still open, but the flag turns the fade around: 0.6 + 0.2.
    EXPECT_NEAR(a.alpha, 0.8f, 1e-5f);
}

TEST_F(GuideLineTest, TheBarEasesTowardsItsTextOrTheWholeScreen)
{
    GuideLine& a = GuideLine::GetA();
    EXPECT_EQ(a.x, 1400);
    // Held by hand without a text, so no width is valid and the bar heads for the whole screen.
    a.holdTimer = 3;
    a.Update();
    EXPECT_EQ(a.width, 320);                   // 0.2 x 1600
    EXPECT_EQ(a.x, 1080);                      // 0.8 x 1400 - 0.2 x 200
    a.textWidths[0] = 300.0f;
    a.widthValid[0] = 1;
    a.Update();
    EXPECT_EQ(a.width, 316);                   // 0.8 x 320 + 0.2 x 300
    EXPECT_EQ(a.x, 1040);                      // 0.8 x 1080 + 0.2 x 880
    // Only the text with a valid width fades in; the other one stays at 0 although its frame
    // counter runs.
    EXPECT_FLOAT_EQ(a.fades[0], 0.2f);
    EXPECT_FLOAT_EQ(a.fades[1], 0.0f);
    EXPECT_EQ(a.frameCounters[1], 2);
}

TEST_F(GuideLineTest, TheLayerSkipsALineNobodyHoldsAndTheResetSwitchesTheSlotsOff)
{
    GuideLine& a = GuideLine::GetA();
    a.SetText(0, Text("Guide_A"), "");
    GuideLine::GetB().SetText(0, Text("Guide_B"), "");
    // A hold of 0 means that nobody asks for the line any more.
    a.holdTimer = 0;
    const int32_t x = a.x;
    UpdateGuideLines();
    // An update would have moved the bar, as the easing test shows with 1400 going to 1080 in one
    // frame.
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(GuideLine::GetB().holdTimer, GuideLine::kHoldFrames - 1);

    ResetGuideLines();
    EXPECT_EQ(GetGuideDisplaySlot(0)->on, 0);
    EXPECT_EQ(GetGuideDisplaySlot(1)->on, 0);
    EXPECT_STREQ(GuideLine::GetB().texts[0], "");
    // The reset keeps B on channel 1, so its next text still goes to the second slot.
    EXPECT_EQ(GuideLine::GetB().channel, 1);
    EXPECT_EQ(GetGuideDisplaySlot(2), nullptr);
}

} // namespace
