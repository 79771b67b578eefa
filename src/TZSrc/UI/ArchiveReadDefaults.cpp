/*
 * Supplies the process's own request ring, buffer table and file size reader to screens that load
 * archives, and turns image bytes into a registered scene texture.
 */
#include "TZSrc/UI/ArchiveReadDefaults.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SCENE_CBase.h"

int64_t ContentFileSize(const char* path) { return GetFileSize(path, 1); }

bool RegisterSceneImage(const char* name, const uint8_t* data, uint32_t size)
{
    const int32_t handle = Scene::Common::ResourceManagement::CreateStaticImageList(name, data, size, false, 1);
    if (handle < 0)
        return false;
    GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    return true;
}

void ArchiveReadServices::ResolveArchiveReadDefaults()
{
    // Only null members are filled, so replacements set beforehand stay and a second call changes
    // nothing.
    if (!ring)
        ring = &QX_CFileRequestManager::GetInstance();
    if (!buffers)
        buffers = &FileBufferTable::GetInstance();
    if (!fileSize)
        fileSize = ContentFileSize;
}
