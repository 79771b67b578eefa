#pragma once
// The renderer's share of the engine's "InitRenderer" start-up step: the command buffer,
// the renderer on the application window, its streams, buffers, texture tables, joint
// pool, engine shaders, cameras (and the camera controller), post-effect slots and the
// render controller, with the resource-table capacities, then the display mode applied.
// The game's own shaders and fonts are registered by their subsystems afterwards.
#include <cstdint>

class QX_TaskList;

// Returns 1 on success, 0 when the renderer or its streams cannot be made (the failing
// device step has already been reported).
int QXDX_InitRendererStep(QX_TaskList& tasks, uint32_t window, int32_t displayMode);

// Releases the renderer and every device object at the end of the run.
void QXDX_ReleaseRenderer();
