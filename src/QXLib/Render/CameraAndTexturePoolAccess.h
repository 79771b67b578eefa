#pragma once
// What the game state needs of the renderer: the camera table (a camera's handle and its
// view) and the joint texture pool. The renderer installs the implementation; until then
// there are no cameras and no pool.
#include <cstdint>

struct CameraView {
    float eye[3];
    float target[3];
    float fieldOfView;  // vertical, radians
    float farDistance;
    float aspect;
};

class ICameraAndTexturePoolAccess {
public:
    virtual ~ICameraAndTexturePoolAccess() = default;
    // The handle of camera n of the camera table; -1 when there is none.
    virtual int32_t GetCameraHandle(int32_t n) = 0;
    // Sets camera n's eye and target (both stored twice by the camera), field of view, far
    // distance and aspect.
    virtual void SetCameraView(int32_t n, const CameraView& view) = 0;
    // Makes the joint texture pool forget every owner.
    virtual void ForgetJointTextureOwners() = 0;
};

ICameraAndTexturePoolAccess& GetCameraAndTexturePoolAccess();
// nullptr restores the inert access. The caller keeps ownership.
void SetCameraAndTexturePoolAccess(ICameraAndTexturePoolAccess* access);
