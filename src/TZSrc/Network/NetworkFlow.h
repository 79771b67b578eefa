#pragma once
// The online flow (NetworkFlow): one record that leads the player through going online, the
// online menu and leaving, advanced once a frame by the network task (Update). Screens post
// request codes into its 32-entry ring, read its predicates and words, and take input only
// while menuInputEnabled is set; the flow reports progress and errors through its own
// popups (NetworkFlowPopups.h) and moves the player between scenes through GameState.
//
// A frame of the flow (Update): the sign-in watch (a lost sign-in or a failed network
// server ends the online activity through a leave flow), the invitation step, flow 0's
// request 5 (which starts the connect flow in the same frame), the battle controller's
// frame, the current flow's step handler, the matching status, the member profile cards,
// the on-screen keyboard, a pending chat line and the popups.
//
// Tests and the legacy windows may stand in their own requests and predicates with
// SetNetworkFlowRequests; without one the record answers itself.
//
// Every operation here works on the selected flow record: the game's own, unless a test
// that simulates several users selects one of its own (NetworkFlowRecord.h).
#include <cstdint>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"

class GAME_SearchResultNode;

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
// The system event a sent chat line raises (value 1: a chat line of the flow's own).
constexpr int32_t kChatSystemEvent = 30;
// Uploads the score words (scoreKind, scoreValue) to their leaderboard; the flow sets
// scoreUploadDone once it has served the request.
constexpr int32_t kRequestScoreUpload = 12;
// Uploads the player's profile; served: profileUploadAck and requestResult become 1.
constexpr int32_t kRequestPublishProfile = 11;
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
    // The invitation's state of the previous update (a state is entered when they differ),
    // the current invitation came from the command line, and invitations are handled (set
    // once the start-up hands over to the title).
    int32_t m_InvitePrevState = 0;
    int32_t m_InviteFromCommandLine = 0;
    int32_t m_InviteEnabled = 0;
    int32_t lobbyCategory = 0;
    int32_t rankEntry = 0;
    // Tested by the lobby screens before they drive the preset-phrase window.
    int32_t lobbyWindow = 0;
    int32_t flowKind = 0;
    // Non-zero while an online match is running (the character select reads it).
    int32_t onlineMatch = 0;
    // The network debug menus' words: ready (1 while a request is accepted: the flow sets
    // it from menuInputEnabled at the end of every update), online battle,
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
    int32_t m_SelectedResult = 0;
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
    // The profile publish (request 11): the publisher sets the acknowledgement word to 0
    // when it pushes the request and the flow sets it to 1 once the request was served (at
    // once while the flow is offline, where nothing is uploaded).
    int32_t profileUploadAck = 0;
    // The request-result word: a screen sets it to 0 when it queues a request and the flow
    // sets it again once the request was served or dropped (a cleared ring); 1 while
    // nothing is pending.
    int32_t requestResult = 1;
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

    // ---- The flow's own words (the record's names; docs/online.md maps the older ones) ----
    // Frame counters of the steps.
    int32_t m_MultiTimer = 0;
    int32_t m_RetryTimer = 0;
    int32_t m_MemberIndex = 0;
    int32_t m_LongTimer = 0;
    // Popup channels A and B (NetworkFlowPopups.h): the message code requested (0 none, 1
    // close), the layout, the code on screen, the last answer, the answer of each item, the
    // message text and the notice's button text.
    int32_t m_PopupRequestA = 0;
    int32_t m_PopupRequestB = 0;
    int32_t m_PopupLayoutA = 0;
    int32_t m_PopupLayoutB = 0;
    int32_t m_PopupShownA = 0;
    int32_t m_PopupShownB = 0;
    int32_t m_PopupAnswerA = 0;
    int32_t m_PopupAnswerB = 0;
    int32_t m_AnswerValuesA[4] = {};
    int32_t m_AnswerValuesB[4] = {};
    CCmnPopupTextProperty m_PopupTextA;
    CCmnPopupTextProperty m_PopupTextB;
    char m_PopupButtonTextA[64] = {};
    char m_PopupButtonTextB[64] = {};
    // Channel A's yes/no button texts (empty: the popup's own) and the select's two items.
    CCmnPopupTextProperty m_YesNoButtonTexts[2];
    CCmnPopupTextProperty m_SelectItemTexts[2];
    // The owner name channel B's popup takes input under for one frame.
    char m_PopupOwnerName[32] = {};
    // The status popup: the code asked for this frame, its texts and its number.
    int32_t m_StatusCode = 0;
    CCmnPopupTextProperty m_StatusTitle;
    CCmnPopupTextProperty m_StatusMessage;
    char m_StatusExtraText[64] = {};
    int32_t m_StatusTextChanged = 0;
    int32_t m_StatusFrames = 0;
    int32_t m_StatusValue = 1;
    int32_t m_StatusPrevValue = 1;
    // Message codes of the last room and battle errors (the room and match flows).
    int32_t m_RoomError = 0;
    int32_t m_BattleError = 0;
    // Set in every update in which the after-match upload job runs its profile upload.
    int32_t m_UploadStarted = 0;
    // The after-match upload job: kind (1 room battle, 0 quick match), state 0, 1, 3
    // (profile upload), 4 finished, the previous state and the countdown.
    struct UploadJob {
        int32_t kind = 1;
        int32_t state = 0;
        int32_t prevState = 0;
        int32_t spare = 0;
        int32_t countdown = 0;
        int32_t spareWords[2] = {};
        int32_t minusOne = -1;
    } m_UploadJob;
    // The create-room settings the room windows fill and the room's host publishes: the
    // room name, then the menu codes of the room kind, member limit, private places,
    // purpose, custom team, world, a spare code and the room mode (27 the usual one, 28 the
    // second), six rule values, a spare word (published as the seventh rule value), the
    // language code and the keyword.
    struct RoomParameterBlock {
        char16_t name[32] = {u'R', u'o', u'o', u'm', u'N', u'a', u'm', u'e'};
        int32_t roomKind = 1;
        int32_t memberLimit = 6;
        int32_t privatePlaces = 9;
        int32_t purpose = 13;
        int32_t customTeam = 20;
        int32_t world = 19;
        int32_t spareCode = 23;
        int32_t roomMode = 27;
        int32_t rules[6] = {};
        int32_t spareWord = 0;
        int32_t language = 29;
        uint8_t keyword[16] = {};
    } RoomParameters;
    // The search-room window's settings: seven menu codes and the keyword (up to its first
    // zero byte). The codes, in this order: the search kind (0 by conditions, 1 by room id),
    // the world (6 all, 7 near players), the purpose (8 any, 9 to 13 a room purpose as the
    // lobby numbers it, 1 to 5, plus 8), the custom teams (14 any, 15 on, 16 off), the
    // language (17 the area filter), the private places (19 any, 20 rooms without) and a
    // spare code. The defaults are the window's initial conditions.
    struct SearchParameterBlock {
        enum Code : int32_t { kKind = 0, kWorld = 1, kPurpose = 2, kCustomTeam = 3, kLanguage = 4, kPrivatePlaces = 5 };
        int32_t codes[7] = {0, 7, 8, 14, 17, 19, 21};
        uint8_t keyword[8] = {};
    } SearchParameters;
    // The phase word of an online battle (0 at a room battle's start, 3 at a quick match's).
    int32_t m_BattlePhase = 0;
    // Rank-match option words; the low byte of the first is the room byte of the own slot.
    int32_t m_RankOptions[8] = {-1, 0, -1, 0, 0, 0, 0, 0};
    int16_t m_RankOptionsShort = 0;
    // Set when the matching status hands a formed battle to the quick match: the first from
    // the idle online flow, the second from any other.
    int32_t quickMatchFlags[2] = {};
    // The chat line a chat request sends on the next update, and the preset line request 59
    // copies into the outgoing chat text.
    int32_t m_ChatSendPending = 0;
    char16_t m_PresetChatText[32] = {};
    // The room flow's words: the member the room scene asks to kick (request 46), play seen
    // in the battle watch, and the room left (the online match menu reads it).
    uint64_t m_TargetUserId = 0;
    int32_t m_PlayStarted = 0;
    int32_t m_RoomLeft = 0;
    // The next ranking request asks for the user's own entry.
    int32_t m_RankingRefresh = 0;
    // A team name was replaced during the preparation.
    int32_t m_NamesReplaced = 0;
    // The online environment settings were downloaded in this preparation.
    int32_t m_NoticeLoaded = 0;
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
// The room lobby's words: the room left (m_RoomLeft, which the team select and the online
// match menu read), and the room's ready state on the network server (host only: the
// room-ready byte, and while no match runs the ready-sent flag with the value; 1 when
// written, 0 for a guest or without a server).
void SetRoomExit(int32_t value);
int32_t SetReady(bool ready);
// The flow's leave flag (see State::leaveFlag).
bool IsLeaveRequested();
// The popups (NetworkFlowPopups.h): every popup of the flow taken down.
void CloseAllPopups();
// The state record's online-match word.
int32_t GetOnlineMatchWord();
// The local match area a member joins with: the low byte of the online battle work's area
// word when it is not 0, else 1.
uint8_t GetMatchArea();
// The area filter a room is made and searched with (the configured value as a byte).
uint8_t GetMatchAreaFilter();
// The n-th search result of the server; null when n is not below the count or the lobby
// service no longer holds it.
GAME_SearchResultNode* GetSearchResult(int32_t n);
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
// Writes "online: flow N" on stderr (every flow change does).
void SayFlow(int32_t flow);
// The predicates on a flow word: online is none of 0, 3, 4, 14 and 16; connecting is 3 or 4.
bool IsOnlineFlow(int32_t flow);
bool IsConnectingFlow(int32_t flow);
// The flow is in the menu flow's idle step, where it takes request 68.
bool IsMenuIdle();
// Accessors of the record: the server's search results, the match area filter, the signal
// level of a round-trip time (GetTierIndex) and the online battle's early phases.
int32_t GetSearchResultCount();
bool IsOnlineBattleStepEarly();
int32_t GetSignalLevel(int32_t roundTripMs);
// One frame of the flow (the network task runs it): see the top of this file. Of the
// keyboard's entries it steps those of the name entries (modes 3 and 4); the legacy message
// window steps its own.
void Update();
// The sign-in watch's question, answered by the networker unless a test sets its own
// (null restores the networker's): 100 or more when the user is no longer signed in.
void SetSignInStateSource(int32_t (*source)());
// Whether a scene task runs (the room and match flows wait for the scenes to end), from
// the scene framework unless a test sets its own (null restores the framework's).
bool IsSceneRunning();
void SetSceneRunningSource(bool (*source)());
// The match scenes' side: the disconnection code (the battle was broken off), and the
// scene controller's hook after a return of reason 5 (an accepted invitation): the title
// scene's start record gets mode 1 and the next scene is the title loop (5).
int32_t GetDisconnectCode();
void StartReturnForInvite();
// Back to a new record (tests).
void ResetForTests();
} // namespace NetworkFlow

// nullptr restores the record's own answers. The caller keeps ownership.
void SetNetworkFlowRequests(INetworkFlowRequests* requests);
