// The made-up background of the test content set drawn by game_BG3D on the OpenGL device,
// seen through a scene camera controller: the floor covers exactly the pixels its corners
// project to (worked out here on the CPU) in the colour its material event sets, and
// nothing else is drawn.
#include "BG3DTestSupport.h"
#include "ModelScreenshotFixture.h"

#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "TZSrc/Scene/Camera/CameraController.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "support/RequireGL.h"

#include <cmath>
#include <filesystem>

using namespace object3d_test;
namespace gpu = plat::gpu;

namespace {

// Sets up a background on the device and compares the finished picture with coverage computed from
// the same camera. The expected mask comes from projecting the floor's four corners, so the test
// needs no stored reference image.
class BG3DScreenshotTest : public ModelScreenshotFixture {
protected:
    // The manager lets go of its resources before the base fixture takes down what it set up.
    void TearDown() override
    {
        manager.ReleaseAll();
        ModelScreenshotFixture::TearDown();
    }

    // Which target pixels the floor covers: 1 inside, 0 outside, 2 within 1.5 pixels of an
    // edge (either way).
    std::vector<uint8_t> ExpectedCoverage(const QX_CCamera& camera, float h)
    {
        // The corners go round the square in order, as QuadCoverage requires: its edges join each
        // corner to the next, and crossed corners would give a wrong mask.
        const float corners[4][3] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
        const float w = float(renderer->GetTargetWidth()), ht = float(renderer->GetTargetHeight());
        float sx[4], sy[4];
        for (int i = 0; i < 4; ++i)
            ProjectToTarget(camera, corners[i], w, ht, &sx[i], &sy[i]);
        return QuadCoverage(sx, sy, uint32_t(w), uint32_t(ht));
    }

    // Saves the picture and returns the text that names it, ready to be streamed into a failure
    // message. The random seed in the folder name helps keep runs apart, and the error_code
    // overload keeps a failed create_directories from throwing.
    static std::string Dump(const gpu::Image& actual)
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                          ("ferrolune-bg3d-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        gpu::WritePng((dir / "actual.png").string(), actual);
        return "; the image is " + (dir / "actual.png").string();
    }

    game_3DObjectResourceManager manager;
};

TEST_F(BG3DScreenshotTest, TheContentFloorInItsEventsColourThroughASceneCamera)
{
    FixtureBackground fixture;
    manager.AddResource("bg", &fixture.models->package, &fixture.images->package, 1);
    int32_t id = -1;
    manager.FindResourceID(&id, "bg");
    game_BG3D bg;
    bg.LoadModel(&id, &manager, "bgtest");
    ASSERT_NE(bg.GetModelObject(), nullptr);
    ASSERT_EQ(bg.GetModelObject()->IsCreated(), 1);
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    bg.SetLoopLength(kFixtureLoop);

    // From above and to the side.
    OrbitCamera camera(renderer->GetCamera(0), renderer->GetCamera(1), {110.0f, 25.0f, 0.0f, 35.0f});
    // The controller is stepped before the engine camera is read, because both the drawing and the
    // expected mask depend on that camera.
    Scene::Common::Camera::StepController(&camera);
    const QX_CCamera* engineCamera = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0));
    ASSERT_NE(engineCamera, nullptr);

    for (int frame = 0; frame < 12; ++frame) {   // past the lead-in: the loop is running
        bg.Update();
        bg.Draw();
        RunFrame();
    }
    gpu::Image shot;
    ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
    const std::vector<uint8_t> want = ExpectedCoverage(*engineCamera, kFixtureHalfSize);
    uint32_t covered = 0, wrong = 0, firstX = 0, firstY = 0;
    for (uint32_t y = 0; y < shot.height; ++y)
        for (uint32_t x = 0; x < shot.width; ++x) {
            const uint8_t e = want[size_t(y) * shot.width + x];
            // Pixels near an edge may be filled or not depending on rasteriser rounding, so they
            // are not judged.
            if (e == 2)
                continue;
            // Alpha is masked off. Outside the floor the target must be black, which is how stray
            // drawing is found.
            const uint32_t p = shot.Pixel(x, y) & 0xFFFFFFu, expected = e == 1 ? kFixtureColour & 0xFFFFFFu : 0u;
            bool same = true;
            // Each channel may be off by 3 for rounding: for a green of 0xC0, 0xBD passes and 0xBC
            // does not. Comparing whole words would let a carry from one channel affect another.
            for (int shift = 0; shift < 24; shift += 8)
                same = same && std::abs(int((p >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) <= 3;
            covered += e == 1 ? 1u : 0u;
            // The increment is reached only for a wrong pixel, so it counts them all while the
            // position is kept for the first alone.
            if (!same && wrong++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    // Guards against an empty pass: with the floor out of view, every pixel would be expected
    // black and would match.
    EXPECT_GT(covered, 50000u) << "the floor fills a good part of the view";
    // The streamed part runs only when the check fails, so a passing test writes no image here.
    EXPECT_EQ(wrong, 0u) << "first at (" << firstX << ", " << firstY << "): 0x" << std::hex
                         << shot.Pixel(firstX, firstY) << Dump(shot);
    if (std::getenv("FERROLUNE_KEEP_SCREENSHOTS"))
        std::cout << Dump(shot) << "\n";
}

} // namespace
