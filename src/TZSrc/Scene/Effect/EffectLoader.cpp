/*
 * Requests a pack's files, reports when they are read, then passes their heap slots to the effect
 * manager and drops the requests.
 */
#include "TZSrc/Scene/Effect/EffectLoader.h"

#include "TZSrc/Scene/Effect/EffectObjectManager.h"

namespace Scene::Common::ResourceManagement {

EffectLoader::~EffectLoader()
{
    for (LoaderFile& f : m_files)
        ReleaseRequest(f);
}

// The list has to be set before this call: it decides whether one or three files are requested,
// and IsLoaded and Build count the same way.
bool EffectLoader::StartLoad() { return RequestAll(m_files, FileCount()); }

bool EffectLoader::IsLoaded()
{
    for (int32_t i = 0; i < FileCount(); ++i)
        if (!IsFileLoaded(m_files[i].requestId))
            return false;
    return true;
}

bool EffectLoader::Build()
{
    if (!IsLoaded() || !CheckRead(m_files, FileCount()))
        return false;
    for (LoaderFile& f : m_files)
        ReleaseRequest(f);
    if (m_manager) {
        if (m_list)
            m_manager->AddEffectResourceWithList(m_files[kFileData].heapId, m_list);
        else
            m_manager->AddEffectResource(m_files[kFileData].heapId, m_files[kFileImages].heapId,
                                         m_files[kFilePalettes].heapId);
    }
    m_built = true;
    return true;
}

} // namespace Scene::Common::ResourceManagement
