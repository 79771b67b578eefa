#pragma once
// A camera's placement and lens, and the matrices and clipping planes derived from them.
// Game code writes eye, target, up and the lens values; the camera controller task updates
// the matrices once a frame (the Direct3D camera computes them); drawing and culling read
// them back. Matrices are 4 x 4 floats, row-vector convention, row-major.
#include "QXLib/Render/ResourceTable.h"

class QX_CCamera : public QX_CResourceItem {
public:
    QX_CCamera();
    ~QX_CCamera() override = default;

    // Recomputes every matrix and the frustum planes; returns 1.
    virtual int Update() = 0;

    // The normalised vector from eye to target (zero when they coincide).
    void GetDirection(float out[3]) const;
    // Recomputes the four side planes (view space) from the lens.
    void UpdateFrustumPlanes();
    // normal = normalise((p1 - origin) x (p2 - origin)); d = -(origin . normal).
    static void PlaneFromPoints(const float origin[3], const float p1[3], const float p2[3], float outPlane[4]);

    float eye[3];
    float up[3];
    float target[3];
    float storedEye[3];
    float storedUp[3];
    float storedTarget[3];
    float view[16];
    float viewInverse[16];
    float fovY;          // radians
    float nearZ;
    float farZ;
    float aspect;        // width / height
    float orthoBlend;    // 0 perspective .. 1 orthographic
    float projection[16];
    float viewProjection[16];
    float ortho[16];
    float viewWidth;     // the orthographic projection uses one hundredth of these
    float viewHeight;
    float planes[4][4];  // left, right, top, bottom: (a, b, c, d)
};

class QX_CCameraFactory : public QX_CResourceFactory {
public:
    QX_CCamera* Create() override = 0;
};
