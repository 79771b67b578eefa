/*
 * Turns a kind and number into file locations and runs one save job at a time on a worker thread.
 * A job passes from FillJobPlace through StartJob to WorkerBody, where RunJob does the disk work
 * through SaveFileOps and stores a status. The main thread and the worker share the job itself
 * without a lock; the finished flag marks when the worker is done with it. A finished job keeps
 * its place until Reset, so its results can be collected before the next StartJob.
 */
#include "QXLib/Save/SaveUtil.h"

#include <cstdio>
#include <utility>

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveFileOps.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Save/SystemData.h"
#include "platform/Paths.h"

namespace {

SaveFileOps& DefaultOps()
{
    static SaveFileOps ops;
    return ops;
}

bool EnsureFolder(SaveFileOps& ops, const std::string& folder)
{
    if (folder.empty())
        return false;
    if (ops.IsDirectory(folder))
        return true;
    return ops.CreateDirectories(folder);
}

// Writes a whole file through a temporary file in the same folder. Answers the status:
// 0, kNoSpace (a new file larger than the free space) or kWriteFailed.
int32_t WriteWholeFile(SaveFileOps& ops, const std::string& folder, const std::string& fileName,
                       const void* data, size_t size)
{
    if (!EnsureFolder(ops, folder))
        return SaveStatus::kWriteFailed;
    const std::string path = plat::Paths::Join(folder, fileName);
    // The space test applies only when the target does not exist yet. If the free space cannot be
    // queried, the write goes ahead and its own result decides.
    if (!ops.FileExists(path)) {
        uint64_t freeBytes = 0;
        if (ops.GetFreeBytes(folder, freeBytes) && size > freeBytes)
            return SaveStatus::kNoSpace;
    }
    const std::string temp = path + ".tmp";
    if (!ops.WriteFileDurably(temp, data, size))
        return SaveStatus::kWriteFailed;
    if (!ops.ReplaceFile(temp, path)) {
        // The old file is still in place at this point; only the unused temporary copy is dropped.
        ops.RemoveFile(temp);
        return SaveStatus::kWriteFailed;
    }
    return SaveStatus::kDone;
}

int32_t CheckRead(const SaveJob& job)
{
    switch (job.check) {
    case SaveReadCheck::SystemRecord:
        return CheckSystemDataImage(job.readData.data(), job.readData.size());
    case SaveReadCheck::CheckSum:
        return IsValidCheckSum16(job.readData.data(), job.readData.size()) ? SaveStatus::kDone
                                                                             : SaveStatus::kBadCheckSum;
    // RunJob has already compared the file size before calling CheckRead, so nothing is left to
    // test.
    case SaveReadCheck::SizeOnly:
        break;
    }
    return SaveStatus::kDone;
}

} // namespace

int32_t SaveJobStartingStatus(SaveJobType type)
{
    switch (type) {
    case SaveJobType::Write:
        return SaveStatus::kWriteFailed;
    case SaveJobType::Read:
        return SaveStatus::kReadFailed;
    case SaveJobType::Delete:
        return SaveStatus::kDeleteFailed;
    case SaveJobType::Exists:
        return SaveStatus::kMissing;
    default:
        return SaveStatus::kDone;
    }
}

SaveUtil::SaveUtil() = default;

SaveUtil& SaveUtil::GetInstance()
{
    static SaveUtil instance;
    return instance;
}

std::string SaveUtil::GetGameFolder()
{
    std::string root = plat::Paths::AppDataFolder();
    if (root.empty())
        return {};
    return plat::Paths::Join(root, plat::Paths::ToNativeSeparators("Kiv Gala Sprint\\"));
}

std::string SaveUtil::GetKindFolder(int32_t kind)
{
    switch (kind) {
    case SaveKind::kRecord:
    case SaveKind::kReplayList:
    case SaveKind::kStory:
        return plat::Paths::ToNativeSeparators("Save\\");
    case SaveKind::kReplay:
        return plat::Paths::ToNativeSeparators("Save\\Replay\\");
    default:
        return {};
    }
}

std::string SaveUtil::GetFileName(int32_t kind, int32_t number)
{
    char name[32];
    switch (kind) {
    case SaveKind::kRecord:
        return "save.dat";
    case SaveKind::kReplayList:
        return "replay_list.dat";
    case SaveKind::kReplay:
    case SaveKind::kStory:
        // The limit keeps the number within the two digits of the name pattern: 7 gives
        // replay07.dat, while 100 gives an empty name, which makes FillJobPlace fail.
        if (number < 0 || number > 99)
            return {};
        std::snprintf(name, sizeof name, kind == SaveKind::kReplay ? "replay%02d.dat" : "story%02d.dat",
                      static_cast<int>(number));
        return name;
    default:
        return {};
    }
}

const char* SaveUtil::GetContentName(int32_t kind)
{
    switch (kind) {
    case SaveKind::kReplay:
        return "replay_content";
    case SaveKind::kReplayList:
        return "replay_list_content";
    default:
        return "save_content";
    }
}

const char16_t* SaveUtil::GetDisplayName(int32_t kind)
{
    switch (kind) {
    case SaveKind::kReplay:
        return u"リプレイデータ";
    case SaveKind::kReplayList:
        return u"リプレイリストデータ";
    default:
        return u"セーブデータ";
    }
}

bool SaveUtil::FillJobPlace(SaveJob& job, int32_t kind, int32_t number)
{
    const std::string game = GetGameFolder();
    const std::string kindFolder = GetKindFolder(kind);
    const std::string fileName = GetFileName(kind, number);
    // All three parts are tested before the first assignment, which is what leaves the job
    // untouched on failure.
    if (game.empty() || kindFolder.empty() || fileName.empty())
        return false;
    job.kind = kind;
    job.number = number;
    job.folder = plat::Paths::Join(game, kindFolder);
    job.fileName = fileName;
    job.contentName = GetContentName(kind);
    job.displayName = GetDisplayName(kind);
    return true;
}

bool SaveUtil::StartJob(SaveJob job)
{
    if (m_hasJob)
        return false;
    // The previous worker must have ended before m_job is replaced, since it works on that same
    // object.
    m_thread.Join();
    m_job = std::move(job);
    m_hasJob = true;
    // Status and finished flag are set before the thread starts. Set afterwards, they could
    // overwrite the result of a worker that had already ended.
    m_status.store(SaveJobStartingStatus(m_job.type), std::memory_order_release);
    m_finished.store(false, std::memory_order_release);
    // A failed start still returns true: the job counts as taken, and the caller finds it finished
    // with its starting status, for example kReadFailed for a read.
    if (!m_thread.Start([this] { WorkerBody(); }))
        m_finished.store(true, std::memory_order_release);
    return true;
}

void SaveUtil::Reset()
{
    // Joining first keeps the worker from using m_job while it is cleared. This blocks the caller
    // until the file work ends. m_status is not touched, so the last status stays readable.
    m_thread.Join();
    m_job = SaveJob{};
    m_hasJob = false;
    m_finished.store(true, std::memory_order_release);
}

void SaveUtil::SetFileOps(SaveFileOps* ops)
{
    // A plain pointer that the worker reads as it begins, so it has to be set while no job is
    // running.
    m_ops = ops;
}

void SaveUtil::WorkerBody()
{
    SaveFileOps& ops = m_ops != nullptr ? *m_ops : DefaultOps();
    RunJob(m_job, ops, m_status);
    // This must stay the last step. The release store pairs with the acquire load in IsFinished,
    // so a caller that sees true also sees the read data and the deleted flag.
    m_finished.store(true, std::memory_order_release);
}

int32_t SaveUtil::RunJob(SaveJob& job, SaveFileOps& ops, std::atomic<int32_t>& status)
{
    auto set = [&status](int32_t value) {
        status.store(value, std::memory_order_release);
        return value;
    };
    set(SaveJobStartingStatus(job.type));
    const std::string path = plat::Paths::Join(job.folder, job.fileName);

    switch (job.type) {
    case SaveJobType::Write: {
        int32_t result = WriteWholeFile(ops, job.folder, job.fileName, job.data, job.size);
        // The list is written only after its replay succeeded, so a failed replay write leaves the
        // list file as it was.
        if (result != SaveStatus::kDone || job.listImage.empty())
            return set(result);
        // The replay list follows its replay; the job reports the list's status.
        return set(WriteWholeFile(ops, job.listFolder, job.listFileName, job.listImage.data(),
                                  job.listImage.size()));
    }
    case SaveJobType::Read: {
        if (!EnsureFolder(ops, job.folder))
            return set(SaveStatus::kReadFailed);
        const int64_t size = ops.FileSize(path);
        // A negative size has to be caught before the cast below, which would turn it into a huge
        // unsigned value.
        if (size < 0)
            return set(SaveStatus::kReadFailed);
        if (static_cast<uint64_t>(size) != job.readSize)
            return set(SaveStatus::kWrongSize);
        job.readData.assign(job.readSize, 0);
        if (!ops.ReadFileBytes(path, job.readData.data(), job.readSize)) {
            job.readData.clear();
            return set(SaveStatus::kReadFailed);
        }
        int32_t result = CheckRead(job);
        // Data that fails its check is discarded, so readData is empty after every failed read.
        if (result != SaveStatus::kDone)
            job.readData.clear();
        return set(result);
    }
    case SaveJobType::Delete: {
        if (!EnsureFolder(ops, job.folder))
            return set(SaveStatus::kDeleteFailed);
        if (!ops.RemoveFile(path))
            return set(SaveStatus::kDeleteFailed);
        // Set before the list is written: if that write fails, the status reports the failure
        // while this flag still tells that the file is gone.
        job.deleted = true;
        set(SaveStatus::kDone);
        // The status already reads kDone while the list is still being written, so it is final
        // only once IsFinished returns true.
        if (job.listImage.empty())
            return SaveStatus::kDone;
        return set(WriteWholeFile(ops, job.listFolder, job.listFileName, job.listImage.data(),
                                  job.listImage.size()));
    }
    case SaveJobType::Exists:
        if (!EnsureFolder(ops, job.folder))
            return set(SaveStatus::kMissing);
        // Success here is kExists (110) or kMissing (109), never kDone, so callers cannot test
        // this job against 0.
        return set(ops.FileExists(path) ? SaveStatus::kExists : SaveStatus::kMissing);
    case SaveJobType::Nothing:
    case SaveJobType::None:
        break;
    }
    return set(SaveStatus::kDone);
}
