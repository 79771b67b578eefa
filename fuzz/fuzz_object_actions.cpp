// libFuzzer target: a sprite back object's action lists ("obj_<name>_anim.json") as the stage
// load reads them (the JSON library's errors and the stage's data errors are the boundary's
// to report), then played: every list selected by name and stepped through a few hundred
// frames, visible and hidden, following its loops and NextAction chains.
#include "FuzzHarness.h"

#include <exception>

#include "TZSrc/Stage/ObjectActionList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

class Host final : public ObjectActionHost {
public:
    void ShowActionImage(const ObjectActionEntry& entry) override { sum += uint8_t(entry.name[0]) + entry.frames; }
    void PlayActionEffect(const ObjectActionEntry& entry) override { sum += uint8_t(entry.name[0]); }
    void PlayActionSound(const ObjectActionEntry& entry) override
    {
        const char* name = GetActionSoundName(entry.sound);
        sum += entry.stop + (name ? uint8_t(name[0]) : 0);
    }
    void ResetActionHitState() override { ++sum; }
    void ToggleActionFacing() override { ++sum; }
    void RequestActionDelete() override { ++sum; }
    uint64_t sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    ObjectActionList::Lists lists;
    try {
        ObjectActionList::Load(reinterpret_cast<const char*>(bytes.get()), size, lists);
    } catch (const std::exception& e) {
        fuzz_harness::Sink(e.what()[0]);
        return 0;
    }
    Host host;
    ObjectActionPlayer player;
    player.SetLists(&lists);
    for (size_t i = 0; i < lists.size() && i < 16; ++i) {
        player.SetAction(lists[i]->name, host);
        for (int32_t frame = 0; frame < 300; ++frame) {
            player.Step(frame % 7 != 3, host);
            if (const ObjectActionEntry* entry = player.GetCurrentEntry())
                host.sum += entry->type;
            host.sum += uint32_t(player.GetActionId()) + player.GetLoopCount();
        }
    }
    player.SetAction("normal", host);
    player.SetLists(nullptr);
    player.Step(true, host);
    fuzz_harness::Sink(host.sum);
    return 0;
}
