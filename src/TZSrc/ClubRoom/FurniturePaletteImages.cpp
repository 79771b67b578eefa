/*
 * Registers the images of a furniture archive as textures, each with its own palette. The archive
 * holds one package of images and one of palettes, and both must open before anything is
 * registered. Images are then matched to palettes by name, and those that fail are skipped and
 * counted. The result is the number registered, so 0 can also mean that a package did not open.
 */
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"

#include <cstdio>
#include <string>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

namespace rm = Scene::Common::ResourceManagement;

int32_t RegisterFurniturePaletteImages(const void* bytes, size_t size, const char* archiveName)
{
    QX_CPackage archive, images, palettes;
    std::string why;
    if (bytes == nullptr || !archive.Open(bytes, size, archiveName, &why)) {
        std::fprintf(stderr, "club room: %s is no package (%s)\n", archiveName, why.c_str());
        return 0;
    }
    for (const char* inner : {"palimg_fhd_hds.pac", "paldata_fhd_hds.pac"}) {
        // The fourth letter tells the two names apart: "palimg" has an i there, "paldata" a d.
        QX_CPackage& out = inner[3] == 'i' ? images : palettes;
        if (rm::OpenPackageEntry(archive, inner, &out, &why) != rm::EntryOpen::kOpened) {
            std::fprintf(stderr, "club room: %s has no %s %s\n", archiveName, inner, why.c_str());
            return 0;
        }
    }
    int32_t registered = 0, skipped = 0;
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const char* name = images.GetFileName(i);
        if (name == nullptr) {
            ++skipped;
            continue;
        }
        const std::string entry = name;
        // The name up to its first dot picks the palette: "chair.hip" looks for "chair.hpl".
        const std::string paletteName = entry.substr(0, entry.find('.')) + ".hpl";
        const QX_CPackage::SearchResult palette = palettes.SearchFile(paletteName.c_str());
        const int32_t paletteList =
            palette.found ? TextureHandleList::CreatePaletteList(paletteName.c_str(), palettes.GetFileData(palette.index),
                                                                 palettes.GetFileSize(palette.index))
                          : -1;
        // Without a palette the picture is not even created, so one test below covers both
        // failures.
        const int32_t imageList =
            paletteList < 0 ? -1 : rm::CreateStaticImageList(name, images.GetFileData(i), images.GetFileSize(i), false, 0);
        if (imageList < 0) {
            ++skipped;
            continue;
        }
        GAME_CETCManager::GetInstance().RegistTexture(name, imageList, 0, paletteList, 0);
        ++registered;
    }
    if (skipped != 0)
        std::fprintf(stderr, "club room: %s: %d images without their palette or picture skipped\n", archiveName,
                     skipped);
    return registered;
}
