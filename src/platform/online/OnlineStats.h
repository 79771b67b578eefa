#pragma once
// Stats, achievements and the leaderboard operations of the online client beyond those
// of Online.h: finding a board without creating it, downloading ranges of a board (the
// global order, around the user, the user's friends) and a board's size.
//
// Stats are integers the app declares in its schema (SetStatsSchema), each with a range
// and optionally "increment only"; achievements are unlocked when their stat reaches a
// threshold. A user's values are fetched with RequestCurrentStats (answer: the
// UserStatsReceived callback); GetStat, SetStat and GetAchievement work on that copy;
// StoreStats sends the changed values (answer: the UserStatsStored callback). A store that
// would lower an increment-only stat is refused as a whole with kResultInvalidParam, and
// the copy then holds the stored values again.
//
// Leaderboard order: descending boards rank high scores first, ascending boards low
// scores first; equal scores rank by the time they were set, earlier first. Ranks are
// 1, 2, 3 ... without gaps.
//
// As everywhere in plat::online, answers arrive only through RunCallbacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/Online.h"

namespace plat::online {

inline constexpr EventKind kEventUserStatsReceived = EventKind(200);
inline constexpr EventKind kEventUserStatsStored = EventKind(201);

// Broadcast: the answer to RequestCurrentStats.
struct UserStatsReceived {
    static constexpr EventKind kKind = kEventUserStatsReceived;
    int32_t result = kResultFail;
    UserId user = 0;
};

// Broadcast: the answer to StoreStats.
struct UserStatsStored {
    static constexpr EventKind kKind = kEventUserStatsStored;
    int32_t result = kResultFail;
};

// Leaderboard download requests.
enum : int32_t {
    // Ranks [rangeStart, rangeEnd] (1-based; a start below 1 counts from 1).
    kRequestGlobal = 0,
    // Ranks from the user's rank + rangeStart to the user's rank + rangeEnd, within the
    // board; nothing when the user has no row.
    kRequestGlobalAroundUser = 1,
    // The rows of the user and the user's friends, in rank order; the range is not used.
    kRequestFriends = 2,
};

// At most this many rows are delivered by one download.
inline constexpr int32_t kMaxDownloadedRows = 10000;

struct StatDefinition {
    std::string name;
    int32_t minValue = 0;
    int32_t maxValue = INT32_MAX;
    int32_t defaultValue = 0;
    bool incrementOnly = false;
};

struct AchievementDefinition {
    std::string name;
    std::string stat;      // unlocked once this stat is stored at ...
    int32_t threshold = 1; // ... this value or more
};

// A board the app's configuration declares: it exists from the start, so FindLeaderboard
// finds it although nobody made it.
struct LeaderboardDefinition {
    std::string name;
    int32_t sortMethod = kSortDescending;
    int32_t displayType = kDisplayNumeric;
};

struct StatsSchema {
    std::vector<StatDefinition> stats;
    std::vector<AchievementDefinition> achievements;
    std::vector<LeaderboardDefinition> leaderboards;
};

// The app's stats, achievements and declared boards, for every back end; it holds for the
// process (also across Start) and takes effect at once. Empty by default: no stat exists.
void SetStatsSchema(StatsSchema schema);

// ---- Stats and achievements of the user the client acts as ------------------------------
// Without a running back end: false, 0, "".

// Fetches the user's stored values. Answer: UserStatsReceived.
bool RequestCurrentStats();
// False until the values were requested, or for a stat the schema does not name.
bool GetStat(std::string_view name, int32_t& value);
// False as GetStat, and for a value outside the stat's range (nothing changes then).
bool SetStat(std::string_view name, int32_t value);
// Sends the changed values. False while no values were requested. Answer: UserStatsStored.
bool StoreStats();
uint32_t GetNumAchievements();
// "" for an index out of range.
std::string GetAchievementName(uint32_t index);
// False until the values were requested, or for an achievement the schema does not name.
bool GetAchievement(std::string_view name, bool& achieved);

// ---- Leaderboards ----------------------------------------------------------------------

// Answer: LeaderboardFound, with found 0 (and board 0) when no board has the name and the
// schema declares none of that name.
CallHandle FindLeaderboard(std::string_view name);
// Answer: LeaderboardScoresDownloaded (see the request kinds above).
CallHandle DownloadLeaderboardEntries(LeaderboardHandle board, int32_t request, int32_t rangeStart, int32_t rangeEnd);
// The number of rows of the board; 0 for an unknown board.
int32_t GetLeaderboardEntryCount(LeaderboardHandle board);

} // namespace plat::online
