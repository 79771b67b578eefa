/*
 * Makes lobby and search entities by value; nothing is stored here, so the caller must put them in
 * a repository to find them by id later.
 */
#include "zel/domain/factory/Factory.h"

namespace zel::domain::factory {

entity::MatchLobby MatchLobby::Create(const entity::LobbyDataRecord& record) const
{
    entity::MatchLobby lobby;
    lobby.id = entity::NewEntityId();
    // Replaces the default -1, which marks an empty lookup result.
    lobby.state = entity::kEntityCreated;
    lobby.record = record;
    return lobby;
}

entity::FindLobby FindLobby::Create(const entity::LobbySearchParams& params) const
{
    entity::FindLobby search;
    search.id = entity::NewEntityId();
    search.state = entity::kEntityCreated;
    search.params = params;
    return search;
}

Factories& GetFactories()
{
    static Factories factories;
    return factories;
}

} // namespace zel::domain::factory
