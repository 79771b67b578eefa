/*
 * Brings the renderer up in one fixed sequence and takes it down again. Making the renderer and
 * its streams comes early, and only those two steps can end the start-up with a failure. Later
 * steps fill singleton managers and add two controller tasks to the caller's list; because the
 * managers are reached through GetInstance, the dependencies between steps show only in the order
 * of the calls. The release function terminates the renderer, then clears the model, motion, event
 * and text tables.
 */
#include "QXLib/Render/DX/QXDX_RendererStartup.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "QXLib/Text/TextEntrySystemFont.h"

int QXDX_InitRendererStep(QX_TaskList& tasks, uint32_t window, int32_t displayMode)
{
    RenderCommandBuffer::GetInstance()->Init(0x80000);

    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    RendererSettings settings;
    settings.version = 1;
    settings.focusWindow = window;
    // Passed on as given here, whereas the display settings at the end replace a mode outside 1 to
    // 3.
    settings.windowMode = static_cast<uint32_t>(displayMode);
    settings.windowedSizeIndex = 3;
    settings.clearColour = 0;
    settings.fullScreenWidth = 1920;
    settings.fullScreenHeight = 1080;
    settings.colourWord = 0xFF000000u;
    settings.screenWidth = 1920;
    settings.screenHeight = 1080;
    settings.targetWidth = 1920;
    settings.targetHeight = 1080;
    settings.flags[0] = 1;
    settings.flags[1] = 0;
    // A return from here or from the stream step leaves the task list untouched, since both tasks
    // are added later.
    if (!renderer->InitRenderer(settings))
        return 0;
    if (!renderer->InitStreams(5000, 295))
        return 0;

    // The sizes are matched to the buffers by position, so the order of the entries matters.
    const int32_t sizes[10] = {6000, 2000000, 300000, 4000, 1000000, 100000, 20000, 30, 40000, 30000};
    renderer->CreateVertexBuffers(sizes);

    TextureListManager::GetInstance()->Init(12000);
    JointTexturePool* pool = JointTexturePool::GetInstance();
    pool->Init(512, 512, 8, 1, 96);
    pool->SetReusablePerFrame(4);
    EffectPool::GetInstance()->Create();

    renderer->RegisterEngineShaders(69);

    CameraManager::GetInstance()->Init(2);
    renderer->CreateCameras();
    QX_CCameraCtrlFactory cameraController;
    // The factory is a local object, so the task list must not use it after this function returns.
    // The same holds for the render controller's factory.
    tasks.AddTask(&cameraController, QX_TASKPRI_CAMERA_CONTROLLER);
    // Looks up the renderer's camera 0, so CreateCameras has to come first. A null result skips
    // the lens and placement.
    if (QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0))) {
        // 45 degrees. This block also replaces the constructor's aspect of 0, which would give the
        // frustum no width.
        camera->fovY = 3.1415927f / 4.0f;
        camera->farZ = 1000.0f;
        camera->aspect = 16.0f / 9.0f;
        // Eye and target share x and height, so the view is level and looks along +z from 320
        // units before the target.
        camera->eye[0] = 0.0f;
        camera->eye[1] = 100.0f;
        camera->eye[2] = -320.0f;
        camera->target[0] = 0.0f;
        camera->target[1] = 100.0f;
        camera->target[2] = 0.0f;
    }

    // The text steps of the frame (queued text, system fonts) live in the text library.
    QX_TextRenderService::Install();
    // The sixteen entries not listed are zero.
    const uint32_t text[19] = {1024, 20, 24};
    renderer->SetTextSettings(text);
    // The four system fonts (slots 0-3); the face name maps to the platform's font.
    for (int32_t height : {36, 36, 48, 72})
        renderer->CreateFontResource("メイリオ", "meiryo.ttc", height);
    // Edit boxes measure and draw with them.
    SetTextEntryFont(&TextEntrySystemFont::GetInstance());

    // Slots 0 to 28. Textures are made below for 0 to 7 and 15 to 24; the others get none here.
    renderer->CreatePostEffectSlots(29);
    // Multiplying first keeps the result exact even in integers: 1920 * 2 / 3 is 1280 and 1080 * 2
    // / 3 is 720, while 2 / 3 on its own would be 0.
    const int32_t w = static_cast<int32_t>(renderer->GetTargetWidth() * 2 / 3);
    const int32_t h = static_cast<int32_t>(renderer->GetTargetHeight() * 2 / 3);
    renderer->CreatePostEffectTexture(0, 768, 768, 32, 1);
    for (int32_t i = 1; i <= 3; ++i)
        renderer->CreatePostEffectTexture(i, w, h, 32, 1);
    renderer->CreatePostEffectTexture(4, 768, 384, 32, 1);
    renderer->CreatePostEffectTexture(5, 384, 192, 32, 1);
    renderer->CreatePostEffectTexture(6, 768, 384, 32, 1);
    renderer->CreatePostEffectTexture(7, 384, 192, 32, 1);
    for (int32_t i = 15; i <= 24; ++i)
        renderer->CreatePostEffectTexture(i, w, h, 32, 1);

    QX_CRenderCtrlFactory renderController(renderer);
    tasks.AddTask(&renderController, QX_TASKPRI_RENDER_CONTROLLER);

    ModelManager::GetInstance()->Init(1024);
    ModelInstanceManager::GetInstance()->Init(1536);
    MotionManager::GetInstance()->Init(1024);
    MotionFileManager::GetInstance()->Init(512);
    EventDataManager::GetInstance()->Init(512);
    TextTableManager::GetInstance()->Init(32);
    // Models are drawn, and their loaded geometry built, by the model drawer.
    QXDX_CModelDrawer::Install();

    DisplaySettings display;
    // Modes 1, 2 and 3 pass through; 0, 4 or a negative value becomes 1.
    display.windowMode = static_cast<uint32_t>(displayMode >= 1 && displayMode <= 3 ? displayMode : 1);
    display.sizeIndex = 3;
    renderer->ApplyStartupDisplaySettings(display);
    return 1;
}

void QXDX_ReleaseRenderer()
{
    // Detached first, so text entry has no font to draw with once the renderer is terminated.
    SetTextEntryFont(nullptr);
    QXDX_CRenderer::GetInstance()->Terminate();
    ModelManager::GetInstance()->Clear();
    ModelInstanceManager::GetInstance()->Clear();
    MotionManager::GetInstance()->Clear();
    MotionFileManager::GetInstance()->Clear();
    EventDataManager::GetInstance()->Clear();
    TextTableManager::GetInstance()->Clear();
}
