#pragma once
// The shared profile blob on the online client's remote storage and a leaderboard: the
// owner writes the blob as "profile.dat", shares it and attaches the shared file to the
// owner's row of the "Profiles" board; a reader downloads the owner's row and then the
// attached file. The blob travels masked with the owner's user id. One exchange runs at a
// time; each step's answer arrives through the platform task's callback pump.
#include <vector>

#include "platform/online/Online.h"
#include "zel/domain/service/DCode.h"

namespace zel::infrastructure::steam {

class DCode2 final : public domain::service::DCode {
public:
    enum Step : int32_t {
        kIdle = 0,
        kReadOwnFile = 1,
        kReadOtherFindBoard = 2,
        kReadOtherDownloadRow = 3,
        kReadOtherDownloadFile = 4,
        kWriteOwnFile = 5,
        kShareFile = 6,
        kPublishFindBoard = 7,
        kPublishUploadScore = 8,
        kPublishAttachFile = 9,
    };

    static constexpr const char* kFileName = "profile.dat";
    static constexpr const char* kBoardName = "Profiles";

    DCode2() = default;
    ~DCode2() override = default; // the call-result holders drop their waiting calls

    void DownloadOwn(void* buffer, uint32_t size, uint64_t owner) override;
    void DownloadOther(void* buffer, uint32_t size, uint64_t owner) override;
    void Upload(const void* data, uint32_t size, uint64_t owner) override;
    bool IsBusy() override { return step_ != kIdle; }
    uint8_t GetResult() override { return result_; }
    void UpdateFirst() override {}
    void UpdateSecond() override {}

    int32_t GetStep() const { return step_; }

    // Combines the bytes with the owner's id (little-endian, low half first) by exclusive
    // or; key byte = byte index mod 8. The same call masks and unmasks.
    static void Mask(uint8_t* data, size_t size, uint64_t owner);
    // "Profiles", with "_DEV" on a beta branch.
    static std::string BoardName();

private:
    bool Begin(void* buffer, uint32_t size, uint64_t owner);
    void Finish(bool succeeded);
    void Fail() { Finish(false); }
    // The user has no blob of its own: not a failure a retry could mend.
    void Missing()
    {
        Finish(false);
        result_ = kResultMissing;
    }
    void FindBoard();

    void OnFileRead(const plat::online::RemoteFileRead& r, bool ioFailure);
    void OnFileWritten(const plat::online::RemoteFileWritten& r, bool ioFailure);
    void OnFileShared(const plat::online::RemoteFileShared& r, bool ioFailure);
    void OnBoardFound(const plat::online::LeaderboardFound& r, bool ioFailure);
    void OnScoreUploaded(const plat::online::LeaderboardScoreUploaded& r, bool ioFailure);
    void OnRowDownloaded(const plat::online::LeaderboardScoresDownloaded& r, bool ioFailure);
    void OnFileAttached(const plat::online::LeaderboardUgcSet& r, bool ioFailure);
    void OnSharedFileDownloaded(const plat::online::UgcDownloaded& r, bool ioFailure);

    plat::online::CallResult<DCode2, plat::online::RemoteFileWritten> fileWritten_;
    plat::online::CallResult<DCode2, plat::online::RemoteFileRead> fileRead_;
    plat::online::CallResult<DCode2, plat::online::RemoteFileShared> fileShared_;
    plat::online::CallResult<DCode2, plat::online::LeaderboardFound> boardFound_;
    plat::online::CallResult<DCode2, plat::online::LeaderboardScoreUploaded> scoreUploaded_;
    plat::online::CallResult<DCode2, plat::online::LeaderboardScoresDownloaded> rowDownloaded_;
    plat::online::CallResult<DCode2, plat::online::LeaderboardUgcSet> fileAttached_;
    plat::online::CallResult<DCode2, plat::online::UgcDownloaded> sharedFileDownloaded_;

    int32_t step_ = kIdle;
    uint8_t result_ = 0;
    uint8_t* callerBuffer_ = nullptr;
    uint32_t size_ = 0;
    std::vector<uint8_t> work_;
    uint32_t keyLow_ = 0;
    uint32_t keyHigh_ = 0;
    uint64_t board_ = 0;
    uint64_t sharedFile_ = plat::online::kUgcNone;
};

} // namespace zel::infrastructure::steam
