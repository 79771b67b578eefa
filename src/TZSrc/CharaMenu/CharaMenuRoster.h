#pragma once
// The character menu's roster and the scout rules every subsystem asks: which characters
// the player has scouted (unlocked) and which may be scouted now. The answers read the live
// save record (CSaveDataManager): the menu flag bytes at 192,396 (byte 10 + id is a
// character's scout flag, non-zero while not yet scouted), the story-progress flags and the
// point record's second amount (fans).
//
// A character may carry up to three scout conditions (a static table, one record per id
// 0..126): a story-progress flag that must be set, a fan count that must be reached, and a
// menu flag byte that must be 0. A scouted character passes whatever its record says, so a
// later change of the progress flags never locks it again.
#include <cstdint>

// The 25 character ids of the menu in their default order (12 stands before 10).
struct CharaMenuRoster {
    static constexpr int32_t kCount = 25;
    static const int32_t kIds[kCount];
};

// One record of the scout condition table; a field at its "absent" value is no condition.
struct ScoutCondition {
    static constexpr int32_t kNoProgress = 4;
    int32_t progressKind = kNoProgress;  // 0..3: story-progress flag 6, 13, 20 or 27
    uint32_t amountThreshold = 0;        // the second amount must be at least this (0: none)
    int32_t flagIndex = 0;               // that menu flag byte must be 0 (0: none)
};

struct ScoutConditionTable {
    static constexpr int32_t kCount = 127;  // ids 0..126; 127 is nobody
    // The record of an id 0..126 (the table is built once, before first use).
    static const ScoutCondition& Get(int32_t id);
};

// False for ids above 126 (and below 0); otherwise the character's scout flag is non-zero.
bool IsNotYetScouted(int32_t id);
// False for ids above 126 (and below 0); true when scouted; otherwise true exactly when
// every present condition of its record holds.
bool IsScoutConditionMet(int32_t id);
// Whether condition n (0 progress, 1 amount, 2 flag) is present; any other n: false.
bool HasScoutCondition(int32_t id, int32_t n);
// The single tests; each is false when its condition is absent.
bool IsProgressConditionMet(int32_t id);
bool IsAmountConditionMet(int32_t id);
bool IsFlagConditionMet(int32_t id);
// Some roster character is not yet scouted and can be scouted now.
bool IsAnyScoutPossible();
// Roster characters whose scout flag is 0.
int32_t CountScoutedCharacters();
// The roster size (25).
int32_t CountRosterCharacters();

// What the title and the menus ask: the character counts as available to the player (the
// same answer as IsScoutConditionMet; false for ids above 126).
inline bool IsCharacterAvailable(int32_t id) { return IsScoutConditionMet(id); }
