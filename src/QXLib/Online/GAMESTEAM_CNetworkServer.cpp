/*
 * Runs the host, join and invitation sides of a Steam lobby as small state machines on top of the
 * Matchmaking facade. A starting call sets a state, and its Poll partner, called repeatedly, moves
 * it on and reports idle, busy, done or failed. Joining has two stages: entering the lobby, then a
 * request repeated to its owner until OnJoinReply stores the answer. OnMessage takes in peer
 * messages, and Update refreshes room data, pings and departures. These paths share hostState_,
 * joinState_ and inviteState_, so a change made by one steers the others.
 */
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "platform/ByteReader.h"
#include "platform/online/OnlineLobby.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Matchmaking.h"
#include "zel/application/Online.h"
#include "zel/application/PeerPingTable.h"
#include "zel/arithmetic/StringEncoder.h"
#include "zel/domain/service/Matchmaking.h"
#include "zel/domain/service/Online.h"
#include "zel/infrastructure/steam/SteamId.h"

namespace {

using zel::application::kStatusBusy;
using zel::application::kStatusDone;
using zel::application::kStatusNone;

zel::application::Matchmaking& Facade() { return zel::application::Matchmaking::GetInstance(); }
zel::application::PeerPingTable& Pings() { return zel::application::PeerPingTable::GetInstance(); }
CNetworkLog& Log() { return CNetworkLog::GetInstance(); }

using plat::bytes::Put16;
using plat::bytes::Put32;
using plat::bytes::Put64;
using plat::bytes::U16;
using plat::bytes::U32;
using plat::bytes::U64;

uint64_t OwnUserId() { return zel::application::Online::GetInstance().GetOwnId(); }

// The owner named in the joined lobby's data is the one the client knows as its owner (a
// lobby whose data names somebody else is not joined: the request would go astray).
bool OwnerIsGenuine()
{
    auto& facade = zel::application::Matchmaking::GetInstance();
    const uint64_t owner = facade.GetOwnerId();
    // An owner id of 0 fails even if the client were to report 0 as well.
    return owner != 0 && owner == plat::online::GetLobbyOwner(facade.GetCurrentSteamId());
}

// A member in use that a person plays (a slot handed to the computer has no peer).
bool InUse(const MemberSlot& s) { return s.InUse() && (s.host.flags & kMemberComputer) == 0; }

// What the lobby data of a hosted lobby describes: the room and its published state.
zel::application::RoomDescription DescribeRoom(const GAME_NetLobbyInfo& info, const GAME_NetLobbyState& state)
{
    // The caller's room is the base. Identity, version, area, club room and published state
    // overwrite its fields, while the battle version and the two limits are filled in only when
    // the room does not give them.
    zel::application::RoomDescription d = info.room;
    d.ownerId = OwnUserId();
    if (auto* o = zel::GetServices().Online())
        d.ownerName = o->GetOwnName();
    d.version = info.onlineVersion;
    d.sessionFlags = info.requestFlags;
    if (d.battleVersion == 0)
        d.battleVersion = info.battleVersion;
    d.area = zel::application::Online::GetInstance().GetAreaCode();
    // The limits come from the session block unless the room says otherwise; a lobby is
    // never made without room for its four players.
    const NetSession* session = GetNetworkControl().GetSession();
    // The order of choice is the room's own limit, the session header's limit when it is not 0,
    // then NetSession::kSlots.
    if (d.memberLimit <= 0)
        d.memberLimit = session != nullptr && session->memberBlock.header.MemberLimit() != 0
                             ? session->memberBlock.header.MemberLimit()
                             : NetSession::kSlots;
    if (d.privateSlots <= 0 && session != nullptr)
        d.privateSlots = session->memberBlock.header.PrivateLimit();
    const ClubRoomSummary room = GetClubRoomWork().GetSummary();
    d.roomBgSize = room.layout[0];
    d.roomWallId = room.layout[1];
    d.roomFloorId = room.layout[2];
    d.roomBgId = room.layout[3];
    for (int i = 0; i < 48; ++i)
        d.roomObjects[i] = room.objectIds[i];
    d.roomBgm = room.music;
    for (int i = 0; i < 9; ++i)
        d.roomFloor[i] = room.floor[i];
    // Status, mode and mode words come from the published state, not from the room, so a later
    // UpdateRoom carries changes made since creation.
    d.roomStatus = state.roomStatus;
    d.roomMode = state.Mode();
    d.modeWord = state.modeWord;
    d.modeWord2 = state.modeWord2;
    return d;
}

} // namespace

GAMESTEAM_CNetworkServer& GAMESTEAM_CNetworkServer::GetInstance()
{
    static GAMESTEAM_CNetworkServer server;
    return server;
}

// Fills out even when sign-in failed, whereas GetOwnId leaves it untouched in that case.
int32_t GAMESTEAM_CNetworkServer::GetOwnIdChecked(QX_UserID& out)
{
    out = QX_UserID::FromU64(OwnUserId());
    return zel::application::Online::GetInstance().GetSignInError() == 0 ? kNetDone : kNetFailed;
}

int32_t GAMESTEAM_CNetworkServer::GetOwnId(QX_UserID& out)
{
    if (zel::application::Online::GetInstance().GetSignInError() != 0)
        return kNetFailed;
    out = QX_UserID::FromU64(OwnUserId());
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::CreateLobby(GAME_NetLobbyInfo& info)
{
    hostState_ = kHostCreating;
    // A new room publishes nothing of the last one's state: it starts from what the creation
    // record says of its places and mode.
    lobbyState_ = GAME_NetLobbyState{};
    lobbyState_.roomStatus = info.room.roomStatus;
    lobbyState_.roomModeIndex = info.room.roomMode == 1 ? 1 : 0;
    lobbyState_.modeWord = info.room.modeWord;
    lobbyState_.modeWord2 = info.room.modeWord2;
    Facade().CreateRoom(DescribeRoom(info, lobbyState_));
    // A status of none right after CreateRoom means that no creation is under way. The failed
    // state makes PollCreateLobby answer failed as well.
    if (Facade().GetLobbyStatus() == kStatusNone) {
        hostState_ = kHostFailed;
        return kNetFailed;
    }
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::PollCreateLobby(GAME_NetLobbyInfo&)
{
    // Success is reported once and later polls answer idle, but a failure is reported on each poll
    // until the state changes.
    if (hostState_ != kHostCreating)
        return hostState_ == kHostFailed ? kNetFailed : kNetIdle;
    int32_t status = Facade().GetLobbyStatus();
    if (status == kStatusNone)
        status = kNetFailed; // the lobby went away while being made
    // Facade status codes and kNet results are compared on one scale here and returned
    // unconverted, so their values have to stay aligned. A busy status leaves the state for the
    // next poll.
    if (status == kStatusDone)
        hostState_ = kHosting;
    else if (status >= kNetFailed)
        hostState_ = kHostFailed;
    return status;
}

int32_t GAMESTEAM_CNetworkServer::CloseLobby(GAME_NetLobbyInfo&)
{
    // Acts only while hosting; a repeated call changes nothing and still answers done.
    if (hostState_ == kHosting) {
        Facade().LeaveLobby();
        Pings().Clear();
        // This state lets PollCloseLobby report done exactly once before it goes back to idle.
        hostState_ = kHostClosed;
    }
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::PollCloseLobby(GAME_NetLobbyInfo&)
{
    if (hostState_ != kHostClosed)
        return kNetIdle;
    hostState_ = kHostIdle;
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::StartSearch(GAME_NetSearchInfo& info)
{
    joinState_ = kSearching;
    // The caller's filters are kept; version, searcher, flags and area are set here and replace
    // whatever info.search held.
    zel::application::SearchDescription d = info.search;
    d.roomSearch = info.kind == 1;
    d.version = GetNetworkControl().GetOnlineVersion();
    d.searcherId = OwnUserId();
    d.sessionFlags = info.requestFlags;
    d.area = zel::application::Online::GetInstance().GetAreaCode();
    return Facade().SearchRooms(d);
}

int32_t GAMESTEAM_CNetworkServer::PollSearch(GAME_NetSearchInfo&)
{
    if (joinState_ != kSearching)
        return joinState_ == kJoinFailed ? kNetFailed : kNetIdle;
    int32_t status = Facade().GetSearchStatus();
    if (status == kStatusNone)
        status = kNetFailed;
    if (status == kStatusDone) {
        joinState_ = kJoinIdle;
        // The rows are built before done is returned, so the caller can read them after that same
        // poll.
        RebuildResults();
    } else if (status >= kNetFailed) {
        joinState_ = kJoinFailed;
    }
    return status;
}

void GAMESTEAM_CNetworkServer::RebuildResults()
{
    ClearSearchResults();
    // One row per accepted lobby (at most the list's 100); the facade fills them in order.
    const size_t found = Facade().SearchResults(100).size();
    std::vector<GAMESTEAM_SearchResultNode*> nodes;
    std::vector<zel::application::SearchRow*> rows;
    for (size_t i = 0; i < found; ++i) {
        // The cast relies on NewSearchResult making this derived type. Each node is also a
        // SearchRow, so the facade writes straight into the nodes that will form the list.
        auto* node = static_cast<GAMESTEAM_SearchResultNode*>(NewSearchResult());
        nodes.push_back(node);
        rows.push_back(node);
    }
    const size_t written = Facade().FillSearchRows(rows.data(), rows.size());
    // Nodes belong to this method until they join results_, and resultCount_ grows with the list.
    // With 5 found and 3 written, the last two are deleted here.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i < written) {
            results_.AddTail(nodes[i]);
            ++resultCount_;
        } else {
            delete nodes[i];
        }
    }
}

int32_t GAMESTEAM_CNetworkServer::JoinSearchResult(GAME_NetLobbyInfo& info)
{
    joinState_ = kJoiningLobby;
    joinCounter_ = 0;
    // The room's look is taken from the search row, before the host has answered. If the index has
    // no row the copy is skipped, and the facade still gets the index.
    if (GAME_SearchResultNode* node = GetSearchResult(info.resultIndex)) {
        info.layout.layout[0] = uint8_t(node->GetRoomBgSize());
        info.layout.layout[1] = uint8_t(node->GetRoomWallId());
        info.layout.layout[2] = uint8_t(node->GetRoomFloorId());
        info.layout.layout[3] = uint8_t(node->GetRoomBgId());
        std::memcpy(info.layout.floor, node->GetRoomFloor(), 9);
        for (int i = 0; i < 48; ++i)
            info.layout.objectIds[i] = node->GetRoomObjectId(i);
        info.layout.music = node->GetRoomMusic();
    }
    return Facade().JoinSearchResult(info.resultIndex);
}

int32_t GAMESTEAM_CNetworkServer::JoinLobbyById(GAME_NetLobbyInfo& info)
{
    joinState_ = kJoiningLobby;
    // The counter restarts with each attempt because the join polls measure their timeout with it.
    joinCounter_ = 0;
    return Facade().JoinLobby(info.steamLobbyId);
}

// Builds the join request and puts it in a repeat slot, so it goes out again at intervals until
// OnJoinReply or LeaveAfterFailure stops it. The size is at 0, the kind at 2, the requester at 8,
// the private mark at 16, the version at 20 and the proof at 24; OnJoinRequest reads the same
// offsets.
void GAMESTEAM_CNetworkServer::QueueJoinRequest(uint64_t requester, int32_t privateRequest, uint8_t version)
{
    uint8_t m[kJoinRequestSize] = {};
    Put16(m, kJoinRequestSize);
    Put16(m + 2, kMsgJoinRequest);
    Put64(m + 8, requester);
    Put32(m + 16, uint32_t(privateRequest));
    m[20] = version;
    // The proof is made for this requester's id, and the host checks it against the same id.
    const zel::arithmetic::JoinProof proof = Facade().MakeJoinProof(requester);
    std::memcpy(m + 24, proof.data(), proof.size());
    NetMessageBuffer::GetInstance().SetRepeat(kJoinRepeatSlot, kJoinRepeatInterval, m,
                                              NetMessageHeader::ForUser(Facade().GetOwnerId()));
}

void GAMESTEAM_CNetworkServer::LeaveAfterFailure()
{
    // Without this stop the request would keep going out to the owner of a lobby already left.
    NetMessageBuffer::GetInstance().StopRepeat(kJoinRepeatSlot, kMsgJoinRequest);
    Facade().LeaveLobby();
}

// Advances a join begun from a search result or a lobby id by one step per call. The normal path
// is joining, request sent, reply received, joined; OnJoinReply makes the step to reply received
// between two polls.
int32_t GAMESTEAM_CNetworkServer::PollJoin(GAME_NetLobbyInfo&)
{
    // During an invitation PollInvitationJoin drives joinState_. If both polls ran, they would act
    // on the same steps and count the timeout twice.
    if (inviteState_ != kInviteIdle)
        return kNetIdle;
    switch (joinState_) {
    case kJoiningLobby: {
        ++joinCounter_;
        const int32_t status = Facade().GetLobbyStatus();
        // A lobby that is ready but fails the owner test falls into the branch below and ends the
        // join, since its status is not busy.
        if (status == kStatusDone && OwnerIsGenuine()) {
            QueueJoinRequest(OwnUserId(), 0, GetNetworkControl().GetOnlineVersion());
            joinState_ = kRequestSent;
        } else if (status != kStatusBusy) {
            joinState_ = kJoinFailed;
        }
        break;
    }
    case kRequestSent:
        ++joinCounter_;
        break;
    case kReplyReceived:
        joinState_ = kJoined;
        return kNetDone;
    // A failure is noted in one poll and cleaned up in the next, so the caller sees busy once more
    // before failed.
    case kJoinFailed:
        LeaveAfterFailure();
        joinState_ = kJoinIdle;
        return kNetFailed;
    default:
        return kNetIdle;
    }
    // The counter is not reset when the request goes out, so one limit covers both entering the
    // lobby and waiting for the reply.
    if ((joinState_ == kJoiningLobby || joinState_ == kRequestSent) && joinCounter_ > kJoinTimeoutFrames)
        joinState_ = kJoinFailed;
    return kNetBusy;
}

// Done does not prove that an invitation was taken up: without a join state inviteState_ stays as
// it was. Only a non-zero lobby id starts the work of PollInvitationJoin.
int32_t GAMESTEAM_CNetworkServer::CheckInvitation()
{
    const zel::domain::service::LobbyJoinState* state = Facade().GetJoinState();
    if (state == nullptr)
        return kNetDone; // the client is not ready
    if (state->lobbyId == 0)
        return kNetFailed;
    inviteState_ = kInviteChecking;
    return kNetDone;
}

// Takes an invitation from checking through joining to done or failed. While joining it also steps
// joinState_ much as PollJoin does, adding a check of the lobby's version and a second, public
// attempt.
int32_t GAMESTEAM_CNetworkServer::PollInvitationJoin(GAME_NetLobbyInfo& info)
{
    QX_CNetworker* networker = GetNetworker();
    switch (inviteState_) {
    case kInviteChecking: {
        const zel::domain::service::LobbyJoinState* state = Facade().GetJoinState();
        if (state != nullptr && state->lobbyId == 0 && Facade().IsRequestedLobby(info.steamLobbyId))
            return kNetBusy; // the lobby's data is still on its way
        // The invitation is copied before ResetJoinState because the steps below still need its
        // ids and versions.
        const zel::domain::service::LobbyJoinState invitation =
            state ? *state : zel::domain::service::LobbyJoinState();
        Facade().ResetJoinState();
        if (invitation.lobbyId == 0) {
            // errorCode_ tells the early failures apart: 1 for no lobby id, 6 for a different
            // online version, 7 for a different battle version. A JoinLobby that does not answer
            // done leaves the code unchanged.
            errorCode_ = 1;
            inviteState_ = kInviteFailed;
        } else if (invitation.version != info.onlineVersion) {
            errorCode_ = 6;
            inviteState_ = kInviteFailed;
        } else if (invitation.battleVersion != info.battleVersion) {
            errorCode_ = 7;
            inviteState_ = kInviteFailed;
        } else if (Facade().JoinLobby(invitation.lobbyId) == kStatusDone) {
            joinCounter_ = 0;
            joinState_ = kJoiningLobby;
            // Kept to be compared with the lobby's owner after entering, which decides whether a
            // private place may be asked for.
            inviteOwner_ = invitation.ownerId;
            privateRequest_ = true;
            inviteState_ = kInviteJoining;
        } else {
            inviteState_ = kInviteFailed;
        }
        return kNetBusy;
    }
    case kInviteJoining:
        switch (joinState_) {
        case kJoiningLobby: {
            ++joinCounter_;
            const int32_t status = Facade().GetLobbyStatus();
            if (status == kStatusDone && !OwnerIsGenuine()) {
                joinState_ = kJoinFailed;
            } else if (status == kStatusDone) {
                // The invitation's version was compared with info earlier; here the entered
                // lobby's own version must match before a request is sent.
                if (Facade().GetLobbyVersion() == GetNetworkControl().GetOnlineVersion()) {
                    // A private request needs the first attempt and the same owner as in the
                    // invitation. If the lobby has changed hands, the request goes out as public
                    // and privateRequest_ is cleared, so a later failure gets no retry.
                    const int32_t privateRequest = Facade().GetOwnerId() == inviteOwner_ && privateRequest_ ? 1 : 0;
                    QueueJoinRequest(OwnUserId(), privateRequest, GetNetworkControl().GetOnlineVersion());
                    Facade().SetPrivateMember(privateRequest);
                    if (privateRequest == 0)
                        privateRequest_ = false;
                    joinState_ = kRequestSent;
                } else {
                    inviteState_ = kInviteFailed;
                }
            } else if (status != kStatusBusy) {
                joinState_ = kJoinFailed;
            }
            break;
        }
        case kRequestSent:
            ++joinCounter_;
            break;
        case kReplyReceived:
            joinState_ = kJoined;
            inviteState_ = kInviteDone;
            break;
        case kJoinFailed:
            if (privateRequest_) {
                // A private request that got no slot is tried once more as a public one.
                privateRequest_ = false;
                // The retry does not call JoinLobby again. It reads the lobby status afresh and,
                // with the counter back at 0, has the full timeout.
                joinState_ = kJoiningLobby;
                joinCounter_ = 0;
            } else {
                LeaveAfterFailure();
                joinState_ = kJoinIdle;
                inviteState_ = kInviteFailed;
            }
            break;
        default:
            break;
        }
        // A timeout also passes through kJoinFailed, so a private request that is never answered
        // gets its public retry on the next poll.
        if ((joinState_ == kJoiningLobby || joinState_ == kRequestSent) && joinCounter_ > kJoinTimeoutFrames)
            joinState_ = kJoinFailed;
        return kNetBusy;
    case kInviteDone:
        if (networker && networker->GetMatchingState(0) == 4)
            networker->ResetMatching(0);
        // Going back to idle means the result is reported once, and it lets PollJoin work again.
        inviteState_ = kInviteIdle;
        return kNetDone;
    case kInviteFailed:
        if (networker && networker->GetMatchingState(0) == 4)
            networker->ResetMatching(0);
        // Some failures, such as a version mismatch found after entering, get here without
        // LeaveAfterFailure, so the lobby is left at this point.
        Facade().LeaveLobby();
        inviteState_ = kInviteIdle;
        return kNetFailed;
    default:
        return kNetIdle;
    }
}

// The argument is not read, which is why NoticeDepartures can pass null. Only a completed join is
// left; in other states nothing changes and the answer is still done.
int32_t GAMESTEAM_CNetworkServer::LeaveJoinedLobby(GAME_NetLobbyInfo*)
{
    if (joinState_ == kJoined) {
        Facade().LeaveLobby();
        Pings().Clear();
        joinState_ = kLeft;
    }
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::PollLeaveLobby(GAME_NetLobbyInfo&)
{
    if (joinState_ != kLeft)
        return kNetIdle;
    joinState_ = kJoinIdle;
    return kNetDone;
}

// Step 1 is the mark, step 3 means PollOneTimeMark has reported it, and step 2 belongs to
// SetOneTimeStepDone. All share one field, so setting one step replaces another.
int32_t GAMESTEAM_CNetworkServer::MarkOneTimeMatch()
{
    oneTimeStep_ = 1;
    if (hostState_ == kHosting)
        Facade().SetOneTimeMatch();
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::PollOneTimeMark()
{
    if (oneTimeStep_ != 1)
        return kNetIdle;
    oneTimeStep_ = 3;
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::SetOneTimeStepDone()
{
    oneTimeStep_ = 2;
    return kNetDone;
}

// Unlike PollOneTimeMark this does not use up the step, so it answers done on each call until the
// step changes.
int32_t GAMESTEAM_CNetworkServer::PollOneTimeStepDone() { return oneTimeStep_ == 2 ? kNetDone : kNetIdle; }

int32_t GAMESTEAM_CNetworkServer::LeaveSlot(int32_t slot)
{
    Log().Write(u"SetData_LeaveSlot() slt=%d", slot);
    GetNetworkControl().SetData_LeaveSlot(slot);
    // The ping table is cleared as a whole, not for this slot alone; UpdatePeers adds the members
    // still present during later updates.
    Pings().Clear();
    return kNetDone;
}

// Resets only the local states. It leaves no lobby and stops no repeated request; other calls do
// that.
void GAMESTEAM_CNetworkServer::ResetStates()
{
    hostState_ = kHostIdle;
    joinState_ = kJoinIdle;
    inviteState_ = kInviteIdle;
    oneTimeStep_ = 0;
    lobbyState_ = GAME_NetLobbyState{};
}

int32_t GAMESTEAM_CNetworkServer::OnMessage(const uint8_t* message, uint32_t size, const NetMessageHeader& sender)
{
    // Nothing is read before the message proves to be exactly the length it declares.
    if (message == nullptr || size < 4 || U16(message) != size)
        return 0;
    const uint16_t kind = U16(message + 2);
    switch (kind) {
    // The handlers read fixed offsets without length checks of their own, so the exact size test
    // in each case is what keeps their reads inside the message.
    case kMsgJoinRequest:
        if (size == kJoinRequestSize)
            OnJoinRequest(message, sender);
        break;
    case kMsgJoinReply:
        if (size == kJoinReplySize)
            OnJoinReply(message, sender);
        break;
    case kMsgRoomText:
        if (size == kRoomTextSize)
            OnRoomText(message, sender);
        break;
    // These kinds have no fixed size here, so the length is passed on with the bytes.
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
        zel::application::HandlePeerMessage(sender.UserId(), message, size);
        break;
    default:
        break;
    }
    return 0;
}

// The host's side of a join. A failed test returns without an answer, so the guest notices a
// refusal only through its timeout. A request that passes all tests claims a slot through
// SetData_JoinSlot; this method sends the reply on a later repeat, once the slot carries
// kMemberJoined.
void GAMESTEAM_CNetworkServer::OnJoinRequest(const uint8_t* m, const NetMessageHeader& sender)
{
    INetworkControl& control = GetNetworkControl();
    NetSession* session = control.GetSession();
    const uint64_t requester = sender.UserId();
    // Only a host answers, and only for the user the message came from.
    if (session == nullptr || hostState_ != kHosting || requester == 0 || U64(m + 8) != requester)
        return;
    NetMemberBlock& block = session->memberBlock;
    for (const MemberSlot& slot : block.slots) {
        if (!slot.InUse() || slot.param.userId != requester)
            continue;
        // A member the session host added (its joined mark) gets the reply to every repeat
        // of its request. The reply carries the next session-info counter and the counter
        // is never set back: the other guests take only member lists at least as new as the
        // one they hold.
        if ((slot.host.flags & kMemberJoined) != 0) {
            ++block.infoCounter;
            SendJoinReply(requester, *session);
        }
        // A requester who already holds a slot stops here even without the joined mark, so repeats
        // cannot claim a second one.
        return;
    }
    const bool privateRequest = int32_t(U32(m + 16)) == 1;
    const uint8_t version = m[20];
    zel::arithmetic::JoinProof proof{};
    std::memcpy(proof.data(), m + 24, proof.size());
    if (!Facade().IsMember(requester) || version != control.GetOnlineVersion())
        return;
    const int32_t limit = block.header.MemberLimit();
    const int32_t privateLimit = block.header.PrivateLimit();
    if (block.TotalMember >= limit)
        return;
    const bool invited = Facade().IsInvited(requester);
    // Private and public places are counted apart. With a limit of 4, one private place and three
    // public members, a public request fails because 4 - 1 > 3 - 0 is false, while an invited
    // private one passes because 0 is below 1.
    if (privateRequest) {
        if (!invited || block.privateCount >= privateLimit)
            return;
    } else if (!(limit - privateLimit > int32_t(block.TotalMember) - int32_t(block.privateCount))) {
        return;
    }
    if (IsJoinClosed())
        return;
    // The host invited this user; anybody else proves the room's password.
    if (!invited && !Facade().CheckJoinProof(requester, proof))
        return;
    control.SetData_JoinSlot(requester, privateRequest, sender.bytes);
}

// Packs the session and club room into one fixed-size message. OnJoinReply unpacks it at the same
// offsets, so the two must change together. With the reader's strides of 96 and 100, slot 2 lies
// at 320 and 712, and the four slots end at 512 and 912, where the next part begins.
void GAMESTEAM_CNetworkServer::SendJoinReply(uint64_t to, const NetSession& session)
{
    // Zero filling gives the gaps between the fields a fixed content.
    std::vector<uint8_t> m(kJoinReplySize, 0);
    Put16(m.data(), kJoinReplySize);
    Put16(m.data() + 2, kMsgJoinReply);
    // 0 stands for acceptance; OnJoinReply takes any other value as a refusal.
    Put32(m.data() + 4, 0);
    const NetMemberBlock& block = session.memberBlock;
    std::memcpy(m.data() + 8, block.header.bytes, NetSessionHeader::kSize);
    m[108] = block.TotalMember;
    m[109] = block.privateCount;
    Put32(m.data() + 112, block.infoCounter);
    Put32(m.data() + 116, block.words[0]);
    Put32(m.data() + 120, block.words[1]);
    for (int i = 0; i < NetSession::kSlots; ++i) {
        block.slots[i].param.Write(m.data() + 128 + MemberParam::kSize * size_t(i));
        block.slots[i].host.Write(m.data() + 512 + MemberParamHost::kSize * size_t(i));
    }
    const ClubRoomSummary room = GetClubRoomWork().GetSummary();
    std::memcpy(m.data() + 912, room.layout, 4);
    for (int i = 0; i < 48; ++i)
        Put32(m.data() + 916 + 4 * i, uint32_t(room.objectIds[i]));
    m[1108] = room.music;
    std::memcpy(m.data() + 1109, room.floor, 9);
    zel::application::Online::SendToPeer(to, m);
}

// The test for kRequestSent also drops repeated replies: the first accepted one moves the state
// on, so later copies cannot overwrite hostReply_.
void GAMESTEAM_CNetworkServer::OnJoinReply(const uint8_t* m, const NetMessageHeader& sender)
{
    // Only the owner of the lobby the request went to answers it.
    if (joinState_ != kRequestSent || sender.UserId() == 0 || sender.UserId() != Facade().GetOwnerId())
        return;
    if (U32(m + 4) != 0) {
        joinState_ = kJoinFailed;
        return;
    }
    NetHostReply& r = hostReply_;
    std::memcpy(r.address, sender.bytes, 16);
    std::memcpy(r.session, m + 8, 100);
    r.memberCount = m[108];
    r.privateCount = m[109];
    r.replyCounter = int32_t(U32(m + 112));
    r.words[0] = int32_t(U32(m + 116));
    r.words[1] = int32_t(U32(m + 120));
    for (int i = 0; i < 4; ++i) {
        std::memcpy(r.members[i], m + 128 + 96 * i, 96);
        std::memcpy(r.details[i], m + 512 + 100 * i, 100);
    }
    std::memcpy(r.clubRoom, m + 912, 4);
    for (int i = 0; i < 48; ++i)
        r.clubObjects[i] = int32_t(U32(m + 916 + 4 * i));
    r.clubByte = m[1108];
    std::memcpy(r.clubFloor, m + 1109, 9);
    NetMessageBuffer::GetInstance().StopRepeat(kJoinRepeatSlot, kMsgJoinRequest);
    // Set last, when hostReply_ is complete, because the next poll turns this state into joined
    // and reports done.
    joinState_ = kReplyReceived;
}

// Passes a room text to the networker only if the id inside the message equals the sender's and
// that user holds a member slot played by a person.
void GAMESTEAM_CNetworkServer::OnRoomText(const uint8_t* m, const NetMessageHeader& sender)
{
    NetSession* session = GetNetworkControl().GetSession();
    const uint64_t from = sender.UserId();
    if (session == nullptr || from == 0 || U64(m + 8) != from)
        return;
    bool member = false;
    for (const MemberSlot& slot : session->memberBlock.slots)
        member = member || (InUse(slot) && slot.param.userId == from);
    if (!member)
        return;
    // The 33rd unit stays 0, so a text that fills all 32 units is still terminated.
    char16_t text[33] = {};
    for (int i = 0; i < 32; ++i)
        text[i] = char16_t(U16(m + 16 + 2 * i));
    if (QX_CNetworker* networker = GetNetworker())
        networker->AddMessage(QX_UserID::FromU64(from), text, 0);
}

int32_t GAMESTEAM_CNetworkServer::SendRoomText(const char16_t* text)
{
    NetSession* session = GetNetworkControl().GetSession();
    const MemberSlot* own = session ? session->PtrMyselfSlot() : nullptr;
    if (own == nullptr)
        return kNetFailed;
    std::vector<uint8_t> m(kRoomTextSize, 0);
    Put16(m.data(), kRoomTextSize);
    Put16(m.data() + 2, kMsgRoomText);
    Put64(m.data() + 8, own->param.userId);
    // Text beyond 32 units is cut. A null text leaves the zeroed units and goes out as an empty
    // message.
    for (int i = 0; i < 32 && text != nullptr && text[i] != 0; ++i)
        Put16(m.data() + 16 + 2 * i, uint16_t(text[i]));
    // The own slot is not skipped, so the message is addressed to the sender as well.
    for (const MemberSlot& slot : session->memberBlock.slots)
        if (InUse(slot) && slot.param.userId != 0)
            zel::application::Online::SendToPeer(slot.param.userId, m);
    return kNetDone;
}

// Updates the facade and the pings, settles a requested room update, publishes changed host data
// and then follows the members. Without a session it stops after the requested update.
int32_t GAMESTEAM_CNetworkServer::Update()
{
    Facade().Update();
    Pings().Update();
    // A request marked busy is settled in this pass: a host publishes, a joined guest has nothing
    // to publish and is done at once, and in other states it fails.
    if (roomUpdate_[0] == kNetBusy) {
        if (hostState_ == kHosting) {
            Facade().UpdateRoom(DescribeRoom(hostInfo_, lobbyState_));
            roomUpdate_[0] = kNetDone;
        } else {
            roomUpdate_[0] = joinState_ == kJoined ? kNetDone : kNetFailed;
        }
    }
    NetSession* session = GetNetworkControl().GetSession();
    if (session == nullptr)
        return 0;
    // The room's host published a new room state, or the room itself changed.
    if (hostState_ == kHosting && session->memberBlock.state == NetMemberBlock::kInSession &&
        (session->lobbyInfoChanged || lobbyState_.publish != 0)) {
        // Both marks are cleared with the publishing, so one change leads to one UpdateRoom
        // instead of one in each pass.
        session->lobbyInfoChanged = false;
        lobbyState_.publish = 0;
        Facade().UpdateRoom(DescribeRoom(hostInfo_, lobbyState_));
    }
    if (hostState_ == kHosting || joinState_ == kJoined) {
        UpdatePeers(*session);
        // Departures come after the peers because this step may reset the member block and
        // joinState_.
        NoticeDepartures(*session);
    }
    return 0;
}

void GAMESTEAM_CNetworkServer::UpdatePeers(NetSession& session)
{
    // The ids are collected first so that no user is removed from the table while the loop walks
    // it.
    std::vector<uint64_t> gone;
    for (const auto& [user, ping] : Pings().Users())
        if (!Facade().IsMember(user))
            gone.push_back(user);
    for (uint64_t user : gone) {
        Log().Write(u"Ping erase it->first=%llu", user);
        Pings().RemoveUser(user);
    }
    const uint64_t self = OwnUserId();
    for (int32_t i = 0; i < NetSession::kSlots; ++i) {
        const MemberSlot& slot = session.memberBlock.slots[i];
        const uint64_t user = slot.param.userId;
        if (!InUse(slot) || i == session.memberBlock.myself || user == 0 || user == self)
            continue;
        // A user who has left the lobby is not added again, since && then skips AddUser. The log
        // line and SetPlayedWith follow only when AddUser answers true.
        if (Facade().IsMember(user) && Pings().AddUser(user)) {
            Log().Write(u"Ping::AddUser() info->m_MemberNameID=%llu", user);
            zel::application::Online::GetInstance().SetPlayedWith(user);
        }
    }
}

// Compares the session's slots with the lobby's members: a person who still holds a slot but is no
// longer in the lobby has left. The own slot and invalid ids are passed over.
void GAMESTEAM_CNetworkServer::NoticeDepartures(NetSession& session)
{
    for (int32_t i = 0; i < NetSession::kSlots; ++i) {
        const MemberSlot& slot = session.memberBlock.slots[i];
        const uint64_t user = slot.param.userId;
        if (!InUse(slot) || i == session.memberBlock.myself || !zel::infrastructure::steam::IsValidSteamId(user))
            continue;
        if (Facade().IsMember(user))
            continue;
        if (i == session.memberBlock.leader) {
            // The host went: the session ends here.
            Log().Write(u"DisconnectSession(nullptr) slot=%d id=%llu", i, user);
            LeaveJoinedLobby(nullptr);
            session.memberBlock.Reset();
            // Replaces the kLeft that LeaveJoinedLobby may have set, so PollLeaveLobby does not
            // report this departure.
            joinState_ = kJoinIdle;
            // The block has just been reset, so the remaining slots must not be examined.
            return;
        }
        Log().Write(u"SetData_LeaveSlot() slot=%d id=%llu", i, user);
        GetNetworkControl().SetData_LeaveSlot(i);
    }
}

int32_t GAMESTEAM_CNetworkServer::GetHostPing()
{
    return GetLeaderPing();
}

int32_t GAMESTEAM_CNetworkServer::GetLeaderPing()
{
    NetSession* session = GetNetworkControl().GetSession();
    const MemberSlot* leader = session != nullptr ? session->memberBlock.Leader() : nullptr;
    // -1 covers a missing session, a missing leader and a leader slot that is not in use.
    return leader != nullptr && leader->InUse() ? Pings().GetPing(leader->param.userId) : -1;
}

int32_t GAMESTEAM_CNetworkServer::GetMemberPing(int32_t slot)
{
    NetSession* session = GetNetworkControl().GetSession();
    const MemberSlot* member = session != nullptr ? session->PtrMemberSlot(slot) : nullptr;
    return member != nullptr && member->InUse() ? Pings().GetPing(member->param.userId) : -1;
}

// Copies four ids from records 96 bytes apart to records 320 bytes apart and clears the word after
// each: record 2 goes from offset 192 to 640. The input must hold at least 296 bytes and the
// output 972. Outside kJoined nothing is written.
int32_t GAMESTEAM_CNetworkServer::CopyMemberIds(uint8_t* out, const uint8_t* in)
{
    if (joinState_ != kJoined || out == nullptr || in == nullptr)
        return 0;
    for (int i = 0; i < 4; ++i) {
        Put64(out + 320 * i, U64(in + 96 * i));
        Put32(out + 320 * i + 8, 0);
    }
    return 0;
}

int32_t GAMESTEAM_CNetworkServer::RestartSearchPings() { return Facade().StartSearchPing(); }

int32_t GAMESTEAM_CNetworkServer::UpdateSearchPings()
{
    // Rows and results share the index i, so the answers can be written back by position.
    std::vector<zel::application::SearchPingRow> rows(static_cast<size_t>(resultCount_));
    for (int32_t i = 0; i < resultCount_; ++i)
        if (GAME_SearchResultNode* node = GetSearchResult(i))
            rows[size_t(i)].steamLobbyId = node->GetLobbyId();
    const int32_t result = Facade().UpdateSearchPing(rows.data(), rows.size());
    for (int32_t i = 0; i < resultCount_; ++i) {
        auto* node = static_cast<GAMESTEAM_SearchResultNode*>(GetSearchResult(i));
        // A row whose ping is -1 leaves the node's ping and member count as they were.
        if (node != nullptr && rows[size_t(i)].ping != -1) {
            node->ping = rows[size_t(i)].ping;
            node->memberCount = uint8_t(rows[size_t(i)].memberCount);
        }
    }
    return result;
}

int32_t GAMESTEAM_CNetworkServer::ShowUserProfile(uint64_t user)
{
    plat::online::ActivateGameOverlayToUser("steamid", user);
    return kNetDone;
}

int32_t GAMESTEAM_CNetworkServer::InviteFriends()
{
    const uint64_t lobby = Facade().GetLobbySteamId();
    // Without a valid lobby there is nothing to invite to, so the dialog is not opened.
    if (!zel::infrastructure::steam::IsValidSteamId(lobby))
        return kNetFailed;
    plat::online::ActivateGameOverlayInviteDialog(lobby);
    return kNetDone;
}

const char16_t* GAMESTEAM_CNetworkServer::GetNetworkerText()
{
    QX_CNetworker* networker = GetNetworker();
    // Without a networker the answer is an empty string, not null.
    return networker ? networker->GetNameText(OwnId()) : u"";
}
