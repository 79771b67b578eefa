/*
 * Keeps lobbies in the id-keyed map and adds two lookups by other keys, which scan the entries and
 * give a default-constructed lobby without a match.
 */
#pragma once
#include "zel/domain/repository/MatchLobby.h"
#include "zel/infrastructure/onmemory/OnMemoryRepository.h"

namespace zel::infrastructure::onmemory {

class MatchLobby final : public OnMemoryRepository<domain::repository::MatchLobby> {
public:
    void FindByLobbyId(domain::entity::MatchLobby& out, uint64_t steamLobbyId) override;
    void FindByOwnerId(domain::entity::MatchLobby& out, uint64_t ownerId) override;
};

} // namespace zel::infrastructure::onmemory
