#pragma once
// The loaders of a scene's own archives. ETCResourceLoader reads the object archive
// (file 0: "Script.bin", optionally "coldata.pac" layouts) and the image archive (file 1:
// "fhd_ads.pac" images, optionally "ddsimg.pac" DDS images) and registers their textures,
// layouts and script with the ETC manager. ETCTexturePackageLoader reads one image archive
// and registers its "fhd_ads.pac" images.
//
// Archives come from outside the program: one that is no package or lacks a required entry
// is reported by archive and entry with the ring's error word 2 (broken content), which
// ends the scene through the controller's return sequence; the build still counts as done.
#include <string>

#include "TZSrc/Scene/Resource/IResourceLoader.h"
#include "TZSrc/Scene/SceneArchives.h"

namespace Scene::Common::ResourceManagement {

class ETCTexturePackageLoader : public SimpleFileLoader {
public:
    bool Build() override;
};

class ETCResourceLoader : public IResourceLoader {
public:
    ~ETCResourceLoader() override;
    bool StartLoad() override;
    bool Build() override;
    bool IsLoaded() override;

    // 0 the object archive, 1 the image archive.
    LoaderFile& File(int32_t i) { return m_files[i & 1]; }
    void SetLayouts(SceneLayouts layouts) { m_layouts = layouts; }

private:
    LoaderFile m_files[2];
    SceneLayouts m_layouts = SceneLayouts::kOptional;
};

class ResourceLoadManager;

// Queues a scene's two archives as one ETCResourceLoader: "ETC/<objects>_obj.pac" into the
// `objectHeap` slot and "ETC/<images>_simg.pac" into `imageHeap`. When a read cannot be
// issued (an archive missing or empty, logged in "assert.txt" with its path) nothing is
// queued, the slots are free again and the ring's error word is set to 1 (open error): the
// scene's next load guard ends it through the controller's return sequence. False then.
// With `layouts` kRequired an object archive without "coldata.pac" is reported as broken.
bool AddSceneArchives(ResourceLoadManager& manager, const char* objects, const char* images, int32_t objectHeap,
                      int32_t imageHeap, SceneLayouts layouts = SceneLayouts::kOptional);

// Queues an ETCTexturePackageLoader for "data/<path>" into the `heapId` slot (a language's
// or another scene's image archive). When it cannot be queued the ring's error word is set to
// 1 (open error), as AddSceneArchives does; false then.
bool AddImageArchive(ResourceLoadManager& manager, const std::string& path, int32_t heapId);

// Registers the images of the archive in `heapId`'s slot: its "fhd_ads.pac" (required) and,
// with `withDds`, its "ddsimg.pac". False after reporting when the archive is broken.
bool RegisterArchiveImages(int32_t heapId, const char* archiveName, bool withDds);

} // namespace Scene::Common::ResourceManagement
