#pragma once
// The camera debug overlay: a 3D grid on the ground plane and a red marker at the origin,
// drawn every frame over whatever scene runs, beside a read-out of camera 0. It takes no
// input and runs until it is replaced or the debug menus are entered again. Its menu
// operation toggles the renderer's fog and line-antialias switches.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CCamera : public GAME_CDebugBase {
public:
    static constexpr uint32_t kGridColour = 0xFFFFFFFFu;
    static constexpr uint32_t kMarkerColour = 0xFFFF0000u;
    static constexpr int32_t kModeGrid = 0x100C;

    DEBUG_CCamera();
    void Run() override;
    // Toggles the renderer's fog and line-antialias switches (between 0 and 1).
    void Menu();

    uint32_t gridLines = 20;
    float gridSize = 1000.0f;
    int32_t mode = kModeGrid;
    int32_t gridOn = 1;
    int32_t readOutOn = 1;
    int32_t textures[2] = {};

private:
    void DrawGrid() const;
};

class DEBUG_CCameraFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CCamera; }
};
