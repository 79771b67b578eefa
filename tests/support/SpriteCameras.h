#pragma once
// Cameras 0 and 1 as the sprite screenshot tests set them, put back when the scope ends:
// one world unit is `pixelsPerUnit` target pixels, the world point (centreX, centreY) is
// drawn at the target's centre, and camera 1 (which measures sprites) at 0.825 of camera
// 0's scale makes an image its own size in target pixels (0.55 of it on the 1280-wide
// screen, 1.5 times larger). Needs the screenshot suite's renderer.
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"

namespace test_support {

class SpriteCameras {
public:
    SpriteCameras(float pixelsPerUnit, float centreX, float centreY)
    {
        for (int c = 0; c < 2; ++c) {
            QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(c);
            EXPECT_NE(camera, nullptr) << c;
            if (camera == nullptr)
                continue;
            std::memcpy(saved_[c], camera->viewProjection, sizeof saved_[c]);
            const float k = c == 0 ? 1.0f : 0.825f;
            const float sx = k * pixelsPerUnit / 960.0f, sy = k * pixelsPerUnit / 540.0f;
            const float m[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 0.1f, 0, -centreX * sx, -centreY * sy, 0.3f, 1};
            std::memcpy(camera->viewProjection, m, sizeof m);
        }
    }
    ~SpriteCameras()
    {
        for (int c = 0; c < 2; ++c)
            if (QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(c))
                std::memcpy(camera->viewProjection, saved_[c], sizeof saved_[c]);
    }
    SpriteCameras(const SpriteCameras&) = delete;
    SpriteCameras& operator=(const SpriteCameras&) = delete;

private:
    float saved_[2][16] = {};
};

} // namespace test_support
