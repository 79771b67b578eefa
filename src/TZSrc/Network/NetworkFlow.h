#pragma once
// What the legacy menus and windows ask of the online flow (NetworkFlow): its outgoing chat
// text and request ring, whether it is busy or online, and its state words (the activity
// word the network indicator shows, the phase, the lobby words and the words the network
// debug menus fill before they push a request). The online match control installs the flow
// with SetNetworkFlowRequests and keeps its words in the record of GetInstance; until then
// the stand-in answers from the record itself: the chat text is a buffer of its own,
// requests go into the record's 32-entry ring, the flow is never busy and is online by the
// record's flow word.
//
// The record's own flow runs in Update (once a frame, from the network task): in flow 0 a
// request 5 starts the connect flow, every other request is dropped (request 68, the
// online name check, among them: the menu flow that takes it is not built yet). The connect flow is
// not built yet: it says so once on stderr and leaves quietly (flow 16), which ends at step
// 126 and then back in flow 0, so a screen that waits for the connection sees it end
// offline.
#include <cstdint>

class INetworkFlowRequests {
public:
    virtual ~INetworkFlowRequests() = default;
    // The outgoing chat text (NetworkFlow::kChatTextSize bytes) that a chat request sends.
    virtual char* OutgoingChatText() = 0;
    // Appends a request code to the 32-entry request ring; 0 and nothing queued when the
    // slot is still occupied.
    virtual int32_t PushRequest(int32_t code) = 0;
    // A message window or a popup of the flow is open.
    virtual bool IsBusy() { return false; }
    // The flow's step is neither an offline nor an idle step.
    virtual bool IsOnline() { return false; }
    // The flow is connecting (its step is 3 or 4).
    virtual bool IsConnecting() { return false; }
    // The flow's common popup is opening or open.
    virtual bool IsCommonPopupOpen() { return false; }
};

namespace NetworkFlow {
constexpr int32_t kChatTextSize = 64;
// Sends the outgoing chat text to the lobby (the preset-phrase window writes it first).
constexpr int32_t kRequestSendChat = 59;
// Uploads the score words (scoreKind, scoreValue) to their leaderboard; the flow sets
// scoreUploadDone once it has served the request.
constexpr int32_t kRequestScoreUpload = 12;
// Brings the flow online (the news asks for it when offline).
constexpr int32_t kRequestConnect = 5;
// The older lobby's requests: it leaves by the exit door or its menu (2), announces itself
// once at start (4), takes the seat of the seat word (50), sends its menu's items 9 and 11
// (51, 60), stands up (52, or 54 while the cabinet's match runs), confirms while seated
// (53), opens the text chat (55) and ends an idle stay (57).
enum LobbyRequest : int32_t {
    kRequestLeaveLobby = 2,
    kRequestLobbyStart = 4,
    kRequestTakeSeat = 50,
    kRequestLobbyMenu9 = 51,
    kRequestStandUp = 52,
    kRequestSeatedConfirm = 53,
    kRequestStandUpPlaying = 54,
    kRequestTextChat = 55,
    kRequestIdleTimeout = 57,
    kRequestLobbyMenu11 = 60,
};
// The online check of a text that a player typed on the on-screen keyboard: the word
// filter's name entry points nameText at its text, pushes this request and opens the
// keyboard in mode 3; the flow takes the request only in the menu flow's idle step and
// reports in nameCheckResult.
constexpr int32_t kRequestCheckName = 68;
enum TextCheckResult : int32_t {
    kTextCheckPending = 0,
    kTextCheckAccepted = 1,
    kTextCheckRejected = 2,
    kTextCheckFailed = 3,
};
// The flow kind while the older lobby runs (GetFlowKind).
constexpr int32_t kFlowKindLobby = 14;

// Flows (the record's flow word) and the leave flows' steps.
enum Flow : int32_t {
    kFlowNone = 0,
    kFlowMenu = 1,
    kFlowConnect = 3,
    kFlowPrepare = 4,
    kFlowRoomMatch = 8,
    // The flow's message window holds the input while the teams of a room are chosen.
    kFlowMessageWindowFocus = 9,
    kFlowErrorLeave = 14,
    kFlowSignOut = 15,
    kFlowQuietLeave = 16,
};
enum LeaveStep : int32_t { kStepStart = 0, kStepLeaveWait = 125, kStepLeaveEnd = 126 };
// The menu flow's idle step: where it takes the screens' requests.
constexpr int32_t kStepMenuIdle = 1;
constexpr int32_t kRequestRingSize = 32;

// The flow's state words. The flow owns them; the windows and debug menus read and write
// them where it lets them.
struct State {
    static constexpr int32_t kRoomNameSize = 64;
    static constexpr int32_t kRoomParams = 14;
    static constexpr int32_t kOwnCharacters = 3;
    static constexpr int32_t kLobbyJoinWords = 9;

    // 1 while the flow's request step ran this frame; the network indicator shows and clears it.
    int32_t activity = 0;
    // 1 to 4 while the flow runs a phase (GetPhase).
    int32_t phase = 0;
    // Non-zero while an invitation is pending (the message-window reset keeps its window).
    int32_t invitationState = 0;
    // Non-zero with invitationState while an accepted invitation is handled: the title then
    // counts it as a decide press.
    int32_t invitationPending = 0;
    // Set by the title once the pad that pressed decide is the game state's main pad: the
    // invitation flow then takes the main pad from there instead of searching one.
    int32_t mainPadKnown = 0;
    int32_t lobbyCategory = 0;
    int32_t rankEntry = 0;
    // Tested by the lobby screens before they drive the preset-phrase window.
    int32_t lobbyWindow = 0;
    int32_t flowKind = 0;
    // Non-zero while an online match is running (the character select reads it).
    int32_t onlineMatch = 0;
    // The network debug menus' words: ready (1 while a request is accepted), online battle,
    // debug start, room name and parameters (word 0 the game type), search filter, match
    // kind request, selected search result, own characters, lobby join request, seat
    // request and chat target.
    int32_t ready = 0;
    int32_t onlineBattle = 0;
    int32_t debugStart = 0;
    char16_t roomName[kRoomNameSize] = {};
    int32_t roomParams[kRoomParams] = {};
    int32_t searchGameType = 0;
    // The competition a quick match searches: 14 Run, 15 Basket, 16 Dodge, 17 Didaz, any
    // other value all of them.
    int32_t selectedCompetition = 0;
    int32_t matchKindRequest = 0;
    int32_t selectedSearchResult = 0;
    int32_t ownCharacters[kOwnCharacters] = {};
    int32_t lobbyJoinRequest[kLobbyJoinWords] = {};
    // The seat the lobby asks for with its seat request: cabinet x 2 + side.
    int32_t seatRequest = 0;
    uint32_t chatTarget[2] = {};
    // The score upload request's words: the score kind (0 fans, 1 and 3 survival), its
    // value, and 1 once the flow has served the upload.
    int32_t scoreKind = 0;
    int32_t scoreValue = 0;
    int32_t scoreUploadDone = 0;
    // Set by the flow once its connection is usable (the news reads it).
    int32_t connectionReady = 0;
    // The older lobby's words: the lobby's number (0-based; the lobby shows number + 1), its
    // input word (non-zero while the lobby may take input; the lobby sets it to 0 before
    // each request) and its type (which of the room's wall plates show).
    int32_t lobbyNumber = 0;
    int32_t lobbyInput = 0;
    int32_t lobbyType = 0;
    // Set by the flow when it takes a running screen over or breaks the match off: the
    // eyecatch, the interim and the result screens then leave at once.
    int32_t leaveFlag = 0;

    // The flow, its step and the step bookkeeping: stepChanged is set by every change and
    // becomes stepEntered on the next update, so a step knows its first update.
    int32_t flow = kFlowNone;
    int32_t step = 0;
    int32_t stepEntered = 0;
    int32_t stepChanged = 1;
    int32_t prevFlow = kFlowNone;
    // The request ring: a slot is free when it holds 0, so 0 is never a request.
    int32_t requests[kRequestRingSize] = {};
    int32_t requestRead = 0;
    int32_t requestWrite = 0;
    // 1 while the online screens may take input (set every frame in flow 0).
    int32_t menuInputEnabled = 0;
    // The quiet leave shows its sliding sign-out notice (cleared every frame in flow 0).
    int32_t showSignOutSlide = 0;

    // The online text check: the text it reads 32 units of (and may write 24 back to),
    // null when not set; its result (TextCheckResult), set to pending when the flow takes
    // the request; and the request the flow keeps while it waits for the keyboard to close.
    char16_t* nameText = nullptr;
    int32_t nameCheckResult = kTextCheckPending;
    int32_t pendingRequest = 0;
    // The on-screen keyboard's status of this frame (GAME_VirtualKeyboard::Update's answer:
    // 0 not open, 1 open, 2 cancelled, 3 confirmed), stored at the end of every update.
    int32_t keyboardStatus = 0;
};

State& GetInstance();
int32_t GetPhase();
int32_t GetFlowKind();
void SetFlowKind(int32_t kind);
bool IsBusy();
bool IsOnline();
bool IsConnecting();
bool IsCommonPopupOpen();
char* GetOutgoingChatText();
int32_t PushRequest(int32_t code);
// The flow is in a room match (flow 8).
bool IsRoomMatch();
// The flow's leave flag (see State::leaveFlag).
bool IsLeaveRequested();
// Shows or refreshes the flow's status popup (popup kind, title and text ids); closes the
// flow's message window and popups. Until the online flow's popups are built, the status
// popup is named once on stderr and nothing shows.
void UpdateStatusPopup(int32_t kind, const char* titleId, const char* textId, int32_t option);
void CloseAllPopups();
// The state record's online-match word.
int32_t GetOnlineMatchWord();
// The local match area a member joins with: the low byte of the online battle work's area
// word when it is not 0, else 1.
uint8_t GetMatchArea();
// The tier a member's tier value falls in: -1 below 0, 4 below 30, 3 below 60, 2 below 90,
// 1 below 300, else 0.
int32_t GetTierIndex(int32_t value);

// The record's ring: 1 stored, 0 refused (the slot at the write index is occupied);
// PopRequest answers the next code or 0 when the slot at the read index is free.
int32_t PushRecordRequest(int32_t code);
int32_t PopRequest();
void ClearRequests();
// Starts a flow at step 0 (the ring is cleared); SetStep moves within the flow likewise.
void ChangeFlow(int32_t flow);
void SetStep(int32_t step);
// The predicates on a flow word: online is none of 0, 3, 4, 14 and 16; connecting is 3 or 4.
bool IsOnlineFlow(int32_t flow);
bool IsConnectingFlow(int32_t flow);
// The flow is in the menu flow's idle step, where it takes request 68.
bool IsMenuIdle();
// One frame of the record's own flow (the network task runs it), then the on-screen
// keyboard's step (see State::keyboardStatus). Of the keyboard's entries it steps those of
// the word filter's name entry (modes 3 and 4); the legacy message window steps its own.
void Update();
// Back to a new record (tests).
void ResetForTests();
} // namespace NetworkFlow

// nullptr restores the stand-in. The caller keeps ownership.
void SetNetworkFlowRequests(INetworkFlowRequests* requests);
