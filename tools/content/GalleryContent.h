#pragma once
// The gallery's part of the test content set, from content/test/src/gallery/gallery.json:
// the two list packages of 96-byte item records, a picture package per picture item (one
// to five patterns), the image set "gr_gallery" (tab plates, cursor, category bar, scroll
// bar and a thumbnail per item), the scene's image archive, the three-file text package of
// every language and a pattern clip per movie item.
//
// Item record (little-endian): name[64] (NUL-terminated, the rest zero), kind, reserved
// (68: the tools write 0), price, pan x, pan y, zoom base, reserved (88: 0), flag id.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

struct GalleryItemRecord {
    std::string name;   // at most 63 bytes
    int32_t kind = 0;
    int32_t price = 0;
    int32_t panX = 0;
    int32_t panY = 0;
    uint32_t zoomBase = 1000;
    int32_t flagId = 0;
};

// The records one after another, then the end marker "last" when `endMarker`. False (with
// the reason) for a name that does not fit.
bool WriteGalleryItemRecords(const std::vector<GalleryItemRecord>& records, bool endMarker, std::vector<uint8_t>& out,
                             std::string* error);

// Writes under `folder`/gen/gallery (and gen/movie) what content/test/src/gallery/gallery.json
// under `sourceFolder` describes.
bool WriteGallerySources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
