#pragma once
// The repository registry: one MatchLobby store and one FindLobby store for the process.
#include <memory>

#include "zel/domain/repository/FindLobby.h"
#include "zel/domain/repository/MatchLobby.h"

namespace zel {

struct Repositories {
    Repositories() = default;
    Repositories(const Repositories&) = delete;
    Repositories& operator=(const Repositories&) = delete;
    // The FindLobby store goes first, then the MatchLobby store.
    ~Repositories()
    {
        findLobby.reset();
        matchLobby.reset();
    }

    std::unique_ptr<domain::repository::MatchLobby> matchLobby;
    std::unique_ptr<domain::repository::FindLobby> findLobby;
};

// The function-local static registry; both stores are empty (null) until CreateRepositories.
Repositories& GetRepositories();
// Builds the in-memory stores (replacing earlier ones): MatchLobby first, then FindLobby.
// The program entry calls it right after CreateServices.
void CreateRepositories();

} // namespace zel
