// The local match controller on the headless pads with four real panels and fourteen
// buttons: joining, deciding, pad 0 setting up the computer teams, cancelling, the taken
// teams, pads plugged in and out, the 3-frame wait and the random button; and the panel's
// own pages (the grade menu with Crazy on top).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/TeamSelect/game_MatchController.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TeamSelectTestSupport.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using Panel = game_TeamPanel;

// Plays the local team select through pad presses and reads the outcome from panels, buttons and
// controller. A test calls Press, or Step where single frames matter; Step feeds the pads, lets
// the panels handle their own pages and then updates the controller, which moves panels between
// open, choosing and decided. That order matters, since panels and controller react to the same
// keys in one frame. Pad 0 is special: once its own panel is decided, it goes on to steer the
// computer teams, so many tests start with two decides from it.
constexpr uint16_t kDecide = pi::kPadA, kCancel = pi::kPadB;

class LocalMatchControllerTest : public teamselect_test::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // The widgets are attached after the base fixture is up and released before it goes down,
        // so the two steps nest.
        widgets.Make(controller, false);
    }
    void TearDown() override
    {
        widgets.Release(controller);
        ControllerFixture::TearDown();
    }

    // One frame as the screen runs it: the pads, the panels' pages, then the controller.
    void Step(std::initializer_list<std::pair<int32_t, uint16_t>> held = {})
    {
        // Plugged pads are first set to no keys, which releases whatever was held in the frame
        // before and makes a repeated key a fresh press. An unplugged pad is skipped, because
        // feeding it would connect it again.
        for (int32_t p = 0; p < 4; ++p)
            if (plugged[p])
                Pad(p, 0);
        for (const auto& [pad, buttonsHeld] : held)
            Pad(pad, buttonsHeld);
        Frame();
        for (auto& panel : panels)
            panel->UpdateInput();
        controller.Update();
    }
    // A press and enough quiet frames for the wait to pass.
    void Press(int32_t pad, uint16_t key)
    {
        // Takes five frames in all, one with the key and four without, so the next Press falls
        // outside the controller's wait.
        Step({{pad, key}});
        for (int32_t f = 0; f < 4; ++f)
            Step();
    }
    int32_t State(int32_t i) const { return panels[i]->GetState(); }

    // Tells Step which pads to feed. A test that unplugs a pad must clear its flag as well as
    // remove the headless pad.
    bool plugged[4] = {true, true, true, true};
    teamselect_test::ControllerWidgets widgets;
    // The panels and buttons are references into widgets, which is why widgets is declared before
    // them.
    std::unique_ptr<Panel> (&panels)[4] = widgets.panels;
    std::unique_ptr<game_TeamButton> (&buttons)[14] = widgets.buttons;
    game_LocalMatchController controller;
};

TEST_F(LocalMatchControllerTest, PadZerosDecisionSetsUpTheOthersAsComputerTeams)
{
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateOpen) << i;
    // Leaving the screen is possible while all four panels are open; the join below already ends
    // that.
    EXPECT_TRUE(controller.CanReturn());
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_FALSE(controller.CanReturn());
    EXPECT_EQ(panels[0]->GetMember(0), 0) << "panel 0's default team is team 0";
    EXPECT_TRUE(buttons[0]->IsCursorOn(0));
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    EXPECT_TRUE(buttons[0]->IsChosen(0));
    // Deciding lets go of the pad, which frees pad 0 to own panel 1 as well.
    EXPECT_EQ(panels[0]->GetOwnerPad(), -1);
    // Panel 1 nobody joined: pad 0's computer team with its default team (button 2, team 2).
    ASSERT_EQ(State(1), Panel::kStateChoosing);
    EXPECT_TRUE(panels[1]->IsCpu());
    EXPECT_EQ(panels[1]->GetOwnerPad(), 0);
    EXPECT_EQ(panels[1]->GetMember(0), 2);
    EXPECT_FALSE(buttons[0]->IsAvailable()) << "team 0 is taken";
}

TEST_F(LocalMatchControllerTest, ComputerTeamsGetTheirGradesAndAllDecide)
{
    // The first decide joins panel 0 and the second settles its team, after which pad 0 is
    // steering panel 1.
    Press(0, kDecide);
    Press(0, kDecide);
    // Panel 1 (computer, team 2): decide opens the grade menu, Crazy on top.
    ASSERT_TRUE(panels[1]->IsCpu());
    Press(0, kDecide);
    ASSERT_EQ(panels[1]->GetSubState(), Panel::kSubGradeMenu);
    EXPECT_EQ(panels[1]->GetGradeCursorItem(), 1) << "the saved default grade";
    // The cursor climbs from item 1 to 2 and then 3; a third press up must leave it at 3.
    Press(0, pi::kPadDpadUp);
    Press(0, pi::kPadDpadUp);
    EXPECT_EQ(panels[1]->GetGradeCursorItem(), 3) << "Crazy is the top button";
    Press(0, pi::kPadDpadUp);
    EXPECT_EQ(panels[1]->GetGradeCursorItem(), 3) << "the grade cursor does not wrap";
    Press(0, kDecide);
    EXPECT_EQ(panels[1]->GetCpuGrade(), 3);
    ASSERT_EQ(State(1), Panel::kStateDecided);
    // Panels 2 and 3 follow; Weak and Strong.
    ASSERT_EQ(State(2), Panel::kStateChoosing);
    // The menu opens on item 1 again, not on the 3 chosen for panel 1. One step down therefore
    // gives grade 0 here, and one step up gives grade 2 for panel 3.
    Press(0, kDecide);
    Press(0, pi::kPadDpadDown);
    Press(0, kDecide);
    EXPECT_EQ(panels[2]->GetCpuGrade(), 0);
    ASSERT_EQ(State(3), Panel::kStateChoosing);
    Press(0, kDecide);
    Press(0, pi::kPadDpadUp);
    Press(0, kDecide);
    EXPECT_EQ(panels[3]->GetCpuGrade(), 2);
    EXPECT_TRUE(controller.IsAllDecided());
}

TEST_F(LocalMatchControllerTest, CancelOnAComputerTeamReopensTheHighestOtherOrPanelZero)
{
    Press(0, kDecide);
    Press(0, kDecide);
    ASSERT_EQ(State(1), Panel::kStateChoosing);
    // Panel 0 is the only decided panel at this point, so it is the one reopened, and it regains
    // its owner pad and cursor.
    Press(0, kCancel);
    EXPECT_EQ(State(1), Panel::kStateOpen) << "the computer team goes back to open";
    EXPECT_EQ(State(0), Panel::kStateChoosing) << "panel 0 reopened for pad 0";
    EXPECT_EQ(panels[0]->GetOwnerPad(), 0);
    EXPECT_TRUE(buttons[0]->IsCursorOn(0));
    EXPECT_FALSE(buttons[0]->IsChosen(0));
}

TEST_F(LocalMatchControllerTest, ATakenBuiltinTeamBlocksDecideUnlessShared)
{
    // Pad 1 joins and decides its own panel, so team 2 is taken by a player and not by a computer
    // team.
    Press(1, kDecide);
    ASSERT_EQ(State(1), Panel::kStateChoosing);
    Press(1, kDecide);
    ASSERT_EQ(State(1), Panel::kStateDecided) << "team 2";
    Press(2, kDecide);
    ASSERT_EQ(State(2), Panel::kStateChoosing);
    // Panel 2 moves onto team 2's button (button 2): the decide does nothing.
    Press(2, pi::kPadDpadDown);
    EXPECT_EQ(controller.Data().group->GetCursorButton(2), 3);
    Press(2, pi::kPadDpadLeft);
    EXPECT_EQ(controller.Data().group->GetCursorButton(2), 2);
    // The block is already reported while the cursor rests on the taken team, before decide is
    // pressed.
    EXPECT_TRUE(panels[2]->IsDecideBlocked());
    Press(2, kDecide);
    EXPECT_EQ(State(2), Panel::kStateChoosing);
    // The cursor has not moved since the refused decide, so this word alone makes the difference
    // to the next press.
    GetSystemData()->option211904 = 1;
    Press(2, kDecide);
    EXPECT_EQ(State(2), Panel::kStateDecided) << "the shared-team word lets it through";
}

TEST_F(LocalMatchControllerTest, KeysWaitThreeFramesAfterAChange)
{
    // Uses Step because the quiet frames in Press would hide the wait. Counting the join as frame
    // 0, the decide in frame 2 is ignored and the one in frame 5 is taken.
    Step({{3, kDecide}});
    ASSERT_EQ(State(3), Panel::kStateChoosing);
    Step();
    Step({{3, kDecide}});
    EXPECT_EQ(State(3), Panel::kStateChoosing) << "the second frame after the join is ignored";
    Step();
    Step();
    Step({{3, kDecide}});
    EXPECT_EQ(State(3), Panel::kStateDecided);
}

TEST_F(LocalMatchControllerTest, PluggingAPadInHandsItThePanel)
{
    // Panel 0 takes two decides and panel 1 another two, which leaves panel 2 as the computer team
    // in pad 0's hands.
    Press(0, kDecide);
    Press(0, kDecide);
    Press(0, kDecide);   // panel 1's grade menu
    Press(0, kDecide);   // panel 1 decided
    ASSERT_EQ(State(2), Panel::kStateChoosing);
    ASSERT_TRUE(panels[2]->IsCpu());
    // Pad 2 unplugged and plugged in again: panel 2 is its own, back to choosing.
    plugged[2] = false;
    // The flag is cleared first so that the next Step does not feed the pad. That Step lets the
    // controller run a frame without pad 2, so its return counts as plugging in.
    pi::RemoveHeadlessPad(2);
    Step();
    plugged[2] = true;
    Step();
    EXPECT_EQ(State(2), Panel::kStateChoosing);
    EXPECT_FALSE(panels[2]->IsCpu());
    EXPECT_EQ(panels[2]->GetOwnerPad(), 2);
}

TEST_F(LocalMatchControllerTest, UnpluggingMakesADecidedPanelOpenAgain)
{
    // Pad 3 settles its own panel on button 3, so both the chosen mark and the cursor have to
    // vanish from that button.
    Press(3, kDecide);
    Press(3, kDecide);
    ASSERT_EQ(State(3), Panel::kStateDecided);
    plugged[3] = false;
    pi::RemoveHeadlessPad(3);
    Step();
    EXPECT_EQ(State(3), Panel::kStateOpen);
    EXPECT_FALSE(buttons[3]->IsChosen(3));
    EXPECT_FALSE(buttons[3]->IsCursorOn(3));
}

TEST_F(LocalMatchControllerTest, TheRandomButtonPicksAnAvailableTeamAndMovesTheCursorThere)
{
    test_support::ScopedEnv seed("FERROLUNE_SEED", "3");
    // Panel 1 has to be decided before the draw, so that there is a taken team for it to avoid.
    Press(1, kDecide);
    Press(1, kDecide);   // team 2 taken by panel 1
    Press(0, kDecide);
    Press(0, pi::kPadDpadUp);
    ASSERT_EQ(controller.Data().group->GetCursorButton(0), game_TeamButtonGroup::kRandomButton);
    EXPECT_TRUE(panels[0]->IsRandom());
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    // Read after the decide, because the draw moves the cursor from the random button to the drawn
    // team. The checks below hold for whichever free team comes up.
    const int32_t button = controller.Data().group->GetCursorButton(0);
    ASSERT_NE(button, game_TeamButtonGroup::kRandomButton);
    EXPECT_NE(button, 2) << "the taken team is never drawn";
    EXPECT_TRUE(buttons[button]->IsChosen(0));
    EXPECT_FALSE(panels[0]->IsRandom());
    // The button number also serves as the index into the team table here, so the panel's first
    // member must match that team's.
    EXPECT_EQ(panels[0]->GetMember(0), TeamNameTable::GetInstance()->GetTeam(button)->members[0]);
}

} // namespace

namespace {

const char* ArrowClip(Panel& panel)
{
    // Falls back to a printable text when no clip is running, so a failed comparison shows a
    // readable value.
    const auto* clip = panel.Arrow().GetCurrentClip();
    return clip ? clip->name : "(none)";
}

TEST_F(LocalMatchControllerTest, ThePanelsPagesFollowDetailTabAndCancel)
{
    Press(0, kDecide);
    Panel& panel = *panels[0];
    ASSERT_EQ(panel.GetSubState(), Panel::kSubOverview);
    // Detail leads from the overview to the leader ability page, and the shoulder key goes on to
    // the member page.
    Press(0, pi::kPadX);   // detail
    ASSERT_EQ(panel.GetSubState(), Panel::kSubLeaderAbility);
    EXPECT_TRUE(panel.IsArrowVisible());
    Press(0, pi::kPadRightShoulder);   // tab
    ASSERT_EQ(panel.GetSubState(), Panel::kSubMemberInfo);
    // The member cursor: left from member 0 wraps on a fresh press and kicks the arrow left.
    Press(0, pi::kPadDpadLeft);
    EXPECT_EQ(panel.GetShownMember(), 4);
    EXPECT_STREQ(ArrowClip(panel), "left");
    Press(0, pi::kPadDpadRight);
    EXPECT_EQ(panel.GetShownMember(), 0);
    EXPECT_STREQ(ArrowClip(panel), "right") << "4 to 0 is a move to the right";
    // Skill cursor, detail and back.
    Press(0, pi::kPadX);
    ASSERT_EQ(panel.GetSubState(), Panel::kSubSkillCursor);
    EXPECT_TRUE(panel.Skills().HasFocus());
    EXPECT_FALSE(panel.IsArrowVisible());
    // The detail page brings the arrow back with its wide clips, after the skill cursor page had
    // hidden it.
    Press(0, kDecide);
    ASSERT_EQ(panel.GetSubState(), Panel::kSubSkillDetail);
    EXPECT_STREQ(ArrowClip(panel), "wide_loop");
    // The expected id is built from the skill under the cursor, so the check does not depend on
    // which skill the team has.
    EXPECT_STREQ(panel.GetSkillDetailId(), (std::string(panel.Skills().GetCurrent()->GetTextId()) + "_Detail").c_str());
    Press(0, pi::kPadDpadRight);
    EXPECT_STREQ(ArrowClip(panel), "wide_right");
    EXPECT_EQ(panel.Skills().GetRow(), game_SkillButtonGroup::kRowBasket) << "the next skill";
    // Each cancel goes up one level: skill detail, skill cursor, member page, overview. The leader
    // ability page is not visited on the way back.
    Press(0, kCancel);
    EXPECT_EQ(panel.GetSubState(), Panel::kSubSkillCursor);
    Press(0, kCancel);
    EXPECT_EQ(panel.GetSubState(), Panel::kSubMemberInfo);
    Press(0, kCancel);
    EXPECT_EQ(panel.GetSubState(), Panel::kSubOverview);
    EXPECT_FALSE(panel.IsArrowVisible());
    EXPECT_EQ(State(0), Panel::kStateChoosing) << "cancelling a page does not leave the panel";

    // A new team name puts the member cursor back on the leader quietly.
    Press(0, pi::kPadX);
    // Returns to the member page and moves to member 1, since the return to member 0 would
    // otherwise prove nothing.
    Press(0, pi::kPadRightShoulder);
    Press(0, pi::kPadDpadRight);
    ASSERT_EQ(panel.GetShownMember(), 1);
    panel.SetTeamName(u"Other");
    EXPECT_EQ(panel.GetShownMember(), 0);
}

TEST_F(LocalMatchControllerTest, RandomTeamsHideTheirPagesButComputersStillPickAGrade)
{
    Press(0, kDecide);
    Press(0, pi::kPadDpadUp);
    ASSERT_TRUE(panels[0]->IsRandom());
    Press(0, pi::kPadX);
    EXPECT_EQ(panels[0]->GetSubState(), Panel::kSubOverview) << "no pages for a random team";
    // Turns the same random panel into a computer team, so decide now opens the grade menu even
    // though detail did nothing.
    panels[0]->SetCpu(true);
    Press(0, kDecide);
    EXPECT_EQ(panels[0]->GetSubState(), Panel::kSubGradeMenu);
    // Cancel closes the grade menu and holds the pad.
    Step({{0, kCancel}});
    EXPECT_EQ(panels[0]->GetSubState(), Panel::kSubOverview);
    // Checked right after a single Step; the quiet frames of Press would have used up the wait by
    // now.
    EXPECT_GT(controller.Data().inputWait[0], 0);
}

} // namespace
