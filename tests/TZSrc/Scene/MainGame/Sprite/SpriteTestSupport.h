#pragma once
// The match sprite tests' set-up: the scene drawer tests' lists and cameras (cameras 0 and 1
// both diag(0.55/640, 0.55/360): a world unit is 0.55 virtual pixels, the origin at the
// screen's centre, so a sprite of W pixels at size factor 1 is W/2 world units wide), and a
// camera manager that projects through the renderer's camera 0 as the real one does through
// its avatar camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../Draw/DrawTestSupport.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"
#include "support/MatchSpriteCamera.h"

namespace sprite_test {

using drawtest::AddList;
using drawtest::kA;
using drawtest::kB;
using fltest::RecordedCommand;
using fltest::TakeCommands;

using ProjectingCamera = test_support::MatchSpriteCamera;

// Virtual-screen pixel of a world point under the tests' projection.
inline float ScreenX(float x) { return (kA * x * 0.5f + 0.5f) * 1280.0f; }
inline float ScreenY(float y) { return (0.5f - kB * y * 0.5f) * 720.0f; }

// The render stage of a test that cannot derive from the drawer tests' fixture: the command
// buffer, the texture table (list 0 taken) and cameras 0 and 1 with the tests' projection,
// all emptied again at the end of the scope.
class RenderStage {
public:
    RenderStage()
    {
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
        AddList(1, 1, {});
        CameraManager::GetInstance()->Init(2);
        const float m[16] = {kA, 0, 0, 0, 0, kB, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 2; ++i) {
            int32_t handle = -1;
            EXPECT_EQ(CameraManager::GetInstance()->AddItem(&cameras_, &handle), 1);
            EXPECT_EQ(handle, i);
            std::copy(m, m + 16, CameraManager::GetInstance()->GetCamera(handle)->viewProjection);
        }
    }
    ~RenderStage()
    {
        CameraManager::GetInstance()->Init(2);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    RenderStage(const RenderStage&) = delete;
    RenderStage& operator=(const RenderStage&) = delete;

private:
    QXDX_CCameraFactory cameras_;
};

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

// A stage mirror that sees everything in front of z = 5 and reflects it to -z; it keeps the
// sum of each box it was asked about.
class TestMirror : public StageMirror {
public:
    bool Contacts(const float point[3], const float box[3]) const override
    {
        boxes.push_back(box[0] + box[1] + box[2]);
        return point[2] < 5.0f;
    }
    void GetMirroredPosition(const float point[3], float out[3]) const override
    {
        out[0] = point[0], out[1] = point[1], out[2] = -point[2];
    }
    mutable std::vector<float> boxes;
};

// The character fakes' sequence exposing that mirror.
class MirrorSequence : public chara_test::FakeSequence {
public:
    const StageMirror* GetMirrorObject() const override { return &mirror; }
    TestMirror mirror;
};

} // namespace sprite_test
