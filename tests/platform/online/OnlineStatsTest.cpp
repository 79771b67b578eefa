// Stats, achievements, leaderboards and their keeping in the online client's database.
#include "platform/online/Online.h"
#include "platform/online/OnlineStats.h"
#include "platform/online/OnlineStatsTest.h"
#include "platform/online/OnlineStorageBackend.h"
#include "platform/online/OnlineTest.h"

#include "platform/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace online = plat::online;
using online_test::TempDir;

namespace {

// The last field of a stat marks it as one the store refuses to lower: both flags have it and
// "count" does not. Each achievement names a stat and the value that earns it, so "ach_a" is
// achieved once "flag_a" holds 1. The tests rely on this order of achievements, since they ask for
// names by index.
online::StatsSchema TestSchema()
{
    online::StatsSchema schema;
    schema.stats.push_back({"count", 0, 10, 0, false});
    schema.stats.push_back({"flag_a", 0, 1, 0, true});
    schema.stats.push_back({"flag_b", 0, 1, 0, true});
    schema.achievements.push_back({"ach_a", "flag_a", 1});
    schema.achievements.push_back({"ach_b", "flag_b", 1});
    return schema;
}

// Records the stats callbacks and the answers of the leaderboard calls.
struct Listener {
    std::vector<online::UserStatsReceived> received;
    std::vector<online::UserStatsStored> stored;
    online::LeaderboardFound found;
    online::LeaderboardScoreUploaded uploaded;
    online::LeaderboardScoresDownloaded downloaded;
    // Holds the failure flag of the latest download only. Download does not reset it, so read it
    // after the pump that delivered the answer in question.
    bool downloadFailed = false;

    // The two callbacks receive broadcasts from registration on, while the three call results
    // below wait for one call each and are bound anew by every Set.
    online::Callback<Listener, online::UserStatsReceived> receivedCallback;
    online::Callback<Listener, online::UserStatsStored> storedCallback;
    online::CallResult<Listener, online::LeaderboardFound> find;
    online::CallResult<Listener, online::LeaderboardScoreUploaded> upload;
    online::CallResult<Listener, online::LeaderboardScoresDownloaded> download;

    // Registers just the broadcasts. A test therefore makes its Listener before the pump that
    // should deliver a stats event, or the event passes unrecorded.
    Listener()
    {
        receivedCallback.Register(this, &Listener::OnReceived);
        storedCallback.Register(this, &Listener::OnStored);
    }
    void OnReceived(const online::UserStatsReceived& e) { received.push_back(e); }
    void OnStored(const online::UserStatsStored& e) { stored.push_back(e); }
    void OnFound(const online::LeaderboardFound& r, bool) { found = r; }
    void OnUploaded(const online::LeaderboardScoreUploaded& r, bool) { uploaded = r; }
    void OnDownloaded(const online::LeaderboardScoresDownloaded& r, bool io)
    {
        downloaded = r;
        downloadFailed = io;
    }

    // Starts the call, pumps once and returns the handle from the answer. Clearing the last answer
    // first keeps a handle from an earlier call from being returned when no answer arrives. The
    // pump also delivers whatever else is waiting at that moment.
    online::LeaderboardHandle Board(const char* name, int32_t sort = online::kSortDescending)
    {
        found = {};
        find.Set(online::FindOrCreateLeaderboard(name, sort, online::kDisplayNumeric), this, &Listener::OnFound);
        online::RunCallbacks();
        return found.board;
    }
    // Uploads for the active user, so tests switch users before calling it. With no details given
    // the vector is empty and the call gets a count of 0.
    online::LeaderboardScoreUploaded Upload(online::LeaderboardHandle board, int32_t score, int32_t method,
                                            std::vector<int32_t> details = {})
    {
        uploaded = {};
        upload.Set(online::UploadLeaderboardScore(board, method, score, details.data(), int32_t(details.size())),
                   this, &Listener::OnUploaded);
        online::RunCallbacks();
        return uploaded;
    }
    // The part of an entry that the range tests compare; details and attached files are left out.
    struct Got {
        online::UserId user;
        int32_t rank;
        int32_t score;
    };
    // The meaning of first and last depends on the request: ranks counted from 1 for the global
    // one, offsets from the user's own rank for the one around the user. A failed or empty answer
    // has an entry count of 0 and gives an empty vector, so callers who must tell the two apart
    // look at downloadFailed.
    std::vector<Got> Download(online::LeaderboardHandle board, int32_t request, int32_t first, int32_t last)
    {
        downloaded = {};
        download.Set(online::DownloadLeaderboardEntries(board, request, first, last), this, &Listener::OnDownloaded);
        online::RunCallbacks();
        std::vector<Got> rows;
        for (int32_t i = 0; i < downloaded.entryCount; ++i) {
            online::LeaderboardEntry e;
            // Null with a size of 0 asks for the entry without its details.
            EXPECT_TRUE(online::GetDownloadedLeaderboardEntry(downloaded.entries, i, e, nullptr, 0));
            rows.push_back({e.user, e.globalRank, e.score});
        }
        return rows;
    }
};

// Runs each test on a freshly started test back end with the default users and the small schema
// above. User 0 is active until a test switches.
class StatsOnTestBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set ahead of Start, so the client has its stats and achievements from the beginning of
        // the run.
        online::SetStatsSchema(TestSchema());
        online::test::SetUsers({});
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
    }
    void TearDown() override
    {
        // The client stops before its schema is emptied, so the schema never changes under a
        // running client. Emptying it keeps these stats out of later tests in the same process.
        online::Shutdown();
        online::SetStatsSchema({});
    }
    static online::UserId U(size_t i) { return online::test::UserIdOf(i); }
};

// Values need a delivered request, but the number and names of the achievements come from the
// schema and are there at once. Index 2 is one past the last achievement and gives an empty name.
TEST_F(StatsOnTestBackend, NothingWorksBeforeTheValuesWereRequested)
{
    int32_t value = 7;
    bool achieved = true;
    EXPECT_FALSE(online::GetStat("count", value));
    EXPECT_FALSE(online::SetStat("count", 1));
    EXPECT_FALSE(online::StoreStats());
    EXPECT_FALSE(online::GetAchievement("ach_a", achieved));
    EXPECT_EQ(online::GetNumAchievements(), 2u);
    EXPECT_EQ(online::GetAchievementName(1), "ach_b");
    EXPECT_EQ(online::GetAchievementName(2), "");
}

// Takes a change through its whole path: request, pump, set, store, pump. Then it switches users
// to show that values belong to the user who stored them.
TEST_F(StatsOnTestBackend, StatsAndAchievementsMakeTheRoundTripPerUser)
{
    Listener l;
    ASSERT_TRUE(online::RequestCurrentStats());
    EXPECT_TRUE(l.received.empty()) << "the answer comes through the pump";
    online::RunCallbacks();
    ASSERT_EQ(l.received.size(), 1u);
    EXPECT_EQ(l.received[0].result, online::kResultOk);
    EXPECT_EQ(l.received[0].user, U(0));

    // Starts outside the stat's range of 0 to 10, so the 0 below can only come from GetStat.
    int32_t value = -1;
    ASSERT_TRUE(online::GetStat("count", value));
    EXPECT_EQ(value, 0) << "a stat never stored has its default";
    EXPECT_FALSE(online::GetStat("unknown", value));
    EXPECT_FALSE(online::SetStat("count", 11)) << "outside the stat's range";
    EXPECT_FALSE(online::SetStat("unknown", 1));
    ASSERT_TRUE(online::SetStat("count", 4));
    ASSERT_TRUE(online::SetStat("flag_a", 1));
    // Sends both changed stats in one go, which is why a single stored event is expected after the
    // pump.
    ASSERT_TRUE(online::StoreStats());
    online::RunCallbacks();
    ASSERT_EQ(l.stored.size(), 1u);
    EXPECT_EQ(l.stored[0].result, online::kResultOk);

    bool achieved = false;
    // Nothing sets the achievement directly: storing 1 in "flag_a" reaches the value the schema
    // asks for. "flag_b" is still 0, so "ach_b" stays open.
    ASSERT_TRUE(online::GetAchievement("ach_a", achieved));
    EXPECT_TRUE(achieved);
    ASSERT_TRUE(online::GetAchievement("ach_b", achieved));
    EXPECT_FALSE(achieved);

    // Another user starts from the defaults, and the first user's values come back.
    online::test::SetActiveUser(1);
    // Every switch of user is followed by a request and a pump before values are read, because the
    // values in hand were loaded for the user active before.
    online::RequestCurrentStats();
    online::RunCallbacks();
    ASSERT_TRUE(online::GetStat("count", value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(online::GetAchievement("ach_a", achieved));
    EXPECT_FALSE(achieved);
    online::test::SetActiveUser(0);
    online::RequestCurrentStats();
    online::RunCallbacks();
    ASSERT_TRUE(online::GetStat("count", value));
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(online::GetAchievement("ach_a", achieved));
    EXPECT_TRUE(achieved);
}

// A store is kept as a whole or not at all. With "flag_a" stored as 1, sending count 3 together
// with flag_a 0 is refused, and afterwards the readable values are flag_a 1 and count 0.
TEST_F(StatsOnTestBackend, LoweringAnIncrementOnlyStatRefusesTheWholeStore)
{
    Listener l;
    online::RequestCurrentStats();
    online::RunCallbacks();
    // Stores a 1 first, since lowering can only be refused against a value that is already stored.
    ASSERT_TRUE(online::SetStat("flag_a", 1));
    online::StoreStats();
    online::RunCallbacks();

    // A valid change travels with the invalid one, so the test can see that it is dropped too.
    ASSERT_TRUE(online::SetStat("count", 3));
    ASSERT_TRUE(online::SetStat("flag_a", 0)) << "in range; the constraint is checked on store";
    online::StoreStats();
    online::RunCallbacks();
    // A refused store is answered by an event as well, so there is one for each StoreStats call.
    ASSERT_EQ(l.stored.size(), 2u);
    EXPECT_EQ(l.stored[1].result, online::kResultInvalidParam);
    int32_t value = -1;
    ASSERT_TRUE(online::GetStat("flag_a", value));
    EXPECT_EQ(value, 1) << "the copy holds the stored values again";
    ASSERT_TRUE(online::GetStat("count", value));
    EXPECT_EQ(value, 0) << "nothing of the refused store was kept";
}

// Uploads two scores to a board and checks which one stays. Descending boards prefer the higher
// score and ascending ones the lower: 50 then 40 with keep-best stays 50 on a descending board and
// becomes 40 on an ascending one. An equal score is no improvement, and a forced update replaces
// the score either way.
TEST_F(StatsOnTestBackend, KeepBestAndForceUpdateFollowTheBoardsOrder)
{
    // The scores of the two uploads, the method of the second one, whether that one should change
    // the row, and the score expected to remain.
    struct Case {
        int32_t sort;
        int32_t first;
        int32_t second;
        int32_t method;
        bool changed;
        int32_t kept;
    };
    const Case cases[] = {
        {online::kSortDescending, 50, 40, online::kUploadKeepBest, false, 50},
        {online::kSortDescending, 50, 60, online::kUploadKeepBest, true, 60},
        {online::kSortDescending, 50, 50, online::kUploadKeepBest, false, 50},
        {online::kSortDescending, 50, 40, online::kUploadForceUpdate, true, 40},
        {online::kSortAscending, 50, 40, online::kUploadKeepBest, true, 40},
        {online::kSortAscending, 50, 60, online::kUploadKeepBest, false, 50},
        {online::kSortAscending, 50, 60, online::kUploadForceUpdate, true, 60},
    };
    Listener l;
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a board of its own, so its first upload meets no earlier row and must
        // count as a change.
        const std::string name = "board" + std::to_string(n++);
        const online::LeaderboardHandle board = l.Board(name.c_str(), c.sort);
        ASSERT_NE(board, 0u);
        // The detail value tells the uploads apart: 1 belongs to the first score and 2 to the
        // second. Reading it back shows whose details were kept.
        EXPECT_EQ(l.Upload(board, c.first, online::kUploadKeepBest, {1}).scoreChanged, 1);
        const online::LeaderboardScoreUploaded second = l.Upload(board, c.second, c.method, {2});
        EXPECT_EQ(second.success, 1) << name;
        // An upload that does not beat the row still succeeds; only scoreChanged tells that
        // nothing was replaced.
        EXPECT_EQ(second.scoreChanged, c.changed ? 1 : 0) << name;
        const online::UserId me = U(0);
        l.download.Set(online::DownloadLeaderboardEntriesForUsers(board, &me, 1), &l, &Listener::OnDownloaded);
        online::RunCallbacks();
        online::LeaderboardEntry e;
        int32_t detail = 0;
        ASSERT_TRUE(online::GetDownloadedLeaderboardEntry(l.downloaded.entries, 0, e, &detail, 1));
        EXPECT_EQ(e.score, c.kept) << name;
        EXPECT_EQ(detail, c.changed ? 2 : 1) << name << ": details go with their score";
    }
}

// Builds one board with ties and reads it through all three kinds of request. Ranks stay distinct
// even for equal scores, because the earlier upload goes first.
TEST_F(StatsOnTestBackend, RangesAroundTheUserAndFriendsFollowTheRanksWithTies)
{
    // The fixture is already running with the default users, so the client is started again after
    // the six users are set.
    online::test::SetUsers(std::vector<online::test::User>(6));
    online::StartOptions options;
    options.backend = "test";
    ASSERT_TRUE(online::Start(options));
    Listener l;
    const online::LeaderboardHandle board = l.Board("ties");
    // Users 0..4 in upload order; users 1 and 3 tie with 0 and 2: the earlier score ranks
    // first. User 5 has no row.
    const int32_t scores[5] = {100, 100, 80, 80, 60};
    // The order of this loop matters: it decides who reached a tied score first, and with that
    // every rank expected below.
    for (size_t i = 0; i < 5; ++i) {
        online::test::SetActiveUser(i);
        l.Upload(board, scores[i], online::kUploadKeepBest);
    }
    EXPECT_EQ(online::GetLeaderboardEntryCount(board), 5);
    // No board has this handle, and the count for an unknown board is 0.
    EXPECT_EQ(online::GetLeaderboardEntryCount(board + 100), 0);

    using Got = Listener::Got;
    auto users = [](const std::vector<Got>& rows) {
        std::vector<online::UserId> out;
        for (const Got& g : rows)
            out.push_back(g.user);
        return out;
    };
    auto ranks = [](const std::vector<Got>& rows) {
        std::vector<int32_t> out;
        for (const Got& g : rows)
            out.push_back(g.rank);
        return out;
    };

    // Asks for ranks 1 to 10 while only 5 rows exist; the range is cut to the rows there are.
    std::vector<Got> all = l.Download(board, online::kRequestGlobal, 1, 10);
    EXPECT_EQ(users(all), (std::vector<online::UserId>{U(0), U(1), U(2), U(3), U(4)}));
    EXPECT_EQ(ranks(all), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ranks(l.Download(board, online::kRequestGlobal, 2, 3)), (std::vector<int32_t>{2, 3}));
    // The lower end is cut as well: -5 to 1 leaves rank 1 alone. In the next check the first rank
    // lies after the last, which gives no rows and is no error.
    EXPECT_EQ(ranks(l.Download(board, online::kRequestGlobal, -5, 1)), (std::vector<int32_t>{1}));
    EXPECT_TRUE(l.Download(board, online::kRequestGlobal, 4, 3).empty());

    // User 2 reaches 100 after users 0 and 1 did: it ranks after them.
    online::test::SetActiveUser(2);
    // Raises user 2 from 80 to 100. The tie is decided by when the new score was reached, not by
    // the user's first upload. The ranks are now users 0, 1, 2, 3, 4 with scores 100, 100, 100,
    // 80, 60.
    l.Upload(board, 100, online::kUploadKeepBest);
    EXPECT_EQ(users(l.Download(board, online::kRequestGlobal, 1, 3)), (std::vector<online::UserId>{U(0), U(1), U(2)}));

    online::test::SetActiveUser(3); // rank 4
    // Offsets are added to the user's own rank: 4 with -1 and 1 gives ranks 3 to 5.
    EXPECT_EQ(ranks(l.Download(board, online::kRequestGlobalAroundUser, -1, 1)), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(ranks(l.Download(board, online::kRequestGlobalAroundUser, 0, 0)), (std::vector<int32_t>{4}));
    online::test::SetActiveUser(0); // rank 1: nothing above
    // Rank 1 with -2 and 1 would give ranks -1 to 2, and just 1 and 2 exist.
    EXPECT_EQ(ranks(l.Download(board, online::kRequestGlobalAroundUser, -2, 1)), (std::vector<int32_t>{1, 2}));
    online::test::SetActiveUser(5);
    EXPECT_TRUE(l.Download(board, online::kRequestGlobalAroundUser, -2, 2).empty()) << "no row, nothing around it";
    // Having no row is an empty answer and not a failure, unlike the unknown board at the end of
    // this test.
    EXPECT_FALSE(l.downloadFailed);

    // User 5 gets two friends, added in the order 4, 1. The rows below come back in rank order,
    // and the range 0, 0 does not shorten the list.
    online::test::SetLeaderboardFriends(5, 4, true);
    online::test::SetLeaderboardFriends(5, 1, true);
    EXPECT_EQ(users(l.Download(board, online::kRequestFriends, 0, 0)), (std::vector<online::UserId>{U(1), U(4)}));
    online::test::SetActiveUser(4);
    // User 4 is in the own list: a friends request includes the asking user's row when there is
    // one.
    EXPECT_EQ(users(l.Download(board, online::kRequestFriends, 0, 0)), (std::vector<online::UserId>{U(4)}))
        << "friends both ways, but user 5 has no row";

    // A request of an unknown kind is turned down in the call itself with handle 0, so no answer
    // follows. An unknown board is accepted and fails later, through the pump.
    EXPECT_EQ(online::DownloadLeaderboardEntries(board, 3, 1, 2), 0u) << "an unknown request is refused";
    l.Download(board + 100, online::kRequestGlobal, 1, 2);
    EXPECT_TRUE(l.downloadFailed) << "an unknown board";
}

// Looking for a board that does not exist is answered with found 0 and board 0. A board made
// earlier is found under the same handle.
TEST_F(StatsOnTestBackend, FindingABoardNeverMakesOne)
{
    Listener l;
    l.find.Set(online::FindLeaderboard("missing"), &l, &Listener::OnFound);
    online::RunCallbacks();
    EXPECT_EQ(l.found.found, 0);
    EXPECT_EQ(l.found.board, 0u);
    const online::LeaderboardHandle made = l.Board("made");
    l.find.Set(online::FindLeaderboard("made"), &l, &Listener::OnFound);
    online::RunCallbacks();
    EXPECT_EQ(l.found.found, 1);
    EXPECT_EQ(l.found.board, made);
    // The answer before this one had found 1, so the 0 checked below must come from this call. An
    // empty name is answered like a missing board.
    l.find.Set(online::FindLeaderboard(""), &l, &Listener::OnFound);
    online::RunCallbacks();
    EXPECT_EQ(l.found.found, 0);
}

// Starting again drops the rows and files of the run before, so tests on this back end cannot see
// each other's data.
TEST_F(StatsOnTestBackend, EveryStartOfTheTestBackendBeginsEmpty)
{
    Listener l;
    const online::LeaderboardHandle board = l.Board("kept?");
    l.Upload(board, 5, online::kUploadKeepBest);
    online::StartOptions options;
    options.backend = "test";
    ASSERT_TRUE(online::Start(options));
    EXPECT_EQ(online::GetLeaderboardEntryCount(board), 0);
    EXPECT_FALSE(online::FileExists("anything"));
}

// ---- The local back end's database file -----------------------------------------------

class StatsOnLocalBackend : public ::testing::Test {
protected:
    // Leaves the client stopped, because several tests must prepare the database file before the
    // first Start.
    void SetUp() override { online::SetStatsSchema(TestSchema()); }
    void TearDown() override
    {
        online::Shutdown();
        online::SetStatsSchema({});
    }
    // Each call names the same folder, so starting again with these options opens the files of the
    // run before.
    online::StartOptions Options() const
    {
        online::StartOptions options;
        options.backend = "local";
        options.saveFolder = dir.Str();
        return options;
    }
    std::filesystem::path Database() const { return dir.Path() / "online" / "online.db"; }
    // Lists the files whose names begin with the set-aside prefix; rfind with position 0 looks for
    // it at the start only. The online folder must exist, as the iterator throws otherwise.
    std::vector<std::filesystem::path> SetAside() const
    {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "online"))
            if (e.path().filename().string().rfind("online.db.damaged-", 0) == 0)
                out.push_back(e.path());
        return out;
    }
    // Stores a stat, an achievement and a board row.
    void Fill()
    {
        // Needs a started client. A failed assertion in here returns from this helper only, and
        // the calling test goes on.
        Listener l;
        online::RequestCurrentStats();
        online::RunCallbacks();
        ASSERT_TRUE(online::SetStat("flag_b", 1));
        online::StoreStats();
        online::RunCallbacks();
        // The inner call makes the board and pumps for its handle before the upload begins.
        l.Upload(l.Board("kept"), 77, online::kUploadKeepBest, {9});
    }
    // Whether the stat, the achievement and the row are there.
    bool Filled()
    {
        Listener l;
        // Requests the values afresh, so the check sees what the store holds and not what Fill
        // left in memory.
        online::RequestCurrentStats();
        online::RunCallbacks();
        int32_t value = 0;
        bool achieved = false;
        online::GetStat("flag_b", value);
        online::GetAchievement("ach_b", achieved);
        l.find.Set(online::FindLeaderboard("kept"), &l, &Listener::OnFound);
        online::RunCallbacks();
        return value == 1 && achieved && l.found.found && online::GetLeaderboardEntryCount(l.found.board) == 1;
    }

    // Members of a fixture are destroyed after TearDown, so this folder object outlives the client
    // that writes into it.
    TempDir dir;
};

TEST_F(StatsOnLocalBackend, EverythingSurvivesARestartInTheSaveFolder)
{
    ASSERT_TRUE(online::Start(Options()));
    Fill();
    // A second Start on the same folder stands for the restart; no Shutdown comes between.
    ASSERT_TRUE(online::Start(Options()));
    EXPECT_TRUE(Filled());
    EXPECT_TRUE(std::filesystem::exists(Database()));
}

TEST_F(StatsOnLocalBackend, ADamagedDatabaseIsSetAsideAndANewOneServes)
{
    // No client has run yet, so the folder has to be made here.
    std::filesystem::create_directories(Database().parent_path());
    {
        // The inner scope closes the stream, which puts all 4096 bytes on disk before Start opens
        // the file.
        std::ofstream garbage(Database(), std::ios::binary);
        garbage << std::string(4096, 'x');
    }
    ASSERT_TRUE(online::Start(Options()));
    const std::vector<std::filesystem::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), 4096u) << "the damaged file is kept as it was";
    ASSERT_TRUE(online::detail::ActiveStorage());
    EXPECT_FALSE(online::detail::ActiveStorage()->GetStore().InMemory());
    Fill();
    // This start has to accept the file the first one made. If it were damaged too, a second file
    // would be set aside and the count below would be 2.
    ASSERT_TRUE(online::Start(Options()));
    EXPECT_TRUE(Filled()) << "the new database keeps what the game stores";
    EXPECT_EQ(SetAside().size(), 1u);
}

// A newer database is not treated as damage: it is neither renamed nor written. The client still
// starts and serves the run from memory.
TEST_F(StatsOnLocalBackend, ADatabaseOfANewerVersionIsLeftAloneAndTheRunKeepsItsDataInMemory)
{
    std::filesystem::create_directories(Database().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
    // The table gives the file real content, and 99 stands for a version above the one the store
    // knows.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version = 99;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const auto before = std::filesystem::file_size(Database());

    ASSERT_TRUE(online::Start(Options()));
    EXPECT_TRUE(online::detail::ActiveStorage()->GetStore().InMemory());
    Fill();
    EXPECT_TRUE(Filled());
    // Stops the client before the file is compared, so anything written on closing would show up
    // in the size as well.
    online::Shutdown();
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(std::filesystem::file_size(Database()), before);
}

TEST_F(StatsOnLocalBackend, AnotherProcessHoldingTheFileIsWaitedFor)
{
    ASSERT_TRUE(online::Start(Options()));
    // Another connection holds a write lock for a moment; the store's busy timeout waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
    // The holder waits for the store's readers when it commits, as a real process would;
    // without this its COMMIT could meet a read in progress, fail at once and keep the lock.
    sqlite3_busy_timeout(other, 10000);
    // Takes the write lock right away, where a plain BEGIN would wait for the first write. Fill is
    // therefore sure to meet a locked database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Written by the thread and read after the join. The -1 means that COMMIT has not run.
    int committed = -1;
    // Lets go of the lock after 100 ms while Fill is working on the main thread. Without a second
    // thread Fill would wait for a lock that nobody releases.
    std::thread release([other, &committed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        committed = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    Fill();
    // Must come before the connection is closed and the result is read, since the thread uses
    // both.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(committed, SQLITE_OK);
    EXPECT_TRUE(Filled());
}

} // namespace
