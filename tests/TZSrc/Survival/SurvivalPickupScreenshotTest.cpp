// The survival run's pick-ups drawn on OpenGL through a flat sprite camera: items of every
// code thrown on the four lanes, landed, each showing its sprite frame from the match's
// shared item images in its own palette (entry code + 40 of that list), and one thrown up
// above them, still rising. Compared with a reviewed picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"
#include "support/MatchSpriteCamera.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kPickupBackground = 0xFF305030u;

// A world in play with no player nearby and nothing to give.
class StillWorld final : public SurvivalPickupWorld {
public:
    bool IsPlayHeld() const override { return false; }
    bool IsPlayPhase() const override { return true; }
    bool GetPlayerPosition(float out[3]) const override
    {
        out[0] = -100.0f, out[1] = 0.0f, out[2] = 0.0f;
        return true;
    }
    bool GetTechnique(int32_t, int32_t*) const override { return false; }
    float GetCameraX() const override { return 0.0f; }
    float GetSectionLength() const override { return 250.0f; }
    int32_t GetWord(int32_t) const override { return 0; }
    void AddExperience(int32_t) override {}
    void PushOverheadText(int32_t, int32_t) override {}
    void FlashExpGauge() override {}
    void PushTimeBonus(int32_t) override {}
    void PlaySound(int32_t) override {}
    void ObtainEquipment(int32_t) override {}
    void AddTime(int32_t) override {}
};

class PickupScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        cameras_ = std::make_unique<test_support::SpriteCameras>(40.0f, 0.0f, 0.5f);
    }
    void TearDown() override
    {
        cameras_.reset();
        ScreenshotSuite::TearDown();
    }

    std::unique_ptr<test_support::SpriteCameras> cameras_;
};

// The hub's camera manager for the pool's draw while it lives (the character rig installs
// its own).
class HubCamera {
public:
    HubCamera() : saved_(game_MainGameCommon::GetInstance()->GetMainCameraManager())
    {
        game_MainGameCommon::GetInstance()->SetMainCameraManager(&camera_);
    }
    ~HubCamera() { game_MainGameCommon::GetInstance()->SetMainCameraManager(saved_); }
    HubCamera(const HubCamera&) = delete;
    HubCamera& operator=(const HubCamera&) = delete;

private:
    test_support::MatchSpriteCamera camera_;
    game_MainCameraManager* saved_;
};

TEST_F(PickupScreenshot, ItemsOfEveryCodeLieOnTheLanesInTheirFrames)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeKivtan;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    HubCamera camera;
    StillWorld world;
    SurvivalPickupPool pool;
    pool.SetWorld(&world);
    pool.SetTextureList(rig.Manager().GetSharedTextureList());

    // Codes 0..10 along x, on the lanes in turn, landed; one more thrown up above lane 1.
    const float lanes[4] = {1.88f, 0.63f, -0.63f, -1.88f};
    for (int32_t code = kDropExpS; code <= kDropClockL; ++code) {
        const float at[3] = {-10.0f + 2.0f * static_cast<float>(code), 0.0f, lanes[code % 4]};
        SurvivalPickupItem* item = pool.SpawnItem(code, at, 0.0f);
        ASSERT_NE(item, nullptr);
        item->OnGround();
    }
    const float high[3] = {0.0f, 4.0f, 0.63f};
    SurvivalPickupItem* falling = pool.SpawnItem(kDropClockM, high, 0.0f);
    // Thirteen steps: every item past its first frame change (frame 12 shows image 2).
    for (int32_t i = 0; i < 13; ++i)
        pool.Update();
    for (int32_t i = 0; i <= SurvivalPickupPool::kCount; ++i) {
        const SurvivalPickupItem* item = pool.GetItem(i);
        if (item == nullptr || !item->IsActive())
            continue;
        EXPECT_NE(item->GetTexture()[0], -1) << "code " << item->GetCode() << ": a frame of its sprite";
        EXPECT_GT(item->GetSecondHandle()[0], 0) << "code " << item->GetCode() << ": its palette";
        EXPECT_EQ(item->GetSecondHandle()[1], item->GetCode() + 40);
    }
    EXPECT_TRUE(falling->IsActive());
    EXPECT_GT(falling->GetPosition()[1], 4.0f) << "thrown up, it still rises";

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kPickupBackground, 0x1000000);
    pool.Draw();
    const gpu::Image drawn = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(
        test_support::QuarterImage(drawn),
        std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Survival/reference/survival-pickups.png", 4));
}

}  // namespace
