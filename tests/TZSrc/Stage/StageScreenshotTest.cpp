// The first race stage of the test content set on the OpenGL device, loaded by the
// background manager from the content files and seen through the match's main camera in
// its race mode: the floor shows in its colour on every pixel whose ray meets it (worked
// out here on the CPU through the camera the main camera wrote), and no floor colour shows
// anywhere else.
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
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "StageContentSupport.h"
#include "support/RequireGL.h"

#include <cmath>
#include <filesystem>
#include <iostream>

using namespace object3d_test;
namespace gpu = plat::gpu;

namespace {

// Stage 1's floor as the content set makes it (content/test/src/stage/stages.json).
constexpr float kFloorHalfSize = 48.0f;
constexpr uint32_t kFloorColour = 0x78C86Eu;   // (120, 200, 110)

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
        hub->SetSequenceManager(nullptr);
        hub->SetMainCameraManager(nullptr);
        content.Restore();
        ModelScreenshotFixture::TearDown();
    }

    static std::string Dump(const gpu::Image& actual)
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path dir =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
            ("ferrolune-stage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        gpu::WritePng((dir / "stage1.png").string(), actual);
        return (dir / "stage1.png").string();
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    avatar_test::CameraSequence sequence;
    stage_test::StageContent content;
};

TEST_F(StageScreenshotTest, TheFirstRaceStageThroughTheMainCamera)
{
    ASSERT_EQ(renderer->GetCamera(0), 0);
    hub->SetGameType(kGameTypeRun);
    const stage_test::StageList run{"run", kGameTypeRun, {1}, 164};
    ASSERT_NO_FATAL_FAILURE(content.FillList(run));
    game_3DObjectResourceManager resources;
    ASSERT_NO_FATAL_FAILURE(content.AddModels(resources, run.base));

    game_MainCameraManager camera;
    ASSERT_EQ(camera.Init(), 1);
    hub->SetMainCameraManager(&camera);
    gameBGManager background;
    background.SetResourceManager(&resources);
    background.Init();
    GameState* state = GetGameState();
    state->match.stageId = 1;
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    background.Load(gameBGManager::kLoadFirst);
    ASSERT_FALSE(QX_HadFatalReport()) << content.ReportLog();
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();

    camera.SetCameraMode(game_AvatarCameraManager::kRun);
    for (int32_t frame = 0; frame < 30; ++frame) {
        background.Update();
        camera.Update();
        background.Draw();
        RunFrame();
    }
    background.Update();
    camera.Update();
    background.Draw();
    RunFrame();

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
    background.Release();
    camera.Release();
}

} // namespace
