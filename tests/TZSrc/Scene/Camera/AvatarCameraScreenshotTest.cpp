// The made-up background of the test content set drawn on the OpenGL device through the
// avatar cameras: the race camera following a scripted runner (frames 0, 90 and 180) and
// the dodgeball camera with its mostly orthographic lens. The expected floor is worked out
// here on the CPU by casting each pixel corner's ray through the camera the avatar camera
// wrote onto the floor plane, so near-plane clipping and the ortho blend are covered too.
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"

#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "platform/Math.h"
#include "support/RequireGL.h"

#include <cmath>
#include <filesystem>
#include <iostream>

using namespace object3d_test;
namespace gpu = plat::gpu;
namespace pm = plat::math;

namespace {

class AvatarCameraScreenshotTest : public ModelScreenshotFixture {
protected:
    void SetUp() override
    {
        ModelScreenshotFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        savedType = game_MainGameCommon::GetInstance()->GetMatchGameType();
        savedStage = GetGameState()->stageNo;
        GetGameState()->stageNo = 1;
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetGameType(savedType);
        GetGameState()->stageNo = savedStage;
        manager.ReleaseAll();
        ModelScreenshotFixture::TearDown();
    }

    static std::string Dump(const gpu::Image& actual, const std::string& name)
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path dir =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
            ("ferrolune-avatar-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        gpu::WritePng((dir / (name + ".png")).string(), actual);
        return (dir / (name + ".png")).string();
    }

    void LoadFloor()
    {
        manager.AddResource("bg", &fixture.models->package, &fixture.images->package, 1);
        int32_t id = -1;
        manager.FindResourceID(&id, "bg");
        bg.LoadModel(&id, &manager, "bgtest");
        ASSERT_NE(bg.GetModelObject(), nullptr);
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        bg.SetLoopLength(kFixtureLoop);
        for (int frame = 0; frame < 12; ++frame)  // past the lead-in: the loop is running
            bg.Update();
    }

    // Draws one frame and compares it with the floor the camera should show.
    void Shoot(const std::string& name, uint32_t minimumCovered)
    {
        bg.Update();
        bg.Draw();
        RunFrame();
        gpu::Image shot;
        ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
        const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(0);
        ASSERT_NE(camera, nullptr);
        const std::vector<uint8_t> want = ExpectedFloor(*camera, shot.width, shot.height, kFixtureHalfSize);
        uint32_t covered = 0, wrong = 0, firstX = 0, firstY = 0;
        for (uint32_t y = 0; y < shot.height; ++y)
            for (uint32_t x = 0; x < shot.width; ++x) {
                const uint8_t e = want[size_t(y) * shot.width + x];
                if (e == 2)
                    continue;
                const uint32_t p = shot.Pixel(x, y) & 0xFFFFFFu, expected = e == 1 ? kFixtureColour & 0xFFFFFFu : 0u;
                bool same = true;
                for (int shift = 0; shift < 24; shift += 8)
                    same = same && std::abs(int((p >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) <= 3;
                covered += e == 1 ? 1u : 0u;
                if (!same && wrong++ == 0)
                    firstX = x, firstY = y;
            }
        EXPECT_GT(covered, minimumCovered) << name;
        if (wrong != 0 || std::getenv("FERROLUNE_KEEP_SCREENSHOTS"))
            std::cout << name << ": " << Dump(shot, name) << "\n";
        EXPECT_EQ(wrong, 0u) << name << ": first at (" << firstX << ", " << firstY << "): 0x" << std::hex
                             << shot.Pixel(firstX, firstY);
    }

    game_3DObjectResourceManager manager;
    FixtureBackground fixture;
    game_BG3D bg;
    int32_t savedType = 1;
    int32_t savedStage = 0;
};

TEST_F(AvatarCameraScreenshotTest, RaceCameraFollowsARunnerAcrossTheFloor)
{
    ASSERT_EQ(renderer->GetCamera(0), 0);
    ASSERT_EQ(renderer->GetCamera(1), 1);
    LoadFloor();
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    game_AvatarCameraManager cameras;
    cameras.EnsureCamera();
    cameras.SetMode(game_AvatarCameraManager::kRun);
    game_AvatarCamera& camera = *cameras.GetCamera();
    const CameraTrackPoint track[] = {{-24.0f, 0.0f, -12.0f, 0}, {24.0f, 0.5f, -12.0f, 0}};
    for (const CameraTrackPoint& point : track)
        camera.AddTrackPoint(&point);
    camera.SetFov(45.0f);
    for (int32_t frame = 0; frame <= 180; ++frame) {
        // The runner crosses the floor; the field spreads after a second, so the camera
        // zooms out while it follows.
        const CameraVec3 runner{-20.0f + 0.2f * float(frame), 0.0f, 0.0f};
        AvatarCameraInput input;
        input.spread = {frame < 30 ? 2.0f : 12.0f, 0.0f, 0.0f};
        cameras.Update(&runner, &input);
        if (frame == 0 || frame == 90 || frame == 180)
            Shoot("race-" + std::to_string(frame), 100000u);
        else
            bg.Update();
    }
    // The follow point and the zoom moved the view between the shots.
    EXPECT_GT(camera.Data().eye.x, 10.0f);
}

TEST_F(AvatarCameraScreenshotTest, DodgeballCameraLooksThroughItsOrthoBlend)
{
    LoadFloor();
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
    game_AvatarCameraManager cameras;
    cameras.SetMode(game_AvatarCameraManager::kDodge);
    cameras.GetCamera()->SetFov(45.0f);
    for (int32_t frame = 0; frame < 40; ++frame) {
        const CameraVec3 ball{6.0f * std::sin(float(frame) * 0.2f), 1.0f, 2.0f};
        AvatarCameraInput input;
        cameras.Update(&ball, &input);
        bg.Update();
    }
    EXPECT_FLOAT_EQ(CameraManager::GetInstance()->GetCamera(0)->orthoBlend, 0.92f);
    Shoot("dodge", 100000u);
}

} // namespace
