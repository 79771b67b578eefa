// The CPU side of a frame of 10,000 sprites in 100 layers: pushed through the render
// command buffer, executed into render-stream nodes, drawn layer by layer into the
// recording device (no GPU work, no pixels) and presented; it stays under 4 ms on one core.
// Frame pacing is taken out of the measurement with a fake clock. docs/renderer.md ("Frame
// cost") has the numbers.
#include "SpriteFrame.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace sprite_frame;

void BM_TenThousandSpritesInAHundredLayers(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("the renderer could not start on the recording device");
        return;
    }
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(scene.renderer->GetDevice());
    QX_CRenderController controller(scene.renderer);
    for (auto _ : state) {
        scene.PushSprites();
        controller.Update();
        state.PauseTiming();
        if (recorder)
            recorder->ClearLog();
        state.ResumeTiming();
    }
    state.counters["sprites"] = kSprites;
    state.counters["nodes"] = scene.renderer->GetUsedNodeCount();
}
BENCHMARK(BM_TenThousandSpritesInAHundredLayers)->Unit(benchmark::kMillisecond);

// The same frame up to the render streams: commands pushed and executed into nodes in
// their layers, without drawing (the part of the frame the renderer itself spends).
void BM_TenThousandSpritesIntoStreams(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("the renderer could not start on the recording device");
        return;
    }
    RenderCommandBuffer* commands = RenderCommandBuffer::GetInstance();
    for (auto _ : state) {
        scene.PushSprites();
        scene.renderer->BeginFrame();
        while (commands->HasMore()) {
            uint32_t offset = 0;
            commands->Next(&offset);
            scene.renderer->ExecuteCommand(offset);
        }
        commands->Reset();
        VertexBufferManager::GetInstance()->RewindToMark();
        scene.renderer->ResetStreams();
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_TenThousandSpritesIntoStreams)->Unit(benchmark::kMillisecond);

// The rest of the same frame: from the nodes in their layers to the presented frame (vertex
// upload, the layers drawn into the recording device, the stretch and present).
void BM_TenThousandSpritesFromStreamsToDevice(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("the renderer could not start on the recording device");
        return;
    }
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(scene.renderer->GetDevice());
    RenderCommandBuffer* commands = RenderCommandBuffer::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        scene.PushSprites();
        scene.renderer->BeginFrame();
        while (commands->HasMore()) {
            uint32_t offset = 0;
            commands->Next(&offset);
            scene.renderer->ExecuteCommand(offset);
        }
        state.ResumeTiming();
        scene.renderer->EndFrame();
        state.PauseTiming();
        commands->Reset();
        VertexBufferManager::GetInstance()->RewindToMark();
        if (recorder)
            recorder->ClearLog();
        state.ResumeTiming();
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_TenThousandSpritesFromStreamsToDevice)->Unit(benchmark::kMillisecond);

// The same sprites as 100 sprite lists (one per layer), the way text and batched UI
// reach the renderer.
void BM_TenThousandSpritesAsLists(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("the renderer could not start on the recording device");
        return;
    }
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(scene.renderer->GetDevice());
    QX_CRenderController controller(scene.renderer);
    std::vector<RC_SpriteListVertex> vertices(4 * kSprites / kLayers);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float x = static_cast<float>((i / 4 * 19) % 1900), y = static_cast<float>((i / 4 * 11) % 1060);
        vertices[i] = {x + ((i & 1) ? 20.0f : 0.0f), y + ((i & 2) ? 20.0f : 0.0f), (i & 1) ? 1.0f : 0.0f,
                       (i & 2) ? -1.0f : 0.0f, 0xFFFFFFFFu, 0};
    }
    for (auto _ : state) {
        for (int layer = 0; layer < kLayers; ++layer) {
            SpriteListRequest q;
            q.texture = &scene.texture;
            q.vertices = vertices.data();
            q.vertexCount = static_cast<uint32_t>(vertices.size());
            q.layer = static_cast<uint32_t>(layer);
            DrawSpriteList(q);
        }
        controller.Update();
        state.PauseTiming();
        if (recorder)
            recorder->ClearLog();
        state.ResumeTiming();
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_TenThousandSpritesAsLists)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
