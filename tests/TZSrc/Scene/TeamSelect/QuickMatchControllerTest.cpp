// The quick match controller on the headless pad 0 against a fake online flow (its words and
// request list), the matching words and a session whose own slot gives the player's colour:
// joining and deciding start matching and open the setting popup, a search takes only its
// own request, withdrawing resets the footer, and a found match opens the notice.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "QXLib/Online/OnlineMatchingWords.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TZSrc/Scene/TeamSelect/game_QuickMatchController.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TeamSelectTestSupport.h"
#include "support/FakeOnlineSession.h"
#include "support/RecordingFlowRequests.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using Panel = game_TeamPanel;
using Words = OnlineMatchingWords;

// Runs the quick match controller with four panels, a footer and a two-member session, and checks
// the requests, panel states and popups that follow from keys and matching words. A step lets the
// panels take their input and then updates the controller, which acts on the panels and on the
// words of the online flow. Most tests first join and decide a team, then close the setting popup,
// because an open popup takes the keys itself. Request lists are compared whole, so tests clear
// them once the setup's own requests are in.
constexpr uint16_t kDecide = pi::kPadA, kCancel = pi::kPadB;
// The menu selection under which IsQuickMatch is expected to be true; it is written before the
// controller gets its widgets.
constexpr int32_t kSelectQuick = 2;

class QuickMatchControllerTest : public teamselect_test::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Two members with the own slot 0, which is why the colour tests below write to slot 0.
        // Held by pointer so that it is made after the base SetUp and gone before the base
        // TearDown.
        match = std::make_unique<test_support::ScopedOnlineMatch>(2, 0, false, false);
        flow = std::make_unique<test_support::RecordingFlowRequests>();
        // MenuSelection returns a reference to shared state, so the old value is kept here and put
        // back in TearDown.
        savedSelection = TeamSelectWork::MenuSelection();
        TeamSelectWork::MenuSelection() = kSelectQuick;
        footer.Initialize(1, nullptr, nullptr);
        controller.SetFooter(&footer);
        widgets.Make(controller, true);
    }
    void TearDown() override
    {
        // Released first, while the session and the request recorder the controller worked with
        // still exist.
        widgets.Release(controller);
        TeamSelectWork::MenuSelection() = savedSelection;
        Words::GetInstance().Reset();
        flow.reset();
        match.reset();
        ControllerFixture::TearDown();
    }
    void Step(uint16_t held = 0)
    {
        Pad(0, held);
        Frame();
        // The panels go before the controller, so a change made by a panel's input is seen by the
        // controller in the same frame.
        for (auto& panel : panels)
            panel->UpdateInput();
        controller.Update();
    }
    // Four released frames are enough between panel keys; a caller that waits for a popup's clips
    // passes a larger count.
    void Press(uint16_t key, int32_t after = 4)
    {
        Step(key);
        for (int32_t f = 0; f < after; ++f)
            Step();
    }
    // Joined and decided on the first team: matching requested, the setting popup open.
    void DecideFirstTeam()
    {
        Press(kDecide);
        Press(kDecide);
        // ASSERT_EQ returns from the function it stands in, so this helper has to stay void. The
        // first press joined panel 0 on team 0, the second decided it.
        ASSERT_EQ(State(0), Panel::kStateDecided);
    }
    // The popup's opening and its buttons' clips first, then the answer and its clips.
    void CloseSettingPopup(uint16_t key)
    {
        for (int32_t f = 0; f < 40; ++f)
            Step();
        Press(key, 40);
        ASSERT_FALSE(controller.SettingPopup()->IsShown());
    }
    std::vector<std::string> Guides()
    {
        std::vector<std::string> out;
        // The active list hands out base pointers; the cast relies on this list holding guide
        // buttons only.
        for (auto* object : footer.GetGuideButtons().GetActive())
            out.emplace_back(static_cast<Scene::Common::UI::game_GuideButton*>(object)->GetLabel().GetTextID());
        return out;
    }
    int32_t State(int32_t i) const { return panels[i]->GetState(); }

    std::unique_ptr<test_support::ScopedOnlineMatch> match;
    std::unique_ptr<test_support::RecordingFlowRequests> flow;
    int32_t savedSelection = 0;
    Scene::Common::UI::game_MenuFooter footer;
    teamselect_test::ControllerWidgets widgets;
    // Short names for the arrays inside widgets. Members are initialised in declaration order, so
    // these references must stay below it.
    std::unique_ptr<Panel> (&panels)[4] = widgets.panels;
    std::unique_ptr<game_TeamButton> (&buttons)[14] = widgets.buttons;
    // Declared last and so destroyed first, before the footer and the widgets it was given.
    game_QuickMatchController controller;
};

TEST_F(QuickMatchControllerTest, DecidingStartsMatchingShowsTheOtherTeamsAndOpensTheSettingPopup)
{
    EXPECT_TRUE(game_QuickMatchController::IsQuickMatch());
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateClosed) << i;
    EXPECT_TRUE(controller.CanReturn());
    Press(kDecide);
    ASSERT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_EQ(panels[0]->GetMember(0), TeamNameTable::GetInstance()->GetBuiltinTeam(0)->members[0]);
    EXPECT_TRUE(buttons[0]->IsCursorOn(0));
    EXPECT_FALSE(controller.CanReturn());
    NetworkFlow::GetInstance().ready = 1;
    Press(kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    EXPECT_EQ(panels[0]->GetOwnerPad(), 0) << "deciding keeps the panel's pad";
    // Exactly one request: joining sends nothing, deciding sends the start of matching.
    EXPECT_EQ(flow->pushed, std::vector<int32_t>{game_QuickMatchController::kRequestStartMatching});
    EXPECT_EQ(NetworkFlow::GetInstance().ready, 0);
    // The other panels stay closed yet already show a team each: panel i gets built-in team i.
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(State(i), Panel::kStateClosed) << i;
        EXPECT_EQ(panels[i]->GetMember(0), TeamNameTable::GetInstance()->GetBuiltinTeam(i)->members[0]) << i;
    }
    EXPECT_TRUE(controller.SettingPopup()->IsShown());
    EXPECT_FALSE(controller.IsAllDecided());
    EXPECT_FALSE(controller.IsWaitingForOpponents()) << "state 0: nothing under way";
    // No update runs between this write and the check, so the answer is read straight from the
    // word.
    Words::GetInstance().state = Words::kStateMatching;
    EXPECT_TRUE(controller.IsWaitingForOpponents());
}

TEST_F(QuickMatchControllerTest, DecidingUnderTheInvitationWindowOpensNoPopup)
{
    teamselect_test::MenuSounds sounds;
    Press(kDecide);
    EXPECT_EQ(sounds.Take(), std::vector<std::string>{"se007"}) << "joining";
    // With this state only the popup and the sound are left out; the request still goes out and
    // the other teams are still shown.
    NetworkFlow::GetInstance().invitationState = 9;
    // The owner name of message window 1 holds the input; with no window there the key
    // goes through as the empty name does.
    Press(kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    EXPECT_EQ(flow->pushed, std::vector<int32_t>{game_QuickMatchController::kRequestStartMatching});
    EXPECT_EQ(panels[1]->GetMember(0), TeamNameTable::GetInstance()->GetBuiltinTeam(1)->members[0]);
    EXPECT_FALSE(controller.SettingPopup()->IsShown());
    EXPECT_TRUE(sounds.Take().empty()) << "deciding under the window plays nothing";
}

TEST_F(QuickMatchControllerTest, KeysDuringASearchOnlyAskForTheSearch)
{
    DecideFirstTeam();
    CloseSettingPopup(kDecide);
    // Removes the start request and the popup's own answer, leaving only what the keys below
    // cause.
    flow->pushed.clear();
    Words::GetInstance().search = Words::kSearchRunning;
    Press(kDecide);
    Press(kCancel);
    // Decide and cancel both send the same request here, so cancel does not withdraw while a
    // search runs.
    EXPECT_EQ(flow->pushed, (std::vector<int32_t>{game_QuickMatchController::kRequestDuringSearch,
                                                  game_QuickMatchController::kRequestDuringSearch}));
    EXPECT_EQ(State(0), Panel::kStateDecided);
}

TEST_F(QuickMatchControllerTest, WithdrawingWritesStateSixAndResetsTheFooter)
{
    DecideFirstTeam();
    CloseSettingPopup(kDecide);
    flow->pushed.clear();
    // Emptied first, so the two guides found at the end must have been set by the withdrawal.
    footer.ClearGuides();
    Words& words = Words::GetInstance();
    words.state = Words::kStateMatching;
    // Any value but 0 would do; it makes the reset to 0 visible.
    words.next = 7;
    // A notice in answer blocks the withdrawal.
    words.Notice() = 2;
    Press(kCancel);
    EXPECT_EQ(State(0), Panel::kStateDecided);
    EXPECT_TRUE(flow->pushed.empty());
    words.Notice() = Words::kNoticeNone;
    Press(kCancel);
    ASSERT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_EQ(panels[0]->GetOwnerPad(), 0);
    EXPECT_EQ(flow->pushed, std::vector<int32_t>{game_QuickMatchController::kRequestWithdraw});
    EXPECT_EQ(words.state, Words::kStateWithdrawn);
    EXPECT_EQ(words.next, 0);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Return", "GB_Decide"}));
}

TEST_F(QuickMatchControllerTest, NoOnTheSettingPopupReopensThePanelWhenItsClipEnds)
{
    DecideFirstTeam();
    CloseSettingPopup(kCancel);
    // The list was not cleared, so it holds the start request from deciding, followed by the
    // popup's refusal.
    EXPECT_EQ(flow->pushed, (std::vector<int32_t>{game_QuickMatchController::kRequestStartMatching, 22}));
    // No further key was pressed: the panel reopened by itself during the frames in which the
    // popup closed.
    EXPECT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_TRUE(buttons[0]->IsCursorOn(0));
}

TEST_F(QuickMatchControllerTest, AFoundMatchOpensTheNoticeInThePlayersColourAndTheTimeoutAnswersIt)
{
    // The low three bits carry the player's colour counted from 1, and the other flags are kept.
    // Here they become 4, so the notice must open in colour 3.
    match->Session().memberBlock.slots[0].host.flags = (match->Session().memberBlock.slots[0].host.flags & ~7u) | 4u;
    teamselect_test::MenuSounds sounds;
    DecideFirstTeam();
    CloseSettingPopup(kDecide);
    sounds.Take();
    Words& words = Words::GetInstance();
    words.state = Words::kStateMatching;
    words.Notice() = Words::kNoticeConfirm;
    Step();
    game_PlayerNoticePopUp& notice = *controller.NoticePopup();
    ASSERT_TRUE(notice.IsShown());
    EXPECT_EQ(notice.GetColour(), 3);
    // The bound lies beyond the notice's countdown, so it only ends a run in which the notice
    // never closes.
    for (int32_t f = 0; f < 700 && notice.GetCurrentClip() != game_PlayerNoticePopUp::kClipClose; ++f)
        Step();
    EXPECT_EQ(words.Notice(), Words::kNoticeAnswered) << "the timeout answers as a confirmation";
    // The notice on its own counts on below 0, so exactly 0 shows that the answer came on the
    // frame the time ran out.
    EXPECT_EQ(notice.GetTimer(), 0);
    const std::vector<std::string> played = sounds.Take();
    EXPECT_EQ(std::count(played.begin(), played.end(), "se000"), 0) << "no confirm sound without a press";
    EXPECT_EQ(std::count(played.begin(), played.end(), "se001"), 1);
    // Lets the close clip finish; the notice is hidden only after it.
    for (int32_t f = 0; f < 20; ++f)
        Step();
    EXPECT_FALSE(notice.IsShown());
}

// Words the online flow writes that the controller does not know behave as none of its own
// values: no popup opens, nothing counts as a search or as matching under way, and the
// player may still withdraw.
TEST_F(QuickMatchControllerTest, UnknownMatchingWordsChangeNothing)
{
    DecideFirstTeam();
    CloseSettingPopup(kDecide);
    flow->pushed.clear();
    Words& words = Words::GetInstance();
    words.state = 99;
    words.resultCode = -7;
    words.search = 77;
    words.Notice() = 41;
    // Several frames, so that a reaction that comes late would show as well.
    for (int32_t f = 0; f < 10; ++f)
        Step();
    EXPECT_FALSE(controller.NoticePopup()->IsShown());
    EXPECT_FALSE(controller.SettingPopup()->IsShown());
    EXPECT_FALSE(controller.IsWaitingForOpponents());
    EXPECT_EQ(State(0), Panel::kStateDecided);
    EXPECT_TRUE(flow->pushed.empty());
    // A notice word of 2 blocks the withdrawal in the test above, while the unknown 41 must not; a
    // search word of 77 must not turn the key into a search request.
    Press(kCancel);
    EXPECT_EQ(flow->pushed, std::vector<int32_t>{game_QuickMatchController::kRequestWithdraw}) << "not a search";
    EXPECT_EQ(State(0), Panel::kStateChoosing);
}

TEST_F(QuickMatchControllerTest, ANoticeForAColourPastTheFourPlayersOpensNothing)
{
    DecideFirstTeam();
    CloseSettingPopup(kDecide);
    // Counted from 1, the valid values are 1 to 4. 0 would give colour -1, 5 gives 4 and 7 gives
    // 6, all of which the notice refuses to open for.
    for (const uint32_t bits : {0u, 5u, 7u}) {
        match->Session().memberBlock.slots[0].host.flags = (match->Session().memberBlock.slots[0].host.flags & ~7u) | bits;
        // Written again in each round, so every colour meets a fresh request to confirm.
        Words::GetInstance().Notice() = Words::kNoticeConfirm;
        Step();
        EXPECT_FALSE(controller.NoticePopup()->IsShown()) << bits;
    }
}

} // namespace
