/*
 * Tracks a package path in two steps: it enters its list with slot -1, then takes a buffer slot
 * once.
 */
#include "TZSrc/Adv/AdvSoundResourceManager.h"

#include <cstring>

namespace Scene::Adv {

bool AdvSoundResourceManager::Register(int32_t kind, const char* path)
{
    const int32_t list = kind - 1;
    if (list < 0 || list >= kLists || path == nullptr || std::strlen(path) >= size_t(kPathBytes))
        return false;
    if (FindEntry(list, path) != nullptr)
        return false;
    return AddPackage(list, path, -1);
}

bool AdvSoundResourceManager::SetSlot(int32_t kind, const char* path, int32_t slot)
{
    Entry* entry = FindEntry(kind - 1, path);
    // Any slot from 0 up counts as taken, so a second call changes nothing.
    if (entry == nullptr || entry->fileBuffer >= 0)
        return false;
    entry->fileBuffer = slot;
    return true;
}

} // namespace Scene::Adv
