#pragma once
// Internal to the platform layer: the storage half of an online back end. It answers the
// remote-file, shared-file, leaderboard, stat and achievement operations of every back end
// from one store (OnlineStore.h): a database file in the save folder for "local" and "lan",
// an in-memory database for "test", whose simulated users share it, and the online
// service's database for "server". The user it acts for is the base half's current user, so a
// test that switches users switches the storage's user too.
#include "platform/online/OnlineBackend.h"
#include "platform/online/OnlineStats.h"
#include "platform/online/OnlineStore.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat::online::detail {

class StorageBackend {
public:
    StorageBackend(std::unique_ptr<StoreApi> store, Backend& base);
    ~StorageBackend();
    StorageBackend(const StorageBackend&) = delete;
    StorageBackend& operator=(const StorageBackend&) = delete;

    StoreApi& GetStore() { return *store_; }
    // Friends, as the friends request of a leaderboard download sees them (both ways).
    void SetFriends(UserId a, UserId b, bool friends);

    bool FileExists(std::string_view name);
    int32_t GetFileSize(std::string_view name);
    CallHandle FileReadAsync(std::string_view name, uint32_t offset, uint32_t size);
    bool FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size);
    CallHandle FileWriteAsync(std::string_view name, const void* data, uint32_t size);
    CallHandle FileShare(std::string_view name);
    CallHandle UgcDownload(UgcHandle file, uint32_t priority);
    int32_t UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action);

    CallHandle FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType);
    CallHandle FindLeaderboard(std::string_view name);
    CallHandle DownloadLeaderboardEntries(LeaderboardHandle board, int32_t request, int32_t rangeStart,
                                          int32_t rangeEnd);
    CallHandle DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users, int32_t count);
    bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out, int32_t* details,
                                       int32_t maxDetails);
    int32_t GetLeaderboardEntryCount(LeaderboardHandle board);
    CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score, const int32_t* details,
                                      int32_t detailCount);
    CallHandle AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file);

    bool RequestCurrentStats();
    bool GetStat(std::string_view name, int32_t& value);
    bool SetStat(std::string_view name, int32_t value);
    bool StoreStats();
    bool GetAchievement(std::string_view name, bool& achieved);

private:
    struct Downloaded {
        std::vector<LeaderboardEntry> entries;
        std::vector<std::vector<int32_t>> details;
    };
    // The stats copy of one user, as RequestCurrentStats fetched it.
    struct StatsCopy {
        bool loaded = false;
        std::map<std::string, int32_t, std::less<>> values;
        std::set<std::string, std::less<>> changed;
        std::set<std::string, std::less<>> achieved;
    };
    // What one user's client keeps between calls.
    struct Transient {
        std::unordered_map<CallHandle, std::vector<uint8_t>> reads;
        std::unordered_map<EntriesHandle, Downloaded> downloads;
        std::unordered_map<UgcHandle, std::vector<uint8_t>> ugc;
        StatsCopy stats;
    };

    UserId Me() { return base_.GetUserId(); }
    Transient& Mine() { return transient_[Me()]; }
    // Answers a download with these rows (at most kMaxDownloadedRows).
    CallHandle PostRows(LeaderboardHandle board, std::vector<Store::Row> rows);
    CallHandle PostUnknownBoard(LeaderboardHandle board);
    // The copy as stored; false when the store cannot be read (the copy is then not loaded).
    bool LoadStats(StatsCopy& copy);

    std::unique_ptr<StoreApi> store_;
    Backend& base_;
    std::unordered_map<UserId, Transient> transient_;
    std::set<std::pair<UserId, UserId>> friends_;
};

// The running storage half, or nullptr.
StorageBackend* ActiveStorage();
// Called by Start (after the base half is made) and by Shutdown.
void StartStorage(const StartOptions& options, Backend& base);
void StopStorage();

// The database file of a back end of this machine's user: "online/online.db" in the save
// folder (the one given in the options, else the game's save folder in the XDG data home);
// empty when there is no such folder (the data then live in memory).
std::string StorageDatabasePath(const StartOptions& options);

} // namespace plat::online::detail
