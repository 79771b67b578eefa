/*
 * Serves queued file requests on one worker thread, so the threads that ask do not wait for the
 * disk. Enqueue puts a request id in a bounded queue, Loop takes the ids in order and serves each
 * through ServeRequest with the lock released, and IsFinished tells the caller when the id is free
 * again. The outcome is left in the request's own error, done and size fields. Start must succeed
 * before ids are accepted, and any pause closes the queue until Resume. The size, count, list and
 * find calls bypass the queue and work directly on the caller's thread.
 */
#include "QXLib/File/QXWin_CFileReader_Thread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_FilePattern.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "platform/PathsIO.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Attempts and pause between attempts for opening and reading content files. A missing
// file is not retried: it will not appear within milliseconds.
constexpr int kReadAttempts = 16;
// GetFileSize uses this lower count because it blocks its caller: 4 attempts sleep 3 times, about
// 9 ms, where the 16 attempts of a queued read sleep 15 times, about 45 ms.
constexpr int kSizeAttempts = 4;
constexpr auto kRetryPause = std::chrono::milliseconds(3);

// Opens a content file for reading; only a regular file is opened, and never by waiting
// on it (a FIFO, a device or a folder in the content folder is refused at once).
std::FILE* OpenContentFile(const std::string& path, int attempts, plat::FileProblem* problem = nullptr,
                           int* error = nullptr)
{
    plat::FileProblem why = plat::FileProblem::Missing;
    int number = ENOENT;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int fd = plat::OpenRegularFile(path, &why, &number);
        if (fd >= 0) {
            // On success the stream owns the descriptor, and fclose closes both. On failure the
            // descriptor is still ours, and errno is saved before close can change it.
            if (std::FILE* file = ::fdopen(fd, "rb")) {
                if (problem)
                    *problem = plat::FileProblem::None;
                return file;
            }
            number = errno;
            why = plat::FileProblem::Unreadable;
            ::close(fd);
        }
        // Only a refusal by the system may pass (a file being replaced); the rest stays.
        if (why != plat::FileProblem::Unreadable || attempt + 1 == attempts)
            break;
        // Reached only when another attempt follows, so the last failure returns without a sleep.
        std::this_thread::sleep_for(kRetryPause);
    }
    // On failure both outputs describe the last attempt. On success problem becomes None and error
    // is left untouched.
    if (problem)
        *problem = why;
    if (error)
        *error = number;
    return nullptr;
}

// The size of an open file, or -1.
int64_t SizeOfOpenFile(std::FILE* file)
{
    // Measures by seeking to the end, then goes back to the start, so the caller can read from
    // byte 0 afterwards.
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return int64_t(size);
}

bool SeekTo(std::FILE* file, uint64_t position)
{
    // fseek takes a long; where that is 32 bits, a larger position is refused here instead of
    // wrapping to a wrong place.
    if (position > uint64_t(std::numeric_limits<long>::max()))
        return false;
    return std::fseek(file, long(position), SEEK_SET) == 0;
}

// The first error stays: a later failure in the same request does not hide the one that caused it.
void Fail(QX_FileRequest& request, int32_t error)
{
    if (request.error == QX_FILEERR_NONE)
        request.error = error;
}

// Reads the stored file piece by piece into the request's buffer, descrambling each piece as it
// arrives. The file is opened before the buffer is checked, so a missing file is reported as an
// open error even when the buffer is null too.
void ServeRead(QX_FileRequest& request)
{
    const std::string stored = AssetNameOf(request.path);
    std::FILE* file = OpenContentFile(ResolveStoredName(stored), kReadAttempts);
    if (file == nullptr) {
        Fail(request, QX_FILEERR_OPEN);
        return;
    }
    if (request.buffer == nullptr) {
        std::fclose(file);
        Fail(request, QX_FILEERR_READ);
        return;
    }
    // Size 0 asks for the file's full size, which is written back into the request for the caller
    // to see. An empty file then skips the read loop and succeeds with done at 0. A size beyond 32
    // bits cannot be stored in the request and fails.
    if (request.size == 0) {
        const int64_t size = SizeOfOpenFile(file);
        if (size < 0 || uint64_t(size) > std::numeric_limits<uint32_t>::max()) {
            std::fclose(file);
            Fail(request, QX_FILEERR_READ);
            return;
        }
        request.size = uint32_t(size);
    }

    const uint32_t start = AssetStartIndex(stored);
    uint8_t* const buffer = static_cast<uint8_t*>(request.buffer);
    request.done = 0;
    while (request.done < request.size) {
        // Never more than what is left: the buffer holds exactly `size` bytes.
        uint32_t amount = request.size - request.done;
        // A chunk of 0 means no limit. With size 10 and chunk 4 the pieces are 4, 4 and 2 bytes.
        // Every piece is descrambled with the same start value, so the chunk also decides where
        // descrambling begins again.
        if (request.chunk != 0 && request.chunk < amount)
            amount = request.chunk;
        // Worked out from done on each turn, so after a short read the next one continues right
        // behind the bytes that arrived.
        const uint64_t position = uint64_t(request.fileOffset) + request.done;

        size_t got = 0;
        for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
            // Clears what a failed attempt left behind, so that the end-of-file test below speaks
            // of this attempt alone.
            std::clearerr(file);
            if (SeekTo(file, position)) {
                got = std::fread(buffer + request.done, 1, amount, file);
                if (got > 0)
                    break;
                if (std::feof(file))
                    break; // the file is shorter than asked: no retry helps
            }
            if (attempt + 1 < kReadAttempts)
                std::this_thread::sleep_for(kRetryPause);
        }
        // For a 100-byte file asked for 150 bytes without a chunk, the first turn gets 100, the
        // second gets none, and the request fails with done at 100.
        if (got == 0) {
            // The file ended before `size` bytes (or reading kept failing): the request
            // fails with the bytes that did arrive counted in `done`.
            Fail(request, QX_FILEERR_READ);
            break;
        }
        // Every read call is descrambled from the file's start index, wherever it began.
        Descramble(buffer + request.done, uint32_t(got), start);
        request.done += uint32_t(got);
    }
    std::fclose(file);
}

// Writes the whole buffer from the start of the file; fileOffset plays no part here. A failure
// after opening is reported as QX_FILEERR_READ, with done counting the bytes handed to the stream.
void ServeWrite(QX_FileRequest& request)
{
    if (request.buffer == nullptr) {
        Fail(request, QX_FILEERR_OPEN);
        return;
    }
    std::FILE* file = nullptr;
    if (request.operation == QX_FILEOP_WRITE_EXISTING) {
        // The file must exist; it is truncated before writing.
        file = std::fopen(request.path, "r+b");
        // Mode "r+b" refuses a missing file but keeps the old content, so the file is cut to 0
        // bytes separately. Without that, a shorter save would leave the tail of the longer one
        // behind it.
        if (file != nullptr) {
            std::error_code ec;
            fs::resize_file(request.path, 0, ec);
            if (ec) {
                std::fclose(file);
                Fail(request, QX_FILEERR_OPEN);
                return;
            }
        }
    } else {
        // The "x" makes the existence check and the creation one step, so a file that appears in
        // between is not overwritten.
        file = std::fopen(request.path, "wbx"); // fails when the file exists
    }
    if (file == nullptr) {
        Fail(request, QX_FILEERR_OPEN);
        return;
    }

    const uint8_t* const buffer = static_cast<const uint8_t*>(request.buffer);
    request.done = 0;
    bool ok = true;
    while (request.done < request.size) {
        uint32_t amount = request.size - request.done;
        if (request.chunk != 0 && request.chunk < amount)
            amount = request.chunk;
        if (!SeekTo(file, request.done)) {
            ok = false;
            break;
        }
        const size_t written = std::fwrite(buffer + request.done, 1, amount, file);
        request.done += uint32_t(written);
        // A partial write is no failure: the loop goes on from the new done. Only a write that
        // takes nothing ends it.
        if (written == 0) {
            ok = false;
            break;
        }
    }
    // Done means on the disk: a save reported written must survive a crash or power loss
    // right after.
    if (!plat::FlushToDisk(file))
        ok = false;
    // The stream is closed whatever happened before, and its result counts, since closing can
    // report a write error too.
    if (std::fclose(file) != 0)
        ok = false;
    // A new file also adds a name to its folder, and syncing the file's data alone need not save
    // that name. An existing file already has its entry.
    if (ok && request.operation == QX_FILEOP_WRITE_NEW)
        plat::FlushFolderOf(request.path);
    if (!ok)
        Fail(request, QX_FILEERR_READ);
}

void ServeCount(QX_FileRequest& request)
{
    std::vector<QX_FileFindEntry> entries;
    const FileSearchResult result = FindFileEntries(request.path, entries);
    // Set before the error check, so a failed search still reports how many entries it had
    // gathered.
    request.done = uint32_t(entries.size());
    if (result == FileSearchResult::Error)
        Fail(request, QX_FILEERR_READ);
}

// Writes each name followed by ';' and adds no closing zero: "a.bin" and "b.bin" become the 12
// bytes "a.bin;b.bin;". The request's size counts names, not bytes, so the caller's buffer must
// have room for the names and their separators.
void ServeList(QX_FileRequest& request)
{
    std::vector<QX_FileFindEntry> entries;
    const FileSearchResult result = FindFileEntries(request.path, entries);
    if (entries.empty() || request.buffer == nullptr) {
        Fail(request, result == FileSearchResult::Error ? QX_FILEERR_READ : QX_FILEERR_OPEN);
        return;
    }
    // At least one name is written, also for a size of 0.
    const size_t most = std::max<size_t>(request.size, 1);
    char* out = static_cast<char*>(request.buffer);
    for (size_t i = 0; i < entries.size() && i < most; ++i) {
        const size_t length = std::strlen(entries[i].name);
        std::memcpy(out, entries[i].name, length);
        out[length] = ';';
        out += length + 1;
    }
    if (result == FileSearchResult::Error)
        Fail(request, QX_FILEERR_READ);
}

// Goes up to the next sector boundary above n: with 512-byte sectors 1000 becomes 1024, and 1024
// becomes 1536. A sector size of 0 leaves n as it is.
uint64_t RoundBySector(uint64_t n, uint32_t sector) { return sector == 0 ? n : n + (sector - n % sector); }

} // namespace

// State shared by the callers and the worker. The mutex guards the queue, busy, pause, quit and
// the disk figures; the walk fields are used without it.
struct QXWin_CFileReader_Thread::Impl {
    // Not owned: it must outlive the worker, which looks up every id in it.
    QX_CFileRequestManager* ring = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool running = false;
    bool quit = false;

    // Waiting ids: a bounded FIFO of `queue.size()` places.
    std::vector<int32_t> queue;
    // The oldest id sits at head and the next free place is (head + count) modulo the queue's
    // size. With 4 places, head 3 and count 2, the ids are at 3 and 0, and the next goes to 1.
    size_t head = 0;
    size_t count = 0;
    // Per slot id: listed or in service.
    std::vector<uint8_t> busy;
    // 0 running, 1 pause asked, 2 paused by the worker, 3 pause confirmed.
    int32_t pause = 0;

    uint32_t sectorsPerCluster = 0;
    uint32_t bytesPerSector = 0;
    uint32_t freeClusters = 0;
    uint32_t totalClusters = 0;

    // Directory walk (caller's thread only): 0 idle, 1 ready, 2 walking, 3 ended.
    int32_t walkState = 0;
    std::vector<QX_FileFindEntry> walk;
    size_t walkPos = 0;

    // Drops every waiting id; each dropped request fails. Called with the lock held.
    void DropListed()
    {
        while (count > 0) {
            const int32_t id = queue[head];
            head = (head + 1) % queue.size();
            --count;
            if (QX_FileRequest* request = ring->GetRequest(id))
                Fail(*request, QX_FILEERR_READ);
            // Cleared after the error is set, so a caller that sees the id finished also sees that
            // it failed.
            busy[size_t(id)] = 0;
        }
        head = 0;
    }

    void Loop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // While paused (2 or 3) only quit or a change of pause wakes the worker for good. Quit
            // is tested first, so Stop also ends a paused worker.
            wake.wait(lock, [this] { return quit || pause == 1 || (pause == 0 && count > 0); });
            if (quit)
                break;
            if (pause == 1) {
                // Between two requests: what is still listed is dropped, then paused.
                DropListed();
                pause = 2;
                continue;
            }
            const int32_t id = queue[head];
            head = (head + 1) % queue.size();
            --count;
            // The lock is released while the file is served, so callers can enqueue, poll or ask
            // for a pause during a long read. The id stays busy meanwhile and cannot be listed
            // twice.
            lock.unlock();
            if (QX_FileRequest* request = ring->GetRequest(id))
                ServeRequest(*request);
            lock.lock();
            // Clearing busy under the lock publishes the result: a caller that then gets 1 from
            // IsFinished sees everything written to the request. The vector is indexed afresh
            // because Enqueue may have resized it during the service.
            busy[size_t(id)] = 0;
        }
        DropListed();
    }
};

QXWin_CFileReader_Thread::QXWin_CFileReader_Thread(QX_CFileRequestManager* ring) : m_impl(std::make_unique<Impl>())
{
    m_impl->ring = ring ? ring : &QX_CFileRequestManager::GetInstance();
}

// The worker uses Impl, so it has to be joined before Impl is destroyed; destroying a joinable
// std::thread would also end the program.
QXWin_CFileReader_Thread::~QXWin_CFileReader_Thread() { Stop(); }

QXWin_CFileReader_Thread& QXWin_CFileReader_Thread::GetInstance()
{
    static QXWin_CFileReader_Thread reader;
    return reader;
}

void QXWin_CFileReader_Thread::Resume()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->pause = 0;
    m_impl->wake.notify_one();
}

// Enqueue refuses ids from this moment. The request in service still runs to its end, then the
// worker fails the waiting ones and moves pause to 2. AcknowledgePause turns that into 3, the only
// state IsPaused reports.
void QXWin_CFileReader_Thread::RequestPause()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->pause = 1;
    m_impl->wake.notify_one();
}

int QXWin_CFileReader_Thread::IsPaused()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->pause == 3 ? 1 : 0;
}

void QXWin_CFileReader_Thread::AcknowledgePause()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->pause == 2)
        m_impl->pause = 3;
}

int QXWin_CFileReader_Thread::Start(int32_t n)
{
    // Ends a former worker first. Stop takes the same mutex, which is not recursive, so this call
    // must stay ahead of the lock.
    Stop();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // At least one place, because the queue's size is used as a divisor. For n of 0 or less the
    // queue holds one id.
    m_impl->queue.assign(size_t(std::max<int32_t>(n, 1)), -1);
    m_impl->head = 0;
    m_impl->count = 0;
    m_impl->quit = false;
    try {
        // The new thread blocks on the mutex held here, so it begins its loop only after running
        // is set. If the thread cannot be created, running stays false and Enqueue refuses every
        // id.
        m_impl->thread = std::thread([impl = m_impl.get()] { impl->Loop(); });
    } catch (const std::system_error&) {
        return 0;
    }
    m_impl->running = true;
    return 1;
}

// Lets the request in service finish; the ids still waiting are failed by the worker on its way
// out. Does nothing when no worker runs, so it may be called repeatedly.
void QXWin_CFileReader_Thread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (!m_impl->running)
            return;
        m_impl->quit = true;
        m_impl->wake.notify_one();
    }
    // Joined without the lock, since the worker needs the mutex to leave its loop; holding it here
    // would deadlock.
    m_impl->thread.join();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->running = false;
}

// Returns 0 without touching the request when the id is unknown, the worker is stopped or pausing,
// the queue is full, or the id is already listed or in service. The caller may try again later.
int QXWin_CFileReader_Thread::Enqueue(int32_t id)
{
    if (m_impl->ring->GetRequest(id) == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl& s = *m_impl;
    if (!s.running || s.pause != 0 || s.count >= s.queue.size())
        return 0;
    // busy grows to the highest id seen and is kept across restarts; new places start as not busy.
    if (size_t(id) >= s.busy.size())
        s.busy.resize(size_t(id) + 1, 0);
    if (s.busy[size_t(id)])
        return 0;
    s.queue[(s.head + s.count) % s.queue.size()] = id;
    ++s.count;
    s.busy[size_t(id)] = 1;
    s.wake.notify_one();
    return 1;
}

// Returns 1 for an id that is neither waiting nor in service, which includes one that was never
// enqueued. Success or failure must be read from the request itself.
int QXWin_CFileReader_Thread::IsFinished(int32_t id)
{
    if (m_impl->ring->GetRequest(id) == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return (size_t(id) >= m_impl->busy.size() || !m_impl->busy[size_t(id)]) ? 1 : 0;
}

int32_t QXWin_CFileReader_Thread::CountFiles(const char* pattern)
{
    std::vector<QX_FileFindEntry> entries;
    switch (FindFileEntries(pattern ? pattern : "", entries)) {
    case FileSearchResult::Found:
        // Clamped so that a huge count cannot turn negative and be taken for the -1 of a failed
        // search.
        return int32_t(std::min<size_t>(entries.size(), size_t(std::numeric_limits<int32_t>::max())));
    case FileSearchResult::NoMatch:
        return 0;
    case FileSearchResult::Error:
        break;
    }
    return -1;
}

// Writes at most `most` names, each followed by a newline and with no closing zero, and returns
// how many. Unlike the queued listing, a search error writes nothing and gives -1.
int32_t QXWin_CFileReader_Thread::ListFiles(char* destination, int32_t most, const char* pattern)
{
    if (destination == nullptr || most <= 0)
        return 0;
    std::vector<QX_FileFindEntry> entries;
    const FileSearchResult result = FindFileEntries(pattern ? pattern : "", entries);
    if (result == FileSearchResult::Error)
        return -1;
    int32_t written = 0;
    for (const QX_FileFindEntry& entry : entries) {
        if (written >= most)
            break;
        const size_t length = std::strlen(entry.name);
        std::memcpy(destination, entry.name, length);
        destination[length] = '\n';
        destination += length + 1;
        ++written;
    }
    return written;
}

int64_t QXWin_CFileReader_Thread::GetFileSize(const char* logicalPath, int exact)
{
    return GetFileSize(logicalPath, exact, nullptr);
}

int64_t QXWin_CFileReader_Thread::GetFileSize(const char* logicalPath, int exact, std::string* why)
{
    const std::string stored = AssetNameOf(logicalPath ? logicalPath : "");
    plat::FileProblem problem = plat::FileProblem::None;
    int error = 0;
    std::FILE* file = OpenContentFile(ResolveStoredName(stored), kSizeAttempts, &problem, &error);
    // The reason is filled in only when opening fails; for a size that cannot be measured, why
    // keeps its old content.
    if (file == nullptr) {
        if (why)
            *why = plat::DescribeFileProblem(problem, error);
        return -1;
    }
    const int64_t size = SizeOfOpenFile(file);
    std::fclose(file);
    if (size < 0)
        return -1;
    // The sector size is 0 until QueryDiskFreeSpace or SetSectorSize sets it, and until then both
    // modes give the exact size.
    const uint32_t sector = GetSectorSize();
    return exact ? size : int64_t(RoundBySector(uint64_t(size), sector));
}

int QXWin_CFileReader_Thread::BeginFind()
{
    m_impl->walkState = 1;
    m_impl->walk.clear();
    m_impl->walkPos = 0;
    return 1;
}

// The first call after BeginFind runs the search and keeps the full result; later calls step
// through that copy and ignore their pattern, so files added meanwhile do not show up. With two
// matches the calls return 1, 1, 0. A first search without a match leaves the state as it was, and
// the next call searches again.
int QXWin_CFileReader_Thread::FindNext(QX_FileFindEntry* entry, const char* pattern)
{
    if (entry == nullptr)
        return 0;
    Impl& s = *m_impl;
    switch (s.walkState) {
    case 1:
        if (FindFileEntries(pattern ? pattern : "", s.walk) == FileSearchResult::NoMatch || s.walk.empty())
            return 0;
        *entry = s.walk[0];
        s.walkPos = 1;
        s.walkState = 2;
        return 1;
    case 2:
        if (s.walkPos >= s.walk.size()) {
            s.walkState = 3;
            return 0;
        }
        *entry = s.walk[s.walkPos++];
        return 1;
    default:
        return 1;
    }
}

int QXWin_CFileReader_Thread::EndFind()
{
    m_impl->walk.clear();
    m_impl->walkPos = 0;
    m_impl->walkState = 0;
    return 0;
}

// Expresses the space in fixed units of 8 sectors of 512 bytes, 4096 bytes a cluster: 1,000,000
// free bytes give 244 clusters. Success also sets the sector size that GetFileSize rounds by;
// failure keeps the earlier figures.
int QXWin_CFileReader_Thread::QueryDiskFreeSpace(const char* root)
{
    std::error_code ec;
    const fs::space_info space = fs::space(root ? root : ".", ec);
    if (ec)
        return 0;
    constexpr uint32_t kSector = 512;
    constexpr uint32_t kSectorsPerCluster = 8;
    constexpr uintmax_t kCluster = uintmax_t(kSector) * kSectorsPerCluster;
    auto clusters = [](uintmax_t bytes) {
        // Clamped because a very large volume can have more clusters than 32 bits hold.
        return uint32_t(std::min<uintmax_t>(bytes / kCluster, std::numeric_limits<uint32_t>::max()));
    };
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->sectorsPerCluster = kSectorsPerCluster;
    m_impl->bytesPerSector = kSector;
    m_impl->freeClusters = clusters(space.available);
    m_impl->totalClusters = clusters(space.capacity);
    return 1;
}

uint32_t QXWin_CFileReader_Thread::GetSectorSize() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->bytesPerSector;
}

void QXWin_CFileReader_Thread::SetSectorSize(uint32_t bytesPerSector)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->bytesPerSector = bytesPerSector;
}

// Runs on the worker with the lock released, so it works on the request alone and leaves the
// shared state to Loop.
void QXWin_CFileReader_Thread::ServeRequest(QX_FileRequest& request)
{
    switch (request.operation) {
    case QX_FILEOP_READ:
        ServeRead(request);
        break;
    case QX_FILEOP_WRITE_EXISTING:
    case QX_FILEOP_WRITE_NEW:
        ServeWrite(request);
        break;
    case QX_FILEOP_COUNT:
        ServeCount(request);
        break;
    case QX_FILEOP_LIST:
        ServeList(request);
        break;
    default:
        // Nothing to do: the request is simply counted as served.
        break;
    }
}
