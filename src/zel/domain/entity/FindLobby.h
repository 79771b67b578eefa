#pragma once
// A lobby search and the lobbies it accepted.
#include <vector>

#include "zel/domain/entity/Entity.h"
#include "zel/domain/entity/LobbySearchParams.h"

namespace zel::domain::entity {

class FindLobby final : public Entity {
public:
    LobbySearchParams params;
    std::vector<EntityId> results; // MatchLobby ids, in the order they were accepted
};

} // namespace zel::domain::entity
