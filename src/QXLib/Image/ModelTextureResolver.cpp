/*
 * Turns a texture name into the handle of a static list that holds one DDS texture.
 * ResolveModelTexture tries the cache first, then searches the texture package, makes a list in
 * the TextureListManager table, adds the DDS bytes to it and uploads them. The cache in the
 * context is the state that calls share: finished textures and failed attempts are both recorded,
 * so a repeated name ends at the cache scan. ReplacementFile can supply other bytes for one
 * particular entry.
 */
#include "QXLib/Image/ModelTextureResolver.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

#include <cstring>

namespace {

// A borrowed view of file bytes: it frees nothing, and null data means that there is no file.
struct FileRef {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

// The first file of the replacement package's "ddsimg.pac", or nothing (reported).
FileRef ReplacementFile(const QX_CPackage& replacement)
{
    const QX_CPackage::SearchResult found = replacement.SearchFile("ddsimg.pac");
    std::string error;
    QX_CPackage images;
    if (!found.found) {
        error = "the replacement package has no \"ddsimg.pac\"";
    } else if (!images.Open(replacement.GetFileData(found.index), replacement.GetFileSize(found.index), "ddsimg.pac",
                            &error)) {
        // error names the fault
    } else if (images.GetFileNum() == 0) {
        error = "\"ddsimg.pac\" is empty";
    } else {
        return FileRef{images.GetFileData(0), images.GetFileSize(0)};
    }
    // The successful branch has already returned, so this reports a missing, unreadable or empty
    // inner package.
    ReportContinueError("replace.dds: %s; the model's own texture is used\n", error.c_str());
    return {};
}

} // namespace

void ResolveModelTexture(ModelTextureContext& context, int32_t* outHandle, const char* name)
{
    const QX_CPackage* package = context.texturePackage;
    if (!package || !name)
        return;
    const size_t length = std::strlen(name);
    // Names are compared exactly here, while the package search below ignores case: "Body.dds" and
    // "body.dds" reach the same entry but get a cache record and a list each. A record with handle
    // -1 ends the call with *outHandle untouched.
    for (const ModelTextureCacheEntry& cached : context.cache) {
        if (cached.name.size() == length && std::memcmp(cached.name.data(), name, length) == 0) {
            if (outHandle && cached.handle >= 0)
                *outHandle = cached.handle;
            return;
        }
    }

    uint32_t entry = 0;
    const char* entryName = nullptr;
    for (uint32_t i = 0; i < package->GetFileNum(); ++i) {
        const char* n = package->GetFileName(i);
        if (n && CompareStringNoCase(n, name) == 0) {
            entry = i;
            entryName = n;
            break;
        }
    }
    // A name that the package lacks is neither cached nor reported, so the next request searches
    // again.
    if (!entryName)
        return;

    // A texture that cannot be made is remembered as such (handle -1) and said once: every
    // model sharing the name would otherwise add another empty list to the table.
    auto fail = [&](const char* why) {
        // Recorded under the requested name, because that is what the cache scan compares.
        context.cache.push_back(ModelTextureCacheEntry{name, -1});
        ReportContinueError("Model texture %s: %s; the model is drawn without it\n", entryName, why);
    };
    QX_CTextureListFactory* listFactory = GetTextureListFactory(kTextureListStatic);
    TextureListManager* table = TextureListManager::GetInstance();
    int32_t handle = -1;
    if (!listFactory || !table->AddItem(listFactory, &handle))
        return fail("no texture list can be made");
    QX_CTextureList* list = table->GetTextureList(handle);
    if (!list || !list->Alloc(1))
        return fail("no texture list can be made");

    FileRef file{package->GetFileData(entry), package->GetFileSize(entry)};
    // Tests the spelling stored in the package, not the requested one: a request for "REPLACE.DDS"
    // still swaps an entry stored as "replace.dds".
    if (std::strcmp(entryName, "replace.dds") == 0 && context.replacementPackage) {
        const FileRef replacement = ReplacementFile(*context.replacementPackage);
        if (replacement.data)
            file = replacement;
    }
    QX_CTextureFactory_DDS factory;
    // The list keeps a texture whose image did not bind; its empty size tells.
    QX_CTexture* texture = list->AddTexture(file.data, &factory, nullptr, file.size) ? list->GetTexture(0) : nullptr;
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return fail("not a readable DDS image");
    texture->m_dataSize = file.size;
    texture->m_volumeAllowed = 1;
    // Size and format come from the bound texture, so this has to follow the check for an empty
    // one.
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);

    if (outHandle)
        *outHandle = handle;
    context.cache.push_back(ModelTextureCacheEntry{name, handle});
    // The node is keyed by the package's spelling, unlike the cache record.
    if (context.nameTable && context.nodeFactory) {
        if (auto* node = static_cast<TextureFileHashNode*>(context.nameTable->CreateNode(context.nodeFactory))) {
            node->handle = handle;
            node->key.Set(entryName);
        }
    }
}
