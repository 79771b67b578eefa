#pragma once
// The engine's network server interface: hosting a room or quick-match lobby, searching and
// joining lobbies, following an invitation, the peer ping table, members who left, and the
// join handshake with the host. Each operation is a start call plus a poll the caller
// repeats every frame; polls answer -100 while pending, 0 when done, 100 when failed and -1
// when the operation is not in progress. GAMESTEAM_CNetworkServer is the back end.
//
// The operations named Reserved have no use in this program; they keep their neutral
// answers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_UserID.h"
#include "QXLib/Online/NetMemberBlock.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "zel/application/LobbyRecords.h"

enum : int32_t {
    kNetBusy = -100,
    kNetDone = 0,
    kNetFailed = 100,
    kNetIdle = -1,
};

// One found lobby of a search.
class GAME_SearchResultNode : public QX_ListNode {
public:
    virtual int32_t IsValid() const = 0;
    virtual uint64_t GetLobbyId() const = 0;
    virtual const char16_t* GetLobbyName() const = 0;
    virtual uint64_t GetOwnerId() const = 0;
    virtual uint8_t GetVersion() const = 0;
    virtual uint8_t GetVersionB() const = 0;
    virtual uint8_t GetMemberLimit() const = 0;
    virtual uint8_t GetMemberCount() const = 0;
    virtual uint8_t GetPrivateSlots() const = 0;
    virtual uint8_t GetPrivateMemberCount() const = 0;
    virtual uint32_t GetSessionFlags() const = 0;
    virtual uint32_t GetSessionValue() const = 0;
    virtual bool ReservedFalse() const = 0;
    virtual const char* GetPassword() const = 0;
    virtual uint16_t GetRoomBgSize() const = 0;
    virtual uint16_t GetRoomWallId() const = 0;
    virtual uint16_t GetRoomFloorId() const = 0;
    virtual const uint8_t* GetRoomFloor() const = 0;
    virtual uint16_t GetRoomBgId() const = 0;
    virtual int32_t GetRoomObjectId(int32_t n) const = 0;
    virtual uint16_t GetOwnerRank() const = 0;
    virtual uint16_t GetArea() const = 0;
    virtual uint16_t GetAreaFilter() const = 0;
    virtual const char16_t* GetHostPlayerName() const = 0;
    virtual uint32_t GetOwnerFanCount() const = 0;
    virtual uint8_t GetOwnerFavouriteChara() const = 0;
    virtual uint8_t GetRoomMusic() const = 0;
};

// The host's lobby information (create, close), the join lobby information (join, leave,
// invitation) and the further request records.
struct GAME_NetLobbyInfo {
    QX_UserID user;
    uint32_t titleValue = 0;
    int32_t kind = 0;   // game type kind 0 to 4
    int32_t rating = 0; // the own rating of that kind
    uint8_t invitation = 0;
    uint8_t onlineVersion = 1;
    int32_t battleVersion = 0;
    uint32_t requestFlags = 0; // the session flag word of a create request
    int32_t word4 = 4;
    int32_t resultIndex = 0;   // join: the search result
    uint64_t steamLobbyId = 0; // join by id
    zel::application::RoomDescription room; // create: what the lobby data describes
    ClubRoomSummary layout;                 // join: the found room's summary
};

// A search request: kind 1 searches rooms, anything else quick matches.
struct GAME_NetSearchInfo {
    uint8_t kind = 0;
    int32_t gameKind = 0;
    int32_t rating = 0;
    uint32_t requestFlags = 0;
    zel::application::SearchDescription search;
};

// What a guest keeps of the host's join reply for the online match control.
struct NetHostReply {
    uint8_t address[16] = {};
    uint8_t session[100] = {};
    uint8_t memberCount = 0;
    uint8_t privateCount = 0;
    int32_t replyCounter = 0;
    int32_t words[2] = {};
    uint8_t members[4][96] = {};
    uint8_t details[4][100] = {};
    uint8_t clubRoom[4] = {};
    int32_t clubObjects[48] = {};
    uint8_t clubByte = 0;
    uint8_t clubFloor[9] = {};
};

// The hosted room's state as the lobby shows it to searchers and members: what the room's
// host last published (the mode words, the capacity word with its free-place bit, the
// private members) and the changes asked of it. The host's room flow writes it and raises
// `publish`; the server's next update writes it into the lobby data and clears the flag.
struct GAME_NetLobbyState {
    // Bit of the capacity word: public places are free.
    static constexpr uint32_t kFreePlaces = 0x20000;
    uint8_t ruleLock = 0;
    int32_t publish = 0;
    int32_t publishedLock = 0;
    uint32_t modeWord = 0;
    uint32_t modeWord2 = 0;
    uint8_t matchArea = 0;
    // The capacity word: the room's status byte, with kFreePlaces while public places remain.
    uint32_t roomStatus = 0;
    // 0 the room's usual mode (shown as mode 1), 1 the second one (mode 2).
    int32_t roomModeIndex = 0;
    int32_t subKindIndex = 0;
    int32_t roomType = 0;
    int32_t ruleEditing = 0;
    uint8_t privateMemberCount = 0;
    // Asked of the room: its second mode, and the new rules of a rule change that the host
    // has yet to take into its session (rulesSet once it did).
    uint8_t modeTwoAsked = 0;
    int32_t pendingRuleChange = 0;
    int32_t rulesSet = 0;
    // The mode the lobby shows: 1 or 2 (room-mode index + 1).
    int32_t Mode() const { return roomModeIndex + 1; }
    bool HasFreePlaces() const { return (roomStatus & kFreePlaces) != 0; }
};

class GAME_CNetworkServer {
public:
    GAME_CNetworkServer();
    GAME_CNetworkServer(const GAME_CNetworkServer&) = delete;
    GAME_CNetworkServer& operator=(const GAME_CNetworkServer&) = delete;

    // ---- virtual operations, in slot order ----
    virtual int32_t GetOwnIdChecked(QX_UserID& out) = 0;
    virtual int32_t CreateLobby(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t CloseLobby(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t StartSearch(GAME_NetSearchInfo& info) = 0;
    virtual int32_t JoinSearchResult(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t JoinLobbyById(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t CheckInvitation() = 0;
    virtual int32_t LeaveJoinedLobby(GAME_NetLobbyInfo* info) = 0;
    virtual int32_t MarkOneTimeMatch() = 0;
    virtual int32_t ReservedA() = 0;
    virtual int32_t SetOneTimeStepDone() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t ReservedC() = 0;
    virtual int32_t LeaveSlot(int32_t slot) = 0;
    virtual int32_t GetOwnId(QX_UserID& out) = 0;
    virtual int32_t PollCreateLobby(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t PollCloseLobby(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t PollSearch(GAME_NetSearchInfo& info) = 0;
    virtual int32_t PollJoin(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t PollInvitationJoin(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t PollLeaveLobby(GAME_NetLobbyInfo& info) = 0;
    virtual int32_t PollOneTimeMark() = 0;
    virtual int32_t ReservedD(int32_t value) = 0;
    virtual int32_t PollOneTimeStepDone() = 0;
    virtual int32_t ReservedE(GAME_NetLobbyInfo& record) = 0;
    virtual int32_t ReservedF(GAME_NetLobbyInfo& record) = 0;
    virtual int32_t ReservedG(int32_t value) = 0;
    virtual int32_t ReservedH(int32_t value) = 0;
    virtual GAME_SearchResultNode* NewSearchResult() = 0;
    virtual void ResetStates() = 0;
    virtual int32_t ReservedI() = 0;
    virtual int32_t ReservedJ() = 0;
    virtual int32_t ReservedK() { return 0; }
    virtual int32_t ReservedL() { return 0; }
    // Deletes every node of the result list.
    virtual ~GAME_CNetworkServer();
    virtual void ReservedM(int32_t, int32_t) {}
    // A received message (its data and the size that arrived) and its sender's header.
    virtual int32_t OnMessage(const uint8_t* message, uint32_t size, const NetMessageHeader& sender) = 0;
    virtual int32_t Update() = 0;
    virtual int32_t ReservedN(int32_t) { return 1; }
    virtual int32_t GetHostPing() { return -1; }
    virtual int32_t ReservedO(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t GetMemberPing(int32_t slot)
    {
        (void)slot;
        return -1;
    }
    virtual int32_t ReservedP() = 0;
    virtual int32_t CopyMemberIds(uint8_t* out, const uint8_t* in)
    {
        (void)out, (void)in;
        return 0;
    }
    virtual int32_t ReservedQ() = 0;
    virtual int32_t RestartSearchPings() = 0;
    virtual int32_t UpdateSearchPings() = 0;
    virtual int32_t ShowUserProfile(uint64_t user)
    {
        (void)user;
        return 0;
    }
    virtual int32_t InviteFriends() { return 0; }
    virtual int32_t ReservedR() { return 0; }
    virtual int32_t ReservedS() { return 0; }
    virtual int32_t SendRoomText(const char16_t* text) = 0;
    virtual const char16_t* GetNetworkerText() = 0;
    virtual int32_t ReservedT() = 0;
    virtual void ReservedU() {}
    virtual int32_t ReservedV(int32_t) { return 0; }
    virtual int32_t ReservedW() { return 0; }
    virtual const char16_t* ReservedX(int32_t) { return u""; }
    virtual int32_t ReservedY(int32_t) { return 0; }

    // ---- what the online flow calls ----
    void ResetSlotTable();
    // The index-th node of the result list (walked from the cached position when the index
    // is past half of the list, else from the head); null outside.
    GAME_SearchResultNode* GetSearchResult(int32_t index);
    void AddSearchResults(int32_t n);
    void ClearSearchResults();
    int32_t GetSearchResultCount() const { return resultCount_; }
    int32_t RequestOwnId();
    int32_t RequestCreate();
    int32_t RequestSearch();
    int32_t RequestJoin();
    int32_t RequestInvitation();
    int32_t RequestLeave();
    int32_t PollOwnId();
    int32_t PollRecordB();
    int32_t ForwardPollCreateLobby() { return PollCreateLobby(hostInfo_); }
    int32_t ForwardPollCloseLobby() { return PollCloseLobby(hostInfo_); }
    int32_t ForwardPollSearch() { return PollSearch(searchInfo_); }
    int32_t ForwardPollJoin() { return PollJoin(joinInfo_); }
    int32_t ForwardPollInvitationJoin() { return PollInvitationJoin(joinInfo_); }
    int32_t ForwardPollLeaveLobby() { return PollLeaveLobby(joinInfo_); }

    // ---- what the online battle controller asks ----
    // The auto-disconnect switch: while it is on, the controller drops silent peers.
    void SetAutoDisconnect(bool on) { autoDisconnect_ = on ? 1 : 0; }
    bool IsAutoDisconnect() const { return autoDisconnect_ != 0; }
    // The hosting server takes no new member while closed. Its own state, apart from the
    // member flags the peers read: the session host closes its room while its own slot
    // plays a battle.
    void SetJoinClosed(bool closed) { joinClosed_ = closed; }
    bool IsJoinClosed() const { return joinClosed_; }
    // The queries the controller polls each frame that this platform answers at once: the
    // two per-index queries (which 0 or 1, index 0-3) and the third query have nothing to
    // report (-1); the fourth query is done.
    int32_t PollIndexQuery(int32_t which, int32_t index) const
    {
        (void)which, (void)index;
        return -1;
    }
    int32_t PollThirdQuery() const { return -1; }
    int32_t PollFourthQuery() const { return kNetDone; }
    // The text check of the server's text buffer (a player or team name, a typed text): the
    // banned-word check runs on a worker, then the back end's text filter on the main
    // thread; a text the filter changes is refused too. StartTextCheck answers 0 when the
    // check started (-1 while one runs). PollTextCheck answers -1 while none was started,
    // -100 while it runs and its end once: 0 accepted, 100 refused (the step word then 8)
    // or failed (no banned-word check installed, no text filter). The buffer holds
    // kTextUnits UTF-16 units; the check reads them up to the first 0.
    static constexpr int32_t kTextUnits = 64;
    using BannedWordCheck = int32_t (*)(char16_t* text, size_t units);
    // The game's banned-word check (1 the text may be used); null takes it away.
    static void SetBannedWordCheck(BannedWordCheck check);
    char16_t* GetTextBuffer() { return textBuffer_; }
    int32_t StartTextCheck();
    int32_t PollTextCheck();
    // The error word a refused text leaves (GetStepWord).
    static constexpr int32_t kStepWordTextRefused = 8;
    // The two room updates the controller polls (which 0 or 1). The first one writes the
    // hosted room's lobby data again from the session (a guest's room has nothing of its own
    // to write and is done at once; outside a room it fails); the match start of a quick
    // match waits for it. No request starts the second one on this platform.
    // GetRoomUpdateState answers -1 while an update is not running, -100 while it runs, and
    // its end (0 done, 100 failed) until PollRoomUpdate has reported that end once.
    int32_t StartRoomUpdate(int32_t which);
    int32_t GetRoomUpdateState(int32_t which) const
    {
        return which >= 0 && which < kRoomUpdates ? roomUpdate_[which] : kNetIdle;
    }
    int32_t PollRoomUpdate(int32_t which);
    // Asked before the controller drops a session; this platform always agrees.
    virtual int32_t QuerySessionEnd() { return 1; }
    // The ping towards the session host's member; -1 without one.
    virtual int32_t GetLeaderPing() = 0;
    // Removes a member from the room; the server then tells the controller the slot left.
    int32_t DropMember(int32_t slot) { return LeaveSlot(slot); }
    // Leave the room as its host or as a guest (0: the request was taken).
    int32_t LeaveHostedSession() { return CloseLobby(hostInfo_); }
    int32_t LeaveJoinedSession() { return LeaveJoinedLobby(&joinInfo_); }
    // A guest that joined sends to the members the session host names: each slot's send
    // address becomes its new member's user id. On the session host nothing changes.
    void SetMemberAddresses(MemberSlot slots[4], const MemberParam params[4], const MemberParamHost hosts[4]);
    // This server joined a room (it is a guest there).
    virtual bool IsJoinedGuest() const = 0;
    // The session host's answer to the join (its member block as it stood).
    virtual const NetHostReply& GetHostReply() const = 0;

    // The hosted room's ready state as its host set it last (NetworkFlow::SetReady): the
    // room-ready byte, and the ready-sent flag with the value sent, which are written only
    // while no match runs.
    struct RoomReadyState {
        uint8_t ready = 0;
        uint8_t sent = 0;
        uint8_t value = 0;
    };
    RoomReadyState& RoomReady() { return roomReady_; }

    GAME_NetLobbyInfo& HostInfo() { return hostInfo_; }
    GAME_NetLobbyState& LobbyState() { return lobbyState_; }
    const GAME_NetLobbyState& LobbyState() const { return lobbyState_; }
    GAME_NetSearchInfo& SearchInfo() { return searchInfo_; }
    GAME_NetLobbyInfo& JoinInfo() { return joinInfo_; }
    int32_t GetStepWord() const { return stepWord_; }
    const QX_UserID& OwnId() const { return ownId_; }
    int32_t SlotNumber(int32_t i) const { return i >= 0 && i < 20 ? slotTable_[i] : -1; }

protected:
    QX_UserID ownId_;
    GAME_NetLobbyInfo hostInfo_;
    GAME_NetSearchInfo searchInfo_;
    GAME_NetLobbyInfo joinInfo_;
    GAME_NetLobbyInfo recordA_;
    GAME_NetLobbyInfo recordB_;
    GAME_NetLobbyState lobbyState_;
    RoomReadyState roomReady_;
    int32_t stepWord_ = 0;
    QX_LooseList results_;
    int32_t resultCount_ = 0;
    QX_ListNode* cachedNode_ = nullptr;
    int32_t cachedIndex_ = -1;
    int32_t slotTable_[20] = {};
    int32_t autoDisconnect_ = 0;
    bool joinClosed_ = false;
    static constexpr int32_t kRoomUpdates = 2;
    int32_t roomUpdate_[kRoomUpdates] = {kNetIdle, kNetIdle};
    char16_t textBuffer_[kTextUnits] = {};
    struct TextCheck;
    std::unique_ptr<TextCheck> textCheck_;
};
