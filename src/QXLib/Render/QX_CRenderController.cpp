/*
 * Runs the per-frame work of the two controller tasks, with the render task consuming what was
 * queued in the command buffer, text queue, vertex buffers and bone-matrix pool.
 */
#include "QXLib/Render/QX_CRenderController.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/QX_CRenderer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"

int32_t QX_CCameraController::Update()
{
    CameraManager::GetInstance()->UpdateAll();
    return 0;
}

QX_TaskNode* QX_CCameraCtrlFactory::Create() { return new QX_CCameraController; }

int32_t QX_CRenderController::Update()
{
    QXDX_TextService* text = QXDX_GetTextService();
    // Rewound before any command runs, so that text is read from the first entry.
    if (text)
        text->RewindText();
    RenderCommandBuffer* commands = RenderCommandBuffer::GetInstance();
    if (m_renderer && m_renderer->BeginFrame()) {
        while (commands->HasMore()) {
            uint32_t offset = 0;
            commands->Next(&offset);
            m_renderer->ExecuteCommand(offset);
        }
    }
    if (m_renderer)
        m_renderer->EndFrame();
    // Done even when the frame did not begin, so its commands are dropped and do not pile up into
    // the next frame.
    commands->Reset();
    VertexBufferManager::GetInstance()->RewindToMark();
    if (text)
        text->ClearText();
    if (QXDX_ModelService* models = QXDX_GetModelService())
        models->RewindBoneMatrices();
    return 0;
}

QX_TaskNode* QX_CRenderCtrlFactory::Create() { return new QX_CRenderController(m_renderer); }
