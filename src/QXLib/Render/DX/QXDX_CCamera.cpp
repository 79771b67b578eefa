/*
 * Rebuilds a camera's matrices from its fields in one pass, each step feeding the next, with the
 * frustum planes last.
 */
#include "QXLib/Render/DX/QXDX_CCamera.h"

#include "platform/Math.h"

#include <cstring>
#include <new>

namespace pm = plat::math;

namespace {
void Store(float dst[16], const pm::Matrix& m) { std::memcpy(dst, m.data(), 64); }
} // namespace

int QXDX_CCamera::Update()
{
    const pm::Vec3 e{eye[0], eye[1], eye[2]}, t{target[0], target[1], target[2]}, u{up[0], up[1], up[2]};
    const pm::Matrix v = pm::LookAtLH(e, t, u);
    Store(view, v);
    pm::Matrix vi;
    // A view that cannot be inverted leaves the previous viewInverse in place.
    if (pm::Inverse(v, vi))
        Store(viewInverse, vi);

    pm::Matrix proj = pm::PerspectiveFovLH(fovY, aspect, nearZ, farZ);
    const pm::Matrix o = pm::OrthoLH(viewWidth * 0.01f, viewHeight * 0.01f, nearZ, farZ);
    Store(ortho, o);
    // A blend of 0.25 mixes three quarters perspective with one quarter orthographic; below 0.01
    // the projection stays purely perspective.
    if (orthoBlend >= 0.01f) {
        const float k = orthoBlend;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                proj.m[r][c] = (1.0f - k) * proj.m[r][c] + k * o.m[r][c];
    }
    Store(projection, proj);
    Store(viewProjection, pm::Multiply(v, proj));
    UpdateFrustumPlanes();
    return 1;
}

QX_CCamera* QXDX_CCameraFactory::Create() { return new (std::nothrow) QXDX_CCamera; }
