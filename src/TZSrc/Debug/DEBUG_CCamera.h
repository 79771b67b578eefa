#pragma once
// The debug camera menu of the debug tools. The renderer reads the two switches its menu
// operation toggles between 0 and 1: the fog switch (off at start) and the line-antialias
// switch (on at start), through QXDX_CRenderer::SetFogSwitch and SetLineAntialiasSwitch.
// The menu itself is built with the debug tools.
class DEBUG_CCamera {
public:
    virtual ~DEBUG_CCamera() = default;
    // The menu operation: flips the renderer's fog and line-antialias switches.
    virtual void Menu() = 0;
};
