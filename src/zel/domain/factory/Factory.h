#pragma once
// Entity factories: they make new entities with fresh ids.
#include "zel/domain/entity/FindLobby.h"
#include "zel/domain/entity/MatchLobby.h"

namespace zel::domain::factory {

class Factory {
public:
    virtual ~Factory() = default;
};

class MatchLobby final : public Factory {
public:
    // A new lobby: new id, state 0, lobby id 0, the record copied, member count 0, ping -1,
    // ping phase 0, send time 0.
    entity::MatchLobby Create(const entity::LobbyDataRecord& record) const;
};

class FindLobby final : public Factory {
public:
    // A new search: new id, state 0, the parameters copied, no results.
    entity::FindLobby Create(const entity::LobbySearchParams& params) const;
};

struct Factories {
    MatchLobby matchLobby;
    FindLobby findLobby;
};

// The one pair of factories, made on first use.
Factories& GetFactories();

} // namespace zel::domain::factory
