#pragma once
// What the online back end needs of subsystems built elsewhere: the legacy menus' message
// window and localized texts, the online match control (its controller, session record and
// online flow), the club room's work block and the networker. Each is a small interface
// that its subsystem installs; until then an inert one answers (no window answer, texts
// busy, no session, version 1, an empty club room, no networker).
#include <cstddef>
#include <cstdint>
#include <string>

#include "QXLib/Core/QX_UserID.h"
#include "QXLib/Online/NetMemberBlock.h"

// ---- Legacy menus -------------------------------------------------------------------------

// MessageWindow::GetInstance (kind) as the player lists use it.
class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;
    virtual void Open(const char* textId) = 0;
    // 0 while open (or closed), 1 yes, 2 no.
    virtual int32_t GetAnswer() = 0;
    virtual std::string GetTextId() = 0;
    virtual void Close() = 0;
};
IMessageWindow& GetMessageWindow();
void SetMessageWindow(IMessageWindow* window); // nullptr restores the inert one

// cons_LocalizeText as the message history uses it.
class ILocalizedText {
public:
    virtual ~ILocalizedText() = default;
    // True while texts are loading (a received message is then dropped).
    virtual bool IsBusy() = 0;
    // The text of an id; empty when there is none.
    virtual std::u16string Lookup(const char* textId) = 0;
};
// Null until the legacy layer installs its localized texts.
ILocalizedText* GetLocalizedText();
void SetLocalizedText(ILocalizedText* texts);

// ---- Online match control ------------------------------------------------------------------

// A member slot of the session record.
struct NetMemberSlot {
    static constexpr uint32_t kStateBits = 0x7;      // non-zero: the member may get the join reply
    static constexpr uint32_t kClosed = 0x1000;      // on the own slot: no new members
    static constexpr uint32_t kPrivate = 0x40000;    // bit 18: a private member
    static constexpr uint32_t kHost = 0x10000;      // the member hosts the match
    static constexpr uint32_t kGone = 0x80000;       // the member has left
    static constexpr uint32_t kUserTeamsAllowed = 0x2000000;   // bit 25 on the first slot: a room allows own teams

    uint16_t state = 0; // 0 free, non-zero in use
    uint64_t userId = 0;
    uint8_t idBlock[96] = {};     // the user id and name part sent in the join reply
    uint8_t detailBlock[100] = {}; // sent in the join reply
    uint32_t flags = 0;
    uint8_t address[16] = {};      // the member's peer address
};

// The session record (NetSession) as the network server and the matching step read it.
struct NetSession {
    static constexpr int32_t kSlots = 4;

    uint8_t block[100] = {}; // byte 0 member limit, byte 1 private-slot limit, byte 84 flags
    uint8_t memberCount = 0;
    uint8_t privateCount = 0;
    int32_t replyCounter = 0;
    int32_t words[2] = {};
    NetMemberSlot slots[kSlots];
    int32_t ownSlot = -1;  // -1: none
    int32_t hostSlot = -1; // -1: none
    int32_t state = 0;     // 2: lobby data may be rewritten
    // The online match state word: its low 4 bits are the match state (0 or 1: not yet in
    // a running match).
    int32_t matchState = 0;
    bool lobbyInfoChanged = false;
    // Read by the matching step.
    int32_t waitingCount = 0;
    int32_t secondsWaited = 0;
    uint32_t sessionFlags = 0;
    int32_t readyWords[kSlots] = {};
    // The local player's id (the record's first word in the online control's block).
    uint64_t localPlayerId = 0;
    // Set when the online flow starts (its step 0); scripts wait on it while it is set.
    int32_t flowStarted = 0;
    // The battle's set-up as the peers agreed it, which the battle key record captures
    // and applies: per member slot its set-up bytes (kSetup...) and flag bits, the
    // battle's random seed and two control words.
    static constexpr int32_t kSetupChara = 0;
    static constexpr int32_t kSetupColour = 1;
    static constexpr int32_t kSetupSecondChara = 2;
    static constexpr int32_t kSetupTeamMember = 3;
    static constexpr int32_t kSetupBytes = 4;
    uint8_t playerSetup[kSlots][kSetupBytes] = {};
    uint8_t playerFlags[kSlots] = {};
    uint32_t randomSeed = 0;
    int32_t controlWords[2] = {};
    // Set: the local keys sent to the peers carry the send-flag bit (0x2000).
    int32_t sendFlag = 0;
    // Per member: set when that member skipped the interim commentary (the online control
    // writes the sender's byte when its skip message arrives).
    uint8_t skipBytes[kSlots] = {};
    // Per member: set when that member left the final result's live show for the report (the
    // online control writes the sender's byte when its leave signal arrives).
    uint8_t leaveBytes[kSlots] = {};
    // The online match's per-member marks, by member slot: the movie-done marks the host
    // records from the members' signals (RecordMemberSignal), the team-fixed marks of the
    // team select, whether the member's peer connection is up, and the two 40-byte input
    // buffers the eyecatch clears.
    static constexpr int32_t kInputBufferBytes = 40;
    uint8_t movieDone[kSlots] = {};
    uint8_t teamFixed[kSlots] = {};
    uint8_t peerConnected[kSlots] = {};
    uint8_t inputBuffers[kSlots][2][kInputBufferBytes] = {};
    // The member selection's decisions the peers sent, by player: whether one came, and its
    // first and second character ids (the eating race's server and eater).
    struct ReceivedDecision {
        uint8_t received = 0;
        uint8_t first = 0;
        uint8_t second = 0;
    };
    ReceivedDecision receivedDecisions[kSlots] = {};

    // The online battle controller's block: the local user's identity (filled when the
    // sign-in is done), the match record, the room's members and the received-message log.
    // The member fields above are the screens' older view of the same session; docs/online.md
    // maps them onto these.
    QX_UserID ownId;
    char16_t ownName[32] = {};
    uint16_t ownWords[3] = {};
    uint8_t scratch[160] = {};
    NetBattleRecord battleRecord;
    NetMemberBlock memberBlock;
    NetReceiveLog receiveLog;
    // The lobby information: the player's own 512-byte public profile block, as the peers
    // receive it (PtrLobbyInfo).
    struct LobbyInfo {
        static constexpr size_t kProfileBytes = 512;
        uint8_t ownProfile[kProfileBytes] = {};
    };
    LobbyInfo lobbyInfo;
    LobbyInfo* PtrLobbyInfo() { return &lobbyInfo; }
    // The players met online, written by going online while the history is enabled: the
    // match kind, the character, when, who and the name they had.
    struct PlayerMet {
        uint8_t matchKind = 0;
        uint16_t character = 0;
        uint64_t time = 0;
        uint64_t userId = 0;
        uint8_t used = 0;
        char16_t name[32] = {};
    };
    static constexpr int32_t kPlayersMet = 100;
    int32_t historyEnabled = 0;
    PlayerMet playersMet[kPlayersMet];

    uint8_t MemberLimit() const { return block[0]; }
    uint8_t PrivateLimit() const { return block[1]; }
    uint8_t FlagByte() const { return block[84]; }
    NetMemberSlot* Own() { return ownSlot >= 0 && ownSlot < kSlots ? &slots[ownSlot] : nullptr; }
    // Clears the session block and the four member slots.
    void ClearMembers();
};

// GAME_CNetworkCtrl, NetworkFlow and the online work as the network server and the
// matching step use them.
class INetworkControl {
public:
    virtual ~INetworkControl() = default;
    // GetNetSession: the session record, or null when there is none.
    virtual NetSession* GetSession() = 0;
    // GAME_CNetworkCtrl::SetData_JoinSlot: the slot given to the user, -1 when none is free.
    virtual int32_t SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16]) = 0;
    // GAME_CNetworkCtrl::SetData_LeaveSlot.
    virtual int32_t SetData_LeaveSlot(int32_t slot) = 0;
    // NetworkFlow::GetOnlineVersion (1 when the battle work's version word is 0).
    virtual uint8_t GetOnlineVersion() = 0;
    // NetworkFlow::GetRequestFlags.
    virtual uint32_t GetRequestFlags() = 0;
    // The online work's error word.
    virtual void SetErrorWord(int32_t value) = 0;

    // What the matching step builds its requests from: the game's title value, the online
    // game type (14 to 17 name the four kinds) and its code, and the own rating of a kind.
    virtual uint32_t GetTitleValue() { return 0; }
    virtual int32_t GetOnlineGameType() { return 0; }
    virtual int32_t GetGameTypeCode() { return 0; }
    virtual int32_t GetRating(int32_t kind)
    {
        (void)kind;
        return 0;
    }

    // The matching step's view of the control: whether the online flow has a pending
    // return, and its notices.
    virtual bool HasPendingReturn() { return false; }
    virtual void TellMatching(int32_t event) { (void)event; }
    virtual void UpdateStatusPopup(int32_t popup, const char* title, const char* body, const char* button)
    {
        (void)popup, (void)title, (void)body, (void)button;
    }
    virtual void RequestSlideMessage(const char* textId) { (void)textId; }
    virtual void LeaveSession() {}
    virtual bool IsLeavingSession() { return false; }
    virtual void DropMember(int32_t slot) { (void)slot; }
    virtual int32_t GetCpuTimeAddition() { return 0; }
    virtual bool IsDebugMatchingOff() { return false; }
    virtual bool IsNameWindowBlank() { return false; }
    virtual void ResetOnlineData() {}
    virtual void SetOnlineMode(int32_t mode) { (void)mode; }
    virtual int32_t GetOnlineMode() { return 0; }
    virtual void NextScene(int32_t scene) { (void)scene; }
    virtual void SetControlState(int32_t state) { (void)state; }
    virtual void ClearPopupWord() {}
};
INetworkControl& GetNetworkControl();
void SetNetworkControl(INetworkControl* control);

// ---- Club room ---------------------------------------------------------------------------

// The room a club room shows, as the other room members receive it: in the join reply and
// in the room keys of the host's lobby data (bytes, widened where the lobby data wants
// integers). Filled by the club room from the room it announces (MakeClubRoomSummary).
struct ClubRoomSummary {
    uint8_t layout[4] = {};     // room size, wall kind, floor kind, background id
    int32_t objectIds[48] = {}; // wall placements 0-7, then floor placements 0-39
    uint8_t music = 0;          // the BGM id's low byte
    uint8_t floor[9] = {};      // the floor data
};
// ClubRoomWork::GetInstance as the online layer uses it.
class IClubRoomWork {
public:
    virtual ~IClubRoomWork() = default;
    // The room the lobby announces.
    virtual ClubRoomSummary GetSummary() = 0;
    // CLobbyAvtMyself::GetAvatarNumber: the local player's club-room avatar, 255 for none.
    // None until "Club-room characters and avatars" builds the local avatar and overrides it.
    virtual uint32_t GetAvatarNumber() { return 255; }
};
IClubRoomWork& GetClubRoomWork();
void SetClubRoomWork(IClubRoomWork* work);

// ---- Networker ---------------------------------------------------------------------------

class QX_CNetworker;
// The program's networker (handed out by the platform class generator); null until set.
QX_CNetworker* GetNetworker();
void SetNetworker(QX_CNetworker* networker);
