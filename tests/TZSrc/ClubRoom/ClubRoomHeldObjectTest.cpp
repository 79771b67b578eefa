// The carried piece on a fake room with the menu pad: its steps on the floor and the wall,
// where it stops, its one-frame requests, its turns and the count its cost bubble shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "FakeObjectRoom.h"
#include "HeadlessMenuPad.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"

namespace {

using HeldObj = ClubRoomHeldObject;

// Plays both sides the held piece talks to, the object room and the held room. The values it
// answers with are plain fields for the tests to set, and the calls it receives are counted or
// kept.
class FakeHeldRoom final : public FakeObjectRoom, public ClubRoomHeldRoom {
public:
    // The counts ignore which piece is asked about, so one number serves for any id and category.
    int32_t CountPlaced(int32_t, int32_t) const override { return placed; }
    int32_t GetOwnedCount(int32_t, int32_t) const override { return owned; }
    uint32_t GetFloorPaintMode() const override { return paintMode; }
    void SetFloorPaintMode(uint32_t mode) override
    {
        paintMode = mode;
        // Keeps each mode in the order it was set, so a test can see how often it was set and not
        // just the last value.
        paintModesSet.push_back(int32_t(mode));
    }
    bool HasFloorChanges() const override { return floorChanged; }
    void OpenFloorPopup() override { ++floorPopups; }
    void ShowFloorKindTab(int32_t shown) override { tabShown = shown; }
    void PlayRefusal() override { ++refusals; }

    int32_t placed = 0;
    int32_t owned = 0;
    uint32_t paintMode = 1;
    std::vector<int32_t> paintModesSet;
    bool floorChanged = false;
    int32_t floorPopups = 0;
    // -1 until the tab is asked for, so a test can tell that no call has come.
    int32_t tabShown = -1;
    int32_t refusals = 0;
};

class ClubRoomHeldObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pad.ready);
        held.Reset();
    }
    // One frame with these buttons held.
    void Frame(std::initializer_list<int32_t> buttons = {})
    {
        pad.Hold(buttons);
        pad.Frame();
        held.Update();
    }
    void Press(int32_t button)
    {
        Frame({button});
        Frame();
    }
    // Without a category and id this is the plain piece 10 of category 0; category 3 makes it a
    // floor kind.
    void HoldFloor(int32_t sizeType, int32_t a, int32_t b, int32_t category = 0, int32_t id = 10)
    {
        const CLobbyObject piece = MakePiece(room, sizeType, a, b, false, id, category);
        // The first argument is 1 for a piece lifted out of the room. Tests that want one from
        // elsewhere clear fromRoom afterwards.
        held.PickUpFloor(1, piece, a, b, 0, 0, 960, room.originY);
    }
    void HoldWall(int32_t sizeType, int32_t slot)
    {
        CLobbyWallObject piece(room);
        piece.category = 2;
        piece.SetFurnitureId(1);
        piece.sizeType = sizeType;
        // A wall piece has one position, its slot, which is kept as the first cell coordinate.
        piece.SetCellX(slot, 0);
        piece.SetInUse(3);
        held.PickUpWall(1, piece, slot);
    }

    HeadlessMenuPad pad;
    FakeHeldRoom room;
    // Declared after the room because it holds on to it through both interfaces, so the room must
    // be built first.
    ClubRoomHeldObject held{room, room};
};

TEST_F(ClubRoomHeldObjectTest, ResetCarriesNothingWithItsCursorsAtTheirStart)
{
    // Something is picked up first, so that Reset has a state to clear.
    HoldFloor(1, 5, 5);
    ASSERT_EQ(held.active, 1);
    held.Reset();
    EXPECT_EQ(held.active, 0);
    EXPECT_EQ(held.inUse, 0);
    EXPECT_EQ(held.mode, HeldObj::kModeNone);
    EXPECT_FLOAT_EQ(held.pixelCursor.x, 960.0f);
    EXPECT_FLOAT_EQ(held.pixelCursor.y, 560.0f);
    EXPECT_FLOAT_EQ(held.cellCursor.x, 0.0f);
    EXPECT_EQ(held.originY, room.originY);
    ASSERT_NE(held.heldPreview, nullptr);
    // Nothing carried: no input is read.
    Frame({GAME_BUTTON_DOWN});
    EXPECT_EQ(held.moved, 0);
}

TEST_F(ClubRoomHeldObjectTest, PickingUpShowsTheArrowsTowardsWhichThePieceCanMove)
{
    // A 3 x 2 piece in the corner (1, 1): it can move only down (arrow 2) and right (arrow 1).
    HoldFloor(4, 1, 1);
    EXPECT_EQ(held.mode, HeldObj::kModeFloor);
    // The flags are not in the order of the arrow numbers: indices 0 to 3 stand for arrows 3, 1, 2
    // and 0.
    EXPECT_EQ(held.arrowFlags[0], 0) << "arrow 3";
    EXPECT_EQ(held.arrowFlags[1], 1) << "arrow 1";
    EXPECT_EQ(held.arrowFlags[2], 1) << "arrow 2";
    EXPECT_EQ(held.arrowFlags[3], 0) << "arrow 0";
    EXPECT_EQ(held.idCopy, 10);
    EXPECT_FLOAT_EQ(held.fade, 1.0f);
    EXPECT_EQ(held.heldPreview->objectB, &held);
}

TEST_F(ClubRoomHeldObjectTest, AThreeByTwoPieceStopsAtCellFourteen)
{
    HoldFloor(4, 12, 5);
    for (int i = 0; i < 60; ++i)
        Frame({GAME_BUTTON_DOWN});
    // The piece covers three cells in this direction, so from 14 it reaches 14 + 3 - 1 = 16, the
    // last cell. Sixty frames are far more than the two steps from 12 need.
    EXPECT_EQ(held.cellA, 14);
    EXPECT_EQ(held.cellB, 5);
    EXPECT_EQ(held.arrowFlags[2], 0) << "no arrow towards the edge it stands at";
    // The pixel anchor follows the cell.
    EXPECT_FLOAT_EQ(held.pixelCursor.x, 960.0f + held.CellToScreenX(14, 5));
}

TEST_F(ClubRoomHeldObjectTest, UpAndLeftTogetherMoveOnlyCellBOneCellEachRepeat)
{
    HoldFloor(1, 8, 12);
    int32_t moves = 0;
    for (int i = 0; i < 30; ++i) {
        // Taken before the frame, so each frame is checked on its own: one cell less if a move was
        // reported, no change if not.
        const int32_t before = held.cellB;
        Frame({GAME_BUTTON_UP, GAME_BUTTON_LEFT});
        EXPECT_EQ(held.cellA, 8);
        if (held.moved) {
            EXPECT_EQ(held.cellB, before - 1);
            ++moves;
        } else {
            EXPECT_EQ(held.cellB, before) << "moves only on the frames the button repeats";
        }
    }
    EXPECT_GT(moves, 1);
    EXPECT_LT(moves, 30) << "the auto-repeat leaves frames out";
    // Ties the position to the moves reported: a step without its flag, or a flag without its
    // step, would break the sum.
    EXPECT_EQ(held.cellB, 12 - moves);
}

TEST_F(ClubRoomHeldObjectTest, AFloorKindMovesTwoCellsAndAsABlockRaisesOnlyItsOwnFlag)
{
    HoldFloor(0, 3, 5, 3, 1);
    EXPECT_EQ(held.mode, HeldObj::kModeFloorKind);
    EXPECT_EQ(room.tabShown, room.displayCategory);
    // Picking up a floor kind sets the paint mode to 1, exactly once.
    EXPECT_EQ(room.paintModesSet, std::vector<int32_t>{1});
    Frame({GAME_BUTTON_DOWN});
    EXPECT_EQ(held.cellA, 5);
    EXPECT_EQ(held.moved, 1);
    EXPECT_EQ(held.movedInMode3, 0);
    Frame();
    // Set by hand to reach the block mode directly. The step is still two cells (5 to 7), but it
    // is reported in movedInMode3 in place of moved.
    held.mode = HeldObj::kModeFloorKindBlock;
    Frame({GAME_BUTTON_RIGHT});
    EXPECT_EQ(held.cellB, 7);
    EXPECT_EQ(held.movedInMode3, 1);
    EXPECT_EQ(held.moved, 0);
    // The flags last one frame.
    Frame();
    EXPECT_EQ(held.movedInMode3, 0);
    // Two cells from the last one (15 + 2 > 16): the step is refused.
    held.mode = HeldObj::kModeFloorKind;
    held.cellCursor.x = 15;
    // The cursor and the cell are both set, so that they agree before the next step is worked out.
    held.SetCellX(15, 7);
    Frame({GAME_BUTTON_DOWN});
    EXPECT_EQ(held.cellA, 15);
}

TEST_F(ClubRoomHeldObjectTest, WallPiecesStopAtFifteenOrSixteenByTheirWidth)
{
    struct Case {
        int32_t sizeType;
        int32_t from;
        int32_t step;
        int32_t last;
    };
    // A piece of size 2 goes two slots at a time, 11, 13, 15; one of size 1 goes slot by slot up
    // to 16. Going left both end at slot 1.
    for (const Case c : {Case{2, 11, 2, 15}, Case{1, 11, 1, 16}}) {
        SCOPED_TRACE(c.sizeType);
        held.Reset();
        HoldWall(c.sizeType, c.from);
        EXPECT_EQ(held.mode, HeldObj::kModeWall);
        EXPECT_EQ(held.heldPreview->kind, 1);
        Frame({GAME_BUTTON_RIGHT});
        EXPECT_EQ(held.cellA, c.from + c.step);
        EXPECT_EQ(held.moved, 1);
        for (int i = 0; i < 60; ++i)
            Frame({GAME_BUTTON_RIGHT});
        EXPECT_EQ(held.cellA, c.last);
        EXPECT_EQ(held.arrowFlags[3], 0) << "arrow 0 at the last slot";
        Frame();
        for (int i = 0; i < 80; ++i)
            Frame({GAME_BUTTON_LEFT});
        EXPECT_EQ(held.cellA, 1);
        EXPECT_EQ(held.arrowFlags[2], 0) << "arrow 2 at slot 1";
        // A frame without buttons, so that the next case's first step to the right is a new press.
        Frame();
    }
}

TEST_F(ClubRoomHeldObjectTest, DecideInTheFrameOfAMoveRaisesNothing)
{
    HoldFloor(1, 5, 5);
    Frame({GAME_BUTTON_DOWN, GAME_BUTTON_A});
    EXPECT_EQ(held.moved, 1);
    // The move wins: decide pressed in the same frame is dropped, not kept for the next one.
    EXPECT_EQ(held.decideRequest, 0);
    Frame();
    Frame({GAME_BUTTON_A});
    EXPECT_EQ(held.decideRequest, 1);
    Frame();
    EXPECT_EQ(held.decideRequest, 0);
}

TEST_F(ClubRoomHeldObjectTest, TheRequestsOfTheButtons)
{
    HoldFloor(1, 5, 5);
    Frame({GAME_BUTTON_B});
    EXPECT_EQ(held.cancelRequest, 1);
    Frame();
    // Put back only for a piece lifted out of the room.
    Frame({GAME_BUTTON_Y});
    EXPECT_EQ(held.putBackRequest, 1);
    Frame();
    // The same button now does nothing on the floor, since there is no place in the room to put
    // the piece back to.
    held.fromRoom = 0;
    Frame({GAME_BUTTON_Y});
    EXPECT_EQ(held.putBackRequest, 0);
    Frame();
    // Store only while a floor kind is applied.
    Frame({GAME_BUTTON_X});
    EXPECT_EQ(held.storeRequest, 0);
    Frame();
    // Store needs both: the held piece in floor kind mode and the room's paint mode at 2.
    held.mode = HeldObj::kModeFloorKind;
    room.paintMode = 2;
    Frame({GAME_BUTTON_X});
    EXPECT_EQ(held.storeRequest, 1);
    Frame();
    // On the wall every request is raised as it is pressed.
    held.Reset();
    HoldWall(1, 4);
    // Cleared to show that on the wall put back does not depend on where the piece came from.
    held.fromRoom = 0;
    Frame({GAME_BUTTON_Y});
    EXPECT_EQ(held.putBackRequest, 1);
    Frame();
    Frame({GAME_BUTTON_X});
    EXPECT_EQ(held.storeRequest, 1);
}

TEST_F(ClubRoomHeldObjectTest, TurningFlipsAPieceAndSwitchesThePaintModeOfAPaintedFloorKind)
{
    HoldFloor(9, 5, 5); // 3 x 1
    Frame({GAME_BUTTON_LB});
    EXPECT_EQ(held.turned, 1);
    EXPECT_EQ(room.sounds, std::vector<int32_t>{HeldObj::kSoundTurn});
    Frame();
    Frame({GAME_BUTTON_RB});
    EXPECT_EQ(held.turned, 0);
    Frame();
    // A turned piece at the far edge is pulled back into the room.
    held.cellCursor.y = 16;
    held.SetCellX(5, 16);
    held.SetCellY(5, 16);
    Frame({GAME_BUTTON_LB});
    EXPECT_EQ(held.turned, 1);
    // Turned, the piece is three cells long in this direction. From 16 it would reach 18, so it is
    // moved back to 14, where it ends at 16.
    EXPECT_EQ(held.cellB, 14);
    Frame();

    // A floor kind painted panel by panel: 1 -> 2, back to 1 without changes, the floor
    // question with them.
    held.Reset();
    // Set before the piece is picked up; only this display category lets a turn button switch the
    // paint mode.
    room.displayCategory = HeldObj::kPaintedFloorDisplayCategory;
    HoldFloor(0, 3, 3, 3, 1);
    // Drops the sounds of the turns above, so that the count below covers just the four presses
    // that follow.
    room.sounds.clear();
    Press(GAME_BUTTON_LB);
    EXPECT_EQ(room.paintMode, 2u);
    Press(GAME_BUTTON_LB);
    EXPECT_EQ(room.paintMode, 1u);
    EXPECT_EQ(held.mode, HeldObj::kModeFloorKind);
    Press(GAME_BUTTON_LB);
    room.floorChanged = true;
    Press(GAME_BUTTON_LB);
    EXPECT_EQ(room.floorPopups, 1);
    // With changes on the floor the press opens the question and leaves the mode at 2; it still
    // plays the turn sound, which makes four.
    EXPECT_EQ(room.paintMode, 2u);
    EXPECT_EQ(room.sounds.size(), 4u);
    EXPECT_EQ(held.turned, 0);
    // Another floor kind cannot turn.
    room.displayCategory = 4;
    Press(GAME_BUTTON_RB);
    EXPECT_EQ(room.refusals, 1);
}

TEST_F(ClubRoomHeldObjectTest, TheCostBubbleCountsOwnedLessPlacedPlusOne)
{
    struct Case {
        int32_t owned;
        int32_t placed;
        int32_t remaining;
        bool stock;
    };
    HoldFloor(1, 5, 5);
    // Remaining is owned - placed + 1: 2 - 1 + 1 = 2, 2 - 2 + 1 = 1 and 1 - 3 + 1 = -1. There is
    // stock only while more are owned than placed, so a remaining count of 1 is already too few.
    for (const Case c : {Case{2, 1, 2, true}, Case{2, 2, 1, false}, Case{1, 3, -1, false}}) {
        room.owned = c.owned;
        room.placed = c.placed;
        EXPECT_EQ(held.GetRemainingCount(), c.remaining) << c.owned << " " << c.placed;
        EXPECT_EQ(held.HasStock(), c.stock);
    }
    // The door counts one owned, none placed.
    held.category = 2;
    held.id = 250;
    room.owned = 0;
    room.placed = 5;
    // The door ignores the room's numbers: with 0 owned and 5 placed any other piece would be out
    // of stock.
    EXPECT_TRUE(held.HasStock());
    EXPECT_EQ(held.GetOwnedCount(), 1);
    // R2 shows the bubble, but not for the door or a floor kind.
    pad.Hold({GAME_BUTTON_RT});
    // Only the pad takes a frame here, without an update of the held piece: the button is read at
    // the moment of the question.
    pad.Frame();
    EXPECT_FALSE(held.IsCostButtonHeld());
    held.id = 10;
    held.category = 0;
    EXPECT_TRUE(held.IsCostButtonHeld());
    held.category = 3;
    EXPECT_FALSE(held.IsCostButtonHeld());
    EXPECT_TRUE(held.IsPreviewReady());
    pad.Release();
    pad.Frame();
    // Back to an ordinary piece, so that the released button is the only reason left for the
    // bubble to stay away.
    held.category = 0;
    EXPECT_FALSE(held.IsCostButtonHeld());
}

TEST_F(ClubRoomHeldObjectTest, ThePreviewIsValidWhereOnlyThePieceItselfStands)
{
    HoldFloor(1, 5, 5);
    // The fake room says whose piece stands on the floor. The carried piece's own serial means its
    // own place, which does not block it; any other serial does.
    room.floorOwner = held.serial;
    Frame();
    EXPECT_TRUE(held.IsPreviewReady());
    room.floorOwner = held.serial + 1;
    Frame();
    EXPECT_FALSE(held.IsPreviewReady());
}

} // namespace
