/*
 * The store of lobby searches, which adds no lookups to the base.
 */
#pragma once
#include "zel/domain/entity/FindLobby.h"
#include "zel/domain/repository/Repository.h"

namespace zel::domain::repository {

class FindLobby : public Repository<entity::FindLobby> {};

} // namespace zel::domain::repository
