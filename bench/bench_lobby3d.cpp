// The 3D lobby's frame against the renderer's 10,000-sprite frame in the same run on the
// recording device: the lobby manager's update and draw (the debug mode's key counting, the
// follow camera, the stage with its floor and grid, 64 avatars with their motions, avatar 1
// following avatar 0) on the test content's packs, and the frame's submission. Target: at
// most the sprite frame ("lobby_ratio" <= 1), as the match frame's draw is held to 1.3.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ContentSlots.h"
#include "SpriteFrame.h"
#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"
#include "TZSrc/Scene/Lobby3D/SCENE_CLobby3D.h"

namespace {

// The model tables as the game's start-up sizes them, emptied again afterwards.
struct ModelTables {
    ModelTables()
    {
        ModelInstanceManager::GetInstance()->Init(1536);
        ModelManager::GetInstance()->Init(256);
        MotionManager::GetInstance()->Init(1024);
        MotionFileManager::GetInstance()->Init(256);
        EventDataManager::GetInstance()->Init(256);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        QXDX_CModelDrawer::Install();
    }
    ~ModelTables()
    {
        QXDX_CModelDrawer::Uninstall();
        BoneMatrixPool::GetInstance()->Rewind();
        for (ResourceTable* t : {static_cast<ResourceTable*>(ModelInstanceManager::GetInstance()),
                                 static_cast<ResourceTable*>(ModelManager::GetInstance()),
                                 static_cast<ResourceTable*>(MotionManager::GetInstance()),
                                 static_cast<ResourceTable*>(MotionFileManager::GetInstance()),
                                 static_cast<ResourceTable*>(EventDataManager::GetInstance())})
            t->Init(0);
    }
    ModelTables(const ModelTables&) = delete;
    ModelTables& operator=(const ModelTables&) = delete;
};

void BM_Lobby3DFrameAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 64))
        return;
    sprite_frame::DeviceTextureLists lists;
    ModelTables tables;
    QX_CRandom::GetInstance()->Init(2);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 7);
    bool filled = bench_content::FillContent(SCENE_CLobby3D::kStageSlot, "data/lobby3d/stage/stage.pac") &&
                  bench_content::FillContent(SCENE_CLobby3D::kStageImageSlot, "data/lobby3d/stage/stage_img.pac");
    for (int32_t k = 0; k <= kLobby3DAvatarModelCount; ++k) {
        const std::string name = k == 0 ? "motion" : kLobby3DAvatarModelNames[k - 1];
        filled = filled &&
                 bench_content::FillContent(uint32_t(SCENE_CLobby3D::kAvatarSlot + k),
                                            ("data/lobby3d/avatar/" + name + ".pac").c_str()) &&
                 bench_content::FillContent(uint32_t(SCENE_CLobby3D::kAvatarImageSlot + k),
                                            ("data/lobby3d/avatar/" + name + "_img.pac").c_str());
    }
    CLobby3DManager* lobby = CLobby3DManager::GetInstance();
    lobby->Setup();
    int32_t placed = 0;
    for (int32_t i = 0; i < CLobby3DAvatarManager::kAvatarSlots; ++i)
        placed += lobby->avatars->avatarList[i].IsLoaded() ? 1 : 0;
    // Avatar 1 far off, so that it runs toward avatar 0 all through the run.
    lobby->avatars->avatarList[1].position[0] = 1.0e6f;
    QX_CRenderController controller(sprites.renderer);
    const auto frame = [&] {
        lobby->Update();
        lobby->Draw();
        controller.Update();
    };
    if (!filled || placed != CLobby3DAvatarManager::kPlacedAvatars || lobby->stage->GetObjectCount() != 2) {
        state.SkipWithError("the lobby did not load as planned (the test content's lobby packs)");
    } else if (sprite_frame::DrawsOfOneFrame(sprites, frame) < size_t(placed)) {
        state.SkipWithError("the lobby's frame drew fewer models than it has avatars");
    } else {
        sprite_frame::MeasureAgainstSpriteFrame(state, sprites, controller, frame, "lobby_us", "lobby_ratio");
    }
    lobby->Release();
    for (int32_t slot : {SCENE_CLobby3D::kStageSlot, SCENE_CLobby3D::kStageImageSlot})
        FileBufferTable::GetInstance().Free(uint32_t(slot));
    for (int32_t k = 0; k <= kLobby3DAvatarModelCount; ++k) {
        FileBufferTable::GetInstance().Free(uint32_t(SCENE_CLobby3D::kAvatarSlot + k));
        FileBufferTable::GetInstance().Free(uint32_t(SCENE_CLobby3D::kAvatarImageSlot + k));
    }
}
BENCHMARK(BM_Lobby3DFrameAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
