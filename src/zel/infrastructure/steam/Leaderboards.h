#pragma once
// Uploads one score with 64 detail values to a named leaderboard (optionally adding the
// player's previous row first) and downloads ranges of rows, on the online client. One
// operation runs at a time; each step's answer arrives through the platform task's pump.
//
// Boards by index: 1 "TOTAL_FAN", 2 "MONTH_SURVIVAL_<year>_<month>" (the month of the
// server time, made on demand), 3 "TOTAL_SURVIVAL"; on a beta branch every name ends in
// "_DEV". Index 0 and indexes beyond the table name no board: an operation on them ends as
// for a board that does not exist.
#include <vector>

#include "platform/online/Online.h"
#include "platform/online/OnlineStats.h"
#include "zel/domain/service/Leaderboards.h"

namespace zel::infrastructure::steam {

class Leaderboards final : public domain::service::Leaderboards {
public:
    enum State : int32_t {
        kIdle = 0,
        kUploadFindBoard = 1,
        kUploadAddFindBoard = 2,
        kDownloadFindBoard = 3,
        kUploading = 4,
        kDownloading = 5,
        kDownloadingOwnRow = 6, // the previous row, to add the new score to it
    };
    enum Kind : int32_t { kFixed = 0, kMonthly = 1 };

    static constexpr int32_t kMaxEntries = 512;
    static constexpr int32_t kBoardCount = 4;

    struct BoardRow {
        char name[64];
        int32_t kind;
    };
    static const BoardRow kBoards[kBoardCount];

    Leaderboards();
    ~Leaderboards() override = default; // the call-result holders drop their waiting calls

    bool Reset() override;
    bool ReturnOne() override { return true; }
    bool ReturnOneSecond() override { return true; }
    bool UploadScore(int32_t board, const domain::entity::LeaderboardValue& score,
                     const domain::entity::LeaderboardValue* details, bool force) override;
    // type 1 (around the user) and 2 (friends) are kept, any other becomes 0 (global); the
    // rows asked are ranks [first, first + span] (offsets from the user's rank for type 1).
    bool DownloadEntries(int32_t board, int32_t type, int32_t first, int32_t span) override;
    bool IsBusy() override { return state_ != kIdle; }
    int32_t GetEntryCount() override { return entryCount_; }
    void GetEntry(domain::entity::LeaderboardEntry& out, int32_t index) override;
    void GetEntries(std::vector<domain::entity::LeaderboardEntry>& out) override;
    int32_t GetLastResult() override { return lastResult_; }

    int32_t GetState() const { return state_; }
    // The client's name of a board index at this server time; "" for no board.
    static std::string BoardName(int32_t board);
    // The fixed boards, on the default and on a beta branch, as the app's configuration
    // declares them to the online client (the monthly boards are made on demand).
    static std::vector<plat::online::LeaderboardDefinition> DeclaredBoards();

private:
    struct Request {
        int32_t type = 0;
        int32_t first = 0;
        int32_t span = 0;
    };

    void FindBoard(int32_t board);
    bool StartDownload();
    bool StartUpload();
    void EndEmpty(); // state 0, no entries, last result 0

    void OnBoardFound(const plat::online::LeaderboardFound& r, bool ioFailure);
    void OnScoresDownloaded(const plat::online::LeaderboardScoresDownloaded& r, bool ioFailure);
    void OnScoreUploaded(const plat::online::LeaderboardScoreUploaded& r, bool ioFailure);

    plat::online::CallResult<Leaderboards, plat::online::LeaderboardFound> found_;
    plat::online::CallResult<Leaderboards, plat::online::LeaderboardScoreUploaded> uploaded_;
    plat::online::CallResult<Leaderboards, plat::online::LeaderboardScoresDownloaded> downloaded_;

    uint64_t handle_ = 0;
    std::vector<plat::online::LeaderboardEntry> entries_;
    std::vector<int32_t> details_; // kMaxEntries x kDetailCount
    int32_t entryCount_ = 0;
    int32_t lastResult_ = 0;
    domain::entity::LeaderboardValue score_;
    domain::entity::LeaderboardValue pendingDetails_[kDetailCount];
    bool force_ = false;
    Request request_;
    int32_t state_ = kIdle;
};

} // namespace zel::infrastructure::steam
