#pragma once
// The Direct3D form of the engine camera: it turns eye, target, up and the lens into the
// view, inverse view, projection (a blend of perspective and orthographic) and
// view-projection matrices, and refreshes the frustum planes.
#include "QXLib/Render/QX_CCamera.h"

class QXDX_CCamera : public QX_CCamera {
public:
    // Recomputes all matrices and the planes; returns 1.
    int Update() override;
};

class QXDX_CCameraFactory : public QX_CCameraFactory {
public:
    QX_CCamera* Create() override;
};
