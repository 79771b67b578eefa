#pragma once
// The stage camera settings a stage file gives the main camera ("CameraSettings"): the
// parallel-projection rate, the camera bounds, the field of view and the fixed positions.
#include <cstdint>
#include <vector>

struct BGCameraPosition {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // "FixCameraRange": "None" 0, "Short" 1, "Middle" 2, "Large" 3, "LL" 4; 0 otherwise.
    int32_t fixRange = 0;
};

struct BGCameraSettings {
    float parallelRate = 0.0f;   // clamped to 0..1
    float min[3] = {};
    float max[3] = {};
    int32_t fov = 0;
    std::vector<BGCameraPosition> positions;
};
