// The quick match's battle flow: once the matching status reports a battle formed with this
// member, every member walks the battle sequence of the room flow (profile cards, team
// choice, eyecatch, fixed teams and players), watches the battle to its end, reports a
// broken battle, leaves the session and goes back to the main menu.
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Roommatch/CNetworkUIRankMatchTopMenu.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace NetworkFlow {
namespace {

GAME_CNetworkCtrl& QuickControl() { return GAME_CNetworkCtrl::GetInstance(); }
constexpr int32_t kQuickLoadWaitLimit = 3600;

// Runs before TakeErrorFlags on every update, so an error found here is already in the state when
// the flags are taken. The room checks are ranked and the first that applies decides the code; the
// battle check is separate and can add its own.
void RefreshQuickErrors(State& s)
{
    GAME_CNetworkCtrl& ctrl = QuickControl();
    if ((FlowEvents() & GAME_CNetworkCtrl::kEvHeartbeatLeave) != 0) {
        LogFlowLine(u"MSG_ERR_QUICKMATCH_LOSTBATTELER");
        s.m_RoomError = 16;
    } else if (!ctrl.IsExistSession()) {
        // This also applies after the flow itself has left the session, which does no harm in the
        // leave and end steps because they do not read the error flags.
        LogFlowLine(u"!NetCtrl->IsExistSession()");
        // A load wait of exactly 3600 frames still passes; 3601 is the first that gives up.
        s.m_RoomError = 16;
    } else if (LoadWaitFrames() > kQuickLoadWaitLimit) {
        LogFlowLine(u"m_RoomError=MSG_ERR_COMMONERRROR");
        s.m_RoomError = 5;
    }
    const NetMemberBlock* block = ctrl.Members();
    // Members are checked only during an online battle and while this player has a slot; a false
    // result from CheckLostMembers is the error.
    if (s.onlineBattle != 0 && block != nullptr && block->PtrMyselfSlot() != nullptr && !ctrl.CheckLostMembers()) {
        LogFlowLine(u"MSG_ERR_QUICKMATCH_LOSTBATTELER");
        s.m_BattleError = 16;
    }
}

// The common way out after a failure: the flow waits for the running scene to end, leaves the
// session, shows the notice of the error step and then goes on to leave and end. With reset the
// return reason is cleared; without it, a reason the caller has just set survives.
void QuickAbort(State& s, bool reset)
{
    s.leaveFlag = 1;
    if (reset)
        if (GameState* game = GetGameState())
            game->returnReason = GameState::kReturnNone;
    SetStep(STEP_QUICK_WAITSCENEEND);
}

// The battle checks of the eyecatch and fixing steps; true when the step gave up.
bool BattleBroken(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = QuickControl();
    // The error flags are looked at before the battle step. Callers test this first, so a broken
    // battle never goes on to the next step even if its wait is over.
    if (errors.Any()) {
        LogErrorFlags(errors);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_ERROR)) {
        LogFlowLine(u"NETBATTLESTEP_BATTLE_ERROR");
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_EYECATCH_RTT_ERROR)) {
        LogFlowLine(u"NETBATTLESTEP_EYECATCH_RTT_ERROR");
    } else {
        return false;
    }
    QuickAbort(s, false);
    return true;
}

void QuickStart(State& s)
{
    GAME_CNetworkCtrl& ctrl = QuickControl();
    // Errors of an earlier match are dropped here, after RefreshQuickErrors has run for this
    // update; lasting causes are found again on the next one.
    s.m_RoomError = 0;
    s.m_BattleError = 0;
    ctrl.EndBattle();
    // QuickError reads this word to choose its notice, so an old value would select the wrong one.
    ctrl.SetRequestWord(0);
    if (NetMemberBlock* block = ctrl.Members())
        block->flags |= 0x10;
    SetStep(STEP_QUICK_GETCARDS);
    CNetworkUIRankMatchTopMenu::GetInstance().Reset();
    // The quick-match menu's windows that are still open are given back to the pool.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        if (Scene::Common::UI::CmnPopupWindow* window = Scene::Common::UI::GetPopupWindow(i))
            if (window->IsOpen())
                window->SetState(Scene::Common::UI::CmnPopupWindow::kStateFree);
}

// Asks for one more profile card step per update until all four member places are done. A timeout
// is not an error: the flow goes on to the team with the cards it has.
void QuickCards(State& s, const ErrorFlags& errors)
{
    if (s.stepEntered)
        StartProfileCards();
    CollectProfileCard();
    // Asked for before the checks, so that the CloseAllPopups calls below also cancel this frame's
    // request.
    UpdateStatusPopup(55, kStatusTitle, GetMessageText(55), nullptr);
    if (errors.Any()) {
        LogErrorFlags(errors);
        CloseAllPopups();
        QuickAbort(s, true);
    } else if (ProfileCardsTimedOut()) {
        // The wait popup is not closed here; it goes by itself because the next step no longer
        // asks for it.
        LogFlowWord(u"m_MultiTimer=%d", s.m_MultiTimer);
        SetStep(STEP_QUICK_SENDTEAM);
    } else if (s.m_MemberIndex >= 4) {
        CloseAllPopups();
        SetStep(STEP_QUICK_SENDTEAM);
    }
}

void QuickSendTeam(State& s, const ErrorFlags& errors)
{
    const NetMemberBlock* block = QuickControl().Members();
    if (errors.Any()) {
        LogErrorFlags(errors);
        QuickAbort(s, false);
        return;
    }
    // Without a slot of its own this member takes no further part, so the flow gives up before the
    // team is sent.
    if (block == nullptr || block->PtrMyselfSlot() == nullptr) {
        LogFlowLine(u"Session->PtrMyselfSlot() == nullptr");
        QuickAbort(s, true);
        return;
    }
    SendSelectedTeam();
    SetStep(STEP_QUICK_STARTEYECATCH);
}

// The first update only sets the return reason. The later ones wait until it has been put back to
// none and then start the battle, so the eyecatch scene is not requested before that.
void QuickStartEyecatch(State& s)
{
    GameState* game = GetGameState();
    if (s.stepEntered) {
        if (game != nullptr)
            game->returnReason = GameState::kReturnOnlineKeepStatic;
        return;
    }
    if (game != nullptr && game->returnReason != GameState::kReturnNone)
        return;
    BeginOnlineBattle(3, 0);
    StopSound(4, 6);
    QuickControl().SetBattleStep(NETBATTLESTEP_EYECATCH);
    if (game != nullptr)
        game->nextScene = kSceneEyecatch;
    // Makes sure a value left from an earlier battle is not taken for play that has already begun.
    s.m_PlayStarted = 0;
    SetStep(STEP_QUICK_WAITEYECATCH);
}

void QuickInBattle(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = QuickControl();
    // An upload request goes before every battle step; the upload step is told to come back here.
    if (PopRequest() == kRequestScoreUpload) {
        SetStep(STEP_QUICK_UPLOAD);
        return;
    }
    if (ctrl.IsBattleStep(NETBATTLESTEP_RESULT)) {
        // The result scene must have ended before the session is left.
        if (!IsSceneRunning())
            SetStep(STEP_QUICK_LEAVE);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_NEXT_EVENT)) {
        SetStep(STEP_QUICK_WAITEYECATCH);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_INTERIM)) {
        SetStep(STEP_QUICK_WAITNEXT);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_LOAD)) {
        // The load step has two meanings, told apart by m_PlayStarted. STEP_QUICK_STARTBATTLE sets
        // it to 0, so the first load just waits; once play has been seen it is 1, and a new load
        // means another battle.
        if (s.m_PlayStarted != 0) {
            // The battle sequence starts again from the profile cards.
            SetStep(STEP_QUICK_GETCARDS);
            s.m_PlayStarted = 0;
            InitUploadJob(0);
        } else if (errors.Any()) {
            LogErrorFlags(errors);
            // Set before QuickAbort, which is called without reset so that this reason is kept.
            if (GameState* game = GetGameState())
                game->returnReason = GameState::kReturnMainMenu;
            QuickAbort(s, false);
        }
    } else if (!errors.Any()) {
        if (ctrl.IsBattleStep(NETBATTLESTEP_PLAY))
            s.m_PlayStarted = 1;
    } else {
        LogErrorFlags(errors);
        // An error during the battle result is only logged, which lets the finished battle run on
        // to its result step.
        if (!ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RESULT)) {
            LogFlowLine(u"NETBATTLESTEP_BATTLE_RESULT");
            QuickAbort(s, false);
        }
    }
}

void QuickError(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = QuickControl();
    if (s.stepEntered) {
        // Read before the branches below, because they overwrite the battle step it depends on.
        const bool roundTrip = ctrl.IsBattleStep(NETBATTLESTEP_EYECATCH_RTT_ERROR) || ctrl.GetRequestWord() != 0;
        if (errors.room) {
            LogFlowLine(u"MSG_ERR_UNCONNECTED IsSessionError");
            ShowNotice(roundTrip ? 4 : 3);
            if (roundTrip)
                ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_ERROR);
        } else if (errors.battle) {
            LogFlowLine(u"MSG_ERR_UNCONNECTED IsBattleError");
            ShowNotice(roundTrip ? 4 : 3);
            ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_ERROR);
        } else if (roundTrip) {
            ShowNotice(4);
            ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_ERROR);
        } else {
            ShowNotice(kMessageCommonError);
        }
        return;
    }
    // The player can confirm the notice only while no invitation is being handled; in the other
    // states the step simply waits.
    switch (s.invitationState) {
    case 13:
        // A dropped invitation took the notice down: it is asked for again.
        SetStep(STEP_QUICK_ERROR);
        break;
    case 0:
        // Answer 1 is the closed notice. The popup step of the entry frame has cleared any older
        // answer, so this cannot react to an earlier popup.
        if (!IsBusy() && s.m_PopupAnswerA == 1)
            SetStep(STEP_QUICK_LEAVE);
        break;
    default:
        break;
    }
}

// Runs once, on entry of the last step. A match that was taken over is finished through the
// matching status; any other goes back to the main menu and the menu flow here.
void QuickEnd()
{
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    if (OnlineMatchingStatus::GetInstance().step == OnlineMatchingStatus::kStepTakenOver) {
        // The formed battle is over: the status forgets it (so the flow update does not hand
        // the player to this flow again) and the return mode says where the player goes.
        FinishQuickMatch();
        words.SetState(OnlineMatchingWords::kStateWithdrawn);
        return;
    }
    // State 0 and an already withdrawn state are left as they are.
    if (words.state != 0 && words.state != OnlineMatchingWords::kStateWithdrawn)
        words.SetState(OnlineMatchingWords::kStateWithdrawn);
    if (GameState* game = GetGameState())
        game->nextScene = kSceneVantoMainMenu;
    GetInstance().leaveFlag = 0;
    ChangeFlow(NETFLOW_MENU);
}

} // namespace

// One update of the flow: errors are gathered once and handed to the current step, and a step
// moves on by setting the next one. stepEntered marks a step's first update, where work that must
// happen once is done.
void UpdateQuickMatch()
{
    State& s = GetInstance();
    GAME_CNetworkCtrl& ctrl = QuickControl();
    RefreshQuickErrors(s);
    const ErrorFlags errors = TakeErrorFlags();
    // Set again on every update, so the matching status stays paused as long as this flow runs.
    OnlineMatchingStatus::GetInstance().pause = true;
    switch (s.step) {
    case STEP_START:
        QuickStart(s);
        break;
    case STEP_QUICK_GETCARDS:
        QuickCards(s, errors);
        break;
    case STEP_QUICK_SENDTEAM:
        QuickSendTeam(s, errors);
        break;
    case STEP_QUICK_STARTEYECATCH:
        QuickStartEyecatch(s);
        break;
    case STEP_QUICK_WAITEYECATCH:
        if (s.stepEntered)
            FadeInAll(30);
        if (!BattleBroken(s, errors) && EyecatchesDone())
            SetStep(STEP_QUICK_WAITTEAM);
        break;
    case STEP_QUICK_WAITTEAM:
        // Only the host sends the computer-controlled members, and only once on entry, so the
        // others do not receive them twice.
        if (s.stepEntered && ctrl.IsHost())
            ctrl.Send_CPUTeamMember();
        if (!BattleBroken(s, errors) && TeamsFixed()) {
            // The players are applied here and again after the next step, once they are fixed as
            // well.
            ApplySessionPlayers();
            SetStep(STEP_QUICK_WAITPLAYER);
        }
        break;
    case STEP_QUICK_WAITPLAYER:
        if (!BattleBroken(s, errors) && PlayersFixed()) {
            ApplySessionPlayers();
            SetStep(STEP_QUICK_STARTBATTLE);
        }
        break;
    case STEP_QUICK_STARTBATTLE:
        ctrl.SetBattleStep(NETBATTLESTEP_LOAD);
        SetStep(STEP_QUICK_INBATTLE);
        s.m_PlayStarted = 0;
        break;
    case STEP_QUICK_INBATTLE:
        QuickInBattle(s, errors);
        break;
    case STEP_QUICK_UPLOAD: {
        const bool first = s.stepEntered != 0;
        // The upload step is given the step to return to. A QuickAbort below comes after it and
        // therefore overrides a return it may have set.
        BattleUploadStep(STEP_QUICK_INBATTLE);
        if (!first && errors.Any()) {
            LogErrorFlags(errors);
            if (!ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RESULT)) {
                LogFlowLine(u"NETBATTLESTEP_BATTLE_RESULT");
                s.menuInputEnabled = 1;
                QuickAbort(s, false);
            }
        }
        break;
    }
    case STEP_QUICK_WAITNEXT:
        if (errors.Any()) {
            LogErrorFlags(errors);
            QuickAbort(s, false);
        } else if (ctrl.IsBattleStep(NETBATTLESTEP_INTERIM_NEXT)) {
            SetStep(STEP_QUICK_WAITPLAYER);
        }
        break;
    case STEP_QUICK_WAITSCENEEND:
        // The session is kept until the scene has ended, so a running battle scene does not lose
        // it underneath.
        if (!IsSceneRunning()) {
            ctrl.LeaveSession();
            SetStep(STEP_QUICK_ERROR);
        }
        break;
    case STEP_QUICK_ERROR:
        QuickError(s, errors);
        break;
    case STEP_QUICK_LEAVE:
        // Clearing onlineBattle also stops the lost member check in RefreshQuickErrors. Leaving is
        // asked for once, then the step waits until the session is really gone.
        if (s.stepEntered) {
            s.onlineBattle = 0;
            ctrl.LeaveSession();
        }
        if (!ctrl.IsExistSession())
            SetStep(STEP_QUICK_END);
        break;
    case STEP_QUICK_END:
        if (s.stepEntered)
            QuickEnd();
        break;
    default:
        break;
    }
}

} // namespace NetworkFlow
