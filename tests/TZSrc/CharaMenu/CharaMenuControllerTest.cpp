// The character menu's flow on a scripted host: how a visit opens (tutorial, top menu, the
// club room's team), the scene nodes and footer guides of each state, the input gate
// condition by condition, a request waiting for an animation, the cursors' edge rule,
// member removal, the back and confirm questions, the club-room team, the name entry and
// its check, what a save writes back and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CharaMenuControllerTestSupport.h"

namespace {

using namespace charamenu_test;
using C = CharaMenuController;

class CharaMenuControllerTest : public MenuFixture {
protected:
    // Team 0 saved full, its member in `slot` removed, back in team select.
    void RemoveFromTeam0(int32_t slot)
    {
        // The team is saved before the screen is built, because building loads the saved block
        // into the working copy that the menu edits.
        SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
        menu.BuildScreen();
        OpenMemberEdit(0);
        // Member editing starts on slot 0, so this many presses to the right bring the cursor to
        // the wanted slot.
        for (int32_t i = 0; i < slot; ++i)
            Frame({C::kKeyRight});
        Frame({C::kKeyRemove});
        // Leaving member editing asks nothing; the edit stays in the working copy, and the
        // question comes only on the way out of team select.
        Frame({C::kKeyBack});
        RunTo(C::kStateTeamSelect);
    }
    // The same, then back: the back question.
    void AskBackAfterRemoving(int32_t slot)
    {
        RemoveFromTeam0(slot);
        Frame({C::kKeyBack});
        RunTo(C::kStateBackQuestion);
    }
};

TEST_F(CharaMenuControllerTest, AFirstVisitShowsTheTutorialOverTheTopMenuThenGreetsOnce)
{
    // With no flag set the tutorial counts as unseen. The second half of the test sets
    // kTutorialMask and expects the menu to skip it.
    host.flags = 0;
    menu.BuildScreen();
    EXPECT_EQ(menu.state, C::kStateTutorial);
    EXPECT_TRUE(host.tutorialActive);
    EXPECT_NE(host.ObjectNamed("TopMenu"), 0);
    for (const char* node : {"BG", "Header", "Footer", "UserResource", "Tutorial"})
        EXPECT_NE(host.ObjectNamed(node), 0) << node;
    // Passing frames must not end the tutorial: the state changes only after the host reports it
    // as no longer active.
    Frame();
    Frame();
    EXPECT_EQ(menu.state, C::kStateTutorial);
    host.tutorialActive = false;
    RunTo(C::kStateTopMenu);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_ReturnMainMenu:2", "GB_Decide:0"}));
    EXPECT_TRUE(host.guideVisible);
    EXPECT_EQ(std::count(host.speech.begin(), host.speech.end(), "GC_FerroluneMenu_Default"), 1);

    // A seen tutorial: straight to the top menu.
    menu.ReleaseScreen();
    host.flags = C::kTutorialMask;
    host.tutorialActive = false;
    menu.BuildScreen();
    EXPECT_EQ(menu.state, C::kStateTopMenu);
}

TEST_F(CharaMenuControllerTest, TheGreetingWaitsForTheFade)
{
    // The greeting is held back while the fade runs, and then has to come in the first frame after
    // it, not be lost.
    host.fadeFinished = false;
    menu.BuildScreen();
    Frame();
    EXPECT_TRUE(host.speech.empty());
    host.fadeFinished = true;
    Frame();
    EXPECT_EQ(host.speech, (std::vector<std::string>{"GC_FerroluneMenu_Default"}));
}

TEST_F(CharaMenuControllerTest, OpenedFromTheClubRoomItEditsThatTeamAndNeverGreets)
{
    // The team has three members, and 127 fills the two empty slots.
    SetTeam(2, {5, 6, 7, 127, 127}, u"Two");
    OpenAtTeam(1, 2);
    menu.BuildScreen();
    EXPECT_EQ(menu.state, C::kStateMemberEdit);
    EXPECT_EQ(menu.team, 2);
    EXPECT_EQ(host.header, (std::vector<std::string>{"HeaderText_01", "Customize_HeaderSubText_00.hip"}));
    EXPECT_EQ(host.ObjectNamed("TopMenu"), 0);
    EXPECT_NE(host.ObjectNamed("CustomTeam"), 0);
    // Only the team brought from the club room can be worked on, so its button is selected and the
    // other four are dimmed.
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu.teamButtons[i].selected, i == 2 ? 1 : 0);
        EXPECT_EQ(menu.teamButtons[i].dimmed, i == 2 ? 0 : 1);
        EXPECT_EQ(menu.teamButtons[i].changed, 0);
    }
    EXPECT_EQ(menu.teamButtons[2].frameHidden, 1);
    EXPECT_EQ(menu.confirmButton.disabled, 1);
    EXPECT_EQ(menu.teamView.team, 2);
    EXPECT_EQ(menu.work.members[2][1], 6) << "the saved block is loaded";
    Frame();
    // A second frame is run so that a greeting which came late would also be noticed.
    Frame();
    EXPECT_TRUE(host.speech.empty());
    // The first slot holds character 5, so the skill detail guide is there. The back key is
    // labelled GB_ChangeFinish on this path, where a visit through the top menu shows GB_Return.
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_SkillDetail:18", "GB_Remove:12", "GB_ChangeFinish:2",
                                                     "GB_Change:0"}));
}

TEST_F(CharaMenuControllerTest, AClubRoomTeamOutsideTheFiveOpensTheTopMenu)
{
    // Valid teams are 0 to 4. The values just outside both ends and one far beyond must drop the
    // club-room mode altogether, not be clamped to a team.
    for (int32_t t : {-1, 5, 99}) {
        SCOPED_TRACE(t);
        OpenAtTeam(1, t);
        menu.BuildScreen();
        EXPECT_EQ(menu.state, C::kStateTopMenu);
        EXPECT_EQ(menu.fromClubRoom, 0);
        menu.ReleaseScreen();
    }
}

TEST_F(CharaMenuControllerTest, EachStateAttachesItsNodesAndShowsItsGuides)
{
    // The whole team is set to 127, so the later check of the guides meets an empty slot.
    SetTeam(0, {127, 127, 127, 127, 127}, u"");
    menu.BuildScreen();
    Frame();
    EXPECT_NE(host.ObjectNamed("TopMenu"), 0);
    EXPECT_EQ(host.ObjectNamed("CustomTeam"), 0);
    EXPECT_EQ(host.resourceUnits[0], false);

    OpenTeamSelect();
    EXPECT_EQ(host.ObjectNamed("TopMenu"), 0);
    EXPECT_NE(host.ObjectNamed("CustomTeam"), 0);
    // The node table and the host must agree: entry 4 holds the very object the host knows as
    // CustomTeam. Entry 3 is the top menu's node.
    EXPECT_EQ(menu.GetNode(4), host.ObjectNamed("CustomTeam"));
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Return:2", "GB_Decide:0"}));
    EXPECT_FALSE(host.guideVisible);
    // Team select adds its sub text image to the header, and going back to the top menu must take
    // it off again, as the size check at the end shows.
    EXPECT_EQ(host.header.back(), "Customize_HeaderSubText_00.hip");

    Frame({C::kKeyDecide});
    RunTo(C::kStateMemberEdit);
    Frame();
    EXPECT_NE(host.ObjectNamed("CustomTeam"), 0) << "team select to member editing keeps the node";
    // Team 0 of a fresh record is empty: no skill detail guide.
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Remove:12", "GB_Return:2", "GB_Change:0"}));

    Frame({C::kKeyBack});
    RunTo(C::kStateTeamSelect);
    Frame({C::kKeyBack});
    RunTo(C::kStateTopMenu);
    EXPECT_NE(host.ObjectNamed("TopMenu"), 0);
    EXPECT_EQ(host.ObjectNamed("CustomTeam"), 0);
    EXPECT_EQ(host.header.size(), 1u) << "the header popped its image";
    EXPECT_EQ(host.speech.back(), "GC_FerroluneMenu_0");
}

TEST_F(CharaMenuControllerTest, AMissingNodeStaysZero)
{
    // The host does not know this one node. Its entry stays 0, and the other nodes are still
    // attached.
    host.missingNodes = {"TopMenu"};
    menu.BuildScreen();
    EXPECT_EQ(menu.GetNode(3), 0);
    EXPECT_NE(menu.GetNode(0), 0);
}

TEST_F(CharaMenuControllerTest, ASkillDetailGuideShowsOnlyForAFilledSlot)
{
    // Slot 0 is filled and slot 1 is empty, so one press to the right has to take the guide away
    // without a change of state.
    SetTeam(1, {5, 127, 127, 127, 127}, u"One");
    menu.BuildScreen();
    OpenMemberEdit(1);
    Frame();
    EXPECT_EQ(host.footer.front(), "GB_SkillDetail:18");
    Frame({C::kKeyRight});
    EXPECT_EQ(host.footer.front(), "GB_Remove:12");
}

TEST_F(CharaMenuControllerTest, InputIsTakenOnlyWhenNothingElseHoldsIt)
{
    menu.BuildScreen();
    Frame();
    // The menu must accept input before the cases begin; otherwise a refusal below would not prove
    // that the case's own condition caused it.
    ASSERT_TRUE(menu.CanAcceptInput());
    // Each case raises one condition and takes it back. The lambdas capture nothing, so they can
    // be stored as plain function pointers and get the menu and the host as arguments.
    struct Case {
        const char* name;
        void (*set)(CharaMenuController&, ScriptedMenuHost&);
        void (*clear)(CharaMenuController&, ScriptedMenuHost&);
    };
    const Case cases[] = {
        {"an animation", [](C& m, ScriptedMenuHost&) { m.busy = 1; }, [](C& m, ScriptedMenuHost&) { m.busy = 0; }},
        {"a popup delay", [](C& m, ScriptedMenuHost&) { m.popupDelay = 3; },
         [](C& m, ScriptedMenuHost&) { m.popupDelay = 0; }},
        {"the fade", [](C&, ScriptedMenuHost& h) { h.fadeFinished = false; },
         [](C&, ScriptedMenuHost& h) { h.fadeFinished = true; }},
        {"a popup", [](C& m, ScriptedMenuHost& h) { m.currentPopup = h.showing = CharaMenuHost::kPopupYesNo; },
         [](C& m, ScriptedMenuHost& h) { m.currentPopup = h.showing = CharaMenuHost::kPopupNone; }},
        {"the flow busy", [](C&, ScriptedMenuHost& h) { h.flowBusy = true; },
         [](C&, ScriptedMenuHost& h) { h.flowBusy = false; }},
        {"flow step 118", [](C&, ScriptedMenuHost& h) { h.flowStep = 118; },
         [](C&, ScriptedMenuHost& h) { h.flowStep = 0; }},
        {"flow step 119", [](C&, ScriptedMenuHost& h) { h.flowStep = 119; },
         [](C&, ScriptedMenuHost& h) { h.flowStep = 0; }},
        {"a name check", [](C& m, ScriptedMenuHost&) { m.nameCheckState = C::kCheckRequested; },
         [](C& m, ScriptedMenuHost&) { m.nameCheckState = C::kCheckIdle; }},
        {"the keyboard", [](C&, ScriptedMenuHost& h) { h.keyboardShowing = true; },
         [](C&, ScriptedMenuHost& h) { h.keyboardShowing = false; }},
    };
    // Input is checked again after each clear, so that no condition leaks into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(menu, host);
        EXPECT_FALSE(menu.CanAcceptInput());
        c.clear(menu, host);
        EXPECT_TRUE(menu.CanAcceptInput());
    }
    // A popup that is not showing any more does not hold the input; neither does a keyboard
    // service that is absent.
    menu.currentPopup = CharaMenuHost::kPopupYesNo;
    // The menu still remembers a popup here but the host shows none, so the remembered value alone
    // must not lock the menu.
    EXPECT_TRUE(menu.CanAcceptInput());
    menu.currentPopup = CharaMenuHost::kPopupNone;
    // The showing flag is raised on purpose: it must be ignored while the keyboard service is
    // absent.
    host.keyboard = false;
    host.keyboardShowing = true;
    EXPECT_TRUE(menu.CanAcceptInput());
}

TEST_F(CharaMenuControllerTest, AStateRequestedDuringAnAnimationIsEnteredTheFrameAfterItEnds)
{
    menu.BuildScreen();
    Frame();
    Frame({C::kKeyDecide});
    // The count starts at 1 for the frame of the press itself, and the limit of 40 keeps an
    // animation that never ends from hanging the test.
    int32_t frames = 1;
    while (menu.busy) {
        EXPECT_EQ(menu.state, C::kStateTopMenu);
        Frame();
        ++frames;
        ASSERT_LT(frames, 40);
    }
    // The request is kept aside while the animation runs and is not acted on in the frame that
    // ends it; the next frame enters the state.
    EXPECT_EQ(menu.state, C::kStateTopMenu) << "the decide frame only requests";
    EXPECT_EQ(menu.requestedState, C::kStateTeamSelect);
    Frame();
    EXPECT_EQ(menu.state, C::kStateTeamSelect);
    EXPECT_EQ(host.sounds.front(), "se000.wav");
}

TEST_F(CharaMenuControllerTest, ARepeatStopsAtTheEdgeAndOnlyAFreshPressWraps)
{
    menu.BuildScreen();
    OpenTeamSelect();
    // Repeats are held apart from fresh presses and last until they are cleared, which is why the
    // test empties them before each fresh press.
    host.repeats = {C::kKeyUp};
    Frame();
    EXPECT_EQ(menu.team, 0) << "a repeat does not wrap";
    host.repeats.clear();
    Frame({C::kKeyUp});
    // The cursor has six places: 0 to 4 are the teams and 5 is the confirm button.
    EXPECT_EQ(menu.team, 5) << "a fresh press wraps to the confirm button";
    // The same rule holds at the lower end: from 5 a repeated down press stays at 5 instead of
    // wrapping to 0.
    host.repeats = {C::kKeyDown};
    Frame();
    EXPECT_EQ(menu.team, 5);
    host.repeats = {C::kKeyUp};
    Frame();
    EXPECT_EQ(menu.team, 4) << "away from the edge a repeat moves";
    host.repeats.clear();

    // The top menu's two entries and their speech.
    menu.ReleaseScreen();
    // Building again puts the cursor back on the first entry, so the top menu part starts from a
    // known place.
    menu.BuildScreen();
    Frame();
    Frame({C::kKeyDown});
    EXPECT_EQ(menu.topCursor, 1);
    EXPECT_EQ(host.speech.back(), "GC_FerroluneMenu_1");
    host.repeats = {C::kKeyDown};
    Frame();
    EXPECT_EQ(menu.topCursor, 1);
    host.repeats.clear();
    Frame({C::kKeyDown});
    EXPECT_EQ(menu.topCursor, 0);
}

TEST_F(CharaMenuControllerTest, RemovingAMemberClosesUpTheTeam)
{
    struct Case {
        std::vector<int32_t> before;
        int32_t slot;
        std::vector<int32_t> after;
    };
    // The members behind the removed slot move up in their order and 127 fills the end. Older gaps
    // close as well: taking slot 1 out of 1, 2, 127, 6, 127 leaves 1 and 6 in front. Removing from
    // a slot that is already empty still closes the gaps, so the lone 8 moves to the front.
    const Case cases[] = {
        {{1, 2, 5, 6, 7}, 1, {1, 5, 6, 7, 127}},
        {{1, 2, 127, 6, 127}, 1, {1, 6, 127, 127, 127}},
        {{1, 2, 5, 6, 7}, 0, {2, 5, 6, 7, 127}},
        {{1, 2, 5, 6, 7}, 4, {1, 2, 5, 6, 127}},
        {{127, 127, 127, 127, 8}, 0, {8, 127, 127, 127, 127}},
        {{127, 127, 127, 127, 127}, 2, {127, 127, 127, 127, 127}},
    };
    for (const Case& c : cases) {
        // The cases write straight to the working copy and call RemoveMember directly, so no
        // screen has to be built.
        for (int32_t i = 0; i < 5; ++i)
            menu.work.members[3][i] = c.before[size_t(i)];
        menu.RemoveMember(3, c.slot);
        EXPECT_EQ(std::vector<int32_t>(menu.work.members[3], menu.work.members[3] + 5), c.after) << c.slot;
    }
}

TEST_F(CharaMenuControllerTest, RemoveInMemberEditingChangesTheWorkingCopyOnly)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenMemberEdit(0);
    Frame({C::kKeyRight});
    Frame({C::kKeyRemove});
    // Member 2 is gone from the working copy and 5 has moved into its slot, while the save still
    // holds 2. The last slot of the view has become empty.
    EXPECT_EQ(menu.work.members[0][1], 5);
    EXPECT_EQ(SaveRecordGuard::Record()->userTeams.members[0][1], 2);
    EXPECT_EQ(menu.teamButtons[0].changed, 1);
    EXPECT_EQ(menu.teamView.slots[4].empty, 1);
}

TEST_F(CharaMenuControllerTest, BackAsksOnlyWhenSomethingChanged)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    // Nothing has been edited on this first pass, so back must lead to the top menu without a
    // popup.
    OpenTeamSelect();
    Frame({C::kKeyBack});
    RunTo(C::kStateTopMenu);
    EXPECT_TRUE(host.popups.empty());

    OpenMemberEdit(0);
    Frame({C::kKeyRemove});
    Frame({C::kKeyBack});
    RunTo(C::kStateTeamSelect);
    Frame({C::kKeyBack});
    // The host records the kind of popup, the question and then its answers. Answer 0 picks the
    // first of them and 1 the second, while -1 cancels.
    EXPECT_EQ(host.popups.back(), "select KIV_TeamCustomBackQuestion GB_ReturnSave GB_ReturnNotSave GB_Cancel");
    EXPECT_EQ(menu.confirmButton.disabled, 1);
    RunTo(C::kStateBackQuestion);
    // The cancel item: back to team select with the edits.
    host.Answer(-1);
    RunTo(C::kStateTeamSelect);
    // Slot 0 was removed from 1, 2, 5, 6, 7, so finding 2 in front shows that the edit outlived
    // the cancelled question.
    EXPECT_EQ(menu.work.members[0][0], 2);
}

TEST_F(CharaMenuControllerTest, ReturnNotSaveDropsTheEdits)
{
    // After the removal the working copy starts with 2, so a 1 in front can only have come from
    // loading the save again.
    AskBackAfterRemoving(0);
    host.Answer(1);
    RunTo(C::kStateTopMenu);
    EXPECT_EQ(menu.work.members[0][0], 1) << "the top menu reloaded the saved block";
    EXPECT_EQ(SaveRecordGuard::Record()->userTeams.members[0][0], 1);
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(menu.IsTeamUnchanged(-1));
}

TEST_F(CharaMenuControllerTest, ReturnSaveWritesTheBlockAndSavesFromTheTopMenu)
{
    // Removing slot 1 leaves 1, 5, 6, 7 and an empty slot, which is what brings up the second
    // question.
    AskBackAfterRemoving(1);
    host.Answer(0);
    // The team now has an empty slot: the short-team question comes first.
    RunTo(C::kStateShortTeamQuestion);
    EXPECT_EQ(host.popups.back(), "yesno KIV_LessThanTeamMemberQuestion GB_Yes GB_No");
    host.Answer(0);
    // The answer only settles that a save is wanted; the save sequence must not start before the
    // top menu is entered.
    EXPECT_EQ(host.saves, 0);
    RunTo(C::kStateTopMenu);
    EXPECT_EQ(SaveRecordGuard::Record()->userTeams.members[0][1], 5);
    EXPECT_TRUE(host.Noted("saved"));
    EXPECT_EQ(host.saves, 1) << "the top menu starts the save sequence";
    // Two more frames in the top menu must not start the sequence again.
    Frame();
    Frame();
    EXPECT_EQ(host.saves, 1) << "once";
}

TEST_F(CharaMenuControllerTest, TheShortTeamQuestionIsAskedOnlyForChangedTeams)
{
    // Team 1 was saved short; team 0 is full.
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    SetTeam(1, {8, 127, 127, 127, 127}, u"One");
    struct Case {
        const char* name;
        bool changeTeam0;
        bool asks;
    };
    // In the first case team 1 is short but was saved that way, so nothing is asked. In the second
    // the edit itself makes team 0 short.
    for (const Case& c : {Case{"unchanged", false, false}, Case{"team 0 made short", true, true}}) {
        SCOPED_TRACE(c.name);
        host.popups.clear();
        menu.BuildScreen();
        if (c.changeTeam0) {
            OpenMemberEdit(0);
            Frame({C::kKeyRemove});
            Frame({C::kKeyBack});
            RunTo(C::kStateTeamSelect);
        } else {
            OpenTeamSelect();
        }
        Frame({C::kKeyConfirm});
        // The wait ends on a popup or on a change of state, so the same loop serves both the case
        // that asks and the one that goes straight on.
        for (int i = 0; i < 30 && host.popups.empty() && menu.state == C::kStateTeamSelect; ++i)
            Frame();
        if (c.asks) {
            EXPECT_EQ(host.popups.back(), "yesno KIV_LessThanTeamMemberQuestion GB_Yes GB_No");
            RunTo(C::kStateShortTeamQuestion);
            host.Answer(1);
            RunTo(C::kStateTeamSelect);
            // The first member is still 1 in the save although the working copy starts with 2, so
            // a No must come before any writing.
            EXPECT_EQ(SaveRecordGuard::Record()->userTeams.members[0][0], 1) << "no: nothing written";
        } else {
            EXPECT_TRUE(host.popups.empty());
            RunTo(C::kStateTopMenu);
        }
        menu.ReleaseScreen();
    }
}

TEST_F(CharaMenuControllerTest, AClubRoomTeamCannotBeRenamedAndItsDecideOffersTheClubRoom)
{
    save.PlaceInClubRoom(1, true);
    menu.BuildScreen();
    OpenTeamSelect();
    // The cursor starts on team 0, and one press down reaches team 1, the one placed in the club
    // room.
    Frame({C::kKeyDown});
    // The buffer pointer would be set if the keyboard had been opened, so null proves that the
    // rename was refused.
    Frame({C::kKeyRename});
    EXPECT_EQ(host.keyboardBuffer, nullptr) << "no keyboard for a team in the club room";
    Frame({C::kKeyDecide});
    for (int i = 0; i < 30 && host.popups.empty(); ++i)
        Frame();
    EXPECT_EQ(host.popups.back(), "yesno KIV_ReleaseMoveClubRoomQuestion GB_Yes GB_No");
    RunTo(C::kStateClubRoomQuestion);
    // While the question stands, the other teams and the confirm button are dimmed or disabled.
    EXPECT_EQ(menu.teamButtons[0].dimmed, 1);
    EXPECT_EQ(menu.confirmButton.disabled, 1);
    host.Answer(0);
    RunTo(C::kStateLeaving);
    EXPECT_EQ(menu.GetNextSceneId(), 27);
    EXPECT_EQ(ClubRoomEntryMode(), 2);
    // Frame returns true once the menu has finished. With no save running there is nothing to wait
    // for, so this happens at once.
    EXPECT_TRUE(Frame()) << "finished: no save runs";
}

TEST_F(CharaMenuControllerTest, NoToTheClubRoomQuestionGoesBackToTeamSelect)
{
    save.PlaceInClubRoom(0, true);
    menu.BuildScreen();
    OpenTeamSelect();
    Frame({C::kKeyDecide});
    RunTo(C::kStateClubRoomQuestion);
    host.Answer(1);
    RunTo(C::kStateTeamSelect);
    // The entry mode is set only on a Yes; after a No it must still be 0, or the club room would
    // later open in the wrong mode.
    EXPECT_EQ(ClubRoomEntryMode(), 0);
    Frame();
    EXPECT_EQ(menu.teamButtons[1].dimmed, 0);
}

// Without a club-room screen the yes would end the game on the loading fade.
TEST_F(CharaMenuControllerTest, WithoutAClubRoomScreenYesBuzzesAndTheMenuStaysInTeamSelect)
{
    save.PlaceInClubRoom(0, true);
    // The host reports scene 27 as having no screen, which has to turn the Yes into a refusal.
    host.unbuiltScenes = {27};
    menu.BuildScreen();
    OpenTeamSelect();
    // The question is asked twice because the two results differ: the buzz sounds on each attempt,
    // so its count follows the loop variable, while the note is written just once.
    for (int32_t asked = 1; asked <= 2; ++asked) {
        SCOPED_TRACE(asked);
        Frame({C::kKeyDecide});
        RunTo(C::kStateClubRoomQuestion);
        host.Answer(0);
        RunTo(C::kStateTeamSelect);
        // The target must be back at scene 7, the main menu, so that a later way out does not
        // still lead to the missing screen.
        EXPECT_EQ(menu.GetNextSceneId(), 7);
        EXPECT_EQ(ClubRoomEntryMode(), 0);
        EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "se008.wav"), asked);
        EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(),
                             "scene 27 (SCENE_CTestMyRoom) has no screen yet; the menu stays"),
                  1);
        Frame();
        EXPECT_EQ(menu.teamButtons[1].dimmed, 0);
    }
}

TEST_F(CharaMenuControllerTest, FromTheClubRoomEveryWayOutLeavesForTheClubRoom)
{
    SetTeam(2, {1, 2, 5, 6, 7}, u"Two");
    // Each case names a way out and the number of saves it must cause. Only confirming a changed
    // team saves; going back with answer 1 drops the edit.
    struct Case {
        const char* name;
        bool change;
        int32_t backAnswer;   // -2: confirm instead of back
        int32_t saves;
    };
    const Case cases[] = {{"back unchanged", false, 0, 0},
                          {"confirm unchanged", false, -2, 0},
                          {"confirm changed", true, -2, 1},
                          {"back, not saved", true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu and the host are shared by all cases, so the save count and the running flag
        // are reset before each one.
        host.saves = 0;
        host.saveRunning = false;
        OpenAtTeam(1, 2);
        menu.BuildScreen();
        Frame();
        if (c.change) {
            Frame({C::kKeyRight});
            Frame({C::kKeyRight});
            // Any removal from this full team leaves four members, so confirming the change has to
            // pass the short-team question.
            Frame({C::kKeyRemove});
        }
        Frame({C::kKeyBack});
        RunTo(C::kStateTeamSelect);
        EXPECT_EQ(host.footer.front(), "GB_ToClubRoom:2");
        if (c.backAnswer == -2) {
            Frame({C::kKeyConfirm});
            if (c.change) {
                RunTo(C::kStateShortTeamQuestion);
                host.Answer(0);
            }
        } else {
            Frame({C::kKeyBack});
            if (c.change) {
                RunTo(C::kStateBackQuestion);
                host.Answer(c.backAnswer);
            }
        }
        RunTo(C::kStateLeaving);
        EXPECT_EQ(menu.GetNextSceneId(), 27);
        EXPECT_EQ(host.saves, c.saves);
        if (c.saves) {
            // In the leaving state the menu keeps returning false while the save sequence runs,
            // and finishes only when the host reports its end.
            EXPECT_FALSE(Frame()) << "waits for the save sequence";
            host.saveRunning = false;
        }
        EXPECT_TRUE(Frame());
        menu.ReleaseScreen();
        // The case that confirms its change writes the shortened team to the save, so the full
        // team is put back for the next one.
        SetTeam(2, {1, 2, 5, 6, 7}, u"Two");
    }
}

TEST_F(CharaMenuControllerTest, BackFromTheTopMenuLeavesForTheMainMenu)
{
    menu.BuildScreen();
    Frame();
    // The frame of the key press must not finish the menu yet; it only starts the way to the
    // leaving state.
    EXPECT_FALSE(Frame({C::kKeyBack}));
    EXPECT_EQ(host.sounds.back(), "se001.wav");
    RunTo(C::kStateLeaving);
    EXPECT_EQ(menu.GetNextSceneId(), 7);
    // A running save holds the menu here too, even though this visit did not start one.
    host.saveRunning = true;
    EXPECT_FALSE(Frame());
    host.saveRunning = false;
    EXPECT_TRUE(Frame());
}

TEST_F(CharaMenuControllerTest, SavingWritesTheMembersNamesAndUploadWordAndKeepsTheRest)
{
    RemoveFromTeam0(0);
    // Behind the menu's back the club room and a scout change the flag bytes and the block.
    SaveUserTeams& saved = SaveRecordGuard::Record()->userTeams;
    saved.ones[40] = 7;
    saved.zeros[2] = 3;
    saved.block[100] = 0x5A;
    // The upload word is set only in the working copy, so finding it in the save later proves that
    // it was written along with the teams.
    menu.work.nameUploadPending = 1;
    // The copy is taken after the outside changes and before the confirm, so it holds exactly what
    // the save must leave alone.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&saved), reinterpret_cast<uint8_t*>(&saved) + 4980);
    Frame({C::kKeyConfirm});
    RunTo(C::kStateShortTeamQuestion);
    host.Answer(0);
    RunTo(C::kStateTopMenu);
    const auto* after = reinterpret_cast<const uint8_t*>(&saved);
    const auto* work = reinterpret_cast<const uint8_t*>(&menu.work);
    // The first 740 bytes are the members and names: 5 teams x 5 slots x 4 bytes = 100, and 5
    // names x 64 units x 2 bytes = 640. The four bytes from 880 are the upload word. Everything
    // else must match the earlier copy, so writing back the whole block would fail here.
    for (size_t i = 0; i < 4980; ++i) {
        const bool edited = i < 740 || (i >= 880 && i < 884);
        if (edited)
            ASSERT_EQ(after[i], work[i]) << "byte " << i;
        else
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(saved.members[0][0], 2);
    EXPECT_EQ(saved.nameUploadPending, 1);
    EXPECT_EQ(saved.ones[40], 7);
    EXPECT_EQ(saved.block[100], 0x5A);
}

TEST_F(CharaMenuControllerTest, TheSavedBlockIsCleanedWhenLoaded)
{
    SaveUserTeams& saved = SaveRecordGuard::Record()->userTeams;
    // Valid values run from 0 to 127. Loading turns -3, 128 and 1000 into 127, the empty slot,
    // while 126 is kept as a character.
    SetTeam(4, {-3, 128, 126, 127, 1000}, u"");
    for (int32_t i = 0; i < 64; ++i)
        saved.names[4][i] = u'x';
    menu.BuildScreen();
    EXPECT_EQ(std::vector<int32_t>(menu.work.members[4], menu.work.members[4] + 5),
              (std::vector<int32_t>{127, 127, 126, 127, 127}));
    // All 64 units were filled, leaving no terminator. Loading puts one in the last unit, so 63
    // letters remain.
    EXPECT_EQ(menu.work.names[4][63], u'\0');
    EXPECT_EQ(Name(menu.work.names[4]).size(), 63u);
}

// ---- Names ----------------------------------------------------------------------------------

class CharaMenuNameTest : public MenuFixture {
protected:
    // Plays a whole entry: the key opens the keyboard, the text is typed, and one more frame lets
    // the menu pick it up. A failed ASSERT leaves only this helper, not the test that called it.
    void Rename(const std::u16string& typed)
    {
        Frame({C::kKeyRename});
        ASSERT_TRUE(host.keyboardShowing);
        EXPECT_FALSE(menu.CanAcceptInput());
        host.Type(typed);
        Frame();
    }
    // The worker's turn (tests run without the thread).
    void Check() { C::NameCheckWorker(&menu); }
};

TEST_F(CharaMenuNameTest, ATypedNameIsCheckedThenTakenAsTheCheckLeftIt)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenTeamSelect();
    // The check changes the text: the # is dropped and "Ne#w" comes back as "New", so the team
    // must take the checked text and not the typed one.
    Rename(u"Ne#w");
    EXPECT_EQ(host.keyboardBuffer, menu.nameEntryBuffer);
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckRequested);
    EXPECT_EQ(menu.work.nameUploadPending, 1) << "the name waits for its upload";
    EXPECT_FALSE(menu.CanAcceptInput());
    // The worker's function runs here on the test's own thread, between two frames, so the order
    // of request, result and takeover is fixed.
    Check();
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckAccepted);
    // The accepted result takes effect in the next frame, which copies the name to the team and
    // sets the check back to idle.
    Frame();
    EXPECT_EQ(Name(menu.work.names[0]), u"New");
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
    EXPECT_EQ(menu.teamButtons[0].changed, 1);
}

TEST_F(CharaMenuNameTest, ARefusedNameShowsTheNoticeAndKeepsTheOldName)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenTeamSelect();
    Rename(u"so bad");
    Check();
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckRefused);
    Frame();
    EXPECT_EQ(host.popups.back(), "notice Online_Network_8 MSGW_OK");
    EXPECT_EQ(Name(menu.work.names[0]), u"Zero");
    // The notice holds the input although the check itself is over.
    EXPECT_FALSE(menu.CanAcceptInput());
    host.Answer(0);
    // These frames give the popup time to close and any delay after it time to run out before
    // input is expected again.
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_TRUE(menu.CanAcceptInput());
}

TEST_F(CharaMenuNameTest, ANameOfSymbolsOnlyKeepsTheOldName)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenTeamSelect();
    // The check drops every # and leaves nothing, and an empty result must not replace the name
    // the team has.
    Rename(u"###");
    Check();
    Frame();
    EXPECT_EQ(Name(menu.work.names[0]), u"Zero");
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
}

TEST_F(CharaMenuNameTest, AnEmptyOrCancelledEntryChangesNothing)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenTeamSelect();
    Frame({C::kKeyRename});
    // A cancelled entry and an empty one are tried in turn, and the count of checks at the end
    // shows that neither reached the checker.
    host.keyboardShowing = false;
    host.keyboardStatus = GAME_VirtualKeyboard::kCancelled;
    Frame();
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
    Rename(u"");
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
    EXPECT_EQ(host.checks.load(), 0);
}

TEST_F(CharaMenuNameTest, OnlineTheFlowReceivesTheNameAndItIsCheckedToo)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    host.online = true;
    menu.BuildScreen();
    OpenTeamSelect();
    Frame({C::kKeyRename});
    // Online the keyboard is given the check buffer rather than the entry buffer used offline, and
    // the name comes back through a third one, the receive buffer.
    EXPECT_EQ(host.onlineNameBuffer, menu.nameCheckBuffer);
    EXPECT_EQ(host.keyboardBuffer, menu.nameCheckBuffer);
    host.keyboardShowing = false;
    const std::u16string received = u"Online";
    // Only the six letters are copied, without a terminator, so the name ends correctly because
    // the rest of the receive buffer is zero.
    std::memcpy(menu.GetReceivedNameBuffer(), received.data(), received.size() * sizeof(char16_t));
    // A name found in the receive buffer starts the check by itself, with no key press in this
    // frame.
    Frame();
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckRequested);
    EXPECT_EQ(menu.work.nameUploadPending, 0) << "the flow uploads its own";
    Check();
    Frame();
    EXPECT_EQ(Name(menu.work.names[0]), u"Online");
}

TEST_F(CharaMenuNameTest, AReceivedNameIsCutAtItsLastUnit)
{
    menu.BuildScreen();
    OpenTeamSelect();
    // Every unit is filled, so nothing marks the end of the name. The copy to the check buffer
    // must put a zero in unit 63, which leaves 63 letters.
    for (int32_t i = 0; i < kTeamNameUnits; ++i)
        menu.nameReceiveBuffer[i] = u'y';
    Frame();
    EXPECT_EQ(menu.nameCheckBuffer[63], u'\0');
    Check();
    Frame();
    EXPECT_EQ(Name(menu.work.names[0]).size(), 63u);
}

TEST_F(CharaMenuNameTest, ReleasingTheScreenDetachesTheKeyboard)
{
    menu.BuildScreen();
    OpenTeamSelect();
    Frame({C::kKeyRename});
    menu.ReleaseScreen();
    // The host must not keep a pointer to either buffer after the release, so both are detached
    // although only the entry buffer was in use here.
    EXPECT_EQ(host.detached.count(menu.nameEntryBuffer), 1u);
    EXPECT_EQ(host.detached.count(menu.nameCheckBuffer), 1u);
}

TEST_F(CharaMenuNameTest, MemberEditingRenamesToo)
{
    SetTeam(3, {1, 2, 5, 6, 7}, u"Three");
    menu.BuildScreen();
    // The rename starts inside member editing and must reach the team being edited, number 3,
    // through the same check as in team select.
    OpenMemberEdit(3);
    Rename(u"Tres");
    Check();
    Frame();
    EXPECT_EQ(Name(menu.work.names[3]), u"Tres");
}

} // namespace
