// The scene-object frame: 768 objects (48 roots with 15 attached children each) running
// move, fade and wait scripts, stepped and transformed by the scene-object manager, set
// against the renderer's 10,000-sprite frame in the same run. Targets: the step costs at
// most a tenth of the sprite frame and allocates nothing per frame ("allocs_per_frame");
// drawing the 768 objects, four layout parts and one text each, into the recording device
// costs at most half of it ("draw_ratio").
#include "SpriteFrame.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "formats2d/JonWriter.h"
#include "QXLib/Text/FontManager.h"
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
constexpr int32_t kMoveX = 72, kFadeAlpha255 = 95, kWait = 13, kSetLabel = 17, kGotoLabel = 18, kSetLayout = 14,
                  kSetText = 30;

struct Objects {
    std::vector<uint8_t> script;
    std::vector<uint8_t> layout;
    int32_t texture;
    GAME_CETCObjectBase body;

    explicit Objects(int32_t image = -1) : texture(image)
    {
        scene_tools::Script s;
        const std::vector<scene_tools::ScriptCommand> loop = {
            Command(kSetLabel, {0}),          Command(kMoveX, {0, 200, 30}), Command(kFadeAlpha255, {255, 64, 30}),
            Command(kWait, {30}),             Command(kMoveX, {200, 0, 30}), Command(kFadeAlpha255, {64, 255, 30}),
            Command(kWait, {30}),             Command(kGotoLabel, {0})};
        std::vector<scene_tools::ScriptCommand> drawn = {Command(kSetLayout, {0}), Command(kSetText, {0})};
        drawn.insert(drawn.end(), loop.begin(), loop.end());
        s.entries.push_back({"Root", drawn});
        s.entries.push_back({"Child", drawn});
        s.strings.push_back("Fl");
        script = scene_tools::WriteScript(s);
        GetGameState()->sceneId = kSceneUITest;
        RegisterScene(kSceneUITest, nullptr, &body);
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        m.GetScriptTable(0).SetData(script.data(), uint32_t(script.size()));
        // One layout of four parts on the image "bench.png".
        formats2d_tools::JonLayout parts;
        parts.names = {"bench.png"};
        for (int32_t i = 0; i < 4; ++i) {
            formats2d_tools::JonPart p;
            p.source[2] = p.source[3] = 16.0f;
            p.destination[0] = float(i * 16);
            p.destination[2] = p.destination[3] = 16.0f;
            parts.parts.push_back(p);
        }
        formats2d_tools::WriteJon(parts, layout, nullptr);
        m.RegistCollision(layout.data(), uint32_t(layout.size()), 0);
        m.RegistTexture("bench.hip", texture, 0, -1, 0);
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
    if (!sprites.StartOrSkip(state))
        return;
    QX_CRenderController controller(sprites.renderer);
    Objects objects;
    sprite_frame::MeasureAgainstSpriteFrame(
        state, sprites, controller, [&] {
            objects.Frame();
        },
        "objects_us", "ratio");
}
BENCHMARK(BM_SceneObjectsAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

// The objects' draw against the sprite frame, both through the recording device in one
// run: every object's four parts and its text go to the renderer ("draw_ratio", target
// <= 0.5).
void BM_SceneObjectDrawAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    FontManager::GetInstance()->Init(1024, 4);
    QX_CRenderController controller(sprites.renderer);
    Objects objects(sprites.texture);
    objects.Frame();
    sprite_frame::MeasureAgainstSpriteFrame(
        state, sprites, controller, [&] {
            GAME_CETCManager::GetInstance().DrawObjects(0);
            controller.Update();
            FontManager::GetInstance()->ClearText();
        },
        "draw_us", "draw_ratio");
}
BENCHMARK(BM_SceneObjectDrawAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
