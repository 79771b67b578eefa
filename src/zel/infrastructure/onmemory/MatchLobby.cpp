#include "zel/infrastructure/onmemory/MatchLobby.h"

namespace zel::infrastructure::onmemory {

namespace {

// Holds a pointer to the key, as the lookups are asked with a key the caller keeps.
struct SameLobbyId {
    const uint64_t* key;
    bool operator()(const domain::entity::MatchLobby& lobby) const { return lobby.steamLobbyId == *key; }
};

struct SameOwnerId {
    const uint64_t* key;
    bool operator()(const domain::entity::MatchLobby& lobby) const { return lobby.record.ownerId == *key; }
};

} // namespace

void MatchLobby::FindByLobbyId(domain::entity::MatchLobby& out, uint64_t steamLobbyId)
{
    FindFirst(out, SameLobbyId{&steamLobbyId});
}

void MatchLobby::FindByOwnerId(domain::entity::MatchLobby& out, uint64_t ownerId)
{
    FindFirst(out, SameOwnerId{&ownerId});
}

} // namespace zel::infrastructure::onmemory
