/*
 * Runs the online activity as a state machine of two words, a flow and a step inside it, kept in
 * the selected record. Update is the frame entry: it checks whether the activity must end, takes a
 * request if idle, runs the current flow's handler, then serves matching, keyboard, chat and
 * popups. Screens talk to it through a ring of request codes, and ChangeFlow and SetStep both
 * empty that ring. The public predicates, PushRequest and the chat text go through a replaceable
 * interface, while the keyboard step pushes straight into the record. Nearly every function looks
 * the record up again, so the selection must not change in the middle of an update.
 */
#include "TZSrc/Network/NetworkFlow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowRecord.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace {

// The record answers for itself: its chat text, its ring, its popups and its flow word.
class RecordRequests final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return NetworkFlow::CurrentRecord().chatText; }
    int32_t PushRequest(int32_t code) override { return NetworkFlow::PushRecordRequest(code); }
    // A popup that is requested but not yet on screen already counts, so a caller sees the flow as
    // busy from the moment of the request.
    bool IsBusy() override
    {
        const NetworkFlow::State& s = NetworkFlow::GetInstance();
        return s.m_PopupShownA != 0 || s.m_PopupRequestA != 0 || s.m_PopupShownB != 0 || s.m_PopupRequestB != 0 ||
               NetworkFlow::IsStatusPopupOpen();
    }
    bool IsOnline() override { return NetworkFlow::IsOnlineFlow(NetworkFlow::GetInstance().flow); }
    bool IsConnecting() override { return NetworkFlow::IsConnectingFlow(NetworkFlow::GetInstance().flow); }
    bool IsCommonPopupOpen() override { return NetworkFlow::IsStatusPopupOpen(); }
};

// Not owned: whoever installs an object must keep it alive until it is replaced or reset to null.
INetworkFlowRequests* g_requests = nullptr;

INetworkFlowRequests& Requests()
{
    static RecordRequests record;
    return g_requests ? *g_requests : record;
}

// Wraps at the ring's end: 30 gives 31, and 31 gives 0.
int32_t NextIndex(int32_t index) { return (index + 1) % NetworkFlow::kRequestRingSize; }

// Without a networker the answer is 0, which lies below the watch's limit of 100, so a missing
// networker does not end the activity.
int32_t NetworkerSignInState()
{
    QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    return networker != nullptr ? networker->CheckSignIn(0) : 0;
}

// Called without a null check. SetSignInStateSource keeps that valid by putting the default back
// in place of null.
int32_t (*g_signInState)() = &NetworkerSignInState;

bool FrameworkSceneRunning() { return IsSceneTaskAlive(); }
bool (*g_sceneRunning)() = &FrameworkSceneRunning;

} // namespace

char* NetworkFlow::GetOutgoingChatText() { return Requests().OutgoingChatText(); }
int32_t NetworkFlow::PushRequest(int32_t code) { return Requests().PushRequest(code); }
void SetNetworkFlowRequests(INetworkFlowRequests* requests) { g_requests = requests; }

namespace {
NetworkFlow::Record* g_selected = nullptr;
} // namespace

NetworkFlow::Record& NetworkFlow::GetGameRecord()
{
    static Record record;
    return record;
}

// Only the pointer is kept, so the record must outlive its selection; null goes back to the game's
// own record.
void NetworkFlow::SelectRecord(Record* record) { g_selected = record; }

NetworkFlow::Record& NetworkFlow::CurrentRecord() { return g_selected != nullptr ? *g_selected : GetGameRecord(); }

NetworkFlow::State& NetworkFlow::GetInstance() { return CurrentRecord().state; }

int32_t NetworkFlow::GetPhase() { return GetInstance().phase; }
int32_t NetworkFlow::GetFlowKind() { return GetInstance().flowKind; }
void NetworkFlow::SetFlowKind(int32_t kind) { GetInstance().flowKind = kind; }
bool NetworkFlow::IsBusy() { return Requests().IsBusy(); }
bool NetworkFlow::IsOnline() { return Requests().IsOnline(); }
bool NetworkFlow::IsConnecting() { return Requests().IsConnecting(); }
bool NetworkFlow::IsCommonPopupOpen() { return Requests().IsCommonPopupOpen(); }
int32_t NetworkFlow::GetOnlineMatchWord() { return GetInstance().onlineMatch; }
bool NetworkFlow::IsRoomMatch() { return GetInstance().flow == kFlowRoomMatch; }
bool NetworkFlow::IsLeaveRequested() { return GetInstance().leaveFlag != 0; }
void NetworkFlow::SetRoomExit(int32_t value) { GetInstance().m_RoomLeft = value; }

int32_t NetworkFlow::SetReady(bool ready)
{
    GAME_CNetworkCtrl& ctrl = GAME_CNetworkCtrl::GetInstance();
    GAME_CNetworkServer* server = ctrl.Server();
    if (server == nullptr || !ctrl.IsHost())
        return 0;
    GAME_CNetworkServer::RoomReadyState& state = server->RoomReady();
    state.ready = ready ? 1 : 0;
    const NetSession* session = ctrl.Session();
    // A running match (the match state of the session's low four bits) keeps what was sent.
    if (session != nullptr && (session->matchState & 0xF) == 0) {
        // The ready byte above is written in either case; only this pair depends on the match
        // state. A session word of 0x30 has low bits 0 and is updated, 0x31 is not.
        state.sent = 1;
        state.value = state.ready;
    }
    return 1;
}

uint8_t NetworkFlow::GetMatchArea()
{
    const uint32_t area = NetworkBattleWork::GetInstance().GetAreaWord();
    // The zero test looks at the whole word and the result is its low byte: 0x0203 gives 3, and 0
    // gives 1.
    return area != 0 ? uint8_t(area & 0xFF) : 1;
}

uint64_t NetworkFlow::FlowEvents() { return GAME_CNetworkCtrl::GetInstance().GetEventFlags(); }

int32_t NetworkFlow::ServerErrorWord()
{
    const GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    return server != nullptr ? server->GetStepWord() : 0;
}

void NetworkFlow::ShowStatusCode(int32_t code) { UpdateStatusPopup(code, kStatusTitle, GetMessageText(code), nullptr); }

uint8_t NetworkFlow::GetMatchAreaFilter() { return uint8_t(NetworkBattleWork::GetInstance().GetConfiguredValue()); }

GAME_SearchResultNode* NetworkFlow::GetSearchResult(int32_t n)
{
    GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    // The bounds are checked before the server is asked for the node, so a negative or stale index
    // from a screen ends in null.
    if (server == nullptr || n < 0 || n >= server->GetSearchResultCount())
        return nullptr;
    GAME_SearchResultNode* node = server->GetSearchResult(n);
    return node != nullptr && node->IsValid() != 0 ? node : nullptr;
}

// The tests run upwards, so each limit belongs to the next tier: 29 gives 4, 30 gives 3, 89 gives
// 2, 90 and 299 give 1, 300 gives 0. GetSignalLevel passes milliseconds through here, so a shorter
// round trip gives a higher level.
int32_t NetworkFlow::GetTierIndex(int32_t value)
{
    if (value < 0)
        return -1;
    if (value < 30)
        return 4;
    if (value < 60)
        return 3;
    if (value < 90)
        return 2;
    return value < 300 ? 1 : 0;
}

// Code 0 is refused because a zero slot means free. Fullness is read from the slot itself and not
// from the two indices, so all 32 slots can be used; the 33rd push without a pop finds its slot
// occupied.
int32_t NetworkFlow::PushRecordRequest(int32_t code)
{
    State& s = GetInstance();
    if (code == 0 || s.requests[s.requestWrite] != 0)
        return 0;
    s.requests[s.requestWrite] = code;
    s.requestWrite = NextIndex(s.requestWrite);
    return 1;
}

int32_t NetworkFlow::PopRequest()
{
    State& s = GetInstance();
    const int32_t code = s.requests[s.requestRead];
    if (code == 0)
        return 0;
    // The slot must be zeroed before the index moves on: PushRecordRequest relies on it to see the
    // place as free again.
    s.requests[s.requestRead] = 0;
    s.requestRead = NextIndex(s.requestRead);
    return code;
}

void NetworkFlow::ClearRequests()
{
    State& s = GetInstance();
    bool dropped = false;
    // The whole ring is walked, not just the span between the indices, because both restart at 0
    // and a code left anywhere would later block a push or be popped out of turn.
    for (int32_t& slot : s.requests) {
        dropped = dropped || slot != 0;
        slot = 0;
    }
    s.requestRead = s.requestWrite = 0;
    // A dropped request is answered: a screen that waits on the word would wait forever.
    if (dropped)
        s.requestResult = 1;
}

// Requests still queued behind the one that caused the change are lost, since SetStep clears the
// ring. The flow word is set before SetStep so that its trace line names the new flow.
void NetworkFlow::ChangeFlow(int32_t flow)
{
    State& s = GetInstance();
    s.prevFlow = s.flow;
    s.flow = flow;
    SetStep(0);
    SayFlow(flow);
}

void NetworkFlow::SayFlow(int32_t flow)
{
    // A run's log shows where the online activity went.
    std::fprintf(stderr, "online: flow %d\n", int(flow));
}

// Setting the step that is already current counts as a new entry too: stepChanged is raised and
// the ring is emptied. Code that wants a request to survive must push it after this call.
void NetworkFlow::SetStep(int32_t step)
{
    State& s = GetInstance();
    s.step = step;
    s.stepChanged = 1;
    ClearRequests();
    // A development switch: every step of the online flows on stderr.
    static const bool trace = std::getenv("FERROLUNE_TRACE_ONLINE") != nullptr;
    if (trace)
        std::fprintf(stderr, "online: flow %d step %d\n", int(s.flow), int(step));
}

// The sign-out flow is not among the exceptions, so it still counts as online, unlike the other
// two leave flows.
bool NetworkFlow::IsOnlineFlow(int32_t flow)
{
    return flow != kFlowNone && flow != kFlowConnect && flow != kFlowPrepare && flow != kFlowErrorLeave &&
           flow != kFlowQuietLeave;
}

bool NetworkFlow::IsConnectingFlow(int32_t flow) { return flow == kFlowConnect || flow == kFlowPrepare; }

bool NetworkFlow::IsMenuIdle()
{
    const State& s = GetInstance();
    return s.flow == kFlowMenu && s.step == kStepMenuIdle;
}

namespace NetworkFlow {
namespace {

// Step 1 of the frame: a user no longer signed in, or a failed network server, ends the
// online activity through a leave flow.
void WatchSignIn(State& s)
{
    const int32_t flow = s.flow;
    // The leave flows are skipped because a lost sign-in usually lasts many frames; without this
    // test each frame would throw a running leave back to step 0.
    if (flow == NETFLOW_NONE || flow == NETFLOW_CONNECT || flow == NETFLOW_ERRORLEAVE || flow == NETFLOW_SIGNOUT ||
        flow == NETFLOW_QUIETLEAVE)
        return;
    if (g_signInState() >= 100) {
        const GameState* game = GetGameState();
        // The switch uses the flow word copied at the start. In the menu a pending invitation is
        // tested first and so wins over the scene; without a game state the quiet leave is taken.
        switch (flow) {
        case NETFLOW_MENU:
            ChangeFlow(s.invitationState != 0                       ? NETFLOW_SIGNOUT
                       : game != nullptr && game->sceneId == kSceneOnlineMatch ? NETFLOW_ERRORLEAVE
                                                                    : NETFLOW_QUIETLEAVE);
            break;
        case NETFLOW_PREPARE:
            ChangeFlow(s.invitationState != 0 ? NETFLOW_ERRORLEAVE : NETFLOW_QUIETLEAVE);
            break;
        case NETFLOW_RANKMATCH:
            ChangeFlow(NETFLOW_ERRORLEAVE);
            break;
        default:
            ChangeFlow(NETFLOW_SIGNOUT);
            break;
        }
    }
    // Tested after the sign-in and not as an alternative to it: if both conditions hold, the
    // sign-out flow replaces the leave flow chosen just above.
    if ((GAME_CNetworkCtrl::GetInstance().GetEventFlags() & GAME_CNetworkCtrl::kEvServerFailed) != 0)
        ChangeFlow(NETFLOW_SIGNOUT);
}

void RunStepHandler(int32_t flow)
{
    switch (flow) {
    case NETFLOW_MENU:
        UpdateMenu();
        break;
    case NETFLOW_CONNECT:
        UpdateConnect();
        break;
    case NETFLOW_PREPARE:
        UpdatePrepare();
        break;
    case NETFLOW_ERRORLEAVE:
    case NETFLOW_SIGNOUT:
    case NETFLOW_QUIETLEAVE:
        UpdateLeave();
        break;
    case NETFLOW_ROOMENTRY:
        UpdateRoomEntry();
        break;
    case NETFLOW_PLAYERROOM:
        UpdatePlayerRoom();
        break;
    case NETFLOW_RANKMATCH:
        UpdateRankMatch();
        break;
    case NETFLOW_QUICKMATCH:
        UpdateQuickMatch();
        break;
    default:
        // The idle flows have no handler.
        break;
    }
}

// Step 8: the matching status, and the member profile cards.
void UpdateMatching(State& s)
{
    OnlineMatchingStatus& matching = OnlineMatchingStatus::GetInstance();
    HoldMatchingSearch(OnlineMatchingWords::GetInstance(), matching);
    matching.StepMatching();
    matching.CountBusyFrames();
    // The second test keeps a quick match that is already running from being restarted at step 0
    // while the matching status stays in this step.
    if (matching.step == OnlineMatchingStatus::kStepTakenOver && s.flow != NETFLOW_QUICKMATCH) {
        // Must come before ChangeFlow, which overwrites the flow word that picks the flag: the
        // idle online flow sets flag 0, any other flow flag 1.
        s.quickMatchFlags[s.flow == NETFLOW_ONLINEIDLE ? 0 : 1] = 1;
        ChangeFlow(NETFLOW_QUICKMATCH);
    }
    // Reads the flow after a possible switch to the quick match, so the cards are updated in that
    // same frame.
    if (s.flow != NETFLOW_NONE && s.flow != NETFLOW_CONNECT && s.flow != NETFLOW_PREPARE &&
        s.flow != NETFLOW_ERRORLEAVE && s.flow != NETFLOW_QUIETLEAVE)
        GAME_CNetworkCtrl::GetInstance().UpdateMemberCards();
}

// Step 9: the name entries' keyboard; a confirmed online entry in the menu flow becomes
// its request, a cancelled one ends the menu's keyboard step.
int32_t UpdateKeyboard(State& s)
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    GAME_VirtualKeyboard* keyboard = generator ? generator->GetVirtualKeyboard() : nullptr;
    if (!keyboard || !keyboard->IsOpen())
        return GAME_VirtualKeyboard::kNotOpen;
    const int32_t mode = keyboard->GetMode();
    // A keyboard open in another mode is reported as not open and is not stepped, which leaves its
    // input to its own user.
    if (mode != GAME_VirtualKeyboard::kModeNameOnline && mode != GAME_VirtualKeyboard::kModeNameLocal)
        return GAME_VirtualKeyboard::kNotOpen;
    const int32_t r = keyboard->Update();
    if (s.flow != NETFLOW_MENU)
        return r;
    if (r == GAME_VirtualKeyboard::kConfirmed && mode == GAME_VirtualKeyboard::kModeNameOnline) {
        // The same confirmation means two things. In the idle step the text still has to be
        // checked, so the check request is queued; in the keyboard step the flow was already
        // holding a request, and that one is released. Input is switched off first so that screens
        // stay quiet until it is served.
        if (s.step == STEP_MENU_IDLE) {
            s.menuInputEnabled = 0;
            PushRecordRequest(kRequestCheckText);
        } else if (s.step == STEP_MENU_KEYBOARD) {
            s.menuInputEnabled = 0;
            PushRecordRequest(s.pendingRequest);
        }
    } else if ((r == GAME_VirtualKeyboard::kCancelled || r == 4) && s.step == STEP_MENU_KEYBOARD) {
        s.menuInputEnabled = 1;
        SetStep(STEP_MENU_IDLE);
    }
    return r;
}

// Step 10: a chat line asked for goes to the room's members (only a room has any), and the
// system hears that a chat line went.
void SendPendingChat(State& s)
{
    if (s.m_ChatSendPending == 0)
        return;
    GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    if (s.flow == NETFLOW_PLAYERROOM && server != nullptr) {
        // 64 bytes make 32 units. The text is kept as plain bytes, hence the copy, and the last
        // unit is forced to 0, so at most 31 units are sent even if the source has no terminator.
        char16_t text[kChatTextSize / 2] = {};
        std::memcpy(text, GetOutgoingChatText(), sizeof text);
        text[kChatTextSize / 2 - 1] = 0;
        server->SendRoomText(text);
    }
    NotifySystemEvent(QX_SystemEvent{kChatSystemEvent, 1});
    // Cleared even when nothing went to a room, so a line asked for outside the player room is not
    // sent later on entering one.
    s.m_ChatSendPending = 0;
}

} // namespace
} // namespace NetworkFlow

void NetworkFlow::Update()
{
    State& s = GetInstance();
    WatchSignIn(s);
    UpdateInvitation();
    if (s.flow == NETFLOW_NONE) {
        // At most one request is taken per update in the idle flow; codes other than the two below
        // are removed and ignored.
        const int32_t code = PopRequest();
        if (code == kRequestConnect)
            ChangeFlow(NETFLOW_CONNECT);
        else if (code == kRequestPublishProfile)
            AcknowledgeProfileUpload();
    }
    // Tested again instead of using an else, because the request above may have started the
    // connect flow, which then runs its first step in this same frame.
    if (s.flow == NETFLOW_NONE) {
        s.menuInputEnabled = 1;
        s.showSignOutSlide = 0;
    } else {
        if (s.flow != NETFLOW_ERRORLEAVE && s.flow != NETFLOW_SIGNOUT && s.flow != NETFLOW_QUIETLEAVE)
            GAME_CNetworkCtrl::GetInstance().Update();
        // Moved before the handler runs, so a step set by the handler is not marked as entered
        // until the next update. If step 1 calls SetStep(2) in frame 10, step 2 first runs in
        // frame 11 with stepEntered at 1, and in frame 12 it is 0.
        s.stepEntered = s.stepChanged;
        s.stepChanged = 0;
        RunStepHandler(s.flow);
        UpdateMatching(s);
    }
    // Runs after the step handler, so a request pushed here waits in the ring until the next
    // update.
    const int32_t keyboard = UpdateKeyboard(s);
    SendPendingChat(s);
    s.keyboardStatus = keyboard;
    UpdatePopups();
    // The debug menus push only while the ready word is set; they clear it with each push.
    s.ready = s.menuInputEnabled != 0 ? 1 : 0;
}

void NetworkFlow::SetSignInStateSource(int32_t (*source)()) { g_signInState = source ? source : &NetworkerSignInState; }

bool NetworkFlow::IsSceneRunning() { return g_sceneRunning(); }
void NetworkFlow::SetSceneRunningSource(bool (*source)()) { g_sceneRunning = source ? source : &FrameworkSceneRunning; }

int32_t NetworkFlow::GetDisconnectCode() { return GetInstance().leaveFlag; }

void NetworkFlow::StartReturnForInvite()
{
    GAME_CETCManager::GetInstance().titleStart = {GAME_CETCManager::kTitleStartOnline, 0};
    // The start record is written even without a game state; only the scene change needs one.
    if (GameState* game = GetGameState())
        game->nextScene = kSceneTitleLoop5;
}

int32_t NetworkFlow::GetSearchResultCount()
{
    GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    return server != nullptr ? server->GetSearchResultCount() : 0;
}

bool NetworkFlow::IsOnlineBattleStepEarly()
{
    const State& s = GetInstance();
    // With an online battle set, phases 0 to 4 count and 5 does not; a negative phase is never
    // early.
    return s.onlineBattle != 0 && s.m_BattlePhase >= 0 && s.m_BattlePhase <= 4;
}

int32_t NetworkFlow::GetSignalLevel(int32_t roundTripMs) { return GetTierIndex(roundTripMs); }

// Resets only the state of the selected record. Its outgoing chat text, the selection itself and
// an installed request object stay as they are, so a test that changed them has to restore them
// separately.
void NetworkFlow::ResetForTests()
{
    GetInstance() = State{};
    ResetPopupsForTests();
    g_signInState = &NetworkerSignInState;
    g_sceneRunning = &FrameworkSceneRunning;
}
