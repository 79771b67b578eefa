// The stencil shadow of a model on OpenGL: the test content's floor model drawn by the
// shadow drawer in its three passes (front faces mark the stencil, back faces take the mark
// away, the shadow colour goes where a mark is left) shades the square the scaled floor
// covers, seen from above, and nothing else. The square's pixels are worked out here on the
// CPU from the camera.
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "support/CameraPose.h"
#include "support/ScreenshotSuite.h"

namespace {

namespace gpu = plat::gpu;
using namespace object3d_test;
using Scene::Common::ObjectDraw::SimpleShadowDrawer;

constexpr uint32_t kBackground = 0xFFC0A080u;

class ModelShadowScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        tables_ = std::make_unique<ResourceTables>(false);
        SetTextureListFactory(kTextureListStatic, &lists_);
        QXDX_CModelDrawer::Install();
        camera_ = CameraManager::GetInstance()->GetCamera(0);
        ASSERT_NE(camera_, nullptr);
        // Above the floor, looking down at it at a slant.
        const float eye[3] = {0.0f, 40.0f, -30.0f}, target[3] = {0.0f, -2.0f, 0.0f};
        pose_ = std::make_unique<test_support::ScopedCameraPose>(camera_, eye, target);
    }
    void TearDown() override
    {
        pose_.reset();
        QXDX_CModelDrawer::Uninstall();
        SetTextureListFactory(kTextureListStatic, nullptr);
        manager_.ReleaseAll();
        tables_.reset();
        ScreenshotSuite::TearDown();
    }
    std::unique_ptr<ResourceTables> tables_;
    QXDX_CStaticTextureListFactory lists_;
    game_3DObjectResourceManager manager_;
    QX_CCamera* camera_ = nullptr;
    std::unique_ptr<test_support::ScopedCameraPose> pose_;
};

TEST_F(ModelShadowScreenshot, TheThreePassesShadeWhatTheModelCovers)
{
    FixtureBackground fixture;
    manager_.AddResource("bg", &fixture.models->package, &fixture.images->package, 1);
    SimpleShadowDrawer shadow;
    shadow.Load(&manager_, "bg", "bgtest");
    ASSERT_NE(shadow.GetModelHandle(), -1);
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    shadow.SetFrameCount(kFixtureLoop);
    shadow.SetFrameCounter(3);
    // A quarter of the floor's size, lowered by the drawer's own offset (y - 2).
    shadow.SetScaleA(0.25f, 1.0f, 0.5f);
    shadow.SetScaleB(1.0f, 1.0f, 0.5f);
    shadow.SetPosition(4.0f, 0.0f, 2.0f);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    shadow.Draw();
    const gpu::Image actual = DrawFrame();

    // The square: half sizes 32 x 0.25 = 8 in x and 32 x 0.25 = 8 in z around (4, -2, 2).
    const float h = kFixtureHalfSize;
    const float corners[4][3] = {{4 - h * 0.25f, -2, 2 - h * 0.25f}, {4 + h * 0.25f, -2, 2 - h * 0.25f},
                                 {4 + h * 0.25f, -2, 2 + h * 0.25f}, {4 - h * 0.25f, -2, 2 + h * 0.25f}};
    float sx[4], sy[4];
    for (int i = 0; i < 4; ++i)
        ProjectToTarget(*camera_, corners[i], float(kWidth), float(kHeight), &sx[i], &sy[i]);
    const std::vector<uint8_t> cover = QuadCoverage(sx, sy, kWidth, kHeight);
    // The shadow colour (black, alpha 0xA0) over the background, every channel (alpha too)
    // blended by the source alpha.
    const uint32_t shadowColour = shadow.GetColour();
    const float a = float(shadowColour >> 24) / 255.0f;
    uint32_t shaded = 0;
    for (int shift = 0; shift < 32; shift += 8)
        shaded |= uint32_t(std::lround(float((shadowColour >> shift) & 0xFF) * a +
                                       float((kBackground >> shift) & 0xFF) * (1.0f - a)))
                  << shift;
    gpu::Image expected = test_support::SolidImage(kWidth, kHeight, kBackground);
    uint32_t inside = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t c = cover[size_t(y) * kWidth + x];
            if (c == 2)
                expected.SetPixel(x, y, actual.Pixel(x, y));   // an edge pixel may go either way
            else if (c == 1) {
                expected.SetPixel(x, y, shaded);
                ++inside;
            }
        }
    EXPECT_GT(inside, 10000u) << "the shadow covers a good part of the view";
    EXPECT_TRUE(test_support::ImagesMatch(actual, expected, 3));
}

} // namespace
