#pragma once
// The file request ring: every piece of file work goes through one fixed ring of request
// slots. A requester on the main thread fills a slot and polls it once a frame; the file
// controller hands queued slots to the reader thread and marks the served ones finished;
// the requester then checks the outcome, uses its buffer and releases the slot.
//
// A slot runs 0 free -> 1 queued -> 2 issued -> 3 done or 4 failed -> 0 released.
// A request that could not be served (missing file, short or failed read, failed write,
// dropped by a pause) ends in state 4 and stays there until released, so a failure is
// never mistaken for data: callers check IsFailed once IsDone is true.
#include <cstdint>
#include <memory>

// Request states.
constexpr int32_t QX_FILEREQ_FREE = 0;
constexpr int32_t QX_FILEREQ_QUEUED = 1;
constexpr int32_t QX_FILEREQ_ISSUED = 2;
constexpr int32_t QX_FILEREQ_DONE = 3;
constexpr int32_t QX_FILEREQ_FAILED = 4;

// Operations.
constexpr int32_t QX_FILEOP_READ = 0;           // read a content file (logical path)
constexpr int32_t QX_FILEOP_WRITE_EXISTING = 2; // truncate an existing file and write
constexpr int32_t QX_FILEOP_WRITE_NEW = 3;      // create a new file and write (fails if present)
constexpr int32_t QX_FILEOP_COUNT = 5;          // count directory entries matching a pattern
constexpr int32_t QX_FILEOP_LIST = 6;           // list matching names, each followed by ';'
constexpr int32_t QX_FILEOP_IMMEDIATE = 7;      // no file access

// File error kinds (the ring's file error word and a slot's error word).
constexpr int32_t QX_FILEERR_NONE = 0;
constexpr int32_t QX_FILEERR_OPEN = 1;   // the file could not be opened or created
constexpr int32_t QX_FILEERR_BROKEN = 2; // the content is broken (a package check failed)
constexpr int32_t QX_FILEERR_READ = 3;   // reading, writing or listing failed

// The most characters kept of a path.
constexpr int32_t QX_FILEREQ_PATH_MAX = 255;

struct QX_FileRequest {
    void* buffer = nullptr;       // read destination, write source, listing destination
    char path[256] = {};          // path or pattern, at most 255 characters
    uint32_t fileOffset = 0;      // reads: where in the file reading starts
    uint32_t size = 0;            // read: bytes (0 = whole file, then set to the file size);
                                  // write: bytes; listing: most names
    uint32_t chunk = 0;           // most bytes per read or write call (0 = all at once)
    int32_t state = QX_FILEREQ_FREE;
    int32_t operation = QX_FILEOP_READ;
    uint32_t done = 0;            // bytes moved; for a count, the number of matches
    int32_t error = QX_FILEERR_NONE; // set by the reader when serving fails
};

class QX_CFileController;

class QX_CFileRequestManager {
public:
    QX_CFileRequestManager();
    ~QX_CFileRequestManager();
    QX_CFileRequestManager(const QX_CFileRequestManager&) = delete;
    QX_CFileRequestManager& operator=(const QX_CFileRequestManager&) = delete;

    // The process's ring (no slots until Init).
    static QX_CFileRequestManager& GetInstance();

    // Allocates n free slots (n < 0 counts as 0). Returns 1. Must not be called while the
    // reader serves slots of this ring.
    int Init(int32_t n);

    // Takes a free slot, searching from the last used slot upward with wrap-around, and
    // queues the request. 1 with the slot index in *outId; 0 when the ring is full (or
    // outId is null), nothing changed. A null path counts as empty.
    int Request(void* buffer, const char* path, uint32_t fileOffset, uint32_t size, uint32_t chunk, int32_t* outId,
                int32_t operation);
    int RequestRead(void* buffer, const char* path, uint32_t fileOffset, uint32_t size, uint32_t chunk,
                    int32_t* outId);

    // Finished, whatever the outcome: state 3 or 4. Check IsFailed before using the data.
    int IsDone(int32_t id) const;
    // Finished and failed (state 4).
    int IsFailed(int32_t id) const;
    // A finished slot (3 or 4) becomes free: 1. Any other state: 0, nothing changes.
    int Release(int32_t id);

    // Takes a request back so that its buffer may be freed or reused: a queued slot is
    // freed before the reader sees it; an issued one is waited for (through the file
    // controller that issued it) and then freed; a finished one is released. 1 when the
    // slot is free afterwards; 0 for an id outside the ring or an issued slot without a
    // controller to settle it.
    int Cancel(int32_t id);
    // Finishes request id before returning, without freeing it: a queued read is served
    // on the calling thread (as the reader would serve it), an issued one is settled
    // through its controller. 1 when the slot is done or failed afterwards; 0 for an id
    // outside the ring, a free slot or an issued one without a controller.
    int Wait(int32_t id);
    // The controller that moves this ring's slots (set by the controller itself).
    void SetController(QX_CFileController* controller) { m_controller = controller; }
    QX_CFileController* GetController() const { return m_controller; }

    // The slot record, or null when id is outside the ring.
    QX_FileRequest* GetRequest(int32_t id);
    const QX_FileRequest* GetRequest(int32_t id) const;
    // Whether slot id is still taken by a read of `path` into `buffer`. A scene's ClearAll
    // frees the slots and an id may since have gone to another requester: a caller checks
    // this before it polls, releases or cancels an id it kept.
    bool IsReadInto(int32_t id, const void* buffer, const char* path) const;
    // Stores the state word (controller side). Ignored for an id outside the ring.
    void SetState(int32_t id, int32_t state);

    // Controller side: the next queued slot at or after the scan index; 1 with its index,
    // 0 when there is none. The slot stays in state 1.
    int PopQueued(int32_t* outId);
    // Controller side: gives back a slot that PopQueued yielded but the reader refused;
    // it stays queued and is offered again after the next ResetScan.
    void UnpopQueued(int32_t id);
    void ResetScan();
    // Whether the slot's operation needs no file access (7).
    int IsImmediate(int32_t id) const;

    // Frees every slot at once (the recovery step after a file error, with the reader
    // paused). The queue count is cleared with them, since no slot is queued afterwards.
    void ClearAll();

    // The file error word: 0 none, else a QX_FILEERR_ kind. The scene controller's return
    // sequence reports and clears it.
    int32_t GetFileError() const { return m_fileError; }
    void SetFileError(int32_t error) { m_fileError = error; }

    int32_t GetSlotCount() const { return m_slotCount; }
    int32_t GetQueuedCount() const { return m_queuedCount; }

private:
    std::unique_ptr<QX_FileRequest[]> m_slots;
    int32_t m_slotCount = 0;
    int32_t m_lastUsed = 0;
    int32_t m_scanIndex = 0;
    int32_t m_queuedCount = 0;
    int32_t m_fileError = 0;
    QX_CFileController* m_controller = nullptr;
};
