// The out-game stage of the title, per frame, against the renderer's 10,000-sprite frame in
// the same run on the recording device: a stage of 64 back objects (the test content's 2D
// props, with their images and action lists: flags, clouds, confetti, fireworks), 8 stage
// objects (spot, side and floor lights) and the glow, updated and drawn.
//
// Target: at most a quarter of the sprite frame ("stage_ratio" <= 0.25).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "content/ContentFolderWriter.h"
#include "content/StageContent.h"
#include "SpriteFrame.h"

namespace {

namespace fs = std::filesystem;

bool FillFile(uint32_t slot, const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!content_tools::ReadWholeFile(path, bytes, &error))
        return false;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
    std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
    return true;
}

void FillText(uint32_t slot, const std::string& text)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(slot, static_cast<int32_t>(text.size()));
    std::memcpy(buffers.GetBuffer(slot), text.data(), text.size());
}

std::string StageFile()
{
    static const char* kProps[] = {"flag_red", "cloud", "confetti_paper", "firework_title"};
    std::string text = R"({"LightBloom": {"LightBloomTexLvFlag": [1, 1, 0, 0], "LBloomThresholdx1000": 800,
        "LBloomWeightx100": 200, "LBloomPower": 200}, "BackObject": [)";
    for (int i = 0; i < 64; ++i)
        text += std::string(i ? ", " : "") + R"({"Object": ")" + kProps[i % 4] + R"(", "Position": [)" +
                std::to_string(i % 16 - 8) + ", " + std::to_string(i / 16) + ", " + std::to_string(4 + i % 5) + "]}";
    text += R"(], "StageObject": [)";
    static const char* kLights[] = {"spotlight_up001", "spotlight_up002", "spotlight_up003", "stage_spotlight_Yon",
                                    "stage_light001", "stage_light001", "stage_light001", "stage_light001"};
    for (int i = 0; i < 8; ++i)
        text += std::string(i ? ", " : "") + R"({"Object": ")" + kLights[i] + R"(", "Position": [)" +
                std::to_string(2 * i - 8) + ", 0, 3]}";
    return text + "]}";
}

void BM_OutGameStageAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    const fs::path folder = fs::temp_directory_path() / ("fl_bench_outgame_" + std::to_string(::getpid()));
    std::string error;
    if (!content_tools::WriteStageSources(folder.string(), std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src",
                                          &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string gen = (folder / "gen/stage").string();
    GameState* game = GetGameState();
    game->match.stageId = gameOutGameBGManager::kTitleStage;
    game->match.stageIndex = 0;
    game->match.nextStageIndex = 0;
    game->sceneId = 5;
    const bool filled =
        FillFile(gameOutGameBGManager::kSlotDefinitions,
                 std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/stage/bg_objectsetting.json") &&
        FillFile(gameOutGameBGManager::kSlot2DAll, gen + "/object2D/ObjAll.pac");
    FillText(gameOutGameBGManager::kSlotStageFile, StageFile());

    game_MainCameraManager camera;
    camera.Init();
    camera.SetCameraMode(game_AvatarCameraManager::kTitle);
    gameOutGameBGManager manager;
    manager.Init();
    manager.SetCameraManager(&camera);
    manager.Load(1);
    if (!filled || QX_HadFatalReport() || manager.GetBackObjectManager()->GetObjectCount() != 64 ||
        manager.GetStageObjectManager()->Count() != 8) {
        state.SkipWithError("the stage did not build as planned");
    } else {
        QX_CRenderController controller(sprites.renderer);
        sprite_frame::MeasureAgainstSpriteFrame(
            state, sprites, controller,
            [&] {
                camera.Update();
                manager.Update();
                manager.Draw();
                controller.Update();
            },
            "stage_us", "stage_ratio");
    }
    manager.ReleaseBackgrounds();
    manager.Release();
    camera.Release();
    for (uint32_t slot : {gameOutGameBGManager::kSlotDefinitions, gameOutGameBGManager::kSlot2DAll,
                          gameOutGameBGManager::kSlotStageFile})
        FileBufferTable::GetInstance().Free(slot);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_OutGameStageAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
