/*
 * Opens packages nested in an archive and turns single images into static texture lists.
 * OpenPackageEntry finds an entry by name and passes its index to OpenPackageEntryAt, which checks
 * and opens it. CreateStaticImageList goes from a list slot through decoding to upload, and gives
 * out the handle only if each step that can fail has succeeded.
 */
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Common::ResourceManagement {

EntryOpen OpenPackageEntry(const QX_CPackage& outer, const char* entry, QX_CPackage* inner, std::string* why)
{
    const QX_CPackage::SearchResult found = outer.SearchFile(entry);
    if (!found.found)
        return EntryOpen::kAbsent;
    // The name was found, so a failure from here on means a broken entry, not an absent one.
    return OpenPackageEntryAt(outer, found.index, inner, why) ? EntryOpen::kOpened : EntryOpen::kBroken;
}

bool OpenPackageEntryAt(const QX_CPackage& outer, uint32_t index, QX_CPackage* inner, std::string* why)
{
    const uint8_t* data = outer.GetFileData(index);
    if (!data) {
        if (why)
            *why = "no entry " + std::to_string(index);
        return false;
    }
    const char* name = outer.GetFileName(index);
    // An entry without a name is opened under a placeholder, so no null name reaches Open.
    return inner->Open(data, outer.GetFileSize(index), name ? name : "(unnamed)", why);
}

int32_t CreateStaticImageList(const char* name, const uint8_t* data, uint32_t size, bool dds, int32_t highResolution)
{
    QX_CTextureListFactory* listFactory = GetTextureListFactory(kTextureListStatic);
    TextureListManager* table = TextureListManager::GetInstance();
    int32_t handle = -1;
    if (!name || !listFactory || !table->AddItem(listFactory, &handle))
        return -1;
    QX_CTextureList* list = table->GetTextureList(handle);
    if (!list || !list->Alloc(1))
        return -1;
    QX_CTextureFactory_DDS ddsFactory;
    QX_CTextureFactory_HIP hipFactory;
    // Both factories live on the stack and dds picks the one used; the casts to the concrete
    // texture type further down rely on that same flag.
    QX_CTextureFactory* factory = dds ? static_cast<QX_CTextureFactory*>(&ddsFactory) : &hipFactory;
    // The image's own reports name it (the walker's scope names its archive).
    const QX_ReadingScope place(name);
    if (!list->AddTexture(data, factory, nullptr, size))
        return -1;
    QX_CTexture* texture = list->GetTexture(0);
    // AddTexture can succeed for an image that did not bind, so this is checked separately before
    // its size and format are used.
    const bool bound = dds ? static_cast<QX_CTexture_DDS*>(texture)->IsBound()
                           : static_cast<QX_CTexture_HIP*>(texture)->IsBound();
    if (!bound)
        return -1;
    // The list takes its size and format from the image itself, so this has to follow the
    // decoding.
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);
    list->SetHighResolution(highResolution);
    return handle;
}

} // namespace Scene::Common::ResourceManagement
