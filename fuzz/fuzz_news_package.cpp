// libFuzzer target: a news package as the news controller unpacks it: the package opened,
// "notice.json" read into the notice records, the nested "ddsimg.pac" walked and each
// picture handed to the texture maker (without a renderer it makes none, so the pictures'
// bytes reach the DDS header check only), then every notice and node read back and every
// picture looked up.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzHarness.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::VantoMainMenu::Notice;
    game_NoticeDataManager notices;
    game_NoticeTextureProvider textures;
    NoticePackageExtractor extractor;
    extractor.SetNoticeReader([&](std::string_view text) { return notices.LoadNoticeJson(text); });
    extractor.SetImageReceiver([&](const std::vector<ImageIdentity>& images) { textures.AddImages(images); });
    // The package is read in place: a copy of exactly `size` bytes lets the sanitizers see a
    // read past its end.
    std::vector<uint8_t> bytes(data, data + size);
    extractor.Extract(bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()));
    volatile uint64_t sum = 0;
    for (uint32_t i = 0; i < notices.GetNoticeCount(); ++i) {
        const NoticeEntry* notice = notices.GetNotice(i);
        sum = sum + uint64_t(notice->noticeType) + notice->titleTextId[0] + notice->dateTextId[0];
        for (uint32_t n = 0; n < notice->nodeCount; ++n)
            sum = sum + uint64_t(notice->nodes[n].nodeType) + uint8_t(notice->nodes[n].textId[0]);
        int32_t handle = 0, index = 0;
        sum = sum + textures.FindImage(notice->imageName, &handle, &index);
    }
    for (const ImageIdentity& image : textures.Images())
        sum = sum + uint8_t(image.name[0]) + image.textureListHandle;
    fuzz_harness::EndInput();
    return 0;
}
