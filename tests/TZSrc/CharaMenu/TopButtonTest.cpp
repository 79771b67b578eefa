// The top menu buttons on a recording canvas: the update icon only on button 1 and only
// while a character can be scouted, its 180-update hop with the bottom edge kept while it
// squashes, the recorded layout of a selected button, and a new selection's pop.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"

namespace {

using namespace charamenu_test;
using Button = game_FerroluneMenuTopButton;

// Away from zero on both axes, so a draw that forgets the button's origin fails. The origin is
// added as it stands; only the design offsets are multiplied by kK.
constexpr float kX = 60.0f, kY = 200.0f;

class TopButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buttons[0].Setup(0);
        buttons[1].Setup(1);
    }
    void DrawButton(const Button& b)
    {
        canvas.Clear();
        b.Draw(kX, kY, kDepth, kLayer);
    }

    SaveRecordGuard save;
    RecordingCanvas canvas;
    Button buttons[2];
};

TEST_F(TopButtonTest, OnlyButtonOneShowsTheUpdateIconAndOnlyWhileACharacterCanBeScouted)
{
    struct Case {
        const char* name;
        // The character locked for this case, chosen by whether its condition for scouting is met.
        int32_t lockedCharacter;   // -1: every character scouted
        int32_t shown;
    };
    // 13 has no condition; 66 waits for a story flag nobody set.
    const Case cases[] = {{"everyone scouted", -1, 0}, {"one scoutable", 13, 1}, {"only one waiting", 66, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroing the record drops the lock of the case before. Without it character 13 would
        // still be scoutable in the third case and the icon would show for the wrong reason.
        std::memset(save.Record()->userTeams.ones, 0, sizeof save.Record()->userTeams.ones);
        if (c.lockedCharacter >= 0)
            save.Lock(c.lockedCharacter);
        for (Button& b : buttons)
            b.Update();
        // Button 0 is updated with the same record, so its flag stays 0 because of its index and
        // not for want of a scoutable character.
        EXPECT_EQ(buttons[0].showUpdateIcon, 0);
        EXPECT_EQ(buttons[1].showUpdateIcon, c.shown);
        DrawButton(buttons[1]);
        EXPECT_EQ(canvas.Has("image", "Common_UpdateIcon_00.hip"), c.shown != 0);
    }
}

TEST_F(TopButtonTest, TheUpdateIconHopsOnceEvery180UpdatesWithItsBottomEdgeKept)
{
    save.Lock(13);
    Button& b = buttons[1];
    struct Pose {
        int32_t e;
        float bob, scaleY;
    };
    // Bob is in design px and positive upwards. The icon dips by 15 while squashed to 0.8, rises
    // to 20 at frame 15, is back at 0 at frame 25, makes a smaller dip of 5 at frame 30 and rests
    // from frame 35 on.
    const Pose poses[] = {{0, 0, 1},      {5, -15, 0.8f}, {6, -11.5f, 0.8f}, {15, 20, 0.8f}, {20, 20, 1},
                          {25, 0, 1},     {30, -5, 0.9f}, {35, 0, 1},        {100, 0, 1},    {179, 0, 1}};
    // Walks the table as the frames go by, so the poses must be listed by rising frame. The check
    // after the loop catches one that was never reached.
    size_t next = 0;
    // The icon's bottom edge before the lift: 4 design px below the top plus its 32 units.
    const float bottom = kY + 4.0f * kK + Button::kIconHeight;
    for (int32_t e = 0; e < Button::kIconCycle; ++e) {
        b.Update();
        // The first Update after Setup leaves the counter at 0, which is why it equals the loop
        // index after every call.
        ASSERT_EQ(b.iconCounter, e);
        if (next < std::size(poses) && poses[next].e == e) {
            EXPECT_NEAR(b.iconBob, poses[next].bob, 1e-4f) << "frame " << e;
            EXPECT_NEAR(b.iconScaleY, poses[next].scaleY, 1e-5f) << "frame " << e;
            ++next;
        }
        DrawButton(b);
        const Drawn icon = canvas.One("image", "Common_UpdateIcon_00.hip");
        // Squashing shortens the icon, so its top has to come down by the height lost: at scale
        // 0.8 the 32 units become 25.6 and y grows by 6.4. Adding the drawn height and the lift to
        // y must give the same bottom edge in every frame.
        EXPECT_NEAR(icon.y + Button::kIconHeight * icon.scaleY + b.iconBob * kK, bottom, 1e-3f) << "frame " << e;
        EXPECT_NEAR(icon.x, kX + 488.0f * kK, 1e-3f);
    }
    EXPECT_EQ(next, std::size(poses));
    b.Update();
    EXPECT_EQ(b.iconCounter, 0) << "the cycle starts again after 180 updates";
    EXPECT_EQ(b.iconBob, 0.0f);
}

TEST_F(TopButtonTest, ASelectedButtonDrawsItsLayout)
{
    Button& b = buttons[0];
    b.selected = 1;
    // A single Update after selecting leaves the highlight on the first frame of its pop, so the
    // frame below has its largest size, not the resting 566 x 128.
    b.Update();
    DrawButton(b);
    ExpectLayout(canvas,
                 {
                     {"slice", "Common_BattleButton_00.hip", -5, 0, 0.05f},
                     {"image", "Common_BattlePattern_00.hip", 301, 0, 0.04f},
                     {"slice", "Common_BattleButton_01.hip", -5, 0, 0.03f},
                     {"image", "Common_BattlePattern_01.hip", 301, 0, 0.02f},
                     {"text", "KIV_TopMenuButton0", 278, 59, 0.01f, Button::kLabelColour},
                 },
                 kX, kY, 0);
    const Drawn plate = canvas.One("slice", "Common_BattleButton_00.hip");
    EXPECT_NEAR(plate.w, 566.0f * kK, 1e-3f);
    EXPECT_EQ(plate.slices[1], 0.0f);
    EXPECT_EQ(plate.slices[3], 128.0f);
    EXPECT_EQ(canvas.One("text", "KIV_TopMenuButton0").align, TextAlign::kCentre);
    // The frame pops from 582 x 144 about the centre (283, 64).
    const Drawn frame = canvas.One("slice", "Common_SelectFrame.hip");
    const float cx = kX + 283.0f * kK, cy = kY + 64.0f * kK;
    // The resting frame starts at (-5, 0) and is scaled about (283, 64). In design px its left
    // edge becomes 283 - 288 * 582 / 566, about -13.1, and its top 64 - 64 * 1.125 = -8.
    ExpectDraw(frame, cx - (cx - (kX - 5.0f * kK)) * (582.0f / 566.0f), cy - (cy - kY) * (144.0f / 128.0f),
               kDepth - 0.04f, kWhite, true, 0, "frame");
    EXPECT_NEAR(frame.w, 582.0f * kK, 1e-3f);
    // The flag acts when drawing: no Update comes between setting it and the frame disappearing.
    b.frameHidden = 1;
    DrawButton(b);
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip"));

    save.SetLanguage(3);
    DrawButton(b);
    EXPECT_NEAR(canvas.One("text", "KIV_TopMenuButton0").y, kY + 62.0f * kK, 1e-3f) << "3 design px in Korean";
}

TEST_F(TopButtonTest, MovingTheCursorPopsTheNewButtonAndTakesTheOtherFrameAtOnce)
{
    buttons[0].selected = 1;
    // Thirty updates take button 0 well past its first pop frame, so the change below starts from
    // a button that has long been selected.
    for (int32_t i = 0; i < 30; ++i)
        for (Button& b : buttons)
            b.Update();
    buttons[0].selected = 0;
    buttons[1].selected = 1;
    for (Button& b : buttons)
        b.Update();
    // One update after the change the new button has shown its first pop frame, 582 wide, and the
    // counter has moved on to 1.
    EXPECT_EQ(buttons[1].highlight.popCounter, 1);
    EXPECT_NEAR(buttons[1].highlight.FrameW(), 582.0f, 1e-3f);
    DrawButton(buttons[0]);
    // The button that lost the cursor has no closing animation: the frame and the _01 plate are
    // both gone in the first draw after the same Update.
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip"));
    EXPECT_FALSE(canvas.Has("slice", "Common_BattleButton_01.hip"));
    DrawButton(buttons[1]);
    EXPECT_TRUE(canvas.Has("slice", "Common_SelectFrame.hip"));
}

} // namespace
