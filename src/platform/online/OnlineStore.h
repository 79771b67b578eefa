#pragma once
// Internal to the platform layer: the online client's keeping of stats, achievements,
// leaderboards, remote files and shared files in one SQLite database. The "local" back end
// keeps it in a file of the save folder, so everything survives a restart; the "test" back
// end keeps it in memory for one run.
//
// Every statement is prepared once and bound; every change of more than one row runs in
// one transaction. The database carries a schema version. A file that is not a usable
// database is reported, set aside under a new name and replaced by a new one; a file of a
// newer schema is left alone and the run keeps its data in memory.
#include "platform/online/Online.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::online::detail {

// What the storage half keeps its data in: this machine's database (Store) or, for the
// "server" back end, the online service's. Every operation answers false when the data
// could not be reached; the user of a write is the one the store acts for.
class StoreApi {
public:
    struct Board {
        LeaderboardHandle id = 0;
        std::string name;
        int32_t sortMethod = kSortDescending;
        int32_t displayType = kDisplayNumeric;
    };
    struct Row {
        UserId user = 0;
        int32_t rank = 0; // 1-based place in the board's order
        int32_t score = 0;
        std::vector<int32_t> details;
        UgcHandle ugc = kUgcNone;
    };

    virtual ~StoreApi() = default;
    // Whether the data live only as long as the run.
    virtual bool InMemory() const = 0;

    // ---- Stats and achievements (of one user) ----
    virtual bool ReadStats(UserId user, std::map<std::string, int32_t>& out) = 0;
    virtual bool ReadAchievements(UserId user, std::set<std::string>& out) = 0;
    // Writes the values and unlocks the achievements together.
    virtual bool WriteStats(UserId user, const std::map<std::string, int32_t>& values,
                            const std::vector<std::string>& unlock, int64_t unlockTime) = 0;

    // ---- Leaderboards ----
    virtual bool FindBoard(std::string_view name, Board& out, bool& found) = 0;
    virtual bool CreateBoard(std::string_view name, int32_t sortMethod, int32_t displayType, Board& out) = 0;
    virtual bool GetBoard(LeaderboardHandle id, Board& out, bool& found) = 0;
    virtual int32_t CountRows(LeaderboardHandle board) = 0;
    // The rows whose ranks lie in [first, last], in rank order. Equal scores rank by the
    // order in which they were set, earlier first.
    virtual bool RowsByRank(const Board& board, int32_t first, int32_t last, std::vector<Row>& out) = 0;
    // The user's row with its rank; found false when the user has none.
    virtual bool RowOf(const Board& board, UserId user, Row& out, bool& found) = 0;
    // Stores the user's score and details (a row keeps its attached file).
    virtual bool PutRow(LeaderboardHandle board, UserId user, int32_t score, const int32_t* details,
                        int32_t detailCount) = 0;
    virtual bool SetRowUgc(LeaderboardHandle board, UserId user, UgcHandle ugc) = 0;

    // ---- Remote files (per user) and shared files ----
    // found false when the file does not exist.
    virtual bool ReadFile(UserId user, std::string_view name, std::vector<uint8_t>& out, bool& found) = 0;
    virtual bool WriteFile(UserId user, std::string_view name, const uint8_t* data, size_t size) = 0;
    // A new handle for a copy of the data, owned by the user; kUgcNone on failure.
    virtual UgcHandle AddShare(UserId owner, const std::vector<uint8_t>& data) = 0;
    virtual bool ReadShare(UgcHandle handle, UserId& owner, std::vector<uint8_t>& data, bool& found) = 0;
};

class Store final : public StoreApi {
public:
    static constexpr int32_t kSchemaVersion = 1;
    // Milliseconds a statement waits for another process that holds the file.
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens the database file, creating it (and its folder) when missing. Never fails: a
    // damaged file is set aside and a new one made; when no file can be used at all, the
    // data is kept in memory for the run. Reasons go to stderr.
    static std::unique_ptr<Store> OpenFile(const std::string& path);
    static std::unique_ptr<Store> OpenMemory();
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The file in use ("" in memory) and the name the last damaged file was set aside under.
    const std::string& Path() const { return path_; }
    const std::string& SetAsidePath() const { return setAside_; }
    bool InMemory() const override { return path_.empty(); }

    bool ReadStats(UserId user, std::map<std::string, int32_t>& out) override;
    bool ReadAchievements(UserId user, std::set<std::string>& out) override;
    bool WriteStats(UserId user, const std::map<std::string, int32_t>& values, const std::vector<std::string>& unlock,
                    int64_t unlockTime) override;
    bool FindBoard(std::string_view name, Board& out, bool& found) override;
    bool CreateBoard(std::string_view name, int32_t sortMethod, int32_t displayType, Board& out) override;
    bool GetBoard(LeaderboardHandle id, Board& out, bool& found) override;
    int32_t CountRows(LeaderboardHandle board) override;
    bool RowsByRank(const Board& board, int32_t first, int32_t last, std::vector<Row>& out) override;
    bool RowOf(const Board& board, UserId user, Row& out, bool& found) override;
    bool PutRow(LeaderboardHandle board, UserId user, int32_t score, const int32_t* details,
                int32_t detailCount) override;
    bool SetRowUgc(LeaderboardHandle board, UserId user, UgcHandle ugc) override;
    bool ReadFile(UserId user, std::string_view name, std::vector<uint8_t>& out, bool& found) override;
    bool WriteFile(UserId user, std::string_view name, const uint8_t* data, size_t size) override;
    UgcHandle AddShare(UserId owner, const std::vector<uint8_t>& data) override;
    bool ReadShare(UgcHandle handle, UserId& owner, std::vector<uint8_t>& data, bool& found) override;

private:
    enum class Opened { kOk, kDamaged, kNewer, kFailed };

    Store() = default;
    Opened Open(const std::string& path);
    void Close();
    // The file could not be used: set it aside under a new name. False when that failed.
    bool SetAside();
    // Opens a new database in place of a damaged one, else one in memory.
    void Restart();
    // Before every operation: a database found damaged by the last one is replaced.
    void Recover();
    // False for a failure; a damaged file is noted for Recover.
    bool Ok(int rc);
    bool Begin();
    bool Commit();
    void Rollback();
    sqlite3_stmt* S(int index) const { return statements_[size_t(index)]; }

    sqlite3* db_ = nullptr;
    std::string path_;     // the file; "" in memory
    std::string wanted_;   // the file the store was asked to use
    std::string setAside_;
    bool damaged_ = false;
    std::vector<sqlite3_stmt*> statements_;
};

} // namespace plat::online::detail
