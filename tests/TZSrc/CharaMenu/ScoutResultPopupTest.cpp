// The character menu's popup animation and the scout result popup on a recording canvas:
// the opening and closing values update by update, the one update that raises `opened` (and
// starts the figure's "005A"), the close that fades everything to 0 while sliding 80, a
// second press during the first, and the recorded layout while opening and closing.
#include <gtest/gtest.h>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/PopupAnimation.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuScoutResultPopup.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace {

using namespace charamenu_test;

// Checks each value after every Step of an opening. The first Step already leaves the counter at
// 7, so the opening takes eight steps, and `opened` is up only on the one that reaches 0.
TEST(PopupAnimationTest, OpeningZoomsFromHalfPastFullSizeWhileTheShadeFadesIn)
{
    struct Row {
        int32_t counter;
        float scale;
        int openAlpha, shade, opened;
    };
    // The scale grows by 13/150 per step from 0.5, overshoots at 0.5 + 6 * 13/150 = 1.02 and
    // settles at 1.0. The shade gains 31 per step, 8 * 31 = 248 at counter 0, and is filled up to
    // 255 one step later. The content's openAlpha stays 0 until counter 1. The last two rows show
    // that resting steps change nothing.
    const Row rows[] = {
        {7, 0.5f, 0, 31, 0},
        {6, 0.5f + 13.0f / 150.0f, 0, 62, 0},
        {5, 0.5f + 2 * 13.0f / 150.0f, 0, 93, 0},
        {4, 0.5f + 3 * 13.0f / 150.0f, 0, 124, 0},
        {3, 0.5f + 4 * 13.0f / 150.0f, 0, 155, 0},
        {2, 0.5f + 5 * 13.0f / 150.0f, 0, 186, 0},
        {1, 1.02f, 128, 217, 0},
        {0, 1.0f, 255, 248, 1},
        {-1, 1.0f, 255, 255, 0},
        {-1, 1.0f, 255, 255, 0},
    };
    PopupAnimation a;
    a.Open();
    for (const Row& r : rows) {
        a.Step();
        SCOPED_TRACE(r.counter);
        EXPECT_EQ(a.openCounter, r.counter);
        EXPECT_NEAR(a.scale, r.scale, 1e-5f);
        EXPECT_EQ(a.openAlpha, r.openAlpha);
        EXPECT_EQ(a.shadeOpenAlpha, r.shade);
        EXPECT_EQ(a.opened, r.opened);
        EXPECT_EQ(a.closed, 0);
    }
}

// Seven steps count from 6 down to 0. Alpha is 36 * b, so the first step already drops it to 216,
// and the slide grows by 80/7, about 11.4, per step.
TEST(PopupAnimationTest, ClosingFadesToNothingAndSlidesEightyOnTheUpdateThatRaisesClosed)
{
    PopupAnimation a;
    a.Close();
    for (int32_t b = 6; b >= 0; --b) {
        a.Step();
        SCOPED_TRACE(b);
        EXPECT_EQ(a.closeAlpha, 36 * b);
        EXPECT_EQ(a.shadeCloseAlpha, 36 * b);
        EXPECT_NEAR(a.slide, 80.0f - float(b) * 80.0f / 7.0f, 1e-4f);
        EXPECT_EQ(a.closed, b == 0 ? 1 : 0);
    }
    EXPECT_EQ(a.slide, 80.0f);
    // One step later alpha and slide are back at their resting values, so a user of the animation
    // has to act on `closed` during the single update that raises it, or the window would show
    // again at full strength.
    a.Step();
    EXPECT_EQ(a.closed, 0);
    EXPECT_EQ(a.closeAlpha, 255);
    EXPECT_EQ(a.slide, 0.0f);
}

// Opening scales a point about the centre (640, 360): at 0.5, x 40 becomes 640 - 600 * 0.5 = 340
// and y 60 becomes 360 - 300 * 0.5 = 210. Closing keeps the scale at 1 and adds the slide to y
// only, 60 + 80 = 140.
TEST(PopupAnimationTest, OpeningMovesPointsTowardTheCentreAndClosingSlidesThemDown)
{
    PopupAnimation a;
    a.Open();
    a.Step();   // scale 0.5
    EXPECT_FLOAT_EQ(a.PlaceX(40.0f), 340.0f);
    EXPECT_FLOAT_EQ(a.PlaceY(60.0f), 210.0f);
    PopupAnimation b;
    b.Close();
    for (int32_t i = 0; i < 7; ++i)
        b.Step();
    EXPECT_FLOAT_EQ(b.PlaceX(40.0f), 40.0f);
    EXPECT_FLOAT_EQ(b.PlaceY(60.0f), 140.0f);
}

class ScoutResultPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.Create();
        set.Build(nullptr, nullptr);
        popup.Setup();
        popup.SetCharacterSet(&set);
        popup.character = CharaMenuRoster::kIds[3];
    }
    void TearDown() override
    {
        // The popup goes first because its figure points at a character that belongs to the set.
        popup.Release();
        set.Destroy();
    }
    int32_t Actions() const { return int32_t(canvas.Of("action", "005A").size()); }
    // Updates until the OK button's press animation has ended (a bounded number).
    void UpdateUntilClosing()
    {
        // A closeCounter below 0 means that the close has not started. The limit keeps a press
        // that never ends from hanging the test.
        for (int32_t i = 0; i < 200 && popup.anim.closeCounter < 0; ++i)
            popup.Update();
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        ASSERT_GE(popup.anim.closeCounter, 0);
    }

    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    TeamCharacterSet set;
    game_FerroluneMenuScoutResultPopup popup;
};

TEST_F(ScoutResultPopupTest, OpenedIsRaisedOnExactlyTheEighthUpdateAndTheFigureStartsItsActionThen)
{
    ASSERT_NE(popup.figure, nullptr);
    // The figure is there before Open, and it is the set's own object, not a copy.
    EXPECT_EQ(popup.figure, set.GetCharacter(1, 2));
    popup.Open();
    for (int32_t u = 1; u <= 12; ++u) {
        popup.Update();
        SCOPED_TRACE(u);
        EXPECT_EQ(popup.opened, u == 8 ? 1 : 0);
        // The canvas is not cleared in this loop, so a count that stays at 1 up to update 12 also
        // proves that the action is not started again.
        EXPECT_EQ(Actions(), u >= 8 ? 1 : 0);
    }
    const Drawn action = canvas.One("action", "005A");
    EXPECT_EQ(action.character, popup.figure);
}

TEST_F(ScoutResultPopupTest, TheCloseStartsWhenThePressEndsAndFadesEverythingOnTheUpdateThatRaisesClosed)
{
    popup.Open();
    // Ten updates take the popup past its eight-step opening, so Decide meets a popup at rest.
    for (int32_t u = 0; u < 10; ++u)
        popup.Update();
    popup.Decide();
    popup.Update();
    EXPECT_EQ(popup.closing, 1);
    EXPECT_EQ(popup.anim.closeCounter, -1) << "the press plays first";
    popup.Decide();   // a second press during the first
    EXPECT_EQ(popup.closing, 1);
    EXPECT_EQ(popup.anim.closeCounter, -1);
    UpdateUntilClosing();
    EXPECT_EQ(popup.closing, 0);
    // The counter already reads 6: the update that ends the press also runs the first step of the
    // close.
    EXPECT_EQ(popup.anim.closeCounter, 6);
    // Six more updates take the counter to 0. The draw must come before the next update, which
    // resets the closing values.
    while (!popup.closed)
        popup.Update();
    canvas.Clear();
    popup.Draw(0.0f, 0.0f, kDepth, kLayer);
    // Only the alpha byte falls to 0; the colour below it stays, as the text's 0x794016 shows.
    EXPECT_EQ(canvas.One("slice", "Common_BlackBg.hip").style.colour, 0x00FFFFFFu);
    const Drawn window = canvas.One("slice", "Common_PopBg_00.hip");
    EXPECT_EQ(window.style.colour, 0x00FFFFFFu);
    // The slide of 80 is added after the layout is scaled by kK, so it is not scaled itself.
    EXPECT_NEAR(window.y, 225.0f * kK + 80.0f, 1e-3f);
    const Drawn text = canvas.One("text", "KIV_ScoutedConfirm");
    EXPECT_EQ(text.style.colour, 0x00794016u);
    EXPECT_NEAR(text.y, 354.0f * kK + 80.0f, 1e-3f);
    const Drawn figure = canvas.One("character", "");
    EXPECT_EQ(figure.style.colour, 0x00FFFFFFu);
    EXPECT_NEAR(figure.y, 402.0f * kK + 80.0f, 1e-3f);
    popup.Update();
    EXPECT_EQ(popup.closed, 0) << "raised on one update only";
}

TEST_F(ScoutResultPopupTest, TheDrawsFollowTheOpeningAndTheRestingLayout)
{
    popup.Open();
    popup.Update();   // counter 7: scale 0.5, content hidden, shade 31
    canvas.Clear();
    popup.Draw(0.0f, 0.0f, kDepth, kLayer);
    const Drawn shade = canvas.One("slice", "Common_BlackBg.hip");
    // The shade's alpha is 31 = 0x1F, and its depth lies 0.001 behind the window.
    ExpectDraw(shade, 0.0f, 0.0f, kDepth + 0.001f, 0x1FFFFFFFu, false, 0, "shade");
    EXPECT_EQ(shade.w, 1280.0f);
    EXPECT_EQ(shade.h, 720.0f);
    const Drawn window = canvas.One("slice", "Common_PopBg_00.hip");
    // The window is opaque from the first update; openAlpha hides only its content, as the text's
    // zero alpha shows.
    ExpectDraw(window, 640.0f - (640.0f - 410.0f * kK) * 0.5f, 360.0f - (360.0f - 225.0f * kK) * 0.5f, kDepth, kWhite,
               false, 0, "window");
    EXPECT_EQ(window.sliceScaleX, 0.5f);
    // The recorded width stays unscaled, since the zoom is passed separately as the slice scale.
    EXPECT_NEAR(window.w, 1100.0f * kK, 1e-3f);
    const Drawn text = canvas.One("text", "KIV_ScoutedConfirm");
    ExpectDraw(text, 960.0f * kK, 360.0f - (360.0f - 354.0f * kK) * 0.5f, kDepth - 0.01f, 0x00794016u, false, 0,
               "text");
    EXPECT_EQ(text.argument, "CharaSelect_NameC" + std::to_string(CharaMenuRoster::kIds[3]));
    EXPECT_EQ(text.align, TextAlign::kCentre);

    // Ten updates in all, the last of which brings the shade from 248 to its full 255.
    for (int32_t u = 0; u < 9; ++u)
        popup.Update();
    canvas.Clear();
    popup.Draw(10.0f, 20.0f, kDepth, kLayer);
    // The offset (10, 20) given to Draw moves the window and the figure but not the shade, which
    // has to go on covering the screen from its corner.
    ExpectDraw(canvas.One("slice", "Common_BlackBg.hip"), 0.0f, 0.0f, kDepth + 0.001f, kWhite, false, 0, "shade");
    ExpectDraw(canvas.One("slice", "Common_PopBg_00.hip"), 10.0f + 410.0f * kK, 20.0f + 225.0f * kK, kDepth, kWhite,
               false, 0, "window");
    const Drawn figure = canvas.One("character", "");
    EXPECT_NEAR(figure.x, 10.0f + 840.0f * kK, 1e-3f);
    EXPECT_NEAR(figure.y, 20.0f + 402.0f * kK, 1e-3f);
    EXPECT_NEAR(figure.style.depth, kDepth - 0.04f, 1e-6f);
    EXPECT_EQ(figure.scaleX, 2.4f);
    EXPECT_EQ(figure.style.colour, kWhite);
}

TEST_F(ScoutResultPopupTest, MissingImagesAreSkippedAndTheRestStillDraws)
{
    canvas.missing = {"Common_BlackBg.hip", "Common_PopBg_00.hip"};
    // Drawn without Open: the text and the figure are recorded even for a popup that has only been
    // set up.
    popup.Draw(0.0f, 0.0f, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("slice", "Common_PopBg_00.hip"));
    EXPECT_TRUE(canvas.Has("text", "KIV_ScoutedConfirm"));
    EXPECT_TRUE(canvas.Has("character", ""));
}

} // namespace
