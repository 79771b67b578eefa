// Out-game stages per frame against the renderer's 10,000-sprite frame in the same run on the
// recording device.
//
// The title's: a stage of 64 back objects (the test content's 2D props, with their images and
// action lists: flags, clouds, confetti, fireworks), 8 stage objects (spot, side and floor
// lights) and the glow, updated and drawn. Target: at most a quarter of the sprite frame
// ("stage_ratio" <= 0.25).
//
// The final result's busiest show frame (BM_ResultShowFrameAgainstTheSpriteFrame, below):
// no more than the sprite frame ("show_ratio" <= 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/GlobalTime.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Result/ResultStageControl.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ResultSceneFiles.h"
#include "support/SourcePaths.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "content/ContentFolderWriter.h"
#include "content/StageContent.h"
#include "ContentSlots.h"
#include "SpriteFrame.h"

namespace {

namespace fs = std::filesystem;

// Copies a whole file into a file-buffer slot, sized to the file exactly. A failed read returns
// false before the slot is touched, and the error text is dropped, so the caller only learns that
// it failed.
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

// Same as FillFile but from memory. The slot gets text.size() bytes with no terminating zero, so
// whoever reads it has to go by the slot's size.
void FillText(uint32_t slot, const std::string& text)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(slot, static_cast<int32_t>(text.size()));
    std::memcpy(buffers.GetBuffer(slot), text.data(), text.size());
}

// Builds the title's stage definition as JSON text. The counts of its two loops, 64 and 8, are
// checked again after the load in the benchmark below, so change both places together.
std::string StageFile()
{
    static const char* kProps[] = {"flag_red", "cloud", "confetti_paper", "firework_title"};
    std::string text = R"({"LightBloom": {"LightBloomTexLvFlag": [1, 1, 0, 0], "LBloomThresholdx1000": 800,
        "LBloomWeightx100": 200, "LBloomPower": 200}, "BackObject": [)";
    // Lays the props out in four rows of sixteen, cycling through the four kinds and five depths.
    // For i = 37 that gives kProps[1] (cloud) at x = 37 % 16 - 8 = -3, y = 37 / 16 = 2, z = 4 + 37
    // % 5 = 6. The separator goes before every entry but the first, so the array has no trailing
    // comma.
    for (int i = 0; i < 64; ++i)
        text += std::string(i ? ", " : "") + R"({"Object": ")" + kProps[i % 4] + R"(", "Position": [)" +
                std::to_string(i % 16 - 8) + ", " + std::to_string(i / 16) + ", " + std::to_string(4 + i % 5) + "]}";
    text += R"(], "StageObject": [)";
    static const char* kLights[] = {"spotlight_up001", "spotlight_up002", "spotlight_up003", "stage_spotlight_Yon",
                                    "stage_light001", "stage_light001", "stage_light001", "stage_light001"};
    // Lights stand in one line at y 0, z 3, two units apart: x runs from -8 for i = 0 to 6 for i =
    // 7.
    for (int i = 0; i < 8; ++i)
        text += std::string(i ? ", " : "") + R"({"Object": ")" + kLights[i] + R"(", "Position": [)" +
                std::to_string(2 * i - 8) + ", 0, 3]}";
    return text + "]}";
}

// Builds the title stage from generated and in-memory sources, checks that it came out complete,
// then times its frame against the sprite frame. Once the manager exists, a failed set-up only
// marks the state as skipped and still runs down to the releases at the end.
void BM_OutGameStageAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fl_bench_outgame_" + std::to_string(::getpid()));
    std::string error;
    // This has to succeed before anything is loaded: the object archive read into kSlot2DAll below
    // comes from the gen/stage folder under this one.
    if (!content_tools::WriteStageSources(folder.string(), test_support::SourceDir() + "/content/test/src",
                                          &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string gen = (folder / "gen/stage").string();
    // The stage is chosen through the global game state, not through an argument of Load, so these
    // fields are set before the manager is loaded.
    GameState* game = GetGameState();
    game->match.stageId = gameOutGameBGManager::kTitleStage;
    game->match.stageIndex = 0;
    game->match.nextStageIndex = 0;
    game->sceneId = 5;
    // The && stops at the first failure, so the archive is not read when the definitions are
    // missing. The result is only looked at after the load, together with the object counts.
    const bool filled =
        FillFile(gameOutGameBGManager::kSlotDefinitions,
                 test_support::SourceDir() + "/content/test/src/stage/bg_objectsetting.json") &&
        FillFile(gameOutGameBGManager::kSlot2DAll, gen + "/object2D/ObjAll.pac");
    FillText(gameOutGameBGManager::kSlotStageFile, StageFile());

    // Declared before the manager, which is given its address, so that it is also destroyed after
    // it.
    game_MainCameraManager camera;
    camera.Init();
    camera.SetCameraMode(game_AvatarCameraManager::kTitle);
    gameOutGameBGManager manager;
    manager.Init();
    manager.SetCameraManager(&camera);
    manager.Load(1);
    // Without the exact counts, a stage that lost some of its objects would still run and report a
    // flatteringly low ratio.
    if (!filled || QX_HadFatalReport() || manager.GetBackObjectManager()->GetObjectCount() != 64 ||
        manager.GetStageObjectManager()->Count() != 8) {
        state.SkipWithError("the stage did not build as planned");
    } else {
        QX_CRenderController controller(sprites.renderer);
        // The frame updates the camera first, then the stage, then draws, and ends with the
        // controller's update. The last two arguments name the counters for the stage's time and
        // for its ratio to the sprite frame.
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
    // Runs after a skip as well as after a measurement. The manager goes before the camera it was
    // given, and the slots are freed last.
    manager.ReleaseBackgrounds();
    manager.Release();
    camera.Release();
    for (uint32_t slot : {gameOutGameBGManager::kSlotDefinitions, gameOutGameBGManager::kSlot2DAll,
                          gameOutGameBGManager::kSlotStageFile})
        FileBufferTable::GetInstance().Free(slot);
    // The error_code overload keeps a failed clean-up from throwing out of the benchmark.
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_OutGameStageAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

// The final result's busiest show frame: the result stage of the test content with its lit
// spotlights, coloured lights and stage sets, the twenty result characters on its floor, 32
// confetti effects, the big monitor with four standings rows and the team points, the
// commentator's line typed half way; updated and drawn per frame, models through the model
// drawer and images in texture lists of the recording device, as in the game ("show_draws":
// the device's draws of one such frame).
// File-buffer slots of the result scene's own reads.
constexpr uint32_t kMonitorImages = test_support::kResultMonitorImageSlot, kLive = test_support::kResultLiveSlot,
                   kEffectImages = test_support::kResultEffectImageSlot,
                   kEffectPalettes = test_support::kResultEffectPaletteSlot;

using bench_content::FillContent;

// Opens the archive held in a slot. An empty slot gives back a package that was never opened, not
// an error, so callers test IsOpen or the result of their search.
QX_CPackage SlotPackage(uint32_t slot, const char* name)
{
    QX_CPackage package;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (buffers.GetBuffer(slot) != nullptr)
        package.Open(buffers.GetBuffer(slot), static_cast<size_t>(buffers.GetSize(slot)), name, nullptr);
    return package;
}

// The model tables and the model drawer, as the game's start-up makes them, while it lives.
struct ModelTables {
    // Entries given to each of the five tables.
    static constexpr int32_t kRoom = 1024;
    // The tables and the bone matrix pool are ready before the drawer is installed; the destructor
    // takes the drawer out first for the same reason.
    ModelTables()
    {
        for (ResourceTable* t : Tables())
            t->Init(kRoom);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        QXDX_CModelDrawer::Install();
    }
    // Leaves the global tables at size 0 for whatever runs next in this process; the bone matrix
    // pool is only rewound.
    ~ModelTables()
    {
        QXDX_CModelDrawer::Uninstall();
        BoneMatrixPool::GetInstance()->Rewind();
        for (ResourceTable* t : Tables())
            t->Init(0);
    }
    // The one list that both the constructor and the destructor walk, so a table added here is set
    // up and emptied alike.
    static std::vector<ResourceTable*> Tables()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(), EventDataManager::GetInstance()};
    }
};

// Builds the complete result scene by hand, runs it in for 20 frames, then measures one frame's
// work against the sprite frame. After the early returns at the top, failures are only collected
// (filled, missing, spawned) and tested once before measuring, so the releases at the end run in
// every case.
void BM_ResultShowFrameAgainstTheSpriteFrame(benchmark::State& state)
{
    using Characters = game_ResultCharacterManager;
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 2000))
        return;
    // Nothing below reads this object; it is named so that it lives until the function ends, which
    // a temporary would not.
    const sprite_frame::DeviceTextureLists lists;
    // Declared ahead of the resources, background and characters, so the tables are emptied only
    // after those objects are destroyed.
    ModelTables tables;
    if (!menutest::Content().built) {
        state.SkipWithError(menutest::Content().error.c_str());
        return;
    }
    // The scene's files in their slots, and the characters'.
    std::vector<std::pair<uint32_t, const char*>> files = test_support::ResultSceneFiles();
    // The same list drives the freeing at the end, so a file added here needs no clean-up of its
    // own.
    files.insert(files.end(), {{Characters::kImageSlot, "data/char/char_result_img.pac"},
                               {Characters::kPaletteSlot, "data/char/char_result_pal.pac"},
                               {Characters::kSharedActionSlot, "data/char/default_anim.json"},
                               {Characters::kResultActionSlot, "data/char/char_result_anim.json"}});
    bool filled = true;
    // FillContent stands on the left of the && so that every file is still tried after one has
    // failed.
    for (const auto& [slot, path] : files)
        filled = FillContent(slot, path) && filled;

    // The twenty members: the four content characters in turn.
    static const char* kCodes[4] = {"amber", "basil", "cobalt", "dune"};
    for (int i = 0; i < 4; ++i) {
        // Clears the whole field first, so nothing of a longer earlier code stays behind the new
        // one. The strcpy needs the name and its terminating zero to fit in the field.
        std::memset(GetCharaDataTable()->records[i].code, 0, sizeof GetCharaDataTable()->records[i].code);
        std::strcpy(GetCharaDataTable()->records[i].code, kCodes[i]);
    }
    GameState* game = GetGameState();
    // The member's chara is an index into the four records written above. Player 3's member 2 gets
    // (3 + 2) % 4 = 1, basil; the shift by p makes each team start with a different character.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Characters::kMembers; ++s)
            game->GetTeamMember(p, s)->chara = (p + s) % 4;
    game->match.stageId = gameOutGameBGManager::kResultStage;
    game->match.stageIndex = 0;
    game->match.nextStageIndex = 0;
    game->sceneId = 23;
    Scene::Common::ResourceManagement::RegisterArchiveImages(kMonitorImages, "data/ETC/result_monitor_simg.pac", false);

    game_MainCameraManager camera;
    camera.Init();
    camera.SetCameraMode(game_AvatarCameraManager::kResult);
    game_3DObjectResourceManager resources;
    {
        QX_CPackage models = SlotPackage(164, "result stage models");
        QX_CPackage images = SlotPackage(165, "result stage images");
        // Both archives are needed together. If either did not open, nothing is added here and no
        // flag is set; the check before the measurement decides whether the stage is usable.
        if (models.IsOpen() && images.IsOpen())
            resources.AddResource("MainGameRes", &models, &images, 1);
    }
    gameOutGameBGManager background;
    background.Init();
    // Load takes neither manager, so both are handed over before it is called.
    background.SetResourceManager(&resources);
    background.SetCameraManager(&camera);
    background.Load(1);
    game_EventManager events;
    events.Init();
    events.SetManagers(&resources, &camera);
    // The mesh comes before the characters that keep to it, so it outlives them. An empty slot or
    // a failed build clears filled instead of returning, and the reason in why is not reported.
    CollisionMesh floor;
    {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        const uint32_t slot = gameOutGameBGManager::kSlotCollision;
        std::string why;
        if (buffers.GetBuffer(slot) == nullptr ||
            !BuildCollisionMesh(buffers.GetBuffer(slot), size_t(buffers.GetSize(slot)), &floor, &why))
            filled = false;
    }
    Characters characters;
    characters.Init();
    characters.SetEventManager(&events);
    characters.SetStageMesh(&floor);
    // Comes after the event manager and the floor mesh have been set, since the call itself is
    // given neither.
    characters.CreateCharacters();
    // Images and palettes go into one list, which the effect manager then gets by address; it
    // therefore has to outlive the effects declared after it.
    TextureHandleList effectTextures;
    {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        namespace rm = Scene::Common::ResourceManagement;
        if (const void* bytes = buffers.GetBuffer(kEffectImages))
            rm::CreateTextureListFromPac(&effectTextures, bytes, uint32_t(buffers.GetSize(kEffectImages)));
        if (const void* bytes = buffers.GetBuffer(kEffectPalettes))
            rm::CreatePaletteListFromPac(&effectTextures, bytes, uint32_t(buffers.GetSize(kEffectPalettes)));
    }
    ResultEffectManager effects;
    effects.SetResourceManager(&resources);
    effects.Init(&effectTextures, &camera);
    // Done once here, after the models, characters and effects are set up, and not in the frame,
    // so its cost stays out of the measurement.
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();

    // The lit stage of the standings' winner: stage set 2, floor set B, every spotlight on
    // its place, the coloured lights in the side colours, the celebration running.
    ResultStageControl stage;
    // Anything but 0 here counts as a failed build in the check below.
    const int32_t missing = stage.Take(&background);
    stage.SelectStageSet(2);
    stage.SelectFloorSet(1);
    stage.SetAudience("normal");
    for (int32_t side = 0; side < 4; ++side) {
        stage.PlaceSpotlight(side, false);
        stage.PlaceAwardSpotlight(side, side);
        characters.GetCharacter(side, side)->SetColour(ResultCharacter::kColourLit);
    }
    // Has to follow the loop, which calls PlaceSpotlight with false for every side, side 2
    // included.
    stage.PlaceSpotlight(2, true);
    stage.SetColouredLights(true);
    effects.SetCelebration(1);
    // Four standings rows and the team points on the monitor.
    game_StageObjectResultMonitor* monitor = stage.Monitor();
    // A stage without a monitor is passed over here and turned into a skip by the check below.
    if (monitor != nullptr) {
        monitor->SetEventManager(&events);
        monitor->ClearRows();
        // The rows get 1600, 1300, 1000 and 700 points.
        for (int32_t side = 0; side < 4; ++side)
            monitor->AddTeamRow(side, side, 1600 - 300 * side);
        monitor->ShowRows();
        monitor->ShowTeamPoints(1600, true);
    }
    // 32 confetti effects over the members.
    int32_t spawned = 0;
    // The first 20 effects take each of the 4 x 5 places once; the last 12 come back to the first
    // places a little higher. For example n = 3 and n = 23 both give side 3, place 0, but n / 20
    // lifts the first by 0.5 and the second by 0.6.
    for (int32_t n = 0; n < 32; ++n) {
        float at[3];
        Characters::GetStandPosition(n % 4, (n / 4) % 5, at);
        at[1] += 0.5f + 0.1f * float(n / 20);
        spawned += effects.Spawn("confetti", at, 0, 0, -1, nullptr, nullptr, 1.0f, 0) != 0 ? 1 : 0;
    }
    // The commentator's line, typed half way.
    game_LiveManagerRemake live;
    live.Init();
    live.SetMode(1);
    std::string liveText;
    {
        QX_CPackage package = SlotPackage(kLive, "data/Live_Remake/Live_Remake.pac");
        const QX_CPackage::SearchResult found = package.SearchFile("Live.json");
        // The text is copied out because the package only lives in this block. If the entry is not
        // found, liveText stays empty and the check below skips the benchmark.
        if (found.found)
            liveText.assign(reinterpret_cast<const char*>(package.GetFileData(found.index)),
                            package.GetFileSize(found.index));
    }
    live.SetLiveData(liveText.c_str(), liveText.size());
    live.RequestCue(9054, -1, 240, 0);
    // Lives outside the frame function, so every frame draws the line with the same object.
    GAME_CETCObjParam lineObject;
    // Runs the moving parts on before anything is measured, so the timed frames do not start with
    // effects and characters in their first state.
    for (int32_t frame = 0; frame < 20; ++frame) {
        characters.Update();
        effects.Update();
        live.Update();
    }

    // One test for everything collected above: a scene with a part missing would be cheaper to
    // draw and make the ratio look better than it is.
    if (!filled || QX_HadFatalReport() || missing != 0 || monitor == nullptr || spawned != 32 || liveText.empty()) {
        state.SkipWithError("the result stage did not build as planned");
    } else {
        QX_CRenderController controller(sprites.renderer);
        // All updates run before the first draw, with the global time moved on ahead of them.
        // SetUpFrame stands between the two halves, and the controller's update ends the frame.
        const auto frame = [&] {
            AdvanceGlobalTime();
            camera.Update();
            background.Update();
            characters.Update();
            effects.Update();
            events.Update();
            live.Update();
            MainGameRenderScreen().SetUpFrame();
            background.Draw();
            characters.DrawCharacters();
            effects.Draw();
            events.Draw();
            ObjectTextRequest line;
            line.x = 300.0f;
            line.y = 900.0f;
            line.text = "Basil takes the crown tonight!";
            // Half of the line's 30 characters. The value is fixed, so the text costs the same in
            // each frame.
            line.shown = 15.0f;
            DrawTextAtObject(nullptr, lineObject, line);
            controller.Update();
        };
        // Runs the frame once to count its draws before timing it. A frame that draws nothing
        // would meet the target without showing anything, so it is skipped.
        const size_t draws = sprite_frame::DrawsOfOneFrame(sprites, frame);
        if (draws == 0) {
            state.SkipWithError("the show's frame drew nothing");
        } else {
            sprite_frame::MeasureAgainstSpriteFrame(state, sprites, controller, frame, "show_us", "show_ratio");
            state.counters["show_draws"] = double(draws);
        }
        // After the check above this can only be 32.
        state.counters["effects"] = double(spawned);
    }
    // The characters go before the event manager they were given. The camera and the resources go
    // last, because the effects, events and background were all handed both, and the file slots
    // are freed only after that.
    live.Release();
    effects.Release();
    characters.Release();
    events.Release();
    background.ReleaseBackgrounds();
    background.Release();
    camera.Release();
    resources.ReleaseAll();
    for (const auto& [slot, path] : files)
        FileBufferTable::GetInstance().Free(slot);
}
BENCHMARK(BM_ResultShowFrameAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
