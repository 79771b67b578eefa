/*
 * Draws a ground grid with a marker and prints where camera 0 stands and looks. Run does both on
 * each call, each behind its own switch, and DrawGrid works from the size and line count alone.
 * Menu is separate from that path and acts on the renderer.
 */
#include "TZSrc/Debug/DEBUG_CCamera.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"

namespace {


// Pins y to 0, so the grid stays in one plane; the marker needs height and calls DrawLine itself.
void Line3D(float x0, float z0, float x1, float z1, uint32_t colour)
{
    const float from[3] = {x0, 0.0f, z0};
    const float to[3] = {x1, 0.0f, z1};
    DrawLine(from, to, colour, 0, 0);
}

} // namespace

DEBUG_CCamera::DEBUG_CCamera() : GAME_CDebugBase("camera") { flag = 1; }

void DEBUG_CCamera::Run()
{
    // The grid mode has no action of its own: it is the drawing below.
    flag = 1;
    if (gridOn)
        DrawGrid();
    if (!readOutOn)
        return;
    Print(kTitleLine, kColourItem, "-------- Camera Debug --------");
    const CameraManager* cameras = CameraManager::GetInstance();
    const QX_CCamera* camera = cameras ? cameras->GetCamera(0) : nullptr;
    // Without a manager or a camera 0 the title still shows, but no numbers follow it.
    if (!camera)
        return;
    float direction[3];
    camera->GetDirection(direction);
    Printf(kTitleLine + 1, kColourItem, "pos    %8.2f %8.2f %8.2f", camera->eye[0], camera->eye[1], camera->eye[2]);
    Printf(kTitleLine + 2, kColourItem, "target %8.2f %8.2f %8.2f", camera->target[0], camera->target[1],
           camera->target[2]);
    Printf(kTitleLine + 3, kColourItem, "dir    %8.3f %8.3f %8.3f", direction[0], direction[1], direction[2]);
}

void DEBUG_CCamera::DrawGrid() const
{
    // With size 1000 and 20 lines, half is 500, spacing 50 and pairs 10: a centre line plus ten on
    // each side, 21 per direction, the outermost at 500. An odd line count rounds pairs down.
    const float half = gridSize / 2.0f;
    const float spacing = gridSize / float(gridLines);
    const int32_t pairs = int32_t(gridLines / 2);
    Line3D(0.0f, half, 0.0f, -half, kGridColour);
    for (int32_t i = 1; i <= pairs; ++i) {
        Line3D(float(i) * spacing, half, float(i) * spacing, -half, kGridColour);
        Line3D(-float(i) * spacing, half, -float(i) * spacing, -half, kGridColour);
    }
    Line3D(half, 0.0f, -half, 0.0f, kGridColour);
    for (int32_t i = 1; i <= pairs; ++i) {
        Line3D(half, float(i) * spacing, -half, float(i) * spacing, kGridColour);
        Line3D(half, -float(i) * spacing, -half, -float(i) * spacing, kGridColour);
    }
    // The marker runs from 62.5 above the origin to 62.5 along negative z at the default size.
    const float from[3] = {0.0f, half / 8.0f, 0.0f};
    const float to[3] = {0.0f, 0.0f, -half / 8.0f};
    DrawLine(from, to, kMarkerColour, 0, 0);
}

void DEBUG_CCamera::Menu()
{
    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    if (!renderer)
        return;
    renderer->SetFogSwitch(!renderer->GetFogSwitch());
    renderer->SetLineAntialiasSwitch(!renderer->GetLineAntialiasSwitch());
}
