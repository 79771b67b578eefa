/*
 * Mirrors the client's integer stats into local rows and keeps the count stat in step with the
 * unlocked achievements. RequestStats closes a gate that OnReceived opens once the values are
 * read. The setters write to the client and store there, leaving the rows as they were last read.
 * The answer to a store reaches OnStored, which may correct the count and store once more.
 */
#include "zel/infrastructure/steam/Stats.h"

#include <cstdio>

#include "zel/infrastructure/steam/Leaderboards.h"

namespace zel::infrastructure::steam {

namespace {

// Indexed by stat id; id 0 has the empty name.
constexpr const char* kStatNames[Stats::kStatCount + 1] = {
    "",        "stat_00", "stat_01", "stat_02", "stat_03", "stat_04", "stat_05", "stat_06", "stat_07", "stat_08",
    "stat_09", "stat_10", "stat_11", "stat_12", "stat_13", "stat_14", "stat_15", "stat_16", "stat_17", "stat_18",
    "stat_19", "stat_20", "stat_21", "stat_22", "stat_23", "stat_24", "stat_25", "stat_26", "stat_27", "stat_28",
    "stat_29", "stat_30", "stat_31", "stat_32", "stat_33", "stat_34", "stat_35", "stat_36",
};

constexpr int32_t kCountStat = 1; // "stat_00"

} // namespace

Stats::Stats()
{
    plat::online::SetStatsSchema(Schema());
    receivedCallback_.Register(this, &Stats::OnReceived);
    storedCallback_.Register(this, &Stats::OnStored);
}

Stats::~Stats()
{
    receivedCallback_.Unregister();
    storedCallback_.Unregister();
}

const char* Stats::StatName(int32_t id) { return id >= 0 && id <= kStatCount ? kStatNames[id] : ""; }

std::string Stats::AchievementName(int32_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "achievement_%02d", static_cast<int>(number));
    return name;
}

plat::online::StatsSchema Stats::Schema()
{
    plat::online::StatsSchema schema;
    schema.stats.push_back({StatName(kCountStat), 0, kAchievementCount, 0, false});
    for (int32_t id = 2; id <= kStatCount; ++id)
        schema.stats.push_back({StatName(id), 0, 1, 0, true});
    // Achievement n takes stat id n + 1, whose name carries n again: achievement 1 uses id 2,
    // "stat_01", and achievement 36 uses id 37, "stat_36".
    for (int32_t n = 1; n <= kAchievementCount; ++n)
        schema.achievements.push_back({AchievementName(n), StatName(n + 1), 1});
    schema.leaderboards = Leaderboards::DeclaredBoards();
    return schema;
}

const domain::entity::Stats& Stats::GetRow(int32_t id) const
{
    // Static, so the returned reference stays valid after the call.
    static const domain::entity::Stats empty;
    return id >= 1 && id <= kStatCount ? rows_[id] : empty;
}

bool Stats::RequestStats()
{
    // Cleared before asking, so writes are ignored until a new answer comes, even when the request
    // itself fails.
    received_ = false;
    return plat::online::RequestCurrentStats();
}

void Stats::SetStatValue(int32_t value)
{
    if (!received_)
        return;
    if (plat::online::SetStat(StatName(kCountStat), value))
        plat::online::StoreStats();
}

void Stats::MarkStatChanged(int32_t id)
{
    if (id <= kCountStat || id > kStatCount || !received_)
        return;
    if (plat::online::SetStat(StatName(id), 1))
        plat::online::StoreStats();
}

void Stats::ReadAll()
{
    for (int32_t id = 1; id <= kStatCount; ++id) {
        // Starts at 0 for each stat, so a value the client does not fill in is not carried over
        // from the id before.
        int32_t value = 0;
        plat::online::GetStat(StatName(id), value);
        rows_[id].statId = id;
        rows_[id].value = value;
    }
}

void Stats::OnReceived(const plat::online::UserStatsReceived& event)
{
    // A failed answer keeps the old rows and leaves the gate as it was.
    if (event.result != plat::online::kResultOk)
        return;
    ReadAll();
    received_ = true;
}

void Stats::OnStored(const plat::online::UserStatsStored& event)
{
    if (event.result == plat::online::kResultOk) {
        // "stat_00" follows the number of unlocked achievements; storing it again answers
        // once more, and then the numbers agree.
        int32_t recorded = 0;
        plat::online::GetStat(StatName(kCountStat), recorded);
        int32_t unlocked = 0;
        const uint32_t total = plat::online::GetNumAchievements();
        for (uint32_t i = 0; i < total; ++i) {
            bool achieved = false;
            if (plat::online::GetAchievement(plat::online::GetAchievementName(i), achieved) && achieved)
                ++unlocked;
        }
        // This test ends the cycle of storing and answering. With 2 recorded and 3 unlocked, 3 is
        // stored; the next answer finds 3 and 3 and stores nothing.
        if (unlocked != recorded)
            SetStatValue(unlocked);
    } else if (event.result == plat::online::kResultInvalidParam) {
        // A stat broke a constraint and the client put the stored values back.
        ReadAll();
        received_ = true;
    }
}

} // namespace zel::infrastructure::steam
