#pragma once
// What the room windows read from and write to the online flow, as plain values: the
// create-room window's row values turned into the room's menu codes, and a found room's
// lobby data (written by another player's game, so any value may arrive) turned into what
// the enter-room and result windows show.
#include <cstdint>

#include "TZSrc/Network/NetworkFlow.h"

namespace Scene::Roommatch {

constexpr int32_t kShownNameUnits = 20;
constexpr int32_t kMaxMembers = 4;

// The create-room window's choices (row values) and texts.
struct CreateRoomChoices {
    const char16_t* name = nullptr;      // 32 units at most; null reads as empty
    const char16_t* keyword = nullptr;   // its first 8 units' low bytes become the keyword
    int32_t purpose = 0, world = 1, customTeam = 0, privatePlaces = 0;
};
// Writes the room's block: the name, the keyword bytes, room kind 1, member limit 8, the
// purpose, world, custom team and private places codes and room mode 28. A value outside
// its row's range writes the row's first code.
void CommitRoomParameters(NetworkFlow::State::RoomParameterBlock& room, const CreateRoomChoices& choices);

// The enter-room window's row values from a found room's flags and area word: purpose,
// world, custom teams, private places.
void EnterRoomValues(uint32_t roomFlags, uint32_t areaWord, int32_t values[4]);
// The result window's purpose index (the search window's purpose values): an unknown
// purpose field shows 0 ("Online_Anything").
int32_t SearchResultPurposeIndex(uint32_t roomFlags);
// The first 20 units of a found room's name, terminated, the rest of the 32 cleared; null
// gives an empty name.
void CopyShownRoomName(char16_t out[32], const char16_t* name);
// "n/4" with n at most 4.
void FormatMemberCount(char out[32], int32_t members);

} // namespace Scene::Roommatch
