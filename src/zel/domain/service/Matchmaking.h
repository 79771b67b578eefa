#pragma once
// Lobbies: create, join, search, leave, lobby data and the join-request state.
#include <array>
#include <cstdint>

#include "zel/domain/entity/FindLobby.h"
#include "zel/domain/entity/MatchLobby.h"
#include "zel/domain/service/Service.h"

namespace zel::domain::service {

// What a lobby data request or an invitation found out about a lobby to join.
struct LobbyJoinState {
    int32_t version = 0;
    int32_t battleVersion = 0;
    bool ownerIsFriend = false;
    uint32_t sessionFlags = 0;
    bool roomMatch = false;
    uint64_t lobbyId = 0;
    uint64_t ownerId = 0;
    // The lobby's data lacked one of the values or held one that is not a number in its
    // range: the record cannot be accepted.
    bool malformed = false;
};

class Matchmaking : public Service {
public:
    virtual void CreateLobby(entity::MatchLobby& out, const entity::LobbyDataRecord& record) = 0;
    virtual void LeaveLobby(const entity::EntityId& lobby) = 0;
    virtual void RequestLobbyList(entity::FindLobby& out, const entity::LobbySearchParams& params) = 0;
    virtual void JoinSearchResult(entity::MatchLobby& out, const entity::EntityId& search, int32_t index) = 0;
    virtual void JoinLobby(entity::MatchLobby& out, uint64_t steamLobbyId) = 0;
    virtual void FindMatchLobby(entity::MatchLobby& out, const entity::EntityId& id) = 0;
    virtual void FindMatchLobbyByPredicateA(entity::MatchLobby& out, uint64_t steamLobbyId) = 0;
    virtual void FindMatchLobbyByPredicateB(entity::MatchLobby& out, uint64_t ownerId) = 0;
    virtual void FindSearch(entity::FindLobby& out, const entity::EntityId& id) = 0;
    virtual int32_t GetMemberCount(const entity::EntityId& lobby) = 0;
    virtual bool IsMember(const entity::MatchLobby& lobby, uint64_t user) = 0;
    virtual void SetOneTimeMatch(uint64_t steamLobbyId) = 0;
    virtual const LobbyJoinState* GetState() = 0;
    virtual void ResetState() = 0;
    virtual bool RequestLobbyData(uint64_t steamLobbyId) = 0;
    virtual bool IsCurrentLobby(uint64_t steamLobbyId) = 0;
    virtual void SetPrivateMember(uint64_t steamLobbyId, int32_t flag) = 0;
    virtual void UpdateLobbyData(const entity::LobbyDataRecord& record) = 0;
    // Whether the local user invited the user to the lobby (false when unknown).
    virtual bool IsInvited(uint64_t steamLobbyId, uint64_t user)
    {
        (void)steamLobbyId, (void)user;
        return false;
    }
    // The binding of the connection to the user (plat::online::GetSessionBinding): false, and
    // out untouched, without one.
    virtual bool GetSessionBinding(uint64_t user, std::array<uint8_t, 32>& out)
    {
        (void)user, (void)out;
        return false;
    }
};

} // namespace zel::domain::service
