// libFuzzer target: a sprite animation document (the flip-book animations of 2D scene
// objects, an array of {"Name", "Loop", "Next", "AnimData": [{"Image", "Frame"}]} under a
// root key, "ObjList" as the stage objects' "<object>_anim.json" hold them) as the list
// loads it, then each animation found again by name and played through a few hundred
// steps, following "Next" from one animation to the following.
#include "FuzzHarness.h"

#include "TZSrc/Scene/Animation/SpriteAnimation.h"

using namespace Scene::Common::Animation;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

// Shows each frame for its "Frame" count, at most a few dozen steps.
class Frames final : public ISpriteAnimationProcesser {
public:
    Frames(SpriteAnimationPlayer& player, const SpriteAnimationList& list) : m_player(player), m_list(list) {}
    int32_t ProcessFrame(const SpriteAnimationFrame& frame, int32_t counter) override
    {
        sum += uint8_t(frame.image[0]);
        return counter >= frame.frameCount || counter >= 40 ? 1 : 0;
    }
    bool PlayNext(const char* name) override
    {
        const SpriteAnimationData* next = m_list.FindByName(name);
        m_player.Play(next);
        return next != nullptr;
    }
    uint64_t sum = 0;

private:
    SpriteAnimationPlayer& m_player;
    const SpriteAnimationList& m_list;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    SpriteAnimationList list;
    uint64_t sum = list.Load(bytes.get(), size, "ObjList", "fuzz_sprite_anim.json");
    SpriteAnimationPlayer player;
    Frames frames(player, list);
    player.SetProcessor(&frames);
    for (size_t i = 0; i < list.Count() && i < 16; ++i) {
        const SpriteAnimationData* animation = list.GetAt(i);
        sum += list.FindByName(animation->name) != nullptr;
        player.Play(animation);
        if (animation->next[0])
            player.SetNext(list.FindByName(animation->next));
        for (int32_t step = 0; step < 300; ++step)
            sum += player.Update() + player.GetFrameIndex();
        player.Clear();
    }
    player.SetProcessor(nullptr);
    fuzz_harness::Sink(sum + frames.sum);
    fuzz_harness::EndInput();
    return 0;
}
