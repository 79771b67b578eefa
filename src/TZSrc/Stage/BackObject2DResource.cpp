/*
 * Turns the 2D object packs held in the file buffers into a list of named resources, each with
 * textures, action lists and the stage id that back objects look it up by. LoadAll voids the ids
 * and runs LoadPack over two buffer slots; LoadPack splits a pack into entries, and LoadResource
 * matches each entry to the stage's name list and creates, refreshes or rebuilds its resource. The
 * name ties a resource to its earlier loads, while the id holds for the current stage's list
 * alone.
 */
#include "TZSrc/Stage/BackObject2DResource.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/Stage/StageLayout.h"

namespace {

int32_t IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The entry of exactly that name, or -1.
int32_t EntryIndex(const QX_CPackage& package, const std::string& name)
{
    for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
        const char* entry = package.GetFileName(i);
        if (entry != nullptr && name == entry)
            return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

// Defined here because the header only forward-declares TextureHandleList, and destroying its
// unique_ptr needs the complete type.
BackObject2DResource::BackObject2DResource() = default;
BackObject2DResource::~BackObject2DResource() = default;

void BackObject2DResourceSet::LoadAll(const std::vector<std::string>& names, uint32_t commonSlot, uint32_t modeSlot)
{
    for (auto& resource : m_resources)
        resource->id = -1;
    // With refreshOnly a known resource gets just its id, but one not yet in the set is still
    // loaded in full. The second pass can then replace the textures of a name both packs hold.
    LoadPack(names, commonSlot, true);
    LoadPack(names, modeSlot, false);
}

void BackObject2DResourceSet::LoadPack(const std::vector<std::string>& names, uint32_t slot, bool refreshOnly)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    QX_CPackage pack;
    // The size is tested as a signed value first, since a negative one cast to size_t would become
    // huge.
    if (bytes == nullptr || buffers.GetSize(slot) <= 0 ||
        !pack.Open(bytes, static_cast<size_t>(buffers.GetSize(slot)), "object2D pack", nullptr))
        return;
    for (uint32_t i = 0; i < pack.GetFileNum(); ++i) {
        const char* entry = pack.GetFileName(i);
        if (entry == nullptr)
            continue;
        std::string name = entry;
        if (const size_t at = name.find(".pac"); at != std::string::npos)
            name.resize(at);
        LoadResource(names, name, pack.GetFileData(i), pack.GetFileSize(i), refreshOnly);
    }
}

void BackObject2DResourceSet::LoadResource(const std::vector<std::string>& names, const std::string& name,
                                           const void* package, uint32_t size, bool refreshOnly)
{
    BackObject2DResource* resource = FindByName(name);
    const int32_t d = IndexOf(names, name);
    if (d < 0)
        return;
    if (refreshOnly && resource != nullptr) {
        resource->id = d;
        return;
    }
    const bool fresh = resource == nullptr;
    if (fresh) {
        m_resources.push_back(std::make_unique<BackObject2DResource>());
        resource = m_resources.back().get();
    }
    // The new, empty list replaces the old textures before the package is opened, so a package
    // that fails to open leaves the resource with an id but no textures.
    resource->textures = std::make_unique<TextureHandleList>();
    resource->id = d;
    resource->name = name;

    QX_CPackage inner;
    if (package == nullptr || !inner.Open(package, size, name.c_str(), nullptr))
        return;
    using namespace Scene::Common::ResourceManagement;
    // For names {"tree", "crowd"}, the entry "crowd.pac" has become name "crowd" with id 1, and
    // its images are sought as "obj_crowd_img.pac".
    const std::string prefix = "obj_" + name;
    if (const int32_t images = EntryIndex(inner, prefix + "_img.pac"); images >= 0)
        CreateTextureListFromPac(resource->textures.get(), inner.GetFileData(static_cast<uint32_t>(images)),
                                 inner.GetFileSize(static_cast<uint32_t>(images)));
    if (const int32_t palettes = EntryIndex(inner, prefix + "_pal.pac"); palettes >= 0)
        CreatePaletteListFromPac(resource->textures.get(), inner.GetFileData(static_cast<uint32_t>(palettes)),
                                 inner.GetFileSize(static_cast<uint32_t>(palettes)));
    const std::string animName = prefix + "_anim.json";
    const int32_t anim = fresh ? EntryIndex(inner, animName) : -1;
    if (anim < 0)
        return;
    try {
        ObjectActionList::Load(reinterpret_cast<const char*>(inner.GetFileData(static_cast<uint32_t>(anim))),
                               inner.GetFileSize(static_cast<uint32_t>(anim)), resource->actionLists);
    } catch (const std::exception& error) {
        throw StageDataError(animName + ": " + error.what());
    }
}

void BackObject2DResourceSet::Clear() { m_resources.clear(); }

BackObject2DResource* BackObject2DResourceSet::FindById(int32_t id) const
{
    // -1 marks unused resources, so without this test a lookup of -1 could return one of them.
    if (id < 0)
        return nullptr;
    for (const auto& resource : m_resources) {
        if (resource->id == id)
            return resource.get();
    }
    return nullptr;
}

BackObject2DResource* BackObject2DResourceSet::FindByName(const std::string& name) const
{
    for (const auto& resource : m_resources) {
        if (resource->name == name)
            return resource.get();
    }
    return nullptr;
}
