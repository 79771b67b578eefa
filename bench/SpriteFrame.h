#pragma once
// The renderer's reference frame for the benchmarks: 10,000 sprites in 100 layers on the
// recording device (no GPU work, no pixels) with a fake clock, so that other frame costs
// can be set against it in the same run.
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "platform/Clock.h"
#include "platform/gpu/Gpu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <utility>

namespace sprite_frame {

constexpr int kSprites = 10000;
constexpr int kLayers = 100;

class Image32 : public QX_CTexture {
public:
    int Bind(const void*) override { return 1; }
    int Decode(void* dst, int32_t w, int32_t h, int32_t pitch, uint32_t) override
    {
        for (int32_t y = 0; y < h; ++y)
            std::memset(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch, 0xFF, static_cast<size_t>(w) * 4);
        return 1;
    }
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return 32; }
    int32_t GetWidth() const override { return 32; }
    int32_t GetHeight() const override { return 32; }
    int IsVolume() const override { return 0; }
};

class ImageFactory : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override { return new Image32; }
};

struct Scene {
    plat::FakeClock clock{0, 50};
    QXDX_CRenderer* renderer = nullptr;
    int32_t texture = -1;

    // `quads`: the most quads one frame of the run pushes (the vertex and index buffers are
    // sized for them); `textureLists`: the room of the texture list table.
    // Start, or the benchmark skipped with the reason: every comparison with the sprite
    // frame begins so.
    bool StartOrSkip(benchmark::State& state, int quads = kSprites, int textureLists = 16)
    {
        if (Start(quads, textureLists))
            return true;
        state.SkipWithError("the renderer could not start on the recording device");
        return false;
    }

    bool Start(int quads = kSprites, int textureLists = 16)
    {
        plat::SetClock(&clock);
        QXDX_CRenderer::SetDeviceBackend(plat::gpu::Backend::Recording);
        renderer = QXDX_CRenderer::GetInstance();
        RendererSettings s;
        s.fullScreenWidth = 1920;
        s.fullScreenHeight = 1080;
        if (!renderer->InitRenderer(s))
            return false;
        // The benchmarks draw the same frame again and again to measure its drawing: none of
        // them may rest as an idle screen would.
        renderer->SetIdleFramesRest(false);
        // Room for one node per sprite and two allocation records per sprite.
        renderer->InitStreams(kSprites + 100, 295);
        RenderCommandBuffer::GetInstance()->Init(quads > kSprites ? 16u << 20 : 4u << 20);
        const int32_t sizes[10] = {2 * kSprites + 100, 1000, 6 * quads + 100, 4000, 1000, 100,
                                   4 * quads + 100, 30, 1000, 1000};
        renderer->CreateVertexBuffers(sizes);
        TextureListManager::GetInstance()->Init(textureLists);
        CameraManager::GetInstance()->Init(2);
        renderer->RegisterEngineShaders(69);
        renderer->CreateCameras();
        QXDX_CStaticTextureListFactory lists;
        TextureListManager::GetInstance()->AddItem(&lists, &texture);
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(texture);
        list->Alloc(1);
        ImageFactory images;
        list->AddTexture(nullptr, &images, nullptr);
        list->Create(32, 32, 32, 1);
        list->Upload(0, 0);
        // The recording device keeps no log and leaves the pixels to the GPU it stands for:
        // only the frame's own CPU work is measured.
        if (plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(renderer->GetDevice())) {
            recorder->SetLogging(false);
            recorder->SetPixelContents(false);
        }
        return true;
    }

    void PushSprites()
    {
        const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        for (int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>((i * 37) % 1900), y = static_cast<float>((i * 53) % 1060);
            const float corners[8] = {x, y, x + 20, y, x, y + 20, x + 20, y + 20};
            DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, static_cast<float>(i % 7), 0xFFFFFFFFu, 0,
                             static_cast<uint32_t>(i & 1), QX_SPRITE_Z_ZERO, static_cast<uint32_t>(i % kLayers), corners,
                             uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
        }
    }

    ~Scene()
    {
        QXDX_CRenderer::GetInstance()->Terminate();
        plat::SetClock(nullptr);
    }
};

// Images go to static and dynamic texture lists of the recording device, as in the game,
// while it lives.
struct DeviceTextureLists {
    QXDX_CStaticTextureListFactory staticLists;
    QXDX_CDynamicTextureListFactory dynamicLists;
    DeviceTextureLists()
    {
        SetTextureListFactory(kTextureListStatic, &staticLists);
        SetTextureListFactory(kTextureListDynamic, &dynamicLists);
    }
    ~DeviceTextureLists()
    {
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
    }
    DeviceTextureLists(const DeviceTextureLists&) = delete;
    DeviceTextureLists& operator=(const DeviceTextureLists&) = delete;
};

// Each iteration pushes the sprite frame, runs `prepare` untimed, then runs `work`, timing
// the sprite frame and the work in the same run, and reports their mean times
// ("sprite_frame_us" and `workCounter`) and the work's share of the sprite frame
// (`ratioCounter`). `work` submits its own draws if it has any.
template <class Prepare, class Work>
void MeasureAgainstSpriteFrameAfter(benchmark::State& state, Scene& sprites, QX_CRenderController& controller,
                                    Prepare&& prepare, Work&& work, const char* workCounter, const char* ratioCounter)
{
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(sprites.renderer->GetDevice());
    using Clock = std::chrono::steady_clock;
    Clock::duration spriteTime{}, workTime{};
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        sprites.PushSprites();
        controller.Update();
        prepare();
        const Clock::time_point b = Clock::now();
        work();
        const Clock::time_point c = Clock::now();
        spriteTime += b - a;
        workTime += c - b;
        if (recorder)
            recorder->ClearLog();
    }
    const double n = double(state.iterations() ? state.iterations() : 1);
    state.counters["sprite_frame_us"] = std::chrono::duration<double, std::micro>(spriteTime).count() / n;
    state.counters[workCounter] = std::chrono::duration<double, std::micro>(workTime).count() / n;
    state.counters[ratioCounter] = spriteTime.count() ? double(workTime.count()) / double(spriteTime.count()) : 0.0;
}

// The device's draws of one run of `frame` (the log kept for it alone): the check, beside the
// timing, that a measured frame draws at all.
template <class Frame>
size_t DrawsOfOneFrame(Scene& sprites, Frame&& frame)
{
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(sprites.renderer->GetDevice());
    if (recorder) {
        recorder->SetLogging(true);
        recorder->ClearLog();
    }
    frame();
    const size_t draws = recorder ? recorder->Draws().size() : 0;
    if (recorder) {
        recorder->ClearLog();
        recorder->SetLogging(false);
    }
    return draws;
}

// The same with nothing to prepare.
template <class Work>
void MeasureAgainstSpriteFrame(benchmark::State& state, Scene& sprites, QX_CRenderController& controller,
                               Work&& work, const char* workCounter, const char* ratioCounter)
{
    MeasureAgainstSpriteFrameAfter(state, sprites, controller, [] {}, std::forward<Work>(work), workCounter,
                                   ratioCounter);
}

} // namespace sprite_frame
