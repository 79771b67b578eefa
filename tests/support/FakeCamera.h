#pragma once
// The fake of the main camera for the character and match tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

namespace chara_test {

// A side camera: screen x = world x x scale, screen y = -world y x scale. Shakes and jolts
// are logged as "shake 32 0.025", "jolt 24 0.05".
class FakeCamera : public game_MainCameraManager {
public:
    // The camera's x as the stage objects read it.
    float GetCameraPosX() const override { return cameraX; }
    float cameraX = 0.0f;
    // The real camera's frame never runs: no avatar cameras, no renderer camera written.
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        screen[0] = world[0] * scale;
        screen[1] = -world[1] * scale;
        screen[2] = world[2];
        return true;
    }
    void ShakeEx(int32_t frames, float strength, float) override
    {
        if (quiet)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "shake %d %g", frames, static_cast<double>(strength));
        lines.push_back(line);
    }
    void Shake(int32_t frames, float strength) override
    {
        if (quiet)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "jolt %d %g", frames, static_cast<double>(strength));
        lines.push_back(line);
    }
    float scale = 1.0f;
    std::vector<std::string> lines;
    bool quiet = false;
};

} // namespace chara_test
