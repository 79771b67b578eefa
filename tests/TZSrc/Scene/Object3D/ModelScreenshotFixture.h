#pragma once
// The model screenshot tests' renderer: the OpenGL device (llvmpipe) through the renderer test
// fixture, the resource tables, the device's static texture lists and the model drawer, put
// back when the test ends; and a scene camera that orbits a point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Object3DTestSupport.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "TZSrc/Scene/Camera/CameraController.h"
#include "support/RequireGL.h"

namespace object3d_test {

class ModelScreenshotFixture : public rendertest::RendererFixture {
protected:
    // Without an OpenGL context the test fails (or skips where allowed): a derived SetUp
    // returns when HasFatalFailure() or IsSkipped() after calling this one.
    void SetUp() override
    {
        std::string why;
        if (!Start(plat::gpu::Backend::OpenGL, &why))
            FL_NO_GL_CONTEXT(why);
        tables = std::make_unique<ResourceTables>(false);
        SetTextureListFactory(kTextureListStatic, &lists);
        QXDX_CModelDrawer::Install();
    }
    void TearDown() override
    {
        QXDX_CModelDrawer::Uninstall();
        SetTextureListFactory(kTextureListStatic, nullptr);
        tables.reset();
        RendererFixture::TearDown();
    }

    std::unique_ptr<ResourceTables> tables;
    QXDX_CStaticTextureListFactory lists;
};

// A scene camera on its main orbit (distance, yaw, depth shift, pitch) around the point one
// unit above its focus, the origin by default.
class OrbitCamera : public Scene::Common::Camera::Base3DCameraController {
public:
    OrbitCamera(int32_t handle, int32_t reference, const Scene::Common::Camera::Orbit& orbit)
        : Base3DCameraController(handle, reference)
    {
        m_main = orbit;
    }
    void ControllerOp1() override {}
    void ControllerOp2() override {}
    void PrepareUpdate() override {}
    const float* GetFocus() override { return focus; }
    float focus[3] = {0, -1, 0};
};

} // namespace object3d_test
