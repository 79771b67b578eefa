// The story's pictures: 64 pooled objects (63 sprites and the bloom), every channel of each
// animated (a base tween and an effect wave on all 32), a filter cross-fade and the bloom,
// updated and drawn into the recording device each frame, set against the renderer's
// 10,000-sprite frame in the same run. The targets: the pictures cost at most a tenth of the
// sprite frame ("ratio" <= 0.1) and allocate nothing in a frame ("allocs" 0).
#include "CountedSpriteFrame.h"

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "story/StoryScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Pictures {
    std::vector<uint8_t> script;
    advlib::CAdvEngine* engine = nullptr;
    int64_t frame = 0;

    bool Start(int32_t texture)
    {
        std::vector<std::vector<story_tool::ScriptCommand>> files;
        std::string error;
        if (!story_tool::ParseStorySources({{"bench.fss", "scene EntryMain\nwait_key\nend\n"}}, files, error))
            return false;
        script = story_tool::WriteStoryScript(files[0]);
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
        advlib::AdvStartRecord record;
        record.files.push_back({script.data(), script.size(), "bench"});
        record.entryLabel = "EntryMain";
        if (!engine->Start(record))
            return false;
        engine->Reset(nullptr);
        engine->RegisterImage(texture, -1, "picture");
        advlib::CAdvObjectList& list = *engine->GetObjectList();
        for (int32_t i = 0; i + 1 < advlib::CAdvObjectList::kPoolSize; ++i) {
            advlib::AdvObject* o = list.CreateObject(("sprite" + std::to_string(i)).c_str());
            o->kind = advlib::kObjectSprite2D;
            CopyString32(o->slotA.image, "picture");
            o->slotA.shown = o->slotA.fadeLength = 1;
            if (i % 4 == 0)
                o->flags |= advlib::kObjectForce3D;
        }
        engine->bloomParams[0] = 0.5f;
        engine->bloomParams[1] = 0.5f;
        engine->bloomStrength = 1.0f;
        advlib::AdvObject* bloom = list.CreateObject("bloom");
        bloom->kind = advlib::kObjectPostEffect;
        bloom->subType = advlib::kPostEffectBloom;
        return list.GetActiveCount() == advlib::CAdvObjectList::kPoolSize;
    }

    // Every 60 frames each object's 32 channels start a tween and a wave again, and the
    // filter cross-fades to the next one.
    void Animate()
    {
        if (frame % 60 == 0) {
            const int32_t step = int32_t(frame / 60);
            engine->GetObjectList()->ForEachActive([&](const advlib::AdvObject& constObject) {
                auto& o = const_cast<advlib::AdvObject&>(constObject);
                for (int32_t n = 0; n < advlib::kParamCount; ++n) {
                    o.SetParamByIndex(n, (n * 37 + step * 11) % 900 + 100, 60, n % 3);
                    o.SetParamEffectByIndex(n, "wave", 20, 60, 30, 0, 1);
                }
            });
            engine->GetScreenEffect()->SetFilter(1 + step % 3, 60);
        }
        ++frame;
    }

    void Frame()
    {
        Animate();
        engine->GetObjectList()->Update();
        engine->GetScreenEffect()->StepFilter();
        engine->GetObjectList()->Draw();
        engine->GetScreenEffect()->Draw();
    }

    ~Pictures() { advlib::DestroyAdvEngine(); }
};

void BM_StoryPicturesAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    Pictures pictures;
    if (!pictures.Start(sprites.texture)) {
        state.SkipWithError("the story engine could not start its pictures");
        return;
    }
    QX_CRenderController controller(sprites.renderer);
    // Warm: the first frames make what the later ones reuse.
    for (int i = 0; i < 3; ++i) {
        pictures.Frame();
        controller.Update();
    }
    // The requests of one frame: one a sprite, the bloom's passes and the filter's.
    size_t requests = 0;
    {
        pictures.Frame();
        RenderCommandBuffer* buffer = RenderCommandBuffer::GetInstance();
        uint32_t offset = 0;
        while (const uint8_t* c = buffer->GetCommand(offset)) {
            RC_Header head;
            std::memcpy(&head, c, sizeof head);
            offset += head.size;
            ++requests;
        }
        controller.Update();
    }
    sprite_frame::MeasureWithoutAllocations(
        state, sprites, controller, [&] { pictures.Frame(); }, "pictures_us", "the pictures' frame");
    state.counters["requests"] = double(requests);
}
BENCHMARK(BM_StoryPicturesAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
