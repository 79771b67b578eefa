/*
 * Copies parts of the one global game state into members on construction, then resets the result
 * work, and writes the copies back on destruction. The constructor and destructor must name the
 * same fields: one that is saved but not restored would leak a test's values into the next. Guards
 * that overlap must end in reverse order, as nested scopes do, or an older copy is overwritten by
 * a newer one.
 */
#pragma once
// Saves the game-state words the result screens read and write (result counters and
// entries, characters and team members, names, events, the match words, scene words) and
// puts them back when it goes, so a test may fill them freely.
#include <cstring>

#include "TZSrc/GameState/GameState.h"

class ResultStateGuard {
public:
    ResultStateGuard()
    {
        GameState& g = *GetGameState();
        // The byte counts here and in the destructor come from the guard's own arrays, so their
        // dimensions must match those of the game state.
        std::memcpy(totals_, g.resultTotals, sizeof totals_);
        std::memcpy(counters_, g.resultCounters, sizeof counters_);
        std::memcpy(entries_, g.resultEntries, sizeof entries_);
        std::memcpy(charas_, g.charaEntries, sizeof charas_);
        std::memcpy(names_, g.ownNames, sizeof names_);
        std::memcpy(static_cast<void*>(players_), g.players, sizeof players_);
        std::memcpy(events_, g.eventRules, sizeof events_);
        match_ = g.match;
        currentEvent_ = g.currentEvent;
        sceneId_ = g.sceneId;
        nextScene_ = g.nextScene;
        flags_ = g.flags;
        std::memcpy(matchPlayers_, g.matchPlayers, sizeof matchPlayers_);
        // These resets have to follow the last copy; run earlier, they would change the state
        // before it was saved.
        g.ClearResultCounters();
        g.ResetResultWork();
    }
    ~ResultStateGuard()
    {
        GameState& g = *GetGameState();
        std::memcpy(g.resultTotals, totals_, sizeof totals_);
        std::memcpy(g.resultCounters, counters_, sizeof counters_);
        std::memcpy(g.resultEntries, entries_, sizeof entries_);
        std::memcpy(g.charaEntries, charas_, sizeof charas_);
        std::memcpy(g.ownNames, names_, sizeof names_);
        // The cast lets `memcpy` write over a class type without a compiler warning; the records
        // go back as raw bytes, with no assignment operator run.
        std::memcpy(static_cast<void*>(g.players), players_, sizeof players_);
        std::memcpy(g.eventRules, events_, sizeof events_);
        g.match = match_;
        g.currentEvent = currentEvent_;
        g.sceneId = sceneId_;
        g.nextScene = nextScene_;
        g.flags = flags_;
        std::memcpy(g.matchPlayers, matchPlayers_, sizeof matchPlayers_);
    }
    // A copy would write the saved state back a second time when it ended.
    ResultStateGuard(const ResultStateGuard&) = delete;
    ResultStateGuard& operator=(const ResultStateGuard&) = delete;

private:
    GamePlayer players_[GameState::kPlayerRecords + 1];
    int32_t totals_[GameState::kResultKinds][GameState::kPlayerCount][GameState::kMemberSlots];
    int32_t counters_[GameState::kResultKinds][GameState::kPlayerCount][GameState::kMemberSlots];
    int32_t entries_[GameState::kResultEntries][3];
    GameCharaEntry charas_[sizeof(GameState::charaEntries) / sizeof(GameCharaEntry)];
    // Six names of 16 two-byte units, so 192 bytes are copied each way.
    char16_t names_[6][16];
    GameEventRules events_[2];
    GameMatchWords match_;
    int32_t currentEvent_, sceneId_, nextScene_, flags_;
    GameMatchPlayer matchPlayers_[GameState::kPlayerCount];
};
