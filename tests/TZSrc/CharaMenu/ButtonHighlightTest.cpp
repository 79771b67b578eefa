// The highlight family run from its table of members: the pop from the peak down to the
// base size, the 50-frame breath, the decide animation (squash, hold, recovery while the
// frame fades, hidden frame, decided raised once on the 13th update), the pulse keeping its
// phase while unselected, and the member slot's opaque frame and corner divisors.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/CharaMenu/ButtonHighlight.h"

namespace {

using namespace Scene::CharaMenu;

// Each member with the numbers the screens give it.
struct Member {
    const char* name;
    HighlightMember member;
    // Peak is 16 above base in both directions, except for the member slot, whose height gains 18
    // (740 to 758). The pop starts at the peak and the breath climbs back to it.
    float baseW, baseH, peakW, peakH;
    // Size gained on each growing frame of the breath. Twenty steps must land on the peak: 0.8 x
    // 20 = 16, and 0.9 x 20 = 18 for the member slot's height.
    float growW, growH;
    // False for a member without a decide animation; the two tests that walk the decide frames
    // skip such a row.
    bool decide;
    // The squashed size is the base less 4. Four squash steps lead from scale 1 to the held scale
    // and three recovery steps lead back: for the team button 1 - 4 x 0.0375 = 0.85, then 0.85 + 3
    // x 0.05 = 1. Changing one of the three numbers means changing the others.
    float squashedW, squashedH, squashStep, held, recovery;
};
// These values are written out by hand and not read from GetButtonHighlightNumbers, so a changed
// number in the code under test shows up as a failure here.
const Member kMembers[] = {
    {"team button", HighlightMember::kTeamButton, 506, 128, 522, 144, 0.8f, 0.8f, true, 502, 124, 0.0375f, 0.85f, 0.05f},
    {"confirm button", HighlightMember::kConfirmButton, 320, 104, 336, 120, 0.8f, 0.8f, true, 316, 100, 0.05f, 0.8f,
     0.0666667f},
    {"skill icon", HighlightMember::kSkillIcon, 70, 70, 86, 86, 0.8f, 0.8f, true, 66, 66, 0.025f, 0.9f, 0.0333333f},
    {"member slot", HighlightMember::kMemberSlot, 270, 740, 286, 758, 0.8f, 0.9f, false, 0, 0, 0, 1, 0},
    {"character button", HighlightMember::kCharaButton, 506, 104, 522, 120, 0.8f, 0.8f, true, 502, 100, 0.05f, 0.8f,
     0.0666667f},
    {"top menu button", HighlightMember::kTopButton, 566, 128, 582, 144, 0.8f, 0.8f, true, 562, 124, 0.0375f, 0.85f,
     0.05f},
    {"skill button", HighlightMember::kSkillButton, 596, 78, 612, 94, 0.8f, 0.8f, true, 592, 74, 0.0375f, 0.85f,
     0.05f},
};

constexpr float kTolerance = 1e-3f;

// Compares the size of the highlight frame, not the scale of the button; the text in what tells
// which frame of a loop failed.
void ExpectSize(const ButtonHighlight& h, float w, float hh, const std::string& what)
{
    EXPECT_NEAR(h.FrameW(), w, kTolerance) << what;
    EXPECT_NEAR(h.FrameH(), hh, kTolerance) << what;
}

// Selected from the first update on, with the pop run out (8 updates).
ButtonHighlight AfterPop(const ButtonHighlightNumbers& n)
{
    ButtonHighlight h;
    // Leaves popCounter at -1 with the breath not yet begun, so the caller's next selected update
    // is pulse frame 0.
    for (int32_t i = 0; i < ButtonHighlight::kPopFrames; ++i)
        h.Update(n, true);
    return h;
}

TEST(ButtonHighlightTest, PopShrinksFromThePeakToTheBaseOverEightUpdates)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(m.member);
        ButtonHighlight h;
        // A new highlight counts as unselected, so the first selected update is a change of
        // selection and starts the pop, already showing the peak size.
        h.Update(n, true);
        ExpectSize(h, m.peakW, m.peakH, "first pop frame");
        // A counter of -1 means that its animation is not running; the pop and the breath are not
        // counted at the same time.
        EXPECT_EQ(h.pulseCounter, -1);
        // Starts at 1 because the first pop frame has already run above; the loop ends on the
        // eighth.
        for (int32_t i = 1; i < ButtonHighlight::kPopFrames; ++i)
            h.Update(n, true);
        ExpectSize(h, m.baseW, m.baseH, "eighth pop frame");
        EXPECT_EQ(h.popCounter, -1);
        // The ninth update is the first of the breath. Its frame 0 has the base size, so the
        // change from pop to breath shows no jump.
        h.Update(n, true);
        EXPECT_EQ(h.pulseCounter, 0) << "the breath starts after the pop";
        EXPECT_EQ(h.popW, 0.0f);
        ExpectSize(h, m.baseW, m.baseH, "pulse frame 0");
    }
}

TEST(ButtonHighlightTest, OneBreathIsFiftyFramesAndRestsAtTheBaseOnFrames41To49)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(m.member);
        ButtonHighlight h = AfterPop(n);
        // Each pass updates before it checks, so the counter equals c: the first pass gives pulse
        // frame 0 and the fiftieth gives 49.
        for (int32_t c = 0; c < ButtonHighlight::kPulseFrames; ++c) {
            h.Update(n, true);
            ASSERT_EQ(h.pulseCounter, c);
            const std::string frame = "pulse frame " + std::to_string(c);
            // Growth is linear up to frame 20: the team button is 506 + 0.8 x 10 = 514 wide on
            // frame 10 and 522 on frame 20. Frames 21 and 22 stay at the peak, and for 23 to 39
            // only a width below the peak is required.
            if (c <= 20)
                ExpectSize(h, m.baseW + m.growW * float(c), m.baseH + m.growH * float(c), frame);
            else if (c <= 22)
                ExpectSize(h, m.peakW, m.peakH, frame);
            else if (c >= 40)
                ExpectSize(h, m.baseW, m.baseH, frame);   // shrunk back by 40, resting 41..49
            else
                EXPECT_LT(h.FrameW(), m.peakW) << frame;
        }
        // The 51st update of the breath wraps the counter to 0 without another pop, since the
        // selection has not changed.
        h.Update(n, true);
        EXPECT_EQ(h.pulseCounter, 0) << "the next breath";
        ExpectSize(h, m.baseW, m.baseH, "next breath, frame 0");
    }
}

TEST(ButtonHighlightTest, ADecideDuringThePopStopsItAndRaisesDecidedOnlyOnTheThirteenthUpdate)
{
    for (const Member& m : kMembers) {
        if (!m.decide)
            continue;
        SCOPED_TRACE(m.name);
        const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(m.member);
        ButtonHighlight h;
        for (int32_t i = 0; i < 3; ++i)
            h.Update(n, true);
        // Makes sure that the pop is still under way, 3 frames of 8, so that the decide really
        // interrupts it.
        ASSERT_EQ(h.popCounter, 3);
        h.StartDecide();
        // Update 1 runs decide frame 0 and update 13 runs frame 12. The pop is dropped on the
        // first of them, not finished behind the decide.
        for (int32_t update = 1; update <= ButtonHighlight::kDecideFrames; ++update) {
            h.Update(n, true);
            EXPECT_EQ(h.popCounter, -1) << "update " << update;
            EXPECT_EQ(h.popW, 0.0f) << "update " << update;
            EXPECT_EQ(h.pulseCounter, -1) << "update " << update;
            // IsDeciding turns false in the same update that raises decided, so a caller that
            // waits for the result has to look at decided and not only at IsDeciding.
            EXPECT_EQ(h.decided, update == ButtonHighlight::kDecideFrames ? 1 : 0) << "update " << update;
            EXPECT_EQ(h.IsDeciding(), update < ButtonHighlight::kDecideFrames) << "update " << update;
        }
        // The fourteenth update lowers decided again. It lasts for one update, so it must be read
        // between two updates or it is missed.
        h.Update(n, true);
        EXPECT_EQ(h.decided, 0);
        EXPECT_EQ(h.popCounter, -1) << "the selection did not change, so no pop";
        EXPECT_EQ(h.pulseCounter, 0) << "the breath starts again from its first frame";
        EXPECT_EQ(h.scaleX, 1.0f);
    }
}

TEST(ButtonHighlightTest, TheDecideSquashesHoldsAndRecoversWhileTheFrameFades)
{
    for (const Member& m : kMembers) {
        if (!m.decide)
            continue;
        SCOPED_TRACE(m.name);
        const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(m.member);
        ButtonHighlight h = AfterPop(n);
        h.StartDecide();
        for (int32_t e = 0; e <= 12; ++e) {
            h.Update(n, true);
            const std::string frame = "decide frame " + std::to_string(e);
            // These starting values are those of the hold on frames 5 and 6, which no branch below
            // changes; the other frames replace only what differs.
            float w = m.squashedW, hh = m.squashedH, scale = m.held, alpha = 1.0f;
            if (e == 0) {
                // Frame 0 puts the highlight frame back at the peak while the button still has its
                // full scale; the squashed size comes on frame 1.
                w = m.peakW, hh = m.peakH, scale = 1.0f;
            } else if (e <= 4) {
                scale = 1.0f - m.squashStep * float(e);
            } else if (e >= 7 && e <= 9) {
                // The 4 units between squashed and base size are won back in thirds: the team
                // button's width goes 502, 503.33, 504.67, 506 over frames 6 to 9.
                w += float(e - 6) * 4.0f / 3.0f, hh += float(e - 6) * 4.0f / 3.0f;
                scale = m.held + m.recovery * float(e - 6);
                // Alpha runs 2/3, 1/3, 0 on frames 7 to 9, so the frame is already invisible when
                // the scale is back at 1.
                alpha = 1.0f - float(e - 6) / 3.0f;
            } else if (e >= 10) {
                w = m.baseW, hh = m.baseH, scale = 1.0f, alpha = 0.0f;
            }
            ExpectSize(h, w, hh, frame);
            EXPECT_NEAR(h.scaleX, scale, 1e-5f) << frame;
            EXPECT_NEAR(h.scaleY, scale, 1e-5f) << frame;
            EXPECT_NEAR(h.frameAlpha, alpha, 1e-5f) << frame;
            // Only the top byte follows the alpha, cut down to a whole number and not rounded; the
            // colour stays white. Alpha 1 gives 0xFFFFFFFF and alpha 0 gives 0x00FFFFFF.
            EXPECT_EQ(h.FrameColour(n), (uint32_t(alpha * 255.0f) << 24) | 0x00FFFFFFu) << frame;
        }
        EXPECT_EQ(h.decided, 1);
    }
}

TEST(ButtonHighlightTest, ThePulseKeepsItsPhaseWhileUnselectedAndASelectionStartsWithThePop)
{
    const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(HighlightMember::kTeamButton);
    ButtonHighlight h;
    // Thirty updates run pulse frames 0 to 29, so the last one leaves the counter at 29.
    for (int32_t i = 0; i < 30; ++i)
        h.Update(n, false);
    EXPECT_EQ(h.pulseCounter, 29) << "the breath ran while nothing was selected";
    EXPECT_EQ(h.popCounter, -1);
    h.Update(n, true);
    EXPECT_EQ(h.popCounter, 1);
    EXPECT_EQ(h.pulseCounter, -1);
    ExpectSize(h, 522, 144, "a new selection pops");
    // Seven of these updates finish the pop and thirteen run the breath, so the selection is lost
    // in the middle of a breath and not during a pop.
    for (int32_t i = 0; i < 20; ++i)
        h.Update(n, true);
    // A single unselected update is enough for the next selected one to count as a new selection.
    h.Update(n, false);
    h.Update(n, true);
    EXPECT_EQ(h.popCounter, 1) << "selected again: the pop again, whatever the breath's phase";
}

TEST(ButtonHighlightTest, TheMemberSlotFrameIsOpaqueWithItsCornerDividedBy270And742AndNoDecide)
{
    const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(HighlightMember::kMemberSlot);
    EXPECT_EQ(n.frameDivisorW, 270.0f);
    // The height divisor is 742 although the base height is 740, so at rest the vertical factor is
    // 740 / 742 and not exactly 1.
    EXPECT_EQ(n.frameDivisorH, 742.0f);
    ButtonHighlight h;
    h.Update(n, true);
    // The first update shows the peak, 286 x 758, which is what the two factors divide.
    EXPECT_NEAR(h.FrameFactorX(n), 286.0f / 270.0f, 1e-6f);
    EXPECT_NEAR(h.FrameFactorY(n), 758.0f / 742.0f, 1e-6f);
    EXPECT_EQ(h.FrameColour(n), 0xFFFFFFFFu);
    // For a member without a decide the request has no effect. Twenty updates go past the 13 that
    // a decide would take, so a late result would be seen too.
    h.StartDecide();
    for (int32_t i = 0; i < 20; ++i) {
        h.Update(n, true);
        EXPECT_EQ(h.decided, 0);
        EXPECT_EQ(h.scaleX, 1.0f);
        EXPECT_EQ(h.FrameColour(n), 0xFFFFFFFFu);
    }
    EXPECT_FALSE(h.IsDeciding());
}

TEST(ButtonHighlightTest, ScalingAboutTheAnchorMovesAPointTowardsItAndAnEmptyFrameTakesTheScaleAlone)
{
    // The result is anchor + (point - anchor) x scale: 100 + (60 - 100) x 0.5 = 80. A scale above
    // 1 moves the point away instead, as 2.0 does with 100 - 80 = 20.
    EXPECT_FLOAT_EQ(ScaleAboutAnchor(100.0f, 60.0f, 0.5f), 80.0f);
    EXPECT_FLOAT_EQ(ScaleAboutAnchor(100.0f, 140.0f, 0.5f), 120.0f);
    EXPECT_FLOAT_EQ(ScaleAboutAnchor(100.0f, 60.0f, 2.0f), 20.0f);
    // Origin (10, 20), anchor (253, 64) in design pixels, scale 0.5 across and 0.8 down. Design x
    // 0 lies 253 left of the anchor and ends up half as far from it.
    const WidgetPlacement at = WidgetPlacement::At(10.0f, 20.0f, 253.0f, 64.0f, 0.5f, 0.8f);
    EXPECT_NEAR(at.PlaceX(0.0f), 10.0f + 253.0f * kDesignScale * 0.5f, 1e-4f);
    EXPECT_NEAR(at.PlaceY(64.0f), 20.0f + 64.0f * kDesignScale, 1e-4f) << "the anchor stays";

    const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(HighlightMember::kConfirmButton);
    // This highlight is never updated, so it has no frame size to divide; the factor must then be
    // the plain scale and not 0.
    ButtonHighlight idle;
    idle.scaleX = 0.9f;
    idle.scaleY = 0.7f;
    EXPECT_FLOAT_EQ(idle.FrameFactorX(n), 0.9f);
    EXPECT_FLOAT_EQ(idle.FrameFactorY(n), 0.7f);
}

} // namespace
