// libFuzzer target: a cell animation document ("UIAnimationList", the guide character's face)
// as the UI animation manager loads it, then played: every animation started by name on its
// slots and stepped through a few hundred frames, following holds, loops and destinations.
#include "FuzzHarness.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TZSrc/UI/game_UIAnimationManager.h"

using namespace Scene::Common::UI;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    game_UIAnimationManager manager(3);
    manager.Load(bytes.get(), size, "fuzz_anim.json");
    uint64_t sum = manager.GetAnimationCount();
    // The names to play, as the document spells them (the first animation of a name plays).
    std::vector<std::string> names;
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_object() && document.contains("UIAnimationList") && document["UIAnimationList"].is_array())
        for (const nlohmann::json& animation : document["UIAnimationList"])
            if (animation.is_object() && animation.contains("Name") && animation["Name"].is_string() && names.size() < 16)
                names.push_back(animation["Name"].get<std::string>());
    names.emplace_back();
    for (size_t n = 0; n < names.size(); ++n) {
        UICelPlayer* player = manager.GetSlot(int32_t(n % 3));
        player->Play(names[n].c_str());
        for (int32_t frame = 0; frame < 200; ++frame) {
            manager.Update();
            for (int32_t slot = -1; slot <= manager.GetSlotCount(); ++slot)
                if (UICelPlayer* each = manager.GetSlot(slot); each && each->GetImageName())
                    sum += uint8_t(each->GetImageName()[0]);
        }
    }
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
