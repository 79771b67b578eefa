#pragma once
// The archive reads of the screens that load their own archives (the music select popup, the
// tutorials) go through three services a test can replace: the request ring, the file-buffer
// table and the content file size. A null member takes the process's own.
#include <cstdint>

class FileBufferTable;
class QX_CFileRequestManager;

// The file size of a content path as the reader sees it (GetFileSize with the content flag).
int64_t ContentFileSize(const char* path);
// One full-HD image made into a static texture list and registered in the scene's texture
// table under its name; false when the bytes are no image.
bool RegisterSceneImage(const char* name, const uint8_t* data, uint32_t size);

// The read services a screen's own services record starts with.
struct ArchiveReadServices {
    QX_CFileRequestManager* ring = nullptr;
    FileBufferTable* buffers = nullptr;
    int64_t (*fileSize)(const char* path) = nullptr;

    // Fills the members left null: the request ring's and the file-buffer table's instances
    // and ContentFileSize.
    void ResolveArchiveReadDefaults();
};
