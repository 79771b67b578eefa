#pragma once
// The placement record of staged scene objects and 2D characters.

#include <cstdint>

namespace Scene::Common::Object {

struct StageObjectTransform {
    float position[3] = {0, 0, 0};
    float previous[3] = {0, 0, 0};   // position before the last update
    float scale[3] = {1, 1, 1};
    float velocity[3] = {0, 0, 0};   // added to the position every update
    float maxSpeed = 0.0f;           // the speed its own moves go at (story characters)
    float lastFallStep = 0.0f;       // vertical velocity change of the last update
    float gravityScale = 1.0f;
};

// Flat objects add a drawing angle (degrees; characters) and a facing (0 left, 1 right).
struct StageObjectTransform2D {
    StageObjectTransform t;
    int32_t angle = 0;
    uint8_t facing = 0;
};

} // namespace Scene::Common::Object
