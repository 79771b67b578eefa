// libFuzzer target: the story stage's object settings ("adv/stageobject/adv_obj_setting.json")
// and placement files ("adv/stageobject/<name>.json") as the stage object manager reads them.
// The input is up to three documents separated by NUL bytes: the settings, read in a buffer of
// exactly their size, then two placements, read from a file buffer slot as their loader
// leaves them, both under one name (the first is the stage). The packs the placements need
// are asked for and the stage is set; no pack is loaded, so no entry becomes an object.
#include "FuzzHarness.h"

#include <cstring>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/AdvStageObjectManager.h"

namespace {

constexpr uint32_t kSlot = 1700;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::Adv;
    const std::vector<std::string> parts = fuzz_harness::SplitAtNul(data, size, 3);
    AdvStageObjectManager objects;
    {
        const auto settings = fuzz_harness::Copy(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
        objects.ReadSettings(reinterpret_cast<const char*>(settings.get()), parts[0].size());
    }
    FileBufferTable& files = FileBufferTable::GetInstance();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        files.Free(kSlot);
        if (!parts[i].empty()) {
            files.Alloc(kSlot, int32_t(parts[i].size()));
            std::memcpy(files.GetBuffer(kSlot), parts[i].data(), parts[i].size());
        }
        objects.AddPlacement("stage", int32_t(kSlot));
    }
    files.Free(kSlot);
    std::vector<AdvStageObjectSetting> models, sprites;
    objects.GetNeededModels(&models);
    objects.GetNeededSprites(&sprites);
    objects.SetStage("stage");
    uint64_t sum = models.size() + sprites.size() + objects.GetObjects().size() + objects.IsPlacementLoaded("stage");
    for (const AdvStagePlacement& p : objects.GetPlacements())
        for (const AdvStagePlacementEntry& e : p.entries)
            sum += std::strlen(e.name) + std::strlen(e.resource) + e.visible + uint64_t(e.position[0] != 0.0f);
    for (const AdvStageObject2DSetting& s : objects.Get2DSettings())
        sum += s.params.renderFlags + std::strlen(s.jsonFile);
    objects.Release();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
