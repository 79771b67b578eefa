/*
 * Keeps event bits and object hit counts in one record per player, and holds the pointer to the
 * installed history. The methods that take a player go through GetRecord, whose null for a bad
 * number makes them answer false or 0, or do nothing.
 */
#include "TZSrc/Item/PlayerHitHistory.h"

#include "TZSrc/GameState/GameState.h"

#include <cstddef>

namespace {
PlayerHitHistory* g_history = nullptr;
}

PlayerHitHistory* GetPlayerHitHistory() { return g_history; }
void SetPlayerHitHistory(PlayerHitHistory* history) { g_history = history; }

PlayerHitHistory::Record* PlayerHitHistory::GetRecord(int32_t player)
{
    return player >= 0 && player < GameState::kPlayerCount ? &records_[player] : nullptr;
}

const PlayerHitHistory::Record* PlayerHitHistory::GetRecord(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount ? &records_[player] : nullptr;
}

bool PlayerHitHistory::SetEventBit(int32_t player, int32_t n)
{
    Record* record = GetRecord(player);
    if (record == nullptr || n < 0 || n >= kMaxEventBits)
        return false;
    // Event 130 is bit 2 of word 2, so a shorter list grows to three words; the added words are
    // zero and the bits already set stay.
    const std::size_t word = static_cast<std::size_t>(n) / 64;
    if (record->eventBits.size() <= word)
        record->eventBits.resize(word + 1, 0);
    record->eventBits[word] |= uint64_t{1} << (n % 64);
    return true;
}

bool PlayerHitHistory::TestEventBit(int32_t player, int32_t n) const
{
    const Record* record = GetRecord(player);
    if (record == nullptr || n < 0)
        return false;
    const std::size_t word = static_cast<std::size_t>(n) / 64;
    // The length is tested first, so an event past the end of the list reads as unset and the list
    // is not grown.
    return word < record->eventBits.size() && (record->eventBits[word] >> (n % 64) & 1u) != 0;
}

void PlayerHitHistory::Reset()
{
    // Assigning a fresh record empties the event list as well as the numbers.
    for (Record& record : records_)
        record = Record{};
}

int32_t PlayerHitHistory::Register(int32_t objectId, int32_t player)
{
    Record* record = GetRecord(player);
    if (record == nullptr || objectId < 0 || objectId >= kObjectIds)
        return 0;
    // The first hit answers 0, the second 1.
    return record->objectHits[objectId]++;
}

void PlayerHitHistory::Clear(int32_t objectId, int32_t player)
{
    Record* record = GetRecord(player);
    if (record != nullptr && objectId >= 0 && objectId < kObjectIds)
        record->objectHits[objectId] = 0;
}
