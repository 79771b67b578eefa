// libFuzzer target: the menu header's image list ("ui/ui_headerimage_database_<language>.json",
// {"ImageList": [{"Name", "PaddingL", "PaddingR"}]}) as the menu screens hand it to the
// header bar, then each listed name found again and pushed onto the breadcrumb, as far as
// its pool reaches, and popped off again.
#include "FuzzHarness.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TZSrc/UI/game_MenuHeader.h"

using namespace Scene::Common::UI;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    // The names the document lists, as it spells them (at most a few dozen).
    std::vector<std::string> names;
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_object() && document.contains("ImageList") && document["ImageList"].is_array())
        for (const nlohmann::json& image : document["ImageList"])
            if (image.is_object() && image.contains("Name") && image["Name"].is_string() && names.size() < 32)
                names.push_back(image["Name"].get<std::string>() + ".hip");
    names.emplace_back();
    game_MenuHeader header;
    header.Setup(names.front().c_str(), bytes.get(), size, "ui_headerimage_database_eng.json");
    uint64_t sum = uint32_t(header.GetImageListCount());
    for (const std::string& name : names) {
        if (const game_MenuHeader::ImageEntry* entry = header.FindImageEntry(name.c_str()))
            sum += uint32_t(entry->paddingL) + uint32_t(entry->paddingR) + uint8_t(entry->name[0]);
        sum += header.PushImage(name.c_str());
        header.Update();
    }
    for (int32_t i = 0; i < header.GetSpriteCount(); ++i)
        sum += header.IsSeparator(i) + (header.GetSprite(i) != nullptr);
    while (header.GetDepth() > 0)
        header.PopImage();
    header.Release();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
