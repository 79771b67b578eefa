// The floor tiles' and walls' textures, visibility and tint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"

namespace {

using Holder = FurnitureTextureCache::TextureHolder;

// Drives the process-wide FurnitureTextureCache against tile holders, a wall holder and scene
// objects owned by the fixture. SetUp hands the cache raw pointers and fills the handles with 99,
// so a test can tell an untouched holder from one given a found texture or the -1 of a missing
// one. The tests register names in the cache's hash tables, call its setters and read the effect
// from the holders' handles and the objects' flags, colour and variable. The cache outlives the
// fixture, so TearDown must null its object pointers before the objects are destroyed.
class FurnitureTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t i = 0; i < FurnitureTextureCache::kSceneObjects; ++i)
            objects.push_back(std::make_unique<GAME_CETCObjParam>());
        for (int32_t row = 0; row < 8; ++row)
            for (int32_t column = 0; column < 8; ++column) {
                cache.SetTileTarget(&tiles[row * 8 + column], row, column);
                // Tiles are numbered row by row: tile (2, 5) is object 2 * 8 + 5 = 21. The three
                // walls follow as objects 64 to 66.
                cache.SetTileObject(objects[size_t(row * 8 + column)].get(), row, column);
            }
        for (int32_t wall = 0; wall < 3; ++wall)
            cache.SetWallObject(objects[size_t(64 + wall)].get(), wall);
        for (Holder& h : tiles)
            h.handle = 99;
        // The wall holder is not handed to the cache here; a test that needs it calls
        // SetWallTarget itself.
        wallHolder.handle = 99;
    }
    void TearDown() override
    {
        cache.ReleaseTextures();
        cache.Reset();
        for (int32_t row = 0; row < 8; ++row)
            for (int32_t column = 0; column < 8; ++column)
                cache.SetTileObject(nullptr, row, column);
        for (int32_t wall = 0; wall < 3; ++wall)
            cache.SetWallObject(nullptr, wall);
    }
    static void Register(CHashTable* table, const char* name, int32_t handle)
    {
        TZFileHashNodeFactory factory;
        // The cast holds because the node comes from the TZFileHashNodeFactory passed in. Name and
        // handle are filled in before Build runs.
        auto* node = static_cast<TZFileHashNode*>(table->CreateNode(&factory));
        node->key.text = name;
        node->handle = handle;
        table->Build();
    }
    bool Hidden(int32_t index) const { return (objects[size_t(index)]->flags & GAME_CETCObjParam::kFlagHidden) != 0; }

    FurnitureTextureCache& cache = FurnitureTextureCache::GetInstance();
    std::vector<std::unique_ptr<GAME_CETCObjParam>> objects;
    Holder tiles[64] = {};
    Holder wallHolder = {};
};

TEST_F(FurnitureTextureCacheTest, CompleteWithEveryTileAndTheWall)
{
    EXPECT_FALSE(cache.IsComplete());
    cache.SetWallTarget(&wallHolder);
    EXPECT_TRUE(cache.IsComplete());
    cache.SetTileTarget(nullptr, 7, 7);
    EXPECT_FALSE(cache.IsComplete());
    cache.SetTileTarget(&tiles[0], 8, 0); // outside: nothing changes
    cache.SetTileTarget(&tiles[0], 0, -1);
    // Tile (7, 7) still has no target, so neither call outside the grid may have filled it.
    EXPECT_FALSE(cache.IsComplete());
}

TEST_F(FurnitureTextureCacheTest, FloorNumbersSetHideAndMiss)
{
    // No table yet: nothing changes.
    cache.SetFloorTexture(3, 2, 5);
    EXPECT_EQ(tiles[2 * 8 + 5].handle, 99);
    CHashTable* floor = cache.GetFloorTextures();
    // A second call must return the same table, or the names registered through `floor` would be
    // lost to the cache.
    EXPECT_EQ(floor, cache.GetFloorTextures());
    Register(floor, "FURNITURE_G_001.dds", 11);
    Register(floor, "FURNITURE_G_003.dds", 13);

    // Number 15 hides the tile and leaves its handle alone, so the 99 survives.
    cache.SetFloorTexture(15, 2, 5);
    EXPECT_TRUE(Hidden(2 * 8 + 5));
    EXPECT_EQ(tiles[2 * 8 + 5].handle, 99);
    cache.SetFloorTexture(0, 2, 5); // 0 shows floor 1
    EXPECT_FALSE(Hidden(2 * 8 + 5));
    EXPECT_EQ(tiles[2 * 8 + 5].handle, 11);
    cache.SetFloorTexture(3, 2, 5);
    EXPECT_EQ(tiles[2 * 8 + 5].handle, 13);
    cache.SetFloorTexture(4, 2, 5); // missing: no texture rather than the old one
    EXPECT_EQ(tiles[2 * 8 + 5].handle, -1);
    cache.SetFloorTexture(3, 8, 5);
    cache.SetFloorTexture(3, -1, 5);
    // Rows 8 and -1 must change no holder: tile 21 keeps the -1 from the missing floor 4, the
    // others their 99.
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(tiles[i].handle, i == 2 * 8 + 5 ? -1 : 99) << i;
}

TEST_F(FurnitureTextureCacheTest, WallpapersAndTheWallObjects)
{
    cache.SetWallTarget(&wallHolder);
    Register(cache.GetWallTextures(), "FURNITURE_W_002.dds", 22);
    // Number 15 hides objects 65 and 66 but not 64.
    cache.SetWallTexture(15);
    EXPECT_FALSE(Hidden(64));
    EXPECT_TRUE(Hidden(65));
    EXPECT_TRUE(Hidden(66));
    EXPECT_EQ(wallHolder.handle, 99);
    cache.SetWallTexture(0); // 0 uses wallpaper 2
    EXPECT_FALSE(Hidden(65));
    EXPECT_FALSE(Hidden(66));
    EXPECT_EQ(wallHolder.handle, 22);
    cache.SetWallTexture(7);
    EXPECT_EQ(wallHolder.handle, -1);

    // Hiding the walls covers 64 and 65 and leaves 66 as the last wallpaper set it.
    cache.ShowWalls(false);
    EXPECT_TRUE(Hidden(64));
    EXPECT_TRUE(Hidden(65));
    EXPECT_FALSE(Hidden(66));
    // While wall object 64 is hidden a wallpaper leaves 65 hidden.
    cache.SetWallTexture(2);
    EXPECT_TRUE(Hidden(65));
    cache.ShowWalls(true);
    EXPECT_FALSE(Hidden(64));
    EXPECT_FALSE(Hidden(65));
    cache.SetWallTexture(15);
    cache.ShowWalls(true); // 66 hidden: 65 stays hidden
    EXPECT_TRUE(Hidden(65));
}

TEST_F(FurnitureTextureCacheTest, DimmingAndValues)
{
    cache.SetTileDimmed(true, 1, 2);
    EXPECT_EQ(objects[10]->color, FurnitureTextureCache::kDimmed);
    cache.SetTileDimmed(false, 1, 2);
    EXPECT_EQ(objects[10]->color, FurnitureTextureCache::kLit);
    cache.SetTileValue(30, 1, 2);
    EXPECT_EQ(objects[10]->variable, 30);
    const uint32_t before = objects[10]->color;
    // Column 8 and row 8 are both one past the grid, so object 10 keeps its colour and value.
    cache.SetTileDimmed(true, 1, 8);
    cache.SetTileValue(15, 8, 2);
    EXPECT_EQ(objects[10]->color, before);
    EXPECT_EQ(objects[10]->variable, 30);
}

} // namespace
