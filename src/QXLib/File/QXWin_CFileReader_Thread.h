#pragma once
// The file reader: one worker thread that serves the request ring, one request at a time
// in the order listed, plus the synchronous file operations of the filer interface.
//
// The worker waits on a condition variable while it has nothing to do (no polling), and
// the list of waiting ids is a bounded queue: an id that does not fit is refused and the
// controller offers it again in a later frame.
#include <cstdint>
#include <memory>
#include <string>

#include "QXLib/File/QX_CFiler.h"

class QX_CFileRequestManager;
struct QX_FileRequest;

class QXWin_CFileReader_Thread : public QX_CFiler {
public:
    // Serves the slots of `ring` (the process's ring by default).
    explicit QXWin_CFileReader_Thread(QX_CFileRequestManager* ring = nullptr);
    // Stops the worker (a request in service is finished first) and joins it.
    ~QXWin_CFileReader_Thread() override;
    QXWin_CFileReader_Thread(const QXWin_CFileReader_Thread&) = delete;
    QXWin_CFileReader_Thread& operator=(const QXWin_CFileReader_Thread&) = delete;

    // The process's reader (not started until Start).
    static QXWin_CFileReader_Thread& GetInstance();

    void Resume() override;
    void RequestPause() override;
    int IsPaused() override;
    void AcknowledgePause() override;

    // Starts the worker with room for n listed ids (at least 1). A running worker is
    // stopped and joined first; ids still listed then are dropped as failed. Returns 1,
    // or 0 when no thread could be created.
    int Start(int32_t n) override;
    // Stops and joins the worker (ids still listed are dropped as failed). Start may be
    // called again afterwards.
    void Stop();

    int Enqueue(int32_t id) override;
    int IsFinished(int32_t id) override;

    // 0 when nothing matches, the number of matches, or -1 when the search failed.
    int32_t CountFiles(const char* pattern) override;
    // Copies up to `most` matching names one after another, each followed by '\n' (no
    // terminator), and returns how many: 0 when nothing matches, the destination is null
    // or most <= 0; -1 when the search failed. Each name is at most 255 bytes, so a
    // destination of most * 256 bytes always suffices.
    int32_t ListFiles(char* destination, int32_t most, const char* pattern) override;
    // The size of a content file (by logical path), or -1 when it cannot be opened. Unless
    // `exact` is non-zero and while a sector size is known, it is rounded up by the sector
    // rule (n + sector - n mod sector: always adds), so buffers sized from it have room.
    int64_t GetFileSize(const char* logicalPath, int exact) override;
    // The same; when the file cannot be opened, `why` (when given) says so after the
    // file's name ("is missing", "is unreadable: ...", plat::DescribeFileProblem). Only
    // regular files are opened, never by waiting on them.
    int64_t GetFileSize(const char* logicalPath, int exact, std::string* why);
    int BeginFind() override;
    int FindNext(QX_FileFindEntry* entry, const char* pattern) override;
    int EndFind() override;

    // Fills the disk words from the file system holding `root`: free and total space in
    // clusters of 8 sectors of 512 bytes (the sector size used by GetFileSize's rounding).
    // 1 on success, 0 when the file system cannot be queried (the words are unchanged).
    int QueryDiskFreeSpace(const char* root);
    uint32_t GetSectorSize() const;
    // Sets the sector size used by GetFileSize's rounding (0 switches rounding off).
    void SetSectorSize(uint32_t bytesPerSector);

    // Serves one request on the calling thread, as the worker does: reads (descrambled),
    // writes, counts and listings. On failure the slot's error word is set; the state
    // word is left to the controller.
    static void ServeRequest(QX_FileRequest& request);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
