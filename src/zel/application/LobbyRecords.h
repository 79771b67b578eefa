#pragma once
// How the lobby facade fills the lobby data record of a lobby it creates and the
// parameters of a search, from what the network server knows of the room and the searcher.
#include <cstdint>
#include <string>

#include "zel/arithmetic/FixedName.h"
#include "zel/domain/entity/LobbyDataRecord.h"
#include "zel/domain/entity/LobbySearchParams.h"

namespace zel::application {

// A room the local user opens (a room match when the low four bits of the session flags
// are 1, a quick match otherwise).
struct RoomDescription {
    uint64_t ownerId = 0;
    arithmetic::FixedName ownerName;
    int32_t version = 0;
    uint32_t sessionFlags = 0;
    uint32_t sessionValue = 0;
    int32_t battleVersion = 0;
    int32_t memberLimit = 0;
    int32_t privateSlots = 0;
    arithmetic::FixedName lobbyName;
    arithmetic::FixedName hostPlayerName;
    std::u16string password; // room matches only; at most 8 bytes of UTF-8 are kept
    int32_t rankMin = 0;     // quick matches: the rank window the host accepts
    int32_t rankMax = 0;
    int32_t ownRank = 0;
    int32_t ownerColor = 0;
    uint8_t dnfFilter = 0;
    uint8_t highDnf = 0;
    int32_t area = 0; // the player's area code (0 to 3)
    int32_t areaFilter = 0;
    uint32_t fanCount = 0;
    uint32_t favouriteChara = 0;
    // The host's club room (bytes widened).
    uint32_t roomBgSize = 0, roomWallId = 0, roomFloorId = 0, roomBgm = 0, roomBgId = 0;
    int32_t roomFloor[9] = {};
    int32_t roomObjects[48] = {};
    // The room state the host last published (0 before the first publishing).
    uint32_t roomStatus = 0;
    int32_t roomMode = 0;
    uint32_t modeWord = 0;
    uint32_t modeWord2 = 0;
};

domain::entity::LobbyDataRecord BuildLobbyRecord(const RoomDescription& room);

// A searcher's request: a room search (kind 1) or a quick search.
struct SearchDescription {
    bool roomSearch = false;
    int32_t version = 0;
    uint64_t searcherId = 0;
    uint32_t sessionFlags = 0; // the searcher's flag word (quick: bits 4 to 7 choose the battle type)
    std::u16string password;   // room search
    int32_t area = 0;
    uint8_t sameAreaOnly = 0;  // room search
    int32_t purposeFilter = 0; // room search
    int32_t customTeamFilter = 0;
    int32_t privateSlotFilter = 0;
    int32_t minOwnerRank = 0; // quick search
    int32_t maxOwnerRank = 0;
    int32_t searcherRank = 0;
    uint8_t searcherHighDnf = 0;
};

domain::entity::LobbySearchParams BuildSearchParams(const SearchDescription& search);

// A found lobby's session flag word rebuilt from its record: bit 0 for a room match,
// battle type + 1 in bits 4 to 7, room state 0 or 1 as 0x100 or 0x200, purpose 1 to 4 as
// 0x1000 to 0x4000, 0x2000000 when custom team is 0, 0x4000000 for a room match with
// private slots.
uint32_t RebuildSessionFlags(const domain::entity::LobbyDataRecord& record);

} // namespace zel::application
