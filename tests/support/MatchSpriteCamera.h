#pragma once
// A match camera for sprite tests: projects through the renderer's camera 0, as the real one
// does through its avatar camera, without the avatar cameras' frame.
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

namespace test_support {

class MatchSpriteCamera : public game_MainCameraManager {
public:
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        Scene::Common::ObjectDraw::ScreenPoint p;
        if (!Scene::Common::ObjectDraw::ProjectToScreen(0, world, &p))
            return false;
        screen[0] = p.x, screen[1] = p.y, screen[2] = p.depth;
        return true;
    }
};

} // namespace test_support
