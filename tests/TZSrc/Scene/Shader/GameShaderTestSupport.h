#pragma once
// Shared set-up of the game shader tests: the renderer started once per test suite on the
// recording or the OpenGL device (the shaders make their effects on the renderer's device),
// in a private working folder.
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "platform/Clock.h"
#include "platform/gpu/Gpu.h"
#include "support/AssertHookSwap.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shadertest {

namespace gpu = plat::gpu;

// Makes game shader `number` through its own factory with the given screen size.
inline QX_CShader* CreateGameShader(int32_t number, float width, float height)
{
    switch (number) {
#define SHADERTEST_CASE(no, Class, Name, group, passes)                                            \
    case no: {                                                                                     \
        TZDX_CShaderFactory_##Name factory(width, height);                                         \
        return factory.Create();                                                                   \
    }
        TZDX_GAME_SHADER_LIST(SHADERTEST_CASE)
#undef SHADERTEST_CASE
    default: return nullptr;
    }
}

class RendererSession {
public:
    // Starts the renderer on the backend; false when the device cannot be made.
    bool Start(gpu::Backend backend)
    {
        m_folder.emplace("ferrolune-shaders-");
        plat::SetClock(&m_clock);
        m_quietAsserts.Install(nullptr);
        QXDX_CRenderer::SetDeviceBackend(backend);
        RenderCommandBuffer::GetInstance()->Init(0x1000);
        RendererSettings s;
        s.fullScreenWidth = 1920;
        s.fullScreenHeight = 1080;
        return QXDX_CRenderer::GetInstance()->InitRenderer(s) != 0;
    }

    void Stop()
    {
        QXDX_CRenderer::GetInstance()->Terminate();
        QXDX_CRenderer::SetDeviceBackend(gpu::Backend::Auto);
        RenderCommandBuffer::GetInstance()->Init(0);
        QX_ResetReportLogForTests();
        plat::SetClock(nullptr);
        m_quietAsserts.Restore();
        m_folder.reset();
    }

    gpu::Device* Device() const { return QXDX_CRenderer::GetInstance()->GetDevice(); }

private:
    plat::FakeClock m_clock{0, 50};
    std::optional<test_support::PrivateWorkingFolder> m_folder;
    fltest::AssertHookSwap m_quietAsserts;
};

} // namespace shadertest
