#pragma once
// Leaderboard rows and the values uploaded to a board, and stat rows.
#include <cstdint>
#include <vector>

#include "zel/domain/entity/Entity.h"

namespace zel::domain::entity {

class LeaderboardEntry final : public Entity {
public:
    uint64_t userId = 0;
    int32_t globalRank = 0;
    int32_t score = 0;
    std::vector<int32_t> details;
    uint64_t ugcHandle = 0;
};

// A score or detail value to upload; with the add flag it is added to the previous one.
class LeaderboardValue final : public Entity {
public:
    int32_t value = 0;
    bool add = false;
};

class Stats final : public Entity {
public:
    int32_t statId = 0;
    int32_t value = 0;
};

} // namespace zel::domain::entity
