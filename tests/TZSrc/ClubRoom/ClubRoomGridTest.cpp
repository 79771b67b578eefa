// The work block's occupancy grid: which cells the characters may use, writing and
// clearing a piece's footprint, the wall slots and the door mat's cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "TZSrc/ClubRoom/ClubRoomWork.h"

namespace {

// The grid and object 5 belong to the shared work block, so they are saved before each test and
// put back after it.
class ClubRoomGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::copy(std::begin(work.grid), std::end(work.grid), std::begin(savedGrid));
        // -1 marks an empty cell.
        std::fill(std::begin(work.grid), std::end(work.grid), int16_t(-1));
        savedObject = work.floorObjects[5];
    }
    void TearDown() override
    {
        std::copy(std::begin(savedGrid), std::end(savedGrid), std::begin(work.grid));
        work.floorObjects[5] = savedObject;
    }

    ClubRoomWork& work = ClubRoomWork::GetInstance();
    int16_t savedGrid[ClubRoomWork::kGridSize * ClubRoomWork::kGridSize];
    CLobbyObject savedObject{ClubRoomWork::GetInstance()};
};

TEST_F(ClubRoomGridTest, CellsFreeForCharacters)
{
    // A cell lies at x * kGridSize + y. Piece 0, the door mat, may be walked on; any other piece
    // blocks its cell.
    work.grid[3 * ClubRoomWork::kGridSize + 4] = 0; // the door mat
    work.grid[5 * ClubRoomWork::kGridSize + 6] = 7;
    EXPECT_TRUE(work.IsCellFree(1, 1));
    EXPECT_TRUE(work.IsCellFree(3, 4));
    EXPECT_FALSE(work.IsCellFree(5, 6));
    // Cells run from 1 to 16. Row and column 0 exist in the 17 x 17 array but still count as
    // outside.
    for (auto [x, y] : {std::pair{0, 5}, std::pair{17, 5}, std::pair{5, 0}, std::pair{5, 17}, std::pair{-1, -1}}) {
        EXPECT_EQ(work.GetCell(x, y), ClubRoomWork::kOutsideRoom) << x << "," << y;
        EXPECT_FALSE(work.IsCellFree(x, y)) << x << "," << y;
    }
}

TEST_F(ClubRoomGridTest, MarkAndClearAPiecesFootprint)
{
    CLobbyObject& o = work.floorObjects[5];
    o.Init();
    o.sizeType = 4; // 3 x 2, turned 2 x 3
    o.SetTurned(1);
    o.SetCellX(15, 15);
    o.SetCellY(15, 15);
    work.MarkGrid(5);
    EXPECT_EQ(work.GetCell(15, 15), 5);
    EXPECT_EQ(work.GetCell(16, 16), 5);
    EXPECT_EQ(work.GetCell(14, 15), -1);
    // The cells past 16 are skipped, not written into the next column.
    EXPECT_EQ(work.grid[16 * ClubRoomWork::kGridSize + 16], 5);
    // Turned, the piece covers x 15 to 16 and y 15 to 17. Column 17 is dropped, which leaves 2 * 2
    // = 4 cells; written anyway, (15, 17) would land at 15 * 17 + 17 = 272, which is (16, 0).
    EXPECT_EQ(std::count(std::begin(work.grid), std::end(work.grid), int16_t(5)), 4);
    work.ClearGrid(15, 15, 4, 4);
    EXPECT_EQ(std::count(std::begin(work.grid), std::end(work.grid), int16_t(5)), 0);
    // Indices just outside the object list on both sides must write nothing, so all 289 cells stay
    // empty.
    work.MarkGrid(-1);
    work.MarkGrid(128);
    EXPECT_EQ(std::count(std::begin(work.grid), std::end(work.grid), int16_t(-1)), 17 * 17);
}

TEST(ClubRoomWallSlots, DoorMatCellsAndSlotOffsets)
{
    struct Case {
        int32_t position, size;
        LobbyCell cell;
    };
    // For size 2 the first coordinate follows 15 - 2 * position up to position 8 (1 gives 13, 8
    // gives -1), and from 9 on the second follows 2 * position - 17. Nothing is clamped to the
    // room; positions 0 and 18 give the default cell.
    for (const Case& c : {Case{1, 2, {13, 1}}, Case{7, 2, {1, 1}}, Case{8, 2, {-1, 1}}, Case{9, 2, {1, 1}},
                          Case{17, 2, {1, 17}}, Case{7, 1, {3, 1}}, Case{0, 2, {}}, Case{18, 2, {}}})
        EXPECT_EQ(ClubRoomWork::GetWallDoorCell(c.position, c.size), c.cell) << c.position << " size " << c.size;
    const ClubRoomWork& work = ClubRoomWork::GetInstance();
    EXPECT_EQ(work.GetWallSlotPosition(9).x, 97);
    EXPECT_EQ(work.GetWallSlotPosition(9).y, 47);
    // Indices before and past the slots give an offset of 0.
    EXPECT_EQ(work.GetWallSlotPosition(-1).x, 0);
    EXPECT_EQ(work.GetWallSlotPosition(16).y, 0);
}

} // namespace
