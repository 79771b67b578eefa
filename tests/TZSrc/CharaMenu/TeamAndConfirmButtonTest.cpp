// The team buttons and the confirm button on a recording canvas: the lock and mask of a team
// placed in the club room (even with the cursor on it), the title of each team and its
// language lift, the update icon with its dimmed copy over it, the squash about the centre
// to 0.85 (team) and 0.8 (confirm) with the frame fading on frames 7 to 9, the confirm
// button's mask, frame and glyph in Spanish, and the recorded layouts.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"

namespace {

using namespace charamenu_test;
using TeamButton = game_FerroluneMenuTeamButton;
using ConfirmButton = game_FerroluneMenuConfirmButton;

constexpr float kX = 40.0f, kY = 300.0f;

// The buttons are made inside the tests, because their number and state vary from case to case.
// The canvas and the save guard are shared.
class TeamAndConfirmButtonTest : public ::testing::Test {
protected:
    // A template, so that both button classes go through the same steps. It clears first, so the
    // recording holds one draw of one button.
    template <class B>
    void DrawButton(const B& b)
    {
        canvas.Clear();
        b.Draw(kX, kY, kDepth, kLayer);
    }
    void ExpectRows(const std::vector<LayoutRow>& rows) { ExpectLayout(canvas, rows, kX, kY, 0); }
    // The decide animation run to frame e (e + 1 updates).
    template <class B>
    static void DecideTo(B& b, int32_t e)
    {
        // The first update after StartDecide produces frame 0, which is why reaching frame 5 takes
        // six updates.
        b.highlight.StartDecide();
        for (int32_t i = 0; i <= e; ++i)
            b.Update();
    }

    SaveRecordGuard save;
    RecordingCanvas canvas;
};

TEST_F(TeamAndConfirmButtonTest, ATeamInTheClubRoomShowsTheLockAndMaskEvenWithTheCursorOnIt)
{
    struct Case {
        const char* name;
        bool clubRoom;
        int32_t dimmed;
        bool mask, lock;
    };
    // The mask appears for either reason, the lock only for the club room. The button is selected
    // in all four cases, so the frame must show in each of them.
    const Case cases[] = {{"free", false, 0, false, false},
                          {"in the club room", true, 0, true, true},
                          {"dimmed", false, 1, true, false},
                          {"both", true, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, false included, so that a placement from the case before does not
        // carry over.
        save.PlaceInClubRoom(2, c.clubRoom);
        TeamButton b;
        b.Initialize(2);
        b.selected = 1;
        b.dimmed = c.dimmed;
        b.Update();
        EXPECT_EQ(b.inClubRoom, c.clubRoom ? 1 : 0);
        DrawButton(b);
        EXPECT_EQ(canvas.Has("slice", "Common_SubWindowMask.hip"), c.mask);
        EXPECT_EQ(canvas.Has("image", "Common_LockIcon.hip"), c.lock);
        EXPECT_TRUE(canvas.Has("slice", "Common_SelectFrame.hip"));
    }
}

TEST_F(TeamAndConfirmButtonTest, ATeamButtonDrawsItsLayoutAndItsTitleByTeamNumber)
{
    // Club room, selection, change mark and dimming are all switched on, so that one draw contains
    // every part of the button.
    save.PlaceInClubRoom(3, true);
    TeamButton b;
    b.Initialize(3);
    b.selected = 1;
    b.changed = 1;
    b.dimmed = 1;
    b.Update();
    DrawButton(b);
    // The select frame grows about the button's centre from 506 x 128 to 522 x 144, so its corner
    // comes out at (-8, -8): a border of 8 design px on each side.
    ExpectRows({
        {"slice", "Common_BattleButton_00.hip", 0, 0, 0.05f, kWhite},
        {"image", "Common_BattlePattern_00.hip", 246, 0, 0.04f, kWhite},
        {"slice", "Common_BattleButton_01.hip", 0, 0, 0.03f, kWhite},
        {"image", "Common_BattlePattern_01.hip", 246, 0, 0.02f, kWhite},
        {"slice", "Common_SelectFrame.hip", 253 - 253 * 522.0f / 506.0f, 64 - 64 * 144.0f / 128.0f, -0.03f, kWhite},
        {"text", "KIV_TeamButton3", 253, 62, 0.0f, TeamButton::kTitleColour},
        {"slice", "Common_SubWindowMask.hip", 6, 6, -0.02f, kWhite},
        {"image", "Common_LockIcon.hip", 223, 32, -0.03f, kWhite},
    });
    // The two plates share a position and differ in this slice value, 48 for the back one and 0
    // for the front one.
    EXPECT_EQ(canvas.One("slice", "Common_BattleButton_00.hip").slices[1], 48.0f);
    EXPECT_EQ(canvas.One("slice", "Common_BattleButton_01.hip").slices[1], 0.0f);
    EXPECT_FLOAT_EQ(canvas.One("image", "Common_LockIcon.hip").scaleX, 0.9375f);
    // The update icon and its dimmed copy, which lies over it.
    const std::vector<Drawn> icons = canvas.Of("image", "Common_UpdateIcon_00.hip");
    // The copy is there because `dimmed` is set. It lies 0.005 in front of the icon, at the same
    // place and scale.
    ASSERT_EQ(icons.size(), 2u);
    ExpectDraw(icons[0], kX - 17.6f * kK, kY + 32.4f * kK, kDepth - 0.04f, kWhite, false, 0, "update icon");
    ExpectDraw(icons[1], icons[0].x, icons[0].y, kDepth - 0.045f, TeamButton::kDimColour, false, 0, "dimmed copy");
    EXPECT_FLOAT_EQ(icons[1].scaleX, 0.8f);
    // Team 3 is still in the club room, so this also shows that the copy follows `dimmed` and not
    // the lock.
    b.dimmed = 0;
    DrawButton(b);
    EXPECT_EQ(canvas.Of("image", "Common_UpdateIcon_00.hip").size(), 1u);

    for (int32_t team = 0; team < 5; ++team) {
        TeamButton other;
        other.Initialize(team);
        DrawButton(other);
        EXPECT_TRUE(canvas.Has("text", "KIV_TeamButton" + std::to_string(team)));
    }
    // Draw reads the language itself, so the title moves from 62 to 59 without an update.
    save.SetLanguage(4);
    DrawButton(b);
    EXPECT_NEAR(canvas.One("text", "KIV_TeamButton3").y, kY + 59.0f * kK, 1e-3f) << "3 design px up in simplified Chinese";
}

TEST_F(TeamAndConfirmButtonTest, TheDecideSquashesEachButtonAboutItsCentreAndFadesTheFrameOnFrames7To9)
{
    struct Case {
        const char* name;
        float cx, cy, held;
    };
    // Centre in design px and the scale held in the middle of the animation. The centre must match
    // the one the button squashes about, or the plate's expected corner below would be off.
    const Case cases[] = {{"team button", 253, 64, 0.85f}, {"confirm button", 160, 52, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeamButton team;
        team.Initialize(1);
        // The change mark and the club room bring in the update icon and the lock, whose scales
        // are checked below.
        team.changed = 1;
        // Placed after Initialize, yet the lock is expected further down: the button picks the
        // placement up later than its initialisation.
        save.PlaceInClubRoom(1, true);
        ConfirmButton confirm;
        confirm.Initialize();
        const bool isTeam = std::string(c.name) == "team button";
        // Resets the highlight before each run, so every frame is reached from a fresh start and
        // does not depend on the frames tested before it.
        const auto run = [&](int32_t e) {
            if (isTeam) {
                team.selected = 1;
                team.highlight.Reset();
                DecideTo(team, e);
                DrawButton(team);
            } else {
                confirm.selected = 1;
                confirm.highlight.Reset();
                DecideTo(confirm, e);
                DrawButton(confirm);
            }
        };
        const float ax = kX + c.cx * kK, ay = kY + c.cy * kK;
        run(5);   // held
        const char* plate = isTeam ? "Common_BattleButton_00.hip" : "Common_ConfirmButton.hip";
        // The confirm plate starts 3 design px left of the button's origin, which moves its
        // squashed corner as well.
        const float px = isTeam ? 0.0f : -3.0f;
        const Drawn held = canvas.One("slice", plate);
        // The corner moves toward the centre. For the team button that gives 253 - 253 * 0.85 =
        // 37.95 design px, for the confirm button 160 - 163 * 0.8 = 29.6.
        EXPECT_NEAR(held.x, ax - (ax - (kX + px * kK)) * c.held, 1e-3f);
        EXPECT_NEAR(held.y, ay - (ay - kY) * c.held, 1e-3f);
        EXPECT_NEAR(held.sliceScaleX, c.held, 1e-6f);
        const Drawn text = canvas.One("text", isTeam ? "KIV_TeamButton1" : "GB_OK");
        EXPECT_NEAR(text.scaleX, c.held, 1e-6f);
        if (isTeam) {
            // An image with a scale of its own multiplies it by the squash: 0.9375 * 0.85 is about
            // 0.797.
            EXPECT_NEAR(canvas.One("image", "Common_LockIcon.hip").scaleX, 0.9375f * c.held, 1e-6f);
            EXPECT_NEAR(canvas.One("image", "Common_UpdateIcon_00.hip").scaleX, 0.8f * c.held, 1e-6f);
        } else {
            EXPECT_NEAR(canvas.One("glyph", "Start").scaleX, c.held, 1e-6f);
            EXPECT_NEAR(canvas.One("image", "Common_ConfirmButtonPattern.hip").scaleX, 0.9375f * c.held, 1e-6f);
        }
        for (int32_t e = 6; e <= 9; ++e) {
            run(e);
            // Opaque on frame 6, then 1 - (e - 6) / 3 of it, truncated.
            const uint32_t alpha = uint32_t((1.0f - float(e - 6) / 3.0f) * 255.0f);
            const std::vector<Drawn> frames = canvas.Of("slice", "Common_SelectFrame.hip");
            // On frame 9 the factor reaches 0, and the frame is then left out entirely, not drawn
            // transparent. Frames 7 and 8 keep about two thirds and one third of the alpha.
            if (alpha == 0) {
                EXPECT_TRUE(frames.empty()) << "frame " << e << ": faded out";
            } else {
                ASSERT_EQ(frames.size(), 1u) << "frame " << e;
                EXPECT_EQ(frames[0].style.colour >> 24, alpha) << "frame " << e;
            }
        }
        // Past the end of the animation the button is still selected, but a decided one no longer
        // shows its frame.
        run(12);
        EXPECT_EQ(isTeam ? team.highlight.decided : confirm.highlight.decided, 1);
        EXPECT_TRUE(canvas.Of("slice", "Common_SelectFrame.hip").empty());
        EXPECT_NEAR(canvas.One("slice", plate).sliceScaleX, 1.0f, 1e-6f) << "back to full size";
    }
}

TEST_F(TeamAndConfirmButtonTest, TheConfirmButtonDrawsItsLayoutAndStillShowsItsFrameWhileDisabled)
{
    ConfirmButton b;
    b.Initialize();
    b.selected = 1;
    // Disabling only adds the mask; the frame and the bright second plate still follow `selected`.
    b.disabled = 1;
    b.Update();
    DrawButton(b);
    // The frame's unscaled corner is (-8, 12). Stretched about (160, 52) by 336 / 320 and 120 /
    // 104, it lands at about (-16.4, 5.8).
    ExpectRows({
        {"slice", "Common_ConfirmButton.hip", -3, 0, 0.05f, kWhite},
        {"image", "Common_ConfirmButtonPattern.hip", 186, 0, 0.04f, kWhite},
        {"slice", "Common_ConfirmButton2.hip", -3, 0, 0.03f, kWhite},
        {"image", "Common_ConfirmButtonPattern2.hip", 186, 0, 0.02f, kWhite},
        {"text", "GB_OK", 152, 59, 0.03f, kWhite},
        {"glyph", "Start", 50, 39, 0.02f, kWhite},
        {"slice", "Common_SubWindowMask.hip", 0, 19, 0.01f, kWhite},
        {"slice", "Common_SelectFrame.hip", 160 - (160 + 8) * 336.0f / 320.0f, 52 - (52 - 12) * 120.0f / 104.0f, 0.0f,
         kWhite},
    });
    EXPECT_NEAR(canvas.One("slice", "Common_SubWindowMask.hip").w, 304.0f * kK, 1e-3f);
    EXPECT_NEAR(canvas.One("slice", "Common_ConfirmButton.hip").w, 310.0f * kK, 1e-3f);
    // Without an update in between, the draw drops both the frame and the second plate.
    b.selected = 0;
    DrawButton(b);
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip"));
    EXPECT_FALSE(canvas.Has("slice", "Common_ConfirmButton2.hip"));

    // The label's lift and the glyph's shift by language.
    struct Case {
        int32_t language;
        float lift, shift;
    };
    // The lift is added to the label's y and the shift to the glyph's x. Only language 8 moves the
    // glyph, from 50 to 30, and it leaves the label where it is.
    for (const Case& c : {Case{0, 2, 0}, Case{4, 2, 0}, Case{3, 4, 0}, Case{8, 0, -20}, Case{1, 0, 0}}) {
        save.SetLanguage(c.language);
        DrawButton(b);
        EXPECT_NEAR(canvas.One("text", "GB_OK").y, kY + (59.0f + c.lift) * kK, 1e-3f) << "language " << c.language;
        EXPECT_NEAR(canvas.One("glyph", "Start").x, kX + (50.0f + c.shift) * kK, 1e-3f) << "language " << c.language;
    }
}

} // namespace
