// The team select's record on the headless pads with the test content's scene script
// ("teamselect.fls"), the characters' actions and status: what Build makes, the arrival and
// its guide line, four teams decided and written into the game state, the confirmation pause
// (its end and its cancel), the return prompt answered Yes and No, and the commit's rules
// (computer teams, leaders, names cut to 31 units, the player records reset).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TeamSelect/SCENE_CTeamSelect.h"
#include "TZSrc/Scene/TeamSelect/TeamSelect_CBase.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/Scene/TeamSelect/game_QuickMatchController.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TeamSelectTestSupport.h"
#include "support/FakeOnlineSession.h"
#include "support/MemoryImage.h"
#include "support/RecordingFlowRequests.h"
#include "support/RenderCommands.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using W = TeamSelectWork;
using Panel = game_TeamPanel;
using Popup = Scene::Common::UI::CmnPopupController;

constexpr uint16_t kDecide = pi::kPadA, kCancel = pi::kPadB;

// Fixture over process-wide objects: the team-select record, the game state, the system data, the
// object manager and the popup pool outlive a test, so SetUp puts them in a known state and
// TearDown undoes it. A test body starts with the record built, offline, in the arrival state and
// with no button held.
class TeamSelectWorkTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        folder = std::make_unique<test_support::PrivateWorkingFolder>();
        // The copy is taken before options[0] is changed below, and ahead of the ASSERTs:
        // googletest runs TearDown even when SetUp stops at one, and TearDown dereferences this
        // pointer.
        saved = std::make_unique<SystemData>(*GetSystemData());
        roster = std::make_unique<teamselect_test::PlayableRoster>();
        GetSystemData()->options[0] = 1;
        GetGameState()->Init();
        GAME_CETCManager::GetInstance().Clear();
        // The script's bytes go into a fixture member, so they last until the test is over rather
        // than until the end of SetUp.
        scene_test::LoadSceneScript(script, "teamselect.fls");
        InstallTeamSelectScene();
        GetGameState()->sceneId = kSceneTeamSelect;
        Scene::Common::UI::ResetPopupWindowPool();
        // This hands out the address of a fixture member. TearDown has to set it back to null
        // before the fixture is destroyed, or the popups would keep a dangling pointer.
        Scene::Common::UI::SetPopupKeySource(&keys);
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        // The characters' actions and status are copied into the file buffer slots that the game
        // code looks them up by. They must be in place before Build at the end of SetUp; TearDown
        // frees the same two slots.
        for (const auto& [path, slot] :
             {std::pair{"data/char/char_outgame_anim.json", TeamCharacterSet::kActionSlot},
              std::pair{"data/char/char_outgame_status.json", CharaStatusTable::kFileSlot}}) {
            const std::vector<uint8_t> bytes = menutest::Content().Read(path);
            FileBufferTable& buffers = FileBufferTable::GetInstance();
            ASSERT_EQ(buffers.Alloc(slot, int32_t(bytes.size())), 1) << path;
            std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
        }
        // One frame with the four pads released, run before Build, so that a test's first button
        // is seen as newly pressed.
        for (int32_t p = 0; p < 4; ++p)
            Pad(p, 0);
        Frame();
        Work().Build();
    }
    void TearDown() override
    {
        // The record is released while the object manager still holds its objects, and the manager
        // is cleared afterwards. Some tests have released the record themselves by now, so a
        // repeated Release has to be harmless.
        Work().Release();
        GAME_CETCManager::GetInstance().Clear();
        RegisterScene(kSceneTeamSelect, nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        for (uint32_t slot : {TeamCharacterSet::kActionSlot, CharaStatusTable::kFileSlot})
            FileBufferTable::GetInstance().Free(slot);
        roster.reset();
        *GetSystemData() = *saved;
        GetGameState()->Init();
        folder.reset();
        KeyControlerTest::TearDown();
    }

    static W& Work() { return GetTeamSelectWork(); }
    // Dereferences without a check: GetPanel gives null once the record is released, so this is
    // for use between Build and Release.
    static Panel& PanelOf(int32_t i) { return *Work().GetPanel(i); }

    // One frame with pad `pad` holding `buttons`: input, the record, its objects, the popup
    // windows' host. The record's answer.
    int32_t Step(int32_t pad = 0, uint16_t buttons = 0)
    {
        // The four pads are written each frame, so a button lasts for one Step and the next plain
        // Step() lets it go. Two Steps in a row with the same button are one long hold, not two
        // presses.
        for (int32_t p = 0; p < 4; ++p)
            Pad(p, p == pad ? buttons : 0);
        Frame();
        // The record reads the input that Frame has just taken in, then its objects and the popup
        // host advance. The answer is kept from before those two, and turns 1 in the frame in
        // which the closing fade ends.
        const int32_t finished = Work().Update();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        popuptest::StepHost();
        return finished;
    }
    // A press and enough quiet frames for the panels' wait to pass.
    void Press(int32_t pad, uint16_t buttons)
    {
        Step(pad, buttons);
        for (int32_t f = 0; f < 4; ++f)
            Step();
    }
    void Arrive()
    {
        // Counts from a fresh Build, as the arrival timer does. The ASSERT below leaves this
        // helper and not the calling test, which carries on with the failure recorded.
        for (int32_t f = 0; f < W::kArrivalFrames; ++f)
            Step();
        ASSERT_EQ(Work().state, W::kStateEdit);
    }
    // Pad 0 joins, takes its team and sets up the three computer teams: Normal, Crazy,
    // Weak, Normal again on the last.
    void DecideAll()
    {
        // Eight decides in all: one to join, one for pad 0's own team and two for each of the
        // three computer panels. The up and down presses fall between a computer panel's two
        // decides, while its grade can be moved.
        Press(0, kDecide);
        Press(0, kDecide);
        Press(0, kDecide);
        // The grade starts at Normal, which is 1. Two ups give 1, 2, 3 (Crazy) here; the single
        // down on panel 2 gives 0 (Weak); panel 3 is left at 1.
        Press(0, pi::kPadDpadUp);
        Press(0, pi::kPadDpadUp);
        Press(0, kDecide);   // panel 1: Crazy
        Press(0, kDecide);
        Press(0, pi::kPadDpadDown);
        Press(0, kDecide);   // panel 2: Weak
        Press(0, kDecide);
        // Step and not Press: the confirmed state lasts for this one frame, and the quiet frames
        // of Press would already have moved the record into the pause.
        Step(0, kDecide);    // panel 3: Normal; the teams are decided in this frame
    }
    void PopupPress(int32_t button)
    {
        // The popup windows read the scripted key source and not the pads, so the key is put there
        // for exactly one frame. Without the Clear it would still be down in the following Steps.
        keys.Press(button);
        Step();
        keys.Clear();
    }

    std::unique_ptr<test_support::PrivateWorkingFolder> folder;
    std::unique_ptr<SystemData> saved;
    std::unique_ptr<teamselect_test::PlayableRoster> roster;
    std::vector<uint8_t> script;
    popuptest::ScriptedKeys keys;
};

TEST_F(TeamSelectWorkTest, BuildMakesTheObjectsWidgetsAndController)
{
    // The record has six object slots, of which Build fills the first four and leaves the last two
    // at 0.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NE(Work().objectIds[i], 0) << i;
    EXPECT_EQ(Work().objectIds[4], 0);
    EXPECT_EQ(Work().objectIds[5], 0);
    EXPECT_EQ(Work().state, W::kStateArrival);
    EXPECT_EQ(Work().timerLimit, W::kArrivalFrames);
    EXPECT_EQ(Work().peerTimerLimit, W::kPeerFrames);
    EXPECT_EQ(Work().GetExitRequest(), W::kExitNone);
    ASSERT_NE(Work().GetController(), nullptr);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(PanelOf(i).GetState(), Panel::kStateOpen) << i;
    EXPECT_TRUE(Work().GetButton(13)->IsVisible()) << "the random button";
    EXPECT_TRUE(Work().GetButton(0)->IsVisible()) << "the first built-in team";
    // A second build starts afresh: the earlier objects are gone.
    Work().Build();
    // Objects of the first build may still be linked in the list with their finished mark set, so
    // the count passes over marked nodes. Counting nodes alone would mix the two builds.
    int32_t live = 0;
    for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next)
        live += static_cast<GAME_CETCObjParam*>(n)->finished ? 0 : 1;
    EXPECT_EQ(live, 3 + 1) << "the screen object's children come with its script";
    // The screen object's script runs in this update and makes its five children, which takes the
    // count from 4 to 9.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    live = 0;
    for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next)
        live += static_cast<GAME_CETCObjParam*>(n)->finished ? 0 : 1;
    EXPECT_EQ(live, 3 + 1 + 5) << "header, guide, background, the screen object and its five children";
}

TEST_F(TeamSelectWorkTest, ArrivalWaitsTwentyFramesThenTheGuideSpeaks)
{
    // Stops one frame short of the limit to pin the boundary: the state must still be arrival here
    // and change on exactly the next Step.
    for (int32_t f = 0; f < W::kArrivalFrames - 1; ++f)
        Step();
    EXPECT_EQ(Work().state, W::kStateArrival);
    Step();
    EXPECT_EQ(Work().state, W::kStateEdit);
    EXPECT_STREQ(Work().GetMenuFooter()->GetGuideCharacter().GetTextId(), "GC_TeamSelect_Idle");
}

TEST_F(TeamSelectWorkTest, DecidedTeamsAreWrittenPausedAndTheSceneEnds)
{
    Arrive();
    DecideAll();
    ASSERT_EQ(Work().state, W::kStateConfirmed);
    EXPECT_EQ(Work().GetExitRequest(), W::kExitConfirmed);
    GameState& game = *GetGameState();
    // Indexed by team, as DecideAll leaves them. Team 0 belongs to a person and still carries
    // grade 1 in its members' reward word, while its match side below holds -1 because no computer
    // plays it.
    const int32_t grades[4] = {1, 3, 0, 1};
    for (int32_t t = 0; t < 4; ++t) {
        for (int32_t m = 0; m < 5; ++m) {
            const GameCharaEntry& e = *game.GetTeamMember(t, m);
            EXPECT_EQ(e.chara, PanelOf(t).GetMember(m)) << t << " " << m;
            EXPECT_EQ(e.settings[GameCharaEntry::kLeaderWord], m == 0 ? 1 : 0) << t << " " << m;
            EXPECT_EQ(e.settings[GameCharaEntry::kPersonWord], t == 0 ? 1 : 0) << "only team 0 is a person's";
            // Only the low byte of this word is the grade being compared; the mask keeps whatever
            // the upper bits hold out of the check.
            EXPECT_EQ(e.settings[GameCharaEntry::kRewardGradeWord] & 0xFF, grades[t]) << t;
            EXPECT_EQ(e.settings[GameCharaEntry::kUndecidedWord], 0);
            EXPECT_EQ(e.settings[GameCharaEntry::kUserTeamWord], 0);
            EXPECT_EQ(e.flag, 0) << "the member option";
        }
        EXPECT_EQ(std::u16string(game.teamNames[t]), std::u16string(PanelOf(t).GetTeamName())) << t;
        EXPECT_EQ(game.pads[t], t);
        EXPECT_EQ(game.GetPlayerChara(t)->chara, 0) << "the player records start again at character 0";
        EXPECT_EQ(game.GetPlayerChara(t)->settings[GameCharaEntry::kLeaderWord], t == 0 ? 1 : 0);
        // What the match reads of each side: all four take part, team 0 played here by a
        // person, the others by computers at their grades.
        const GameMatchPlayer& side = game.matchPlayers[t];
        EXPECT_EQ(side.notTakingPart, 0) << t;
        EXPECT_EQ(side.localPerson, t == 0 ? 1 : 0) << t;
        EXPECT_EQ(side.computerGrade, t == 0 ? -1 : grades[t]) << t;
    }
    // Confirmed lasts one frame. This Step enters the pause, so the pause's own frames are counted
    // from the next one.
    Step();
    EXPECT_EQ(Work().state, W::kStatePause);
    // The last of these Steps switches to the fade-out but still answers 0. The fade then gives
    // kFadeOutFrames - 1 more zeros before the 1 that tells the scene to end.
    for (int32_t f = 0; f < W::kPauseFrames; ++f)
        EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Work().state, W::kStateFadeOut);
    for (int32_t f = 0; f < W::kFadeOutFrames - 1; ++f)
        EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Work().GetExitRequest(), W::kExitConfirmed);
}

TEST_F(TeamSelectWorkTest, CancelInThePauseResumesEditingInTheSameFrame)
{
    Arrive();
    DecideAll();
    Step();
    ASSERT_EQ(Work().state, W::kStatePause);
    // Ten frames put the cancel inside the pause; it has to be longer than that, or the record
    // would already be fading out.
    for (int32_t f = 0; f < 10; ++f)
        Step();
    // Pad 0's cancel ends the pause and, in the same frame, undoes the last computer team.
    Step(0, kCancel);
    EXPECT_EQ(Work().state, W::kStateEdit);
    EXPECT_EQ(Work().GetExitRequest(), W::kExitNone);
    // The pause's limit must be cleared along with its state, since editing has no time limit of
    // its own here.
    EXPECT_EQ(Work().timerLimit, 0);
    EXPECT_EQ(PanelOf(3).GetState(), Panel::kStateChoosing);
    // Deciding again confirms again.
    for (int32_t f = 0; f < 4; ++f)
        Step();
    // Panel 3 is back at choosing its team, so it needs its two decides again: one for the team
    // and one for the grade. The empty Step between them releases the button, so the second counts
    // as a new press.
    Step(0, kDecide);
    Step();
    Step(0, kDecide);
    EXPECT_EQ(Work().state, W::kStateConfirmed);
}

TEST_F(TeamSelectWorkTest, TheReturnPromptAnsweredNoAndYes)
{
    Arrive();
    // Nobody has joined yet, so panel 0 is still open and a cancel has nothing to undo. That is
    // when the key leads to the return prompt.
    ASSERT_TRUE(Work().GetController()->CanReturn());
    Step(0, kCancel);
    EXPECT_EQ(Work().GetExitRequest(), W::kExitPrompt);
    EXPECT_STREQ(Work().GetReturnPrompt()->Message().GetText(0)->GetTextID(), "LM_Popup_Return");
    // The prompt takes kOpenFrames to open and is checked for being active before a key is sent to
    // it.
    for (int32_t f = 0; f < Popup::kOpenFrames + 2; ++f)
        Step();
    ASSERT_TRUE(Work().GetReturnPrompt()->IsActive());
    PopupPress(Popup::kButtonCancel);
    // The bound of 40 frames turns a prompt that does not close into a failed expectation below
    // instead of an endless loop.
    for (int32_t f = 0; f < 40 && Work().GetExitRequest() == W::kExitPrompt; ++f)
        Step();
    EXPECT_EQ(Work().GetExitRequest(), W::kExitNone) << "No";
    EXPECT_EQ(Work().state, W::kStateEdit);
    EXPECT_EQ(PanelOf(0).GetState(), Panel::kStateOpen) << "the prompt's keys reach no panel";

    for (int32_t f = 0; f < 12; ++f)
        Step();
    Step(0, kCancel);
    ASSERT_EQ(Work().GetExitRequest(), W::kExitPrompt);
    for (int32_t f = 0; f < Popup::kOpenFrames + 2; ++f)
        Step();
    ASSERT_TRUE(Work().GetReturnPrompt()->IsActive());
    // The cursor starts on No, at index 0. One step right reaches Yes at index 1, and the quiet
    // frames that follow keep the move and the decide apart.
    PopupPress(Popup::kButtonRight);   // onto Yes
    EXPECT_EQ(Work().GetReturnPrompt()->GetCursorIndex(), 1);
    for (int32_t f = 0; f < 4; ++f)
        Step();
    PopupPress(Popup::kButtonDecide);
    for (int32_t f = 0; f < 40 && Work().GetExitRequest() == W::kExitPrompt; ++f)
        Step();
    EXPECT_EQ(Work().GetExitRequest(), W::kExitBack) << "Yes";
    EXPECT_EQ(Work().state, W::kStateFadeOut);
    EXPECT_EQ(Work().timerLimit, W::kLeaveFrames);
    int32_t frames = 0;
    // Counts the Steps that answer 0; the one that ends the scene is not counted. With a limit of
    // N frames, that makes N - 1.
    while (Step() == 0 && frames < 40)
        ++frames;
    EXPECT_EQ(frames, W::kLeaveFrames - 1);
}

// A room's commit tells the online flow the teams are written (request 39); only the host's
// panels give their CPU grades, a guest writes Normal for every team.
TEST_F(TeamSelectWorkTest, ARoomCommitAsksTheFlowAndOnlyTheHostWritesItsGrades)
{
    Arrive();
    DecideAll();   // the local road's grades: Normal, Crazy, Weak, Normal
    const int32_t grades[4] = {1, 3, 0, 1};
    // The match and the request recorder are made anew for each role and go away at the end of the
    // pass, so the guest's pass starts without the host's session or its recorded request.
    for (const bool host : {true, false}) {
        test_support::ScopedOnlineMatch room(2, 0, host, true);
        test_support::RecordingFlowRequests flow;
        // DecideAll has already written these same grades through the local commit. Clearing the
        // game state first makes sure that what is read below comes from CommitOnline, and in the
        // second pass not from the host's pass.
        GetGameState()->Init();
        Work().CommitOnline();
        EXPECT_EQ(flow.pushed, std::vector<int32_t>{39}) << (host ? "host" : "guest");
        // Team 1 shows the difference: its panel says Crazy, so the host writes 3 to its five
        // members, while a guest writes 1.
        for (int32_t t = 0; t < 4; ++t)
            for (int32_t m = 0; m < 5; ++m)
                EXPECT_EQ(GetGameState()->GetTeamMember(t, m)->settings[GameCharaEntry::kRewardGradeWord] & 0xFF,
                          host ? grades[t] : 1)
                    << (host ? "host" : "guest") << " team " << t << " member " << m;
    }
}

TEST_F(TeamSelectWorkTest, TheCommitCutsNamesAndMarksUndecidedAndUserTeams)
{
    // 40 units against room for 31 and a terminator: units 0 to 30 are kept and unit 31 must be 0.
    const std::u16string longName(40, u'x');
    PanelOf(2).SetTeamName(longName.c_str());
    PanelOf(2).SetUserTeam(true);
    // A user team played by the computer: the two marks are independent, so the commit must give
    // user team 1 and person 0 for the same members.
    PanelOf(2).SetCpu(true);
    PanelOf(1).SetMember(0, 16);
    // Called directly, without arriving or deciding, so the commit meets panels that are still
    // undecided and has to mark each team's entries so.
    Work().CommitLocal();
    GameState& game = *GetGameState();
    EXPECT_EQ(std::u16string(game.teamNames[2]), longName.substr(0, 31));
    EXPECT_EQ(game.teamNames[2][31], 0);
    EXPECT_EQ(game.GetTeamMember(2, 3)->settings[GameCharaEntry::kUserTeamWord], 1);
    EXPECT_EQ(game.GetTeamMember(2, 3)->settings[GameCharaEntry::kPersonWord], 0);
    EXPECT_EQ(game.GetTeamMember(1, 0)->chara, 16);
    for (int32_t t = 0; t < 4; ++t)
        EXPECT_EQ(game.GetTeamMember(t, 0)->settings[GameCharaEntry::kUndecidedWord], 1)
            << "no panel is decided";
    // Offline the online commit writes nothing.
    game.GetPlayerChara(0)->chara = 7;
    // The 7 just stored is a marker. A commit starts the player records again at character 0, so
    // finding the 7 afterwards shows that this call left them alone.
    Work().CommitOnline();
    EXPECT_EQ(game.GetPlayerChara(0)->chara, 7);
}

TEST_F(TeamSelectWorkTest, TheExitFollowsItsRequestAndTheOnlineWordOnlyWhileOnline)
{
    struct Case {
        bool online;
        int32_t selection, request, scene;
        bool stopAll;
    };
    // 99 stands for the scene the online flow chose itself.
    const Case cases[] = {
        {false, 0, W::kExitBack, kSceneLocalMatchMenu, false},
        {false, 0, W::kExitConfirmed, kSceneEyecatch, true},
        {false, 0, W::kExitNone, kSceneVantoMainMenu, false},
        // Words left by an earlier online visit: the local road goes on as if they were 0.
        {false, W::kSelectTakenOver, W::kExitBack, kSceneLocalMatchMenu, false},
        {false, W::kSelectTakenOver, W::kExitConfirmed, kSceneEyecatch, true},
        {false, W::kSelectQuick, W::kExitConfirmed, kSceneEyecatch, true},
        {true, W::kSelectTakenOver, W::kExitConfirmed, 99, true},
        {true, W::kSelectQuick, W::kExitBack, kSceneOnlineMatch, false},
        {true, W::kSelectOnlineMenu, W::kExitNone, kSceneOnlineMatch, false},
        {true, W::kSelectRoom, W::kExitBack, kSceneRoomMatch, false},
        {true, W::kSelectRoomOther, W::kExitConfirmed, kSceneRoomMatch, true},
    };
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    // Both words are process-wide and are put back after the loop. The checks in between are
    // EXPECTs, which do not leave the test early, so plain assignments are enough.
    const int32_t savedFlow = flow.flow, savedSelection = W::MenuSelection();
    for (const Case& c : cases) {
        flow.flow = c.online ? NetworkFlow::kFlowRoomMatch : NetworkFlow::kFlowNone;
        W::MenuSelection() = c.selection;
        // The request is set by hand, so ChooseExit is tested on its words alone, without running
        // the screen to each of its endings.
        Work().exitRequest = c.request;
        // The 99 comes back only online with the taken-over selection; offline the same selection
        // gives the eyecatch. In this table stopAll goes with a confirmed exit and not with the
        // kind of match.
        const W::ExitChoice choice = Work().ChooseExit(99);
        EXPECT_EQ(choice.scene, c.scene) << c.online << " " << c.selection << " " << c.request;
        EXPECT_EQ(choice.stopAll, c.stopAll) << c.online << " " << c.selection << " " << c.request;
    }
    flow.flow = savedFlow;
    W::MenuSelection() = savedSelection;
}

// A room match of the online flow gets the room controller (a guest's panels 1 to 3
// closed), a quick match the quick-match controller (panels 1 to 3 closed); offline the
// local one.
TEST_F(TeamSelectWorkTest, BuildChoosesTheControllerByTheKindOfMatch)
{
    // Puts the selection word back on leaving the test. It is process-wide, and a value left over
    // would change which controller a later test's Build picks.
    struct SelectionGuard {
        int32_t saved = W::MenuSelection();
        ~SelectionGuard() { W::MenuSelection() = saved; }
    } guard;
    EXPECT_NE(dynamic_cast<game_LocalMatchController*>(Work().GetController()), nullptr) << "offline";
    {
        // The match has to exist before Build, because the controller is chosen there and stays
        // until the next one.
        test_support::ScopedOnlineMatch room(2, 1, false, true);
        // Slot 0 is marked as the session's host, which leaves the local player a guest. That is
        // why panels 1 to 3 are expected closed while panel 0 is open.
        room.Session().memberBlock.slots[0].host.flags |= kMemberSessionHost;
        W::MenuSelection() = W::kSelectRoom;
        Work().Build();
        EXPECT_NE(dynamic_cast<game_RoomMatchController*>(Work().GetController()), nullptr) << "room";
        EXPECT_EQ(PanelOf(0).GetState(), Panel::kStateOpen);
        for (int32_t i = 1; i < 4; ++i)
            EXPECT_EQ(PanelOf(i).GetState(), Panel::kStateClosed) << "a guest's panel " << i;
        // Released inside the block, so the room's controller is gone before the online match it
        // was built for ends.
        Work().Release();
    }
    {
        test_support::ScopedOnlineMatch match(2, 0, false, false);
        W::MenuSelection() = W::kSelectQuick;
        Work().Build();
        EXPECT_NE(dynamic_cast<game_QuickMatchController*>(Work().GetController()), nullptr) << "quick match";
        for (int32_t i = 1; i < 4; ++i)
            EXPECT_EQ(PanelOf(i).GetState(), Panel::kStateClosed) << "quick match panel " << i;
        Work().Release();
    }
    // The word still says room but the match is over: being online has to decide first, and the
    // selection only after that.
    W::MenuSelection() = W::kSelectRoom;
    Work().Build();
    EXPECT_NE(dynamic_cast<game_LocalMatchController*>(Work().GetController()), nullptr)
        << "a selection word left by an online visit";
}

// Only the room's host, in a room battle (the network server's flag), asks the online flow
// to take the room back with the back key; a guest, a host without the flag and the local
// road get the return prompt.
TEST_F(TeamSelectWorkTest, TheBackKeyOfARoomHostInBattleAsksTheFlowToTakeTheRoomBack)
{
    // The destructor runs also when an ASSERT ends the test halfway through a case, so neither the
    // selection nor the battle flag reaches the next test.
    struct Restore {
        int32_t selection = W::MenuSelection();
        ~Restore()
        {
            W::MenuSelection() = selection;
            GAMESTEAM_CNetworkServer::GetInstance().roomBattle = 0;
        }
    } restore;
    // Columns: host, battle flag, in a room, and whether the flow is asked. Starting from the one
    // row that asks, each of the others takes away a single condition.
    const struct {
        bool host;
        uint8_t battle;
        bool room;
        bool asks;
    } cases[] = {{true, 1, true, true}, {true, 0, true, false}, {false, 1, true, false}, {true, 1, false, false}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.host ? "host" : "guest") + (c.battle ? " in battle" : "") +
                                 (c.room ? " in a room" : " in a quick match");
        test_support::ScopedOnlineMatch match(2, 0, c.host, c.room);
        test_support::RecordingFlowRequests flow;
        GAMESTEAM_CNetworkServer::GetInstance().roomBattle = c.battle;
        EXPECT_EQ(W::IsRoomHostInBattle(), c.asks) << what;
        // Outside a room the question of who may ask is settled by IsRoomHostInBattle alone; the
        // screen part below needs the room's controller.
        if (!c.room)
            continue;
        W::MenuSelection() = W::kSelectRoom;
        Work().Build();
        // Raised so that the flow can take a request. Asking it lowers the word to 0, while the
        // return prompt leaves it at 1, which is what the checks after the cancel tell apart.
        NetworkFlow::GetInstance().ready = 1;
        Arrive();
        ASSERT_TRUE(Work().GetController()->CanReturn()) << what;
        Step(0, kCancel);
        // Both roads wait under the same exit request. What differs is who puts the question: the
        // online flow, or the screen's own popup with its text.
        EXPECT_EQ(Work().GetExitRequest(), W::kExitPrompt) << what;
        EXPECT_EQ(flow.pushed, c.asks ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << what;
        EXPECT_EQ(NetworkFlow::GetInstance().ready, c.asks ? 0 : 1) << what;
        if (!c.asks) {
            EXPECT_STREQ(Work().GetReturnPrompt()->Message().GetText(0)->GetTextID(), "NTWK_DoYouGoBackToRoom") << what;
        }
        if (c.asks) {
            // The room flow's exit question: the screen waits while it is up, stays when the
            // host answers no and leaves with the room on yes.
            NetworkFlow::State& room = NetworkFlow::GetInstance();
            // The flow itself does not run here; the test writes its steps by hand and looks at
            // how the screen follows them.
            room.stepChanged = 0;
            room.step = NetworkFlow::STEP_PLAYERROOM_ASKEXIT;
            Step();
            Step();
            EXPECT_EQ(Work().GetExitRequest(), W::kExitPrompt) << "the question is up";
            // Back in the lobby step means the host answered no: the exit request is dropped and
            // editing goes on, so the same key can ask again below.
            room.step = NetworkFlow::STEP_PLAYERROOM_LOBBY;
            Step();
            EXPECT_EQ(Work().GetExitRequest(), W::kExitNone) << "the host stays in the room";
            EXPECT_EQ(Work().state, W::kStateEdit);
            room.ready = 1; // the room's lobby takes requests again
            Step(0, kCancel);
            ASSERT_EQ(Work().GetExitRequest(), W::kExitPrompt);
            // The leave step is the yes: the screen starts its fade-out without a popup of its
            // own.
            room.step = NetworkFlow::STEP_PLAYERROOM_LEAVE;
            Step();
            EXPECT_EQ(Work().GetExitRequest(), W::kExitBack) << "the host leaves with the room";
            EXPECT_EQ(Work().state, W::kStateFadeOut);
        }
        Work().Release();
        // Cleared for the next case, so that its flag comes from its own row alone.
        GAMESTEAM_CNetworkServer::GetInstance().roomBattle = 0;
    }
}

TEST_F(TeamSelectWorkTest, ReleaseTakesEverythingDown)
{
    Work().Release();
    EXPECT_FALSE(Work().IsBuilt());
    for (int32_t id : Work().objectIds)
        EXPECT_EQ(id, 0);
    EXPECT_EQ(Work().GetPanel(0), nullptr);
    EXPECT_EQ(Work().GetButton(0), nullptr);
    EXPECT_EQ(Work().GetMenuHeader(), nullptr);
    EXPECT_EQ(Work().Update(), 0) << "an empty record does nothing";
    // The second Release on an empty record must do nothing; TearDown then makes a third.
    Work().Release();
}

// The scene body's drawing on the recording path: the panels' frames are named memory
// images, so a panel object's drawing shows which panel it drew.
class TeamSelectBodyTest : public TeamSelectWorkTest {
protected:
    void SetUp() override
    {
        // The command buffer and the texture lists are set up before the base SetUp, which builds
        // the scene. TearDown goes the other way and lets the base release the record before the
        // textures and the buffer go.
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(32);
        TeamSelectWorkTest::SetUp();
    }
    void TearDown() override
    {
        TeamSelectWorkTest::TearDown();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    static TeamSelect_CBase& Body()
    {
        // Valid while the scene is registered, which is from SetUp until TearDown registers null
        // in its place.
        return *static_cast<TeamSelect_CBase*>(GetSceneRegistration(kSceneTeamSelect).body);
    }
    // The textures of the sprites the body pushed for `o`, and the number of commands.
    static std::vector<uint32_t> DrawnTextures(GAME_CETCObjParam* o, size_t* commands)
    {
        // Taking the commands empties the recording, so what is read after DrawObject belongs to
        // this one drawing.
        fltest::TakeCommands();
        // DrawObject takes the object from this field, so it is set by hand for the call and
        // cleared afterwards; no pointer to the object is left in the body.
        Body().current = o;
        Body().DrawObject();
        Body().current = nullptr;
        std::vector<uint32_t> textures;
        const std::vector<fltest::RecordedCommand> drawn = fltest::TakeCommands();
        *commands = drawn.size();
        for (const fltest::RecordedCommand& c : drawn)
            if (c.id == uint32_t(QX_RC_SPRITE_LIST) || c.id == uint32_t(QX_RC_SPRITE_LIST3D))
                textures.push_back(c.Head().texture);
        return textures;
    }
};

TEST_F(TeamSelectBodyTest, APanelObjectDrawsPanelsZeroToThreeAndNothingForAnyOtherNumber)
{
    uint32_t frames[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        const std::string name = "Race_TeamBg_0" + std::to_string(i) + ".hip";
        const int32_t handle = test_support::AddMemoryImageList(32, 32, false);
        ASSERT_GE(handle, 0);
        // Each list is registered under the name of a panel's frame, Race_TeamBg_00.hip to
        // Race_TeamBg_03.hip. The handle kept in frames then tells from a sprite's texture which
        // panel was drawn.
        GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        frames[i] = uint32_t(handle);
    }
    // The panel objects are children made by the screen object's script, so they are in the live
    // list only after an update.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    GAME_CETCObjParam* panelObject = nullptr;
    for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n && !panelObject; n = n->next) {
        auto* o = static_cast<GAME_CETCObjParam*>(n);
        if (!o->finished && o->stateWord == TeamSelect_CBase::kDrawPanel)
            panelObject = o;
    }
    ASSERT_NE(panelObject, nullptr) << "the scene script makes the panel objects";
    // Both words are overwritten below to steer the drawing, and the saved values are put back
    // afterwards.
    const int32_t kind = panelObject->stateWord, word = panelObject->paramWords[0];
    // The object alone: a draw kind the body does not know.
    panelObject->stateWord = 7;
    // The baseline: the number of commands that drawing the object costs when the body adds no
    // panel. The out-of-range numbers below must give exactly this count.
    size_t alone = 0;
    EXPECT_TRUE(DrawnTextures(panelObject, &alone).empty());
    panelObject->stateWord = kind;
    for (int32_t i = 0; i < 4; ++i) {
        panelObject->paramWords[0] = i;
        size_t commands = 0;
        const std::vector<uint32_t> textures = DrawnTextures(panelObject, &commands);
        // Comparing the whole list also catches a panel that draws a second sprite or one of
        // another panel's frames.
        EXPECT_EQ(textures, std::vector<uint32_t>{frames[i]}) << "panel " << i << " draws its own frame";
    }
    // -1 and 4 sit right beside the range 0 to 3, and the two extremes are where a check that
    // first does arithmetic on the number could overflow.
    for (int32_t outside : {-1, 4, 5, 100, INT32_MIN, INT32_MAX}) {
        panelObject->paramWords[0] = outside;
        size_t commands = 0;
        EXPECT_TRUE(DrawnTextures(panelObject, &commands).empty()) << outside;
        EXPECT_EQ(commands, alone) << outside << ": only the object itself";
    }
    panelObject->paramWords[0] = word;
}

} // namespace
