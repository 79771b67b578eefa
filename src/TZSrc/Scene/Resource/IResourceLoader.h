#pragma once
// Staged loading: a scene queues one loader per group of files with its
// ResourceLoadManager; each loader reads whole files into file-buffer slots through the
// file request ring, and once every read has finished the manager asks it to build
// (register textures, layouts, scripts). What a build registers lives on in the engine's
// tables; the loader itself lives only as long as its build step.
//
// A loader owns its ring requests: it releases them once built and takes back (cancels
// or waits for) any still in flight when it is destroyed or when a later request of its
// StartLoad fails, so that no read ever lands in a slot its owner has freed or reused.
#include <cstdint>

namespace Scene::Common::ResourceManagement {

// A path relative to "data/": 256 bytes, at most 255 characters, zero-filled.
struct String256 {
    char text[256] = {};
    void Set(const char* s);
    const char* c_str() const { return text; }
};

// One file of a loader: where it comes from, the file-buffer slot it goes into and the
// ring request reading it (-1: none in flight).
struct LoaderFile {
    static constexpr int32_t kNoHeap = 2927; // one past the last slot: unset
    String256 path;
    int32_t heapId = kNoHeap;
    int32_t requestId = -1;
};

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // Issues every read of the loader; false when one fails (nothing is left in flight).
    virtual bool StartLoad() = 0;
    // Turns the loaded bytes into resources; false on failure.
    virtual bool Build() = 0;
    // True when every read of the loader has finished (successfully or not).
    virtual bool IsLoaded() = 0;
    bool Get() const { return m_built; }
    // The path of the file whose failed read made the last Build fail, or null.
    const char* FailedFile() const { return m_failedFile; }

protected:
    // Reads the whole file "data/<path>" into the heap id's file-buffer slot. False after
    // logging when the path is empty, the file is empty or missing, the slot cannot be
    // had, or the ring is full (the slot is then freed again).
    static bool RequestFile(const char* path, int32_t heapId, int32_t* outRequestId);
    // The request has finished: done or failed.
    static bool IsFileLoaded(int32_t requestId);
    // The request finished with its data read.
    static bool IsFileRead(int32_t requestId);
    // Takes the file's request back from the ring (waiting for a read in flight) and
    // forgets it. Safe on a file without a request.
    static void ReleaseRequest(LoaderFile& file);
    // Requests every file in order (all are tried); on any failure takes back those that
    // were issued and returns false.
    static bool RequestAll(LoaderFile* files, int32_t count);
    // False, noting the first file whose read failed (for the manager's fatal report),
    // unless every file was read.
    bool CheckRead(const LoaderFile* files, int32_t count);

    bool m_built = false;
    const char* m_failedFile = nullptr;
};

// One file, built once read.
class SimpleFileLoader : public IResourceLoader {
public:
    ~SimpleFileLoader() override;
    bool StartLoad() override;
    bool Build() override;
    bool IsLoaded() override;

    LoaderFile& File() { return m_file; }
    const LoaderFile& File() const { return m_file; }

protected:
    LoaderFile m_file;
};

// The standard completion callback: destroys the loader.
void DeleteLoader(IResourceLoader* loader);

} // namespace Scene::Common::ResourceManagement
