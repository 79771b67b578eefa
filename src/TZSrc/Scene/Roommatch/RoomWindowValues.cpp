/*
 * Translates between the windows' small row values and the numbers the online flow carries,
 * keeping no state. Going out, CommitRoomParameters looks each choice up in a code table; coming
 * in, EnterRoomValues and SearchResultPurposeIndex pick bit fields out of a found room's flags.
 * Input outside a table falls back to a fixed entry, so callers need no range check for it.
 */
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Scene::Roommatch {

namespace {

template <size_t N>
int32_t CodeOf(const int32_t (&codes)[N], int32_t value)
{
    // The sign is tested before the cast, as a negative value turned into size_t would be huge.
    // Both -1 and N read entry 0.
    return codes[value >= 0 && size_t(value) < N ? size_t(value) : 0];
}

constexpr int32_t kPurposeCodes[] = {13, 16, 15, 17, 14};
constexpr int32_t kWorldCodes[] = {18, 19};
constexpr int32_t kCustomCodes[] = {20, 21};
constexpr int32_t kPrivateCodes[] = {9, 10, 11, 12};
constexpr int32_t kRoomKind = 1;
constexpr int32_t kMemberLimitCode = 8;
constexpr int32_t kRoomModeCode = 28;
constexpr int32_t kKeywordBytes = 8;
constexpr uint32_t kPurposeMask = 0xF000u;

// The table's entry for the room's purpose field (0x0000 to 0x4000), `other` beyond.
template <size_t N>
int32_t PurposeOf(const int32_t (&table)[N], uint32_t roomFlags, int32_t other)
{
    // Flags with 0x2000 in the field give digit 2, hence 2 from kEnterPurpose and 3 from
    // kResultPurpose; 0x5000 gives 5, past both tables, so `other`.
    const uint32_t digit = (roomFlags & kPurposeMask) >> 12;
    return digit < N ? table[digit] : other;
}

} // namespace

void CommitRoomParameters(NetworkFlow::State::RoomParameterBlock& room, const CreateRoomChoices& choices)
{
    std::fill(std::begin(room.name), std::end(room.name), u'\0');
    // Stopping one unit short keeps the last one zero, so a cut name stays terminated.
    for (size_t i = 0; choices.name && i + 1 < std::size(room.name) && choices.name[i] != u'\0'; ++i)
        room.name[i] = choices.name[i];
    std::fill(std::begin(room.keyword), std::end(room.keyword), uint8_t(0));
    for (int32_t i = 0; choices.keyword && i < kKeywordBytes && choices.keyword[i] != u'\0'; ++i)
        room.keyword[i] = uint8_t(choices.keyword[i] & 0xFF);
    room.roomKind = kRoomKind;
    room.memberLimit = kMemberLimitCode;
    room.purpose = CodeOf(kPurposeCodes, choices.purpose);
    room.world = CodeOf(kWorldCodes, choices.world);
    room.customTeam = CodeOf(kCustomCodes, choices.customTeam);
    room.privatePlaces = CodeOf(kPrivateCodes, choices.privatePlaces);
    room.roomMode = kRoomModeCode;
}

void EnterRoomValues(uint32_t roomFlags, uint32_t areaWord, int32_t values[4])
{
    // The purpose field 0x0000..0x4000 by its digit; anything else shows the first value.
    static constexpr int32_t kEnterPurpose[] = {0, 4, 2, 1, 3};
    values[0] = PurposeOf(kEnterPurpose, roomFlags, 0);
    values[1] = areaWord == 1 ? 1 : 0;
    // This bit and the next read inverted: set gives 0, clear gives 1.
    values[2] = (roomFlags >> 25) & 1u ? 0 : 1;
    values[3] = (roomFlags >> 26) & 1u ? 0 : 1;
}

int32_t SearchResultPurposeIndex(uint32_t roomFlags)
{
    // Each entry is kEnterPurpose's plus one, which leaves 0 free for an unknown field.
    static constexpr int32_t kResultPurpose[] = {1, 5, 3, 2, 4};
    return PurposeOf(kResultPurpose, roomFlags, 0);
}

void CopyShownRoomName(char16_t out[32], const char16_t* name)
{
    std::fill(out, out + 32, u'\0');
    for (int32_t i = 0; name && i < kShownNameUnits && name[i] != u'\0'; ++i)
        out[i] = name[i];
}

void FormatMemberCount(char out[32], int32_t members)
{
    std::snprintf(out, 32, "%d/4", std::clamp(members, 0, kMaxMembers));
}

} // namespace Scene::Roommatch
