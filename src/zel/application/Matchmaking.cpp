/*
 * Drives the local user's current lobby and current search, and measures the ping to the lobbies
 * found. It remembers only their ids here; entities are fetched as copies through the service, and
 * a change to a copy counts only once it is stored back in the repository. Operations are started
 * and then polled through their status. For pings, StartSearchPing marks the found lobbies
 * pending, repeated UpdateSearchPing calls send requests and expire them, and OnLobbyPingAnswer
 * completes them, with the stored entity state as the link between these steps.
 */
#include "zel/application/Matchmaking.h"

#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/application/PeerMessages.h"
#include "zel/domain/TimeValue.h"
#include "zel/domain/service/Matchmaking.h"
#include "zel/domain/service/Online.h"
#include "zel/domain/service/P2P.h"

namespace zel::application {

namespace {

using domain::entity::EntityId;
using domain::entity::FindLobby;
using domain::entity::MatchLobby;

domain::service::Matchmaking* Service() { return GetServices().Matchmaking(); }

// Without a service or a valid id the result is a default entity, so callers test Verify before
// using any field.
MatchLobby FindLobbyEntity(const EntityId& id)
{
    MatchLobby lobby;
    if (auto* s = Service(); s && id.Verify())
        s->FindMatchLobby(lobby, id);
    return lobby;
}

FindLobby FindSearchEntity(const EntityId& id)
{
    FindLobby search;
    if (auto* s = Service(); s && id.Verify())
        s->FindSearch(search, id);
    return search;
}

// Does nothing while the store is null, that is, before CreateRepositories.
void StoreLobby(const MatchLobby& lobby)
{
    if (auto& repo = GetRepositories().matchLobby)
        repo->Store(lobby);
}

void StoreSearch(const FindLobby& search)
{
    if (auto& repo = GetRepositories().findLobby)
        repo->Store(search);
}

int32_t StatusOf(const domain::entity::Entity& entity)
{
    if (!entity.Verify())
        return kStatusNone;
    switch (entity.state) {
    case domain::entity::kEntityPending:
        return kStatusBusy;
    case domain::entity::kEntityDone:
        return kStatusDone;
    case domain::entity::kEntityFailed:
        return kStatusFailed;
    default:
        return kStatusNone;
    }
}

int64_t NowStamp() { return domain::TimeValue::Now().ToMillisecondStamp(); }

void SendPingRequest(uint64_t owner, uint32_t warmUp, int64_t stamp, uint32_t kind)
{
    PingMessage request;
    request.warmUp = warmUp;
    request.stamp = uint64_t(stamp);
    request.kind = kind;
    Online::SendToPeer(owner, EncodePingRequest(request));
}

} // namespace

void Matchmaking::CreateLobby(const domain::entity::LobbyDataRecord& record)
{
    // The previous lobby is left first, because its id is about to be overwritten and LeaveLobby
    // could no longer reach it.
    LeaveLobby();
    if (auto* s = Service()) {
        MatchLobby lobby;
        s->CreateLobby(lobby, record);
        currentLobby_ = lobby.id;
    }
}

int32_t Matchmaking::SearchLobbies(const domain::entity::LobbySearchParams& params)
{
    // The return value carries no outcome; progress is read through GetSearchStatus.
    if (auto* s = Service()) {
        FindLobby search;
        s->RequestLobbyList(search, params);
        currentSearch_ = search.id;
    }
    return 0;
}

int32_t Matchmaking::JoinLobby(uint64_t steamLobbyId)
{
    if (auto* s = Service()) {
        MatchLobby lobby;
        s->JoinLobby(lobby, steamLobbyId);
        // The current id changes only when the service delivered a valid entity.
        if (lobby.Verify())
            currentLobby_ = lobby.id;
    }
    // kStatusDone here says only that the current id resolves to an entity, which may still be
    // pending; GetLobbyStatus tells how the join goes.
    return FindLobbyEntity(currentLobby_).Verify() ? kStatusDone : kStatusFailed;
}

int32_t Matchmaking::JoinSearchResult(int32_t index)
{
    if (auto* s = Service()) {
        MatchLobby lobby;
        s->JoinSearchResult(lobby, currentSearch_, index);
        if (lobby.Verify())
            currentLobby_ = lobby.id;
    }
    return FindLobbyEntity(currentLobby_).Verify() ? kStatusDone : kStatusFailed;
}

int32_t Matchmaking::LeaveLobby()
{
    if (auto* s = Service(); s && currentLobby_.Verify())
        s->LeaveLobby(currentLobby_);
    // The id is cleared even when no service is installed.
    currentLobby_ = EntityId{};
    return 0;
}

int32_t Matchmaking::GetLobbyStatus() { return StatusOf(FindLobbyEntity(currentLobby_)); }

int32_t Matchmaking::GetSearchStatus() { return StatusOf(FindSearchEntity(currentSearch_)); }

int8_t Matchmaking::TakeLobbyStatus()
{
    MatchLobby lobby = FindLobbyEntity(currentLobby_);
    const int32_t status = StatusOf(lobby);
    // A failure is reported once: the stored state changes from failed to done, so the next call
    // returns kStatusDone unless the state has changed again.
    if (status == kStatusFailed) {
        lobby.state = domain::entity::kEntityDone;
        StoreLobby(lobby);
    }
    return static_cast<int8_t>(status);
}

uint64_t Matchmaking::GetLobbySteamId()
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    // A pending or failed lobby answers 0, even if its entity already holds an id.
    if (!lobby.Verify() || lobby.state == domain::entity::kEntityPending ||
        lobby.state == domain::entity::kEntityFailed)
        return 0;
    return lobby.steamLobbyId;
}

int32_t Matchmaking::GetLobbyVersion()
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    return lobby.Verify() ? lobby.record.version : 0;
}

uint64_t Matchmaking::GetOwnerId()
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    return lobby.Verify() ? lobby.record.ownerId : 0;
}

bool Matchmaking::IsMember(uint64_t user)
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    auto* s = Service();
    return s && lobby.Verify() && s->IsMember(lobby, user);
}

void Matchmaking::SetPrivateMember(int32_t flag)
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    // An id of 0 means there is no online lobby yet to set the flag on.
    if (auto* s = Service(); s && lobby.Verify() && lobby.steamLobbyId != 0)
        s->SetPrivateMember(lobby.steamLobbyId, flag);
}

void Matchmaking::SetOneTimeMatch()
{
    const MatchLobby lobby = FindLobbyEntity(currentLobby_);
    // Match type 1 is a room match, so the call goes through for the other lobbies only.
    if (auto* s = Service(); s && lobby.Verify() && lobby.record.matchType != 1)
        s->SetOneTimeMatch(lobby.steamLobbyId);
}

void Matchmaking::ResetJoinState()
{
    if (auto* s = Service())
        s->ResetState();
}

const domain::service::LobbyJoinState* Matchmaking::GetJoinState()
{
    auto* s = Service();
    return s ? s->GetState() : nullptr;
}

bool Matchmaking::RequestLobbyData(uint64_t steamLobbyId)
{
    auto* s = Service();
    return s && s->RequestLobbyData(steamLobbyId);
}

bool Matchmaking::IsRequestedLobby(uint64_t steamLobbyId)
{
    auto* s = Service();
    return s && s->IsCurrentLobby(steamLobbyId);
}

int32_t Matchmaking::StartSearchPing()
{
    FindLobby search = FindSearchEntity(currentSearch_);
    if (!search.Verify())
        return kStatusNone;
    // Pinging starts only from a finished search. In any other state nothing is changed, and
    // kStatusDone means that no round was started.
    if (search.state != domain::entity::kEntityDone)
        return kStatusDone;
    // The search goes back to pending for the ping round, so GetSearchStatus reports busy until
    // UpdateSearchPing ends it.
    search.state = domain::entity::kEntityPending;
    for (const EntityId& id : search.results) {
        MatchLobby lobby = FindLobbyEntity(id);
        // Lobbies that are not done, such as failed ones, stay as they are and are not pinged.
        if (lobby.Verify() && lobby.state == domain::entity::kEntityDone) {
            lobby.state = domain::entity::kEntityPending;
            lobby.pingPhase = domain::entity::kPingNotSent;
            lobby.pingSendTime = 0;
            StoreLobby(lobby);
        }
    }
    StoreSearch(search);
    return kStatusBusy;
}

int32_t Matchmaking::UpdateSearchPing(SearchPingRow* rows, size_t rowCount)
{
    FindLobby search = FindSearchEntity(currentSearch_);
    if (!search.Verify() || search.state != domain::entity::kEntityPending)
        return kStatusDone;
    const int64_t now = NowStamp();
    int32_t result = kStatusDone;
    int sent = 0;
    // The list belongs to a local copy of the search, so storing lobbies inside the loop can't
    // disturb it.
    for (const EntityId& id : search.results) {
        MatchLobby lobby = FindLobbyEntity(id);
        if (!lobby.Verify())
            continue; // removed meanwhile: nothing to measure
        // Lobbies that were answered or timed out before this call also come here. Only the phase
        // is overwritten; the ping value stays.
        if (lobby.state != domain::entity::kEntityPending) {
            lobby.pingPhase = domain::entity::kPingFinishedUnmeasured;
            StoreLobby(lobby);
            continue;
        }
        // Set before the timeout check, so a lobby that expires in this call still counts as busy
        // and the round ends on a later call at the earliest. An empty result list ends it at
        // once.
        result = kStatusBusy;
        if (lobby.pingPhase == domain::entity::kPingNotSent) {
            // At most two requests leave per frame, so a long list is pinged over frames.
            if (sent < 2) {
                // A lobby without a ping value gets a warm-up request first. With five lobbies
                // waiting, the requests leave over three calls: 2, 2 and 1.
                SendPingRequest(lobby.record.ownerId, lobby.ping == domain::entity::kPingNotMeasured ? 1 : 0, now,
                                kPingKindLobby);
                lobby.pingPhase = domain::entity::kPingRequestSent;
                lobby.pingSendTime = uint64_t(now);
                StoreLobby(lobby);
                ++sent;
            }
        } else if (lobby.pingPhase == domain::entity::kPingRequestSent) {
            // The send time is that of the first request and isn't renewed for the second exchange
            // after a warm-up, so the limit covers both together.
            if (now - int64_t(lobby.pingSendTime) > kLobbyPingTimeoutMs) {
                lobby.pingPhase = domain::entity::kPingTimedOut;
                lobby.ping = domain::entity::kPingNoAnswer;
                lobby.state = domain::entity::kEntityDone;
                StoreLobby(lobby);
            }
        }
    }
    // Rows are refreshed on each call that gets this far, so values appear while other lobbies are
    // still pending. Rows without a ping value keep their contents; a timed-out lobby's
    // kPingNoAnswer is copied.
    if (auto* s = Service(); s && rows != nullptr) {
        for (size_t i = 0; i < rowCount; ++i) {
            MatchLobby lobby;
            s->FindMatchLobbyByPredicateA(lobby, rows[i].steamLobbyId);
            if (lobby.Verify() && lobby.ping != domain::entity::kPingNotMeasured) {
                rows[i].memberCount = lobby.memberCount;
                rows[i].ping = lobby.ping;
            }
        }
    }
    if (result == kStatusDone) {
        search.state = domain::entity::kEntityDone;
        StoreSearch(search);
    }
    return result;
}

int32_t Matchmaking::GetOwnUserId(QX_UserID& out)
{
    out = QX_UserID::FromU64(Online::GetInstance().GetOwnId());
    return 0;
}

void Matchmaking::Update()
{
    if (auto* o = GetServices().Online())
        o->DoNothing();
    if (auto* p = GetServices().P2P())
        p->DoNothing();
}

void Matchmaking::OnPingRequest(uint64_t sender, const uint8_t* data, uint32_t size)
{
    PingMessage request;
    if (!DecodePing(data, size, kMsgPingRequest, request))
        return;
    PingMessage answer;
    // The stamp is echoed unchanged, so the requester measures with its own clock alone and the
    // two machines' clocks need not agree.
    answer.warmUp = request.warmUp;
    answer.stamp = request.stamp;
    // Any kind other than kPingKindPeer is answered as a lobby ping.
    if (request.kind != kPingKindPeer) {
        answer.kind = kPingKindLobby;
        Online::SendToPeer(sender, EncodeLobbyPingAnswer(answer));
    } else {
        Online::SendToPeer(sender, EncodePeerPingAnswer(answer));
    }
}

void Matchmaking::OnLobbyPingAnswer(uint64_t sender, const uint8_t* data, uint32_t size)
{
    PingMessage answer;
    if (!DecodePing(data, size, kMsgLobbyPingAnswer, answer))
        return;
    const int64_t now = NowStamp();
    if (answer.warmUp != 0) {
        // The first exchange only opened the session: measure with a second one.
        SendPingRequest(sender, 0, now, answer.kind);
        return;
    }
    auto* s = Service();
    if (!s)
        return;
    MatchLobby lobby;
    s->FindMatchLobbyByPredicateB(lobby, sender);
    // An answer that arrives after the timeout finds the lobby no longer pending and is dropped,
    // so kPingNoAnswer stands.
    if (!lobby.Verify() || lobby.state != domain::entity::kEntityPending)
        return;
    // Subtracting the low 32 bits unsigned stays correct across a wrap: stamp 0xFFFFFFF0 and now
    // 0x14 give 0x24, or 36 ms.
    lobby.ping = int32_t(uint32_t(uint64_t(now)) - uint32_t(answer.stamp));
    // Leaving the pending state is what lets UpdateSearchPing finish the round.
    lobby.state = domain::entity::kEntityDone;
    lobby.memberCount = s->GetMemberCount(lobby.id);
    StoreLobby(lobby);
}

} // namespace zel::application
