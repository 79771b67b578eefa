/*
 * Holds loaders in the order they were added and polls them until each one is built. AddLoader
 * starts the reads before queueing, so an entry in the list has had its StartLoad succeed. Update
 * then builds the finished ones, in whatever order their reads end, and passes them to their
 * callbacks, which is where a loader gets destroyed.
 */
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"

#include <list>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

namespace Scene::Common::ResourceManagement {

struct ResourceLoadManager::Data {
    struct Entry {
        IResourceLoader* loader;
        LoaderCallback callback;
    };
    std::list<Entry> entries;
};

ResourceLoadManager::ResourceLoadManager() : m_data(std::make_unique<Data>()) {}

ResourceLoadManager::~ResourceLoadManager()
{
    for (const Data::Entry& entry : m_data->entries)
        if (entry.callback)
            entry.callback(entry.loader);
    m_data->entries.clear();
}

bool ResourceLoadManager::AddLoader(IResourceLoader* loader, LoaderCallback callback)
{
    if (!loader || !loader->StartLoad())
        return false;
    m_data->entries.push_back({loader, callback});
    return true;
}

bool ResourceLoadManager::AddFile(const char* path, int32_t heapId)
{
    auto* loader = new SimpleFileLoader;
    loader->File().path.Set(path);
    loader->File().heapId = heapId;
    if (!AddLoader(loader, DeleteLoader)) {
        // The loader was not queued, so no callback will ever destroy it.
        delete loader;
        return false;
    }
    return true;
}

void ResourceLoadManager::Update()
{
    for (auto it = m_data->entries.begin(); it != m_data->entries.end();) {
        IResourceLoader* loader = it->loader;
        if (!loader->IsLoaded()) {
            ++it;
            continue;
        }
        if (!loader->Build()) {
            // Null when the build failed for a reason other than a read; the message then carries
            // no path.
            const char* file = loader->FailedFile();
            ReportFatalError("データの使用準備が失敗しました%s%s", file ? "\ndata/" : "", file ? file : "");
            ++it;
            continue;
        }
        // Copied out because erase destroys the entry. The entry leaves the list before the
        // callback runs, so the list never holds a destroyed loader.
        const LoaderCallback callback = it->callback;
        it = m_data->entries.erase(it);
        if (callback)
            callback(loader);
    }
}

bool ResourceLoadManager::IsLoading() const { return !m_data->entries.empty(); }

int32_t ResourceLoadManager::GetCount() const { return int32_t(m_data->entries.size()); }

} // namespace Scene::Common::ResourceManagement
