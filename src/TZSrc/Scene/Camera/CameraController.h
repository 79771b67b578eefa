#pragma once
// Scene camera controllers: a controller keeps its own copy of a camera's state, computes
// it each frame and writes it into the engine camera named by its handle. The manager
// holds the scene's current controller (not owned) and runs it once a frame.
#include <cstdint>
#include <memory>

#include "TZSrc/Common/gameManager.h"

namespace Scene::Common::Camera {

struct CameraState {
    float eye[3] = {0.0f, 0.0f, 0.0f};
    float look[3] = {0.0f, 0.0f, 1.0f}; // look-at point minus eye
    float up[3] = {0.0f, 1.0f, 0.0f};
    float aspect = 1.7777778f;
    float fovDegrees = 25.0f;
};

// The offset of an orbit: (0, 0, -distance) turned about x by the pitch, then about y by
// the yaw (degrees, row-vector convention).
void OrbitOffset(float distance, float pitchDegrees, float yawDegrees, float out[3]);

class CameraController {
public:
    explicit CameraController(int32_t handle) : m_handle(handle) {}
    virtual ~CameraController() = default;
    virtual void ControllerOp1() = 0; // becomes the manager's current controller
    virtual void ControllerOp2() = 0; // stops being current
    virtual void Update() = 0;
    // Writes the state into the camera; a handle naming no camera is logged.
    virtual void ApplyToCamera();
    // Reads the camera into the state; a handle naming no camera is logged.
    virtual void ReadFromCamera();

    int32_t GetHandle() const { return m_handle; }
    CameraState& State() { return m_state; }

protected:
    // Both return false after logging "Not found QX_CCamera" with `reportedHandle`.
    static bool Write(int32_t handle, const CameraState& state, int32_t reportedHandle);
    static bool Read(int32_t handle, CameraState& state, int32_t reportedHandle);

    int32_t m_handle;
    CameraState m_state;
};

struct Orbit {
    float distance;
    float yaw;
    float depthShift; // the main orbit's look-at shift along z; unread on the reference orbit
    float pitch;
};

// Orbits a focus point its subclass supplies, and drives a fixed reference camera that
// orbits the origin.
class Base3DCameraController : public CameraController {
public:
    Base3DCameraController(int32_t handle, int32_t referenceHandle);
    void Update() override;
    void ApplyToCamera() override;
    void ReadFromCamera() override;
    virtual void PrepareUpdate() = 0;
    virtual const float* GetFocus() = 0;

    Orbit& MainOrbit() { return m_main; }
    Orbit& ReferenceOrbit() { return m_reference; }
    CameraState& ReferenceState() { return m_referenceState; }
    int32_t GetReferenceHandle() const { return m_referenceHandle; }

protected:
    int32_t m_referenceHandle;
    Orbit m_main{10.0f, 0.0f, 5.0f, 18.0f};
    Orbit m_reference{10.0f, 0.0f, 5.0f, 18.0f};
    CameraState m_referenceState;
};

// Update, then ApplyToCamera.
void StepController(CameraController* controller);

class CameraControllerManager : public gameManager {
public:
    CameraControllerManager();
    ~CameraControllerManager() override;
    int Init() override { return 1; }
    int Update() override;
    int Release() override { return 1; }
    void Draw() override {}

    // The old controller's ControllerOp2, then the new one's ControllerOp1 (when not null).
    void SetController(CameraController* controller);
    CameraController* GetController() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace Scene::Common::Camera
