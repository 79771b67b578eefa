// A scene object's particle effect on OpenGL, from the test scene's script: "spark" of the
// test content's bank "e0" (four particles standing at the scene's origin, 8 x 8 particle
// units, the bank's 64 x 32 image of two white cells with transparent rims), drawn through
// camera 0 placed close enough that the effect fills a good part of the frame. The expected
// frame is the particles' square projected on the CPU, white inside the cells at the
// particles' alpha.
#include <gtest/gtest.h>

#include <cmath>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Particle/QX_CParticleEdit.h"
#include "QXLib/Particle/QX_CParticleGroupEdit.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "content/TestContent.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"
#include "TestSceneScript.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF203048u;
// Camera 0, looking at the origin along z from this distance, 60 degrees high.
constexpr float kDistance = 0.7f;
constexpr float kFieldOfView = 1.0471976f;

// The camera fields the test changes, kept to put back.
struct CameraPlacement {
    float eye[3], target[3], up[3], fovY, nearZ, farZ, aspect, orthoBlend;
    void Take(const QX_CCamera& c)
    {
        std::copy(c.eye, c.eye + 3, eye);
        std::copy(c.target, c.target + 3, target);
        std::copy(c.up, c.up + 3, up);
        fovY = c.fovY, nearZ = c.nearZ, farZ = c.farZ, aspect = c.aspect, orthoBlend = c.orthoBlend;
    }
    void Give(QX_CCamera& c) const
    {
        std::copy(eye, eye + 3, c.eye);
        std::copy(target, target + 3, c.target);
        std::copy(up, up + 3, c.up);
        c.fovY = fovY, c.nearZ = nearZ, c.farZ = farZ, c.aspect = aspect, c.orthoBlend = orthoBlend;
        c.Update();
    }
};

class SceneObjectEffectScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GetGameState()->Init();
        // The bank's image becomes a texture list of the device's kind.
        SetTextureListFactory(kTextureListStatic, &m_lists);
        ASSERT_EQ(InitParticleSystem(nullptr), 1);
        std::string why;
        ASSERT_TRUE(content_tools::BuildTestParticleBank(m_bankData, m_bankImage, &why)) << why;
        ASSERT_TRUE(m_data.Open(m_bankData.data(), m_bankData.size(), "particle data", &why)) << why;
        ASSERT_TRUE(m_image.Open(m_bankImage.data(), m_bankImage.size(), "particle image", &why)) << why;
        ASSERT_EQ(LoadParticleBank(&m_data, &m_image, 0), 1);

        m_camera = CameraManager::GetInstance()->GetCamera(Renderer()->GetCamera(0));
        ASSERT_NE(m_camera, nullptr);
        m_saved.Take(*m_camera);
        const CameraPlacement close{{0, 0, -kDistance}, {0, 0, 0}, {0, 1, 0}, kFieldOfView, 0.05f, 100.0f,
                                    float(kWidth) / float(kHeight), 0.0f};
        close.Give(*m_camera);

        GAME_CETCManager::GetInstance().Clear();
        scene_test::LoadTestSceneScript(m_script);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        if (m_camera)
            m_saved.Give(*m_camera);
        ShutdownParticleSystem();
        SetTextureListFactory(kTextureListStatic, nullptr);
        GetGameState()->Init();
        ScreenshotSuite::TearDown();
    }

    // The particles of the running effects, in list order.
    static std::vector<const QX_CParticleEdit*> Particles()
    {
        std::vector<const QX_CParticleEdit*> out;
        for (QX_ListNode* w = ParticleManager::GetInstance()->GetActiveWorks().head; w; w = w->next) {
            const QX_CParticleGroup* g = static_cast<QX_CParticleWork*>(w)->GetRootGroup();
            for (const QX_LooseList* list : {&g->liveParticles, &g->drawnParticles})
                for (QX_ListNode* n = list->head; n; n = n->next)
                    out.push_back(static_cast<const QX_CParticleEdit*>(n));
        }
        return out;
    }

    // The target pixel of a view-space point.
    void Project(float vx, float vy, float vz, float* px, float* py) const
    {
        const float* p = m_camera->projection;
        const float cx = vx * p[0] + vy * p[4] + vz * p[8] + p[12];
        const float cy = vx * p[1] + vy * p[5] + vz * p[9] + p[13];
        const float cw = vx * p[3] + vy * p[7] + vz * p[11] + p[15];
        *px = (cx / cw * 0.5f + 0.5f) * float(kWidth);
        *py = (0.5f - cy / cw * 0.5f) * float(kHeight);
    }

    QXDX_CStaticTextureListFactory m_lists;
    std::vector<uint8_t> m_bankData, m_bankImage, m_script;
    QX_CPackage m_data, m_image;
    QX_CCamera* m_camera = nullptr;
    CameraPlacement m_saved{};
};

TEST_F(SceneObjectEffectScreenshot, TheSparkStandsAtTheOriginWithItsImagesTransparentRims)
{
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    GAME_CETCObjParam* o = m.CreateObjectByName("ShowEffect", 0, 0);
    ASSERT_NE(o, nullptr);
    m.UpdateObjects(0);
    ASSERT_NE(o->flags & GAME_CETCObjParam::kFlagEffect, 0u) << "the script starts the bank's effect";
    for (int i = 0; i < 2; ++i)
        UpdateParticles();
    const std::vector<const QX_CParticleEdit*> particles = Particles();
    ASSERT_EQ(particles.size(), 4u);
    for (const QX_CParticleEdit* p : particles) {
        ASSERT_EQ(p->colour & 0xFFFFFFu, 0xFFFFFFu) << "white";
        ASSERT_GT(p->colour >> 24, 128u) << "still mostly opaque, fading out";
        ASSERT_EQ(p->culled, 0) << "in view";
    }

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    m.DrawObjects(0);
    DrawParticles();
    const gpu::Image actual = DrawFrame();

    // The square: the particle's half size (4 particle units of 1/30 world unit) either side
    // of the origin in view space; the image's two 32 x 32 cells side by side over it, each
    // white inside a one-texel transparent rim.
    const float half = 4.0f / 30.0f;
    float x0, y0, x1, y1;
    Project(-half, half, kDistance, &x0, &y0);
    Project(half, -half, kDistance, &x1, &y1);
    EXPECT_GT(x1 - x0, 300.0f) << "the effect fills a good part of the frame";
    test_support::ExpectedFrame e(kWidth, kHeight, kBackground);
    const auto texel = [](int32_t x, int32_t y) {
        const int32_t cx = x % 32;
        return cx > 0 && cx < 31 && y > 0 && y < 31 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    };
    // ExpectedFrame works in layout units (1.5 target pixels). The four particles lie one
    // over the other, each blended with its own alpha.
    for (const QX_CParticleEdit* p : particles)
        e.Texture(x0 / 1.5f, y0 / 1.5f, x1 / 1.5f, y1 / 1.5f, texel, 64, 32, 0, 0, 64, 32, 0.0f, false,
                  float(p->colour >> 24) / 255.0f);
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 2));
}

} // namespace
