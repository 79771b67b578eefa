#pragma once
// What a match leaves for the result screens of its series, written once when its result
// sequence ends: each present player's placing with the characters who played (the result
// entry of the current event) and the placing's points (400, 300, 200, 100 for first to
// fourth) in the point counters of every member who played; then the event's counters,
// the points and what the rule counted during play, are folded into the series' totals.
#include <cstdint>

namespace MatchResultRecord {

// The points of a placing 0..3 (0 outside).
int32_t PointsOfPlacing(int32_t placing);
// Writes the match's result into the game state (the match hub's characters and game
// type); the survival run leaves nothing.
void RecordEventResult();

} // namespace MatchResultRecord
