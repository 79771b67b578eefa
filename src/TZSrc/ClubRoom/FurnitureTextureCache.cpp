/*
 * Changes the look of the club room's floor and walls by writing to scene objects it does not own;
 * their pointers are handed in through the setters, and a null one is skipped. A texture change
 * formats a name, looks it up in one of two hash tables and stores the handle in the target. The
 * texture calls do not create the tables, so GetFloorTextures or GetWallTextures must have run
 * before them.
 */
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"

#include <cstdio>

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"

namespace {

constexpr uint32_t kTableBuckets = 512;
constexpr int32_t kWallObject0 = 64;
constexpr int32_t kWallObject1 = 65;
constexpr int32_t kWallObject2 = 66;

bool IsTile(int32_t row, int32_t column) { return row >= 0 && row < 8 && column >= 0 && column < 8; }

// Number 7 with the floor format looks up "FURNITURE_G_007.dds". A name that is not registered
// gives -1.
int32_t FindHandle(const CHashTable& table, const char* format, int32_t number)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, number);
    const CHashKeyC8P key(name);
    const auto* node = static_cast<const TZFileHashNode*>(table.Find(&key));
    return node != nullptr ? node->handle : -1;
}

void Show(GAME_CETCObjParam* object, bool show)
{
    if (object == nullptr)
        return;
    if (show)
        object->flags &= ~GAME_CETCObjParam::kFlagHidden;
    else
        object->flags |= GAME_CETCObjParam::kFlagHidden;
}

// A null object counts as visible, so a wall object that was not handed in does not keep object 65
// hidden.
bool IsHidden(const GAME_CETCObjParam* object)
{
    return object != nullptr && (object->flags & GAME_CETCObjParam::kFlagHidden) != 0;
}

} // namespace

FurnitureTextureCache& FurnitureTextureCache::GetInstance()
{
    static FurnitureTextureCache cache;
    return cache;
}

FurnitureTextureCache::~FurnitureTextureCache() { ReleaseTextures(); }

// Only the targets are dropped; the tables and scene object pointers stay. IsComplete is false
// again until all 64 tiles and the wall have a target.
void FurnitureTextureCache::Reset()
{
    for (TextureHolder*& t : m_tileTargets)
        t = nullptr;
    m_wallTarget = nullptr;
}

bool FurnitureTextureCache::IsComplete() const
{
    if (m_wallTarget == nullptr)
        return false;
    for (const TextureHolder* t : m_tileTargets)
        if (t == nullptr)
            return false;
    return true;
}

void FurnitureTextureCache::SetTileTarget(TextureHolder* holder, int32_t row, int32_t column)
{
    if (IsTile(row, column))
        m_tileTargets[row * 8 + column] = holder;
}

void FurnitureTextureCache::SetTileObject(GAME_CETCObjParam* object, int32_t row, int32_t column)
{
    if (IsTile(row, column))
        m_sceneObjects[row * 8 + column] = object;
}

void FurnitureTextureCache::SetWallTarget(TextureHolder* holder) { m_wallTarget = holder; }

void FurnitureTextureCache::SetWallObject(GAME_CETCObjParam* object, int32_t wall)
{
    if (wall >= 0 && wall < 3)
        m_sceneObjects[kWallObject0 + wall] = object;
}

// Passes both tables each time; one that has not been made yet goes over as null.
void FurnitureTextureCache::InstallTables() { SetFurnitureTextureNameTables(m_wallTextures.get(), m_floorTextures.get()); }

CHashTable* FurnitureTextureCache::GetFloorTextures()
{
    if (m_floorTextures == nullptr) {
        m_floorTextures = std::make_unique<CHashTable>(kTableBuckets);
        InstallTables();
    }
    return m_floorTextures.get();
}

CHashTable* FurnitureTextureCache::GetWallTextures()
{
    if (m_wallTextures == nullptr) {
        m_wallTextures = std::make_unique<CHashTable>(kTableBuckets);
        InstallTables();
    }
    return m_wallTextures.get();
}

void FurnitureTextureCache::ReleaseTextures()
{
    if (m_floorTextures == nullptr && m_wallTextures == nullptr)
        return;
    // The loader must let go of the tables before they are freed, or it would keep pointers to
    // deleted ones.
    SetFurnitureTextureNameTables(nullptr, nullptr);
    m_floorTextures.reset();
    m_wallTextures.reset();
}

void FurnitureTextureCache::SetFloorTexture(int32_t number, int32_t row, int32_t column)
{
    if (!IsTile(row, column))
        return;
    // Tiles are stored row by row, so row 2, column 3 is index 19. Without a target or a table the
    // call ends before it touches visibility.
    TextureHolder* target = m_tileTargets[row * 8 + column];
    if (target == nullptr || m_floorTextures == nullptr)
        return;
    if (number == 0)
        number = 1;
    GAME_CETCObjParam* object = m_sceneObjects[row * 8 + column];
    // Hiding leaves the old handle in the target.
    if (number == kHiddenNumber) {
        Show(object, false);
        return;
    }
    Show(object, true);
    target->handle = FindHandle(*m_floorTextures, "FURNITURE_G_%03d.dds", number);
}

void FurnitureTextureCache::SetWallTexture(int32_t number)
{
    if (m_wallTarget == nullptr || m_wallTextures == nullptr)
        return;
    if (number == kHiddenNumber) {
        Show(m_sceneObjects[kWallObject2], false);
        Show(m_sceneObjects[kWallObject1], false);
        return;
    }
    Show(m_sceneObjects[kWallObject2], true);
    // Object 65 is shown only while both 64 and 66 are visible; ShowWalls keeps the same rule from
    // its side.
    if (!IsHidden(m_sceneObjects[kWallObject0]))
        Show(m_sceneObjects[kWallObject1], true);
    m_wallTarget->handle = FindHandle(*m_wallTextures, "FURNITURE_W_%03d.dds", number == 0 ? 2 : number);
}

// After wallpaper 15 has hidden 66, showing the walls brings back 64 but leaves 65 hidden until
// SetWallTexture gets another number.
void FurnitureTextureCache::ShowWalls(bool show)
{
    Show(m_sceneObjects[kWallObject0], show);
    if (!show)
        Show(m_sceneObjects[kWallObject1], false);
    else if (!IsHidden(m_sceneObjects[kWallObject2]))
        Show(m_sceneObjects[kWallObject1], true);
}

void FurnitureTextureCache::SetTileDimmed(bool dimmed, int32_t row, int32_t column)
{
    if (!IsTile(row, column))
        return;
    if (GAME_CETCObjParam* object = m_sceneObjects[row * 8 + column])
        object->color = dimmed ? kDimmed : kLit;
}

void FurnitureTextureCache::SetTileValue(int32_t value, int32_t row, int32_t column)
{
    if (!IsTile(row, column))
        return;
    if (GAME_CETCObjParam* object = m_sceneObjects[row * 8 + column])
        object->variable = value;
}
