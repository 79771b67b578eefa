#pragma once
// The room description a lobby publishes as lobby data (one per MatchLobby).
#include <cstdint>
#include <string>

#include "zel/arithmetic/FixedName.h"

namespace zel::domain::entity {

struct LobbyDataRecord {
    uint64_t ownerId = 0;
    arithmetic::FixedName ownerName;
    int32_t version = 0;
    int32_t matchType = 0; // 0 quick match, 1 room match
    int32_t memberLimit = 0;
    int32_t privateMemberCount = 0;
    int32_t privateSlots = 0;
    arithmetic::FixedName lobbyName;
    arithmetic::FixedName hostPlayerName;
    int32_t battleType = 0;
    int32_t ownerColor = 0;
    int32_t rankMin = 0;
    int32_t rankMax = 0;
    int32_t ownerRank = 0;
    std::u16string password;
    // Nothing of the password goes into lobby data, only whether there is one ("haspassword",
    // see RoomPassword.h). A lobby read back from lobby data knows only that; a lobby found by
    // a search with a password carries the password the searcher typed.
    bool hasPassword = false;
    uint8_t dnfFilter = 0;
    uint8_t highDnf = 0;
    int32_t area = 0;
    int32_t areaFilter = 0;
    int32_t roomState = 0;
    int32_t purpose = 0;
    int32_t customTeam = 0;
    uint32_t ownerFanCount = 0;
    uint32_t ownerFavoriteChara = 0;
    uint32_t roomBgSize = 0;
    uint32_t roomWallId = 0;
    uint32_t roomFloorId = 0;
    int32_t roomFloorData[9] = {};
    uint32_t roomBgm = 0;
    uint32_t roomBgId = 0;
    int32_t roomObjIds[48] = {};
    int32_t battleVersion = 0;
    uint32_t sessionFlags = 0;
    uint32_t sessionValue = 0;
    // The room state its host publishes (GAME_NetLobbyState): the capacity word with its
    // free-place bit, the mode (1 or 2) and the two mode words of the room's rules.
    uint32_t roomStatus = 0;
    int32_t roomMode = 0;
    uint32_t modeWord = 0;
    uint32_t modeWord2 = 0;
};

} // namespace zel::domain::entity
