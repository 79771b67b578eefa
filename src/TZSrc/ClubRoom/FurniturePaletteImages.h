#pragma once
// The furniture's pictures as the club room, the room match and the shop load them: an
// archive holding "palimg_fhd_hds.pac" (the 8-bit images) and "paldata_fhd_hds.pac" (for
// each image a palette of the same name, ".hpl" for its extension). Every image becomes a
// list of its own, coloured by a list holding its palette, and is registered in the scene's
// texture table under its name with the palette list beside it.
#include <cstddef>
#include <cstdint>

// The number of images registered. An image without its palette, or one that does not
// decode, is skipped (counted on stderr once for the archive); an archive that is no
// package, or lacks either inner package, registers nothing and is reported.
int32_t RegisterFurniturePaletteImages(const void* bytes, size_t size, const char* archiveName);
