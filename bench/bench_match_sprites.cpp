// The match world's sprite draw of a busy frame into the recording device: four characters
// of one kind standing close (glow and player rings, eight attached layers each), 32 thrown
// items (half with owner rings, half shown by their motion effect with their full
// twelve-entry trails), 60 stage-object sprites and 20 model draws. The
// characters come from the character rig over recording texture lists; cameras 0 and 1 are
// plain projections. Every allocation is counted: the draw must make none.
//
// Target: at most 1 ms per frame on one core, 0 allocations per frame. The model draws
// find no loaded model here (the test content has none for stage objects), so they measure
// only the checks before the model work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/RecordedTextures.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "support/CharacterRig.h"
#include "support/MatchSpriteCamera.h"

namespace {

constexpr int kCharacters = 4;
constexpr int kStageObjects = 60;
constexpr int kModels = 20;
constexpr int kLayers = 8;

void SetCameras(QXDX_CCameraFactory& factory)
{
    CameraManager::GetInstance()->Init(2);
    // 40 world units across the screen's width, the origin at its centre.
    const float m[16] = {0.05f, 0, 0, 0, 0, 0.05f * 16 / 9, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0.3f, 1};
    for (int i = 0; i < 2; ++i) {
        int32_t handle = -1;
        CameraManager::GetInstance()->AddItem(&factory, &handle);
        if (QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(handle))
            std::copy(m, m + 16, camera->viewProjection);
    }
}

void BM_MatchSpriteWorldDraw(benchmark::State& state)
{
    chara_test::RecordedTextures textures;
    chara_rig::RigSetup setup;
    for (std::string& code : setup.codes)
        code = "amber";   // one kind: the player rings show
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok()) {
        state.SkipWithError("the characters did not load");
        return;
    }
    rig.SetTracing(false);
    rig.Run(2);
    QXDX_CCameraFactory cameraFactory;
    SetCameras(cameraFactory);
    RenderCommandBuffer::GetInstance()->Init(0x800000);
    test_support::MatchSpriteCamera camera;

    for (int i = 0; i < kCharacters; ++i) {
        gameCharacter* c = rig.Character(i);
        CharacterWork* work = c->GetWork();
        work->position = CharacterVec3{-0.9f + 0.5f * float(i), 0.0f, 1.0f};
        c->GetLogic()->glowAngle = 1.0f;
        for (int n = 0; n < kLayers; ++n) {
            CharacterFadeSlot& layer = work->fadeSlots[n];
            layer.life = layer.length = 10;
            layer.alpha = 128;
            layer.image = work->cellIndex;
            layer.position = CharacterVec3{work->position.x - 0.2f * float(n + 1), 0.0f, 1.0f};
        }
    }

    game_ItemManager items;
    items.Init();
    items.SetTextureList(rig.Manager().GetSharedTextureList());
    items.SetCameraManager(&camera);
    for (int i = 0; i < game_ItemManager::kSlots; ++i) {
        const float at[3] = {-8.0f + 0.5f * float(i), 2.0f, 1.0f};
        auto* item = static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(4, at)));
        if (item == nullptr || item->GetImage()[0] <= 0) {
            state.SkipWithError("the items found no image");
            return;
        }
        item->SetHolder(i % 4);
        item->SetHolderByte(4 + i % 4);
        item->SetMotionEffect(i % 2);
        for (int n = 0; n < gameItem::Data::kAfterimages; ++n) {
            ItemAfterimage* a = item->GetAfterimage(n);
            a->age = 1;
            a->alpha = 100;
            a->image = static_cast<uint32_t>(item->GetImage()[0]);
            a->position[0] = at[0] - 0.1f * float(n);
            a->position[1] = at[1];
            a->position[2] = at[2];
        }
    }

    std::vector<std::unique_ptr<game_StageObject>> objects;
    const int32_t image = rig.Character(0)->GetWork()->cellIndex;
    for (int i = 0; i < kStageObjects; ++i) {
        auto object = std::make_unique<game_StageObject>();
        object->GetData()->SpriteHandles[0] = image;
        object->GetPosition()[0] = -15.0f + 0.5f * float(i);
        object->GetPosition()[1] = -1.0f;
        objects.push_back(std::move(object));
    }
    const int32_t noModel = 0x7FFFFF;
    const float origin[3] = {0, 0, 1};

    long allocations = 0;
    long commands = 0;
    for (auto _ : state) {
        RenderCommandBuffer::GetInstance()->Reset();
        const long before = CountedAllocations().load();
        ResetCaptureLayerPrepared();
        for (int i = 0; i < kCharacters; ++i)
            DrawCharacterSprite(rig.Character(i), rig.Character(i)->GetLogic()->textureList, &camera);
        items.Draw();
        for (auto& object : objects)
            DrawStageObjectSprite(object.get(), &camera);
        for (int i = 0; i < kModels; ++i) {
            ObjectModel m;
            m.position = origin;
            m.model = &noModel;
            m.instance = &noModel;
            DrawObjectModel(m);
        }
        allocations += CountedAllocations().load() - before;
        commands = static_cast<long>(RenderCommandBuffer::GetInstance()->GetWriteOffset());
    }
    state.counters["bytes"] = double(commands);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the sprite draw allocated");
    RenderCommandBuffer::GetInstance()->Init(0);
    CameraManager::GetInstance()->Init(2);
}
BENCHMARK(BM_MatchSpriteWorldDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
