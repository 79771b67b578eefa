#include "TZSrc/UI/ArchiveReadDefaults.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"

int64_t ContentFileSize(const char* path) { return GetFileSize(path, 1); }

void ArchiveReadServices::ResolveArchiveReadDefaults()
{
    if (!ring)
        ring = &QX_CFileRequestManager::GetInstance();
    if (!buffers)
        buffers = &FileBufferTable::GetInstance();
    if (!fileSize)
        fileSize = ContentFileSize;
}
