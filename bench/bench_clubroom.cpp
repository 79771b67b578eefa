// The club room's furniture frame against the renderer's 10,000-sprite frame in the same run
// on the recording device: the per-frame refresh of a full room (128 floor and 16 wall
// placements into their objects, the grid kept in step) and the draw of every piece in draw
// order with the test content's palette pictures. Target: no more than the sprite frame
// ("furniture_ratio" <= 1); "furniture_draws" is the device's draws of one such frame.
//
// The club-room characters' frame against the same sprite frame: five characters each
// starting a path search across a room of 100 placed pieces (to the far corner, through the
// corridors the pieces leave), then a pad step into a piece with its bump and slide tests.
// Target: "characters_ratio" <= 1; "characters_path_cells" is the cells of the five paths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/QX_CRenderController.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/ClubRoom/EmptyClubRoom.h"
#include "ContentSlots.h"
#include "SpriteFrame.h"

namespace {

// The room full: the door mat and 127 one-cell pieces of the floor (four kinds in turn,
// every other one turned), the door and 15 pieces on the walls.
bool FurnishRoom(ClubRoomWork& work)
{
    EmptyClubRoom(work);
    work.wallList.SetCellA(0, 7);
    const LobbyCell mat = ClubRoomWork::GetWallDoorCell(7, 2);
    work.floorList.SetCellA(0, mat.a);
    work.floorList.SetCellB(0, mat.b);
    static constexpr int32_t kPieces[4] = {10, 11, 14, 26};
    int32_t placed = 0;
    for (int32_t a = 1; a <= 16 && placed < 127; ++a)
        for (int32_t b = 2; b <= 16 && placed < 127; ++b, ++placed)
            if (work.floorList.AddItem(kPieces[placed % 4], 0, a, b, placed % 2, false) < 0)
                return false;
    for (int32_t slot = 1; slot <= 16; ++slot)
        if (slot != 7 && work.wallList.AddItem(slot % 2 ? 1 : 3, 2, slot, 0, 0, false) < 0)
            return false;
    return work.floorList.GetUsedCount() == 128 && work.wallList.GetUsedCount() == 16;
}

void BM_FurnitureFrameAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 1000))
        return;
    const sprite_frame::DeviceTextureLists lists;
    if (!menutest::Content().built) {
        state.SkipWithError(menutest::Content().error.c_str());
        return;
    }
    bool ready = bench_content::FillContent(kClubRoomDatabaseSlot, "data/clubroom/database.pac") &&
                 ClubRoomMasterData::GetInstance().LoadCatalogue(kClubRoomDatabaseSlot);
    const std::vector<uint8_t> pictures = menutest::Content().Read("data/ETC/clubroom_f_simg.pac");
    ready = RegisterFurniturePaletteImages(pictures.data(), pictures.size(), "data/ETC/clubroom_f_simg.pac") > 0 &&
            ready;
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    ready = ready && FurnishRoom(work);
    Scene::ClubRoom::GetClubRoomHideState() = {};
    if (!ready) {
        state.SkipWithError("the club room's catalogue, pictures or placements did not load");
    } else {
        QX_CRenderController controller(sprites.renderer);
        const auto frame = [&] {
            work.UpdateObjects();
            work.DrawFurniture();
            controller.Update();
        };
        work.SortObjects();
        const size_t draws = sprite_frame::DrawsOfOneFrame(sprites, frame);
        if (draws == 0) {
            state.SkipWithError("the furniture frame drew nothing");
        } else {
            sprite_frame::MeasureAgainstSpriteFrame(state, sprites, controller, frame, "furniture_us",
                                                    "furniture_ratio");
            state.counters["furniture_draws"] = double(draws);
        }
    }
    ClubRoomMasterData::GetInstance().ResetForTests();
    GAME_CETCManager::GetInstance().Clear();
    FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
}
BENCHMARK(BM_FurnitureFrameAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

// 100 one-cell pieces: every even row of cells but each fourth cell along it (a corridor
// across), and four on the first row.
bool PlaceHundredPieces(ClubRoomWork& work)
{
    EmptyClubRoom(work);
    int32_t placed = 0;
    for (int32_t a = 2; a <= 16; a += 2)
        for (int32_t b = 1; b <= 16; ++b)
            if (b % 4 != 1 && work.floorList.AddItem(10, 0, a, b, 0, false) >= 0)
                ++placed;
    for (int32_t b = 4; b <= 16; b += 4)
        if (work.floorList.AddItem(11, 0, 1, b, 0, false) >= 0)
            ++placed;
    work.UpdateObjects();
    return placed == 100;
}

void BM_CharacterPathsAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 1000))
        return;
    if (!menutest::Content().built) {
        state.SkipWithError(menutest::Content().error.c_str());
        return;
    }
    bool ready = bench_content::FillContent(kClubRoomDatabaseSlot, "data/clubroom/database.pac") &&
                 ClubRoomMasterData::GetInstance().LoadCatalogue(kClubRoomDatabaseSlot);
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    ready = ready && PlaceHundredPieces(work);
    work.entranceStep = 4; // the slide round furniture is on
    CClubRoomCharacterManager manager;
    CClubRoomCharacter* characters[CClubRoomCharacterManager::kSlots] = {};
    for (int32_t i = 0; i < CClubRoomCharacterManager::kSlots && ready; ++i) {
        characters[i] = manager.AddCharacter(i, -1, -1, -1, i, &work);
        ready = characters[i] != nullptr;
        if (ready)
            characters[i]->SetFloorObjects(work.floorObjects.data(), int32_t(work.floorObjects.size()));
    }
    if (!ready) {
        state.SkipWithError("the club room's catalogue, pieces or characters did not load");
    } else {
        QX_CRenderController controller(sprites.renderer);
        size_t cells = 0;
        const auto frame = [&] {
            cells = 0;
            for (int32_t i = 0; i < CClubRoomCharacterManager::kSlots; ++i) {
                CClubRoomCharacter& c = *characters[i];
                // From the near side to the far corner, each on a corridor of its own.
                c.controlMode = 0;
                c.SetState(CClubRoomCharacter::kWander, true);
                c.PlaceAtCell(1 + 2 * i, 1);
                c.WalkTo(15 - 2 * i, 16);
                cells += c.path.size() + 1;
                // A pad step towards the piece beside it: bumped, then slid.
                c.controlMode = 1;
                c.state = CClubRoomCharacter::kPadWalk;
                c.prevX = c.x;
                c.prevY = c.y;
                c.x += 3;
                c.y += 3;
                c.CheckFurnitureBump();
                c.SlideAroundFurniture();
            }
        };
        frame();
        if (cells <= size_t(CClubRoomCharacterManager::kSlots)) {
            state.SkipWithError("no path was found");
        } else {
            sprite_frame::MeasureAgainstSpriteFrame(state, sprites, controller, frame, "characters_us",
                                                    "characters_ratio");
            state.counters["characters_path_cells"] = double(cells);
        }
    }
    manager.Release();
    work.entranceStep = 0;
    EmptyClubRoom(work);
    ClubRoomMasterData::GetInstance().ResetForTests();
    FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
}
BENCHMARK(BM_CharacterPathsAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
