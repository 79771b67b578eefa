/*
 * Builds the room's scene objects when the scene script's class commands arrive, and keeps
 * pointers to them for the edit code. Each command works on the object the base class holds in
 * current, and new parts become its children. Tiles and walls are also handed to the furniture
 * texture cache, which is given the addresses of their texture slots. The per-frame update touches
 * tiles alone, driven by the flags that the edit code sets. The pointers do not own the objects,
 * so ResetRoom must run once the scene's objects are gone.
 */
#include "TZSrc/Scene/ClubRoom/MyRoomTest_CBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/ClubRoom/ClubRoomSceneBodies.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

using Obj = GAME_CETCObjParam;

namespace {

constexpr int32_t kSlot = GAME_CETCObjectBase::kFirstClassSlot;
// Opcodes 10292-10296 run slots 297-301, 10304 slot 302, 10297-10303 slots 303-309.
constexpr int32_t kSlotLayer = kSlot;
constexpr int32_t kSlotNothing = kSlot + 1;
constexpr int32_t kSlotRoomBody = kSlot + 2;
constexpr int32_t kSlotTilesLeft = kSlot + 3;
constexpr int32_t kSlotTilesRight = kSlot + 4;
constexpr int32_t kSlotFloorGrids = kSlot + 5;
constexpr int32_t kSlotWallModel = kSlot + 9;
constexpr int32_t kSlotFloorModel = kSlot + 10;
constexpr int32_t kSlotPrefixModel = kSlot + 11;
constexpr int32_t kSlotScroll = kSlot + 12;

constexpr float kTileStep = 0.708f;
constexpr float kTileRise = 0.354f;
// 2.478 is seven rises of 0.354, so tiles whose row and column add up to 7 lie at 2.52, the height
// of the walls.
constexpr float kTileTop = 2.478f + 2.52f;
constexpr float kWallY = 2.52f;
constexpr float kFloorGridY = 2.53f;
constexpr int32_t kFloorSideEntry = 64;
constexpr int32_t kCornerEntry = 65;

bool InRoom(int32_t row, int32_t column) { return row >= 0 && row < 8 && column >= 0 && column < 8; }

// Accepts null, so the grid switches may be called before the script has made the grids or after
// ResetRoom.
void SetHidden(Obj* object, bool hidden)
{
    if (object == nullptr)
        return;
    if (hidden)
        object->flags |= Obj::kFlagHidden;
    else
        object->flags &= ~Obj::kFlagHidden;
}

// A child of the command's object with the room's model; null when none could be made.
Obj* MakeRoomPart(Obj& owner, int32_t id, int32_t kind, const char* model, float y)
{
    Obj* part = owner.CreateChildByID(id);
    if (part == nullptr)
        return nullptr;
    // The kind goes into the state word, by which UpdateState later tells tiles from the other
    // parts.
    part->stateWord = kind;
    part->variable = 1;
    part->position3D[1] = y;
    static bool said = false;
    // The load stands first in the condition so that it runs for every part. The flag is shared by
    // all models: only the first missing one is reported, and the part is returned even without
    // its model.
    if (GAME_CETCManager::GetInstance().LoadObjectModel(part, model, nullptr) == 0 && !said) {
        said = true;
        std::fprintf(stderr, "clubroom: room model %s is not loaded (the room shows without it; said once)\n", model);
    }
    return part;
}

} // namespace

MyRoomTest_CBase::MyRoomTest_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("MyRoomTest_CBase")) {}

void MyRoomTest_CBase::ResetRoom()
{
    // Drops pointers and deletes nothing. Flags go to 0, but with no tile pointers left
    // UpdateState finds nothing to pulse.
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = 0; c < kRows; ++c) {
            m_tiles[r][c] = nullptr;
            m_tileFlags[r][c] = 0;
            m_pulse[r][c] = 0;
        }
    m_room = m_floorGridS = m_floorGridL = m_wallGridS = m_wallGridL = nullptr;
}

int32_t MyRoomTest_CBase::GetTileFlag(int16_t row, int16_t column) const
{
    // Outside the room the flag reads 1, the value a new tile starts with, so callers may probe
    // neighbours past the edge without a range check.
    return InRoom(row, column) ? int32_t(m_tileFlags[row][column]) : 1;
}

void MyRoomTest_CBase::SetTileFlag(int16_t row, int16_t column, int8_t value)
{
    if (InRoom(row, column))
        m_tileFlags[row][column] = value;
}

// Shows exactly one of the two grids, even if both were hidden before. ShowFloorGrids(true)
// differs: it shows both at once.
void MyRoomTest_CBase::ShowLargeFloorGrid(bool large)
{
    SetHidden(m_floorGridL, !large);
    SetHidden(m_floorGridS, large);
}

void MyRoomTest_CBase::ShowFloorGrids(bool visible)
{
    SetHidden(m_floorGridL, !visible);
    SetHidden(m_floorGridS, !visible);
}

void MyRoomTest_CBase::ShowLargeWallGrid(bool large)
{
    SetHidden(m_wallGridL, !large);
    SetHidden(m_wallGridS, large);
}

void MyRoomTest_CBase::ShowWallGrids(bool visible)
{
    SetHidden(m_wallGridL, !visible);
    SetHidden(m_wallGridS, !visible);
}

GAME_CETCObjParam* MyRoomTest_CBase::GetTile(int32_t row, int32_t column) const
{
    return InRoom(row, column) ? m_tiles[row][column] : nullptr;
}

int32_t MyRoomTest_CBase::GetTilePulse(int32_t row, int32_t column) const
{
    return InRoom(row, column) ? m_pulse[row][column] : 0;
}

void MyRoomTest_CBase::UpdateState()
{
    if (current == nullptr || current->stateWord != kKindTile)
        return;
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = 0; c < kRows; ++c) {
            // The object does not carry its row and column, so its place is found by comparing
            // pointers; flag and counter are then read at that place.
            if (m_tiles[r][c] != current)
                continue;
            // A tile with any other flag keeps its alpha and counter as they are, so a later pulse
            // goes on from the stored count.
            if (m_tileFlags[r][c] != 0)
                return;
            int32_t& counter = m_pulse[r][c];
            const float pi = 3.14159265f;
            // Counter 0 gives 0.5 and counter 20 gives 0.5 + sin(30 degrees) = 1.0. The cap holds
            // alpha at 1 until counter 100, then it falls back to 0.5 at 120.
            current->alpha = std::min(0.5f + std::sin(pi * float(counter) / float(kPulseFrames)), 1.0f);
            // The value 120 is still shown before the wrap, so one pulse takes 121 updates.
            if (++counter > kPulseFrames)
                counter = 0;
            return;
        }
}

// Makes four columns of all eight rows. The script calls it once per half, with first column 0 and
// then 4, to fill the 8 x 8 floor.
void MyRoomTest_CBase::CreateFloorTiles(int32_t id, int32_t firstColumn)
{
    FurnitureTextureCache& cache = FurnitureTextureCache::GetInstance();
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = firstColumn; c < firstColumn + 4; ++c) {
            char model[32];
            std::snprintf(model, sizeof model, "room_floor-%d%d", int(r), int(c));
            Obj* tile = MakeRoomPart(*current, id, kKindTile, model, 0.0f);
            if (tile == nullptr)
                continue;
            // Lays the grid out as a diamond: a higher column goes right and down, a higher row
            // left and down. Tile (0,0) is at x 0, y 4.998; tile (0,7) at x 4.956, y 2.52; tile
            // (7,7) at x 0, y 0.042.
            tile->position3D[0] = kTileStep * float(c - r);
            tile->position3D[1] = kTileTop - kTileRise * float(r + c);
            m_tiles[r][c] = tile;
            // Starts at 1, so a new tile does not pulse until the edit code sets its flag to 0.
            m_tileFlags[r][c] = 1;
            m_pulse[r][c] = 0;
            tile->modelTakesSlotTexture = true;
            cache.SetTileTarget(&tile->textures[0], r, c);
            cache.SetTileObject(tile, r, c);
        }
}

// Each part is made on its own: one that cannot be created is skipped and the rest still appear.
// Only the main wall is kept in m_room and gives the cache a texture target.
void MyRoomTest_CBase::CreateRoomBody(int32_t id)
{
    FurnitureTextureCache& cache = FurnitureTextureCache::GetInstance();
    if (Obj* wall = MakeRoomPart(*current, id, kKindWall, ClubRoomWork::GetRoomWallName(), kWallY)) {
        m_room = wall;
        wall->workWords[0] = 0;
        wall->modelTakesSlotTexture = true;
        cache.SetWallTarget(&wall->textures[0]);
        cache.SetWallObject(wall, 2);
    }
    if (Obj* side = MakeRoomPart(*current, id, kKindFloorSide, "room_floor_side", kWallY))
        cache.SetWallObject(side, kFloorSideEntry - FurnitureTextureCache::kTiles);
    if (Obj* corner = MakeRoomPart(*current, id, kKindCorner, "room_corner", kWallY))
        cache.SetWallObject(corner, kCornerEntry - FurnitureTextureCache::kTiles);
    m_wallGridS = MakeRoomPart(*current, id, kKindGrid, "room_grid_wall_S", kWallY);
    m_wallGridL = MakeRoomPart(*current, id, kKindGrid, "room_grid_wall_L", kWallY);
    // Overlays start hidden and appear when the edit code asks for them.
    ShowWallGrids(false);
}

void MyRoomTest_CBase::CreateFloorGrids(int32_t id)
{
    m_floorGridS = MakeRoomPart(*current, id, kKindGrid, "room_grid_floor_S", kFloorGridY);
    m_floorGridL = MakeRoomPart(*current, id, kKindGrid, "room_grid_floor_L", kFloorGridY);
    ShowFloorGrids(false);
}

// Returns 1 when the command was handled, and 0 for an unknown slot or when there is no current
// object. Model commands report 1 even if the model was not found.
int32_t MyRoomTest_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    if (current == nullptr)
        return 0;
    switch (slot) {
    case kSlotLayer:
        ClubRoomSceneBodies::SetRoomLayer(*current);
        return 1;
    case kSlotRoomBody:
        CreateRoomBody(a[0]);
        return 1;
    case kSlotTilesLeft:
        CreateFloorTiles(a[0], 0);
        return 1;
    case kSlotTilesRight:
        CreateFloorTiles(a[0], 4);
        return 1;
    case kSlotFloorGrids:
        CreateFloorGrids(a[0]);
        return 1;
    case kSlotWallModel:
        ClubRoomSceneBodies::SetWallModel(*current);
        return 1;
    case kSlotFloorModel:
        ClubRoomSceneBodies::SetFloorModel(*current);
        return 1;
    case kSlotPrefixModel:
        ClubRoomSceneBodies::SetPrefixModel(*current);
        return 1;
    case kSlotScroll:
        ClubRoomSceneBodies::SetScrollOffset(*current);
        return 1;
    case kSlotNothing:
    case kSlot + 6:
    case kSlot + 7:
    case kSlot + 8:
        // 10293 and 10297-10299 take their operand and do nothing.
        return 1;
    default:
        return 0;
    }
}

MyRoomTest_CBase& GetMyRoomBody()
{
    // Created on the first call and kept until the program ends, so it outlives each visit. The
    // scene registration and the room work use this same instance.
    static MyRoomTest_CBase body;
    return body;
}
