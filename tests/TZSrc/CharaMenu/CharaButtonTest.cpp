// The character button on a recording canvas: the lock, name and mask of each scout state
// (a table of cases), the hidden frame, the leader and team marks with their dimmed copies,
// the recorded draws of a selected row against the button's layout, the decide flash
// shrinking the button about its centre, and the scroll-list wrapper's slots.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"

namespace {

using namespace charamenu_test;
using Button = game_FerroluneMenuCharaButton;

constexpr float kX = 100.0f, kY = 50.0f;

// The button under test with the save record and the team table that it reads. Draw takes no
// canvas argument; the tests read the result back from the recording canvas.
class CharaButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button keeps a pointer to the fixture's table, so a test can edit teams afterwards
        // and the next Update sees it.
        button.teams = &teams;
        button.character = 13;
    }
    void DrawButton()
    {
        // Drops the draws of earlier calls, so that Has, Of and One see one picture only.
        canvas.Clear();
        button.Draw(kX, kY, kDepth, kLayer);
    }

    // Members are built in this order and destroyed in reverse, so the save guard is in place
    // before the button exists and outlives it.
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    TeamTable teams;
    Button button;
};

TEST_F(CharaButtonTest, EachScoutStateShowsItsLockNameAndMask)
{
    struct Case {
        const char* name;
        int32_t character;
        bool lockInSave;
        // Switches set on the button: whether it asks for the lock at all, and whether it asks if
        // a locked character can be scouted.
        int32_t checkLocked, checkScoutable;
        // Expected state after Update. Scoutable is 1 only for a locked character, so the scouted
        // rows expect 0 in both.
        int32_t locked, scoutable;
        // Expected picture: the lock icon in place of the face, the text id of the name, and the
        // mask over the row.
        bool lock;
        const char* text;
        bool mask;
    };
    // 66 waits for a story flag; 13 has no condition.
    const Case cases[] = {
        {"locked, conditions not met", 66, true, 1, 1, 1, 0, true, "KIV_Unknown", true},
        {"locked and scoutable", 13, true, 1, 1, 1, 1, true, "CharaSelect_NameC13", false},
        {"locked, scoutability not asked", 13, true, 1, 0, 1, 0, true, "KIV_Unknown", true},
        {"checkLocked 0 never locks", 66, true, 0, 1, 0, 0, false, "CharaSelect_NameC66", false},
        {"scouted", 66, false, 1, 1, 0, 0, false, "CharaSelect_NameC66", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the save's lock flag directly. Update has to follow, because it works out locked
        // and scoutable from this flag and the two switches.
        save.Record()->userTeams.ones[c.character] = c.lockInSave ? 1 : 0;
        button.character = c.character;
        button.checkLocked = c.checkLocked;
        button.checkScoutable = c.checkScoutable;
        button.Update();
        EXPECT_EQ(button.locked, c.locked);
        EXPECT_EQ(button.scoutable, c.scoutable);
        EXPECT_EQ(button.scoutableCopy, c.scoutable);
        DrawButton();
        EXPECT_EQ(canvas.Has("image", "Common_LockIcon.hip"), c.lock);
        // Lock and face exclude each other. A scoutable character shows its name but still has the
        // lock where the face would be.
        EXPECT_EQ(canvas.Has("image", "cmn_icon_a_c" + std::to_string(c.character) + ".hip"), !c.lock);
        EXPECT_TRUE(canvas.Has("text", c.text));
        // The mask belongs to a row that is locked and not scoutable. Not asking about scouting
        // counts as not scoutable, so 13 is masked in the third case though it has no condition.
        EXPECT_EQ(canvas.Has("slice", "Common_SubWindowMask.hip"), c.mask);
    }
}

TEST_F(CharaButtonTest, FrameHiddenHidesOnlyTheHighlightFrame)
{
    button.selected = 1;
    button.Update();
    DrawButton();
    EXPECT_TRUE(canvas.Has("slice", "Common_SelectFrame.hip"));
    // No Update between this and the draw: frameHidden, like selected below, is read when drawing.
    button.frameHidden = 1;
    DrawButton();
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip"));
    EXPECT_TRUE(canvas.Has("slice", "Common_BattleButton_01.hip"));
    EXPECT_TRUE(canvas.Has("image", "Common_BattlePattern_01.hip"));
    button.selected = 0;
    DrawButton();
    EXPECT_FALSE(canvas.Has("slice", "Common_BattleButton_01.hip"));
    EXPECT_FALSE(canvas.Has("image", "Common_BattlePattern_01.hip"));
}

TEST_F(CharaButtonTest, TheLeaderMarkAndItsDimmedCopyAndTheTeamMarksFollowTheTeamTable)
{
    // Slot 0 of a team is its leader; character 20 in slot 3 is an ordinary member.
    teams.members[2][0] = 13;
    teams.members[2][3] = 20;
    button.team = 2;
    button.showLeader = 1;
    button.showTeamMarks = 1;
    button.Update();
    EXPECT_EQ(button.isLeader, 1);
    EXPECT_EQ(button.isInTeam, 1);
    DrawButton();
    const Drawn leader = canvas.One("image", "Customize_LEADER_00.hip");
    ExpectDraw(leader, kX + 40.4f * kK, kY - 20.6f * kK, kDepth - 0.1f, kWhite, true, 0, "leader mark");
    EXPECT_FLOAT_EQ(leader.scaleX, 0.7f);
    EXPECT_TRUE(canvas.Has("image", "Common_SelectIcon_01.hip"));

    button.dimmed = 1;
    DrawButton();
    const std::vector<Drawn> marks = canvas.Of("image", "Customize_LEADER_00.hip");
    ASSERT_EQ(marks.size(), 2u);
    // The copy lies exactly over the mark and 0.01 nearer, at -0.11 against -0.1, so that it
    // covers it; smaller depths are in front.
    ExpectDraw(marks[1], leader.x, leader.y, kDepth - 0.11f, Button::kDimColour, true, 0, "dimmed copy");
    EXPECT_TRUE(canvas.Has("slice", "Common_SubWindowMask.hip")) << "a dimmed row is masked";

    button.character = 20;   // in the team, not its leader
    button.Update();
    EXPECT_EQ(button.isLeader, 0);
    EXPECT_EQ(button.isInTeam, 1);
    button.team = 1;          // another team
    button.Update();
    EXPECT_EQ(button.isInTeam, 0);
    DrawButton();
    // The 00 icon is drawn for each row with team marks switched on; the 01 icon is added only for
    // a member of the team.
    EXPECT_TRUE(canvas.Has("image", "Common_SelectIcon_00.hip"));
    EXPECT_FALSE(canvas.Has("image", "Common_SelectIcon_01.hip"));
    // With both switches off, Update reports 0 even though 13 leads team 2, so these fields do not
    // tell the membership of a button that shows no marks.
    button.showLeader = button.showTeamMarks = 0;
    button.team = 2;
    button.character = 13;
    button.Update();
    EXPECT_EQ(button.isLeader, 0);
    EXPECT_EQ(button.isInTeam, 0);
    DrawButton();
    EXPECT_FALSE(canvas.Has("image", "Common_SelectIcon_00.hip"));
    EXPECT_FALSE(canvas.Has("image", "Customize_LEADER_00.hip"));
}

TEST_F(CharaButtonTest, ASelectedListRowDrawsItsLayoutWithTheListFlags)
{
    // The button's team is left as constructed; the leader mark below appears because that is team
    // 0.
    teams.members[0][0] = 13;
    button.listFlags = 1;
    button.showLeader = button.showTeamMarks = 1;
    button.selected = 1;
    button.Update();   // the first pop frame: the frame at 522 x 120
    DrawButton();
    const uint32_t flags = Button::kListDrawFlags;
    EXPECT_EQ(flags, 0x10205u);
    // Offsets are from the button's origin in design pixels, then a depth added to kDepth. The
    // name, the face and both team icons share depth 0, so their place in the drawing order
    // matters too.
    const std::vector<LayoutRow> rows = {
        {"slice", "Common_BattleButton_00.hip", -22, -9, 0.04f},
        {"image", "Common_BattlePattern_00.hip", 222, -6, 0.03f},
        {"slice", "Common_BattleButton_01.hip", -22, -9, 0.02f},
        {"image", "Common_BattlePattern_01.hip", 222, -6, 0.01f},
        {"text", "CharaSelect_NameC13", 75, 40, 0.0f, Button::kNameColour},
        {"image", "cmn_icon_a_c13.hip", 0, 9, 0.0f},
        {"image", "Common_SelectIcon_00.hip", 421.2f, -1.8f, 0.0f, kWhite, true},
        {"image", "Common_SelectIcon_01.hip", 421.2f, -1.8f, 0.0f, kWhite, true},
        {"image", "Customize_LEADER_00.hip", 40.4f, -20.6f, -0.1f, kWhite, true},
    };
    ExpectLayout(canvas, rows, kX, kY, flags);
    std::vector<std::string> order;
    for (const LayoutRow& r : rows)
        order.push_back(std::string(r.kind) + " " + r.name);
    // The highlight frame is kept out of the table because its position depends on the animation.
    // Comparing the whole list of names also catches an extra draw.
    order.push_back("slice Common_SelectFrame.hip");
    EXPECT_EQ(canvas.Names(), order);
    const Drawn plate = canvas.One("slice", "Common_BattleButton_00.hip");
    EXPECT_NEAR(plate.w, 504.0f * kK, 1e-3f);
    EXPECT_NEAR(plate.h, 104.0f * kK, 1e-3f);
    EXPECT_EQ(plate.slices[0], 48.0f);
    EXPECT_EQ(plate.slices[3], 32.0f);
    EXPECT_FLOAT_EQ(canvas.One("image", "Common_BattlePattern_00.hip").scaleY, 0.75f);
    EXPECT_FLOAT_EQ(canvas.One("image", "cmn_icon_a_c13.hip").scaleX, 0.5f);
    EXPECT_EQ(canvas.One("text", "CharaSelect_NameC13").align, TextAlign::kLeft);

    // The frame grows about the centre (253, 52): its corner moves by 522 / 506 and 120 / 104.
    const Drawn frame = canvas.One("slice", "Common_SelectFrame.hip");
    const float cx = kX + 253.0f * kK, cy = kY + 52.0f * kK;
    // The frame's left edge is 276 design pixels from the centre; 276 x 522 / 506 = 284.7 puts it
    // at about -31.7 instead of -23. Its top is 61 away, and 61 x 120 / 104 = 70.4 gives about
    // -18.4.
    ExpectDraw(frame, cx - (cx - (kX - 23.0f * kK)) * (522.0f / 506.0f), cy - (cy - (kY - 9.0f * kK)) * (120.0f / 104.0f),
               kDepth - 0.05f, kWhite, true, flags, "frame");
    EXPECT_NEAR(frame.w, 522.0f * kK, 1e-3f);
    EXPECT_NEAR(frame.h, 120.0f * kK, 1e-3f);

    // A locked row: the lock in front of the plates, behind the mask only when dimmed.
    save.Lock(66);
    button.character = 66;
    button.checkLocked = 1;
    button.Update();
    DrawButton();
    ExpectDraw(canvas.One("image", "Common_LockIcon.hip"), kX + 7.0f * kK, kY + 14.0f * kK, kDepth - 0.04f, kWhite,
               true, flags, "lock");
    // Lock and mask share depth -0.04 here. A dimmed row moves the lock back to kDepth, which the
    // last check below reads.
    ExpectDraw(canvas.One("slice", "Common_SubWindowMask.hip"), kX - 16.0f * kK, kY - 2.0f * kK, kDepth - 0.04f,
               kWhite, false, flags, "mask");
    button.dimmed = 1;
    DrawButton();
    EXPECT_NEAR(canvas.One("image", "Common_LockIcon.hip").style.depth, kDepth, 1e-6f);
}

TEST_F(CharaButtonTest, TheDecideFlashShrinksTheWholeButtonAboutItsCentreAndFadesTheFrame)
{
    button.selected = 1;
    // Started before the first Update, so the new selection plays no pop and the first Update is
    // decide frame 0.
    button.highlight.StartDecide();
    for (int32_t e = 0; e <= 4; ++e)
        button.Update();   // frame 4: scale 1 - 0.05 x 4
    DrawButton();
    const float s = 0.8f, cx = kX + 253.0f * kK, cy = kY + 52.0f * kK;
    const Drawn plate = canvas.One("slice", "Common_BattleButton_00.hip");
    // The plate's corner is 275 left of the centre and 61 above it; at 0.8 that becomes 220 and
    // 48.8, so it lands at design (33, 3.2).
    EXPECT_NEAR(plate.x, cx - (cx - (kX - 22.0f * kK)) * s, 1e-3f);
    EXPECT_NEAR(plate.y, cy - (cy - (kY - 9.0f * kK)) * s, 1e-3f);
    // The width stays unscaled because the canvas gets the scale separately in sliceScaleX;
    // scaling both would shrink the plate twice.
    EXPECT_NEAR(plate.w, 504.0f * kK, 1e-3f);
    EXPECT_NEAR(plate.sliceScaleX, s, 1e-6f) << "the whole grid at the button's scale";
    const Drawn name = canvas.One("text", "CharaSelect_NameC13");
    EXPECT_NEAR(name.x, cx - (cx - (kX + 75.0f * kK)) * s, 1e-3f);
    EXPECT_NEAR(name.scaleX, s, 1e-6f);
    // The face has a scale of 0.5 of its own, so the two multiply to 0.4.
    EXPECT_NEAR(canvas.One("image", "cmn_icon_a_c13.hip").scaleX, 0.5f * s, 1e-6f);
    for (int32_t e = 5; e <= 7; ++e)
        button.Update();
    DrawButton();
    EXPECT_EQ(canvas.One("slice", "Common_SelectFrame.hip").style.colour >> 24,
              uint32_t((1.0f - 1.0f / 3.0f) * 255.0f))
        << "frame 7 fades the frame to two thirds";
    for (int32_t e = 8; e <= 10; ++e)
        button.Update();
    DrawButton();
    // At alpha 0 the frame is not drawn at all, rather than drawn fully transparent.
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip")) << "frames 10 to 12 hide it";
}

TEST_F(CharaButtonTest, TheWrapperOwnsTheButtonAndMapsTheListSlotsOntoIt)
{
    game_FerroluneMenuCharaButtonScrollWrap wrap;
    EXPECT_NEAR(wrap.height, 140.0f * kK, 1e-4f);
    EXPECT_EQ(wrap.maskValue, 5);
    EXPECT_EQ(wrap.selectable, 1);
    // Construction sets only the slot's values; the button exists from Initialize to Release.
    EXPECT_EQ(wrap.GetButton(), nullptr);
    wrap.Initialize();
    ASSERT_NE(wrap.GetButton(), nullptr);
    // The wrapper owns this button, so the reference may be used only until Release below.
    Button& b = *wrap.GetButton();
    EXPECT_EQ(b.listFlags, 1);
    b.character = 13;

    wrap.Draw(kX, kY, kDepth, kLayer);
    // The wrapper insets the button by (32, 20) in its slot. With the plate's own offset of (-22,
    // -9) the corner lands at (10, 11).
    EXPECT_NEAR(canvas.One("slice", "Common_BattleButton_00.hip").x, kX + (32.0f - 22.0f) * kK, 1e-3f);
    EXPECT_NEAR(canvas.One("slice", "Common_BattleButton_00.hip").y, kY + (20.0f - 9.0f) * kK, 1e-3f);

    wrap.SetSelect(true);
    EXPECT_EQ(b.selected, 1);
    // On this wrapper the enabled slot hides the highlight frame; it does not switch the button
    // on.
    wrap.SetEnabled(true);
    EXPECT_EQ(b.frameHidden, 1);
    // SetValue writes the dimming while GetValue below reads the decided flag, so the pair does
    // not give back what was set.
    wrap.SetValue(1);
    EXPECT_EQ(b.dimmed, 1);

    EXPECT_EQ(wrap.IsDecidable(), 0);
    // OnCancel is the slot that starts the decide animation here, and IsDecidable answers 1 for as
    // long as it plays.
    wrap.OnCancel();
    int32_t decidedOn = 0;
    for (int32_t update = 1; update <= 14; ++update) {
        // Asked before the update, so it is still 1 before update 13, the one that ends the
        // animation, and 0 before update 14.
        EXPECT_EQ(wrap.IsDecidable(), update <= 13 ? 1 : 0) << "before update " << update;
        wrap.Update();
        // The fourteenth pass is there to show that the flag is gone again: a second raise would
        // find decidedOn already set.
        if (wrap.GetValue()) {
            EXPECT_EQ(decidedOn, 0) << "decided twice";
            decidedOn = update;
        }
    }
    EXPECT_EQ(decidedOn, 13);
    wrap.Release();
    EXPECT_EQ(wrap.GetButton(), nullptr);
    // Update and GetValue must both cope with the missing button; the value is then 0.
    wrap.Update();   // nothing left to run
    EXPECT_EQ(wrap.GetValue(), 0);
}

} // namespace
