/*
 * Turns files already read into file-buffer slots into open packages, and those into a sound bank
 * or registered images. The other two functions go through the opener first and do nothing further
 * when it fails, so a lost file costs only its own sounds or images.
 */
#include "TZSrc/Result/ResultSlotFiles.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

bool OpenResultSlot(int32_t slot, const char* what, QX_CPackage& out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* bytes = buffers.GetBuffer(uint32_t(slot));
    // The null test comes first, so the opener never gets an empty slot's pointer.
    return bytes != nullptr && OpenLoadedPackage(bytes, size_t(buffers.GetSize(uint32_t(slot))), what, &out) != 0;
}

void SetUpResultSoundSlot(int32_t soundSlot, int32_t fileSlot, const char* what)
{
    QX_CPackage package;
    if (OpenResultSlot(fileSlot, what, package))
        SetupSoundSlot(soundSlot, &package, 1, 0);
}

int32_t RegisterResultInnerImages(int32_t slot, const char* what, const char* inner, const char* note)
{
    QX_CPackage outer, images;
    if (!OpenResultSlot(slot, what, outer))
        return 0;
    const QX_CPackage::SearchResult found = outer.SearchFile(inner);
    // The search result is tested before its index is used to fetch the inner package's data and
    // size.
    if (!found.found || !images.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), inner, nullptr))
        return 0;
    int32_t registered = 0;
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const char* name = images.GetFileName(i);
        // An entry without a name counts as a failure too, and the loop goes on with the next one.
        if (name != nullptr && RegisterSceneImage(name, images.GetFileData(i), images.GetFileSize(i)))
            ++registered;
        else
            std::fprintf(stderr, "%s: %s: entry %u is not an image\n", note, inner, i);
    }
    return registered;
}
