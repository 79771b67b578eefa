// The lobby facade's rooms: creating and updating from a room description, searching from a
// search description, the search results, and the room password's join proof.
#include "zel/application/Matchmaking.h"

#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Matchmaking.h"

namespace zel::application {

namespace {

domain::service::Matchmaking* Service() { return GetServices().Matchmaking(); }

domain::entity::MatchLobby Find(const domain::entity::EntityId& id)
{
    domain::entity::MatchLobby lobby;
    if (auto* s = Service(); s && id.Verify())
        s->FindMatchLobby(lobby, id);
    return lobby;
}

} // namespace

void Matchmaking::CreateRoom(const RoomDescription& room) { CreateLobby(BuildLobbyRecord(room)); }

void Matchmaking::UpdateRoom(const RoomDescription& room)
{
    if (auto* s = Service())
        s->UpdateLobbyData(BuildLobbyRecord(room));
}

int32_t Matchmaking::SearchRooms(const SearchDescription& search) { return SearchLobbies(BuildSearchParams(search)); }

std::vector<domain::entity::MatchLobby> Matchmaking::SearchResults(size_t maxCount)
{
    std::vector<domain::entity::MatchLobby> out;
    auto* s = Service();
    if (!s)
        return out;
    domain::entity::FindLobby search;
    if (currentSearch_.Verify())
        s->FindSearch(search, currentSearch_);
    for (const domain::entity::EntityId& id : search.results) {
        if (out.size() >= maxCount)
            break;
        const domain::entity::MatchLobby lobby = Find(id);
        if (lobby.Verify())
            out.push_back(lobby);
    }
    return out;
}

uint64_t Matchmaking::GetCurrentSteamId() { return Find(currentLobby_).steamLobbyId; }

arithmetic::JoinProof Matchmaking::MakeJoinProof(uint64_t requester)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    if (!lobby.Verify())
        return arithmetic::JoinProof{};
    return arithmetic::MakeJoinProof(lobby.record.passwordSalt, lobby.record.password, lobby.steamLobbyId, requester);
}

bool Matchmaking::CheckJoinProof(uint64_t requester, const arithmetic::JoinProof& proof)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    if (!lobby.Verify())
        return false;
    if (lobby.record.password.empty())
        return true;
    const arithmetic::JoinProof expected =
        arithmetic::MakeJoinProof(lobby.record.passwordSalt, lobby.record.password, lobby.steamLobbyId, requester);
    return arithmetic::SameProof(expected, proof);
}

bool Matchmaking::IsInvited(uint64_t user)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    auto* s = Service();
    return s && lobby.Verify() && s->IsInvited(lobby.steamLobbyId, user);
}

} // namespace zel::application
