#pragma once
#include "zel/domain/entity/MatchLobby.h"
#include "zel/domain/repository/Repository.h"

namespace zel::domain::repository {

class MatchLobby : public Repository<entity::MatchLobby> {
public:
    // The first stored lobby (in the store's own element order) with this lobby id, or a
    // default-constructed lobby.
    virtual void FindByLobbyId(entity::MatchLobby& out, uint64_t steamLobbyId) = 0;
    // The first stored lobby whose record names this owner, or a default-constructed lobby.
    virtual void FindByOwnerId(entity::MatchLobby& out, uint64_t ownerId) = 0;
};

} // namespace zel::domain::repository
