// The final result's player on OpenGL (llvmpipe), run in the test process on the test
// content's result stage with the scene's files standing in their slots: it sets up, fades
// in and plays its show by itself (no keys: every line plays out), drawing only the frames
// before each picture. The first award's reveal (stage set 1, floor set B, the award
// spotlights and confetti on the winners, the award rows on the monitor) and the standings'
// winners celebrated (a zeroed series: the four sides tied first and lit, stage set 2 with
// the rainbow monitor on) are compared at a quarter of their size with reviewed references.
// The resident images are built as the game's start-up builds them: the monitor's texts
// draw their inline icons from the resident icon sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultScenePlayer.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/OutGameBG/OutGameScreenshotRig.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ImageCheck.h"
#include "support/ResultCast.h"
#include "support/ResultStateGuard.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Result/reference";
// Frames drawn before each picture (the glow and the fades settle in them).
constexpr int32_t kDrawnFrames = 3;

class ResultShowScreenshot : public outgame_test::StageScreenshotFixture {
protected:
    void SetUp() override
    {
        StageScreenshotFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        std::string error;
        ASSERT_TRUE(resident_.Build(&error)) << error;
        guard_ = std::make_unique<ResultStateGuard>();
        cast_ = std::make_unique<test_support::ResultCast>();
        cast_->FillResultScene();
        EXPECT_TRUE(Scene::Common::ResourceManagement::RegisterArchiveImages(test_support::kResultMonitorImageSlot,
                                                                           "data/ETC/result_monitor_simg.pac", false));
    }
    void TearDown() override
    {
        player_.reset();
        ResultSceneReference::GetInstance().Clear();
        GAME_CETCManager::GetInstance().Clear();
        cast_.reset();
        guard_.reset();
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        StageScreenshotFixture::TearDown();
    }
    // Frames until `reached` holds, then `after` more; only the last few are drawn. The
    // picture of the last frame, or an empty image when the show never got there.
    gpu::Image RunUntil(const std::function<bool()>& reached, int32_t after, int32_t limit = 20000)
    {
        int32_t left = -1;
        for (int32_t frame = 0; frame < limit; ++frame) {
            player_->Update();
            if (left < 0 && reached())
                left = after;
            if (left >= 0 && left < kDrawnFrames)
                RunFrame();
            else
                RenderCommandBuffer::GetInstance()->Reset();
            if (left == 0) {
                gpu::Image shot;
                EXPECT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
                return shot;
            }
            if (left > 0)
                --left;
        }
        ADD_FAILURE() << "the show did not get there in " << limit << " frames";
        return {};
    }

    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator_;
    consdraw::ResidentImages resident_;
    std::unique_ptr<ResultStateGuard> guard_;
    std::unique_ptr<test_support::ResultCast> cast_;
    std::unique_ptr<ResultScenePlayer> player_ = std::make_unique<ResultScenePlayer>();
};

TEST_F(ResultShowScreenshot, TheFirstAwardAndTheWinnersOnTheStage)
{
    player_->Start();
    const auto& timeline = player_->GetFlow().Timeline();
    // The award's reveal has run (its wait of 240 frames begins): 45 frames into it.
    const gpu::Image award = RunUntil([&] { return timeline.part == 1 && timeline.step == 6; }, 45);
    ASSERT_GT(award.width, 0u);
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "show-award.png").string(), award));
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(award), kReferences / "show-award.png", 6));
    // The celebration of the standings' winners: 40 frames into it.
    const auto celebrating = [] {
        const ResultEffectManager* effects = ResultSceneReference::GetInstance().effects;
        return effects != nullptr && effects->GetCelebration() != 0;
    };
    const gpu::Image winners = RunUntil(celebrating, 40);
    ASSERT_GT(winners.width, 0u);
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "show-winners.png").string(), winners));
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(winners), kReferences / "show-winners.png", 6));
}

}  // namespace
