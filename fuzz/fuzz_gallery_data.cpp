// libFuzzer target: a gallery list package ("gallery_illust_data.pac", "gallery_movie_data.pac":
// entries of 96-byte item records) as the gallery lays it out. The first byte picks the list
// (bit 0) and the mode word (bits 1-2: the gallery 9, the shop list 10, another shop mode);
// the rest is the package, or, when it opens as none, one entry's bytes. Then every item laid
// out is read back as the browsing reads it.
#include "FuzzHarness.h"

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    GalleryItemList::GetInstance().Allocate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int32_t list = data[0] & 1;
    const int32_t modes[] = {kGalleryModeGallery, kGalleryModeShopList, 12, kGalleryModeGallery};
    const int32_t mode = modes[(data[0] >> 1) & 3];
    const auto bytes = fuzz_harness::Copy(data + 1, size - 1);
    GalleryItemList& items = GalleryItemList::GetInstance();
    items.Allocate();
    std::string error;
    QX_CPackage package;
    if (package.Open(bytes.get(), size - 1, "gallery_illust_data.pac", nullptr))
        items.ReadPackage(list, package, mode, &error);
    else
        items.ReadEntry(list, bytes.get(), uint32_t(size - 1), mode, &error);
    uint64_t sum = error.size();
    for (int32_t l = -1; l <= GalleryItemList::kLists; ++l) {
        const GalleryItem* read = items.GetItems(l);
        for (int32_t i = 0; read != nullptr && i < items.GetCount(l); ++i)
            sum += uint8_t(read[i].name[0]) + uint32_t(read[i].kind) + GalleryKind::IsSpacer(read[i].kind) +
                   read[i].zoomBase;
    }
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
