// The 3D lobby drawn on OpenGL from the test content's packs, compared (at a quarter of
// their size) with reviewed references: the start view over the stage, the grid and the
// avatars; avatar 0 after a walk with avatar 1 come after it; the free camera raised and
// turned down onto the crowd.
#include "TZSrc/Scene/Lobby3D/Lobby3DRig.h"

#include <algorithm>
#include <iterator>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "support/ImageCheck.h"
#include "QXLib/Render/ResourceTable.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using namespace lobby3d_test;

const fs::path kReferences = fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Lobby3D/reference";

class Lobby3DScreenshot : public Lobby3DRigOn<object3d_test::ModelScreenshotFixture> {
protected:
    void SetUp() override
    {
        Lobby3DRigOn::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The stage's floors and the four figures need more room in the models' buffer than
        // the harness gives, and the game's shaders as its start-up registers them.
        int32_t sizes[10];
        std::copy(std::begin(rendertest::kTestBufferSizes), std::end(rendertest::kTestBufferSizes), sizes);
        sizes[4] = 4000;
        ASSERT_EQ(renderer->CreateVertexBuffers(sizes), 1);
        RegisterGameShaders(1280.0f, 720.0f);
        Setup();
    }
    // The frame drawn as the game's frame draws it.
    plat::gpu::Image Shot()
    {
        // The camera task's step of the game's frame: the view from the lobby's camera.
        CameraManager::GetInstance()->UpdateAll();
        RunFrame();
        plat::gpu::Image shot;
        EXPECT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
        // The scene clears to a colour without alpha; the screen shows it opaque, as the
        // game's pictures are taken.
        for (uint32_t y = 0; y < shot.height; ++y)
            for (uint32_t x = 0; x < shot.width; ++x)
                shot.SetPixel(x, y, shot.Pixel(x, y) | 0xFF000000u);
        return test_support::QuarterImage(shot);
    }
    // The scene's clear, which its main pushes before the lobby's draw.
    void Clear() { ClearScreen(0, 0.0f, 0x0000FF00u, 0x1000000u); }
};

TEST_F(Lobby3DScreenshot, TheStartView)
{
    ASSERT_FALSE(HasFatalFailure());
    RenderCommandBuffer::GetInstance()->Reset();
    Clear();
    Manager().Draw();
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kReferences / "lobby3d-start.png", 8));
}

TEST_F(Lobby3DScreenshot, AWalkWithAvatarOneFollowing)
{
    ASSERT_FALSE(HasFatalFailure());
    Frames(40, {'W', 'D'});
    Frame();
    Clear();
    Manager().Draw();
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kReferences / "lobby3d-walk.png", 8));
}

TEST_F(Lobby3DScreenshot, TheFreeCameraRaisedAndTurnedDown)
{
    ASSERT_FALSE(HasFatalFailure());
    Frame({kVkEscape});
    Frame();
    Frame({kVkEnter});
    Frames(8, {'R', kVkSpace});
    Frames(30, {kVkUp});   // Up pitches the view down, as a stick does
    Frames(20, {kVkLeft});
    Frame();
    Clear();
    Manager().Draw();
    EXPECT_TRUE(test_support::MatchesReference(Shot(), kReferences / "lobby3d-free.png", 8));
}

} // namespace
