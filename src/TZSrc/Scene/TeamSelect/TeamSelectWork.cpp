/*
 * Builds the team select screen, runs it as a state machine and writes the chosen teams into the
 * game state. Update moves the decoration and the timer, lets the online flow cut in, waits out
 * the timer and only then calls StepState, so timerLimit is the delay before a state acts. The
 * field state says how far the screen has got and exitRequest why it ends; ChooseExit reads the
 * latter, with the online selection, after Update has returned 1. Build has to come first, and
 * Release undoes it.
 */
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Online/OnlineMatchMenuWords.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_QuickMatchController.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace ui = Scene::Common::UI;

constexpr int32_t kKeyCancel = 4;
constexpr int32_t kDecidedPanel = 3;
constexpr int32_t kImageMode = 1;
constexpr uint8_t kBackgroundValue = 128;
// The confirmation sound: sound type 4, channel 2.
constexpr int32_t kConfirmType = 4, kConfirmChannel = 2, kConfirmFlags = 25;
// The online flow's words the screen watches: the flow kind of an accepted invitation,
// its invitation states and the flow steps of a dropped and of an ended match.
constexpr int32_t kInvitationKind = 16;
constexpr int32_t kStepDropped = 14;
constexpr int32_t kStepEnded = 15;

const char* const kObjectNames[] = {"Header", "GuideCharacter", "BG"};

// Returns 0 for an entry the script lacks. Release skips id 0, so a missing object costs a line on
// stderr and the screen goes on.
int32_t CreateObject(const char* name)
{
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (object)
        return object->id;
    std::fprintf(stderr, "teamselect: the scene script has no entry \"%s\"\n", name);
    return 0;
}

bool CancelPressed(int32_t pad) { return IsKeyTrigger(pad, kKeyCancel, ""); }

MemberSlot* OwnSlot()
{
    NetSession* session = GetNetSession();
    return session ? session->PtrMyselfSlot() : nullptr;
}

// Zeroing the whole slot first leaves nothing of a longer earlier name and keeps the last unit as
// terminator. A null name gives an empty one.
void CopyTeamName(char16_t* slot, const char16_t* name)
{
    std::memset(slot, 0, sizeof(char16_t) * GameState::kTeamNameUnits);
    for (int32_t i = 0; name && i < GameState::kTeamNameUnits - 1 && name[i] != 0; ++i)
        slot[i] = name[i];
}

// Settings words not written here keep their values: the entry is updated, not cleared.
void WriteMember(GameCharaEntry& entry, int32_t character, bool leader, bool person, bool userTeam, bool undecided,
                 int32_t grade)
{
    entry.chara = character;
    entry.flag = 0;
    entry.settings[GameCharaEntry::kLeaderWord] = leader ? 1 : 0;
    entry.settings[GameCharaEntry::kPersonWord] = person ? 1 : 0;
    entry.settings[GameCharaEntry::kUserTeamWord] = userTeam ? 1 : 0;
    entry.settings[GameCharaEntry::kUndecidedWord] = undecided ? 1 : 0;
    int32_t& word = entry.settings[GameCharaEntry::kRewardGradeWord];
    // Only the low byte takes the grade: 0x1203 with grade 5 becomes 0x1205.
    word = (word & ~0xFF) | (grade & 0xFF);
}

// The first step of every commit: the four player records, the pads and the team names.
void ResetCommit()
{
    GameState& game = *GetGameState();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        // Each record starts as a person's with character 0 and grade 1, the first one as leader;
        // the commits then overwrite the team members.
        WriteMember(*game.GetPlayerChara(i), 0, i == 0, true, false, false, 1);
        game.pads[i] = i;
        std::memset(game.teamNames[i], 0, sizeof game.teamNames[i]);
    }
}

// The teams as the commit wrote them, a line each on stderr: who plays it, its grade, whether
// it is a user-made team, and its members (the leader first).
void TraceTeams()
{
    GameState& game = *GetGameState();
    for (int32_t t = 0; t < kTeamPanels; ++t) {
        // Member 0 can speak for the team because the commits give all members of a team the same
        // person, grade and user-team values.
        const GameCharaEntry& leader = *game.GetTeamMember(t, 0);
        std::fprintf(stderr, "teamselect: team %d: %s, grade %d, %s, members", t,
                     leader.settings[GameCharaEntry::kPersonWord] ? "person" : "computer",
                     leader.settings[GameCharaEntry::kRewardGradeWord] & 0xFF,
                     leader.settings[GameCharaEntry::kUserTeamWord] ? "user team" : "built-in team");
        for (int32_t m = 0; m < GameState::kMemberSlots; ++m)
            std::fprintf(stderr, " %d", game.GetTeamMember(t, m)->chara);
        std::fprintf(stderr, "\n");
    }
}

} // namespace

TeamSelectWork::TeamSelectWork() = default;
TeamSelectWork::~TeamSelectWork() = default;

TeamSelectWork& GetTeamSelectWork()
{
    static TeamSelectWork work;
    return work;
}

// The online match menu's match kind: one word says how the online screens were reached.
int32_t& TeamSelectWork::MenuSelection() { return GetOnlineMatchMenuWords().Mode(); }

// Offline the menu word is not looked at, so a value left in it cannot steer the local screen.
int32_t TeamSelectWork::OnlineSelection() { return NetworkFlow::IsOnline() ? MenuSelection() : 0; }

// The exit request picks a local target and the online selection then replaces the scene, but not
// stopAll. Teams confirmed in an online room first give the eyecatch with stopAll true; the scene
// then becomes the room and stopAll stays true. With no back or confirmed request and no online
// selection the main menu is left.
TeamSelectWork::ExitChoice TeamSelectWork::ChooseExit(int32_t current) const
{
    const int32_t selection = OnlineSelection();
    if (selection == kSelectTakenOver)
        return {current, true};
    ExitChoice choice{kSceneVantoMainMenu, false};
    if (exitRequest == kExitBack) {
        choice.scene = kSceneLocalMatchMenu;
    } else if (exitRequest == kExitConfirmed) {
        choice.scene = kSceneEyecatch;
        choice.stopAll = true;
    }
    if (selection == kSelectQuick || selection == kSelectOnlineMenu)
        choice.scene = kSceneOnlineMatch;
    else if (selection == kSelectRoom || selection == kSelectRoomOther)
        choice.scene = NetworkFlow::IsRoomMatch() ? kSceneRoomMatch : kSceneOnlineMatch;
    return choice;
}

bool TeamSelectWork::IsOnlineRoom() { return NetworkFlow::IsOnline() && NetworkFlow::IsRoomMatch(); }

bool TeamSelectWork::IsQuickMatch() { return NetworkFlow::IsOnline() && MenuSelection() == kSelectQuick; }

bool TeamSelectWork::IsRoomHostInBattle()
{
    return IsOnlineRoom() && GAME_CNetworkCtrl::GetInstance().IsHost() && GAMESTEAM_CNetworkServer::GetInstance().roomBattle != 0;
}

game_TeamPanel* TeamSelectWork::GetPanel(int32_t i) const
{
    return i >= 0 && i < kTeamPanels ? panels[i].get() : nullptr;
}

game_TeamButton* TeamSelectWork::GetButton(int32_t i) const
{
    return i >= 0 && i < kTeamButtons ? buttons[i].get() : nullptr;
}

// Starts with Release, so building again does not leave the former scene objects behind. The order
// below follows the dependencies: the character set is built from the image set and the status
// table, the panels take the character set, and the controller takes panels and buttons.
void TeamSelectWork::Build()
{
    Release();
    const bool quick = IsQuickMatch();
    const bool room = IsOnlineRoom();
    for (int32_t& id : objectIds)
        id = 0;
    for (int32_t i = 0; i < 3; ++i)
        objectIds[i] = CreateObject(kObjectNames[i]);
    // The fourth id is the screen's own script entry. Only a quick match uses the online one; an
    // online room shares the entry of the local screen.
    objectIds[3] = CreateObject(quick ? "VANTO_TeamSelectOnline" : "VANTO_TeamSelect");

    header = std::make_unique<ui::game_MenuHeader>();
    header->Setup("Local_TeamSelect_Text.hip", nullptr, 0, "ui_headerimage_database");
    footer = std::make_unique<ui::game_MenuFooter>();
    footer->Initialize(1, nullptr, nullptr);
    footer->ClearGuides();
    // While an invitation is under way the footer does not offer the way back.
    if (NetworkFlow::GetInstance().invitationState == 0)
        footer->AddGuide("GB_Return", 2);
    footer->AddGuide("GB_Decide", 0);
    footer->LayoutGuides();
    background = std::make_unique<ui::game_MenuBackground>();
    background->Load(kBackgroundValue);

    TeamNameTable::GetInstance()->Build();

    imageSet = std::make_unique<CharaImageSet>();
    imageSet->Create();
    imageSet->Load(kImageMode);
    statusTable = std::make_unique<CharaStatusTable>();
    statusTable->Create();
    statusTable->Load();
    characterSet = std::make_unique<TeamCharacterSet>();
    characterSet->Create();
    characterSet->Build(imageSet.get(), statusTable.get());

    // Plain pointers for the controller; the record keeps ownership, so Release lets the
    // controller go before the panels and buttons.
    game_TeamPanel* panelList[kTeamPanels];
    for (int32_t i = 0; i < kTeamPanels; ++i) {
        panels[i] = std::make_unique<game_TeamPanel>();
        panels[i]->Setup(i, characterSet.get(), quick || room);
        panelList[i] = panels[i].get();
    }
    game_TeamButton* buttonList[kTeamButtons];
    for (int32_t i = 0; i < kTeamButtons; ++i) {
        buttons[i] = std::make_unique<game_TeamButton>();
        buttons[i]->Reset(quick || room);
        buttons[i]->SetVisible(false);
        buttonList[i] = buttons[i].get();
    }
    // Quick match is tested first and wins if the room test holds as well. Its footer is set while
    // the concrete type is still at hand, before the move into the common pointer.
    if (quick) {
        auto quickController = std::make_unique<game_QuickMatchController>();
        quickController->SetFooter(footer.get());
        controller = std::move(quickController);
    } else if (room) {
        controller = std::make_unique<game_RoomMatchController>();
    } else {
        controller = std::make_unique<game_LocalMatchController>();
    }
    controller->Setup(panelList, buttonList);

    exitRequest = kExitNone;
    state = kStateArrival;
    timerLimit = kArrivalFrames;
    timer = 0;
    // The wait for the peers has its own timer, counted only in the waiting state of an online
    // room; timer stays free for the state delays.
    peerTimerLimit = kPeerFrames;
    peerTimer = 0;
    returnPrompt = std::make_unique<ui::YesNoPopupController>();

    FadeInAll(30);
    // Music still playing from the scene before is not started again.
    if (!IsBgmPlaying()) {
        PlayMappedSlotById(0, nullptr, nullptr, quick || room ? 1 : 0, 100);
        FadeBgmVolume(100, 10);
    }
}

// Takes the screen apart from the users down to what they use: the controller before the panels
// and the footer, the panels before the character set, and that before the status table and image
// set it was built from. Each step copes with a null pointer or a zero id, so it may run on a
// record that was never built or is already released.
void TeamSelectWork::Release()
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t& id : objectIds) {
        if (id != 0)
            objects.DeleteObjectByID(id);
        id = 0;
    }
    if (controller) {
        controller->Release();
        controller.reset();
    }
    for (auto& panel : panels) {
        if (panel)
            panel->ReleaseCursors();
        panel.reset();
    }
    for (auto& button : buttons)
        button.reset();
    returnPrompt.reset();
    if (characterSet)
        characterSet->Destroy();
    characterSet.reset();
    if (statusTable)
        statusTable->Destroy();
    statusTable.reset();
    if (imageSet)
        imageSet->Destroy();
    imageSet.reset();
    if (header)
        header->Release();
    header.reset();
    if (footer)
        footer->Reset();
    footer.reset();
    background.reset();
}

// Takes the decision back during the pause before the fade-out. exitRequest must return to none,
// or the edit state would not step.
void TeamSelectWork::CancelConfirmation()
{
    exitRequest = kExitNone;
    state = kStateEdit;
    timerLimit = 0;
    timer = 0;
    StopSound(kConfirmType, kConfirmChannel);
    FadeInAll(0);
    FadeBgmVolume(100, 10);
    // Stepping at once lets the edit step see the cancel press that led here; a frame later it
    // would no longer be a trigger.
    StepEdit();
}

int32_t TeamSelectWork::Update()
{
    if (!IsBuilt())
        return 0;
    background->Update();
    header->Update();
    footer->Update();
    // A limit of 3 set in one call gives 1, 2 and 3 in the next three, and the third gets through
    // to the state step if no fade is running.
    if (timer < timerLimit)
        ++timer;
    // The timer above counts on during a fade, but nothing below runs, so the screen cannot end in
    // the middle of one.
    if (!IsFadeFinished())
        return 0;

    // This is a reference into the online match menu's words: what is written here is what
    // ChooseExit reads later.
    int32_t& selection = MenuSelection();
    const int32_t online = OnlineSelection();
    if (online == kSelectQuick || online == kSelectRoom || online == kSelectRoomOther) {
        NetworkFlow::State& flow = NetworkFlow::GetInstance();
        // The state set further down is acted on here in a later call, once the fade test above
        // lets it through, so the loading fade covers the screen before it ends.
        if (state == kStateInvitation) {
            selection = kSelectOnlineMenu;
            return 1;
        }
        const int32_t invitation = flow.invitationState;
        if (NetworkFlow::GetFlowKind() == kInvitationKind &&
            ((invitation >= 13 && invitation <= 15) || flow.step == kStepDropped)) {
            state = kStateInvitation;
            ShowLoadingFade();
        }
        // An ended match leaves without a fade. The taken-over mark makes ChooseExit keep the
        // scene already requested.
        if (flow.step == kStepEnded) {
            selection = kSelectTakenOver;
            return 1;
        }
        if (state == kStateDropped) {
            selection = kSelectOnlineMenu;
            return 1;
        }
        // A drop during an accepted invitation replaces the invitation state set above. Both end
        // the same way, with the online menu as selection.
        if (flow.step == kStepDropped) {
            state = kStateDropped;
            ShowLoadingFade();
        }
    }

    characterSet->UpdateAll();
    for (auto& panel : panels)
        panel->UpdateWidgets();
    for (auto& button : buttons)
        button->UpdateFrame();

    // While a delay runs the widgets above still move but no state steps. The one input taken is a
    // cancel during the pause, from any panel's pad; the break keeps two pads pressed together
    // from cancelling twice.
    if (timer < timerLimit) {
        if (state == kStatePause) {
            for (int32_t pad = 0; pad < kTeamPanels; ++pad) {
                if (CancelPressed(pad)) {
                    CancelConfirmation();
                    break;
                }
            }
        }
        return 0;
    }
    // Tested after the timer, so the fade-out gets its full number of frames.
    if (state == kStateFadeOut)
        return 1;
    StepState();
    return 0;
}

// Runs one step of the current state after its delay. The plain path is arrival, edit, confirmed,
// pause, fade-out. An online room puts waiting between edit and confirmed; a quick match goes to
// waiting and back to edit until all teams are decided.
void TeamSelectWork::StepState()
{
    switch (state) {
    case kStateEdit:
        if (exitRequest == kExitNone)
            StepEdit();
        else if (exitRequest == kExitPrompt)
            RunReturnPrompt();
        break;
    case kStateArrival: {
        state = kStateEdit;
        const char* speech = "GC_TeamSelect_Idle";
        if (IsOnlineRoom() && IsRoomHostInBattle())
            speech = "GC_Online_TeamSelect_Default";
        else if (IsQuickMatch() || IsOnlineRoom())
            speech = "GC_TeamSelect_Quick";
        footer->GetGuideCharacter().Speak(speech, 0);
        break;
    }
    // Lasts one step and opens the pause in which a cancel can still take the decision back.
    case kStateConfirmed:
        state = kStatePause;
        timerLimit = kPauseFrames;
        timer = 0;
        break;
    case kStatePause:
        state = kStateFadeOut;
        FadeBgmVolume(0, 30);
        FadeOut(30);
        timerLimit = kFadeOutFrames;
        timer = 0;
        break;
    case kStateWaiting:
        // A room waits for the ready flag in the player's own slot, or until the peer timer runs
        // out so that a silent peer cannot hold the screen. Without an own slot neither the timer
        // nor the state moves.
        if (IsOnlineRoom()) {
            if (MemberSlot* own = OwnSlot()) {
                if (peerTimer < peerTimerLimit)
                    ++peerTimer;
                if ((own->host.flags & kPeersReadyFlag) != 0 || peerTimer >= peerTimerLimit)
                    state = kStateConfirmed;
            }
        } else {
            controller->Update();
            for (auto& panel : panels)
                panel->UpdateInput();
            if (!controller->IsWaitingForOpponents())
                state = kStateEdit;
        }
        break;
    // The fade-out, invitation and dropped states have no step here; Update ends the screen from
    // them itself.
    default:
        break;
    }
}

// Reaches the leaving code at the end only when the answer is to leave. The other paths return,
// either still waiting with the request as it was or back in editing with the request cleared.
void TeamSelectWork::RunReturnPrompt()
{
    if (IsRoomHostInBattle()) {
        // The room flow asks the host its own exit question: the screen waits while the
        // request is queued or the question is up, stays when the host stays in the room
        // and leaves with the room.
        const NetworkFlow::State& flow = NetworkFlow::GetInstance();
        const bool inRoom = flow.flow == NetworkFlow::NETFLOW_PLAYERROOM;
        if (inRoom && (flow.requests[flow.requestRead] != 0 || flow.stepChanged != 0 ||
                       flow.step == NetworkFlow::STEP_PLAYERROOM_ASKEXIT))
            return;
        // In the room, neither leaving nor left means the host chose to stay. Once the flow is no
        // longer in the player room both tests fail and the screen leaves too.
        if (inRoom && flow.step != NetworkFlow::STEP_PLAYERROOM_LEAVE && flow.m_RoomLeft == 0) {
            exitRequest = kExitNone;
            return;
        }
    } else {
        returnPrompt->Update();
        if (returnPrompt->IsShowing())
            return;
        if (returnPrompt->GetAnswer() != 1) {
            exitRequest = kExitNone;
            return;
        }
    }
    exitRequest = kExitBack;
    state = kStateFadeOut;
    timerLimit = kLeaveFrames;
    timer = 0;
    if (IsOnlineRoom())
        FadeOut(16);
    else
        ShowLoadingFade();
}

// The return test comes first and ends the step, so the cancel that opens the question does not
// also reach the panels. Only pad 0 can ask, and only while the controller allows it.
void TeamSelectWork::StepEdit()
{
    if (controller->CanReturn() && CancelPressed(0)) {
        if (IsRoomHostInBattle()) {
            NetworkFlow::GetInstance().ready = 0;
            // The room flow asks the host, so a request is queued instead of opening returnPrompt;
            // RunReturnPrompt then watches the flow for the outcome.
            NetworkFlow::PushRequest(kRequestReturnToRoom);
        } else {
            returnPrompt->SetMessage(IsOnlineRoom() && !IsQuickMatch() ? "NTWK_DoYouGoBackToRoom" : "LM_Popup_Return",
                                     "GB_Yes", "GB_No", 0);
            returnPrompt->Open();
        }
        exitRequest = kExitPrompt;
        PlaySeDecide();
        return;
    }
    // The panels take their input before the controller judges them, so a decision made in this
    // frame counts in this frame.
    for (auto& panel : panels)
        panel->UpdateInput();
    controller->Update();
    if (controller->IsAllDecided()) {
        CommitLocal();
        exitRequest = kExitConfirmed;
        // Only a room still has to wait for its peers; the teams are already written by now.
        state = IsOnlineRoom() ? kStateWaiting : kStateConfirmed;
        PlaySound(kConfirmType, kConfirmChannel, "se3010.wav", nullptr, nullptr, kConfirmFlags);
        std::fprintf(stderr, "teamselect: teams decided\n");
        TraceTeams();
    } else if (controller->IsWaitingForOpponents()) {
        state = kStateWaiting;
        CommitOnline();
    }
}

// Hands an online room over to CommitOnline, so StepEdit can call it in any mode. A quick match
// outside a room is written here like a local one.
void TeamSelectWork::CommitLocal()
{
    if (IsOnlineRoom()) {
        CommitOnline();
        return;
    }
    // Has to come before the loop: called later it would wipe the names just written.
    ResetCommit();
    GameState& game = *GetGameState();
    for (int32_t t = 0; t < kTeamPanels; ++t) {
        const game_TeamPanel& panel = *panels[t];
        for (int32_t m = 0; m < GameState::kMemberSlots; ++m)
            WriteMember(*game.GetTeamMember(t, m), panel.GetMember(m), m == 0, !panel.IsCpu(), panel.IsUserTeam(),
                        panel.GetState() != kDecidedPanel, panel.GetCpuGrade());
        CopyTeamName(game.teamNames[t], panel.GetTeamName());
        // The match takes who plays each side from here: every team takes part, a person's
        // at this machine, a computer's at its grade.
        GameMatchPlayer& side = game.matchPlayers[t];
        side.notTakingPart = 0;
        side.localPerson = panel.IsCpu() ? 0 : 1;
        // A computer side of grade 4 gets localPerson 0 and computerGrade 4; a person's side gets
        // 1 and -1.
        side.computerGrade = panel.IsCpu() ? panel.GetCpuGrade() : -1;
    }
}

// Writes the teams for an online match and, in a room, reports them to the flow. Offline it
// returns without touching the records.
void TeamSelectWork::CommitOnline()
{
    const bool quick = IsQuickMatch();
    if (!quick && !IsOnlineRoom())
        return;
    ResetCommit();
    GameState& game = *GetGameState();
    MemberSlot* own = quick ? nullptr : OwnSlot();
    if (!quick && !own)
        return;
    // Only the room's host passes on the computer grades of its panels. In a quick match own is
    // null, so host is false and the grade is 1.
    const bool host = own && (own->host.flags & kHostFlag) != 0;
    for (int32_t t = 0; t < kTeamPanels; ++t) {
        const game_TeamPanel& panel = *panels[t];
        const int32_t grade = host ? panel.GetCpuGrade() : 1;
        for (int32_t m = 0; m < GameState::kMemberSlots; ++m) {
            // Team 0 is written as a person's and the others as a computer's, whatever the panels
            // say, and no member is marked undecided, unlike in CommitLocal.
            WriteMember(*game.GetTeamMember(t, m), panel.GetMember(m), m == 0, t == 0, panel.IsUserTeam(), false,
                        grade);
            // A room keeps team 0 twice: the members again as the second team of player 0, and the
            // name again in the entry after the players' own, index 4 with four players.
            if (!quick && t == 0)
                WriteMember(*game.GetSecondTeamMember(0, m), panel.GetMember(m), m == 0, true, panel.IsUserTeam(),
                            false, grade);
        }
        CopyTeamName(game.teamNames[t], panel.GetTeamName());
        if (!quick && t == 0)
            CopyTeamName(game.teamNames[GameState::kPlayerCount], panel.GetTeamName());
    }
    // Queued last, so the flow finds complete teams when it takes the request.
    if (!quick)
        NetworkFlow::PushRequest(kRequestTeamsCommitted);
}
