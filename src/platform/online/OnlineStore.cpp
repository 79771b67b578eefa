/*
 * Keeps the stats, achievements, leaderboards and files of the users in one SQLite database, on
 * disk or in memory. OpenFile and OpenMemory lead to Open, which checks the file, creates the
 * tables if needed and prepares the statements once per connection. A data operation first calls
 * Recover, then borrows a statement through Use, binds, steps and passes the result code to Ok. Ok
 * only marks damage; the next operation's Recover sets the damaged file aside and starts an empty
 * one. When the file cannot be used or replaced, the data live in memory for the run.
 */
#include "platform/online/OnlineStore.h"
#include "platform/online/OnlineBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace plat::online::detail {

namespace {

constexpr int32_t kMaxDetails = 64;

// Created in one transaction on a new file; the schema version is stored with it.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS stats(user INTEGER NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
    " PRIMARY KEY(user, name)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS achievements(user INTEGER NOT NULL, name TEXT NOT NULL,"
    " unlocked_at INTEGER NOT NULL, PRIMARY KEY(user, name)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS boards(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
    " sort INTEGER NOT NULL, display INTEGER NOT NULL)",
    // seq orders equal scores: the score set earlier ranks first.
    "CREATE TABLE IF NOT EXISTS board_rows(board INTEGER NOT NULL, user INTEGER NOT NULL,"
    " score INTEGER NOT NULL, details BLOB NOT NULL, seq INTEGER NOT NULL, ugc INTEGER,"
    " PRIMARY KEY(board, user)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS files(user INTEGER NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(user, name)) WITHOUT ROWID",
    // Handles are never reused, so an old handle never names another file.
    "CREATE TABLE IF NOT EXISTS shares(handle INTEGER PRIMARY KEY AUTOINCREMENT, owner INTEGER NOT NULL,"
    " data BLOB NOT NULL)",
    "PRAGMA user_version = 1",
};
static_assert(Store::kSchemaVersion == 1, "the schema's last statement stores the version");

// The board's order as a window: ascending boards rank low scores first.
#define RANKED_ROWS                                                                                                \
    "SELECT user, score, details, ugc, ROW_NUMBER() OVER (ORDER BY CASE WHEN ?2 = 1 THEN score ELSE -score END," \
    " seq, user) AS place FROM board_rows WHERE board = ?1"

// These index both kStatements and statements_, so a new name needs its SQL at the same position
// in the array, and kStatementCount must stay last.
enum Statement : int {
    kBegin,
    kCommit,
    kRollback,
    kStatsRead,
    kStatsWrite,
    kAchievementsRead,
    kAchievementsWrite,
    kBoardFind,
    kBoardGet,
    kBoardCreate,
    kRowCount,
    kRowsByRank,
    kRowOf,
    kRowPut,
    kRowUgc,
    kFileRead,
    kFileWrite,
    kShareAdd,
    kShareRead,
    kStatementCount,
};

constexpr const char* kStatements[kStatementCount] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT name, value FROM stats WHERE user = ?1",
    "INSERT INTO stats(user, name, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(user, name) DO UPDATE SET value = excluded.value",
    "SELECT name FROM achievements WHERE user = ?1",
    "INSERT OR IGNORE INTO achievements(user, name, unlocked_at) VALUES(?1, ?2, ?3)",
    "SELECT id, name, sort, display FROM boards WHERE name = ?1",
    "SELECT id, name, sort, display FROM boards WHERE id = ?1",
    "INSERT INTO boards(name, sort, display) VALUES(?1, ?2, ?3)",
    "SELECT COUNT(*) FROM board_rows WHERE board = ?1",
    "SELECT user, score, details, ugc, place FROM (" RANKED_ROWS ") WHERE place BETWEEN ?3 AND ?4 ORDER BY place",
    "SELECT user, score, details, ugc, place FROM (" RANKED_ROWS ") WHERE user = ?3",
    "INSERT INTO board_rows(board, user, score, details, seq)"
    " VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(seq), 0) + 1 FROM board_rows WHERE board = ?1))"
    " ON CONFLICT(board, user) DO UPDATE SET score = excluded.score, details = excluded.details, seq = excluded.seq",
    "UPDATE board_rows SET ugc = ?3 WHERE board = ?1 AND user = ?2",
    "SELECT data FROM files WHERE user = ?1 AND name = ?2",
    "INSERT INTO files(user, name, data) VALUES(?1, ?2, ?3) ON CONFLICT(user, name) DO UPDATE SET data = excluded.data",
    "INSERT INTO shares(owner, data) VALUES(?1, ?2)",
    "SELECT owner, data FROM shares WHERE handle = ?1",
};

#undef RANKED_ROWS

// Resets a statement when the operation that uses it ends, whatever the outcome.
class Use {
public:
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    ~Use()
    {
        // A statement left in the middle of its rows would keep its read lock on the database, and
        // old bindings would carry over to the next use.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// The low byte of an extended result code is the primary code: 267 & 0xFF is 11, SQLITE_CORRUPT.
// Busy, full and I/O errors do not count as damage, so they do not cause a file to be set aside.
bool IsDamage(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite integers are signed: ids from 2^63 up are stored as negative numbers, and the cast back
// on reading restores them.
sqlite3_int64 Id(uint64_t id) { return static_cast<sqlite3_int64>(id); }

int BindText(sqlite3_stmt* s, int index, std::string_view text)
{
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The data and details columns are NOT NULL, so the NULL that an empty vector's null pointer would
// bind makes the insert fail.
int BindBlob(sqlite3_stmt* s, int index, const uint8_t* data, size_t size)
{
    // A zero-length blob is bound as an empty blob, not as NULL.
    return size == 0 ? sqlite3_bind_zeroblob(s, index, 0)
                     : sqlite3_bind_blob64(s, index, data, size, SQLITE_TRANSIENT);
}

// sqlite3_column_text has to come first because it may convert the value; sqlite3_column_bytes
// then gives the length of that UTF-8 text.
std::string ColumnText(sqlite3_stmt* s, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(s, column))) : std::string();
}

std::vector<uint8_t> ColumnBlob(sqlite3_stmt* s, int column)
{
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return data && size > 0 ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

int32_t ClampInt32(sqlite3_int64 v) { return int32_t(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX)); }

// Details are kept as little-endian 32-bit values, one after the other.
std::vector<uint8_t> EncodeDetails(const int32_t* details, int32_t count)
{
    // Shifting the unsigned value makes the format independent of the machine's byte order: 258
    // becomes the bytes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    std::vector<uint8_t> out;
    out.reserve(size_t(count) * 4);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t v = static_cast<uint32_t>(details[i]);
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
    return out;
}

// At most 64 values; a trailing partial value is not one.
std::vector<int32_t> DecodeDetails(const std::vector<uint8_t>& blob)
{
    // Ten bytes give two values; the last two bytes are ignored.
    const size_t count = std::min<size_t>(blob.size() / 4, kMaxDetails);
    std::vector<int32_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b)
            v |= uint32_t(blob[i * 4 + size_t(b)]) << (8 * b);
        out[i] = static_cast<int32_t>(v);
    }
    return out;
}

// Relies on the column order user, score, details, ugc, place, which both ranked queries select.
Store::Row ReadRow(sqlite3_stmt* s)
{
    Store::Row row;
    row.user = static_cast<UserId>(sqlite3_column_int64(s, 0));
    row.score = ClampInt32(sqlite3_column_int64(s, 1));
    row.details = DecodeDetails(ColumnBlob(s, 2));
    row.ugc = sqlite3_column_type(s, 3) == SQLITE_NULL ? kUgcNone : static_cast<UgcHandle>(sqlite3_column_int64(s, 3));
    row.rank = ClampInt32(sqlite3_column_int64(s, 4));
    return row;
}

bool ReadBoard(sqlite3_stmt* s, Store::Board& out)
{
    out.id = static_cast<LeaderboardHandle>(sqlite3_column_int64(s, 0));
    out.name = ColumnText(s, 1);
    out.sortMethod = sqlite3_column_int(s, 2) == kSortAscending ? kSortAscending : kSortDescending;
    out.displayType = sqlite3_column_int(s, 3);
    return true;
}

} // namespace

// "online.db" -> "online.db.damaged-20250301-120000" (with "-2", "-3" ... when taken).
std::string SetAsideName(const std::string& path)
{
    char stamp[32] = "0";
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    if (::localtime_r(&now, &tm))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// wanted_ stays empty, so Restart goes straight to an in-memory database and touches no file.
std::unique_ptr<Store> Store::OpenMemory()
{
    std::unique_ptr<Store> store(new Store);
    store->Restart();
    return store;
}

// Returns a store in each case, if need be one in memory. wanted_ is set before Open because
// Restart takes the path to set aside from it. A folder that cannot be created shows up as a
// failed Open.
std::unique_ptr<Store> Store::OpenFile(const std::string& path)
{
    std::unique_ptr<Store> store(new Store);
    store->wanted_ = path;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);

    switch (store->Open(path)) {
    case Opened::kOk:
        break;
    case Opened::kDamaged:
        store->Restart();
        break;
    case Opened::kNewer:
        std::fprintf(stderr,
                     "online: %s was written by a newer version of the game; it is left as it is and this run keeps "
                     "its online data in memory\n",
                     path.c_str());
        store->Open("");
        break;
    case Opened::kFailed:
        std::fprintf(stderr, "online: cannot open %s; this run keeps its online data in memory\n", path.c_str());
        store->Open("");
        break;
    }
    return store;
}

Store::~Store() { Close(); }

// Closes what was open, then opens, checks and prepares. After a result other than kOk, db_ can
// still be set; OpenFile and Restart follow up with another Open, which closes it first.
Store::Opened Store::Open(const std::string& path)
{
    Close();
    damaged_ = false;
    const std::string name = path.empty() ? ":memory:" : path;
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return IsDamage(rc) ? Opened::kDamaged : Opened::kFailed;
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);

    // A file that is not a database, or whose pages do not hold together, is damaged.
    auto single = [&](const char* sql, std::string* text, int* number) -> int {
        // Runs one statement and reads at most its first row. A row gives SQLITE_OK, while a
        // statement without rows ends as SQLITE_DONE, so the table setup below accepts both.
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(s);
            if (r == SQLITE_ROW) {
                if (text)
                    *text = ColumnText(s, 0);
                if (number)
                    *number = sqlite3_column_int(s, 0);
                r = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
        return r;
    };
    std::string check;
    // sqlite3_open_v2 does not read the content yet, so a file that is no database shows up here,
    // as an error code. Pages that do not fit together are reported as text other than "ok".
    rc = single("PRAGMA quick_check", &check, nullptr);
    if (rc != SQLITE_OK)
        return IsDamage(rc) ? Opened::kDamaged : Opened::kFailed;
    if (check != "ok")
        return Opened::kDamaged;
    int version = 0;
    rc = single("PRAGMA user_version", nullptr, &version);
    if (rc != SQLITE_OK)
        return IsDamage(rc) ? Opened::kDamaged : Opened::kFailed;
    if (version > kSchemaVersion)
        return Opened::kNewer;

    // A new file has user_version 0. The version is set in the same transaction as the tables, so
    // an interrupted setup leaves 0 and runs again. If another process finished the setup while
    // this one waited for the write lock, IF NOT EXISTS makes the repeat harmless.
    if (version < kSchemaVersion) {
        rc = single("BEGIN IMMEDIATE", nullptr, nullptr);
        for (const char* sql : kSchema)
            if (rc == SQLITE_OK || rc == SQLITE_DONE)
                rc = single(sql, nullptr, nullptr);
        if (rc == SQLITE_OK || rc == SQLITE_DONE)
            rc = single("COMMIT", nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            single("ROLLBACK", nullptr, nullptr);
            return IsDamage(rc) ? Opened::kDamaged : Opened::kFailed;
        }
    }

    // Preparing needs the tables, so it comes after the setup. The null pointers let Close
    // finalize the whole list even when preparing stops halfway.
    statements_.assign(kStatementCount, nullptr);
    for (int i = 0; i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[size_t(i)], nullptr);
        if (rc != SQLITE_OK)
            return IsDamage(rc) ? Opened::kDamaged : Opened::kFailed;
    }
    return Opened::kOk;
}

// Statements go before the connection: sqlite3_close refuses while one is left and would keep the
// file open. On a closed store this does nothing.
void Store::Close()
{
    for (sqlite3_stmt* s : statements_)
        sqlite3_finalize(s);
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

// Moves the database first; if that fails, nothing else is touched and Restart falls back to
// memory. The -shm file is an index that SQLite rebuilds from the -wal file, so it is deleted, not
// moved.
bool Store::SetAside()
{
    const std::string target = SetAsideName(wanted_);
    std::error_code ec;
    std::filesystem::rename(wanted_, target, ec);
    if (ec)
        return false;
    // A journal beside the damaged file belongs to it and must not be replayed into the new one.
    for (const char* suffix : {"-journal", "-wal"}) {
        if (std::filesystem::exists(wanted_ + suffix, ec))
            std::filesystem::rename(wanted_ + suffix, target + suffix, ec);
    }
    std::filesystem::remove(wanted_ + "-shm", ec);
    setAside_ = target;
    return true;
}

// Starts over with an empty database at wanted_; nothing is copied from the old one. The
// connection is closed before the file is renamed, and a failed rename or Open ends in memory.
void Store::Restart()
{
    Close();
    if (!wanted_.empty()) {
        if (SetAside()) {
            std::fprintf(stderr, "online: %s is not a usable database; it was set aside as %s and a new one started\n",
                         wanted_.c_str(), setAside_.c_str());
            if (Open(wanted_) == Opened::kOk)
                return;
            Close();
        }
        std::fprintf(stderr, "online: %s cannot be replaced; this run keeps its online data in memory\n",
                     wanted_.c_str());
    }
    Open("");
}

// Runs before an operation takes a statement, because Restart finalizes them all. The operation
// that hits damage therefore fails, and the next one starts on a new file. In memory there is no
// file to replace, so the flag is just cleared.
void Store::Recover()
{
    if (damaged_ && !InMemory())
        Restart();
    damaged_ = false;
}

// OK, DONE and ROW all count as success; callers that care compare the code themselves. Damage is
// only noted, since the caller still holds a statement.
bool Store::Ok(int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    if (IsDamage(rc))
        damaged_ = true;
    return false;
}

// BEGIN IMMEDIATE takes the write lock now, so a busy database fails here and not after some rows
// were written.
bool Store::Begin()
{
    if (!db_)
        return false;
    const int rc = sqlite3_step(S(kBegin));
    sqlite3_reset(S(kBegin));
    return Ok(rc);
}

// A failed COMMIT, for example on a busy database, can leave the transaction open; without the
// rollback the next BEGIN would fail.
bool Store::Commit()
{
    const int rc = sqlite3_step(S(kCommit));
    sqlite3_reset(S(kCommit));
    if (rc == SQLITE_DONE)
        return true;
    Ok(rc);
    Rollback();
    return false;
}

void Store::Rollback()
{
    // Some errors make SQLite roll back by itself. Autocommit is then on again, and a ROLLBACK
    // would be an error.
    if (sqlite3_get_autocommit(db_))
        return;
    sqlite3_step(S(kRollback));
    sqlite3_reset(S(kRollback));
}

// ---- Stats and achievements ------------------------------------------------------------

bool Store::ReadStats(UserId user, std::map<std::string, int32_t>& out)
{
    Recover();
    out.clear();
    if (!db_)
        return false;
    Use s(S(kStatsRead));
    sqlite3_bind_int64(*s, 1, Id(user));
    int rc;
    // SQLITE_DONE ends the loop after the last row, but an error ends it too and leaves the rows
    // read so far in out, so callers must go by the return value.
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW)
        out[ColumnText(*s, 0)] = ClampInt32(sqlite3_column_int64(*s, 1));
    return Ok(rc);
}

bool Store::ReadAchievements(UserId user, std::set<std::string>& out)
{
    Recover();
    out.clear();
    if (!db_)
        return false;
    Use s(S(kAchievementsRead));
    sqlite3_bind_int64(*s, 1, Id(user));
    int rc;
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW)
        out.insert(ColumnText(*s, 0));
    return Ok(rc);
}

// Stats and unlocks share one transaction, so an achievement cannot be kept without the stat that
// earned it. An achievement already stored keeps its first unlock time, as the insert ignores
// duplicates.
bool Store::WriteStats(UserId user, const std::map<std::string, int32_t>& values,
                       const std::vector<std::string>& unlock, int64_t unlockTime)
{
    Recover();
    if (!db_ || !Begin())
        return false;
    bool ok = true;
    for (const auto& [name, value] : values) {
        // Scoped to one round, so the statement is reset before it is bound again and before
        // Commit or Rollback.
        Use s(S(kStatsWrite));
        sqlite3_bind_int64(*s, 1, Id(user));
        BindText(*s, 2, name);
        sqlite3_bind_int(*s, 3, value);
        if (!(ok = Ok(sqlite3_step(*s))))
            break;
    }
    for (size_t i = 0; ok && i < unlock.size(); ++i) {
        Use s(S(kAchievementsWrite));
        sqlite3_bind_int64(*s, 1, Id(user));
        BindText(*s, 2, unlock[i]);
        sqlite3_bind_int64(*s, 3, unlockTime);
        ok = Ok(sqlite3_step(*s));
    }
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

// ---- Leaderboards ----------------------------------------------------------------------

bool Store::FindBoard(std::string_view name, Board& out, bool& found)
{
    Recover();
    found = false;
    if (!db_)
        return false;
    Use s(S(kBoardFind));
    BindText(*s, 1, name);
    // A missing board is not an error: the step gives SQLITE_DONE, found stays false and the call
    // returns true.
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW)
        found = ReadBoard(*s, out);
    return Ok(rc);
}

bool Store::GetBoard(LeaderboardHandle id, Board& out, bool& found)
{
    Recover();
    found = false;
    if (!db_)
        return false;
    Use s(S(kBoardGet));
    sqlite3_bind_int64(*s, 1, Id(id));
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW)
        found = ReadBoard(*s, out);
    return Ok(rc);
}

// A name that exists already breaks the UNIQUE rule and gives false, so callers look for the board
// first. The id column is the table's row id, which is why sqlite3_last_insert_rowid gives the new
// board's id.
bool Store::CreateBoard(std::string_view name, int32_t sortMethod, int32_t displayType, Board& out)
{
    Recover();
    if (!db_)
        return false;
    Use s(S(kBoardCreate));
    BindText(*s, 1, name);
    sqlite3_bind_int(*s, 2, sortMethod == kSortAscending ? kSortAscending : kSortDescending);
    sqlite3_bind_int(*s, 3, displayType);
    if (!Ok(sqlite3_step(*s)))
        return false;
    out.id = static_cast<LeaderboardHandle>(sqlite3_last_insert_rowid(db_));
    out.name = std::string(name);
    out.sortMethod = sortMethod == kSortAscending ? kSortAscending : kSortDescending;
    out.displayType = displayType;
    return true;
}

// COUNT(*) yields a row with 0 even for an unknown board. An error gives 0 too, but passes through
// Ok so that damage is noticed.
int32_t Store::CountRows(LeaderboardHandle board)
{
    Recover();
    if (!db_)
        return 0;
    Use s(S(kRowCount));
    sqlite3_bind_int64(*s, 1, Id(board));
    const int rc = sqlite3_step(*s);
    if (rc != SQLITE_ROW) {
        Ok(rc);
        return 0;
    }
    return ClampInt32(sqlite3_column_int64(*s, 0));
}

// Ranks are not stored: the query numbers the whole board and then keeps first to last. On a
// descending board, 500 (seq 4), 500 (seq 2) and 300 sort as -500, -500, -300, so seq 2 gets rank
// 1, seq 4 rank 2 and 300 rank 3.
bool Store::RowsByRank(const Board& board, int32_t first, int32_t last, std::vector<Row>& out)
{
    Recover();
    out.clear();
    if (!db_)
        return false;
    Use s(S(kRowsByRank));
    sqlite3_bind_int64(*s, 1, Id(board.id));
    sqlite3_bind_int(*s, 2, board.sortMethod);
    sqlite3_bind_int(*s, 3, first);
    sqlite3_bind_int(*s, 4, last);
    int rc;
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW)
        out.push_back(ReadRow(*s));
    return Ok(rc);
}

// The user filter sits outside the ranking subquery; inside it, the row would be numbered alone
// and get rank 1.
bool Store::RowOf(const Board& board, UserId user, Row& out, bool& found)
{
    Recover();
    found = false;
    if (!db_)
        return false;
    Use s(S(kRowOf));
    sqlite3_bind_int64(*s, 1, Id(board.id));
    sqlite3_bind_int(*s, 2, board.sortMethod);
    sqlite3_bind_int64(*s, 3, Id(user));
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW) {
        out = ReadRow(*s);
        found = true;
    }
    return Ok(rc);
}

// Inserts or replaces the user's row. seq becomes the board's highest plus one either way, so a
// replaced score ranks behind equal scores set before it. The statement leaves ugc alone, so an
// attached file stays with the row when the score changes.
bool Store::PutRow(LeaderboardHandle board, UserId user, int32_t score, const int32_t* details, int32_t detailCount)
{
    Recover();
    if (!db_)
        return false;
    const std::vector<uint8_t> blob = EncodeDetails(details, std::clamp(detailCount, 0, kMaxDetails));
    Use s(S(kRowPut));
    sqlite3_bind_int64(*s, 1, Id(board));
    sqlite3_bind_int64(*s, 2, Id(user));
    sqlite3_bind_int(*s, 3, score);
    BindBlob(*s, 4, blob.data(), blob.size());
    return Ok(sqlite3_step(*s));
}

bool Store::SetRowUgc(LeaderboardHandle board, UserId user, UgcHandle ugc)
{
    Recover();
    if (!db_)
        return false;
    Use s(S(kRowUgc));
    sqlite3_bind_int64(*s, 1, Id(board));
    sqlite3_bind_int64(*s, 2, Id(user));
    if (ugc == kUgcNone)
        sqlite3_bind_null(*s, 3);
    else
        sqlite3_bind_int64(*s, 3, Id(ugc));
    // An UPDATE that matches no row still succeeds, so the change count decides. After a failed
    // step that count would belong to an earlier statement, hence the order.
    return Ok(sqlite3_step(*s)) && sqlite3_changes(db_) == 1;
}

// ---- Remote files and shared files -------------------------------------------------------

bool Store::ReadFile(UserId user, std::string_view name, std::vector<uint8_t>& out, bool& found)
{
    Recover();
    found = false;
    if (!db_)
        return false;
    Use s(S(kFileRead));
    sqlite3_bind_int64(*s, 1, Id(user));
    BindText(*s, 2, name);
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW) {
        // found separates an empty file from a missing one; without a row, out is left untouched.
        out = ColumnBlob(*s, 0);
        found = true;
    }
    return Ok(rc);
}

bool Store::WriteFile(UserId user, std::string_view name, const uint8_t* data, size_t size)
{
    Recover();
    if (!db_)
        return false;
    Use s(S(kFileWrite));
    sqlite3_bind_int64(*s, 1, Id(user));
    BindText(*s, 2, name);
    BindBlob(*s, 3, data, size);
    return Ok(sqlite3_step(*s));
}

UgcHandle Store::AddShare(UserId owner, const std::vector<uint8_t>& data)
{
    Recover();
    if (!db_)
        return kUgcNone;
    Use s(S(kShareAdd));
    sqlite3_bind_int64(*s, 1, Id(owner));
    BindBlob(*s, 2, data.data(), data.size());
    if (!Ok(sqlite3_step(*s)))
        return kUgcNone;
    return static_cast<UgcHandle>(sqlite3_last_insert_rowid(db_));
}

bool Store::ReadShare(UgcHandle handle, UserId& owner, std::vector<uint8_t>& data, bool& found)
{
    Recover();
    found = false;
    // kUgcNone is answered without a query: not found, and a failure only when no database is
    // open.
    if (!db_ || handle == kUgcNone)
        return db_ != nullptr;
    Use s(S(kShareRead));
    sqlite3_bind_int64(*s, 1, Id(handle));
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW) {
        owner = static_cast<UserId>(sqlite3_column_int64(*s, 0));
        data = ColumnBlob(*s, 1);
        found = true;
    }
    return Ok(rc);
}

} // namespace plat::online::detail
