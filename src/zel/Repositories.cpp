/*
 * Holds the process's two lobby stores; a repeated CreateRepositories replaces each store in turn,
 * so the old objects and what they hold are destroyed.
 */
#include "zel/Repositories.h"

#include "zel/infrastructure/onmemory/FindLobby.h"
#include "zel/infrastructure/onmemory/MatchLobby.h"

namespace zel {

Repositories& GetRepositories()
{
    static Repositories repositories;
    return repositories;
}

void CreateRepositories()
{
    Repositories& r = GetRepositories();
    r.matchLobby = std::make_unique<infrastructure::onmemory::MatchLobby>();
    r.findLobby = std::make_unique<infrastructure::onmemory::FindLobby>();
}

} // namespace zel
