#pragma once
// The match's per-player hit history as the characters use it: per player a list of
// 64-bit event words (bit n in word n / 64), the kind of the last hit taken and the
// slipstream distance. The items subsystem owns it and installs it for a match; until then
// none is installed and the characters record nothing.
#include <cstdint>
#include <vector>

#include "TZSrc/GameState/GameState.h"

class PlayerHitHistory {
public:
    // Event numbers at or above this are refused rather than growing a list without bound.
    static constexpr int32_t kMaxEventBits = 65536;

    struct Record {
        std::vector<uint64_t> eventBits;
        int32_t lastHitKind = 0;
        float slipstreamDistance = 0.0f;
        // Hits counted per object id (0..kObjectIds - 1).
        int32_t objectHits[16] = {};
    };
    static constexpr int32_t kObjectIds = 16;
    // Counts one hit of the object id for the player; the count before. An id or player
    // outside the tables counts nothing (0).
    int32_t Register(int32_t objectId, int32_t player);
    void Clear(int32_t objectId, int32_t player);

    // The player's record; null for a player outside 0..3.
    Record* GetRecord(int32_t player);
    const Record* GetRecord(int32_t player) const;
    // Sets event bit n of the player, growing the list to n / 64 + 1 words when it is
    // shorter (an empty list grows too). False for a player outside 0..3 or n outside
    // 0..kMaxEventBits - 1.
    bool SetEventBit(int32_t player, int32_t n);
    bool TestEventBit(int32_t player, int32_t n) const;
    // Every record back to empty (a new match).
    void Reset();

private:
    Record records_[GameState::kPlayerCount];
};

// The installed history, or null.
PlayerHitHistory* GetPlayerHitHistory();
void SetPlayerHitHistory(PlayerHitHistory* history);
