#pragma once
// The scene's queue of loaders: AddLoader issues a loader's reads and queues it; Update,
// once a frame in the wait-load phase, builds every loader whose reads have finished and
// hands it to its completion callback; IsLoading tells whether anything is still queued.
// A manager destroyed with loaders queued hands them to their callbacks unbuilt (their
// destructors take their reads back from the ring).
#include <cstdint>
#include <memory>

namespace Scene::Common::ResourceManagement {

class IResourceLoader;
using LoaderCallback = void (*)(IResourceLoader* loader);

class ResourceLoadManager {
public:
    ResourceLoadManager();
    virtual ~ResourceLoadManager();
    ResourceLoadManager(const ResourceLoadManager&) = delete;
    ResourceLoadManager& operator=(const ResourceLoadManager&) = delete;

    // StartLoad, then queue at the tail. False when StartLoad fails: nothing is queued and
    // the caller still owns the loader.
    bool AddLoader(IResourceLoader* loader, LoaderCallback callback);
    // A SimpleFileLoader for "data/<path>" into the heap id's slot, destroyed once built.
    bool AddFile(const char* path, int32_t heapId);
    // One polling pass over the queue. A build that fails is reported through the fatal
    // reporter ("データの使用準備が失敗しました", with the file whose read failed) and
    // stays queued.
    void Update();
    bool IsLoading() const;
    int32_t GetCount() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace Scene::Common::ResourceManagement
