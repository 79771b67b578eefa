#pragma once
// The online flow's flows and steps. One step numbering serves every flow, each flow using
// its own numbers; 0 is the entry step of every flow. Step handlers do their one-time work
// in the first update of a step (stepEntered) and test their exits from the second on; a
// step change clears the request ring, so a code posted for one step never reaches the
// next.
#include <cstdint>

class OnlineMatchingStatus;
struct OnlineMatchingWords;

namespace NetworkFlow {

enum FlowId : int32_t {
    NETFLOW_NONE = 0,
    NETFLOW_MENU = 1,
    NETFLOW_CONNECT = 3,
    NETFLOW_PREPARE = 4,
    NETFLOW_RANKMATCH = 5,
    NETFLOW_QUICKMATCH = 6,
    NETFLOW_ROOMENTRY = 7,
    NETFLOW_PLAYERROOM = 8,
    NETFLOW_ONLINEIDLE = 9,
    NETFLOW_LOCALROOM = 10,
    NETFLOW_ERRORLEAVE = 14,
    NETFLOW_SIGNOUT = 15,
    NETFLOW_QUIETLEAVE = 16,
};

enum StepId : int32_t {
    STEP_START = 0,
    // The menu flow.
    STEP_MENU_IDLE = 1,
    STEP_MENU_UPLOADPROFILE = 29,
    STEP_MENU_UPLOADSCORE = 30,
    STEP_MENU_CHECKTEXT = 34,
    STEP_MENU_TEXTREJECTED = 35,
    STEP_MENU_CHECKFAILED = 36,
    STEP_MENU_KEYBOARD = 118,
    STEP_MENU_CHECKTEAMTEXT = 119,
    STEP_MENU_TEAMTEXTREJECTED = 120,
    STEP_MENU_TEAMTEXTFAILED = 121,
    STEP_MENU_CHECKNAME = 122,
    STEP_MENU_NAMEREJECTED = 123,
    STEP_MENU_NAMEFAILED = 124,
    STEP_MENU_UPLOADFAILED = 128,
    // The connect and preparation flows.
    STEP_FAILED = 2,
    STEP_CONNECT_WAIT = 3,
    STEP_CONNECT_AGELIMIT = 4,
    STEP_PREPARE_DOWNLOAD = 5,
    STEP_PREPARE_UPLOAD = 6,
    STEP_PREPARE_ASKCREATE = 7,
    STEP_PREPARE_ASKRETRY = 8,
    STEP_PREPARE_ASKRECREATE = 9,
    STEP_PREPARE_DECLINED = 11,
    STEP_PREPARE_NOTICE = 13,
    STEP_PREPARE_CHECKTEAM = 16, // 16 to 20: team name 0 to 4
    STEP_PREPARE_TEAMNAMEERROR = 21,
    STEP_PREPARE_CHECKNAME = 23,
    STEP_PREPARE_NAMEERROR = 24,
    STEP_PREPARE_UPLOADFANS = 25,
    STEP_PREPARE_UPLOADSURVIVAL = 26,
    STEP_PREPARE_UPLOADMONTHLY = 27,
    STEP_PREPARE_NEXT = 28,
    // The rank and quick match flows.
    STEP_RANK_MENU = 40,
    STEP_RANK_ENTRY = 41,
    STEP_RANK_STOP = 42,
    STEP_RANK_LOCKED = 43,
    STEP_RANK_OPTIONS1 = 44,
    STEP_RANK_OPTIONS2 = 45,
    STEP_RANK_OPTIONS3 = 46,
    STEP_QUICK_GETCARDS = 60,
    STEP_QUICK_SENDTEAM = 61,
    STEP_QUICK_STARTEYECATCH = 62,
    STEP_QUICK_WAITEYECATCH = 63,
    STEP_QUICK_WAITTEAM = 64,
    STEP_QUICK_WAITPLAYER = 65,
    STEP_QUICK_STARTBATTLE = 67,
    STEP_QUICK_INBATTLE = 68,
    STEP_QUICK_UPLOAD = 69,
    STEP_QUICK_WAITNEXT = 70,
    STEP_QUICK_WAITSCENEEND = 71,
    STEP_QUICK_ERROR = 72,
    STEP_QUICK_LEAVE = 73,
    STEP_QUICK_END = 74,
    // The room entry flow.
    STEP_ROOMENTRY_CHOICE = 76,
    STEP_ROOMENTRY_SETTINGS = 77,
    STEP_ROOMENTRY_CHECKNAME = 78,
    STEP_ROOMENTRY_CHECKKEYWORD = 79,
    STEP_ROOMENTRY_CREATE = 80,
    STEP_ROOMENTRY_TEXTERROR = 81,
    STEP_ROOMENTRY_CREATEERROR = 82,
    STEP_ROOMENTRY_SEARCHSETTINGS = 83,
    STEP_ROOMENTRY_SEARCH = 84,
    STEP_ROOMENTRY_RESULTS = 85,
    STEP_ROOMENTRY_SEARCHERROR = 87,
    STEP_ROOMENTRY_JOIN = 88,
    STEP_ROOMENTRY_JOINERROR = 89,
    STEP_ROOMENTRY_JOININVITED = 90,
    STEP_ROOMENTRY_INVITEDERROR = 91,
    // The player room flow.
    STEP_PLAYERROOM_LOBBY = 92,
    STEP_PLAYERROOM_ASKEXIT = 93,
    STEP_PLAYERROOM_ASKKICK = 94,
    STEP_PLAYERROOM_ROOMERROR = 95,
    STEP_PLAYERROOM_GETCARDS = 96,
    STEP_PLAYERROOM_SENDTEAM = 97,
    STEP_PLAYERROOM_WAITEYECATCH = 98,
    STEP_PLAYERROOM_WAITTEAM = 99,
    STEP_PLAYERROOM_WAITPLAYER = 100,
    STEP_PLAYERROOM_STARTBATTLE = 101,
    STEP_PLAYERROOM_INBATTLE = 102,
    STEP_PLAYERROOM_WAITNEXT = 103,
    STEP_PLAYERROOM_UPLOAD = 104,
    STEP_PLAYERROOM_RETURNROOM = 106,
    STEP_PLAYERROOM_WAITSCENEEND = 107,
    STEP_PLAYERROOM_BATTLEERROR = 108,
    STEP_PLAYERROOM_LEAVE = 110,
    STEP_PLAYERROOM_LEAVETOMENU = 111,
    STEP_PLAYERROOM_RULECHANGE = 112,
    STEP_PLAYERROOM_INVITE = 115,
    STEP_PLAYERROOM_WAITOVERLAY = 116,
    // The leave flows.
    STEP_LEAVE_WAIT = 125,
    STEP_LEAVE_END = 126,
};

// The battle step every session member publishes (GAME_CNetworkCtrl::SetBattleStep).
enum BattleStepId : int32_t {
    NETBATTLESTEP_NONE = 0,
    NETBATTLESTEP_ENTRY = 2,
    NETBATTLESTEP_EYECATCH = 3,
    NETBATTLESTEP_LOAD = 9,
    NETBATTLESTEP_LOADED = 10,
    NETBATTLESTEP_PLAY = 11,
    NETBATTLESTEP_BATTLE_RESULT = 12,
    NETBATTLESTEP_END_KIND0 = 13,
    NETBATTLESTEP_END_KIND1 = 14,
    NETBATTLESTEP_INTERIM = 15,
    NETBATTLESTEP_NEXT_EVENT = 16,
    NETBATTLESTEP_SET_END = 17,
    NETBATTLESTEP_INTERIM_DONE = 18,
    NETBATTLESTEP_INTERIM_NEXT = 19,
    NETBATTLESTEP_RESULT = 21,
    NETBATTLESTEP_BATTLE_RETURN = 22,
    NETBATTLESTEP_BATTLE_ERROR = 23,
    NETBATTLESTEP_EYECATCH_RTT_ERROR = 24,
    NETBATTLESTEP_LEFT = 25,
    NETBATTLESTEP_LEFT_BROKEN = 26,
};

// The request codes the connect, preparation and menu flows take.
enum RequestCode : int32_t {
    kRequestQuickMatch = 6,
    kRequestRoomMatch = 7,
    kRequestCheckText = 10,
    kRequestCheckTeamText = 66,
};

// The requests the rank match's menu step takes (the quick-match page, its team select and
// the debug menu's option screens), and those of its entry step (the match setting popup).
enum RankRequestCode : int32_t {
    kRequestRankOptionsDone = 1,
    kRequestRankBack = 2,
    kRequestRankTeamDecided = 19,
    kRequestRankSearchPrivate = 20,
    kRequestRankSearch = 21,
    kRequestRankNoSearch = 22,
    kRequestRankOptions3 = 25,
    kRequestRankOptions1 = 26,
    kRequestRankOptions2 = 27,
    kRequestRankWithdraw = 28,
    kRequestRankStopWaiting = 29,
    kRequestRankRestart = 67,
};

// Step changes inside the current flow (SetStep) and the shared step rules' helpers: the
// first update of a step, and a notice (close the status popup, channel-A notice with
// "MSGW_OK") or a yes/no (answer values 1 yes, 2 no) on channel A.
inline constexpr const char* kStatusTitle = "Online_Trans_title";
// What the step handlers read of the battle controller and its server: this frame's events,
// the server's error word of its last operation (0 without a server), and the status popup
// of a message code under the usual title for this frame.
uint64_t FlowEvents();
int32_t ServerErrorWord();
void ShowStatusCode(int32_t code);
void ShowNotice(int32_t code);
void ShowYesNo(int32_t code);
// The body of a leaderboard upload step: the status popup 54 every frame; the upload of
// uploadScore to board uploadBoard started in the step's first frame (not started: step
// onFailure at once), then the writer polled: done -> onSuccess, failed -> onFailure.
void UploadScoreStep(int32_t onSuccess, int32_t onFailure);

// The step handlers (once a frame while their flow is current).
void UpdateConnect();
void UpdatePrepare();
void UpdateMenu();
void UpdateLeave();
void UpdateRoomEntry();
void UpdatePlayerRoom();
void UpdateRankMatch();
void UpdateQuickMatch();

// ---- The quick match's menu and the matching status ----
// The rank mode: the online return mode 1 while the quick-match menu shows, 0 once it is
// left; each keeps the match set-up of the game state.
void EnterRankMode();
void LeaveRankMode();
// A quick match's end: the matching status forgets the formed battle, the offline match
// set-up comes back, the online return mode chooses the way back (2 the team select and 3
// the online match scene in the rank match, any other the main menu in the menu flow) and
// the battle-aborted word is cleared.
void FinishQuickMatch();
// The matching status's frame: a search start held in the state word (1 the quick match,
// 2 the invitation mode) asks the status for that search; the status's hold word keeps it
// from acting on it for a frame.
void HoldMatchingSearch(OnlineMatchingWords& words, OnlineMatchingStatus& matching);

// ---- The battle sequence of the room and quick-match flows ----
// This frame's room-error and battle-error flags (none at step 0), their words logged.
struct ErrorFlags {
    bool room = false;
    bool battle = false;
    bool Any() const { return room || battle; }
};
ErrorFlags TakeErrorFlags();
// Network log lines: a plain line, a line with one value, and the give-up line of the flags.
void LogFlowLine(const char16_t* line);
void LogFlowWord(const char16_t* format, int32_t value);
void LogErrorFlags(const ErrorFlags& flags);
// Frames the in-game scene has waited for the battle members to load.
int32_t LoadWaitFrames();
// The profile cards: reset for a new battle, one member's card a frame (m_MemberIndex runs
// to 4; a computer's slot is skipped), and past 1200 frames the missing names "PLAYER".
void StartProfileCards();
void CollectProfileCard();
bool ProfileCardsTimedOut();
// The own side's team choice to the battle host.
void SendSelectedTeam();
// The match record's marks: every eyecatch seen (side 1 always), every team fixed and
// every player fixed (a computer's side needs none but side 1's).
bool EyecatchesDone();
bool TeamsFixed();
bool PlayersFixed();
// The session's rules and players taken into the match set-up.
void ApplySessionPlayers();
// The battle's start: popups closed, the controller's battle prepared, the battle words
// reset with the phase, the upload job of the kind, the online battle on (and the save's
// online flag).
void BeginOnlineBattle(int32_t phase, int32_t uploadKind);
// The in-battle leaderboard upload: back to `inBattle` once the writer is done, with the
// sliding notice when it failed.
void BattleUploadStep(int32_t inBattle);

// The room entry's server operations: 0 started, 200 try again later, anything else failed.
// The creation record is made from RoomParameters and the save record, the search from
// SearchParameters; the join of the invited lobby uses join kind 15 and result index 0.
int32_t StartCreateRoom();
int32_t StartSearchRoom();
int32_t PrepareJoinInvitedLobby();
// The notice of a failed join by the server's error word: 2-4 the room is full, 6 and 7 the
// versions differ, any other the connection failed.
int32_t JoinErrorMessage(int32_t errorWord);
// The room flags word of RoomParameters (built up from 1: the room kind in bits 4-7, the
// room mode in bits 8-11, the purpose in bits 12-14, custom teams bit 25, private places
// bit 26, worldwide bit 27).
uint32_t RoomFlagsWord();
// The keyword bytes up to the first zero byte, at most 8.
int32_t KeywordLength(const uint8_t* keyword, int32_t size);

} // namespace NetworkFlow
