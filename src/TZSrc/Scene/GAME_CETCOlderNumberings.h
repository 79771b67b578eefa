#pragma once
// The two older numberings of the common commands, which a few bodies keep: their scripts
// were written before commands were inserted into the common list, so their opcodes run
// the common command `opcode + delta - 4` of the shift their opcode falls in. The first
// older list (0..262) serves the staff roll and the gallery, the second (0..258) the lobby.
// The bodies' dispatch and the script compiler read these same tables.
#include <cstdint>

struct GAME_CETCOlderShift {
    int32_t from, to, delta;
};

inline constexpr GAME_CETCOlderShift kFirstOlderShifts[] = {{0, 21, 4},     {22, 86, 7},    {87, 111, 8},
                                                             {112, 199, 9},  {200, 200, 10}, {201, 238, 11},
                                                             {239, 262, 12}};
inline constexpr GAME_CETCOlderShift kSecondOlderShifts[] = {{0, 20, 4},     {21, 34, 8},    {35, 84, 9},
                                                              {85, 109, 10},  {110, 197, 11}, {198, 198, 12},
                                                              {199, 208, 13}, {209, 234, 15}, {235, 258, 16}};

// The common command an older opcode runs, or -1.
template <int N>
constexpr int32_t OlderToCommon(const GAME_CETCOlderShift (&shifts)[N], int32_t opcode)
{
    for (const GAME_CETCOlderShift& s : shifts)
        if (opcode >= s.from && opcode <= s.to)
            return opcode + s.delta - 4;
    return -1;
}

// The older opcode of a common command, or -1 when that list has none for it.
template <int N>
constexpr int32_t CommonToOlder(const GAME_CETCOlderShift (&shifts)[N], int32_t common)
{
    for (const GAME_CETCOlderShift& s : shifts) {
        const int32_t opcode = common + 4 - s.delta;
        if (opcode >= s.from && opcode <= s.to)
            return opcode;
    }
    return -1;
}

static_assert(OlderToCommon(kFirstOlderShifts, 22) == 25 && CommonToOlder(kFirstOlderShifts, 25) == 22);
static_assert(CommonToOlder(kFirstOlderShifts, 22) == -1 && OlderToCommon(kFirstOlderShifts, 263) == -1);
