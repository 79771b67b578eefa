/*
 * Binds the shared hash-map repository to the lobby search interface, adding no lookups.
 */
#pragma once
#include "zel/domain/repository/FindLobby.h"
#include "zel/infrastructure/onmemory/OnMemoryRepository.h"

namespace zel::infrastructure::onmemory {

class FindLobby final : public OnMemoryRepository<domain::repository::FindLobby> {};

} // namespace zel::infrastructure::onmemory
