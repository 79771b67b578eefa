/*
 * Names the title image archive of a language, queues whole-file reads into numbered file buffers,
 * and turns the images of a loaded archive into registered scene textures. The pieces run in that
 * order: RequestSlotRead queues a file and gives a request id, IsSlotReadDone is polled until that
 * request has finished, and only then does RegisterTitleImages find complete bytes in the slot.
 */
#include "TZSrc/Title/TitleFiles.h"

#include <cstdint>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Title {

const char* TitleLanguageSuffix(int32_t language)
{
    switch (language) {
    case 0: return "jpn.pac";
    case 2: return "chi.pac";
    case 3: return "kor.pac";
    case 4: return "sim.pac";
    case 5: return "fre.pac";
    case 6: return "ita.pac";
    case 7: return "ger.pac";
    case 8: return "spa.pac";
    default: return "eng.pac";
    }
}

std::string TitleLanguageArchive(int32_t language)
{
    // Language 5 gives "ETC/title_simg_lang/title_simg_fre.pac"; RequestSlotRead puts "data/" in
    // front.
    return std::string("ETC/title_simg_lang/title_simg_") + TitleLanguageSuffix(language);
}

int32_t RequestSlotRead(const char* path, uint32_t slot)
{
    const std::string full = std::string("data/") + path;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const int64_t size = GetFileSize(full.c_str(), 1);
    // An empty file is treated like a missing one. Freeing the slot drops whatever an earlier read
    // left there, so old bytes cannot pass for this file's.
    if (size <= 0 || size > INT32_MAX) {
        buffers.Free(slot);
        return -1;
    }
    if (!buffers.Alloc(slot, int32_t(size)))
        return -1;
    int32_t request = -1;
    if (!RequestFileRead(buffers.GetBuffer(slot), full.c_str(), 0, 0, 0, &request)) {
        buffers.Free(slot);
        return -1;
    }
    return request;
}

bool IsSlotReadDone(int32_t request)
{
    // The test for a negative id comes first, so the request manager is not asked about a read
    // that was never queued.
    return request < 0 || QX_CFileRequestManager::GetInstance().IsDone(request) != 0;
}

int32_t RegisterTitleImages(uint32_t slot, const char* archiveName)
{
    namespace rm = Scene::Common::ResourceManagement;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    QX_CPackage archive;
    std::string why;
    if (bytes == nullptr || size <= 0 || !archive.Open(bytes, size_t(size), archiveName, &why))
        return 0;
    QX_CPackage images;
    if (rm::OpenPackageEntry(archive, "fhd_ads.pac", &images, &why) != rm::EntryOpen::kOpened)
        return 0;
    int32_t registered = 0;
    const QX_ReadingScope place(std::string(archiveName) + ": fhd_ads.pac");
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const int32_t handle =
            rm::CreateStaticImageList(images.GetFileName(i), images.GetFileData(i), images.GetFileSize(i), false, 1);
        if (handle < 0)
            continue;
        GAME_CETCManager::GetInstance().RegistTexture(images.GetFileName(i), handle, 0, -1, 0);
        ++registered;
    }
    return registered;
}

} // namespace Scene::Title
