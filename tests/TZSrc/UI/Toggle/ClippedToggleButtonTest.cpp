// The music and carrot toggle buttons: their press clips, playback marks, the clipped
// labels' stencil requests and the fixed-width label boxes.
#include <gtest/gtest.h>

#include <string>

#include "../UIWidgetSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "platform/Math.h"

namespace {

using namespace Scene::Common::UI;

// A node with no current clip gives an empty string, so a comparison against an expected name
// simply fails and null is never dereferenced.
std::string ClipOf(const game_UIObject& node)
{
    return node.GetCurrentClip() ? node.GetCurrentClip()->name : "";
}

class ClippedToggleButtonTest : public uitest::WidgetTest {};

// Whether the track is already playing decides the root clip and the mark: a silent button runs
// "selecton" and shows the mark, while a playing one goes to "selectkeep" and leaves the mark
// hidden. The frame fades out after the push in both cases.
TEST_F(ClippedToggleButtonTest, MusicPressKeepsWhatIsChosenOrPlaying)
{
    struct Case {
        const char* what;
        bool playing;
        const char *root, *frame;
        bool markShown;
    };
    const Case cases[] = {
        {"silent button", false, "selecton", "push_fadeout", true},
        {"playing button", true, "selectkeep", "push_fadeout", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game_BgmButton b;
        b.Initialize(true);
        b.Setup("Track", 0, 0);
        b.UpdateLayout();
        // Playback is set before the press because the press picks its clips from the playing
        // state; reversing the two calls would test a different path.
        b.SetPlaying(c.playing, false);
        b.SetOn(true, true);
        EXPECT_TRUE(b.IsOn());
        EXPECT_EQ(ClipOf(b.AnimationRoot()), c.root);
        EXPECT_EQ(ClipOf(b.Frame()), c.frame);
        EXPECT_EQ(b.SelectIcon().IsActive(), c.markShown);
        if (c.markShown) {
            EXPECT_EQ(ClipOf(b.SelectIcon()), "selecticonstart");
        }
        // No tree update has run since the press, so its one-shot clip must still be in progress.
        EXPECT_TRUE(b.IsPlayingOnce());
    }
}

TEST_F(ClippedToggleButtonTest, StoppingTheChosenTrackSquashesAndShowsTheMark)
{
    game_BgmButton b;
    b.Initialize(true);
    b.Setup("Track", 0, 0);
    // The track is chosen without animation, so the clips read further down come from the playback
    // changes and not from a press.
    b.SetOn(true, false);
    b.SetPlaying(true, true);
    EXPECT_FALSE(b.SelectIcon().IsActive());
    EXPECT_EQ(ClipOf(b.SoundIcon()), "start");
    b.SetPlaying(false, true);
    EXPECT_EQ(ClipOf(b.AnimationRoot()), "selectkeep");
    EXPECT_TRUE(b.SelectIcon().IsActive());
    EXPECT_EQ(ClipOf(b.SoundIcon()), "idle");
}

TEST_F(ClippedToggleButtonTest, FocusScrollsLabelsAndBlurFitsThem)
{
    game_CarrotRadioButton b;
    b.Initialize(true);
    b.Setup("Choice");
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.Part(i).text.GetTextFlags(), game_LocalizedText::kFlagFit) << i;
    b.SetFocus(true);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.Part(i).text.GetTextFlags(), game_LocalizedText::kFlagScroll) << i;
}

TEST_F(ClippedToggleButtonTest, CarrotMaskShowsOnlyWhileDisabledWithAMaskStyle)
{
    game_CarrotRadioButton b;
    b.Initialize(true);
    b.Setup("Choice");
    EXPECT_FALSE(b.Mask().IsActive());
    // The mask needs both conditions: disabling brings it up here, and the change to style 1 below
    // hides it again although the button is still disabled. In between, a disabled button refuses
    // to be switched on.
    b.SetEnabled(false);
    EXPECT_TRUE(b.Mask().IsActive());
    b.SetOn(true, true);
    EXPECT_FALSE(b.IsOn());
    b.SetStyle(1);
    EXPECT_FALSE(b.Mask().IsActive());
    EXPECT_EQ(b.Part(0).text.GetTextColour(), 0xFF66BF17u);
}

TEST_F(ClippedToggleButtonTest, ClippedLabelFencesItsTextWithStencilRectangles)
{
    game_BgmButtonText label;
    label.Initialize(true);
    label.SetTextID("A long track name that scrolls", false);
    label.SetSize(100, 20);
    label.SetClipReference(10);
    // The low byte is the clip reference plus one: 10 + 1 = 11, or 0x0B. The opening rectangle
    // below carries 10 (0x0A) and the closing one 11 (0x0B).
    EXPECT_EQ(label.GetDrawModeWord(), 0x1020Bu);

    const plat::math::Matrix world = plat::math::Translation(50, 60, 0);
    // Taking the commands also empties the queue, so what is read after the draw comes from that
    // draw alone.
    uitest::TakeCommands();
    label.Draw(world, 0xFFFFFFFFu);
    const auto commands = uitest::TakeCommands();
    ASSERT_GE(commands.size(), 2u);
    const RC_Rect first = commands.front().As<RC_Rect>();
    const RC_Rect last = commands.back().As<RC_Rect>();
    EXPECT_EQ(first.stencil, 0x5020Au);
    EXPECT_EQ(last.stencil, 0x9020Bu);
    // The rectangle is the label's own box moved by the matrix.
    EXPECT_FLOAT_EQ(first.xy[0], 50);
    EXPECT_FLOAT_EQ(first.xy[1], 60);
    // The right edge is 50 + 100 = 150 and the bottom edge 60 + 20 = 80.
    EXPECT_FLOAT_EQ(first.corners23[0], 150);
    EXPECT_FLOAT_EQ(first.corners23[1], 80);

    // The alpha byte is zero here, and a fully transparent label must queue nothing, not even its
    // two rectangles.
    label.Draw(world, 0x00FFFFFFu);
    EXPECT_TRUE(uitest::TakeCommands().empty());

    label.SetClipReference(0);
    label.Draw(world, 0xFFFFFFFFu);
    for (const auto& c : uitest::TakeCommands())
        if (c.id == 4104)
            ADD_FAILURE() << "no stencil rectangle without a reference";
}

TEST_F(ClippedToggleButtonTest, FixedWidthClipsTheMusicLabelInsideTheButton)
{
    AddImage("Common_BgmButton_02.hip", 96, 128, false);
    game_BgmButton b;
    b.Initialize(true);
    b.Setup("A very long track name indeed", 0, 0);
    b.SetFixedWidth(240);
    b.UpdateLayout();
    const float k = kUIScale;
    EXPECT_NEAR(b.GetWidth(), 240, 1e-3);
    const float plateFixed = 96 - 16 * k;
    const float iconWidth = b.IconNode().GetWidth();
    // With the plate's fixed part written out, this comes to 142.2 + 72 * k less the icon width,
    // since 240 - 96 - 15 + 13.2 = 142.2 and 56 * k + 16 * k = 72 * k. The icon width is read from
    // the button, so the sum holds for whatever size the icon has.
    EXPECT_NEAR(b.Part(0).text.GetWidth(), 240 + 56 * k - (plateFixed + iconWidth + 15) + 13.2f, 1e-3);

    // The word is 0x1020A. Each of the three labels must take its low byte, 10, as its clip
    // reference.
    b.SetDrawMode(0x10200 + 10);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.Part(i).text.GetClipReference(), 10) << i;
}

} // namespace
