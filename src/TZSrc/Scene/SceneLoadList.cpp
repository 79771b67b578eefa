/*
 * Collects a scene's file loads in one ResourceLoadManager, which Poll drives until they are done.
 * A file that cannot be queued sets the ring's error word, so the failure also shows up in Poll.
 */
#include "TZSrc/Scene/SceneLoadList.h"

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace rm = Scene::Common::ResourceManagement;

SceneLoadList::SceneLoadList() : m_loads(std::make_unique<rm::ResourceLoadManager>()) {}

SceneLoadList::~SceneLoadList() = default;

bool SceneLoadList::Queue(const std::string& path, int32_t slot)
{
    if (m_loads->AddFile(path.c_str(), slot))
        return true;
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    return false;
}

bool SceneLoadList::QueueSceneArchives(const char* objects, const char* images, int32_t objectSlot, int32_t imageSlot,
                                       SceneLayouts layouts)
{
    return rm::AddSceneArchives(*m_loads, objects, images, objectSlot, imageSlot, layouts);
}

bool SceneLoadList::QueueImageArchive(const std::string& path, int32_t slot)
{
    return rm::AddImageArchive(*m_loads, path, slot);
}

bool SceneLoadList::Poll()
{
    m_loads->Update();
    // Finished loading is not enough: while the error word is set this stays false, so a scene
    // waiting on it does not go on with failed loads.
    return !m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE;
}

bool SceneLoadList::IsLoading() const { return m_loads->IsLoading(); }

void SceneLoadList::TakeBack()
{
    // The old manager goes first: its loaders' destructors take their reads back.
    m_loads.reset();
    // Assigning without the reset would build the new manager before destroying the old one. The
    // fresh manager lets the list be queued again.
    m_loads = std::make_unique<rm::ResourceLoadManager>();
}

void SceneLoadList::ReleaseScene()
{
    // Reads are taken back before the scene's resources are released.
    TakeBack();
    ReleaseSceneResources();
}
