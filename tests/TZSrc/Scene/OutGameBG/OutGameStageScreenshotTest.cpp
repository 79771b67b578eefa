// The out-game stages of the test content set on the OpenGL device (llvmpipe), loaded by
// the out-game background manager from the content files as the title's viewer and the
// final result scene load them, and seen through the title's camera (kind 16) and the
// result's (kind 17). The pictures are compared with reviewed references (quarter size):
// the title stage with and without its glow, and the result stage with its monitor filled
// by a driver standing in for the result scene (two rows, team points with the star, the
// banner). Beside the references, each picture is probed: the floor, the wall and the
// bright sign show their content colours, and the glow brightens the wall around the sign
// only when the pass runs.
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"
#include "TZSrc/Scene/OutGameBG/OutGameScreenshotRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <functional>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Title/TitleFiles.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchCharacterContent.h"
#include "support/MemoryImage.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/StageContentSupport.h"
#include "support/ImageCheck.h"
#include "support/RequireGL.h"
#include "support/ResultCast.h"
#include "support/SourcePaths.h"

using namespace object3d_test;
namespace gpu = plat::gpu;

namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/OutGameBG/reference";

void SwallowBloom(const LightBloomPlan&) {}

class OutGameStageScreenshot : public outgame_test::StageScreenshotFixture {
protected:
    // The files the title's viewer reads, in its slots.
    void FillTitle()
    {
        ASSERT_TRUE(content.Fill(164, "data/bg/stage/bg_Title_01_Stage.pac"));
        ASSERT_TRUE(content.Fill(165, "data/bg/stage/bg_Title_01_Stage_img.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotStageFile, "data/bg/stage/Title_01_Stage.json"));
        FillObjects();
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot3DTitle, "data/object3D/ObjAll_Title.pac"));
    }
    // The files the final result scene reads, in its slots.
    void FillResult()
    {
        ASSERT_TRUE(content.Fill(164, "data/bg/stage/bg_Result_01_Stage.pac"));
        ASSERT_TRUE(content.Fill(165, "data/bg/stage/bg_Result_01_Stage_img.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotCollision, "data/bg/col/bg_Result_01_Stage_col.fod"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotStageFile, "data/bg/stage/Result_01_Stage.json"));
        FillObjects();
    }
    void FillObjects()
    {
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"));
        ASSERT_TRUE(content.Fill(gameOutGameBGManager::kSlotStageObjectMeshes, "data/bg/col/stage_object.pac"));
    }
    // The owner's order: resources, camera (mode set), Init, managers, Load(1); then frames.
    gpu::Image Show(int32_t stage, int32_t scene, int32_t cameraMode, int32_t frames, bool bloom)
    {
        game_3DObjectResourceManager resources;
        content.AddModels(resources, 164);
        game_MainCameraManager camera;
        EXPECT_EQ(camera.Init(), 1);
        camera.SetCameraMode(cameraMode);
        if (before)
            before(resources, camera);
        GameState* state = GetGameState();
        state->match.stageId = stage;
        state->match.stageIndex = 0;
        state->match.nextStageIndex = 0;
        state->sceneId = scene;
        gameOutGameBGManager manager;
        manager.Init();
        manager.SetResourceManager(&resources);
        manager.SetCameraManager(&camera);
        manager.Load(1);
        EXPECT_FALSE(QX_HadFatalReport()) << content.ReportLog();
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        SetLightBloomHook(bloom ? nullptr : &SwallowBloom);
        for (int32_t frame = 0; frame < frames; ++frame) {
            camera.Update();
            manager.Update();
            manager.Draw();
            if (after)
                after(manager, frame);
            RunFrame();
        }
        gpu::Image shot;
        EXPECT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
        // The probes' pixels, through the camera the title's camera wrote.
        probed.clear();
        probedOnScreen.clear();
        const QX_CCamera* engine = CameraManager::GetInstance()->GetCamera(0);
        EXPECT_NE(engine, nullptr);
        for (const std::array<float, 3>& p : probes) {
            float sx = 0.0f, sy = 0.0f;
            if (engine != nullptr)
                ProjectToTarget(*engine, p.data(), float(shot.width), float(shot.height), &sx, &sy);
            const uint32_t px = uint32_t(std::clamp(sx, 0.0f, float(shot.width - 1)));
            const uint32_t py = uint32_t(std::clamp(sy, 0.0f, float(shot.height - 1)));
            probed.push_back(shot.Pixel(px, py) & 0xFFFFFFu);
            probedOnScreen.push_back(sx >= 0.0f && sy >= 0.0f && sx < float(shot.width) && sy < float(shot.height));
        }
        if (engine != nullptr && std::getenv("FERROLUNE_KEEP_SCREENSHOTS"))
            std::cout << "eye " << engine->eye[0] << " " << engine->eye[1] << " " << engine->eye[2] << " target "
                      << engine->target[0] << " " << engine->target[1] << " " << engine->target[2] << "\n";
        manager.ReleaseBackgrounds();
        manager.Release();
        camera.Release();
        resources.ReleaseAll();
        return shot;
    }
    static int32_t Brightness(uint32_t c) { return int32_t((c >> 16) & 0xFF) + int32_t((c >> 8) & 0xFF) + int32_t(c & 0xFF); }
    static bool Near(uint32_t a, uint32_t b, int32_t tolerance)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }

    // Called once the resources and the camera exist (before the load), and after each
    // frame's draw.
    std::function<void(game_3DObjectResourceManager&, game_MainCameraManager&)> before;
    std::function<void(gameOutGameBGManager&, int32_t)> after;
    // World points whose pixels Show reads (into `probed`, in order).
    std::vector<std::array<float, 3>> probes;
    std::vector<uint32_t> probed;
    std::vector<bool> probedOnScreen;
};

}  // namespace

// The colours of the title stage's model bands (content/test/src/stage/stages.json).
constexpr uint32_t kTitleFloor = 0x465078u;   // (70, 80, 120)
constexpr uint32_t kTitleWall = 0x7864A0u;    // (120, 100, 160)
constexpr uint32_t kTitleSign = 0xFFFFFFu;

TEST_F(OutGameStageScreenshot, TheTitleStageWithoutItsGlow)
{
    FillTitle();
    // The floor, the wall far from the sign, the sign, the wall just above the sign.
    probes = {{0.0f, 0.0f, 2.0f}, {-18.0f, 10.5f, 16.0f}, {0.0f, 6.0f, 15.9f}, {0.0f, 8.15f, 16.0f}};
    const gpu::Image plain = Show(gameOutGameBGManager::kTitleStage, 5, game_AvatarCameraManager::kTitle, 40, false);
    ASSERT_EQ(probed.size(), 4u);
    EXPECT_TRUE(Near(probed[0], kTitleFloor, 6)) << std::hex << probed[0];
    EXPECT_TRUE(Near(probed[1], kTitleWall, 6)) << std::hex << probed[1];
    EXPECT_TRUE(Near(probed[2], kTitleSign, 6)) << std::hex << probed[2];
    EXPECT_TRUE(Near(probed[3], kTitleWall, 6)) << "no glow without the pass: " << std::hex << probed[3];
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(plain), kReferences / "title-stage.png", 6));
}

TEST_F(OutGameStageScreenshot, TheTitleStageWithItsGlow)
{
    FillTitle();
    probes = {{0.0f, 0.0f, 2.0f}, {-18.0f, 10.5f, 16.0f}, {0.0f, 6.0f, 15.9f}, {0.0f, 8.15f, 16.0f}};
    const gpu::Image glow = Show(gameOutGameBGManager::kTitleStage, 5, game_AvatarCameraManager::kTitle, 40, true);
    ASSERT_EQ(probed.size(), 4u);
    // The glow spreads from the sign onto the wall just above it; far away the wall and the
    // floor are as they were.
    EXPECT_GT(Brightness(probed[3]), Brightness(kTitleWall) + 20) << std::hex << probed[3];
    EXPECT_TRUE(Near(probed[1], kTitleWall, 8)) << std::hex << probed[1];
    EXPECT_TRUE(Near(probed[0], kTitleFloor, 8)) << std::hex << probed[0];
    EXPECT_TRUE(Near(probed[2], kTitleSign, 6)) << std::hex << probed[2];
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(glow), kReferences / "title-stage-glow.png", 6));
}

TEST_F(OutGameStageScreenshot, TheResultStageAndItsLights)
{
    FillResult();
    int32_t lights = 0;
    after = [&](gameOutGameBGManager& manager, int32_t frame) {
        if (frame == 0)
            lights = manager.GetStageObjectManager()->Count();
    };
    // The floor, the wall, the bright strip.
    probes = {{0.0f, 0.0f, 3.0f}, {-15.0f, 8.0f, 14.0f}, {0.0f, 5.5f, 13.9f}};
    const gpu::Image shot = Show(gameOutGameBGManager::kResultStage, 23, game_AvatarCameraManager::kResult, 40, true);
    EXPECT_EQ(lights, 14);   // the monitor, nine lights, the four floor lights
    ASSERT_EQ(probed.size(), 3u);
    EXPECT_TRUE(Near(probed[0], 0x5A463Cu, 8)) << std::hex << probed[0];   // (90, 70, 60)
    EXPECT_TRUE(Near(probed[1], 0x323C64u, 8)) << std::hex << probed[1];   // (50, 60, 100)
    // (255, 240, 200), its glow added.
    EXPECT_GE(Brightness(probed[2]), Brightness(0xFFF0C8u)) << std::hex << probed[2];
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(shot), kReferences / "result-stage.png", 6));
}

// The result stage with its monitor filled as the result scene fills it: two player rows
// (120 and 7) and the team points 1234 with the star (the banner, which the scene shows on
// its own, would cover both). The report
// images of the test content set ("data/ETC/report_simg.pac") are the scene's textures and
// the display item lives in the result scene's event-item manager, drawn after the stage.
TEST_F(OutGameStageScreenshot, TheResultMonitorWithTwoRowsAndThePoints)
{
    FillResult();
    constexpr uint32_t kReportSlot = 2508;
    const std::vector<uint8_t> report = menutest::Content().Read("data/ETC/report_simg.pac");
    ASSERT_FALSE(report.empty()) << menutest::Content().error;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    ASSERT_EQ(buffers.Alloc(kReportSlot, static_cast<int32_t>(report.size())), 1);
    std::memcpy(buffers.GetBuffer(kReportSlot), report.data(), report.size());
    EXPECT_GT(Scene::Title::RegisterTitleImages(kReportSlot, "report_simg.pac"), 40);
    game_EventManager events;
    ResultSceneReference& scene = ResultSceneReference::GetInstance();
    game_EventManager* const savedEvents = scene.events;
    scene.events = &events;
    before = [&](game_3DObjectResourceManager& resources, game_MainCameraManager& camera) {
        events.SetManagers(&resources, &camera);
    };
    bool filled = false;
    after = [&](gameOutGameBGManager& manager, int32_t frame) {
        if (frame == 0) {
            auto* monitor = dynamic_cast<game_StageObjectResultMonitor*>(manager.GetStageObjectManager()->GetByOrder(0));
            if (monitor != nullptr) {
                filled = monitor->AddPersonRow(0, 120) && monitor->AddPersonRow(1, 7);
                monitor->ShowRows();
                monitor->ShowTeamPoints(1234, true);
            }
        }
        events.Update();
        events.Draw();
    };
    const gpu::Image shot = Show(gameOutGameBGManager::kResultStage, 23, game_AvatarCameraManager::kResult, 40, true);
    scene.events = savedEvents;
    events.Release();
    GAME_CETCManager::GetInstance().Clear();
    buffers.Free(kReportSlot);
    EXPECT_TRUE(filled);
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result-monitor.png").string(), shot));
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(shot), kReferences / "result-monitor.png", 6));
}

// Plain shadows (event item 0 with the stage pack's "tube": owners of kind 0 keep the full
// height, from one unit below the floor up) on the result stage's floor, seen from above
// through the result's camera: each darkens its disc and nothing around it. The volume's
// part below the floor lies behind the floor's depth; counted with wrapping stencil steps
// it cancels out, where clamped steps lost its first decrement and marked the floor in
// front of every disc as far as that part reaches on the screen.
TEST_F(OutGameStageScreenshot, ShadowsOnTheResultFloorDarkenTheirDiscsAndNothingInFront)
{
    FillResult();
    constexpr float kPoints[4][3] = {{-6.0f, 0.0f, 10.0f}, {-2.0f, 0.0f, 10.0f}, {2.0f, 0.0f, 10.0f}, {6.0f, 0.0f, 10.0f}};
    constexpr uint32_t kFloor = 0x5A463Cu;   // (90, 70, 60)
    game_EventManager events;
    before = [&](game_3DObjectResourceManager& resources, game_MainCameraManager& camera) {
        events.SetManagers(&resources, &camera);
        for (int32_t i = 0; i < 4; ++i) {
            game_EventItemBase* shadow = events.CreateEventItemFor(0, 600 + i, nullptr, 1, 0);
            ASSERT_NE(shadow, nullptr);
            shadow->SetPosition(kPoints[i][0], kPoints[i][1], kPoints[i][2]);
            shadow->SetDrawScale(2.0f, 1.0f);   // radius 0.7
        }
    };
    after = [&](gameOutGameBGManager&, int32_t) {
        events.Update();
        events.Draw();
    };
    // Per shadow: its middle, a point in front of it (towards the camera) and one beside it.
    for (const auto& p : kPoints) {
        probes.push_back({p[0], 0.0f, p[2]});
        probes.push_back({p[0], 0.0f, p[2] - 1.0f});
        probes.push_back({p[0] + 1.0f, 0.0f, p[2]});
    }
    const gpu::Image shot = Show(gameOutGameBGManager::kResultStage, 23, game_AvatarCameraManager::kResult, 40, true);
    events.Release();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result-shadows.png").string(), shot));
    ASSERT_EQ(probed.size(), 12u);
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t middle = probed[3 * i], front = probed[3 * i + 1], beside = probed[3 * i + 2];
        EXPECT_LT(Brightness(middle), Brightness(kFloor) - 30) << "shadow " << i << std::hex << ": " << middle;
        EXPECT_TRUE(Near(front, kFloor, 8)) << "in front of shadow " << i << std::hex << ": " << front;
        EXPECT_TRUE(Near(beside, kFloor, 8)) << "beside shadow " << i << std::hex << ": " << beside;
    }
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(shot), kReferences / "result-shadows.png", 6));
}

// The twenty result characters on the result stage's floor, each with its own shadow (the
// event item the character manager gives every character; it follows the character as it
// falls onto the floor and is drawn through the result camera). The same show is drawn
// without the event manager: with it, the floor just in front of every character's feet
// on the screen is darker, and the floor between the middle groups and in front of them
// is unchanged. The result camera sees the middle groups whole and the outer groups only
// in part; the members off the screen are checked by their shadow items alone.
TEST_F(OutGameStageScreenshot, ResultCharactersCastTheirShadowsOnTheFloor)
{
    using Manager = game_ResultCharacterManager;
    FillResult();
    test_support::ResultCast cast;
    collision_test::CollisionMeshSource floorSource;
    collision_test::AddFloor(floorSource, -8, 8, -4, 4, 0);
    CollisionMesh floor = collision_test::Build(floorSource);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s) {
            float at[3];
            Manager::GetStandPosition(p, s, at);
            probes.push_back({at[0], 0.0f, at[2] - 0.2f});
        }
    // Between the middle groups, and in front of each.
    probes.push_back({0.01f, 0.0f, -0.2f});
    probes.push_back({-1.8f, 0.0f, -1.2f});
    probes.push_back({1.8f, 0.0f, -1.2f});
    const auto show = [&](bool shadows) {
        game_EventManager events;
        Manager characters;
        characters.SetEventManager(shadows ? &events : nullptr);
        characters.SetStageMesh(&floor);
        before = [&](game_3DObjectResourceManager& resources, game_MainCameraManager& camera) {
            events.SetManagers(&resources, &camera);
            characters.CreateCharacters();
            // Everyone starts a little above the floor and lands there.
            for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
                for (int32_t s = 0; s < Manager::kMembers; ++s) {
                    float at[3];
                    Manager::GetStandPosition(p, s, at);
                    at[1] = 0.3f;
                    characters.GetCharacter(p, s)->SetPosition(at);
                }
        };
        after = [&](gameOutGameBGManager& manager, int32_t frame) {
            // The lights off, as the result scene's set-up leaves them: the floor lights
            // sweep through the probes' floor otherwise.
            if (frame == 0)
                for (int32_t order = 1; order < manager.GetStageObjectManager()->Count(); ++order)
                    manager.GetStageObjectManager()->GetByOrder(order)->Hide();
            characters.Update();
            events.Update();
            events.Draw();
            characters.DrawCharacters();
        };
        const gpu::Image shot =
            Show(gameOutGameBGManager::kResultStage, 23, game_AvatarCameraManager::kResult, 40, true);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t s = 0; s < Manager::kMembers; ++s) {
                const ResultCharacter* c = characters.GetCharacter(p, s);
                EXPECT_EQ(events.FindEventItemFor(0, reinterpret_cast<intptr_t>(c)) != nullptr, shadows)
                    << p << "/" << s;
                EXPECT_NEAR(c->GetPosition()[1], 1.0f / 512.0f, 1e-4f) << p << "/" << s << " landed";
            }
        characters.Release();
        events.Release();
        before = nullptr;
        after = nullptr;
        GetCollisionResultRecord() = CollisionResultRecord{};
        return shot;
    };
    const gpu::Image plain = show(false);
    const std::vector<uint32_t> unshaded = probed;
    const gpu::Image shot = show(true);
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result-character-shadows.png").string(), shot));
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "result-characters-plain.png").string(), plain));
    ASSERT_EQ(probed.size(), 23u);
    ASSERT_EQ(unshaded.size(), 23u);
    int32_t seen = 0;
    for (size_t i = 0; i < 20; ++i) {
        const size_t player = i / 5;
        if (player == 1 || player == 2) {
            EXPECT_TRUE(probedOnScreen[i]) << "member " << i % 5 << " of a middle group";
        }
        if (!probedOnScreen[i])
            continue;
        ++seen;
        EXPECT_LT(Brightness(probed[i]), Brightness(unshaded[i]) - 20)
            << "shadow of " << player << "/" << i % 5 << std::hex << ": " << probed[i] << " over " << unshaded[i];
    }
    EXPECT_GE(seen, 10);
    for (size_t i = 20; i < 23; ++i)
        EXPECT_TRUE(Near(probed[i], unshaded[i], 4))
            << "floor probe " << i - 20 << std::hex << ": " << probed[i] << " over " << unshaded[i];
}
