/*
 * Takes a lobby invitation from its arrival to the joined lobby, as a state machine advanced by
 * one state per UpdateInvitation call. The state lives in the shared flow State, next to the flow
 * and step of the connect, prepare and menu flows it starts and waits for. A join request is put
 * to the player first, while a command-line lobby is accepted without a question. Both then go
 * through screen restart, pad choice, sign-in and join. Dropped, failed and joined invitations
 * meet in one closing function, which picks the next flow and clears the invitation. Popups use
 * channel B.
 */
#include "TZSrc/Network/NetworkFlowInvitation.h"

#include <cstring>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

namespace NetworkFlow {
namespace {

using JoinRecord = zel::domain::service::LobbyJoinState;

// The key shown with the "Start" icon.
constexpr int32_t kStartKey = 5;

// Answers the questions from the live game objects. A missing save or game state answers false,
// which reads as not ready or not connected, but also as not saving or not changing scene.
class GameInvitationServices final : public IInvitationServices {
public:
    bool IsProfileReady() override
    {
        const CSaveDataManager* save = CSaveDataManager::GetInstance();
        return save != nullptr && save->IsAgreementFlagSet();
    }
    bool IsSaving() override
    {
        const CSaveDataManager* save = CSaveDataManager::GetInstance();
        return save != nullptr && save->IsSaving();
    }
    bool IsSaveSequenceBusy() override
    {
        const SaveSequenceState& sequence = SaveSequenceState::GetInstance();
        return sequence.IsRunning() || sequence.IsBusy();
    }
    bool IsTextLanguageCurrent() override
    {
        const SystemData* save = GetSystemData();
        return save != nullptr &&
               GetRecordWord(*save, SaveOption::kLanguage) == cons_LocalizeText::GetInstance().GetLanguage();
    }
    bool IsSceneChanging() override
    {
        const GameState* game = GetGameState();
        return game != nullptr && game->sceneLoading != 0;
    }
    bool IsPadConnected(int32_t pad) override
    {
        GameState* game = GetGameState();
        return game != nullptr && game->IsPadConnected(pad);
    }
    bool IsStartTriggered(int32_t pad) override { return IsKeyTrigger(pad, kStartKey, kInviteOwnerName); }
};

IInvitationServices* g_services = nullptr;

IInvitationServices& Services()
{
    static GameInvitationServices game;
    return g_services != nullptr ? *g_services : game;
}

QXSTEAM_CNetworker* Networker() { return QXSTEAM_CNetworker::GetInstance(); }

int32_t NetworkerInviteState()
{
    QXSTEAM_CNetworker* networker = Networker();
    return networker != nullptr ? networker->GetMatchingState(0) : QXSTEAM_CNetworker::kMatchingIdle;
}

// Returns a reference, so a missing networker needs a record that outlives the call; the static
// one serves for that.
const JoinRecord& PendingRecord()
{
    static const JoinRecord none;
    QXSTEAM_CNetworker* networker = Networker();
    return networker != nullptr ? networker->GetPendingJoinRequest() : none;
}

const JoinRecord& AcceptedRecord()
{
    static const JoinRecord none;
    QXSTEAM_CNetworker* networker = Networker();
    return networker != nullptr ? networker->GetAcceptedJoinRequest() : none;
}

void AcceptInvite()
{
    if (QXSTEAM_CNetworker* networker = Networker())
        networker->AcceptJoinRequest();
}

void ClearNetworkerInvite()
{
    if (QXSTEAM_CNetworker* networker = Networker())
        networker->ResetMatching(0);
}

void SetOwnerName(const char* name)
{
    State& s = GetInstance();
    // Clearing the field and copying one byte less than its size keeps the name terminated. A
    // longer name is cut.
    std::memset(s.m_PopupOwnerName, 0, sizeof s.m_PopupOwnerName);
    std::strncpy(s.m_PopupOwnerName, name, sizeof s.m_PopupOwnerName - 1);
}

void StopMatching() { OnlineMatchingWords::GetInstance().SetState(OnlineMatchingWords::kStateWithdrawn); }

// The numbers are compared with State::step, so this list has to follow any renumbering of the
// steps.
bool IsBlockingStep(int32_t step)
{
    switch (step) {
    case 3:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 71:
    case 72:
    case 73:
    case 88:
    case 89:
    case 95:
    case 111:
        return true;
    default:
        return false;
    }
}

// Whether the game can leave what it is doing for the invitation.
bool MayAccept(const State& s)
{
    IInvitationServices& services = Services();
    if (s.m_UploadJob.state != 0 && s.m_UploadJob.state != 4)
        return false;
    if (!services.IsProfileReady() || OnlineMatchingWords::GetInstance().state == OnlineMatchingWords::kStateMatching)
        return false;
    if (!IsSceneRunning() || services.IsSceneChanging() || services.IsSaving())
        return false;
    // With a session, only the listed flows pass: the menu flow is refused, while without a
    // session it passes this test. Prepare passes here but is turned down by the last line.
    if (GAME_CNetworkCtrl::GetInstance().IsExistSession() && s.flow != NETFLOW_NONE && s.flow != NETFLOW_CONNECT &&
        s.flow != NETFLOW_PREPARE && s.flow != NETFLOW_ERRORLEAVE && s.flow != NETFLOW_QUIETLEAVE)
        return false;
    return !IsBlockingStep(s.step) && s.flow != NETFLOW_PREPARE;
}

void Idle(State& s, bool mayAccept)
{
    IInvitationServices& services = Services();
    const int32_t networker = NetworkerInviteState();
    bool go = false;
    if (networker == QXSTEAM_CNetworker::kMatchingJoinRequest) {
        // While this is false the invitation is not lost: the state stays idle and the test is
        // repeated at the next call.
        go = !services.IsSaveSequenceBusy() && services.IsTextLanguageCurrent();
    } else if (networker == QXSTEAM_CNetworker::kMatchingCommandLineLobby) {
        go = true;
        // Remembered in the state, so later decisions, such as the pad choice, still know that no
        // question was asked.
        s.m_InviteFromCommandLine = 1;
    }
    const bool unusable = IsUnusableJoinRecord(PendingRecord());
    if (s.m_InviteFromCommandLine != 0) {
        if (mayAccept && !unusable) {
            AcceptInvite();
            s.invitationState = kInviteAcceptedCommandLine;
        } else {
            SetOwnerName(kInviteOwnerName);
            ShowNoticeB(unusable ? kMessageCommonError : kMessageInviteError);
            s.invitationState = kInviteError;
        }
        return;
    }
    if (!go)
        return;
    // An existing session is not left for an invitation. The player gets a slide message instead
    // of a popup, and the invitation is dropped without asking.
    if (GAME_CNetworkCtrl::GetInstance().IsExistSession()) {
        RequestSlideMessage("MSGW_InviteError");
        s.invitationState = kInviteDropped;
    } else {
        SetOwnerName(kInviteOwnerName);
        if (unusable) {
            ShowNoticeB(kMessageCommonError);
            s.invitationState = kInviteError;
        } else if (mayAccept) {
            ShowYesNoB(kMessageAskGotoInvite);
            s.invitationState = kInviteAsking;
        } else {
            ShowNoticeB(kMessageInviteError);
            s.invitationState = kInviteError;
        }
    }
    StopMatching();
}

// An accepted invitation: the game's online words start over and the screens restart.
void EnterAccepted(State& s, bool platform)
{
    if (QXSTEAM_CNetworker* networker = Networker())
        networker->SetMatchingState(0, QXSTEAM_CNetworker::kMatchingServer);
    s.onlineBattle = 0;
    s.leaveFlag = 0;
    if (platform)
        if (GameState* game = GetGameState())
            game->returnReason = GameState::kReturnOnline;
    // Set together with invitationPending; the state then waits for the request that says the
    // screens are ready.
    s.flowKind = 19;
    OnlineMatchingWords::GetInstance().SetState(0);
    s.invitationPending = 1;
}

void ChoosePad(State& s)
{
    IInvitationServices& services = Services();
    GameState* game = GetGameState();
    int32_t pad = -1;
    // Pad 0 wins whenever it is connected. Otherwise the known menu pad is used, unless the game
    // was started from the command line. Failing that, the first connected pad pressing Start is
    // taken: with pad 0 absent, pads 1 and 2 connected and Start pressed on 2, the choice is 2.
    // With no match the state stays and the test repeats.
    if (services.IsPadConnected(0)) {
        pad = 0;
    } else if (s.m_InviteFromCommandLine == 0 && s.mainPadKnown != 0) {
        pad = game != nullptr ? game->menuPad : 0;
    } else {
        for (int32_t p = 0; p < 4 && pad < 0; ++p)
            if (services.IsPadConnected(p) && services.IsStartTriggered(p))
                pad = p;
    }
    if (pad < 0)
        return;
    if (game != nullptr)
        game->menuPad = pad;
    s.invitationState = kInviteConnect;
    s.mainPadKnown = 1;
}

void Connect(State& s, bool entered)
{
    // Offline, the connect flow is started, which leads through prepare to the menu. The join
    // waits for that menu. If the sign-in fails, the quiet leave flow runs and its ClearInvitation
    // ends the invitation, so there is no timeout here.
    if (entered) {
        s.flowKind = 0;
        if (!IsOnline()) {
            s.menuInputEnabled = 0;
            ChangeFlow(NETFLOW_CONNECT);
        } else if (s.flow != NETFLOW_MENU) {
            ChangeFlow(NETFLOW_MENU);
        }
    }
    if (IsOnline() && s.flow == NETFLOW_MENU)
        s.invitationState = kInviteWaitJoin;
}

void StartJoin(State& s) { s.invitationState = PrepareJoinInvitedLobby() == kNetDone ? kInviteJoining : kInviteJoinFailed; }

void WaitJoin(State& s, bool entered)
{
    if (AcceptedRecord().sessionFlags == 0) {
        // Nothing asks a lobby without session flags to wait: it is joined at once, and the
        // join is then followed as any other.
        if (entered)
            StartJoin(s);
        return;
    }
    const int32_t request = PopRequest();
    if (request == kRequestInviteJoin || request == kRequestInviteJoinOther)
        StartJoin(s);
}

void Joining(State& s)
{
    ShowStatusCode(kMessageConnecting);
    const uint64_t events = FlowEvents();
    if ((events & GAME_CNetworkCtrl::kEvLobbyJoined) != 0) {
        CloseStatusPopup();
        s.invitationState = kInviteJoined;
    } else if ((events & GAME_CNetworkCtrl::kEvLobbyJoinFailed) != 0) {
        CloseStatusPopup();
        s.invitationState = kInviteJoinFailed;
    }
}

void JoinFailed(State& s, bool entered)
{
    if (entered) {
        // The error word is read once, in the entry frame, and turned into a message before the
        // popups are closed and the notice is opened.
        const int32_t code = JoinErrorMessage(ServerErrorWord());
        CloseAllPopups();
        ShowNoticeB(code);
        s.flowKind = 16;
    }
    SetOwnerName(kInviteOwnerName);
    if (!IsBusy())
        s.invitationState = kInviteBackToMenu;
}

void End(State& s)
{
    if (s.invitationState == kInviteBackToMenu) {
        ChangeFlow(NETFLOW_MENU);
    } else if (s.invitationState == kInviteJoined) {
        // Read before ClearNetworkerInvite resets the networker's matching below. A lobby that is
        // not a room match but has no session flags goes to the player room, like a room match.
        const JoinRecord& record = AcceptedRecord();
        if (!record.roomMatch && record.sessionFlags != 0) {
            // A quick match's lobby: the matching takes the player from there.
            OnlineMatchingWords::GetInstance().SetState(OnlineMatchingWords::kStateMatching);
            ChangeFlow(NETFLOW_RANKMATCH);
        } else {
            ChangeFlow(NETFLOW_PLAYERROOM);
        }
    }
    ClearInvitation();
    ClearNetworkerInvite();
}

} // namespace

// The pointer is kept, not copied, and used at each later query, so the object must live until it
// is replaced. Null brings the built-in services back.
void SetInvitationServices(IInvitationServices* services) { g_services = services; }

bool IsUnusableJoinRecord(const JoinRecord& record)
{
    const bool empty = record.lobbyId == 0 && record.version == 0 && record.battleVersion == 0 && !record.ownerIsFriend;
    // Both ids are required: lobby 7 with owner 0 is unusable. With both ids set and `malformed`
    // false the record passes, even if its versions are 0.
    return empty || record.malformed || record.lobbyId == 0 || record.ownerId == 0;
}

bool IsInvitationEnding()
{
    // These states last until the next UpdateInvitation call, where End handles them.
    const int32_t state = GetInstance().invitationState;
    return state == kInviteDropped || state == kInviteBackToMenu || state == kInviteJoined;
}

void ClearInvitation()
{
    State& s = GetInstance();
    s.m_InviteFromCommandLine = 0;
    s.invitationPending = 0;
    s.invitationState = 0;
    s.m_InvitePrevState = 0;
    if (MessageWindow* window = MessageWindow::GetInstance(1))
        window->Close();
}

void UpdateInvitation()
{
    State& s = GetInstance();
    // Handlers change the state after this comparison, so `entered` is true in the following call:
    // when ChoosePad sets kInviteConnect, Connect sees its entry one call later. The previous
    // state is stored before the enabled test, so it is kept up to date while invitations are
    // disabled.
    const bool entered = s.invitationState != s.m_InvitePrevState;
    s.m_InvitePrevState = s.invitationState;
    if (s.m_InviteEnabled == 0)
        return;
    const bool mayAccept = MayAccept(s);
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    switch (s.invitationState) {
    case kInviteIdle:
        Idle(s, mayAccept);
        break;
    case kInviteError:
        SetOwnerName(kInviteOwnerName);
        // The common error of an unusable record is channel B's own: another flow's notice
        // of the same code on channel A does not hold the invitation.
        if (!IsPopupCodeActive(kMessageInviteError) && s.m_PopupShownB != kMessageCommonError &&
            s.m_PopupRequestB != kMessageCommonError) {
            s.invitationState = kInviteDropped;
            SetOwnerName("");
        }
        StopMatching();
        break;
    case kInviteAsking:
        SetOwnerName(kInviteOwnerName);
        if (!IsPopupCodeActive(kMessageAskGotoInvite)) {
            // Only answer 1 accepts. The popup must be gone first, as the answer is not looked at
            // while it is active.
            if (s.m_PopupAnswerB == 1) {
                SetOwnerName("");
                AcceptInvite();
                s.invitationState = kInviteAccepted;
            } else {
                s.invitationState = kInviteDropped;
            }
        }
        words.inviteAnswered = 1;
        StopMatching();
        break;
    case kInviteAccepted:
    case kInviteAcceptedCommandLine:
        if (entered)
            EnterAccepted(s, s.invitationState == kInviteAccepted);
        else if (PopRequest() == kRequestInviteScreensReady)
            s.invitationState = kInviteChoosePad;
        break;
    case kInviteChoosePad:
        ChoosePad(s);
        break;
    case kInviteConnect:
        Connect(s, entered);
        break;
    case kInviteWaitJoin:
        WaitJoin(s, entered);
        break;
    case kInviteJoining:
        Joining(s);
        break;
    case kInviteJoinFailed:
        JoinFailed(s, entered);
        break;
    case kInviteDropped:
    case kInviteBackToMenu:
    case kInviteJoined:
        End(s);
        break;
    default:
        break;
    }
    if (MessageWindow* window = MessageWindow::GetInstance(1)) {
        // The invitation window keeps the input to itself except when idle and during connect,
        // where the connect and prepare flows show notices and questions of their own that the
        // player has to answer.
        if (s.invitationState == kInviteIdle || s.invitationState == kInviteConnect)
            window->ReleaseUIExclusive();
        else
            window->TakeUIExclusive();
    }
}

} // namespace NetworkFlow
