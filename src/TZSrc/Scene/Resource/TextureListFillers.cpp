/*
 * Turns a package of images or palettes into entries of a texture registry. The four public
 * functions differ in where the bytes come from, a file-buffer slot or memory given by the caller,
 * and in which filler they run. Each checks the list, opens the package and only then fills, so a
 * package that fails to open leaves the list untouched.
 */
#include "TZSrc/Scene/Resource/TextureListFillers.h"

#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Common::ResourceManagement {

namespace {

// Refuses a negative id before the cast to unsigned could turn it into a huge slot number, and a
// slot with no buffer or no bytes.
bool OpenSlot(int32_t heapId, QX_CPackage* out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (heapId < 0 || !buffers.GetBuffer(uint32_t(heapId)) || buffers.GetSize(uint32_t(heapId)) <= 0)
        return false;
    return out->Open(buffers.GetBuffer(uint32_t(heapId)), size_t(buffers.GetSize(uint32_t(heapId))), "texture archive",
                     nullptr);
}

bool FillImages(TextureHandleList* list, const QX_CPackage& pac)
{
    bool all = true;
    list->ClearNames();
    list->InitTextureList(int32_t(pac.GetFileNum()), 0);
    for (uint32_t i = 0; i < pac.GetFileNum(); ++i) {
        const char* name = pac.GetFileName(i);
        const QX_ReadingScope place(name ? name : "entry " + std::to_string(i));
        // The add stands before the old value of all, so a failed entry does not stop later ones:
        // with entry 0 bad and entry 1 good, entry 1 still goes in and the result is false. An
        // entry without a name is skipped and counts as a failure.
        all = name && list->AddTexture(name, pac.GetFileData(i), pac.GetFileSize(i), 0) && all;
    }
    // Runs even when entries failed, so the list is completed with those that went in.
    list->Finalize();
    return all;
}

bool FillPalettes(TextureHandleList* list, const QX_CPackage& pac)
{
    bool all = true;
    list->InitPaletteList(int32_t(pac.GetFileNum()));
    for (uint32_t i = 0; i < pac.GetFileNum(); ++i) {
        const char* name = pac.GetFileName(i);
        const QX_ReadingScope place(name ? name : "entry " + std::to_string(i));
        // As in FillImages, the add comes first so that one failure does not skip the remaining
        // palettes.
        all = name && list->AddPalette(name, pac.GetFileData(i), pac.GetFileSize(i), 1) && all;
    }
    list->CreateTextures();
    return all;
}

} // namespace

bool CreateTextureListFromHeap(TextureHandleList* list, int32_t heapId)
{
    QX_CPackage pac;
    // Lives until the return expression is done, so the scopes opened per entry nest inside the
    // slot's.
    const QX_ReadingScope place(FileBufferTable::GetInstance().DescribeSource(uint32_t(heapId)));
    return list && OpenSlot(heapId, &pac) && FillImages(list, pac);
}

bool CreateTextureListFromPac(TextureHandleList* list, const void* archive, uint32_t size)
{
    QX_CPackage pac;
    return list && archive && pac.Open(archive, size, "texture archive", nullptr) && FillImages(list, pac);
}

bool CreatePaletteListFromHeap(TextureHandleList* list, int32_t heapId)
{
    QX_CPackage pac;
    const QX_ReadingScope place(FileBufferTable::GetInstance().DescribeSource(uint32_t(heapId)));
    return list && OpenSlot(heapId, &pac) && FillPalettes(list, pac);
}

bool CreatePaletteListFromPac(TextureHandleList* list, const void* archive, uint32_t size)
{
    QX_CPackage pac;
    return list && archive && pac.Open(archive, size, "palette archive", nullptr) && FillPalettes(list, pac);
}

} // namespace Scene::Common::ResourceManagement
