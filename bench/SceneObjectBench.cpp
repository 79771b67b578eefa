// The scene-object frame: 768 objects (48 roots with 15 attached children each) running
// move, fade and wait scripts, stepped and transformed by the scene-object manager, set
// against the renderer's 10,000-sprite frame in the same run. The target: the objects cost
// at most a tenth of the sprite frame, and allocate nothing per frame ("allocs_per_frame").
//
// Until the value commands are built, the bench's body gives opcodes 72 (MoveX) and 95
// (FadeAlpha255) their velocity form: the per-object work measured is the framework's
// (dispatch, integration, colours, transforms, disposal walk).
#include "SpriteFrame.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptWriter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> g_allocations{0};

} // namespace

// Every allocation of the process is counted (the replaced global operators).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using scene_tools::Command;

constexpr int32_t kRoots = 48, kChildrenPerRoot = 15;
constexpr int32_t kMoveX = 72, kFadeAlpha255 = 95, kWait = 13, kSetLabel = 17, kGotoLabel = 18;

class BenchBody : public GAME_CETCObjectBase {
public:
    int32_t ExecCommand(int32_t opcode, const int32_t* operands) override
    {
        const float frames = float(operands[2] > 0 ? operands[2] : 1);
        if (opcode == kMoveX) {
            current->position[0] = float(operands[0]);
            current->positionVelocity[0] = float(operands[1] - operands[0]) / frames;
            return 1;
        }
        if (opcode == kFadeAlpha255) {
            current->alpha = float(operands[0]) / 255.0f;
            current->alphaVelocity = float(operands[1] - operands[0]) / 255.0f / frames;
            return 1;
        }
        return GAME_CETCObjectBase::ExecCommand(opcode, operands);
    }
};

struct Objects {
    std::vector<uint8_t> script;
    BenchBody body;

    Objects()
    {
        scene_tools::Script s;
        const std::vector<scene_tools::ScriptCommand> loop = {
            Command(kSetLabel, {0}),          Command(kMoveX, {0, 200, 30}), Command(kFadeAlpha255, {255, 64, 30}),
            Command(kWait, {30}),             Command(kMoveX, {200, 0, 30}), Command(kFadeAlpha255, {64, 255, 30}),
            Command(kWait, {30}),             Command(kGotoLabel, {0})};
        s.entries.push_back({"Root", loop});
        s.entries.push_back({"Child", loop});
        script = scene_tools::WriteScript(s);
        GetGameState()->sceneId = kSceneUITest;
        RegisterScene(kSceneUITest, nullptr, &body);
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        m.GetScriptTable(0).SetData(script.data(), uint32_t(script.size()));
        for (int32_t r = 0; r < kRoots; ++r) {
            GAME_CETCObjParam* root = m.CreateObjectByID(0, 0, 0);
            root->position[1] = float(r * 20);
            root->pivot[0] = root->pivot[1] = 8.0f;
            for (int32_t c = 0; c < kChildrenPerRoot; ++c) {
                GAME_CETCObjParam* child = root->CreateChildByID(1);
                child->flags |= GAME_CETCObjParam::kFlagAttachToParent | GAME_CETCObjParam::kFlagInheritAlpha |
                                GAME_CETCObjParam::kFlagInheritColor;
                child->position[1] = float(c * 4);
                child->rotationZ = float(c * 10);
                child->rotationZVelocity = 1.0f;
                child->colorParamVelocity = 0.01f;
            }
        }
    }
    ~Objects()
    {
        GAME_CETCManager::GetInstance().Clear();
        ResetSceneRegistry();
    }
    void Frame() { GAME_CETCManager::GetInstance().UpdateObjects(0); }
};

void BM_SceneObjects768(benchmark::State& state)
{
    Objects objects;
    objects.Frame();
    const uint64_t before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        objects.Frame();
        ++frames;
    }
    state.counters["objects"] = double(GAME_CETCManager::GetInstance().GetLiveList(0).GetCount());
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_SceneObjects768)->Unit(benchmark::kMicrosecond);

// Both frames in one run: the objects' share of the sprite frame ("ratio", target <= 0.1).
void BM_SceneObjectsAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.Start()) {
        state.SkipWithError("the renderer could not start on the recording device");
        return;
    }
    plat::gpu::Recorder* recorder = plat::gpu::GetRecorder(sprites.renderer->GetDevice());
    QX_CRenderController controller(sprites.renderer);
    Objects objects;
    using Clock = std::chrono::steady_clock;
    Clock::duration spriteTime{}, objectTime{};
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        sprites.PushSprites();
        controller.Update();
        const Clock::time_point b = Clock::now();
        objects.Frame();
        const Clock::time_point c = Clock::now();
        spriteTime += b - a;
        objectTime += c - b;
        if (recorder)
            recorder->ClearLog();
    }
    const double n = double(state.iterations() ? state.iterations() : 1);
    state.counters["sprite_frame_us"] = std::chrono::duration<double, std::micro>(spriteTime).count() / n;
    state.counters["objects_us"] = std::chrono::duration<double, std::micro>(objectTime).count() / n;
    state.counters["ratio"] = spriteTime.count() ? double(objectTime.count()) / double(spriteTime.count()) : 0.0;
}
BENCHMARK(BM_SceneObjectsAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
