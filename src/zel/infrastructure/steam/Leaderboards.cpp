/*
 * Uploads scores to the online client's leaderboards and downloads rows from them, one operation
 * at a time. Both entries record their arguments, set state_ and look up the board; OnBoardFound
 * then uses state_ to choose an upload, a download, or a read of the own row whose values are
 * added before the upload. Downloaded rows are copied into arrays allocated once, and entryCount_
 * tells how many of them GetEntry may read. Each failure returns state_ to idle, so a later
 * operation can start.
 */
#include "zel/infrastructure/steam/Leaderboards.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/domain/service/Online.h"

namespace zel::infrastructure::steam {

// IsBoard rejects index 0, so usable board numbers start at 1. The monthly name is a format that
// BoardName fills with year and month.
const Leaderboards::BoardRow Leaderboards::kBoards[kBoardCount] = {
    {"", kFixed},
    {"TOTAL_FAN", kFixed},
    {"MONTH_SURVIVAL_%04d_%02d", kMonthly},
    {"TOTAL_SURVIVAL", kFixed},
};

namespace {

// Added values stay within the 32-bit range instead of wrapping to the other sign.
int32_t AddSaturated(int32_t a, int32_t b)
{
    // Widening one operand makes the sum 64-bit, so it cannot overflow before the clamp:
    // 2147483000 + 1000 gives 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

bool IsBoard(int32_t board) { return board >= 1 && board < Leaderboards::kBoardCount; }

} // namespace

// The details form one flat block in which row i starts at i * kDetailCount, so row 2 starts at
// 128.
Leaderboards::Leaderboards()
    : entries_(size_t(kMaxEntries)), details_(size_t(kMaxEntries) * size_t(kDetailCount), 0)
{
}

bool Leaderboards::Reset()
{
    // state_ is left alone, so a running operation still ends through its own callback.
    handle_ = 0;
    std::fill(entries_.begin(), entries_.end(), plat::online::LeaderboardEntry());
    std::fill(details_.begin(), details_.end(), 0);
    entryCount_ = 0;
    lastResult_ = 0;
    score_ = domain::entity::LeaderboardValue();
    for (auto& d : pendingDetails_)
        d = domain::entity::LeaderboardValue();
    force_ = false;
    request_ = Request();
    return true;
}

std::string Leaderboards::BoardName(int32_t board)
{
    if (!IsBoard(board))
        return {};
    const BoardRow& row = kBoards[board];
    char name[128];
    std::string beta;
    // On a beta branch "_DEV" follows the name (for the monthly board, after the month).
    if (plat::online::GetCurrentBetaName(beta))
        std::snprintf(name, sizeof name, "%s_DEV", row.name);
    else
        std::snprintf(name, sizeof name, "%s", row.name);
    if (row.kind != kMonthly)
        return name;
    // The month of the server time, the same instant for every player wherever they are.
    domain::TimeValue now;
    if (auto* online = GetServices().Online())
        online->GetServerTime(now);
    const std::time_t seconds = static_cast<std::time_t>(now.seconds);
    std::tm tm {};
    if (!::gmtime_r(&seconds, &tm))
        return {};
    char monthly[128];
    // tm_year counts from 1900 and tm_mon from 0: 130 and 2 give MONTH_SURVIVAL_2030_03, with
    // "_DEV" after it on a beta branch.
    std::snprintf(monthly, sizeof monthly, name, tm.tm_year + 1900, tm.tm_mon + 1);
    return monthly;
}

std::vector<plat::online::LeaderboardDefinition> Leaderboards::DeclaredBoards()
{
    std::vector<plat::online::LeaderboardDefinition> out;
    for (const BoardRow& row : kBoards) {
        // The monthly board cannot be listed, as its name changes with the server's month;
        // FindBoard creates it on demand.
        if (row.kind != kFixed || row.name[0] == '\0')
            continue;
        out.push_back({row.name, plat::online::kSortDescending, plat::online::kDisplayNumeric});
        out.push_back({std::string(row.name) + "_DEV", plat::online::kSortDescending, plat::online::kDisplayNumeric});
    }
    return out;
}

// Setting the count to 0 hides the rows of an earlier download, so a caller cannot take them for
// the answer to this operation.
void Leaderboards::EndEmpty()
{
    state_ = kIdle;
    entryCount_ = 0;
    lastResult_ = 0;
}

void Leaderboards::FindBoard(int32_t board)
{
    // Dropped first, so a failed lookup cannot leave a later step working on the previous
    // operation's board.
    handle_ = 0;
    const std::string name = BoardName(board);
    plat::online::CallHandle call = 0;
    if (!name.empty()) {
        // A fixed board must already exist, while the monthly one is created by the first lookup
        // in a new month.
        call = kBoards[board].kind == kMonthly
                   ? plat::online::FindOrCreateLeaderboard(name, plat::online::kSortDescending,
                                                           plat::online::kDisplayNumeric)
                   : plat::online::FindLeaderboard(name);
    }
    // No board, or a call the client refused (it would never answer): the operation ends
    // as for a board that does not exist.
    if (call == 0)
        return EndEmpty();
    found_.Set(call, this, &Leaderboards::OnBoardFound);
}

bool Leaderboards::UploadScore(int32_t board, const domain::entity::LeaderboardValue& score,
                               const domain::entity::LeaderboardValue* details, bool force)
{
    if (IsBusy())
        return false;
    score_ = score;
    // Copied because the upload starts in a later callback, when the caller's array may be gone;
    // null details become default values.
    for (int i = 0; i < kDetailCount; ++i)
        pendingDetails_[i] = details ? details[i] : domain::entity::LeaderboardValue();
    force_ = force;
    // A score to be added needs the stored one first, so its path goes through a download of the
    // own row.
    state_ = score.add ? kUploadAddFindBoard : kUploadFindBoard;
    FindBoard(board);
    // True means only that the operation was accepted; FindBoard may already have ended it for
    // lack of a board.
    return true;
}

bool Leaderboards::DownloadEntries(int32_t board, int32_t type, int32_t first, int32_t span)
{
    if (IsBusy())
        return false;
    // Types other than 1 and 2 are treated as 0, the global ranks.
    request_.type = type == 1 || type == 2 ? type : 0;
    request_.first = first;
    request_.span = span;
    state_ = kDownloadFindBoard;
    FindBoard(board);
    return true;
}

void Leaderboards::OnBoardFound(const plat::online::LeaderboardFound& r, bool ioFailure)
{
    if (!r.found || ioFailure)
        return EndEmpty();
    handle_ = r.board;
    switch (state_) {
    case kUploadFindBoard:
        StartUpload();
        break;
    case kUploadAddFindBoard:
        request_ = Request{1, 0, 0}; // the own row alone
        // StartDownload sets kDownloading itself, so the own-row state must be set after it, and
        // only on success, because a failed start has already gone idle.
        if (StartDownload())
            state_ = kDownloadingOwnRow;
        break;
    case kDownloadFindBoard:
        StartDownload();
        break;
    default:
        break;
    }
}

bool Leaderboards::StartDownload()
{
    if (handle_ == 0) {
        EndEmpty();
        return false;
    }
    // The last row is inclusive: first 1 with span 9 asks for rows 1 to 10, and the own-row
    // request for offsets 0 to 0.
    const int32_t last = static_cast<int32_t>(std::clamp<int64_t>(int64_t(request_.first) + request_.span, INT32_MIN,
                                                                  INT32_MAX));
    const plat::online::CallHandle call =
        plat::online::DownloadLeaderboardEntries(handle_, request_.type, request_.first, last);
    if (call == 0) {
        EndEmpty();
        return false;
    }
    downloaded_.Set(call, this, &Leaderboards::OnScoresDownloaded);
    state_ = kDownloading;
    return true;
}

bool Leaderboards::StartUpload()
{
    if (handle_ == 0) {
        state_ = kIdle;
        return false;
    }
    // Only the values are sent. The add flags have done their work in OnScoresDownloaded; a plain
    // upload ignores those of the details.
    int32_t values[kDetailCount];
    for (int i = 0; i < kDetailCount; ++i)
        values[i] = pendingDetails_[i].value;
    const plat::online::CallHandle call = plat::online::UploadLeaderboardScore(
        handle_, force_ ? plat::online::kUploadForceUpdate : plat::online::kUploadKeepBest, score_.value, values,
        kDetailCount);
    if (call == 0) {
        state_ = kIdle;
        return false;
    }
    uploaded_.Set(call, this, &Leaderboards::OnScoreUploaded);
    state_ = kUploading;
    return true;
}

void Leaderboards::OnScoresDownloaded(const plat::online::LeaderboardScoresDownloaded& r, bool ioFailure)
{
    if (ioFailure)
        return EndEmpty();
    // Rows beyond the arrays' capacity are ignored.
    entryCount_ = std::clamp(r.entryCount, 0, kMaxEntries);
    for (int32_t i = 0; i < entryCount_; ++i) {
        int32_t* d = &details_[size_t(i) * kDetailCount];
        // Row and details are cleared first, so a row with fewer details shows no values from an
        // earlier download.
        std::fill(d, d + kDetailCount, 0);
        entries_[size_t(i)] = plat::online::LeaderboardEntry();
        plat::online::GetDownloadedLeaderboardEntry(r.entries, i, entries_[size_t(i)], d, kDetailCount);
    }
    lastResult_ = plat::online::GetLeaderboardEntryCount(handle_);
    if (state_ != kDownloadingOwnRow) {
        state_ = kIdle;
        return;
    }
    // A player without a row yet has nothing to add to, and the pending values go up unchanged.
    if (entryCount_ >= 1 && application::Online::GetInstance().IsOwnId(entries_[0].user)) {
        score_.value = AddSaturated(score_.value, entries_[0].score);
        for (int i = 0; i < kDetailCount; ++i) {
            domain::entity::LeaderboardValue& v = pendingDetails_[i];
            // A detail without the add flag keeps the stored value: stored 7 and pending 3 give 10
            // with the flag and 7 without it.
            v.value = v.add ? AddSaturated(v.value, details_[size_t(i)]) : details_[size_t(i)];
        }
    }
    // The own row was read only for the sums, so it is hidden again before the upload.
    entryCount_ = 0;
    lastResult_ = 0;
    StartUpload();
}

// Failure leads to idle as well, so a lost upload cannot block later operations.
void Leaderboards::OnScoreUploaded(const plat::online::LeaderboardScoreUploaded&, bool) { state_ = kIdle; }

void Leaderboards::GetEntry(domain::entity::LeaderboardEntry& out, int32_t index)
{
    out = domain::entity::LeaderboardEntry();
    // An index outside the downloaded rows leaves the default entry in out.
    if (index < 0 || index >= entryCount_)
        return;
    const plat::online::LeaderboardEntry& e = entries_[size_t(index)];
    out.userId = e.user;
    out.globalRank = e.globalRank;
    out.score = e.score;
    // The clamp keeps the copy within this row's block of details_.
    const int32_t count = std::clamp(e.detailCount, 0, int32_t(kDetailCount));
    const int32_t* d = &details_[size_t(index) * kDetailCount];
    out.details.assign(d, d + count);
    out.ugcHandle = e.ugc;
}

void Leaderboards::GetEntries(std::vector<domain::entity::LeaderboardEntry>& out)
{
    out.clear();
    for (int32_t i = 0; i < entryCount_; ++i) {
        out.emplace_back();
        GetEntry(out.back(), i);
    }
}

} // namespace zel::infrastructure::steam
