/*
 * Sets a camera's starting values and derives its view direction and side clipping planes.
 * UpdateFrustumPlanes reads only the lens values, so it must run again after fovY, farZ or aspect
 * changes, but not after the camera moves.
 */
#include "QXLib/Render/QX_CCamera.h"

#include <cmath>

namespace {

void SetIdentity(float m[16])
{
    // Every fifth element is on the diagonal: 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Set3(float v[3], float x, float y, float z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

} // namespace

QX_CCamera::QX_CCamera()
{
    Set3(eye, 0.0f, 0.0f, 0.0f);
    Set3(up, 0.0f, 1.0f, 0.0f);
    Set3(target, 0.0f, 0.0f, 1.0f);
    Set3(storedEye, 0.0f, 0.0f, 0.0f);
    Set3(storedUp, 0.0f, 1.0f, 0.0f);
    Set3(storedTarget, 0.0f, 0.0f, 1.0f);
    SetIdentity(view);
    SetIdentity(viewInverse);
    fovY = 0.7853982f;
    nearZ = 0.1f;
    farZ = 50000.0f;
    aspect = 0.0f;
    orthoBlend = 0.0f;
    SetIdentity(projection);
    SetIdentity(viewProjection);
    SetIdentity(ortho);
    viewWidth = 1920.0f;
    viewHeight = 1080.0f;
    for (auto& p : planes)
        p[0] = p[1] = p[2] = p[3] = 0.0f;
}

void QX_CCamera::GetDirection(float out[3]) const
{
    const float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Avoids dividing by zero; callers must be ready for a zero vector.
    if (len == 0.0f) {
        Set3(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    Set3(out, d[0] / len, d[1] / len, d[2] / len);
}

void QX_CCamera::PlaneFromPoints(const float origin[3], const float p1[3], const float p2[3], float outPlane[4])
{
    const float a[3] = {p1[0] - origin[0], p1[1] - origin[1], p1[2] - origin[2]};
    const float b[3] = {p2[0] - origin[0], p2[1] - origin[1], p2[2] - origin[2]};
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Points in one line give a zero normal, and then d is 0 too.
    if (len != 0.0f) {
        n[0] /= len;
        n[1] /= len;
        n[2] /= len;
    }
    outPlane[0] = n[0];
    outPlane[1] = n[1];
    outPlane[2] = n[2];
    outPlane[3] = -(origin[0] * n[0] + origin[1] * n[1] + origin[2] * n[2]);
}

void QX_CCamera::UpdateFrustumPlanes()
{
    // With 45 degrees, far 1000 and aspect 16/9, t is about 0.414, so y is about 414 and x about
    // 736 at the far distance.
    const float t = std::tan(fovY * 0.5f);
    const float f = farZ;
    const float x = t * f * aspect;
    const float y = t * f;
    const float o[3] = {0.0f, 0.0f, 0.0f};
    const float lb[3] = {-x, -y, f}, lt[3] = {-x, y, f}, rt[3] = {x, y, f}, rb[3] = {x, -y, f};
    // The order of the corners makes the normals point outwards: a point inside, such as (0, 0,
    // 1), gives a negative result for all four planes. Swapping two corners would flip the sign.
    // Since the planes pass through the eye, d is 0.
    PlaneFromPoints(o, lb, lt, planes[0]);   // left
    PlaneFromPoints(o, rt, rb, planes[1]);   // right
    PlaneFromPoints(o, lt, rt, planes[2]);   // top
    PlaneFromPoints(o, rb, lb, planes[3]);   // bottom
}
