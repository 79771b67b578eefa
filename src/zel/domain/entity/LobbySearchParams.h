#pragma once
// The parameters of a lobby search (copied into the search entity).
#include <cstdint>
#include <string>

namespace zel::domain::entity {

struct LobbySearchParams {
    int32_t version = 0;
    int32_t matchType = 0;
    int32_t reserved1 = 0; // not read by the filters
    int32_t minOwnerRank = 0;
    int32_t maxOwnerRank = 0;
    int32_t searcherRank = 0;
    uint64_t searcherId = 0;
    std::u16string password;
    uint8_t dnfFilter = 0;
    uint8_t searcherHighDnf = 0;
    int32_t area = 0;
    uint8_t sameAreaOnly = 0;
    int32_t reserved2 = 0; // not read by the filters
    int32_t battleTypeFilter = 0;
    int32_t purposeFilter = 0;
    int32_t customTeamFilter = 0;
    int32_t privateSlotFilter = 0;
};

} // namespace zel::domain::entity
