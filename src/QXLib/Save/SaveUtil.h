#pragma once
// The save worker: it does the file work of one save job on a thread of its own and
// reports a status number (SaveStatus.h). The main thread prepares a job, starts it and
// polls IsFinished once a frame; nothing else is shared with the worker.
//
// Files live under the per-user data folder:
//   <data home>/Kiv Gala Sprint/Save/save.dat            kind 0, the save record
//   <data home>/Kiv Gala Sprint/Save/Replay/replayNN.dat kind 1, a replay slot
//   <data home>/Kiv Gala Sprint/Save/replay_list.dat     kind 2, the replay list
//   <data home>/Kiv Gala Sprint/Save/storyNN.dat         kind 3, a story slot
// A file is never written in place: the bytes go to "<name>.tmp" in the same folder, are
// flushed to the disk, and the temporary file is renamed over the old one, so a failed
// save leaves the previous file intact.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Thread.h"

class SaveFileOps;

namespace SaveKind {
constexpr int32_t kRecord = 0;
constexpr int32_t kReplay = 1;
constexpr int32_t kReplayList = 2;
constexpr int32_t kStory = 3;
constexpr int32_t kCount = 4;
} // namespace SaveKind

enum class SaveJobType : int32_t {
    None = 0,
    Write = 1,
    Read = 2,
    Nothing = 3,
    Delete = 4,
    Exists = 5,
};

// The status a job of this type reports before it touches the disk, and so when it stops
// early.
int32_t SaveJobStartingStatus(SaveJobType type);

// What a read job checks before it reports success.
enum class SaveReadCheck : int32_t {
    SizeOnly = 0,     // the file must have exactly the expected size
    CheckSum = 1,     // and pass the record checksum
    SystemRecord = 2, // and be a valid save record (CheckSystemDataImage)
};

struct SaveJob {
    SaveJobType type = SaveJobType::None;
    int32_t kind = 0;
    int32_t number = -1;
    int64_t value = 0;               // the save time stamp of a replay
    const char* contentName = "";
    const char16_t* displayName = u"";
    std::string folder;              // where the file lives (created when missing)
    std::string fileName;
    // Write: the bytes to write. The main thread leaves them alone until the job is done.
    const void* data = nullptr;
    size_t size = 0;
    // Read: the expected size and the test; the bytes arrive in readData and are whole and
    // checked when the status is 0.
    size_t readSize = 0;
    SaveReadCheck check = SaveReadCheck::SizeOnly;
    std::vector<uint8_t> readData;
    // Replay write or delete: the replay list image written after the replay file.
    std::vector<uint8_t> listImage;
    std::string listFolder;
    std::string listFileName;
    // Delete: set when the file itself was removed.
    bool deleted = false;
};

class SaveUtil {
public:
    static SaveUtil& GetInstance();

    // Folder of the game's per-user files: <data home>/Kiv Gala Sprint/. Empty when the
    // system names no data home.
    static std::string GetGameFolder();
    // The kind's folder under the game folder ("Save/" or "Save/Replay/"); empty for an
    // unknown kind.
    static std::string GetKindFolder(int32_t kind);
    // The kind's file name ("save.dat", "replay07.dat", "replay_list.dat", "story03.dat");
    // empty for an unknown kind or a numbered kind whose number is outside 0..99.
    static std::string GetFileName(int32_t kind, int32_t number);
    static const char* GetContentName(int32_t kind);
    static const char16_t* GetDisplayName(int32_t kind);
    // Fills folder, file name, content and display name of a job of that kind and number.
    // False (the job untouched) when the kind, the number or the data home is unusable.
    static bool FillJobPlace(SaveJob& job, int32_t kind, int32_t number);

    // True while a job is set (running or finished and not yet reset).
    bool HasJob() const { return m_hasJob; }
    // True once the job's worker has set its final status.
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }
    int32_t GetStatus() const { return m_status.load(std::memory_order_acquire); }
    // The job (its read data and delete flag are valid once IsFinished).
    SaveJob& GetJob() { return m_job; }

    // Takes the job and starts a worker thread for it. False when a job is already set.
    // When no thread can be started the job ends at once with its starting status.
    bool StartJob(SaveJob job);
    // Waits for the worker, forgets the job and its thread.
    void Reset();

    // The file operations used by the worker; nullptr restores the platform's. The caller
    // keeps ownership and keeps the object alive while jobs run.
    void SetFileOps(SaveFileOps* ops);

    // Runs a job on the calling thread and answers its status (the worker's body).
    static int32_t RunJob(SaveJob& job, SaveFileOps& ops, std::atomic<int32_t>& status);

private:
    SaveUtil();
    void WorkerBody();

    bool m_hasJob = false;
    std::atomic<bool> m_finished{true};
    std::atomic<int32_t> m_status{0};
    SaveJob m_job;
    SaveFileOps* m_ops = nullptr;
    plat::Thread m_thread;
};
