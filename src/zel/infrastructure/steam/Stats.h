#pragma once
// The game's 37 integer user stats on the online client. Stat id n (1 to 37) is the
// client's stat "stat_" + the two-digit number n - 1; id 1 ("stat_00") holds the number of
// achievements the user has unlocked, ids 2 to 37 are flags the game sets to 1, each the
// stat of one achievement. The current values arrive through the UserStatsReceived
// callback after RequestStats; writes before that are ignored.
#include "platform/online/Online.h"
#include "platform/online/OnlineStats.h"
#include "zel/domain/entity/Leaderboard.h"
#include "zel/domain/service/Stats.h"

namespace zel::infrastructure::steam {

class Stats final : public domain::service::Stats {
public:
    static constexpr int32_t kStatCount = 37;
    static constexpr int32_t kAchievementCount = 36;

    // Declares the game's stats and achievements to the online client and registers the
    // two stats callbacks.
    Stats();
    ~Stats() override;

    // received = false; asks the client for the current values. The client's answer.
    bool RequestStats() override;
    bool IsReceived() override { return received_; }
    // When received: stat id 1 = value, and the stats are stored when that was accepted.
    void SetStatValue(int32_t value) override;
    // Ignored for id 1 and ids outside 1 to 37; else, when received, the stat = 1 and the
    // stats are stored when that was accepted.
    void MarkStatChanged(int32_t id) override;

    // The row of a stat id (1 to 37); an empty row for any other id.
    const domain::entity::Stats& GetRow(int32_t id) const;

    // "stat_00" ... "stat_36" for ids 1 to 37; "" for id 0 and ids out of range.
    static const char* StatName(int32_t id);
    // "achievement_01" ... "achievement_36": the achievement whose stat is id n + 1.
    static std::string AchievementName(int32_t number);
    // The game's online configuration as the online client keeps it: "stat_00" counts (0 to
    // 36); each flag is 0 or 1 and may only go up; achievement n unlocks at its flag's 1;
    // the fixed leaderboards exist from the start.
    static plat::online::StatsSchema Schema();

private:
    void OnReceived(const plat::online::UserStatsReceived& event);
    void OnStored(const plat::online::UserStatsStored& event);
    // Every value from the client into the rows.
    void ReadAll();

    bool received_ = false;
    domain::entity::Stats rows_[kStatCount + 1];
    plat::online::Callback<Stats, plat::online::UserStatsReceived> receivedCallback_;
    plat::online::Callback<Stats, plat::online::UserStatsStored> storedCallback_;
};

} // namespace zel::infrastructure::steam
