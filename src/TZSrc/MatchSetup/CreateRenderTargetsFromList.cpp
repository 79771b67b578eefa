/*
 * Creates a texture for the images of a package and registers it under the image's file name.
 * RegisterSlotPackage is the way in for a loaded archive: it opens the archive in a file-buffer
 * slot, then the nested package, and passes that to CreateRenderTargetsFromList.
 */
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

int32_t CreateRenderTargetsFromList(const QX_CPackage& package, const char* packageName)
{
    int32_t registered = 0, skipped = 0;
    for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
        const char* name = package.GetFileName(i);
        const int32_t handle = Scene::Common::ResourceManagement::CreateStaticImageList(
            name, package.GetFileData(i), package.GetFileSize(i), false, 1);
        // A negative handle means no list was made; going on here keeps it out of the texture
        // table and lets the remaining images load.
        if (handle < 0) {
            ++skipped;
            continue;
        }
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        ++registered;
    }
    if (skipped > 0)
        WriteAssertLog("%s: %d of %u images got no texture (texture-list table full or image unreadable)\n",
                       packageName ? packageName : "package", skipped, package.GetFileNum());
    return registered;
}

int32_t RegisterSlotPackage(int32_t slot, const char* archive, const char* entry, const char* who)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* data = buffers.GetBuffer(uint32_t(slot));
    const int32_t size = buffers.GetSize(uint32_t(slot));
    QX_CPackage outer, images;
    std::string why;
    // The order matters: the outer archive is opened only with real data, and the entry only from
    // an opened archive. `why` can be filled only by the last step; otherwise it stays empty and
    // the message ends without the colon.
    if (!data || size <= 0 || !outer.Open(data, size_t(size), archive, nullptr) ||
        Scene::Common::ResourceManagement::OpenPackageEntry(outer, entry, &images, &why) !=
            Scene::Common::ResourceManagement::EntryOpen::kOpened) {
        std::fprintf(stderr, "%s: %s has no image package \"%s\"%s%s\n", who, archive, entry, why.empty() ? "" : ": ",
                     why.c_str());
        return 0;
    }
    return CreateRenderTargetsFromList(images, entry);
}
