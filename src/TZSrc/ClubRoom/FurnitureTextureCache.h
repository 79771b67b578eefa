#pragma once
// The club room's floor and walls: 8 x 8 floor tile objects and three wall objects built by
// the room scene's script, and the two name tables in which the model pack loader registers
// the floor textures ("FURNITURE_G_%03d.dds") and wallpapers ("FURNITURE_W_%03d.dds") as
// their packages load. The cache switches a tile's or the walls' texture, visibility and
// tint. Tiles and walls it has not been given are left alone, as are rows and columns
// outside 0-7.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/GAME_CETCObjParam.h"

class CHashTable;

class FurnitureTextureCache {
public:
    static constexpr int32_t kTiles = 64;
    static constexpr int32_t kSceneObjects = 67; // the tiles, then the three wall objects
    static constexpr int32_t kHiddenNumber = 15;
    static constexpr uint32_t kDimmed = 0xFF7F7F7Fu;
    static constexpr uint32_t kLit = 0xFFFFFFFFu;

    using TextureHolder = GAME_CETCObjParam::TextureSlot;

    static FurnitureTextureCache& GetInstance();
    ~FurnitureTextureCache();

    // Forgets the tile and wall targets.
    void Reset();
    bool IsComplete() const;
    void SetTileTarget(TextureHolder* holder, int32_t row, int32_t column);
    void SetTileObject(GAME_CETCObjParam* object, int32_t row, int32_t column);
    void SetWallTarget(TextureHolder* holder);
    // Wall object 0-2 (scene objects 64-66).
    void SetWallObject(GAME_CETCObjParam* object, int32_t wall);

    // The two tables, made with 512 buckets on first use and handed to the model pack
    // loader; ReleaseTextures frees them and takes them back from the loader.
    CHashTable* GetFloorTextures();
    CHashTable* GetWallTextures();
    void ReleaseTextures();

    // Floor number 0 counts as 1; 15 hides the tile. A name the table lacks sets -1.
    void SetFloorTexture(int32_t number, int32_t row, int32_t column);
    // Wallpaper 0 counts as 2; 15 hides wall objects 65 and 66.
    void SetWallTexture(int32_t number);
    void ShowWalls(bool show);
    void SetTileDimmed(bool dimmed, int32_t row, int32_t column);
    void SetTileValue(int32_t value, int32_t row, int32_t column);

    GAME_CETCObjParam* GetSceneObject(int32_t index) const
    {
        return index >= 0 && index < kSceneObjects ? m_sceneObjects[index] : nullptr;
    }

private:
    FurnitureTextureCache() = default;
    void InstallTables();

    TextureHolder* m_tileTargets[kTiles] = {};
    TextureHolder* m_wallTarget = nullptr;
    std::unique_ptr<CHashTable> m_floorTextures;
    std::unique_ptr<CHashTable> m_wallTextures;
    GAME_CETCObjParam* m_sceneObjects[kSceneObjects] = {};
};
