#pragma once
// A renderer camera posed by a test: eye and target set (and the matrices recomputed) while
// the pose lives, the camera's own put back when it goes.
#include <algorithm>

#include "QXLib/Render/QX_CCamera.h"

namespace test_support {

class ScopedCameraPose {
public:
    ScopedCameraPose(QX_CCamera* camera, const float eye[3], const float target[3]) : camera_(camera)
    {
        if (camera_ == nullptr)
            return;
        std::copy(camera_->eye, camera_->eye + 3, savedEye_);
        std::copy(camera_->target, camera_->target + 3, savedTarget_);
        std::copy(eye, eye + 3, camera_->eye);
        std::copy(target, target + 3, camera_->target);
        camera_->Update();
    }
    ~ScopedCameraPose()
    {
        if (camera_ == nullptr)
            return;
        std::copy(savedEye_, savedEye_ + 3, camera_->eye);
        std::copy(savedTarget_, savedTarget_ + 3, camera_->target);
        camera_->Update();
    }
    ScopedCameraPose(const ScopedCameraPose&) = delete;
    ScopedCameraPose& operator=(const ScopedCameraPose&) = delete;

private:
    QX_CCamera* camera_;
    float savedEye_[3] = {};
    float savedTarget_[3] = {};
};

} // namespace test_support
