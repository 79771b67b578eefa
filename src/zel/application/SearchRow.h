#pragma once
// A row of the network server's search-result list: what the lobby facade copies out of one
// accepted lobby of the current search.
#include <cstdint>
#include <string>

namespace zel::application {

struct SearchRow {
    // Units kept of a lobby name in a row, the terminator included.
    static constexpr uint32_t kFilteredNameUnits = 21;

    int32_t valid = 0; // 1 once the facade has written the row
    uint64_t lobbyId = 0;
    std::u16string lobbyName; // filtered, at most 20 units
    uint64_t ownerId = 0;
    uint8_t version = 0;
    uint8_t memberLimit = 0;
    uint8_t memberCount = 0;
    uint8_t privateSlots = 0;
    uint8_t privateMemberCount = 0; // never above privateSlots
    uint32_t sessionFlags = 0;      // rebuilt from the lobby data (RebuildSessionFlags)
    uint32_t sessionValue = 0;
    std::string password; // UTF-8
    uint16_t roomBgSize = 0, roomWallId = 0, roomFloorId = 0, roomBgId = 0;
    uint8_t roomFloor[9] = {};
    int32_t roomObjects[48] = {};
    uint16_t ownerRank = 0, area = 0, areaFilter = 0;
    std::u16string hostPlayerName;
    uint32_t ownerFanCount = 0;
    uint8_t ownerFavouriteChara = 0;
    uint8_t roomMusic = 0;
    int32_t ping = -1;
    uint8_t ownerColor = 0;
};

} // namespace zel::application
