#pragma once
// Fill a texture registry from an archive of images or of palettes, given as a heap id (its
// file-buffer slot) or as a loaded archive. True when the archive opened and every entry
// went in; an archive that is no package fills nothing.
#include <cstdint>

class TextureHandleList;

namespace Scene::Common::ResourceManagement {

bool CreateTextureListFromHeap(TextureHandleList* list, int32_t heapId);
bool CreateTextureListFromPac(TextureHandleList* list, const void* archive, uint32_t size);
bool CreatePaletteListFromHeap(TextureHandleList* list, int32_t heapId);
bool CreatePaletteListFromPac(TextureHandleList* list, const void* archive, uint32_t size);

} // namespace Scene::Common::ResourceManagement
