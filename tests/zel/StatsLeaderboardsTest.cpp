// The stats and leaderboards services on the "test" online back end.
#include "ZelTestSupport.h"

#include "platform/online/OnlineStats.h"
#include "platform/online/OnlineStorageBackend.h"
#include "zel/application/Leaderboards.h"
#include "zel/infrastructure/steam/Leaderboards.h"
#include "zel/infrastructure/steam/Stats.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace online = plat::online;
using zel::domain::entity::LeaderboardEntry;
using zel::domain::entity::LeaderboardValue;
using zel::infrastructure::steam::Leaderboards;
using zel::infrastructure::steam::Stats;

namespace {

// Works on two levels: S() drives the service, while ClientStat() and direct online:: calls reach
// the client's stats beneath it. That lets a test tell the service's rows from the client's
// values.
class StatsServiceTest : public zel_test::OnlineFixture {
protected:
    // The cast is unchecked and relies on CreateServices() having installed this concrete type.
    Stats& S() { return *static_cast<Stats*>(zel::GetServices().Stats()); }
    static int32_t ClientStat(const char* name)
    {
        // No test expects -1, so a read that writes nothing cannot pass for a real 0.
        int32_t v = -1;
        online::GetStat(name, v);
        return v;
    }

    // Counts completed stores, which are delivered during Pump(). It registers its own address, so
    // it has to stay where it was created.
    struct StoreCounter {
        int stored = 0;
        online::Callback<StoreCounter, online::UserStatsStored> callback;
        StoreCounter() { callback.Register(this, &StoreCounter::On); }
        void On(const online::UserStatsStored&) { ++stored; }
    };
};

// Ids run from 1 to 37 and the name carries the id minus one in two digits, so id 37 gives
// "stat_36". Ids outside that range give an empty string, not null.
TEST_F(StatsServiceTest, StatNamesFollowTheirIds)
{
    EXPECT_STREQ(Stats::StatName(0), "");
    EXPECT_STREQ(Stats::StatName(1), "stat_00");
    EXPECT_STREQ(Stats::StatName(2), "stat_01");
    EXPECT_STREQ(Stats::StatName(37), "stat_36");
    EXPECT_STREQ(Stats::StatName(38), "");
    EXPECT_STREQ(Stats::StatName(-1), "");
}

TEST_F(StatsServiceTest, ValuesArriveThroughThePumpAndWritesBeforeThemAreIgnored)
{
    // Before any request there are no values either, so this mark is dropped too.
    S().MarkStatChanged(2);
    ASSERT_TRUE(S().RequestStats());
    EXPECT_FALSE(S().IsReceived());
    S().MarkStatChanged(2); // not received yet: ignored
    Pump();
    ASSERT_TRUE(S().IsReceived());
    // Had either early mark been taken, this would read 1.
    EXPECT_EQ(ClientStat("stat_01"), 0);
    for (int32_t id = 1; id <= 37; ++id) {
        EXPECT_EQ(S().GetRow(id).statId, id);
        EXPECT_EQ(S().GetRow(id).value, 0);
    }
    EXPECT_TRUE(S().RequestStats());
    EXPECT_FALSE(S().IsReceived()) << "every request waits for new values";
}

TEST_F(StatsServiceTest, MarkStatChangedSetsOnlyTheFlagsAndStores)
{
    S().RequestStats();
    Pump();
    StoreCounter counter;
    // Id 1 is a valid row but holds the achievement count, not a flag; 0, 38 and -3 lie outside 1
    // to 37. The pump after each would deliver a store event if one had been started.
    for (int32_t id : {1, 0, 38, -3}) {
        S().MarkStatChanged(id);
        Pump();
    }
    EXPECT_EQ(counter.stored, 0);
    S().MarkStatChanged(2);
    // The client's value changes at once, before any pump; the event that confirms the store comes
    // later.
    EXPECT_EQ(ClientStat("stat_01"), 1);
    Pump(); // stored: achievement 1 is unlocked, so "stat_00" is brought to 1 and stored again
    Pump();
    Pump();
    // One store for the flag and one for the corrected count.
    EXPECT_EQ(counter.stored, 2);
    EXPECT_EQ(ClientStat("stat_00"), 1);
    bool achieved = false;
    ASSERT_TRUE(online::GetAchievement(Stats::AchievementName(1), achieved));
    EXPECT_TRUE(achieved);
}

TEST_F(StatsServiceTest, TheAchievementCountFollowsTheUnlockedAchievements)
{
    S().RequestStats();
    Pump();
    StoreCounter counter;
    // Five achievements unlocked while "stat_00" says 4.
    for (const char* flag : {"stat_01", "stat_02", "stat_03", "stat_04", "stat_05"})
        ASSERT_TRUE(online::SetStat(flag, 1));
    // These values bypass the service, which first notices the mismatch when the store event
    // arrives.
    ASSERT_TRUE(online::SetStat("stat_00", 4));
    ASSERT_TRUE(online::StoreStats());
    Pump();
    // The first pump delivers one event, and its handler already writes 5. The event of that
    // second store waits for the next pump.
    EXPECT_EQ(counter.stored, 1);
    EXPECT_EQ(ClientStat("stat_00"), 5) << "set and stored again";
    Pump();
    EXPECT_EQ(counter.stored, 2);
    // Extra pumps show that the correction does not trigger itself forever: the count now matches
    // the five achievements.
    Pump();
    Pump();
    EXPECT_EQ(counter.stored, 2) << "with 5 recorded nothing more happens";
    EXPECT_EQ(ClientStat("stat_00"), 5);
}

TEST_F(StatsServiceTest, ARefusedStoreReadsTheStoredValuesBack)
{
    S().RequestStats();
    Pump();
    S().MarkStatChanged(3);
    // Leaves time for the flag's store, the count's correction and its own store, so both
    // "stat_02" and "stat_00" are stored as 1.
    for (int i = 0; i < 3; ++i)
        Pump();
    ASSERT_EQ(S().GetRow(3).value, 0) << "the rows are read on reception only";
    ASSERT_TRUE(online::SetStat("stat_02", 0)); // may only go up: the store is refused
    online::StoreStats();
    Pump();
    EXPECT_TRUE(S().IsReceived());
    // The stored 1 replaces the refused 0, and reading back also refreshes the rows, which still
    // showed 0 above.
    EXPECT_EQ(S().GetRow(3).value, 1);
    EXPECT_EQ(S().GetRow(1).value, 1);
}

// ---- Leaderboards ----------------------------------------------------------------------

class LeaderboardsServiceTest : public zel_test::OnlineFixture {
protected:
    Leaderboards& L() { return *static_cast<Leaderboards*>(zel::GetServices().Leaderboards()); }
    // Pumps at most ten times, so an operation that never ends fails the test instead of hanging
    // it. A failed ASSERT leaves this helper only; the calling test goes on.
    void RunUntilIdle()
    {
        for (int i = 0; i < 10 && L().IsBusy(); ++i)
            Pump();
        ASSERT_FALSE(L().IsBusy());
    }
    // Taking the array by reference makes the compiler insist on exactly 64 elements.
    static void NoDetails(LeaderboardValue (&d)[64])
    {
        for (auto& v : d)
            v = LeaderboardValue();
    }
    // The local user's row of a board (by index) as another download sees it.
    LeaderboardEntry OwnRow(int32_t board)
    {
        // Kind 1 with the range 0 to 0 gives the user's own row alone, at index 0. Kind 0, used in
        // other tests, counts ranks from 1.
        EXPECT_TRUE(L().DownloadEntries(board, 1, 0, 0));
        RunUntilIdle();
        LeaderboardEntry e;
        L().GetEntry(e, 0);
        return e;
    }
    static constexpr uint32_t kMarch2025 = 1741000000; // 2025-03-03 UTC
};

TEST_F(LeaderboardsServiceTest, BoardNamesCarryTheMonthAndTheBetaSuffix)
{
    online::test::SetServerTime(kMarch2025);
    EXPECT_EQ(Leaderboards::BoardName(1), "TOTAL_FAN");
    EXPECT_EQ(Leaderboards::BoardName(2), "MONTH_SURVIVAL_2025_03");
    EXPECT_EQ(Leaderboards::BoardName(3), "TOTAL_SURVIVAL");
    EXPECT_EQ(Leaderboards::BoardName(0), "");
    EXPECT_EQ(Leaderboards::BoardName(4), "");
    // A beta name adds the fixed suffix "_DEV"; the name itself does not appear in the board name.
    online::test::SetBetaName("beta");
    EXPECT_EQ(Leaderboards::BoardName(1), "TOTAL_FAN_DEV");
    EXPECT_EQ(Leaderboards::BoardName(2), "MONTH_SURVIVAL_2025_03_DEV");
    // The last second of February in UTC is February wherever the player is.
    online::test::SetBetaName("");
    // One second before March in UTC. A conversion to local time would already give March in zones
    // east of UTC.
    online::test::SetServerTime(1740787199); // 2025-02-28 23:59:59 UTC
    EXPECT_EQ(Leaderboards::BoardName(2), "MONTH_SURVIVAL_2025_02");
}

TEST_F(LeaderboardsServiceTest, AddingUploadsOnTopOfThePreviousRow)
{
    LeaderboardValue details[64];
    NoDetails(details);
    details[0].value = 5;
    details[0].add = true;
    details[1].value = 7; // without the add flag: the previous row's detail wins
    LeaderboardValue score;
    score.value = 30;
    score.add = true;

    // No row yet: the new values alone.
    ASSERT_TRUE(L().UploadScore(3, score, details, false));
    // Adding needs the previous row, so the operation begins by finding the board.
    EXPECT_EQ(L().GetState(), Leaderboards::kUploadAddFindBoard);
    EXPECT_FALSE(L().UploadScore(3, score, details, false)) << "one operation at a time";
    EXPECT_FALSE(L().DownloadEntries(3, 0, 1, 10));
    RunUntilIdle();
    LeaderboardEntry row = OwnRow(3);
    EXPECT_EQ(row.score, 30);
    ASSERT_EQ(row.details.size(), 64u);
    EXPECT_EQ(row.details[0], 5);
    EXPECT_EQ(row.details[1], 7);

    // With a row of 30: 30 + 100, detail 0 adds, detail 1 keeps the board's 7.
    score.value = 100;
    details[0].value = 2;
    details[1].value = 99;
    ASSERT_TRUE(L().UploadScore(3, score, details, false));
    RunUntilIdle();
    row = OwnRow(3);
    EXPECT_EQ(row.score, 130);
    // Both details end at 7 for different reasons: detail 0 is 5 + 2, while detail 1 keeps its old
    // 7 and drops the 99.
    EXPECT_EQ(row.details[0], 7);
    EXPECT_EQ(row.details[1], 7);

    // Without the add flag, keep-best keeps 130 and force update lowers it.
    score.add = false;
    score.value = 50;
    ASSERT_TRUE(L().UploadScore(3, score, details, false));
    RunUntilIdle();
    // The refused 50 is not an error: the upload is accepted and runs to its end, and the better
    // 130 stays.
    EXPECT_EQ(OwnRow(3).score, 130);
    ASSERT_TRUE(L().UploadScore(3, score, details, true));
    RunUntilIdle();
    EXPECT_EQ(OwnRow(3).score, 50);
}

TEST_F(LeaderboardsServiceTest, AMissingBoardEndsWithNothing)
{
    LeaderboardValue details[64];
    NoDetails(details);
    // 0 and 4 sit just outside the valid ids 1 to 3. The call still returns true; the missing
    // board shows in the empty result.
    for (int32_t board : {0, 4, 99, -1}) {
        ASSERT_TRUE(L().DownloadEntries(board, 0, 1, 10)) << board;
        RunUntilIdle();
        EXPECT_EQ(L().GetEntryCount(), 0);
        EXPECT_EQ(L().GetLastResult(), 0);
        ASSERT_TRUE(L().UploadScore(board, LeaderboardValue(), details, false));
        // The upload must finish before the next round, or its download would be refused as a
        // second operation.
        RunUntilIdle();
    }
    LeaderboardEntry e;
    // A preset score proves that GetEntry() overwrites the entry even when the index has no row.
    e.score = 3;
    L().GetEntry(e, 0);
    EXPECT_EQ(e.score, 0);
    EXPECT_TRUE(e.details.empty());
}

TEST_F(LeaderboardsServiceTest, ADownloadKeepsAtMostFiveHundredTwelveRows)
{
    // 600 rows put straight into the client's store.
    auto& store = online::detail::ActiveStorage()->GetStore();
    online::detail::Store::Board board;
    ASSERT_TRUE(store.CreateBoard("TOTAL_FAN", online::kSortDescending, online::kDisplayNumeric, board));
    for (int32_t i = 0; i < 600; ++i) {
        const int32_t detail = i;
        // Each row gets its own user id, and scores fall from 10000, so row i is expected at rank
        // i + 1 with detail i.
        ASSERT_TRUE(store.PutRow(board.id, 5000 + uint64_t(i), 10000 - i, &detail, 1));
    }
    ASSERT_TRUE(L().DownloadEntries(1, 0, 1, 700));
    RunUntilIdle();
    EXPECT_EQ(L().GetEntryCount(), 512);
    // The result reports all 600 rows found, although 512 are kept.
    EXPECT_EQ(L().GetLastResult(), 600);
    std::vector<LeaderboardEntry> all;
    L().GetEntries(all);
    ASSERT_EQ(all.size(), 512u);
    EXPECT_EQ(all[0].globalRank, 1);
    EXPECT_EQ(all[511].globalRank, 512);
    // The last kept row is i = 511, with rank 512 and score 9489.
    EXPECT_EQ(all[511].score, 10000 - 511);
    EXPECT_EQ(all[511].details, std::vector<int32_t>{511});
    LeaderboardEntry beyond;
    // Index 512 is one past the last kept row and yields a blank entry.
    L().GetEntry(beyond, 512);
    EXPECT_EQ(beyond.globalRank, 0);

    EXPECT_TRUE(L().Reset());
    EXPECT_EQ(L().GetEntryCount(), 0);
    EXPECT_EQ(zel::application::Leaderboards::GetInstance().GetEntries().size(), 0u);
}

TEST_F(LeaderboardsServiceTest, TheMonthlyBoardIsMadeOnDemand)
{
    // Fixes the month, so the upload and the download below name the same board.
    online::test::SetServerTime(kMarch2025);
    LeaderboardValue details[64];
    NoDetails(details);
    LeaderboardValue score;
    score.value = 12;
    // Work is started through the facade, while RunUntilIdle() watches the service through L();
    // the test relies on both showing the same operation.
    auto& facade = zel::application::Leaderboards::GetInstance();
    ASSERT_TRUE(facade.UploadScore(2, score, details, false));
    EXPECT_TRUE(facade.IsBusy());
    RunUntilIdle();
    // Asks for ranks 1 to 5, but the new board has one row, so one comes back.
    ASSERT_TRUE(facade.DownloadEntries(2, 0, 1, 5));
    RunUntilIdle();
    const std::vector<LeaderboardEntry> rows = facade.GetEntries();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 12);
    EXPECT_EQ(rows[0].userId, online::GetUserId());
    EXPECT_EQ(facade.GetLastResult(), 1);
    EXPECT_TRUE(facade.ReturnOne());
}

} // namespace
