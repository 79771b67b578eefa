#pragma once
// The club room scene's body (scene 27): it carries out the room's scene script ("Script.bin"
// of "data/ETC/myroomtest_obj.pac", entry "MyRoomTestEntryPoint0"), which builds the room
// as scene objects: 8 x 8 floor tiles, the wall, the floor side, the corner and the floor
// and wall grid overlays. The club room's edit code works on the room through it: the tile
// flags (a tile's panel state; a tile with flag 0 pulses) and which grid overlay shows.
//
// Class commands (opcode: what): 10292 the object's layer word 30; 10294 id the room body
// (wall, floor side, corner, the two wall grids); 10295 / 10296 id the tiles of columns
// 0-3 / 4-7; 10300 / 10301 / 10302 the model of the lobby room set's layer prefix +
// "_wall_00" / "_floor_00" / nothing; 10303 the offset pair from the set's scroll; 10304 id
// the two floor grids; 10293 and 10297-10299 do nothing.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class MyRoomTest_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kRows = 8;
    // The room objects' state words.
    enum Kind : int32_t { kKindWall = 2, kKindTile = 3, kKindFloorSide = 4, kKindCorner = 5, kKindGrid = 6 };
    static constexpr int32_t kPulseFrames = 120;

    MyRoomTest_CBase();

    // A tile with flag 0 pulses: alpha = min(0.5 + sin(pi x counter / 120), 1), the counter
    // running 0..120 and starting again.
    void UpdateState() override;

    // The tile's flag; 1 outside rows and columns 0-7. Setting one outside does nothing.
    int32_t GetTileFlag(int16_t row, int16_t column) const;
    void SetTileFlag(int16_t row, int16_t column, int8_t value);
    // Large: the large grid shows and the small one hides; else the reverse.
    void ShowLargeFloorGrid(bool large);
    void ShowFloorGrids(bool visible);
    void ShowLargeWallGrid(bool large);
    void ShowWallGrids(bool visible);

    GAME_CETCObjParam* GetTile(int32_t row, int32_t column) const;
    int32_t GetTilePulse(int32_t row, int32_t column) const;
    GAME_CETCObjParam* GetRoomObject() const { return m_room; }
    GAME_CETCObjParam* GetFloorGrid(bool large) const { return large ? m_floorGridL : m_floorGridS; }
    GAME_CETCObjParam* GetWallGrid(bool large) const { return large ? m_wallGridL : m_wallGridS; }
    // Forgets every room object (the scene's objects are gone).
    void ResetRoom();

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void CreateRoomBody(int32_t id);
    void CreateFloorTiles(int32_t id, int32_t firstColumn);
    void CreateFloorGrids(int32_t id);

    GAME_CETCObjParam* m_tiles[kRows][kRows] = {};
    int8_t m_tileFlags[kRows][kRows] = {};
    int32_t m_pulse[kRows][kRows] = {};
    GAME_CETCObjParam* m_room = nullptr;
    GAME_CETCObjParam* m_floorGridS = nullptr;
    GAME_CETCObjParam* m_floorGridL = nullptr;
    GAME_CETCObjParam* m_wallGridS = nullptr;
    GAME_CETCObjParam* m_wallGridL = nullptr;
};

// The body registered with scene 27.
MyRoomTest_CBase& GetMyRoomBody();
