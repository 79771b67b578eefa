/*
 * Reads scene archives through the load manager and turns them into registered textures and scene
 * objects. AddSceneArchives and AddImageArchive create a loader, set its paths and slots and hand
 * it to the manager; once the reads are in, the loader's Build opens each archive from its slot,
 * registers the images by name and releases the requests. The object archive is attached only
 * after its images are registered. Failures are reported by the helpers, which return a result for
 * the caller to stop on.
 */
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"

#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneArchives.h"

namespace Scene::Common::ResourceManagement {

namespace {

// One texture list holding the image, registered in the scene texture table under the
// entry's name. An image that does not decode is skipped (the layouts then draw nothing).
void RegisterImage(const char* name, const uint8_t* data, uint32_t size, bool dds)
{
    // The last argument marks the list as high resolution.
    const int32_t handle = CreateStaticImageList(name, data, size, dds, 1);
    if (handle >= 0)
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
}

// The archive in a file-buffer slot; false after reporting when it is no package.
bool OpenSlot(int32_t heapId, const char* archiveName, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    // A negative slot number counts as not loaded; testing it first keeps it from being cast to a
    // huge unsigned index.
    const uint8_t* bytes = heapId >= 0 ? buffers.GetBuffer(uint32_t(heapId)) : nullptr;
    // This text is the reason reported when the slot is empty; a failing Open puts its own in its
    // place.
    std::string why = "the archive was not loaded";
    if (!bytes || !out->Open(bytes, size_t(buffers.GetSize(uint32_t(heapId))), archiveName, &why))
        return ReportBrokenArchive(archiveName, "package", why);
    return true;
}

// The package stored in `outer` under `entry`: 1 opened, 0 absent, -1 broken (reported).
int OpenInner(const QX_CPackage& outer, const char* entry, const char* archiveName, QX_CPackage* inner)
{
    std::string why;
    switch (OpenPackageEntry(outer, entry, inner, &why)) {
    case EntryOpen::kOpened: return 1;
    case EntryOpen::kAbsent: return 0;
    case EntryOpen::kBroken: break;
    }
    ReportBrokenArchive(archiveName, entry, why);
    return -1;
}

void RegisterAll(const QX_CPackage& images, bool dds)
{
    // An entry without a name is passed on as null, for which CreateStaticImageList returns -1, so
    // it is skipped and the loop goes on.
    for (uint32_t i = 0; i < images.GetFileNum(); ++i)
        RegisterImage(images.GetFileName(i), images.GetFileData(i), images.GetFileSize(i), dds);
}

} // namespace

// The archive must hold fhd_ads.pac, while ddsimg.pac is optional and looked for only with
// withDds. A broken ddsimg.pac gives false although the images of fhd_ads.pac are registered by
// then.
bool RegisterArchiveImages(int32_t heapId, const char* archiveName, bool withDds)
{
    QX_CPackage archive;
    if (!OpenSlot(heapId, archiveName, &archive))
        return false;
    QX_CPackage images;
    const int fhd = OpenInner(archive, "fhd_ads.pac", archiveName, &images);
    // Absence is reported here because OpenInner reports only broken entries; for those the plain
    // return below is enough.
    if (fhd == 0)
        return ReportBrokenArchive(archiveName, "fhd_ads.pac", "the archive holds no images");
    if (fhd < 0)
        return false;
    {
        // The inner block ends this scope before the DDS part opens its own, so a report names the
        // package being read.
        const QX_ReadingScope place(std::string(archiveName) + ": fhd_ads.pac");
        RegisterAll(images, false);
    }
    if (withDds) {
        QX_CPackage dds;
        const int found = OpenInner(archive, "ddsimg.pac", archiveName, &dds);
        if (found < 0)
            return false;
        if (found > 0) {
            const QX_ReadingScope place(std::string(archiveName) + ": ddsimg.pac");
            RegisterAll(dds, true);
        }
    }
    return true;
}

bool ETCTexturePackageLoader::Build()
{
    if (!CheckRead(&m_file, 1))
        return false;
    const std::string name = std::string("data/") + m_file.path.c_str();
    // The result is not used: a broken archive has been reported by then, and the loader still
    // counts as built.
    RegisterArchiveImages(m_file.heapId, name.c_str(), false);
    ReleaseRequest(m_file);
    m_built = true;
    return true;
}

ETCResourceLoader::~ETCResourceLoader()
{
    // Build releases these requests too; doing it here covers a loader deleted before it was
    // built.
    ReleaseRequest(m_files[0]);
    ReleaseRequest(m_files[1]);
}

bool ETCResourceLoader::StartLoad() { return RequestAll(m_files, 2); }

bool ETCResourceLoader::IsLoaded() { return IsFileLoaded(m_files[0].requestId) && IsFileLoaded(m_files[1].requestId); }

bool ETCResourceLoader::Build()
{
    if (!CheckRead(m_files, 2))
        return false;
    const std::string images = std::string("data/") + m_files[1].path.c_str();
    const std::string objects = std::string("data/") + m_files[0].path.c_str();
    // File 1 holds the images and file 0 the objects. If the images fail, the objects are not
    // attached, as their layouts would have nothing to draw with.
    if (RegisterArchiveImages(m_files[1].heapId, images.c_str(), true)) {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        const uint32_t slot = uint32_t(m_files[0].heapId);
        AttachSceneObjects(buffers.GetBuffer(slot), uint32_t(buffers.GetSize(slot)), objects.c_str(), m_layouts);
    }
    // Released only now, since the images and objects above are read from these files' slots.
    ReleaseRequest(m_files[0]);
    ReleaseRequest(m_files[1]);
    // Set even if an archive was broken: it means the build step is over, not that the scene has
    // its images.
    m_built = true;
    return true;
}

bool AddSceneArchives(ResourceLoadManager& manager, const char* objects, const char* images, int32_t objectHeap,
                      int32_t imageHeap, SceneLayouts layouts)
{
    auto* loader = new ETCResourceLoader;
    loader->SetLayouts(layouts);
    // For the name profile the two paths are ETC/profile_obj.pac and ETC/profile_simg.pac. A null
    // name counts as an empty one.
    loader->File(0).path.Set((std::string("ETC/") + (objects ? objects : "") + "_obj.pac").c_str());
    loader->File(0).heapId = objectHeap;
    loader->File(1).path.Set((std::string("ETC/") + (images ? images : "") + "_simg.pac").c_str());
    loader->File(1).heapId = imageHeap;
    // On success the manager takes the loader over and frees it through DeleteLoader; on failure
    // it still belongs to this function.
    if (manager.AddLoader(loader, DeleteLoader))
        return true;
    delete loader;   // its reads are taken back: the slots can go
    // This must follow the delete, or a pending read could still write into a freed slot. Negative
    // numbers name no slot and are skipped.
    for (const int32_t heap : {objectHeap, imageHeap})
        if (heap >= 0)
            FileBufferTable::GetInstance().Free(uint32_t(heap));
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    return false;
}

// Takes the whole path as given, without adding a folder or suffix, and its loader registers only
// the images in fhd_ads.pac.
bool AddImageArchive(ResourceLoadManager& manager, const std::string& path, int32_t heapId)
{
    auto* loader = new ETCTexturePackageLoader;
    loader->File().path.Set(path.c_str());
    loader->File().heapId = heapId;
    if (manager.AddLoader(loader, DeleteLoader))
        return true;
    delete loader;
    // The open error tells the load guard that this file could not be queued.
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    return false;
}

} // namespace Scene::Common::ResourceManagement
