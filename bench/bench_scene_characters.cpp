// One frame of a staged scene's 2D cast: 64 2D characters walking a looping action and 128
// looping effects, each updated and drawn into the render command buffer.
//
// Target: under 0.5 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"

namespace {

using namespace Scene::Common;

// A texture with no pixels behind it: its answers are constants and its data arguments go unread,
// so no image decoding enters the setup or the frame.
class Image : public QX_CTexture {
public:
    int Bind(const void*) override { return 1; }
    int Decode(void*, int32_t, int32_t, int32_t, uint32_t) override { return 1; }
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return 32; }
    int32_t GetWidth() const override { return 64; }
    int32_t GetHeight() const override { return 64; }
    int IsVolume() const override { return 0; }
};
class OneImage : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override { return new Image; }
};
class Lists : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

// Registers a texture list holding one Image and returns its handle. The manager makes the list
// through the factory and only hands back a handle, so the list has to be fetched again before it
// is given room for its one texture. Both factories are locals and are gone once the function
// returns.
int32_t AddList()
{
    Lists lists;
    int32_t handle = -1;
    TextureListManager::GetInstance()->AddItem(&lists, &handle);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    OneImage image;
    list->AddTexture(nullptr, &image, nullptr);
    return handle;
}

class Cells : public ResourceManagement::ITextureHandleProvider {
public:
    explicit Cells(int32_t handle) : m_handle(handle) {}
    ResourceManagement::TextureRef GetTextureHandle(const char* name) const override
    {
        // Names ending in "l" resolve to list 0 and all others to the list passed in, at texture
        // 0: "walk0" gives {m_handle, 0}. The length test comes first because an empty name would
        // otherwise index at length minus one, which wraps around.
        return {std::strlen(name) > 0 && name[std::strlen(name) - 1] == 'l' ? 0 : m_handle, 0};
    }
    ResourceManagement::TextureRef GetHandleByIndex(int32_t) const override { return {}; }

private:
    int32_t m_handle;
};

// The hooks are empty, so what a walker costs per frame is the work of its base class alone.
class Walker : public Object::Character::Character2DBase {
protected:
    void OnSetup() override {}
    void OnUpdate() override {}
    void OnDraw() override {}
    void OnRelease() override {}
};

class Spark : public Object::Effect::EffectObjectBase {
protected:
    void OnSetup() override {}
    void OnUpdate() override {}
    void OnDraw() override {}
    void OnRelease() override {}
    void OnCallEffect(const char*, const char*) override {}
};

class Effects : public Object::Effect::EffectObjectManager {
public:
    Effects() : EffectObjectManager(0, 1, 1) {}
    // Owns each Spark, while the manager gets only raw pointers. The objects sit on the heap, so
    // those pointers stay valid when the vector grows. A finished effect is not taken out, because
    // OnEffectFinished does nothing.
    std::vector<std::unique_ptr<Spark>> pool;

protected:
    int OnInit() override { return 1; }
    void OnRelease() override {}
    void OnEffectCreated(Object::Effect::EffectObjectBase*, Object::Effect::IEffectObjectInitializer*) override {}
    Object::Effect::EffectObjectBase* CreateEffectObject() override
    {
        pool.push_back(std::make_unique<Spark>());
        return pool.back().get();
    }
    void OnEffectFinished(Object::Effect::EffectObjectBase*) override {}
};

// One looping action of two cells, 3 frames each. The name "walk" is what PlayAction asks for
// below, and both image names end in a digit, so Cells sends them to the benchmark's own list.
const char* kActions = R"({"AnimList": [{"ActionName": "walk", "ActionList": [
    {"Action": "EnableAttribute", "Attribute": "AnimLoop"},
    {"Action": "CellBegin", "Image": "walk0", "Frame": 3},
    {"Action": "CellBegin", "Image": "walk1", "Frame": 3},
    {"Action": "PaletteChange", "Palette": 0}]}]})";

// Two images of 2 frames each. The effect name must match the one given to CreateEffect, and the
// image names must match those put in the registry below.
const char* kEffects = R"({"PaletteItemOffset": 0, "EffectList": [{"EffectName": "glow", "PaletteID": -1,
    "AnimData": [{"Image": "glow0", "Frame": 2, "CentralAxis": "Center"},
                 {"Image": "glow1", "Frame": 2, "Scale": 15000}]}]})";

void BM_SceneCastFrame(benchmark::State& state)
{
    RenderCommandBuffer::GetInstance()->Init(0x400000);
    TextureListManager::GetInstance()->Init(16);
    CameraManager::GetInstance()->Init(2);
    AddList();   // list 0 is the engine's own
    // Cells answers with handle 0 for some names, so the list added just before must exist as well
    // as this one.
    const int32_t list = AddList();
    QXDX_CCameraFactory cameras;
    int32_t camera = -1;
    CameraManager::GetInstance()->AddItem(&cameras, &camera);
    QX_CCamera* c = CameraManager::GetInstance()->GetCamera(camera);
    // Read with row vectors, this gives x' = 0.1x and w = 0.1z + 1. The cast spans x from -8 to 7
    // and z from 0 to 7, so x' stays within -0.8 to 0.7 and w within 1 to 1.7, and nobody leaves
    // the view sideways.
    const float vp[16] = {0.1f, 0, 0, 0, 0, 0.18f, 0, 0, 0, 0, 0.01f, 0.1f, 0, 0, 0.5f, 1};
    std::memcpy(c->viewProjection, vp, sizeof vp);

    // The character table is shared by the whole process, so record 0 is copied here and put back
    // after the run. The walkers are set up with character 0, the record changed on the next line.
    const CharaRecord saved = GetCharaDataTable()->records[0];
    std::strcpy(GetCharaDataTable()->records[0].code, "bn");
    gameCharacterActionManager actions;
    actions.Load(kActions, nullptr, nullptr, nullptr, nullptr);
    Object::Character::TitleCharacterActionProvider provider;
    provider.SetManagers(&actions, nullptr);
    Cells cells(list);
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < 64; ++i) {
        // The walkers are given the addresses of cells and provider, which are declared earlier
        // and therefore outlive them. The reference taken below stays good because each walker has
        // its own heap allocation.
        walkers.push_back(std::make_unique<Walker>());
        Walker& w = *walkers.back();
        w.Setup(0, &cells, &provider);
        w.SetCameras(camera, camera);
        w.SetGravityScale(0);
        // An 8 by 8 grid, with x from -4 to 3 and z from 0 to 7. Walker 13 stands at (1, 0, 1).
        const float p[3] = {float(i % 8) - 4, 0, float(i / 8)};
        w.SetPosition(p);
        w.PlayAction("walk");
    }

    constexpr uint32_t kSlot = 2400;
    // The slot is sized to the text without its terminating zero, and the copy below uses the same
    // length.
    FileBufferTable::GetInstance().Alloc(kSlot, int32_t(std::strlen(kEffects)));
    std::memcpy(FileBufferTable::GetInstance().GetBuffer(kSlot), kEffects, std::strlen(kEffects));
    TextureHandleList registry;
    char stored[32];
    for (const char* name : {"glow0.hip", "glow1.hip"}) {
        TextureHandleList::StoredName(stored, name);
        registry.AddName(stored, {list, 0});
    }
    // Comes after the last AddName and before the effects are given the registry.
    registry.Finalize();
    Effects effects;
    effects.AddEffectResourceWithList(int32_t(kSlot), &registry);
    Object::Effect::EffectObjectInitializer init;
    init.camera = init.scaleCamera = camera;
    // One initializer serves all 128 effects, with only x and z changed: 16 columns by 8 rows, so
    // effect 20 is at x = -4, z = 1. Looping matters because the animation is only 4 frames long;
    // without it the later iterations would time a scene whose effects had ended.
    for (int i = 0; i < 128; ++i) {
        init.position[0] = float(i % 16) - 8;
        init.position[2] = float(i / 16);
        if (const auto* e = effects.CreateEffect("glow", &init, "g"))
            e->effect->SetLoop(true);
    }

    for (auto _ : state) {
        // Each iteration starts with an empty command buffer, so commands do not pile up from
        // frame to frame. Nothing here executes them, so the time covers updating and recording
        // only.
        RenderCommandBuffer::GetInstance()->Reset();
        for (auto& w : walkers) {
            w->Update();
            w->Draw();
        }
        effects.Update();
        effects.Draw();
        benchmark::ClobberMemory();
    }

    // Released by hand while the pool still owns the Sparks: the pool is a member of the derived
    // class and is destroyed before the base manager's destructor runs. The slot with the effect
    // table is freed only afterwards.
    effects.Release();
    walkers.clear();
    FileBufferTable::GetInstance().Free(kSlot);
    GetCharaDataTable()->records[0] = saved;
    CameraManager::GetInstance()->Init(2);
    TextureListManager::GetInstance()->Clear();
    RenderCommandBuffer::GetInstance()->Init(0);
}
BENCHMARK(BM_SceneCastFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
