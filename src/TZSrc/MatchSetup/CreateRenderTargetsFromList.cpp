#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"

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
