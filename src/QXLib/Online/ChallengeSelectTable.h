#pragma once
// The challenge select of the online lobby: up to 100 opponents (lobby members, a random
// pick and a button entry), the selected entry and the selected member's statistics. The
// online lobby fills it; offline nothing does, so the window shows an empty grid.
#include <cstdint>

struct ChallengeSelectEntry {
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kRandom = -2;
    static constexpr int32_t kButton = -3;
    // -1 none, -2 the random entry, -3 the button entry, 0 or more a lobby member.
    int32_t memberSlot = kNone;
    // Both non-zero: the icon's second variant.
    int32_t iconFlags[2] = {};
};

struct ChallengeSelectTable {
    static constexpr int32_t kEntries = 100;

    ChallengeSelectEntry entries[kEntries];
    int32_t selected = 0;
    // Of the selected member, from the lobby information; -1 when unavailable.
    int32_t skillRank = -1;
    int32_t playCount = -1;
    int32_t winCount = -1;
    int32_t winRate = -1;
    int32_t winStreak = -1;

    // Every entry none, entry 0 selected, no statistics.
    void Reset() { *this = ChallengeSelectTable{}; }
};

ChallengeSelectTable& GetChallengeSelectTable();
