// The club room scene's body on a small script: the room's tiles, walls and grids made by
// its commands, the tile flags and grid switches the edit code uses, the pulse of a tile
// whose flag is 0, and the load list's records: names and slots, the layout the visit
// shows, the pending record, the backup and the furniture the room needs pictures of.
#include <gtest/gtest.h>

#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/ClubRoom/ClubRoomLoadList.h"
#include "TZSrc/Scene/ClubRoom/MyRoomTest_CBase.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptCompiler.h"

namespace {

using namespace scene_test;
using Obj = GAME_CETCObjParam;

// Names the opcodes and gives two entries. The first runs the building commands once and then
// waits in a loop, which keeps the root object alive. "Part" does nothing but wait in the same
// kind of loop.
std::string Source()
{
    return "command RoomLayer 10292\ncommand RoomNothing 10293\ncommand RoomBody 10294\n"
           "command RoomTilesLeft 10295\ncommand RoomTilesRight 10296\ncommand RoomSkip 10297\n"
           "command RoomWallModel 10300\ncommand RoomScroll 10303\ncommand RoomGrids 10304\n"
           "entry MyRoomTestEntryPoint0\n  RoomLayer\n  RoomNothing 1\n  RoomSkip 1\n  RoomTilesLeft 1\n"
           "  RoomTilesRight 1\n  RoomBody 1\n  RoomGrids 1\n  RoomScroll\n  SetLabel 0\n  Wait 600\n  GotoLabel 0\n"
           "entry Part\n  SetLabel 0\n  Wait 600\n  GotoLabel 0\n";
}

// The room's body, the texture cache and the scroll values are shared by the process. They are
// reset both before and after each test, so no test sees tiles or scroll left by another.
class MyRoomBodyTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        FurnitureTextureCache::GetInstance().Reset();
        GetMyRoomBody().ResetRoom();
        // The scene is registered with a task factory that gives null: these tests need only the
        // body that answers the script's commands.
        RegisterScene(kSceneTestMyRoom, [] { return static_cast<QX_TaskNode*>(nullptr); }, &GetMyRoomBody());
        GetGameState()->sceneId = kSceneTestMyRoom;
        // Two different values with different signs, so that a swapped axis or a lost sign shows
        // in the root's offset.
        LobbyRoomSet::GetInstance().scrollX = 12;
        LobbyRoomSet::GetInstance().scrollY = -34;
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(Source(), "myroom_body.fls", script, &why)) << why;
        AttachScript(0, script);
        root = GAME_CETCManager::GetInstance().CreateObjectByName("MyRoomTestEntryPoint0", 0, 0);
        ASSERT_NE(root, nullptr);
        // One update runs the script up to its first Wait, so the whole room stands before the
        // test body begins.
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    void TearDown() override
    {
        // The body and the cache hold pointers to scene objects, so they let go of them before the
        // base fixture ends the scene.
        GetMyRoomBody().ResetRoom();
        FurnitureTextureCache::GetInstance().Reset();
        LobbyRoomSet::GetInstance().scrollX = 0;
        LobbyRoomSet::GetInstance().scrollY = 0;
        SceneFixture::TearDown();
    }
    MyRoomTest_CBase& body = GetMyRoomBody();
    Obj* root = nullptr;
};

// A null object counts as not hidden, so EXPECT_TRUE(Hidden(...)) also proves that the object
// exists.
bool Hidden(const Obj* o) { return o != nullptr && (o->flags & Obj::kFlagHidden) != 0; }

TEST_F(MyRoomBodyTest, TheScriptBuildsTheRoom)
{
    EXPECT_EQ(root->renderLayer, 30);
    EXPECT_FLOAT_EQ(root->offset[0], 12.0f);
    EXPECT_FLOAT_EQ(root->offset[1], -34.0f);
    struct Corner {
        int32_t row, column;
        float x, y;
    };
    // The four corners fix the layout: x = 0.708 (column - row) and y = 4.998 - 0.354 (row +
    // column). Row 7, column 7 gives x 0 and y 4.998 - 4.956 = 0.042; row 0, column 7 gives x
    // 4.956 and y 2.52.
    for (const Corner& c : {Corner{0, 0, 0.0f, 4.998f}, Corner{7, 7, 0.0f, 0.042f}, Corner{0, 7, 4.956f, 2.52f},
                            Corner{7, 0, -4.956f, 2.52f}}) {
        const Obj* tile = body.GetTile(c.row, c.column);
        ASSERT_NE(tile, nullptr) << c.row << c.column;
        EXPECT_EQ(tile->stateWord, MyRoomTest_CBase::kKindTile);
        EXPECT_NEAR(tile->position3D[0], c.x, 1e-4) << c.row << c.column;
        EXPECT_NEAR(tile->position3D[1], c.y, 1e-4) << c.row << c.column;
        EXPECT_EQ(body.GetTileFlag(int16_t(c.row), int16_t(c.column)), 1);
        // The cache numbers the tiles row by row, row * 8 + column, from 0 to 63.
        EXPECT_EQ(FurnitureTextureCache::GetInstance().GetSceneObject(c.row * 8 + c.column), tile);
    }
    // The left and right tile commands each make a part of the room; together they must fill every
    // place.
    int32_t tiles = 0;
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            tiles += body.GetTile(r, c) != nullptr ? 1 : 0;
    EXPECT_EQ(tiles, 64);
    ASSERT_NE(body.GetRoomObject(), nullptr);
    EXPECT_EQ(body.GetRoomObject()->stateWord, MyRoomTest_CBase::kKindWall);
    EXPECT_TRUE(FurnitureTextureCache::GetInstance().IsComplete());
    // Both sizes of both overlays exist from the start but are hidden until the edit code asks for
    // them. Their height of 2.53 is just above 2.52, the middle between the top and bottom corner
    // tiles.
    for (const bool large : {false, true}) {
        EXPECT_TRUE(Hidden(body.GetFloorGrid(large))) << large;
        EXPECT_TRUE(Hidden(body.GetWallGrid(large))) << large;
        EXPECT_NEAR(body.GetFloorGrid(large)->position3D[1], 2.53f, 1e-5);
    }
}

TEST_F(MyRoomBodyTest, TileFlagsOutsideTheRoomReadOneAndAreNotWritten)
{
    // Each coordinate has to be checked by itself. Row 0, column 8 would give index 8, which is
    // row 1, column 0, and row 3, column -1 would give the last tile of row 2, so a check of the
    // combined index would let both through.
    for (const auto& [r, c] : {std::pair{8, 0}, {0, 8}, {-1, 3}, {3, -1}, {100, 100}}) {
        body.SetTileFlag(int16_t(r), int16_t(c), 0);
        EXPECT_EQ(body.GetTileFlag(int16_t(r), int16_t(c)), 1) << r << ", " << c;
    }
    body.SetTileFlag(2, 5, -3);
    EXPECT_EQ(body.GetTileFlag(2, 5), -3) << "sign-extended";
    // The mirrored tile keeps its 1, which shows that row and column are not exchanged.
    EXPECT_EQ(body.GetTileFlag(5, 2), 1);
}

// The calls for the large grid pick one of a pair: true shows the large one and hides the small,
// false does the reverse. The plural calls set both of a pair alike. Floor and wall are switched
// separately.
TEST_F(MyRoomBodyTest, TheGridSwitchesShowOneOverlayOfAPair)
{
    body.ShowLargeFloorGrid(true);
    EXPECT_FALSE(Hidden(body.GetFloorGrid(true)));
    EXPECT_TRUE(Hidden(body.GetFloorGrid(false)));
    body.ShowLargeFloorGrid(false);
    EXPECT_TRUE(Hidden(body.GetFloorGrid(true)));
    EXPECT_FALSE(Hidden(body.GetFloorGrid(false)));
    body.ShowFloorGrids(false);
    EXPECT_TRUE(Hidden(body.GetFloorGrid(true)));
    EXPECT_TRUE(Hidden(body.GetFloorGrid(false)));
    body.ShowLargeWallGrid(true);
    EXPECT_FALSE(Hidden(body.GetWallGrid(true)));
    EXPECT_TRUE(Hidden(body.GetWallGrid(false)));
    body.ShowWallGrids(true);
    EXPECT_FALSE(Hidden(body.GetWallGrid(true)));
    EXPECT_FALSE(Hidden(body.GetWallGrid(false)));
    EXPECT_TRUE(Hidden(body.GetFloorGrid(true))) << "the floor grids are left as they were";
}

TEST_F(MyRoomBodyTest, ATileWithFlagZeroPulsesEvery121Frames)
{
    Obj* tile = body.GetTile(3, 4);
    Obj* still = body.GetTile(4, 3);
    ASSERT_NE(tile, nullptr);
    body.SetTileFlag(3, 4, 0);
    // The pulse stays between 0.5 and 1, so a value of 0.25 would be overwritten at the first
    // frame if this tile pulsed too.
    still->alpha = 0.25f;
    std::vector<float> alphas;
    // Entry i holds the alpha for counter value i. 123 frames cover the counters 0 to 120 and the
    // first two of the next pulse.
    for (int32_t frame = 0; frame < 123; ++frame) {
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        alphas.push_back(tile->alpha);
    }
    EXPECT_FLOAT_EQ(alphas[0], 0.5f);
    // The alpha has reached 1 by counter 20 and holds it to 100. It is back at 0.5 at 120, and
    // entry 121 begins again from counter 0.
    for (int32_t counter = 20; counter <= 100; counter += 10)
        EXPECT_FLOAT_EQ(alphas[size_t(counter)], 1.0f) << counter;
    EXPECT_NEAR(alphas[120], 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(alphas[121], 0.5f) << "the next pulse starts at 0";
    EXPECT_LT(alphas[10], 1.0f);
    EXPECT_FLOAT_EQ(still->alpha, 0.25f) << "a tile with flag 1 does not pulse";
}

TEST_F(MyRoomBodyTest, OpcodesTheBodyLacksAreNotHandled)
{
    // The body works on its current object, which the script normally sets. Here the commands are
    // called directly, so it is set by hand and cleared again at the end.
    body.current = root;
    const int32_t operands[7] = {1, 0, 0, 0, 0, 0, 0};
    // 10291 and 10305 lie on either side of the opcodes the script names. 292 and 293 differ from
    // 10292 and 10293 by 10000, so they would be taken if the body compared only the low digits.
    for (const int32_t opcode : {292, 293, 10291, 10305, 20000})
        EXPECT_EQ(body.ExecCommand(opcode, operands), 0) << opcode;
    // Commands without a visible effect still answer 1, so that they count as handled.
    for (const int32_t opcode : {10293, 10297, 10298, 10299})
        EXPECT_EQ(body.ExecCommand(opcode, operands), 1) << opcode;
    body.current = nullptr;
}

TEST(ClubRoomLoadList, NamesAndSlotsInQueueOrder)
{
    const std::vector<ClubRoomLoadEntry> list = MakeClubRoomLoadList("mybg", "jpn", "bgm004.pac");
    ASSERT_EQ(list.size(), 20u);
    struct Row {
        const char* path;
        int32_t slot;
    };
    // The rows stand in the order of the queue, not of the slots. The background name goes into
    // the first two paths, the language into the clubroom one and the music file into the last.
    const Row rows[] = {
        {"lobbybg/lobbybg_mybg.pac", 2431}, {"lobbybg/lobbybg_mybg_img.pac", 2434},
        {"clubroom/model_floor.pac", 2440}, {"clubroom/model_floor_img.pac", 2441},
        {"clubroom/model_wall.pac", 2435}, {"clubroom/model_wall_img.pac", 2436},
        {"clubroom/model_grid.pac", 2438}, {"clubroom/model_grid_img.pac", 2439},
        {"ETC/myroom_bg_simg.pac", 2437}, {"ETC/mainmenu_simg.pac", 2416},
        {"ETC/myroom_item_simg.pac", 2432}, {"clubroom/database.pac", 2433},
        {"clubroom/character/default_anim_clubroom.json", 2447}, {"ETC/clubroom_f_simg.pac", 2445},
        {"ETC/clubroom_b_simg.pac", 2446}, {"clubroom/param.pac", 2442},
        {"ETC/clubroom_simg.pac", 2443}, {"ETC/clubroom_simg_lang/clubroom_simg_jpn.pac", 2444},
        {"ETC/myroomtest_obj.pac", 2876}, {"sound/BGM/bgm004.pac", 279},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(list[i].path, rows[i].path) << i;
        EXPECT_EQ(list[i].slot, rows[i].slot) << i;
        // Only the last entry, the music, is marked for the music buffer.
        EXPECT_EQ(list[i].musicBuffer, i + 1 == std::size(rows)) << i;
    }
    EXPECT_EQ(MakeClubRoomLoadList("l3", "eng", "x.pac")[1].path, "lobbybg/lobbybg_l3_img.pac");
}

// The selection and the pending layout are shared by the process, so their values are kept and put
// back. The save record is made anew for each test.
class ClubRoomRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = std::make_unique<SystemData>();
        saved = GetClubRoomSelection();
        savedPending = GetPendingRoomLayout();
    }
    void TearDown() override
    {
        GetClubRoomSelection() = saved;
        GetPendingRoomLayout() = savedPending;
    }
    std::unique_ptr<SystemData> record;
    ClubRoomSelection saved;
    ClubRoomLayout savedPending;
};

TEST_F(ClubRoomRecordTest, TheVisitsLayoutIsUsedOnceAndSavedIndicesAboveFourReadFour)
{
    ClubRoomSelection& s = GetClubRoomSelection();
    struct Case {
        int16_t request;
        uint8_t saved;
        int16_t shown;
    };
    // A request from 0 to 4 wins over the saved index. Any other request falls back to the saved
    // index, which is held at 4 at most: request 300 with 9 saved gives 4, and request 5 with 1
    // saved gives 1.
    for (const Case& c : {Case{2, 0, 2}, Case{-1, 3, 3}, Case{-1, 7, 4}, Case{0, 4, 0}, Case{4, 1, 4},
                          Case{5, 1, 1}, Case{300, 9, 4}, Case{-7, 0, 0}}) {
        s.handedRoom = c.request;
        record->selectedTeam = c.saved;
        EXPECT_EQ(SelectClubRoomLayoutIndex(s, *record), c.shown) << c.request << " " << int(c.saved);
        // The request is set to -1 even when it was out of range and not used, so it cannot affect
        // the next visit.
        EXPECT_EQ(s.handedRoom, -1) << "a request counts once";
    }
}

TEST_F(ClubRoomRecordTest, APendingRecordIsSavedOnlyWhenMarked)
{
    ClubRoomLayout& pending = GetPendingRoomLayout();
    pending = ClubRoomLayout::Empty();
    EXPECT_EQ(pending.inUse, 0);
    EXPECT_EQ(pending.backgroundId, 1);
    EXPECT_EQ(pending.wallKind, 2);
    EXPECT_EQ(pending.floorData.kinds, 17);
    const ClubRoomLayout before = ReadRoomSlot(*record, 2);
    // The pending record has inUse 0, so the call refuses and the slot stays as it was.
    EXPECT_FALSE(SaveRoomLayout(*record, 2));
    EXPECT_EQ(ReadRoomSlot(*record, 2).inUse, before.inUse);
    pending.inUse = 1;
    pending.backgroundId = 11;
    pending.floor[3] = FurniturePlacement::Make(10, 0, 2, 2, 1);
    EXPECT_TRUE(SaveRoomLayout(*record, 2));
    EXPECT_EQ(pending.inUse, 0) << "the mark is cleared";
    EXPECT_EQ(ReadRoomSlot(*record, 2).inUse, 1) << "the mark is saved with the record";
    EXPECT_EQ(ReadRoomSlot(*record, 2).backgroundId, 11);
    EXPECT_EQ(ReadRoomSlot(*record, 2).floor[3], pending.floor[3]);
    // An index past the slots writes the last one, never past the save data.
    pending.inUse = 1;
    pending.backgroundId = 7;
    EXPECT_TRUE(SaveRoomLayout(*record, 7));
    EXPECT_EQ(ReadRoomSlot(*record, 4).backgroundId, 7);
    pending.inUse = 1;
    // An index that is too high is moved to the last slot, but a negative one is refused, even
    // with the mark set.
    EXPECT_FALSE(SaveRoomLayout(*record, -1));
}

TEST_F(ClubRoomRecordTest, TheBackupGoesBackIntoTheCurrentRoomOnce)
{
    ClubRoomSelection& s = GetClubRoomSelection();
    // Room 9 does not exist, so the backup goes into slot 4, the last one.
    s.currentRoom = 9;
    s.backup = ClubRoomLayout::Empty();
    EXPECT_FALSE(RestoreRoomBackup(*record, s));
    s.backup.inUse = 1;
    s.backup.wallKind = 5;
    EXPECT_TRUE(RestoreRoomBackup(*record, s));
    EXPECT_EQ(ReadRoomSlot(*record, 4).wallKind, 5);
    // Restoring clears the backup's mark, which is why the second call returns false and cannot
    // overwrite later edits.
    EXPECT_EQ(s.backup.inUse, 0);
    EXPECT_FALSE(RestoreRoomBackup(*record, s));
}

TEST_F(ClubRoomRecordTest, TheFurnitureListComesFromTheSavedRoomOrTheHost)
{
    ClubRoomLayout room = ClubRoomLayout::Empty();
    room.inUse = 1;
    room.floor[0] = FurniturePlacement::Make(250, 0, 7, 1, 1);
    room.floor[9] = FurniturePlacement::Make(21, 1, 3, 3, 1);
    room.floor[10] = FurniturePlacement::Make(22, 1, 3, 3, 0);   // not in use
    room.wall[2] = FurniturePlacement::Make(3, 2, 4, 0, 1);
    WriteRoomSlot(*record, 4, room);
    record->selectedTeam = 6;   // reads 4
    // An entry from an earlier list must disappear: the function replaces the contents instead of
    // adding to them.
    std::vector<FurnitureIdEntry> ids = {{99, 9}};
    BuildFurnitureIdList(ids, true, *record, nullptr);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0].number, 250);
    EXPECT_EQ(ids[1].number, 21);
    EXPECT_EQ(ids[1].type, 1);
    EXPECT_EQ(ids[2].number, 3) << "the wall words come after the floor words";
    EXPECT_EQ(ids[2].type, 2);

    ClubRoomSummary host;
    // The host's words are one flat array in which the floor words start at index 8, behind the
    // wall words. The result still lists the floor first: 14 from index 47, then 5 from index 1.
    host.objectIds[1] = int32_t(FurniturePlacement::Make(5, 2, 9, 0, 1));
    host.objectIds[8 + 39] = int32_t(FurniturePlacement::Make(14, 0, 1, 1, 1));
    BuildFurnitureIdList(ids, false, *record, &host);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].number, 14);
    EXPECT_EQ(ids[1].number, 5);
    BuildFurnitureIdList(ids, false, *record, nullptr);
    EXPECT_TRUE(ids.empty()) << "offline there is no host's room";
}

} // namespace
