#pragma once
// The filer: the worker that does all blocking file input and output for the request ring,
// plus a few synchronous file operations for the main thread.
#include <cstdint>

// One entry of a directory walk.
struct QX_FileFindEntry {
    char name[256] = {};
    uint64_t size = 0;
    // Last modification time as a 64-bit file time (100-nanosecond units since
    // 1601-01-01 UTC); the creation time is not kept by every file system.
    uint64_t creationTime = 0;
};

class QX_CFiler {
public:
    virtual ~QX_CFiler() = default;

    // Pause protocol: RequestPause -> the worker drops what is listed and pauses -> the
    // controller's AcknowledgePause confirms -> IsPaused -> the owner clears the ring ->
    // Resume.
    virtual void Resume() = 0;
    virtual void RequestPause() = 0;
    virtual int IsPaused() = 0;
    virtual void AcknowledgePause() = 0;

    // Starts the worker with room for n listed ids.
    virtual int Start(int32_t /*n*/) { return 1; }

    // Lists a request id for serving: 1 when accepted, 0 when refused (no such slot, the
    // list is full, the id is already listed, or a pause is under way).
    virtual int Enqueue(int32_t id) = 0;
    // 1 when the id is not listed or in service (served, or never listed).
    virtual int IsFinished(int32_t id) = 0;

    // Synchronous operations on the caller's thread. Patterns are a folder path with '*'
    // and '?' in the last component.
    virtual int32_t CountFiles(const char* pattern) = 0;
    virtual int32_t ListFiles(char* destination, int32_t most, const char* pattern) = 0;
    virtual int64_t GetFileSize(const char* logicalPath, int exact) = 0;
    virtual int BeginFind() = 0;
    virtual int FindNext(QX_FileFindEntry* entry, const char* pattern) = 0;
    virtual int EndFind() = 0;
};
