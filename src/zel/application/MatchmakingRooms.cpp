// The lobby facade's rooms: creating and updating from a room description, searching from a
// search description, the search results, and the room password's join proof.
#include "zel/application/Matchmaking.h"

#include <algorithm>

#include "zel/application/Online.h"
#include "zel/application/SearchRow.h"
#include "zel/arithmetic/StringEncoder.h"

#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Matchmaking.h"

namespace zel::application {

namespace {

// Looked up anew on each call and may be null, so every user in this file tests it before calling
// through it.
domain::service::Matchmaking* Service() { return GetServices().Matchmaking(); }

// The binding of our connection to the user, all zero without one.
arithmetic::SessionBinding BindingWith(uint64_t user)
{
    arithmetic::SessionBinding binding{};
    if (auto* s = Service())
        s->GetSessionBinding(user, binding);
    return binding;
}

// A missing service or an id that fails Verify leaves the lobby as constructed, so callers test
// lobby.Verify() before they rely on the record.
domain::entity::MatchLobby Find(const domain::entity::EntityId& id)
{
    domain::entity::MatchLobby lobby;
    if (auto* s = Service(); s && id.Verify())
        s->FindMatchLobby(lobby, id);
    return lobby;
}

} // namespace

void Matchmaking::CreateRoom(const RoomDescription& room) { CreateLobby(BuildLobbyRecord(room)); }

// The record is built anew from the description alone, as in CreateRoom, so the description has to
// be complete and not just hold the changed fields.
void Matchmaking::UpdateRoom(const RoomDescription& room)
{
    if (auto* s = Service())
        s->UpdateLobbyData(BuildLobbyRecord(room));
}

int32_t Matchmaking::SearchRooms(const SearchDescription& search) { return SearchLobbies(BuildSearchParams(search)); }

// Results are looked up one by one, and a lobby that fails Verify is skipped without counting
// towards maxCount: with maxCount 2 and results A, B, C where B fails, the answer is A and C.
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

// Passing rowCount as the limit to SearchResults keeps rows[written] inside the array. The row
// pointers are used without a null test, so each of the first rowCount entries must point to a
// row. Rows after the returned count are not touched, and their valid mark stays as the caller
// left it.
size_t Matchmaking::FillSearchRows(SearchRow* const* rows, size_t rowCount)
{
    const std::vector<domain::entity::MatchLobby> lobbies = SearchResults(rowCount);
    size_t written = 0;
    for (const domain::entity::MatchLobby& lobby : lobbies) {
        SearchRow* row = rows[written];
        const domain::entity::LobbyDataRecord& r = lobby.record;
        row->valid = 1;
        row->lobbyId = lobby.steamLobbyId;
        row->ownerId = r.ownerId;
        row->version = uint8_t(r.version);
        row->memberLimit = uint8_t(r.memberLimit);
        row->memberCount = uint8_t(lobby.memberCount);
        row->privateSlots = uint8_t(r.privateSlots);
        // Capped so that a row never shows more private members than private slots: 5 members with
        // 3 slots gives 3.
        row->privateMemberCount = uint8_t(std::min(r.privateMemberCount, r.privateSlots));
        row->sessionFlags = RebuildSessionFlags(r);
        row->sessionValue = r.sessionValue;
        row->password = arithmetic::ToUtf8(r.password);
        row->roomBgSize = uint16_t(r.roomBgSize);
        row->roomWallId = uint16_t(r.roomWallId);
        row->roomFloorId = uint16_t(r.roomFloorId);
        for (int i = 0; i < 9; ++i)
            row->roomFloor[i] = uint8_t(r.roomFloorData[i]);
        row->roomBgId = uint16_t(r.roomBgId);
        for (int i = 0; i < 48; ++i)
            row->roomObjects[i] = r.roomObjIds[i];
        row->ownerRank = uint16_t(r.ownerRank);
        row->area = uint16_t(r.area);
        row->areaFilter = r.areaFilter != 0 ? 1 : 0;
        row->hostPlayerName = std::u16string(r.hostPlayerName.View());
        row->ownerFanCount = r.ownerFanCount;
        row->ownerFavouriteChara = uint8_t(r.ownerFavoriteChara);
        row->roomMusic = uint8_t(r.roomBgm);
        row->ownerColor = uint8_t(r.ownerColor);
        // No ping is measured at this point; -1 is also the value a SearchPingRow starts with.
        row->ping = -1;
        // The lobby name is shown filtered, in at most 20 characters.
        constexpr uint32_t units = SearchRow::kFilteredNameUnits;
        // An own string gives FilterText a zero-terminated input through c_str().
        const std::u16string name(r.lobbyName.View());
        char16_t filtered[units] = {};
        // The unfiltered name goes in first because FilterText leaves the output alone when no
        // word filter is installed; without this copy such a row would show an empty name. The
        // copy stops at units - 1, so the last unit stays zero.
        std::copy_n(name.begin(), std::min<size_t>(name.size(), units - 1), filtered);
        Online::GetInstance().FilterText(r.ownerId, name.c_str(), filtered, units);
        // The terminator is set again after the filter has written, since the assignment below
        // reads up to the first zero.
        filtered[units - 1] = 0;
        row->lobbyName = filtered;
        ++written;
    }
    return written;
}

uint64_t Matchmaking::GetCurrentSteamId() { return Find(currentLobby_).steamLobbyId; }

// Runs on the joining side. Without a valid current lobby there is neither a password nor an owner
// to bind to, and the default proof is returned.
arithmetic::JoinProof Matchmaking::MakeJoinProof(uint64_t requester)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    if (!lobby.Verify())
        return arithmetic::JoinProof{};
    // The request goes to the owner, over the connection this binding belongs to.
    return arithmetic::MakeJoinProof(lobby.record.password, lobby.steamLobbyId, requester,
                                     BindingWith(lobby.record.ownerId));
}

// Computes the proof the requester should have made and compares the two. The requester takes its
// binding with the owner and the host takes its binding with the requester, so both ends name the
// same connection; password, lobby id and requester id must match too.
bool Matchmaking::CheckJoinProof(uint64_t requester, const arithmetic::JoinProof& proof)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    // Comes before the password test: a missing lobby refuses the request and must not pass as a
    // lobby without a password.
    if (!lobby.Verify())
        return false;
    if (lobby.record.password.empty())
        return true;
    const arithmetic::JoinProof expected =
        arithmetic::MakeJoinProof(lobby.record.password, lobby.steamLobbyId, requester, BindingWith(requester));
    return arithmetic::SameProof(expected, proof);
}

bool Matchmaking::IsInvited(uint64_t user)
{
    const domain::entity::MatchLobby lobby = Find(currentLobby_);
    auto* s = Service();
    return s && lobby.Verify() && s->IsInvited(lobby.steamLobbyId, user);
}

} // namespace zel::application
