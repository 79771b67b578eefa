/*
 * Answers the remote-file, shared-file, leaderboard, stat and achievement calls for the base
 * half's current user. The plat::online functions at the end reach the running StorageBackend
 * through St(). It checks the arguments, does the store work within the call and posts the answer
 * for a later callback. Downloads take two steps: the request puts its data into the user's
 * Transient, and a second call copies them out from there. Stats work on a copy that
 * RequestCurrentStats must load before it can be read, changed or stored. StartStorage picks the
 * store and has to run first.
 */
#include "platform/online/OnlineStorageBackend.h"

#include "platform/online/OnlineLobbyBackend.h"
#include "platform/online/OnlineStatsTest.h"
#include "platform/online/OnlineTest.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace plat::online::detail {

namespace {

// Larger remote files are refused (the game's blobs are a few kilobytes).
constexpr size_t kMaxRemoteFileSize = 100u << 20;
constexpr int32_t kMaxUsersPerDownload = 100;
constexpr int32_t kMaxDetails = 64;
constexpr size_t kMaxBoardName = 128;

std::unique_ptr<StorageBackend> g_storage;

// A function-local static is built on first use, so SetStatsSchema works before any back end has
// started. StopStorage leaves it alone, which is how the schema outlives a back end.
StatsSchema& Schema()
{
    static StatsSchema schema;
    return schema;
}

// The pointer leads into the schema's own vector and holds only until SetStatsSchema replaces it,
// so callers use it within one call and keep names instead. With duplicate names the first
// definition is returned.
const StatDefinition* FindStat(std::string_view name)
{
    for (const StatDefinition& s : Schema().stats)
        if (s.name == name)
            return &s;
    return nullptr;
}

const AchievementDefinition* FindAchievement(std::string_view name)
{
    for (const AchievementDefinition& a : Schema().achievements)
        if (a.name == name)
            return &a;
    return nullptr;
}

const LeaderboardDefinition* FindDeclaredBoard(std::string_view name)
{
    for (const LeaderboardDefinition& b : Schema().leaderboards)
        if (b.name == name)
            return &b;
    return nullptr;
}

bool IsValidBoardName(std::string_view name) { return !name.empty() && name.size() <= kMaxBoardName; }

// first + offset within int32, for ranks.
int32_t AddClamped(int64_t a, int64_t b) { return int32_t(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX)); }

} // namespace

// Owns the store but only references the base half, which has to stay alive while calls arrive,
// since Me() asks it for the user each time.
StorageBackend::StorageBackend(std::unique_ptr<StoreApi> store, Backend& base) : store_(std::move(store)), base_(base) {}

StorageBackend::~StorageBackend() = default;

// Friendship is kept as two ordered pairs, so a download needs to test just the first user of a
// pair. Making 1 and 2 friends inserts (1,2) and (2,1); repeating it changes nothing.
void StorageBackend::SetFriends(UserId a, UserId b, bool friends)
{
    if (friends) {
        friends_.insert({a, b});
        friends_.insert({b, a});
    } else {
        friends_.erase({a, b});
        friends_.erase({b, a});
    }
}

// ---- Remote files and shared files -------------------------------------------------------

bool StorageBackend::FileExists(std::string_view name)
{
    // ReadFile fetches the whole content just to learn whether the file exists. A store failure
    // also gives false.
    std::vector<uint8_t> data;
    bool found = false;
    return IsValidRemoteFileName(name) && store_->ReadFile(Me(), name, data, found) && found;
}

// -1 stands for a refused name, a store failure and a missing file alike; an existing empty file
// gives 0.
int32_t StorageBackend::GetFileSize(std::string_view name)
{
    std::vector<uint8_t> data;
    bool found = false;
    if (!IsValidRemoteFileName(name) || !store_->ReadFile(Me(), name, data, found) || !found)
        return -1;
    return static_cast<int32_t>(data.size());
}

// Reads at once and parks the requested slice in reads under the call handle, where
// FileReadAsyncComplete collects it. A refused name returns 0 and posts no answer; later failures
// are posted.
CallHandle StorageBackend::FileReadAsync(std::string_view name, uint32_t offset, uint32_t size)
{
    if (!IsValidRemoteFileName(name))
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileRead result;
    result.call = call;
    result.offset = offset;
    result.size = size;
    std::vector<uint8_t> data;
    bool found = false;
    if (!store_->ReadFile(Me(), name, data, found)) {
        result.result = kResultFail;
    } else if (!found) {
        result.result = kResultFileNotFound;
    } else if (uint64_t(offset) + size > data.size()) {
        // A read past the end is refused, not shortened. The sum is formed in 64 bits so that it
        // cannot wrap: in a 10-byte file, offset 8 with size 4 gives 12 and fails, offset 8 with
        // size 2 fits.
        result.result = kResultInvalidParam;
    } else {
        Mine().reads[call] = std::vector<uint8_t>(data.begin() + offset, data.begin() + offset + size);
        result.result = kResultOk;
    }
    PostResult(call, result);
    return call;
}

// Hands the slice over once: success removes it, so a second call with the same handle returns
// false. The size must equal the size requested; on a mismatch or a null buffer the slice stays
// for another try.
bool StorageBackend::FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size)
{
    auto& reads = Mine().reads;
    auto it = reads.find(read);
    if (it == reads.end() || buffer == nullptr || it->second.size() != size)
        return false;
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (size > 0)
        std::memcpy(buffer, it->second.data(), size);
    reads.erase(it);
    return true;
}

CallHandle StorageBackend::FileWriteAsync(std::string_view name, const void* data, uint32_t size)
{
    if (!IsValidRemoteFileName(name) || (data == nullptr && size > 0) || size > kMaxRemoteFileSize)
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileWritten result;
    result.result = store_->WriteFile(Me(), name, static_cast<const uint8_t*>(data), size) ? kResultOk : kResultFail;
    PostResult(call, result);
    return call;
}

// Reads the file back from the store, so sharing needs an earlier successful write. AddShare
// reports failure as kUgcNone, which becomes kResultFail.
CallHandle StorageBackend::FileShare(std::string_view name)
{
    if (!IsValidRemoteFileName(name))
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileShared result;
    std::vector<uint8_t> data;
    bool found = false;
    if (!store_->ReadFile(Me(), name, data, found)) {
        result.result = kResultFail;
    } else if (!found) {
        result.result = kResultFileNotFound;
    } else {
        // The share is a copy of the file as it is now.
        result.file = store_->AddShare(Me(), data);
        result.result = result.file == kUgcNone ? kResultFail : kResultOk;
    }
    PostResult(call, result);
    return call;
}

// Fetches the whole share into ugc, from which UgcRead copies pieces. The owner is reported, not
// compared, so users can download each other's shares. The unnamed priority has no effect.
CallHandle StorageBackend::UgcDownload(UgcHandle file, uint32_t)
{
    const CallHandle call = NewCallHandle();
    UgcDownloaded result;
    result.file = file;
    UserId owner = 0;
    std::vector<uint8_t> data;
    bool found = false;
    if (!store_->ReadShare(file, owner, data, found)) {
        result.result = kResultFail;
    } else if (!found) {
        result.result = kResultFileNotFound;
    } else {
        result.result = kResultOk;
        result.size = static_cast<int32_t>(data.size());
        result.owner = owner;
        Mine().ugc[file] = std::move(data);
    }
    PostResult(call, result);
    return call;
}

// Returns the number of bytes copied, 0 also when the file is not downloaded or already closed.
// With an action other than the two tested below, the downloaded copy stays for further reads.
int32_t StorageBackend::UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action)
{
    auto& ugc = Mine().ugc;
    auto it = ugc.find(file);
    if (it == ugc.end())
        return 0;
    const std::vector<uint8_t>& data = it->second;
    int32_t copied = 0;
    if (buffer != nullptr && size > 0 && offset < data.size()) {
        copied = static_cast<int32_t>(std::min<size_t>(size_t(size), data.size() - offset));
        std::memcpy(buffer, data.data() + offset, size_t(copied));
    }
    // With 10 bytes held, offset 4 and size 100 copy 6, and 4 + 6 reaches the end; size 5 stops at
    // 9 and is not finished. An offset past the end counts as finished. The erase below must stay
    // after this, because data refers into the erased entry.
    const bool finished = uint64_t(offset) + uint64_t(copied) >= data.size();
    if (action == kUgcReadClose || (action == kUgcReadContinueUntilFinished && finished))
        ugc.erase(it);
    return copied;
}

// ---- Leaderboards ----------------------------------------------------------------------

CallHandle StorageBackend::FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType)
{
    // An existing board keeps the sort and display it was made with; the arguments matter only
    // when the board is new.
    if (!IsValidBoardName(name))
        return 0;
    const CallHandle call = NewCallHandle();
    LeaderboardFound result;
    Store::Board board;
    bool found = false;
    bool ok = store_->FindBoard(name, board, found);
    if (ok && !found)
        ok = store_->CreateBoard(name, sortMethod, displayType, board);
    if (ok) {
        result.board = board.id;
        result.found = 1;
    }
    PostResult(call, result, !ok);
    return call;
}

CallHandle StorageBackend::FindLeaderboard(std::string_view name)
{
    const CallHandle call = NewCallHandle();
    LeaderboardFound result;
    Store::Board board;
    bool found = false;
    bool ok = true;
    if (IsValidBoardName(name))
        ok = store_->FindBoard(name, board, found);
    // A declared board exists from the start: its first find makes it.
    if (ok && !found && IsValidBoardName(name)) {
        // found and ok take the same value, so a failed creation is posted as a failure and not as
        // a board that does not exist.
        if (const LeaderboardDefinition* declared = FindDeclaredBoard(name))
            found = ok = store_->CreateBoard(name, declared->sortMethod, declared->displayType, board);
    }
    if (ok && found) {
        result.board = board.id;
        result.found = 1;
    }
    PostResult(call, result, !ok);
    return call;
}

// The failure answer of both downloads, used for store errors as well as for unknown boards. It
// allocates no entries handle and stores nothing.
CallHandle StorageBackend::PostUnknownBoard(LeaderboardHandle board)
{
    const CallHandle call = NewCallHandle();
    LeaderboardScoresDownloaded result;
    result.board = board;
    PostResult(call, result, true);
    return call;
}

// Fills two parallel vectors that GetDownloadedLeaderboardEntry indexes together, so an entry and
// its details must be pushed as a pair. No rows is a normal answer with entryCount 0.
CallHandle StorageBackend::PostRows(LeaderboardHandle board, std::vector<Store::Row> rows)
{
    if (rows.size() > size_t(kMaxDownloadedRows))
        rows.resize(size_t(kMaxDownloadedRows));
    Downloaded downloaded;
    for (Store::Row& row : rows) {
        LeaderboardEntry entry;
        entry.user = row.user;
        entry.globalRank = row.rank;
        entry.score = row.score;
        entry.detailCount = static_cast<int32_t>(row.details.size());
        entry.ugc = row.ugc;
        downloaded.entries.push_back(entry);
        downloaded.details.push_back(std::move(row.details));
    }
    const CallHandle call = NewCallHandle();
    LeaderboardScoresDownloaded result;
    result.board = board;
    result.entries = NewCallHandle();
    result.entryCount = static_cast<int32_t>(downloaded.entries.size());
    Mine().downloads[result.entries] = std::move(downloaded);
    PostResult(call, result);
    return call;
}

// An unknown request kind returns 0 without an answer. Otherwise the rows are collected by user
// for friends, or by rank range for the two global kinds, and PostRows delivers them.
CallHandle StorageBackend::DownloadLeaderboardEntries(LeaderboardHandle board, int32_t request, int32_t rangeStart,
                                                      int32_t rangeEnd)
{
    if (request != kRequestGlobal && request != kRequestGlobalAroundUser && request != kRequestFriends)
        return 0;
    Store::Board b;
    bool known = false;
    if (!store_->GetBoard(board, b, known) || !known)
        return PostUnknownBoard(board);

    std::vector<Store::Row> rows;
    bool ok = true;
    if (request == kRequestFriends) {
        const UserId me = Me();
        std::vector<UserId> users{me};
        for (const auto& [a, b2] : friends_)
            if (a == me)
                users.push_back(b2);
        for (UserId user : users) {
            Store::Row row;
            bool found = false;
            // After one failure the && skips the remaining lookups, and the whole download fails
            // below.
            ok = ok && store_->RowOf(b, user, row, found);
            if (found)
                rows.push_back(std::move(row));
        }
        // RowOf supplies ranks on the whole board, so friends at 3, 40 and 7 come out as 3, 7, 40
        // and keep those numbers.
        std::sort(rows.begin(), rows.end(), [](const Store::Row& x, const Store::Row& y) { return x.rank < y.rank; });
    } else {
        // base is what the range counts from: 0 for the global order, the user's rank for a
        // request around the user. Rank 50 with range -4 to 5 gives 46 to 55; rank 2 gives -2,
        // raised to 1, up to 7.
        int64_t base = 0;
        bool inRange = true;
        if (request == kRequestGlobalAroundUser) {
            Store::Row own;
            bool found = false;
            ok = store_->RowOf(b, Me(), own, found);
            // Without a row there is no rank to count from, and the answer is an empty list, not a
            // failure.
            inRange = found;
            base = own.rank;
        }
        const int32_t first = std::max(AddClamped(base, rangeStart), 1);
        const int32_t last = AddClamped(base, rangeEnd);
        if (ok && inRange && last >= first) {
            // One download delivers at most kMaxDownloadedRows rows.
            const int32_t capped = AddClamped(first, int64_t(kMaxDownloadedRows) - 1);
            ok = store_->RowsByRank(b, first, std::min(last, capped), rows);
        }
    }
    if (!ok)
        return PostUnknownBoard(board);
    return PostRows(board, std::move(rows));
}

// Rows come back in the order of users, not by rank, and users without a row are left out, so an
// entry's index need not match the index in users. One failed lookup fails the whole download.
CallHandle StorageBackend::DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users,
                                                              int32_t count)
{
    if (count < 0 || count > kMaxUsersPerDownload || (users == nullptr && count > 0))
        return 0;
    Store::Board b;
    bool known = false;
    if (!store_->GetBoard(board, b, known) || !known)
        return PostUnknownBoard(board);
    std::vector<Store::Row> rows;
    for (int32_t i = 0; i < count; ++i) {
        Store::Row row;
        bool found = false;
        if (!store_->RowOf(b, users[i], row, found))
            return PostUnknownBoard(board);
        if (found)
            rows.push_back(std::move(row));
    }
    return PostRows(board, std::move(rows));
}

// Rows stay after being read, so an entry can be fetched repeatedly. The lookup goes through the
// current user's Transient, so the handle works only for the user who downloaded.
bool StorageBackend::GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out,
                                                   int32_t* details, int32_t maxDetails)
{
    auto it = Mine().downloads.find(entries);
    if (it == Mine().downloads.end() || index < 0 || size_t(index) >= it->second.entries.size())
        return false;
    out = it->second.entries[size_t(index)];
    if (details != nullptr && maxDetails > 0) {
        const std::vector<int32_t>& d = it->second.details[size_t(index)];
        // A short buffer gets the first values: with 5 details and maxDetails 3, 3 are copied
        // while detailCount still says 5.
        std::copy_n(d.begin(), std::min<size_t>(d.size(), size_t(maxDetails)), details);
    }
    return true;
}

int32_t StorageBackend::GetLeaderboardEntryCount(LeaderboardHandle board) { return store_->CountRows(board); }

// Writes the score if it is the user's first, beats the stored one or is forced, then reads the
// row again, because the new rank depends on the other rows. Bad detail arguments return 0 without
// an answer.
CallHandle StorageBackend::UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score,
                                                  const int32_t* details, int32_t detailCount)
{
    if (detailCount < 0 || detailCount > kMaxDetails || (details == nullptr && detailCount > 0))
        return 0;
    const CallHandle call = NewCallHandle();
    LeaderboardScoreUploaded result;
    result.board = board;
    result.score = score;
    Store::Board b;
    bool known = false;
    if (!store_->GetBoard(board, b, known) || !known) {
        PostResult(call, result, true);
        return call;
    }
    const UserId me = Me();
    Store::Row previous;
    bool had = false;
    bool ok = store_->RowOf(b, me, previous, had);
    if (had)
        result.globalRankPrevious = previous.rank;
    bool replace = !had || method == kUploadForceUpdate;
    // The comparison is strict, so repeating the stored score keeps the row and its place among
    // equal scores. On an ascending board 90 replaces 100; on a descending one it does not.
    if (!replace)
        replace = b.sortMethod == kSortAscending ? score < previous.score : score > previous.score;
    // A failed RowOf leaves had false and so makes replace true; testing ok keeps that from
    // overwriting a row that could not be read.
    if (ok && replace) {
        ok = store_->PutRow(b.id, me, score, details, detailCount);
        result.scoreChanged = ok ? 1 : 0;
    }
    Store::Row now;
    bool has = false;
    if (ok && store_->RowOf(b, me, now, has) && has)
        result.globalRankNew = now.rank;
    // Success says that the store worked, not that the score was better; scoreChanged tells that.
    result.success = ok ? 1 : 0;
    PostResult(call, result);
    return call;
}

// An unknown board is posted as a failed call, whereas a refused file or a missing row is a
// completed call with kResultFail.
CallHandle StorageBackend::AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file)
{
    const CallHandle call = NewCallHandle();
    LeaderboardUgcSet result;
    result.board = board;
    Store::Board b;
    bool known = false;
    if (!store_->GetBoard(board, b, known) || !known) {
        PostResult(call, result, true);
        return call;
    }
    // Only the owner of the shared file may attach it, and only to a row of their own.
    const UserId me = Me();
    UserId owner = 0;
    std::vector<uint8_t> data;
    bool shared = false;
    Store::Row row;
    bool hasRow = false;
    // The chain stops at the first condition that fails, so SetRowUgc runs only once the ownership
    // and the row are confirmed.
    const bool ok = store_->ReadShare(file, owner, data, shared) && shared && owner == me &&
                    store_->RowOf(b, me, row, hasRow) && hasRow && store_->SetRowUgc(b.id, me, file);
    result.result = ok ? kResultOk : kResultFail;
    PostResult(call, result);
    return call;
}

// ---- Stats and achievements --------------------------------------------------------------

bool StorageBackend::LoadStats(StatsCopy& copy)
{
    std::map<std::string, int32_t> stored;
    std::set<std::string> achieved;
    // Starting from an empty copy drops changes not yet stored and leaves loaded false if a read
    // fails.
    copy = StatsCopy();
    if (!store_->ReadStats(Me(), stored) || !store_->ReadAchievements(Me(), achieved))
        return false;
    // Only stats of the current schema get a value: a stored stat that is no longer declared is
    // ignored, and one never stored takes its default.
    for (const StatDefinition& stat : Schema().stats) {
        auto it = stored.find(stat.name);
        copy.values[stat.name] = it != stored.end() ? it->second : stat.defaultValue;
    }
    copy.achieved.insert(achieved.begin(), achieved.end());
    copy.loaded = true;
    return true;
}

// Returns true even when loading fails; the event's result carries the failure.
bool StorageBackend::RequestCurrentStats()
{
    UserStatsReceived event;
    event.user = Me();
    event.result = LoadStats(Mine().stats) ? kResultOk : kResultFail;
    PostEvent(event);
    return true;
}

bool StorageBackend::GetStat(std::string_view name, int32_t& value)
{
    const StatsCopy& copy = Mine().stats;
    auto it = copy.values.find(name);
    if (!copy.loaded || it == copy.values.end())
        return false;
    value = it->second;
    return true;
}

// Changes the copy and notes the name for StoreStats; nothing reaches the store yet. Schema and
// copy must both know the stat, so one declared after the last request is refused until
// RequestCurrentStats runs again. Both ends of the range are allowed.
bool StorageBackend::SetStat(std::string_view name, int32_t value)
{
    StatsCopy& copy = Mine().stats;
    const StatDefinition* stat = FindStat(name);
    auto it = copy.values.find(name);
    if (!copy.loaded || stat == nullptr || it == copy.values.end() || value < stat->minValue ||
        value > stat->maxValue)
        return false;
    it->second = value;
    copy.changed.insert(stat->name);
    return true;
}

// Checks the changes against values read afresh from the store, then writes stats and new unlocks
// in one store call. Once values are loaded it returns true even if the store fails; the event
// tells the outcome.
bool StorageBackend::StoreStats()
{
    StatsCopy& copy = Mine().stats;
    if (!copy.loaded)
        return false;
    UserStatsStored event;
    std::map<std::string, int32_t> stored;
    if (!store_->ReadStats(Me(), stored)) {
        PostEvent(event);
        return true;
    }
    // An increment-only stat may not go down: the whole store is refused and the copy is
    // put back to the stored values.
    std::map<std::string, int32_t> values;
    bool refused = false;
    for (const std::string& name : copy.changed) {
        const StatDefinition* stat = FindStat(name);
        if (stat == nullptr)
            continue;
        auto old = stored.find(name);
        // A stat never stored is compared with its default. With 10 stored, an increment-only
        // change to 8 refuses the other stats too; 10 or 12 passes.
        const int32_t before = old != stored.end() ? old->second : stat->defaultValue;
        if (stat->incrementOnly && copy.values[name] < before)
            refused = true;
        values[name] = copy.values[name];
    }
    if (refused) {
        LoadStats(copy);
        event.result = kResultInvalidParam;
        PostEvent(event);
        return true;
    }
    std::vector<std::string> unlock;
    // Achievements of unchanged stats are checked too, so one whose threshold the copy already
    // meets is unlocked by the next store.
    for (const AchievementDefinition& a : Schema().achievements) {
        auto value = copy.values.find(a.stat);
        if (!copy.achieved.count(a.name) && value != copy.values.end() && value->second >= a.threshold)
            unlock.push_back(a.name);
    }
    // The copy is updated only after a successful write. On failure changed keeps its names, and a
    // later StoreStats sends them again.
    if (store_->WriteStats(Me(), values, unlock, static_cast<int64_t>(std::time(nullptr)))) {
        copy.achieved.insert(unlock.begin(), unlock.end());
        copy.changed.clear();
        event.result = kResultOk;
    }
    PostEvent(event);
    return true;
}

// Reports stored unlocks: a SetStat that reaches the threshold shows here only after a successful
// StoreStats.
bool StorageBackend::GetAchievement(std::string_view name, bool& achieved)
{
    const StatsCopy& copy = Mine().stats;
    const AchievementDefinition* a = FindAchievement(name);
    if (!copy.loaded || a == nullptr)
        return false;
    achieved = copy.achieved.count(a->name) != 0;
    return true;
}

// ---- The running half --------------------------------------------------------------------

StorageBackend* ActiveStorage() { return g_storage.get(); }

// A folder from the options is used as it is, without the game's subfolder. An empty result makes
// StartStorage keep the data in memory.
std::string StorageDatabasePath(const StartOptions& options)
{
    std::string folder = options.saveFolder;
    if (folder.empty()) {
        const std::string home = Paths::DataHome();
        if (home.empty())
            return std::string();
        folder = Paths::Join(home, "Kiv Gala Sprint/Save");
    }
    return Paths::Join(folder, "online/online.db");
}

// A store offered by the lobby half comes first, then memory for "test" or a missing path, then
// the database file. The lobby half therefore has to be active before this runs.
void StartStorage(const StartOptions& options, Backend& base)
{
    // A back end with a service of its own keeps the data there.
    LobbyBackend* lobbies = ActiveLobbies();
    std::unique_ptr<StoreApi> store = lobbies ? lobbies->OpenStore() : nullptr;
    if (!store) {
        // Without a data folder the data live in memory, as with the "test" back end.
        const std::string path = std::strcmp(base.Name(), "test") == 0 ? std::string() : StorageDatabasePath(options);
        store = path.empty() ? Store::OpenMemory() : Store::OpenFile(path);
    }
    g_storage = std::make_unique<StorageBackend>(std::move(store), base);
}

void StopStorage() { g_storage.reset(); }

} // namespace plat::online::detail

namespace plat::online {

namespace {
detail::StorageBackend* St() { return detail::ActiveStorage(); }
} // namespace

// Needs no running back end. Copies already loaded are not rebuilt; they follow the new schema at
// the next RequestCurrentStats.
void SetStatsSchema(StatsSchema schema) { detail::Schema() = std::move(schema); }

bool RequestCurrentStats() { return St() && St()->RequestCurrentStats(); }
bool GetStat(std::string_view name, int32_t& value) { return St() && St()->GetStat(name, value); }
bool SetStat(std::string_view name, int32_t value) { return St() && St()->SetStat(name, value); }
bool StoreStats() { return St() && St()->StoreStats(); }
uint32_t GetNumAchievements() { return St() ? static_cast<uint32_t>(detail::Schema().achievements.size()) : 0; }

// The index follows the order of declaration in the schema, and no values need to be requested
// first.
std::string GetAchievementName(uint32_t index)
{
    const auto& list = detail::Schema().achievements;
    return St() && index < list.size() ? list[index].name : std::string();
}

bool GetAchievement(std::string_view name, bool& achieved) { return St() && St()->GetAchievement(name, achieved); }

CallHandle FindLeaderboard(std::string_view name) { return St() ? St()->FindLeaderboard(name) : 0; }

CallHandle DownloadLeaderboardEntries(LeaderboardHandle board, int32_t request, int32_t rangeStart, int32_t rangeEnd)
{
    return St() ? St()->DownloadLeaderboardEntries(board, request, rangeStart, rangeEnd) : 0;
}

int32_t GetLeaderboardEntryCount(LeaderboardHandle board) { return St() ? St()->GetLeaderboardEntryCount(board) : 0; }

namespace test {

// St() alone is set for other back ends too, so IsRunning is asked as well before the indexes
// become user ids.
void SetLeaderboardFriends(size_t a, size_t b, bool friends)
{
    if (St() && IsRunning())
        St()->SetFriends(UserIdOf(a), UserIdOf(b), friends);
}

} // namespace test

} // namespace plat::online
