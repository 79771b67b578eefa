#include "support/ScreenshotSuite.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Clock.h"
#include "support/AssertHookSwap.h"
#include "support/MemoryImage.h"
#include "support/RequireGL.h"
#include "support/TestFolders.h"

#include <cstdlib>
#include <memory>

namespace test_support {
namespace {

namespace gpu = plat::gpu;

// Room for every frame a screenshot test draws: vertex buffers of the ten kinds, streams.
// The models' buffer (the fifth) holds the event items' marker tubes (240 vertices each):
// a model that finds no room is left out of every draw without a word.
constexpr int32_t kBufferSizes[10] = {600, 2000, 6000, 400, 1000, 100, 4000, 30, 400, 400};
// The texture lists a test adds are dropped back to this level mark when it ends.
constexpr int kTestLevel = 2;

struct Suite {
    std::unique_ptr<ScopedEnv> videoDriver;
    std::unique_ptr<PrivateWorkingFolder> folder;
    plat::FakeClock clock{0, 50};
    fltest::AssertHookSwap quietAsserts;
    bool started = false;
};
Suite* s_suite = nullptr;

bool Start()
{
    QXDX_CRenderer::SetDeviceBackend(gpu::Backend::OpenGL);
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    RenderCommandBuffer::GetInstance()->Init(0x40000);
    RendererSettings s;
    s.fullScreenWidth = ScreenshotSuite::kWidth;
    s.fullScreenHeight = ScreenshotSuite::kHeight;
    if (!r->InitRenderer(s))
        return false;
    r->InitStreams(1000, 295);
    r->CreateVertexBuffers(kBufferSizes);
    // Room for a match's characters (every cell image is a list of its own) beside the
    // match archive's HUD images.
    TextureListManager::GetInstance()->Init(2048);
    CameraManager::GetInstance()->Init(2);
    r->RegisterEngineShaders(69);
    r->CreateCameras();
    // As many post-effect slots as the game makes (the match sprites capture into 12).
    r->CreatePostEffectSlots(29);
    // Screen sprites take their depth through camera 0's projection.
    if (QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(r->GetCamera(0))) {
        camera->fovY = 3.1415927f / 4.0f;
        camera->farZ = 1000.0f;
        camera->aspect = 16.0f / 9.0f;
        const float eye[3] = {0.0f, 100.0f, -320.0f}, target[3] = {0.0f, 100.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            camera->eye[i] = eye[i];
            camera->target[i] = target[i];
        }
        camera->Update();
    }
    TextureListManager::GetInstance()->MarkLevel(kTestLevel);
    return true;
}

} // namespace

void ScreenshotSuite::SetUpTestSuite()
{
    s_suite = new Suite;
    // ctest sets the offscreen driver; a binary started by hand gets it too.
    if (!std::getenv("SDL_VIDEODRIVER"))
        s_suite->videoDriver = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "offscreen");
    // A failing start-up step writes "assert.txt" into the working folder.
    s_suite->folder = std::make_unique<PrivateWorkingFolder>("ferrolune-screenshot-");
    plat::SetClock(&s_suite->clock);
    s_suite->quietAsserts.Install(nullptr);
    s_suite->started = Start();
}

void ScreenshotSuite::TearDownTestSuite()
{
    QXDX_CRenderer::GetInstance()->Terminate();
    QXDX_CRenderer::SetDeviceBackend(gpu::Backend::Auto);
    RenderCommandBuffer::GetInstance()->Init(0);
    QX_ResetReportLogForTests();
    plat::SetClock(nullptr);
    if (s_suite) {
        s_suite->quietAsserts.Restore();
        s_suite->folder.reset();
        s_suite->videoDriver.reset();
    }
    delete s_suite;
    s_suite = nullptr;
}

void ScreenshotSuite::SetUp()
{
    if (!Started())
        FL_NO_GL_CONTEXT("the suite could not start the renderer on OpenGL");
    RenderCommandBuffer::GetInstance()->Reset();
    // Each test draws its own frames: none of them rests on what an earlier test drew.
    if (Started())
        Renderer()->ForgetDrawnFrame();
}

namespace {
QXDX_CStaticTextureListFactory g_staticLists;
QXDX_CDynamicTextureListFactory g_dynamicLists;
bool g_deviceLists = false;
}  // namespace

void ScreenshotSuite::UseDeviceTextureLists()
{
    SetTextureListFactory(kTextureListStatic, &g_staticLists);
    SetTextureListFactory(kTextureListDynamic, &g_dynamicLists);
    g_deviceLists = true;
    if (!TextureListManager::GetInstance()->GetTextureList(0))
        AddImage(1, 1, [](int32_t, int32_t) { return 0u; });
}

void ScreenshotSuite::TearDown()
{
    if (g_deviceLists) {
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        g_deviceLists = false;
    }
    RenderCommandBuffer::GetInstance()->Reset();
    if (Started())
        TextureListManager::GetInstance()->ReleaseToLevel(kTestLevel);
}

bool ScreenshotSuite::Started() { return s_suite && s_suite->started; }

QXDX_CRenderer* ScreenshotSuite::Renderer() { return QXDX_CRenderer::GetInstance(); }

gpu::Image ScreenshotSuite::DrawFrame()
{
    QX_CRenderController controller(Renderer());
    controller.Update();
    return Capture();
}

gpu::Image ScreenshotSuite::Capture()
{
    gpu::Image out;
    QXDX_CRenderer* r = Renderer();
    EXPECT_TRUE(r->GetDevice() && r->GetDevice()->ReadSurface(r->GetOffscreenTarget(), out))
        << "the target could not be read back";
    return out;
}

int32_t ScreenshotSuite::AddImage(QX_CTexture* image)
{
    QXDX_CStaticTextureListFactory factory;
    int32_t handle = -1;
    if (TextureListManager::GetInstance()->AddItem(&factory, &handle) != 1) {
        ADD_FAILURE() << "no room for another texture list";
        delete image;
        return -1;
    }
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    OneImageFactory images(image);
    list->AddTexture(nullptr, &images, nullptr);
    list->Create(image->GetWidth(), image->GetHeight(), image->GetFormat(), 1);
    EXPECT_EQ(list->Upload(0, 0), 1) << "the image did not upload";
    return handle;
}

int32_t ScreenshotSuite::AddImage(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& argb)
{
    auto* image = new MemoryImage(w, h, 32);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetArgb(x, y, argb(x, y));
    return AddImage(image);
}

} // namespace test_support
