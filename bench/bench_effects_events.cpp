// The match's effect pool and event-item table through one busy frame into the recording
// device: 128 effects (sprites, bonded beams, screen effects, model effects) updated and
// drawn, and 320 event items (shadows, rings, circles, textured, scrolling and moving
// squares, cylinders) stepped and drawn. Images come from recording texture lists; cameras
// 0 and 1 are plain projections; no model is loaded, so the model draws measure only their
// checks. Every allocation is counted: a frame must make none.
//
// Target: at most 0.8 ms per frame on one core, 0 allocations per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "CountedAllocations.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "support/MatchSpriteCamera.h"
#include "support/MemoryImage.h"

namespace {

constexpr uint32_t kTableBuffer = 160;
// The names must agree with kEffects, which Play is given, and the images with those set up
// through AddImage, where beam stands as beam0 to beam2. What sets the kinds apart is the key
// Bond, ScreenTex or Is3DEffect, with none of them for the plain sprite.
constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "spr", "PaletteID": -1, "AnimData": [
        {"Image": "fx_a", "Frame": 30000, "Rotate": [0, 90], "CentralAxis": "Center"}]},
    {"EffectName": "beam", "PaletteID": -1, "AnimData": [
        {"Image": "beam", "Frame": 30000, "Bond": 1, "Size": {"x": 20000, "y": 0}}]},
    {"EffectName": "scr", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 30000, "ScreenTex": true}]},
    {"EffectName": "mdl", "PaletteID": -1, "Is3DEffect": 1, "AnimData": [{"Image": "tube", "Frame": 30000}]}
  ]
})";
constexpr const char* kEffects[] = {"spr", "beam", "scr", "mdl"};
// Type ids of the event kinds, cycled over the 320 slots.
constexpr int32_t kTypes[] = {0, 1, 8, 21, 22, 29, 38, 55};

void SetCameras(QXDX_CCameraFactory& factory)
{
    CameraManager::GetInstance()->Init(2);
    // For row vectors this scales x by 0.05 and y by 16/9 of that, and maps z to 0.1 z + 0.3 with
    // w kept at 1. The point (-10, 1, 1) lands at about (-0.5, 0.09, 0.4), within the view.
    const float m[16] = {0.05f, 0, 0, 0, 0, 0.05f * 16 / 9, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0.3f, 1};
    for (int i = 0; i < 2; ++i) {
        int32_t handle = -1;
        CameraManager::GetInstance()->AddItem(&factory, &handle);
        if (QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(handle))
            std::copy(m, m + 16, camera->viewProjection);
    }
}

class ListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

// A recording list holding one 32 x 32 image, registered under the name.
int32_t AddImage(TextureHandleList& names, const char* name)
{
    ListFactory lists;
    int32_t handle = -1;
    TextureListManager::GetInstance()->AddItem(&lists, &handle);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    test_support::OneImageFactory image(new test_support::MemoryImage(32, 32, 32));
    list->AddTexture(nullptr, &image, nullptr);
    // The image goes under two names with one handle: the stored form in the names list, which the
    // effect manager is given, and the plain name in GAME_CETCManager.
    char stored[32];
    TextureHandleList::StoredName(stored, name);
    names.AddName(stored, {handle, 0});
    GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    return handle;
}

void BM_EffectsAndEventItems(benchmark::State& state)
{
    RenderCommandBuffer::GetInstance()->Init(0x800000);
    TextureListManager::GetInstance()->Init(64);
    QXDX_CCameraFactory cameraFactory;
    SetCameras(cameraFactory);
    test_support::MatchSpriteCamera camera;

    TextureHandleList names;
    for (const char* name : {"fx_a.hip", "beam0.hip", "beam1.hip", "beam2.hip", "disc.hip"})
        AddImage(names, name);
    names.Finalize();

    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(kTableBuffer, static_cast<int32_t>(std::strlen(kTable)));
    std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, std::strlen(kTable));
    game_EffectManager effects;
    effects.Setup(&names, &camera);
    // Even slots hold spr and scr and pass 0 as the third argument; odd ones hold beam and mdl and
    // pass 1. Every Play has to succeed, since an effect short would make the frame cheaper than
    // the one to be measured.
    for (int32_t i = 0; i < game_EffectManager::kPoolSize; ++i) {
        const float at[3] = {-10.0f + 0.15f * float(i), 1.0f, 1.0f};
        if (effects.Play(kEffects[i % 4], at, i % 2, 0, 0, nullptr, 0, 1.0f, 0, 0) == 0) {
            state.SkipWithError("an effect did not start");
            return;
        }
    }

    game_EventManager events;
    events.SetManagers(nullptr, &camera);
    // One point per slot, kept until the loop is over, so a pointer to it stays valid throughout.
    // Over the 320 slots x runs from -12 to 11.925.
    float points[game_EventManager::kSlots][3];
    for (int32_t i = 0; i < game_EventManager::kSlots; ++i) {
        points[i][0] = -12.0f + 0.075f * float(i);
        points[i][1] = 0.0f;
        points[i][2] = 1.0f + 0.01f * float(i % 10);
        // Type and id together name the item: slot 10 gets kTypes[2], which is 8, and id 1010. No
        // id is used twice. Slots from kAnySlotEnd on are created with the fourth argument false.
        game_EventItemBase* item =
            events.CreateEventItemFor(kTypes[i % 8], 1000 + i, points[i], i < game_EventManager::kAnySlotEnd, 0);
        if (item == nullptr) {
            state.SkipWithError("an event item was refused");
            return;
        }
        item->AttachObject(0, "disc.hip", 0.0f);
        item->SetMoveFlag(1);
        item->SetMoveVelocity(6.0f, 0.0f, 0.0f);
    }

    long allocations = 0;
    for (auto _ : state) {
        // Resetting the command buffer first keeps the draws of one frame from piling up on those
        // of the last. It is timed, but comes before the first reading of the allocation counter.
        RenderCommandBuffer::GetInstance()->Reset();
        const long before = CountedAllocations().load();
        effects.Update();
        // The items made with false are looked up again each frame, ahead of the update, by the
        // type and id they were created with. The result is dropped; the lookup is part of the
        // frame being measured.
        for (int32_t i = game_EventManager::kAnySlotEnd; i < game_EventManager::kSlots; ++i)
            events.FindEventItemFor(kTypes[i % 8], 1000 + i);
        events.Update();
        events.Draw();
        effects.Draw();
        allocations += CountedAllocations().load() - before;
    }
    // This is the sum over all frames, not an average, so a single allocation in any frame fails
    // the run.
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the frame allocated");
    // The managers let go first, then the table, the registered textures and the command buffer
    // they worked with.
    events.Release();
    effects.Release();
    buffers.Free(kTableBuffer);
    GAME_CETCManager::GetInstance().Clear();
    RenderCommandBuffer::GetInstance()->Init(0);
    CameraManager::GetInstance()->Init(2);
}
BENCHMARK(BM_EffectsAndEventItems)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
