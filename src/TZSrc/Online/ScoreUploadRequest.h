#pragma once
// Asking for a leaderboard upload without knowing whether the player is online. Online the
// score goes to the online flow as its upload request; offline it waits in the save record
// (the fan score as a flag, the best survival score with its time), and sending it later
// is the flow's business.
//
// Callers poll IsScoreUploadDone each frame after a request before making the next one:
// the flow keeps one pair of score words, so a second request would overwrite the first.
#include <cstdint>

// Score kinds: 0 the fan total, 1 and 3 the survival scores. Online the flow maps a kind to
// its board (other kinds are handed over too); offline other kinds are ignored.
constexpr int32_t kScoreKindFans = 0;
constexpr int32_t kScoreKindSurvival = 1;
constexpr int32_t kScoreKindSurvivalSecond = 3;

// True when the online flow took the request. False offline, and also when the flow's
// request ring refused it (its slot still occupied): the score then waits in the save
// record as an offline one would, so a caller never waits for an upload nobody serves.
bool ScoreUploadRequest(int32_t kind, int32_t value);
// True offline; online once the flow has set its upload-done word. Until then a request the
// flow lost (its ring is emptied by every step change) is posted again while its menu idles.
bool IsScoreUploadDone();
