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
#include "QXLib/Online/ProfileBlock.h"
#include "QXLib/Online/ProfileCardSlot.h"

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

// The session record (NetSession): the online battle controller's block (the local user's
// identity, the match record, the room's members and the received-message log) with the
// words the matching step, the battle key record and the screens read beside it. The screens
// reach the members and the match record through the accessors below; docs/online.md maps
// what they read onto the block's fields.
struct NetSession {
    static constexpr int32_t kSlots = NetMemberBlock::kSlots;
    static constexpr int32_t kMemberCards = 5;

    // The cards check the recorded side against this record's own members: a record is
    // built in place, and a record assigned from another keeps its cards pointing here.
    NetSession();
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;
    NetSession& operator=(NetSession&&) = default;
    // Back to the state of going online: the scratch texts, the own name and words (the own
    // id stays), the own card, the match record, the member block and the member cards.
    void Reset();

    // The online match state word: its low 4 bits are the match state (0 or 1: not yet in
    // a running match).
    int32_t matchState = 0;
    // The lobby information changed: the hosting network server rewrites its lobby data.
    bool lobbyInfoChanged = false;
    // Read by the matching step.
    int32_t waitingCount = 0;
    int32_t secondsWaited = 0;
    // Frames the in-game scene has waited for every battle member to load (the online flows
    // give the battle up past 3600); 0 once the battle started.
    int32_t loadWaitFrames = 0;
    uint32_t sessionFlags = 0;
    int32_t readyWords[kSlots] = {};
    // Set when the online flow starts (its step 0); scripts wait on it while it is set.
    int32_t flowStarted = 0;
    // Set: the local keys sent to the peers carry the send-flag bit (0x2000).
    int32_t sendFlag = 0;
    // By member slot: whether the member's peer connection is up, and the two 40-byte
    // input buffers the eyecatch clears.
    static constexpr int32_t kInputBufferBytes = 40;
    uint8_t peerConnected[kSlots] = {};
    uint8_t inputBuffers[kSlots][2][kInputBufferBytes] = {};

    // The online battle controller's block: the local user's identity (filled when the
    // sign-in is done), the match record, the room's members and the received-message log.
    QX_UserID ownId;
    char16_t ownName[32] = {};
    uint16_t ownWords[3] = {};
    // The local user's own profile card.
    ProfileCardSlot myCard;
    uint8_t scratch[160] = {};
    NetBattleRecord battleRecord;
    NetMemberBlock memberBlock;
    NetReceiveLog receiveLog;
    // Other players' profile cards: slot 0 for one player looked up on its own, slots 1-4
    // for the sides.
    ProfileCardSlot memberCards[kMemberCards];
    ProfileCardSlot* PtrMyProfileCard() { return &myCard; }
    const ProfileCardSlot* PtrMyProfileCard() const { return &myCard; }
    // Member card `slot` (0-4) when it holds `user`'s downloaded card; otherwise null, after
    // starting its transfer when it is neither busy nor failed for that user.
    ProfileCardSlot* RequestMemberCard(uint64_t user, int32_t slot);
    // Card slot 0 reports a failed transfer.
    bool IsFirstCardFailed() const { return memberCards[0].GetStatus() == 100; }
    // The lobby information: the player's own public profile block, as the peers receive it
    // (PtrLobbyInfo); read through ProfileBlock.
    struct LobbyInfo {
        static constexpr size_t kProfileBytes = ProfileBlock::kBytes;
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

    // ---- Peer connections ---------------------------------------------------------------
    // Connections to other players, apart from the room's messages: slot 0 for one player
    // looked up on its own (a card asked for from a list), slot i + 1 for member slot i.
    // A slot's status answers as the network server's polls do.
    static constexpr int32_t kPeerConnections = 5;
    static constexpr int32_t kPeerIdle = -1;
    static constexpr int32_t kPeerConnecting = -100;
    static constexpr int32_t kPeerConnected = 0;
    static constexpr int32_t kPeerFailed = 100; // no link to the target could be made, or it broke
    // The peer's block arrives in parts of kProfilePartBytes, each at its offset; the
    // controller asks for them once the connection is up and again every kProfileAskFrames
    // polls while parts are missing.
    static constexpr size_t kProfilePartBytes = 1024;
    static constexpr int32_t kProfileParts =
        int32_t((LobbyInfo::kProfileBytes + kProfilePartBytes - 1) / kProfilePartBytes);
    static constexpr uint32_t kAllProfileParts = (1u << kProfileParts) - 1u;
    static constexpr int32_t kProfileAskFrames = 60;
    struct PeerConnection {
        QX_UserID target;
        int32_t status = kPeerIdle;
        // The peer's public profile block (the layout of the own one in the lobby
        // information: its name, favourite character, title and fan count), as it arrives
        // over the connection: a bit per part received.
        uint8_t profile[LobbyInfo::kProfileBytes] = {};
        uint32_t profileParts = 0;
        // Polls until the controller asks for the missing parts again (0: ask now).
        int32_t askCountdown = 0;
        bool HasProfile() const { return profileParts == kAllProfileParts; }
    };
    PeerConnection peerConnections[kPeerConnections];
    // The connection record of `slot` when it is connected to `user` and the peer's block
    // has arrived whole; otherwise null, after starting the connection when the slot is
    // idle or held another user. A slot that could not connect to the user is not tried
    // again for that user until it is reset.
    PeerConnection* RequestPeerConnection(const QX_UserID& user, int32_t slot);
    // Connection slot 0 reports status 100: its target could not be reached, which the
    // callers take as the end of their wait (the card's error, a profile without data).
    bool IsFirstPeerConnected() const { return peerConnections[0].status == kPeerFailed; }
    // Slot `slot` back to idle (its record emptied); nothing outside 0-4.
    void ResetPeerConnection(int32_t slot);

    // ---- The members ------------------------------------------------------------------
    // The local user's slot, the session host's (the leader) and the battle host's (the
    // slot carrying both the battle-member and the battle-host marks); null for none.
    MemberSlot* PtrMyselfSlot() { return memberBlock.PtrMyselfSlot(); }
    const MemberSlot* PtrMyselfSlot() const { return memberBlock.PtrMyselfSlot(); }
    MemberSlot* PtrLeaderSlot() { return memberBlock.Leader(); }
    const MemberSlot* PtrLeaderSlot() const { return memberBlock.Leader(); }
    MemberSlot* PtrBattleHostSlot();
    // Member slot `index`; null outside 0-3.
    MemberSlot* PtrMemberSlot(int32_t index);
    const MemberSlot* PtrMemberSlot(int32_t index) const;
    // The slot's host-written flags (MemberFlag); 0 outside 0-3.
    uint32_t GetMemberFlags(int32_t index) const;
    // The local player's id: the first word of the block.
    uint64_t GetLocalPlayerId() const { return ownId.ToU64(); }

    // ---- The match record, by side ---------------------------------------------------
    // The sides of the match record go by the member slot of the same number, as the
    // battle host records them; null outside 0-3.
    NetBattleSide* PtrBattleSide(int32_t side);
    const NetBattleSide* PtrBattleSide(int32_t side) const;
    // The skip state of the side: 2 a skip was asked for, 1 the interim result is fixed.
    static constexpr uint8_t kSkipRequested = 2;
    static constexpr uint8_t kInterimResultFixed = 1;
    // The battle key record's set-up of a side: its set-up bytes (kSetup...), its flag
    // bits, the battle's random seed and two control words.
    static constexpr int32_t kSetupChara = 0;
    static constexpr int32_t kSetupColour = 1;
    static constexpr int32_t kSetupSecondChara = 2;
    static constexpr int32_t kSetupTeamMember = 3;
    static constexpr int32_t kSetupBytes = 4;
    uint8_t GetPlayerSetup(int32_t side, int32_t which) const;
    uint8_t GetPlayerFlags(int32_t side) const;
    uint32_t GetRandomSeed() const { return battleRecord.head.seeds[0]; }
    int32_t GetControlWord(int32_t index) const
    {
        return index == 0 || index == 1 ? int32_t(memberBlock.words[index]) : 0;
    }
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
    // The seven appearance values of the local avatar (CLobbyAvtMyself): two 16-bit values,
    // then five bytes; and the 32-bit word of a member slot number's room record. Zeros
    // until "Club-room characters and avatars" builds the avatar and overrides them.
    struct AvatarLook {
        uint16_t values[2] = {};
        uint8_t bytes[5] = {};
    };
    virtual AvatarLook GetAvatarLook() { return {}; }
    virtual uint32_t GetMemberRoomWord(int32_t slot)
    {
        (void)slot;
        return 0;
    }
};
IClubRoomWork& GetClubRoomWork();
void SetClubRoomWork(IClubRoomWork* work);

// ---- Networker ---------------------------------------------------------------------------

class QX_CNetworker;
// The program's networker (handed out by the platform class generator); null until set.
QX_CNetworker* GetNetworker();
void SetNetworker(QX_CNetworker* networker);
