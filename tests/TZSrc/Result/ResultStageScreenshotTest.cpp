// The final result stage's actors on OpenGL from the test content set: the twenty result
// characters after falling onto a floor (the winners' team lit and cheering, character 55
// of the last team standing without images), the result effects around them (confetti
// chaining into itself, a pop handing over its spark, a bonded beam and a screen banner),
// and the name board with four player names. The pictures are left in the artifact folder
// ("result_stage.png", "result_names.png"); the checks probe where each actor stands.
//
// Cameras 0 and 1 are set so that one world unit is 120 target pixels and a sprite's image
// is drawn texel for texel (support/SpriteCameras.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultNameBoard.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/MatchSpriteCamera.h"
#include "support/ResultCast.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;
using Manager = game_ResultCharacterManager;

constexpr uint32_t kBackground = 0xFF203040u;
constexpr uint32_t kFloor = 0xFF506070u;
constexpr float kPixelsPerUnit = 120.0f;
// The world point drawn at the target's centre.
constexpr float kCentreX = 0.0f, kCentreY = 1.0f;
constexpr int32_t kWinner = 2;

float PixelX(float x) { return 960.0f + (x - kCentreX) * kPixelsPerUnit; }
float PixelY(float y) { return 540.0f - (y - kCentreY) * kPixelsPerUnit; }

bool Near(uint32_t a, uint32_t b, int32_t tolerance = 24)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Whether any pixel of the box around (px, py) differs from both plain colours.
bool SomethingAt(const gpu::Image& image, float px, float py, int32_t halfW, int32_t halfH)
{
    for (int32_t y = int32_t(py) - halfH; y <= int32_t(py) + halfH; ++y)
        for (int32_t x = int32_t(px) - halfW; x <= int32_t(px) + halfW; ++x) {
            if (x < 0 || y < 0 || x >= int32_t(image.width) || y >= int32_t(image.height))
                continue;
            const uint32_t p = image.Pixel(uint32_t(x), uint32_t(y)) | 0xFF000000u;
            if (!Near(p, kBackground, 6) && !Near(p, kFloor, 6))
                return true;
        }
    return false;
}

class ResultStageScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        GetCollisionResultRecord() = CollisionResultRecord{};
        cast_ = std::make_unique<test_support::ResultCast>();
        const menutest::BuiltContent& content = menutest::Content();
        cast_->Fill(ResultEffectManager::kEffectTableBuffer, "data/char/effect_anim.json");
        const std::vector<uint8_t> images = content.Read("data/char/char_e0_img.pac");
        const std::vector<uint8_t> palettes = content.Read("data/char/char_e0_pal.pac");
        effect_images_ = images;
        effect_palettes_ = palettes;
        EXPECT_TRUE(Scene::Common::ResourceManagement::CreateTextureListFromPac(
            &effect_textures_, effect_images_.data(), uint32_t(effect_images_.size())));
        EXPECT_TRUE(Scene::Common::ResourceManagement::CreatePaletteListFromPac(
            &effect_textures_, effect_palettes_.data(), uint32_t(effect_palettes_.size())));
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
    }
    void TearDown() override
    {
        effects_.Release();
        characters_.Release();
        cameras_.reset();
        cast_.reset();
        GetCollisionResultRecord() = CollisionResultRecord{};
        ScreenshotSuite::TearDown();
    }
    // The floor's front face, from the stage's back row to the bottom of the target.
    void DrawFloor()
    {
        if (floor_image_ < 0)
            floor_image_ = AddImage(4, 4, [](int32_t, int32_t) { return kFloor; });
        const float top = PixelY(0.0f) / 1.5f - 40.0f;
        const float corners[8] = {0.0f, top, 1280.0f, top, 0.0f, 720.0f, 1280.0f, 720.0f};
        const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const int32_t shader = 5;
        DrawScreenSprite(&floor_image_, 0, nullptr, 0, &shader, 1.0f, 0xFFFFFFFFu, 0, 1, 0, 1, corners, uv, nullptr,
                         nullptr, nullptr, 0, nullptr, 0);
    }

    std::unique_ptr<test_support::ResultCast> cast_;
    std::vector<uint8_t> effect_images_, effect_palettes_;
    TextureHandleList effect_textures_;
    std::unique_ptr<test_support::SpriteCameras> cameras_;
    test_support::MatchSpriteCamera camera_;
    Manager characters_;
    ResultEffectManager effects_;
    int32_t floor_image_ = -1;
};

TEST_F(ResultStageScreenshot, TwentyCharactersOnAFloorWithConfetti)
{
    collision_test::CollisionMeshSource floor;
    collision_test::AddFloor(floor, -8, 8, -4, 4, 0);
    CollisionMesh mesh = collision_test::Build(floor);
    characters_.SetStageMesh(&mesh);
    characters_.CreateCharacters();
    // Everyone starts half a unit up and falls onto the floor.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s) {
            ResultCharacter* c = characters_.GetCharacter(p, s);
            float at[3];
            Manager::GetStandPosition(p, s, at);
            at[1] = 0.5f;
            c->SetPosition(at);
            c->SetColour(p == kWinner ? ResultCharacter::kColourLit : ResultCharacter::kColourDim);
            if (p == kWinner)
                characters_.SetMotion(p, s, "012A");
        }
    characters_.SetMotion(3, 4, "012A");
    effects_.Init(&effect_textures_, &camera_);
    std::vector<std::unique_ptr<float[]>> points;
    for (int32_t s = 0; s < Manager::kMembers; s += 2) {
        points.push_back(std::make_unique<float[]>(3));
        Manager::GetStandPosition(kWinner, s, points.back().get());
        points.back()[1] = 1.2f;
        const float offset[3] = {0.0f, 0.0f, -0.05f};
        ASSERT_NE(effects_.CreateEffect("confetti", offset, 1, 13, -1, points.back().get(), nullptr, 1.0f, 0), 0);
    }
    const float popAt[3] = {-4.9f, 1.5f, 0.0f};
    ASSERT_NE(effects_.Spawn("result_pop", popAt, 0, 0, -1, nullptr, nullptr, 1.0f, 0), 0);
    const float beamAt[3] = {-3.0f, 2.4f, 0.0f};
    ASSERT_NE(effects_.Spawn("result_beam", beamAt, 0, 0, -1, nullptr, nullptr, 1.0f, 0), 0);
    const float bannerAt[3] = {640.0f, 140.0f, 0.5f};
    int32_t screenObject = 0;
    ASSERT_NE(effects_.Spawn("result_banner", bannerAt, 0, 0, -1, nullptr, &screenObject, 1.0f, 0), 0);
    for (int32_t frame = 0; frame < 10; ++frame) {
        characters_.Update();
        effects_.Update();
    }

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    DrawFloor();
    characters_.DrawCharacters();
    effects_.Draw();
    const gpu::Image actual = DrawFrame();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result_stage.png").string(), actual));

    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s) {
            const ResultCharacter* c = characters_.GetCharacter(p, s);
            EXPECT_NEAR(c->GetPosition()[1], 1.0f / 512.0f, 1e-4f) << p << "/" << s << " landed";
            const bool shown = !(p == 3 && s == 4);
            // The figure stands on its point, about 40 target pixels high.
            EXPECT_EQ(SomethingAt(actual, PixelX(c->GetPosition()[0]), PixelY(0.0f) - 16.0f, 6, 8), shown)
                << p << "/" << s;
        }
    // Confetti above the lit team, the pop's spark (a follow-up), the beam and the banner.
    for (const auto& point : points)
        EXPECT_TRUE(SomethingAt(actual, PixelX(point[0]), PixelY(point[1]), 12, 12)) << "confetti at " << point[0];
    EXPECT_TRUE(SomethingAt(actual, PixelX(-4.9f), PixelY(1.5f), 12, 12)) << "the pop's spark";
    EXPECT_TRUE(SomethingAt(actual, PixelX(-3.0f) + 20.0f, PixelY(2.4f) - 6.0f, 10, 4)) << "the beam";
    EXPECT_TRUE(SomethingAt(actual, 960.0f, 210.0f - 24.0f, 12, 12)) << "the banner";
    EXPECT_TRUE(Near(actual.Pixel(40, 40) | 0xFF000000u, kBackground));
}

class ResultNameBoardScreenshot : public test_support::GameTextSuite {
protected:
    void SetUp() override
    {
        GameTextSuite::SetUp();
        // The engine's immediate texts reach the glyph sets through the installed layer.
        InstallConsumerLayer();
        std::memcpy(saved_names_, GetGameState()->ownNames, sizeof saved_names_);
    }
    void TearDown() override
    {
        std::memcpy(GetGameState()->ownNames, saved_names_, sizeof saved_names_);
        UninstallConsumerLayer();
        GameTextSuite::TearDown();
    }
    char16_t saved_names_[6][16] = {};
};

TEST_F(ResultNameBoardScreenshot, FourPlayerNames)
{
    const char16_t* names[4] = {u"AMBER", u"BASIL", u"COBALT", u"DUNE"};
    for (int32_t p = 0; p < 4; ++p) {
        std::memset(GetGameState()->ownNames[p], 0, sizeof GetGameState()->ownNames[p]);
        std::memcpy(GetGameState()->ownNames[p], names[p], std::char_traits<char16_t>::length(names[p]) * 2);
    }
    std::unique_ptr<ResultNameBoard> board = ResultNameBoard::Create();
    board->Reset();
    for (int32_t p = 0; p < 4; ++p)
        board->AddPlayer(0, p, 0);
    board->FadeIn();
    board->FinishFade();
    board->Tick();
    ASSERT_EQ(board->GetRecord().state, ResultNameBoard::kShown);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    board->Draw(0.5f, ResultNameBoard::kObjectFont);
    const gpu::Image actual = DrawFrame();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result_names.png").string(), actual));
    // Each row's text is centred on x 970 of the 1920-wide layout, one row per player.
    for (int32_t row = 0; row < 4; ++row) {
        const float y = board->GetRowY(row) * 1.5f;
        bool found = false;
        for (int32_t dy = 0; dy < 60 && !found; ++dy)
            for (int32_t x = 970; x < 1300 && !found; ++x)
                found = !Near(actual.Pixel(uint32_t(x), uint32_t(y) + uint32_t(dy)) | 0xFF000000u, kBackground, 6);
        EXPECT_TRUE(found) << "row " << row;
    }
}

} // namespace
