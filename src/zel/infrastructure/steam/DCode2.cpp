/*
 * Runs three exchanges as chains of asynchronous calls: read the own file, read another user's
 * published file, or write, share and publish the own file. Each entry sets step_, and each
 * callback checks its answer and starts the next call, until Finish stores the result and returns
 * to idle. The size, key, work buffer and caller's pointer stay in members between callbacks, so a
 * download's target buffer must remain valid until the exchange ends. OnBoardFound serves both the
 * reading and the publishing chain and tells them apart by step_.
 */
#include "zel/infrastructure/steam/DCode2.h"

#include <cstdio>
#include <cstring>

#include "zel/application/Online.h"

namespace zel::infrastructure::steam {

// With owner 0x0102 the key bytes are 02, 01 and six zeros, so data bytes 0 and 8 are combined
// with 02 and bytes 1 and 9 with 01.
void DCode2::Mask(uint8_t* data, size_t size, uint64_t owner)
{
    uint8_t key[8];
    for (int i = 0; i < 8; ++i)
        key[i] = static_cast<uint8_t>(owner >> (8 * i));
    for (size_t i = 0; i < size; ++i)
        data[i] ^= key[i % 8];
}

std::string DCode2::BoardName()
{
    char name[128];
    std::string beta;
    if (plat::online::GetCurrentBetaName(beta))
        std::snprintf(name, sizeof name, "%s_DEV", kBoardName);
    else
        std::snprintf(name, sizeof name, "%s", kBoardName);
    return name;
}

// Every exchange starts the same way. A zero size or a missing buffer has nothing to
// carry; such an exchange ends at once with result 0.
bool DCode2::Begin(void* buffer, uint32_t size, uint64_t owner)
{
    callerBuffer_ = static_cast<uint8_t*>(buffer);
    size_ = size;
    keyLow_ = static_cast<uint32_t>(owner);
    keyHigh_ = static_cast<uint32_t>(owner >> 32);
    // Sized before any call starts, because later steps write up to size_ bytes into it.
    work_.assign(size, 0);
    return size != 0 && buffer != nullptr;
}

void DCode2::Finish(bool succeeded)
{
    // The result is replaced only here and in Missing, so during an exchange GetResult still gives
    // the previous one.
    result_ = succeeded ? 1 : 0;
    step_ = kIdle;
}

void DCode2::FindBoard()
{
    const std::string name = BoardName();
    const plat::online::CallHandle call =
        plat::online::FindOrCreateLeaderboard(name, plat::online::kSortDescending, plat::online::kDisplayNumeric);
    // A refused call would never answer: the exchange ends now instead of staying busy.
    if (call == 0)
        return Fail();
    boardFound_.Set(call, this, &DCode2::OnBoardFound);
}

void DCode2::DownloadOwn(void* buffer, uint32_t size, uint64_t owner)
{
    // A second exchange is ignored while one runs, since both would share step_, the key and the
    // work buffer.
    if (IsBusy())
        return;
    step_ = kReadOwnFile;
    if (!Begin(buffer, size, owner))
        return Fail();
    // An absent file ends as missing, a file of another size as a plain failure; only an exact
    // match is read.
    if (!plat::online::FileExists(kFileName))
        return Missing();
    if (plat::online::GetFileSize(kFileName) != int64_t(size))
        return Fail();
    const plat::online::CallHandle call = plat::online::FileReadAsync(kFileName, 0, size);
    if (call == 0)
        return Fail();
    fileRead_.Set(call, this, &DCode2::OnFileRead);
}

void DCode2::OnFileRead(const plat::online::RemoteFileRead& r, bool ioFailure)
{
    // The file can still turn out to be absent at this point, which ends the same way as the check
    // in DownloadOwn.
    if (r.result == plat::online::kResultFileNotFound && !ioFailure)
        return Missing();
    if (r.result != plat::online::kResultOk || ioFailure)
        return Fail();
    // The bytes are collected and unmasked in work_, so a failed read leaves the caller's buffer
    // untouched.
    if (!plat::online::FileReadAsyncComplete(r.call, work_.data(), size_))
        return Fail();
    Mask(work_.data(), size_, (uint64_t(keyHigh_) << 32) | keyLow_);
    std::memcpy(callerBuffer_, work_.data(), size_);
    Finish(true);
}

void DCode2::DownloadOther(void* buffer, uint32_t size, uint64_t owner)
{
    if (IsBusy())
        return;
    step_ = kReadOtherFindBoard;
    if (!Begin(buffer, size, owner))
        return Fail();
    FindBoard();
}

void DCode2::OnBoardFound(const plat::online::LeaderboardFound& r, bool ioFailure)
{
    if (!r.found || ioFailure || r.board == 0)
        return Fail();
    board_ = r.board;
    if (step_ == kReadOtherFindBoard) {
        step_ = kReadOtherDownloadRow;
        // The joined id selects whose row is fetched here and later serves as the key that unmasks
        // the file.
        const plat::online::UserId owner = (uint64_t(keyHigh_) << 32) | keyLow_;
        const plat::online::CallHandle call = plat::online::DownloadLeaderboardEntriesForUsers(board_, &owner, 1);
        if (call == 0)
            return Fail();
        rowDownloaded_.Set(call, this, &DCode2::OnRowDownloaded);
    } else if (step_ == kPublishFindBoard) {
        step_ = kPublishUploadScore;
        // The row's score is the time of the publication.
        domain::TimeValue now;
        application::Online::GetInstance().GetServerTime(now);
        // Only the low 32 bits of the stamp are kept: 4294967301 becomes 5. The upload is forced
        // because such a score can be lower than the stored one, which a keep-best upload would
        // then retain.
        const int32_t score = static_cast<int32_t>(static_cast<uint32_t>(now.ToMillisecondStamp()));
        const plat::online::CallHandle call =
            plat::online::UploadLeaderboardScore(board_, plat::online::kUploadForceUpdate, score, nullptr, 0);
        if (call == 0)
            return Fail();
        scoreUploaded_.Set(call, this, &DCode2::OnScoreUploaded);
    } else {
        Fail();
    }
}

void DCode2::OnRowDownloaded(const plat::online::LeaderboardScoresDownloaded& r, bool ioFailure)
{
    if (ioFailure)
        return Fail();
    plat::online::LeaderboardEntry entry;
    // A player who never published has no row.
    if (!plat::online::GetDownloadedLeaderboardEntry(r.entries, 0, entry, nullptr, 0))
        return Fail();
    // The row is made by the score upload, before the file is attached, so a row without a file is
    // possible.
    if (entry.ugc == plat::online::kUgcNone)
        return Fail();
    step_ = kReadOtherDownloadFile;
    const plat::online::CallHandle call = plat::online::UgcDownload(entry.ugc, 0);
    if (call == 0)
        return Fail();
    sharedFileDownloaded_.Set(call, this, &DCode2::OnSharedFileDownloaded);
}

void DCode2::OnSharedFileDownloaded(const plat::online::UgcDownloaded& r, bool ioFailure)
{
    if (r.result != plat::online::kResultOk || ioFailure)
        return Fail();
    if (r.size != int64_t(size_)) {
        // Release the download with a one-byte closing read.
        uint8_t byte = 0;
        plat::online::UgcRead(r.file, &byte, 1, 0, plat::online::kUgcReadClose);
        return Fail();
    }
    // A read may return fewer bytes than asked: with size_ 100 and a first read of 60, the next
    // asks for 40 at offset 60. Zero or less ends the exchange, as the loop could not advance.
    uint32_t offset = 0;
    while (offset < size_) {
        const int32_t n = plat::online::UgcRead(r.file, work_.data() + offset, int32_t(size_ - offset), offset,
                                                plat::online::kUgcReadContinueUntilFinished);
        if (n <= 0)
            return Fail();
        offset += uint32_t(n);
    }
    Mask(work_.data(), size_, (uint64_t(keyHigh_) << 32) | keyLow_);
    std::memcpy(callerBuffer_, work_.data(), size_);
    Finish(true);
}

void DCode2::Upload(const void* data, uint32_t size, uint64_t owner)
{
    if (IsBusy())
        return;
    step_ = kWriteOwnFile;
    // Begin takes a mutable pointer for the downloads' sake; here it is only stored and checked
    // for null.
    if (!Begin(const_cast<void*>(data), size, owner))
        return Fail();
    callerBuffer_ = nullptr; // an upload never writes into the caller's bytes
    std::memcpy(work_.data(), data, size);
    // The copy is masked, not the caller's bytes, which are no longer needed once this method
    // returns.
    Mask(work_.data(), size, owner);
    const plat::online::CallHandle call = plat::online::FileWriteAsync(kFileName, work_.data(), size);
    if (call == 0)
        return Fail();
    fileWritten_.Set(call, this, &DCode2::OnFileWritten);
}

void DCode2::OnFileWritten(const plat::online::RemoteFileWritten& r, bool ioFailure)
{
    if (r.result != plat::online::kResultOk || ioFailure)
        return Fail();
    step_ = kShareFile;
    const plat::online::CallHandle call = plat::online::FileShare(kFileName);
    if (call == 0)
        return Fail();
    fileShared_.Set(call, this, &DCode2::OnFileShared);
}

void DCode2::OnFileShared(const plat::online::RemoteFileShared& r, bool ioFailure)
{
    if (r.result != plat::online::kResultOk || ioFailure)
        return Fail();
    // Kept in a member because the board lookup and the score upload come before OnScoreUploaded
    // attaches it.
    sharedFile_ = r.file;
    step_ = kPublishFindBoard;
    FindBoard();
}

void DCode2::OnScoreUploaded(const plat::online::LeaderboardScoreUploaded& r, bool ioFailure)
{
    if (!r.success || ioFailure)
        return Fail();
    // The attachment waits for this answer, since the file hangs on the owner's row, which the
    // score upload ensures.
    step_ = kPublishAttachFile;
    const plat::online::CallHandle call = plat::online::AttachLeaderboardUgc(board_, sharedFile_);
    if (call == 0)
        return Fail();
    fileAttached_.Set(call, this, &DCode2::OnFileAttached);
}

void DCode2::OnFileAttached(const plat::online::LeaderboardUgcSet& r, bool ioFailure)
{
    // Result 1 here means that the write, the share, the score and the attachment all succeeded.
    Finish(r.result == plat::online::kResultOk && !ioFailure);
}

} // namespace zel::infrastructure::steam
