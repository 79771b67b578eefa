#pragma once
// The controller tasks of the renderer: the camera controller updates the cameras once a
// frame, the render controller runs the frame (commands, drawing, pacing, present).
#include "QXLib/Core/QX_TaskList.h"

class QX_CRenderer;

class QX_CCameraController : public QX_TaskNode {
public:
    // CameraManager::UpdateAll. Returns 0.
    int32_t Update() override;
};

class QX_CCameraCtrlFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};

class QX_CRenderController : public QX_TaskNode {
public:
    explicit QX_CRenderController(QX_CRenderer* renderer) : m_renderer(renderer) {}
    // Rewinds the text queue's read cursor; when the frame begins, executes every command of
    // the render command buffer in push order; ends the frame (always: inside, the frame
    // limiter waits just before the present); then resets the command buffer, rewinds the
    // vertex buffers to their marks, clears the text queue and rewinds the bone-matrix pool.
    // Returns 0.
    int32_t Update() override;

    QX_CRenderer* GetRenderer() const { return m_renderer; }

private:
    QX_CRenderer* m_renderer;
};

class QX_CRenderCtrlFactory : public QX_TaskNodeFactory {
public:
    explicit QX_CRenderCtrlFactory(QX_CRenderer* renderer) : m_renderer(renderer) {}
    QX_TaskNode* Create() override;

private:
    QX_CRenderer* m_renderer;
};
