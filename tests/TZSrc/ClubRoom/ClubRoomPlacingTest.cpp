// Placing furniture on the work block with a menu pad: a chair picked up, moved, turned,
// stamped and set; set back unchanged; cancelled; the set effect of furniture 182 the first
// time only; a floor kind's odd cell; a wide wall piece's odd slot; the door mat's cells.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessMenuPad.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CClubRoomCharacter.h"
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "SmallCatalogue.h"

namespace {

namespace PL = FurniturePlacement;
using Work = ClubRoomWork;

class ClubRoomPlacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pad.ready);
        record = std::make_unique<SystemData>(*CSaveDataManager::GetInstance()->GetSystemData());
        selection = GetClubRoomSelection();
        ClubRoomMasterData::GetInstance().ResetForTests();
        // A chair (size 1), the 4 x 4 piece 182, a wall piece and a two-slot one, a floor kind.
        // A second floor kind shows only the floor-kind tab's first item (display category 10).
        content_tools::CatalogueSourceItem firstTabOnly = CatalogueItem(3, 2, 0);
        firstTabOnly.item.displayCategory = 10;
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(
            {CatalogueItem(0, 10, 1), CatalogueItem(0, 182, 7), CatalogueItem(2, 1, 1), CatalogueItem(2, 3, 2),
             CatalogueItem(3, 1, 0), firstTabOnly, CatalogueItem(4, 2, 0), CatalogueItem(5, 1, 0)});
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
        GetClubRoomSelection() = ClubRoomSelection{};
        // The possession counters find items through the catalogue's lookup.
        InstallClubRoomSeams(true);
        ASSERT_TRUE(CSaveDataManager::GetInstance()->GrantItem(0, 10, 2));
        w.InitRoom(0);
        SaveRoom();
        w.EnterRoom(1, 0);
        Frame();
        ASSERT_EQ(w.editState, Work::kStateFloor);
    }
    void TearDown() override
    {
        w.Release();
        w.unsavedChanges = 0;
        w.pendingRequest = Work::kNone;
        w.roomShown = 0;
        Scene::ClubRoom::GetClubRoomHideState() = Scene::ClubRoom::ClubRoomHideState{};
        GetClubRoomSelection() = selection;
        *CSaveDataManager::GetInstance()->GetSystemData() = *record;
        InstallClubRoomSeams(false);
        ClubRoomMasterData::GetInstance().ResetForTests();
    }
    void Frame(std::initializer_list<int32_t> buttons = {})
    {
        pad.Hold(buttons);
        pad.Frame();
        w.Update();
    }
    void Press(int32_t button)
    {
        Frame({button});
        Frame();
    }
    // The door on the left wall, its mat, a chair at (3, 3).
    void SaveRoom()
    {
        ClubRoomLayout l = ClubRoomLayout::Empty();
        l.inUse = 1;
        l.wall[0] = PL::Make(250, 2, 7, 0, 1 | 4);
        l.floor[0] = PL::Make(250, 0, 0, 0, 1 | 4);
        l.floor[1] = PL::Make(10, 0, 3, 3, 1);
        WriteRoomSlot(*CSaveDataManager::GetInstance()->GetSystemData(), 0, l);
    }
    std::vector<std::pair<int32_t, int32_t>> Chairs(std::vector<int32_t>* turned = nullptr) const
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 1; i < w.floorList.GetCapacity(); ++i)
            if (w.floorList.IsUsed(i) && w.floorList.GetId(i) == 10) {
                out.emplace_back(w.floorList.GetCellA(i), w.floorList.GetCellB(i));
                if (turned)
                    turned->push_back(w.floorList.IsTurnedItem(i) ? 1 : 0);
            }
        return out;
    }

    HeadlessMenuPad pad;
    std::unique_ptr<SystemData> record;
    ClubRoomSelection selection;
    ClubRoomWork& w = ClubRoomWork::GetInstance();
};

TEST_F(ClubRoomPlacingTest, AChairPickedUpMovedTurnedStampedAndSetTwice)
{
    w.PickUpFloorObject(1);
    ASSERT_EQ(w.editState, Work::kStateHoldFloor);
    EXPECT_EQ(w.heldCategory, 0);
    EXPECT_EQ(w.GetCell(3, 3), -1) << "the carried piece leaves the grid";
    for (int i = 0; i < 3; ++i)
        Press(GAME_BUTTON_DOWN);
    EXPECT_EQ(w.GetHeldObject().cellA, 6);
    Press(GAME_BUTTON_LB);
    EXPECT_EQ(w.GetHeldObject().turned, 1);
    // Set with R2 held: a copy is carried on from the same spot.
    Frame({GAME_BUTTON_RT, GAME_BUTTON_A});
    Frame();
    EXPECT_EQ(w.editState, Work::kStateHoldFloor);
    EXPECT_EQ(w.GetCell(6, 3), 1);
    // The copy cannot be set on the chair; one cell to the right it can.
    Press(GAME_BUTTON_A);
    EXPECT_EQ(w.editState, Work::kStateHoldFloor);
    Press(GAME_BUTTON_RIGHT);
    Press(GAME_BUTTON_A);
    EXPECT_EQ(w.editState, Work::kStateFloor);
    std::vector<int32_t> turned;
    const auto chairs = Chairs(&turned);
    ASSERT_EQ(chairs.size(), 2u);
    EXPECT_EQ(chairs[0], std::make_pair(6, 3));
    EXPECT_EQ(chairs[1], std::make_pair(6, 4));
    EXPECT_EQ(turned, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(w.unsavedChanges, 1);
    // Two owned, two placed: no stamping now.
    w.PickUpFloorObject(1);
    Frame({GAME_BUTTON_RT, GAME_BUTTON_A});
    Frame();
    EXPECT_EQ(w.editState, Work::kStateFloor);
    EXPECT_EQ(Chairs().size(), 2u);
}

TEST_F(ClubRoomPlacingTest, SettingAPieceBackUnchangedOrCancellingChangesNothing)
{
    w.PickUpFloorObject(1);
    Press(GAME_BUTTON_A);
    EXPECT_EQ(w.editState, Work::kStateFloor);
    EXPECT_EQ(w.unsavedChanges, 0);
    EXPECT_EQ(w.GetCell(3, 3), 1);
    // Moved, then cancelled: back at its place.
    w.PickUpFloorObject(1);
    Press(GAME_BUTTON_RIGHT);
    Press(GAME_BUTTON_B);
    EXPECT_EQ(w.editState, Work::kStateFloor);
    EXPECT_EQ(Chairs(), (std::vector<std::pair<int32_t, int32_t>>{{3, 3}}));
    EXPECT_EQ(w.GetCell(3, 3), 1);
    EXPECT_EQ(w.unsavedChanges, 0);
    EXPECT_EQ(w.heldCategory, -1);
}

TEST_F(ClubRoomPlacingTest, Furniture182PlaysTheSetEffectTheFirstTimeOnly)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetSurvivalUnlocked(false);
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        w.cellCursor.a = 9;
        w.cellCursor.b = 9;
        ASSERT_EQ(w.PlaceFloorFurniture(182, 0, 0, 0), 1);
        w.PickUpFloorObject(w.lastPlacement);
        ASSERT_EQ(w.editState, Work::kStateHoldFloor);
        Frame({GAME_BUTTON_A});
        EXPECT_EQ(w.editState, first ? Work::kStateSetEffect : Work::kStateFloor);
        Frame();
        EXPECT_TRUE(save->IsEventFlagSet());
        // Out of the effect, and the piece away again for the second time.
        w.ChangeState(Work::kStateFloor);
        for (int32_t i = 1; i < w.floorList.GetCapacity(); ++i)
            if (w.floorList.IsUsed(i) && w.floorList.GetId(i) == 182)
                w.floorList.RemoveAt(i);
        w.UpdateObjects();
    }
}

TEST_F(ClubRoomPlacingTest, AFloorKindTakesTheOddCellAndAWideWallPieceTheOddSlot)
{
    w.cellCursor.a = 4;
    w.cellCursor.b = 6;
    ASSERT_EQ(w.PlaceFloorFurniture(1, 3, 0, 0), 1);
    bool found = false;
    for (int32_t i = 1; i < w.floorList.GetCapacity(); ++i)
        if (w.floorList.IsUsed(i) && w.floorList.GetCategory(i) == 3) {
            EXPECT_EQ(w.floorList.GetCellA(i), 3);
            EXPECT_EQ(w.floorList.GetCellB(i), 5);
            found = true;
        }
    EXPECT_TRUE(found);
    w.wallCursorSlot = 5; // position 6
    ASSERT_EQ(w.PlaceWallFurniture(3, 0), 1);
    EXPECT_EQ(w.wallList.GetCellA(w.lastPlacement), 5);
    EXPECT_EQ(w.wallCursorSlot, 4);
}

TEST_F(ClubRoomPlacingTest, ACarriedFloorKindShowsItsTabsOnTheEditorsFloorKindTab)
{
    const auto& tab = Scene::ClubRoom::GetClubRoomEditWidgets().floorTab;
    ASSERT_NE(tab, nullptr) << "the room's start builds the editor's widgets";
    ASSERT_EQ(tab->items[1].enabled, 1);
    CLobbyObject kind(w);
    kind.category = 3;
    kind.SetFurnitureId(2);
    kind.SetCellX(3, 3);
    kind.SetCellY(3, 3);
    kind.SetInUse(1);
    w.GetHeldObject().PickUpFloor(0, kind, 3, 3, 0, 0, 960, w.viewOriginY);
    EXPECT_EQ(tab->items[0].enabled, 1);
    EXPECT_EQ(tab->items[1].enabled, 0) << "display category 10 has the first tab only";
    w.GetHeldObject().Reset();
}

TEST_F(ClubRoomPlacingTest, TheDoorMovesItsMatWhoseCellsStayFreeForCharacters)
{
    const LobbyCell mat = Work::GetWallDoorCell(7, 2);
    EXPECT_TRUE(w.IsCellFree(mat.a, mat.b));
    // Carried two slots along the left wall and set: the mat follows.
    w.PickUpWallObject(0);
    ASSERT_EQ(w.editState, Work::kStateHoldWall);
    Press(GAME_BUTTON_LEFT);
    Press(GAME_BUTTON_LEFT);
    Press(GAME_BUTTON_A);
    EXPECT_EQ(w.editState, Work::kStateWall);
    EXPECT_EQ(w.wallList.GetCellA(0), 5);
    const LobbyCell moved = Work::GetWallDoorCell(5, 2);
    EXPECT_EQ(w.floorList.GetCellA(0), moved.a);
    EXPECT_EQ(w.floorList.GetCellB(0), moved.b);
    EXPECT_TRUE(w.IsCellFree(moved.a, moved.b));
    EXPECT_EQ(w.unsavedChanges, 1);
}

TEST_F(ClubRoomPlacingTest, SettingPiecesCountsTheirAchievements)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetSurvivalUnlocked(true);
    EXPECT_EQ(w.CheckAchievement(1, 5), 0) << "backgrounds count nothing";
    EXPECT_EQ(w.CheckAchievement(182, 0), 0) << "the flag is set already";
    EXPECT_EQ(w.CheckAchievement(21, 0), 0);
}

TEST_F(ClubRoomPlacingTest, ACharacterWithoutAFreeCellWithinSixteenKeepsItsPlace)
{
    CClubRoomCharacter c;
    c.SetRoom(&w);
    c.cellX = 5;
    c.cellY = 5;
    // Every cell covered by piece 1: no free cell anywhere.
    for (int32_t x = 1; x <= 16; ++x)
        for (int32_t y = 1; y <= 16; ++y)
            w.grid[x * Work::kGridSize + y] = 1;
    const int32_t px = c.x, py = c.y;
    EXPECT_FALSE(w.RelocateCharacter(c, 0));
    EXPECT_EQ(c.x, px);
    EXPECT_EQ(c.y, py);
    // One cell three steps along (0, 1) is free: the ring search finds it.
    w.grid[5 * Work::kGridSize + 8] = -1;
    EXPECT_TRUE(w.RelocateCharacter(c, 0));
    // On a free cell it stays.
    c.cellY = 8;
    EXPECT_FALSE(w.RelocateCharacter(c, 0));
    // The door mat's cells count as free.
    w.grid[5 * Work::kGridSize + 8] = 0;
    EXPECT_FALSE(w.RelocateCharacter(c, 0));
    std::fill(std::begin(w.grid), std::end(w.grid), int16_t(-1));
}

TEST_F(ClubRoomPlacingTest, ASetIsRefusedOnAnotherPieceAndPastTheFloorCostLimit)
{
    struct Case {
        const char* what;
        int32_t pieces182; // 4 x 4 pieces of cost 20 added first
        int32_t moves;     // cells moved right before setting
        bool set;
    };
    for (const Case c : {Case{"free spot", 0, 1, true}, Case{"onto the 4 x 4 piece", 1, 4, false},
                         Case{"past 250", 13, 1, false}}) {
        SCOPED_TRACE(c.what);
        for (int32_t i = 0; i < c.pieces182; ++i)
            ASSERT_GE(w.floorList.AddItem(182, 0, 3, 7 + (i % 2) * 4, 0, false), 0);
        w.UpdateObjects();
        w.PickUpFloorObject(1);
        for (int32_t i = 0; i < c.moves; ++i)
            Press(GAME_BUTTON_RIGHT);
        Press(GAME_BUTTON_A);
        EXPECT_EQ(w.editState, c.set ? Work::kStateFloor : Work::kStateHoldFloor);
        if (!c.set)
            Press(GAME_BUTTON_B);
        EXPECT_EQ(w.editState, Work::kStateFloor);
        // Back to the chair alone at (3, 3).
        for (int32_t i = 2; i < w.floorList.GetCapacity(); ++i)
            if (w.floorList.IsUsed(i))
                w.floorList.RemoveAt(i);
        w.floorList.SetCellB(1, 3);
        w.UpdateObjects();
    }
}

} // namespace
