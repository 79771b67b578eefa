#pragma once
// Shared set-up of the renderer tests: a renderer on the recording or the OpenGL device
// with small buffers, images made in memory, and one frame run the way the render
// controller runs it.
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Clock.h"
#include "platform/gpu/Gpu.h"
#include "support/AssertHookSwap.h"
#include "support/MemoryImage.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rendertest {

namespace gpu = plat::gpu;

using test_support::MemoryImage;
using test_support::OneImageFactory;

// Small capacities: every frame in the tests fits easily.
inline const int32_t kTestBufferSizes[10] = {600, 2000, 6000, 400, 100, 100, 4000, 30, 400, 400};

class RendererFixture : public ::testing::Test {
protected:
    // Builds the renderer; false (with the reason) when the device cannot be made.
    bool Start(gpu::Backend backend, std::string* why = nullptr)
    {
        EnterPrivateFolder();
        plat::SetClock(&clock);
        quietAsserts.Install(nullptr);
        QXDX_CRenderer::SetDeviceBackend(backend);
        renderer = QXDX_CRenderer::GetInstance();
        RenderCommandBuffer::GetInstance()->Init(0x20000);
        RendererSettings s;
        s.fullScreenWidth = 1920;
        s.fullScreenHeight = 1080;
        if (!renderer->InitRenderer(s)) {
            if (why)
                *why = "the renderer could not start on this device";
            return false;
        }
        renderer->InitStreams(500, 295);
        renderer->CreateVertexBuffers(kTestBufferSizes);
        TextureListManager::GetInstance()->Init(64);
        CameraManager::GetInstance()->Init(2);
        renderer->RegisterEngineShaders(69);
        renderer->CreateCameras();
        renderer->CreatePostEffectSlots(4);
        return true;
    }

    // A failing start-up step writes "assert.txt" into the working folder: every renderer
    // test works in a private one.
    void EnterPrivateFolder()
    {
        if (!m_folder)
            m_folder.emplace("ferrolune-render-");
    }

    void TearDown() override
    {
        m_folder.reset();
        QX_ResetReportLogForTests();
        QXDX_CRenderer::GetInstance()->Terminate();
        QXDX_CRenderer::SetDeviceBackend(gpu::Backend::Auto);
        QXDX_CRenderer::SetDisplaysForTests(nullptr);
        QXDX_CRenderer::SetRemoteSessionForTests(false);
        RenderCommandBuffer::GetInstance()->Init(0);
        plat::SetClock(nullptr);
        quietAsserts.Restore();
    }

    gpu::Recorder* Recorder() { return gpu::GetRecorder(renderer->GetDevice()); }

    // One frame as the render controller runs it.
    void RunFrame()
    {
        QX_CRenderController controller(renderer);
        controller.Update();
    }

    // What the device saw of one frame.
    struct FrameCalls {
        size_t draws = 0;
        size_t presents = 0;
    };
    // One frame of what `push` pushes: the draws and presents the device saw.
    FrameCalls Frame(const std::function<void()>& push)
    {
        Recorder()->ClearLog();
        push();
        RunFrame();
        return {Recorder()->CallsOf(gpu::CallKind::DrawIndexedPrimitive).size(),
                Recorder()->CallsOf(gpu::CallKind::Present).size()};
    }
    // Runs the frame until it rests (an idle frame: no draw, no present); the frames drawn
    // before that (-1: it never rested in `limit` frames).
    int DrawnUntilRest(const std::function<void()>& push, int limit = 6)
    {
        for (int i = 0; i < limit; ++i) {
            const FrameCalls c = Frame(push);
            if (c.draws == 0 && c.presents == 0)
                return i;
        }
        return -1;
    }

    // Begins a frame and executes what was pushed, without ending it: the nodes stay in
    // their layers for inspection.
    std::vector<int> ExecuteQueued()
    {
        std::vector<int> results;
        EXPECT_EQ(renderer->BeginFrame(), 1);
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        while (b->HasMore()) {
            uint32_t off = 0;
            b->Next(&off);
            results.push_back(renderer->ExecuteCommand(off));
        }
        b->Reset();
        return results;
    }

    std::vector<QX_CRenderStreamNode*> LayerNodes(int32_t layer)
    {
        std::vector<QX_CRenderStreamNode*> out;
        for (QX_ListNode* n = renderer->GetLayer(layer)->head; n; n = n->next)
            out.push_back(static_cast<QX_CRenderStreamNode*>(n));
        return out;
    }

    // A static texture list holding one image, uploaded.
    int32_t AddStaticList(MemoryImage* image)
    {
        QXDX_CStaticTextureListFactory f;
        int32_t handle = -1;
        EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&f, &handle), 1);
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
        list->Alloc(1);
        OneImageFactory images(image);
        list->AddTexture(nullptr, &images, nullptr);
        list->Create(image->GetWidth(), image->GetHeight(), image->GetFormat(), 1);
        EXPECT_EQ(list->Upload(0, 0), 1);
        return handle;
    }

    plat::FakeClock clock{0, 50};
    QXDX_CRenderer* renderer = nullptr;

private:
    std::optional<test_support::PrivateWorkingFolder> m_folder;
    fltest::AssertHookSwap quietAsserts;
};

} // namespace rendertest
