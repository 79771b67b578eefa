#pragma once
// The match sprite tests' set-up: the scene drawer tests' lists and cameras (cameras 0 and 1
// both diag(0.55/640, 0.55/360): a world unit is 0.55 virtual pixels, the origin at the
// screen's centre, so a sprite of W pixels at size factor 1 is W/2 world units wide), and a
// camera manager that projects through the renderer's camera 0 as the real one does through
// its avatar camera.
#include <gtest/gtest.h>

#include <cmath>

#include "../../Draw/DrawTestSupport.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace sprite_test {

using drawtest::AddList;
using drawtest::kA;
using drawtest::kB;
using fltest::RecordedCommand;
using fltest::TakeCommands;

class ProjectingCamera : public game_MainCameraManager {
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

// Virtual-screen pixel of a world point under the tests' projection.
inline float ScreenX(float x) { return (kA * x * 0.5f + 0.5f) * 1280.0f; }
inline float ScreenY(float y) { return (0.5f - kB * y * 0.5f) * 720.0f; }

class SpriteTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        ASSERT_EQ(camera_[0], 0);
        ASSERT_EQ(camera_[1], 1);
        SetProjection(camera_[1], 0.0f);
        hub_->SetRunSideView(false);
        savedType_ = hub_->GetMatchGameType();
        ClearSpriteDepthOff();
        ResetCaptureLayerPrepared();
    }
    void TearDown() override
    {
        hub_->SetRunSideView(false);
        hub_->SetGameType(savedType_);
        ClearSpriteDepthOff();
        ResetCaptureLayerPrepared();
        drawtest::DrawTest::TearDown();
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    ProjectingCamera camera_manager_;
    int32_t savedType_ = 1;
};

} // namespace sprite_test
