// The renderer's start-up step and the controller tasks, on the recording device.
#include "RenderTestSupport.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Render/DX/QXDX_RendererStartup.h"
#include "QXLib/Render/RenderDraw.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace rendertest;

// Runs the renderer's start-up step on the recording device and checks what it leaves behind:
// capacities, filled slots, controller tasks, or a fatal report. SetUp prepares the folder, clock
// and backend but starts nothing, so a test can replace the displays before it calls the step
// itself. The controllers land in the test's own task list, and running that list plays one frame.
class StartupTest : public RendererFixture {
protected:
    void SetUp() override
    {
        EnterPrivateFolder();
        plat::SetClock(&clock);
        QXDX_CRenderer::SetDeviceBackend(gpu::Backend::Recording);
        renderer = QXDX_CRenderer::GetInstance();
    }
    void TearDown() override
    {
        // The renderer goes first, while the clock and folder from SetUp are still in place.
        QXDX_ReleaseRenderer();
        RendererFixture::TearDown();
    }
};

TEST_F(StartupTest, TheStepBuildsTheRendererAndAddsItsControllers)
{
    QX_TaskList tasks;
    ASSERT_EQ(QXDX_InitRendererStep(tasks, 0, 1), 1);
    // Controllers are looked up by their priority, which serves as their identity in the task
    // list.
    QX_TaskSerchEngine_PriorityEqual camera(QX_TASKPRI_CAMERA_CONTROLLER), render(QX_TASKPRI_RENDER_CONTROLLER);
    EXPECT_NE(tasks.SearchTask(&camera), nullptr);
    EXPECT_NE(tasks.SearchTask(&render), nullptr);
    EXPECT_EQ(renderer->GetLayerCount(), 295);
    EXPECT_EQ(renderer->GetPoolCount(), 5000);
    EXPECT_EQ(RenderCommandBuffer::GetInstance()->GetCapacity(), 0x80000u);
    EXPECT_EQ(TextureListManager::GetInstance()->GetCapacity(), 12000);
    EXPECT_EQ(ModelInstanceManager::GetInstance()->GetCapacity(), 1536);
    EXPECT_EQ(VertexBufferManager::GetInstance()->GetRecordCapacity(), 6000);
    EXPECT_EQ(VertexBufferManager::GetInstance()->GetBuffer(renderer->GetVertexBufferSlot(5))->GetCapacity(), 20000);
    EXPECT_EQ(JointTexturePool::GetInstance()->GetEntryCount(), 96);
    for (int i = 0; i < 15; ++i)
        EXPECT_GE(renderer->GetShaderSlot(i), 0) << i;
    // The step fills shader slots 0 to 14; -1 marks a slot without a shader.
    EXPECT_EQ(renderer->GetShaderSlot(15), -1);
    ASSERT_NE(renderer->GetPostEffectSlot(24), nullptr);
    EXPECT_NE(*renderer->GetPostEffectSlot(24), 0);
    EXPECT_EQ(TextureListManager::GetInstance()->GetTextureList(*renderer->GetPostEffectSlot(1))->GetWidth(), 1280);
    const QX_CCamera* cam = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0));
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->eye[2], -320.0f);
    EXPECT_EQ(cam->farZ, 1000.0f);

    // One frame through the task list: the camera is updated, the commands drawn.
    DrawRectAt(0, 0, 10, 10, 0, 0xFFFFFFFFu, 0, 0, 1, 0);
    // The rectangle has so far only been written to the command buffer; the render controller
    // turns it into a device draw.
    tasks.Run();
    EXPECT_NE(cam->projection[0], 1.0f) << "the camera controller computed the projection";
    EXPECT_EQ(gpu::GetRecorder(renderer->GetDevice())->Draws().size(), 1u);
    // The buffer is empty again after the draw, so the next frame writes from the start.
    EXPECT_EQ(RenderCommandBuffer::GetInstance()->GetWriteOffset(), 0u);
}

TEST_F(StartupTest, ADisplayWithoutModeListKeepsItsDesktopMode)
{
    std::vector<QXDX_CRenderer::TestDisplay> displays(1);
    displays[0].modes.clear();
    QXDX_CRenderer::SetDisplaysForTests(&displays);
    QX_TaskList tasks;
    ASSERT_EQ(QXDX_InitRendererStep(tasks, 0, 3), 1);
    // With no modes listed, the desktop mode becomes the single entry.
    EXPECT_EQ(renderer->GetAdapter(0)->ModeCount(), 1u);
    // The step's last argument comes back as the window mode.
    EXPECT_EQ(renderer->GetWindowMode(), 3);
}

TEST_F(StartupTest, NoDisplayIsAFatalStartUpFailure)
{
    std::vector<QXDX_CRenderer::TestDisplay> none;
    // An empty display list means no displays at all, unlike the case above of one display without
    // modes.
    QXDX_CRenderer::SetDisplaysForTests(&none);
    QX_TaskList tasks;
    EXPECT_EQ(QXDX_InitRendererStep(tasks, 0, 1), 0);
    EXPECT_TRUE(QX_HadFatalReport());
    // The path is relative, so the report is looked for in the private folder that SetUp entered.
    EXPECT_TRUE(std::filesystem::exists("assert.txt"));
}

} // namespace
