#pragma once
// A lobby the player hosts, joins or found by a search.
#include "zel/domain/entity/Entity.h"
#include "zel/domain/entity/LobbyDataRecord.h"

namespace zel::domain::entity {

// Ping phases of a found lobby.
enum : int32_t {
    kPingNotSent = 0,
    kPingRequestSent = 1,
    kPingFinishedUnmeasured = 2,
    kPingTimedOut = 3,
};

inline constexpr int32_t kPingNotMeasured = -1;
inline constexpr int32_t kPingNoAnswer = 2147483647;

class MatchLobby final : public Entity {
public:
    uint64_t steamLobbyId = 0; // 0 = none
    LobbyDataRecord record;
    int32_t memberCount = 0;
    int32_t ping = kPingNotMeasured; // milliseconds
    int32_t pingPhase = kPingNotSent;
    uint64_t pingSendTime = 0; // millisecond stamp of the local clock
};

} // namespace zel::domain::entity
