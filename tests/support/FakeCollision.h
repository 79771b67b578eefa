#pragma once
// The fake of the collision manager for the character and match tests.
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Collision/gameCollisionManager.h"

namespace chara_test {

// A flat floor at y 0; the parabola is fitted through the three points.
class FakeCollision : public gameCollisionManager {
public:
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags, uint32_t) override
    {
        if (from[1] < 0.0f || to[1] > 0.0f)
            return false;
        point[0] = from[0];
        point[1] = 0.0f;
        point[2] = from[2];
        *flags = 1;
        return true;
    }
    bool FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a, float* b) override
    {
        fits.push_back({start[1], apex[1], target[1]});
        *a = -1.0f;
        *b = 2.0f;
        return true;
    }
    std::vector<std::vector<float>> fits;
};

} // namespace chara_test
