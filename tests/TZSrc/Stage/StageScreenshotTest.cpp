// The first race stage of the test content set on the OpenGL device, loaded by the
// background manager from the content files and seen through the match's main camera in
// its race mode: the floor shows in its colour on every pixel whose ray meets it (worked
// out here on the CPU through the camera the main camera wrote), and no floor colour shows
// anywhere else. The ball court, seen through the main camera in its court mode, shows the
// ball game's push hand and hay roll (their models, flat squares in their own colours made
// by the content tools) where the camera looks: each object's projected centre shows its
// colour.
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"

#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraDriver.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Stage/game_StageObjectHayRoll.h"
#include "StageContentSupport.h"
#include "support/RequireGL.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

using namespace object3d_test;
namespace gpu = plat::gpu;

namespace {

// Stage 1's floor as the content set makes it (content/test/src/stage/stages.json).
constexpr float kFloorHalfSize = 128.0f;
constexpr uint32_t kFloorColour = 0x78C86Eu;   // (120, 200, 110)
// The ball game's object models on the court (the court stage's "ObjectModels").
constexpr uint32_t kHandColour = 0xDC3C3Cu;   // (220, 60, 60)
constexpr uint32_t kRollColour = 0xF0DC3Cu;   // (240, 220, 60)
constexpr uint32_t kGoalColour = 0xF07828u;   // (240, 120, 40)
constexpr uint32_t kBoardColour = 0x96C8F0u;  // (150, 200, 240)

class StageScreenshotTest : public ModelScreenshotFixture {
protected:
    void SetUp() override
    {
        ModelScreenshotFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        hub->SetSequenceManager(&sequence);
        ASSERT_TRUE(content.Prepare());
    }
    void TearDown() override
    {
        stage.reset();
        hub->SetSequenceManager(nullptr);
        hub->SetMainCameraManager(nullptr);
        hub->SetBGManager(nullptr);
        content.Restore();
        ModelScreenshotFixture::TearDown();
    }

    static std::string Dump(const gpu::Image& actual, const char* name = "stage1.png")
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path dir =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
            ("ferrolune-stage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        gpu::WritePng((dir / name).string(), actual);
        return (dir / name).string();
    }
    // The pixels around a point's projection that show the colour (within 3 a channel).
    static int32_t ColourAround(const gpu::Image& shot, const QX_CCamera& camera, const float point[3],
                                uint32_t colour)
    {
        float x = 0.0f, y = 0.0f;
        ProjectToTarget(camera, point, float(shot.width), float(shot.height), &x, &y);
        int32_t matches = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int64_t px = int64_t(x) + dx, py = int64_t(y) + dy;
                if (px < 0 || py < 0 || px >= int64_t(shot.width) || py >= int64_t(shot.height))
                    continue;
                const uint32_t p = shot.Pixel(uint32_t(px), uint32_t(py)) & 0xFFFFFFu;
                bool same = true;
                for (int shift = 0; shift < 24; shift += 8)
                    same = same && std::abs(int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) <= 3;
                matches += same ? 1 : 0;
            }
        return matches;
    }

    // What a loaded stage is seen through: its models, the main camera and the background
    // manager, each the hub's while the stage is loaded.
    struct LoadedStage {
        game_3DObjectResourceManager resources;
        game_MainCameraManager camera;
        gameBGManager background;
    };

    // The first stage of the list, loaded as a match loads it (the list's content and
    // models, the stage words, the first load; the vertex buffers committed), its camera in
    // `cameraMode`. Failures are fatal to the test.
    void LoadStage(const stage_test::StageList& list, int32_t cameraMode)
    {
        hub->SetGameType(list.type);
        ASSERT_NO_FATAL_FAILURE(content.FillList(list));
        stage = std::make_unique<LoadedStage>();
        ASSERT_NO_FATAL_FAILURE(content.AddModels(stage->resources, list.base));
        ASSERT_EQ(stage->camera.Init(), 1);
        hub->SetMainCameraManager(&stage->camera);
        hub->SetBGManager(&stage->background);
        stage->background.SetResourceManager(&stage->resources);
        stage->background.Init();
        GameState* state = GetGameState();
        state->match.stageId = list.ids.front();
        state->match.stageIndex = 0;
        state->match.nextStageIndex = 0;
        stage->background.Load(gameBGManager::kLoadFirst);
        ASSERT_FALSE(QX_HadFatalReport()) << content.ReportLog();
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        stage->camera.SetCameraMode(cameraMode);
    }
    // One frame of the loaded stage: background and camera step, the background draws and
    // the renderer runs its frame.
    void StageFrame()
    {
        stage->background.Update();
        stage->camera.Update();
        stage->background.Draw();
        RunFrame();
    }
    // The stage released as a match ends it.
    void ReleaseStage()
    {
        stage->background.Release();
        stage->camera.Release();
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    avatar_test::CameraSequence sequence;
    stage_test::StageContent content;
    std::unique_ptr<LoadedStage> stage;
};

TEST_F(StageScreenshotTest, TheFirstRaceStageThroughTheMainCamera)
{
    ASSERT_EQ(renderer->GetCamera(0), 0);
    const stage_test::StageList run{"run", kGameTypeRun, {1}, 164};
    ASSERT_NO_FATAL_FAILURE(LoadStage(run, game_AvatarCameraManager::kRun));
    for (int32_t frame = 0; frame < 31; ++frame)
        StageFrame();

    gpu::Image shot;
    ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
    const QX_CCamera* engineCamera = CameraManager::GetInstance()->GetCamera(0);
    ASSERT_NE(engineCamera, nullptr);
    const std::vector<uint8_t> want = ExpectedFloor(*engineCamera, shot.width, shot.height, kFloorHalfSize);
    uint32_t covered = 0, floorShown = 0, stray = 0;
    for (uint32_t y = 0; y < shot.height; ++y)
        for (uint32_t x = 0; x < shot.width; ++x) {
            const uint8_t e = want[size_t(y) * shot.width + x];
            if (e == 2)
                continue;
            const uint32_t p = shot.Pixel(x, y) & 0xFFFFFFu;
            bool floor = true;
            for (int shift = 0; shift < 24; shift += 8)
                floor = floor && std::abs(int((p >> shift) & 0xFF) - int((kFloorColour >> shift) & 0xFF)) <= 3;
            if (e == 1) {
                ++covered;
                floorShown += floor ? 1u : 0u;
            } else if (floor) {
                ++stray;
            }
        }
    if (std::getenv("FERROLUNE_KEEP_SCREENSHOTS"))
        std::cout << Dump(shot) << "\n";
    EXPECT_GT(covered, 100000u) << "the floor fills a good part of the view" << Dump(shot);
    // The stage's props stand on the floor and hide a little of it.
    EXPECT_GE(floorShown, covered - covered / 20) << Dump(shot);
    EXPECT_EQ(stray, 0u) << "no floor colour off the floor: " << Dump(shot);
    ReleaseStage();
}

TEST_F(StageScreenshotTest, TheBallCourtShowsAPushHandAHayRollAGoalAndABackBoard)
{
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    RegisterBasketStageObjectKinds();
    const stage_test::StageList court{"basket", kGameTypeBasket, {18}, 214};
    ASSERT_NO_FATAL_FAILURE(LoadStage(court, game_AvatarCameraManager::kBasket));
    for (int32_t n = 0; n < 20; ++n)
        StageFrame();
    const QX_CCamera* engineCamera = CameraManager::GetInstance()->GetCamera(0);
    ASSERT_NE(engineCamera, nullptr);
    // The objects stand where the court camera looks: on the floor line through its target.
    const float look[3] = {engineCamera->target[0], 0.0f, engineCamera->target[2]};

    StageObjectSet* set = stage->background.GetStageObjectSet();
    const float zero[3] = {};
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float handAt[3] = {look[0] - 2.0f, 0.4f, look[2]};
    game_StageObject* hand = set->SpawnStageObject(kStagePushHand, handAt, zero, one);
    const float rollAt[3] = {look[0] + 1.5f, 0.3f, look[2]};
    auto* roll = dynamic_cast<game_StageObjectObstacle*>(set->SpawnStageObject(kStageHayRoll, rollAt, zero, one));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(roll, nullptr);
    ASSERT_NE(hand->GetModel(), nullptr) << "the court's model package brings \"bighands\"";
    // A goal and a back board beside the others (a goal starts on the court's centre line:
    // moved back to where the camera looks).
    const float goalAt[3] = {look[0] - 4.5f, 0.4f, look[2]};
    game_StageObject* goal = set->SpawnStageObject(kStageBasketGoal, goalAt, zero, one);
    if (goal != nullptr)
        goal->GetPosition()[2] = look[2];
    const float boardAt[3] = {look[0] + 4.5f, 0.4f, look[2]};
    game_StageObject* board = set->SpawnStageObject(kStageBasketGoalBack, boardAt, zero, one);
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(goal->GetModel(), nullptr) << "\"obj_basketgoal\"";
    ASSERT_NE(board->GetModel(), nullptr) << "\"obj_basketgoalback\"";
    roll->OnLand(rollAt);
    for (int32_t n = 0; n < 11; ++n)
        StageFrame();

    gpu::Image shot;
    ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
    if (std::getenv("FERROLUNE_KEEP_SCREENSHOTS"))
        std::cout << Dump(shot, "court.png") << " eye " << engineCamera->eye[0] << " " << engineCamera->eye[1] << " "
                  << engineCamera->eye[2] << " target " << engineCamera->target[0] << " " << engineCamera->target[1] << " " << engineCamera->target[2] << "\n";
    EXPECT_GT(roll->GetPositionConst()[0], rollAt[0]) << "the roll rolled toward +x";
    EXPECT_GE(ColourAround(shot, *engineCamera, hand->GetDrawPosition(), kHandColour), 20) << Dump(shot, "court.png");
    EXPECT_GE(ColourAround(shot, *engineCamera, roll->GetPositionConst(), kRollColour), 20) << Dump(shot, "court.png");
    EXPECT_GE(ColourAround(shot, *engineCamera, goal->GetDrawPosition(), kGoalColour), 20) << Dump(shot, "court.png");
    EXPECT_GE(ColourAround(shot, *engineCamera, board->GetDrawPosition(), kBoardColour), 20) << Dump(shot, "court.png");
    ReleaseStage();
    UnregisterBasketStageObjectKinds();
    UnregisterBasketGimmickKinds();
    UnregisterRunStageObjectKinds();
}

} // namespace
