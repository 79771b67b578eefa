#pragma once
// The network server on the online client: lobbies through the lobby facade (matchmaking
// and peer-to-peer services), the join handshake through the message buffer.
//
// Messages (little-endian; every one starts with its size in bytes and its kind, and is
// dropped unless it arrived with exactly that size):
//   join request, kind 63, 56 bytes: 4 bytes zero; the requester's user id (u64); private
//     request (int32, 1 asks for a private slot); online version (u8); 3 bytes zero; at 24
//     the 32-byte proof of the room password (see RoomPassword.h; zero without one);
//   join reply, kind 64, 1128 bytes: result (int32, 0 accepted) at 4; the session block
//     (100 bytes) at 8; member count and private count bytes at 108, the reply counter at
//     112 and two further words at 116 and 120; the member slots' 96-byte blocks at 128 +
//     96 n; their 100-byte detail blocks at 512 + 100 n; four club-room bytes at 912; 48
//     club-room object ids (int32) at 916; one club-room byte at 1108; nine floor bytes at
//     1109; padding to 1128;
//   room text, kind 70, 80 bytes: 4 bytes; the sender's user id at 8; up to 32 UTF-16 units
//     at 16.
// The host takes the requester's identity from the message's sender, never from the
// payload, checks the password proof, and gives private slots only to users it invited; a
// guest accepts a reply only from the owner its request went to; room texts count only
// from members of the session.
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageKinds.h"
#include "zel/application/SearchRow.h"

#include <string>

// A search-result row of the list the lobby facade fills (FillSearchRows).
class GAMESTEAM_SearchResultNode final : public GAME_SearchResultNode, public zel::application::SearchRow {
public:
    int32_t IsValid() const override { return valid; }
    uint64_t GetLobbyId() const override { return lobbyId; }
    const char16_t* GetLobbyName() const override { return lobbyName.c_str(); }
    uint64_t GetOwnerId() const override { return ownerId; }
    uint8_t GetVersion() const override { return version; }
    uint8_t GetVersionB() const override { return version; }
    uint8_t GetMemberLimit() const override { return memberLimit; }
    uint8_t GetMemberCount() const override { return memberCount; }
    uint8_t GetPrivateSlots() const override { return privateSlots; }
    uint8_t GetPrivateMemberCount() const override { return privateMemberCount; }
    uint32_t GetSessionFlags() const override { return sessionFlags; }
    uint32_t GetSessionValue() const override { return sessionValue; }
    bool ReservedFalse() const override { return false; }
    const char* GetPassword() const override { return password.c_str(); }
    uint16_t GetRoomBgSize() const override { return roomBgSize; }
    uint16_t GetRoomWallId() const override { return roomWallId; }
    uint16_t GetRoomFloorId() const override { return roomFloorId; }
    const uint8_t* GetRoomFloor() const override { return roomFloor; }
    uint16_t GetRoomBgId() const override { return roomBgId; }
    int32_t GetRoomObjectId(int32_t n) const override { return n >= 0 && n < 48 ? roomObjects[n] : -1; }
    uint16_t GetOwnerRank() const override { return ownerRank; }
    uint16_t GetArea() const override { return area; }
    uint16_t GetAreaFilter() const override { return areaFilter; }
    const char16_t* GetHostPlayerName() const override { return hostPlayerName.c_str(); }
    uint32_t GetOwnerFanCount() const override { return ownerFanCount; }
    uint8_t GetOwnerFavouriteChara() const override { return ownerFavouriteChara; }
    uint8_t GetRoomMusic() const override { return roomMusic; }
};


class GAMESTEAM_CNetworkServer final : public GAME_CNetworkServer {
public:
    enum HostState : int32_t { kHostIdle = 0, kHostCreating = 1, kHosting = 2, kHostClosed = 3, kHostFailed = 4 };
    enum JoinState : int32_t {
        kJoinIdle = 0,
        kSearching = 1,
        kJoiningLobby = 2,
        kRequestSent = 3,
        kReplyReceived = 4,
        kJoined = 5,
        kLeft = 6,
        kJoinFailed = 7,
    };
    enum InviteState : int32_t { kInviteIdle = 0, kInviteChecking = 2, kInviteJoining = 3, kInviteDone = 4, kInviteFailed = 5 };
    static constexpr int32_t kJoinTimeoutFrames = 300;
    static constexpr int32_t kJoinRepeatSlot = 8;
    static constexpr int32_t kJoinRepeatInterval = 10;

    static GAMESTEAM_CNetworkServer& GetInstance();

    GAMESTEAM_CNetworkServer() = default;
    ~GAMESTEAM_CNetworkServer() override = default;

    int32_t GetOwnIdChecked(QX_UserID& out) override;
    int32_t CreateLobby(GAME_NetLobbyInfo& info) override;
    int32_t CloseLobby(GAME_NetLobbyInfo& info) override;
    int32_t StartSearch(GAME_NetSearchInfo& info) override;
    int32_t JoinSearchResult(GAME_NetLobbyInfo& info) override;
    int32_t JoinLobbyById(GAME_NetLobbyInfo& info) override;
    int32_t CheckInvitation() override;
    int32_t LeaveJoinedLobby(GAME_NetLobbyInfo* info) override;
    int32_t MarkOneTimeMatch() override;
    int32_t ReservedA() override { return 0; }
    int32_t SetOneTimeStepDone() override;
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    int32_t LeaveSlot(int32_t slot) override;
    int32_t GetOwnId(QX_UserID& out) override;
    int32_t PollCreateLobby(GAME_NetLobbyInfo& info) override;
    int32_t PollCloseLobby(GAME_NetLobbyInfo& info) override;
    int32_t PollSearch(GAME_NetSearchInfo& info) override;
    int32_t PollJoin(GAME_NetLobbyInfo& info) override;
    int32_t PollInvitationJoin(GAME_NetLobbyInfo& info) override;
    int32_t PollLeaveLobby(GAME_NetLobbyInfo& info) override;
    int32_t PollOneTimeMark() override;
    int32_t ReservedD(int32_t) override { return 0; }
    int32_t PollOneTimeStepDone() override;
    int32_t ReservedE(GAME_NetLobbyInfo&) override { return 0; }
    int32_t ReservedF(GAME_NetLobbyInfo&) override { return 0; }
    int32_t ReservedG(int32_t) override { return 0; }
    int32_t ReservedH(int32_t) override { return 0; }
    GAME_SearchResultNode* NewSearchResult() override { return new GAMESTEAM_SearchResultNode; }
    void ResetStates() override;
    int32_t ReservedI() override { return 0; }
    int32_t ReservedJ() override { return 0; }
    int32_t OnMessage(const uint8_t* message, uint32_t size, const NetMessageHeader& sender) override;
    int32_t Update() override;
    int32_t GetHostPing() override;
    int32_t GetLeaderPing() override;
    bool IsJoinedGuest() const override { return joinState_ == kJoined; }
    int32_t GetMemberPing(int32_t slot) override;
    int32_t ReservedP() override { return 0; }
    int32_t CopyMemberIds(uint8_t* out, const uint8_t* in) override;
    int32_t ReservedQ() override { return 0; }
    int32_t RestartSearchPings() override;
    int32_t UpdateSearchPings() override;
    int32_t ShowUserProfile(uint64_t user) override;
    int32_t InviteFriends() override;
    int32_t SendRoomText(const char16_t* text) override;
    const char16_t* GetNetworkerText() override;
    int32_t ReservedT() override { return 0; }

    int32_t GetHostState() const { return hostState_; }
    int32_t GetJoinState() const { return joinState_; }
    int32_t GetInviteState() const { return inviteState_; }
    int32_t GetJoinCounter() const { return joinCounter_; }
    int32_t GetOneTimeStep() const { return oneTimeStep_; }
    int32_t GetErrorCode() const { return errorCode_; }
    const NetHostReply& GetHostReply() const override { return hostReply_; }

    // Set by the online flow when a room's host starts the team select, cleared when the
    // room screen starts: while it is set the host's back key asks the flow to take the room
    // back instead of opening the return prompt.
    uint8_t roomBattle = 0;

private:
    void QueueJoinRequest(uint64_t requester, int32_t privateRequest, uint8_t version);
    void LeaveAfterFailure();
    void OnJoinRequest(const uint8_t* m, const NetMessageHeader& sender);
    void OnJoinReply(const uint8_t* m, const NetMessageHeader& sender);
    void OnRoomText(const uint8_t* m, const NetMessageHeader& sender);
    void SendJoinReply(uint64_t to, const NetSession& session);
    void RebuildResults();
    void UpdatePeers(NetSession& session);
    void NoticeDepartures(NetSession& session);

    int32_t hostState_ = kHostIdle;
    int32_t joinState_ = kJoinIdle;
    int32_t joinCounter_ = 0;
    int32_t inviteState_ = kInviteIdle;
    int32_t oneTimeStep_ = 0;
    int32_t errorCode_ = 0;
    uint64_t inviteOwner_ = 0;
    bool privateRequest_ = false;
    NetHostReply hostReply_;
};
