// The work block's per-frame refresh of placements into furniture objects and the draw
// order of pieces sharing a diagonal.
#include <gtest/gtest.h>

#include <ostream>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "content/ClubRoomContent.h"
#include "EmptyClubRoom.h"

namespace {

// Takes the shared club room work block through its per-frame work: a small catalogue is loaded,
// pieces go straight into the floor or wall list, UpdateObjects or SortObjects runs, and the tests
// read back the results. The index a list returns also addresses the piece's object and order
// entry and is the value stored in the grid, which ties the checks together. The catalogue and the
// work block are singletons, so the fixture empties both around each test.
content_tools::CatalogueSourceItem Piece(int32_t category, uint16_t id, int32_t sizeType)
{
    content_tools::CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.sizeType = sizeType;
    // The tests that expect a nudgeY of 4 rest on this value: 60 - 56 = 4. Change them together.
    s.item.drawOffsetY = 60;
    s.name = "n";
    return s;
}

class ClubRoomObjectRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClubRoomMasterData::GetInstance().ResetForTests();
        // Floor: 1 is 1 x 1, 2 is 2 x 1, 9 is 3 x 1; floor kind 11; wall piece 1.
        Load({Piece(0, 250, 12), Piece(0, 1, 1), Piece(0, 2, 2), Piece(0, 9, 9), Piece(3, 11, 0), Piece(2, 250, 2),
              Piece(2, 1, 1)});
        Clear();
    }
    void TearDown() override
    {
        Clear();
        ClubRoomMasterData::GetInstance().ResetForTests();
    }
    // ASSERT_TRUE returns from this helper only. When SetUp is the caller, GoogleTest then skips
    // the test body; when a test calls Load itself, the rest of that test still runs.
    void Load(const std::vector<content_tools::CatalogueSourceItem>& items)
    {
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(items);
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
    }
    void Clear()
    {
        // Entry 0 of both lists is the door.
        EmptyClubRoom(work);
        work.blinkCounter = 0;
        work.newPiece = 0;
    }
    int32_t Add(int32_t id, int32_t a, int32_t b, bool turned = false, int32_t category = 0, bool pending = false)
    {
        const int32_t index = work.floorList.AddItem(id, category, a, b, turned ? 1 : 0, pending);
        EXPECT_GE(index, 0) << id << " at " << a << "," << b;
        return index;
    }
    std::vector<int16_t> DrawSequence() const
    {
        int16_t out[FurniturePlacementList::kFloorCapacity];
        const int32_t n = work.GetFloorDrawSequence(out);
        return {out, out + n};
    }

    ClubRoomWork& work = ClubRoomWork::GetInstance();
};

TEST_F(ClubRoomObjectRefreshTest, PlacementsBecomeObjectsAndRemovedOnesAreFreed)
{
    const int32_t bench = Add(2, 5, 5);
    work.UpdateObjects();
    const CLobbyObject& o = work.floorObjects[size_t(bench)];
    EXPECT_EQ(o.inUse, 1);
    EXPECT_EQ(o.id, 2);
    EXPECT_FLOAT_EQ(o.alpha, 1.0f);
    EXPECT_FLOAT_EQ(o.nudgeY, 4.0f); // the catalogue's draw offset less 56
    // The grid stores the list index in each covered cell. The 2 x 1 bench at (5, 5) covers (5, 5)
    // and (6, 5), so (7, 5) stays at -1.
    EXPECT_EQ(work.GetCell(5, 5), bench);
    EXPECT_EQ(work.GetCell(6, 5), bench);
    EXPECT_EQ(work.GetCell(7, 5), -1);

    // Removal takes two steps: LiftAt reports the index and leaves the entry in use, then the next
    // UpdateObjects frees the entry, its object and both cells.
    EXPECT_EQ(work.floorList.LiftAt(5, 5, false), bench);
    EXPECT_TRUE(work.floorList.IsUsed(bench));
    work.UpdateObjects();
    EXPECT_FALSE(work.floorList.IsUsed(bench));
    EXPECT_EQ(o.inUse, 0);
    EXPECT_EQ(work.GetCell(5, 5), -1);
    EXPECT_EQ(work.GetCell(6, 5), -1);
}

TEST_F(ClubRoomObjectRefreshTest, HeldPiecesAndPendingMarkers)
{
    const int32_t chair = Add(1, 5, 5);
    ASSERT_EQ(work.floorList.MarkAt(5, 5, chair), chair);
    // A new piece being held has no old spot to show.
    work.newPiece = 1;
    work.UpdateObjects();
    EXPECT_FLOAT_EQ(work.floorObjects[size_t(chair)].alpha, 0.0f);
    EXPECT_EQ(work.GetCell(5, 5), -1); // a held piece is not in the grid
    // A piece lifted from the room shows its old spot at half alpha.
    work.newPiece = 0;
    work.UpdateObjects();
    EXPECT_FLOAT_EQ(work.floorObjects[size_t(chair)].alpha, 0.5f);

    const int32_t marker = Add(11, 9, 9, false, 3, true);
    std::vector<float> alphas;
    work.blinkCounter = 0;
    // 120 frames are one full cycle, so the counter reads 0 again afterwards. Alpha follows half a
    // sine wave, 0.4 * sin(pi * n / 120): 0 at n = 0 and the peak of 0.4 at n = 60.
    for (int32_t frame = 0; frame < 120; ++frame) {
        work.UpdateObjects();
        alphas.push_back(work.floorObjects[size_t(marker)].alpha);
    }
    EXPECT_EQ(work.blinkCounter, 0);
    EXPECT_FLOAT_EQ(alphas[0], 0.0f);
    EXPECT_NEAR(alphas[60], 0.4f, 1e-6f);
    // At frame 30 the angle is pi / 4, giving 0.4 * 0.7071 = 0.283. A linear fade would give 0.2,
    // so this point fixes the shape of the curve.
    EXPECT_NEAR(alphas[30], 0.4f * std::sin(3.14159265f / 4.0f), 1e-6f);
    EXPECT_LT(*std::max_element(alphas.begin(), alphas.end()), 0.4f + 1e-6f);
    EXPECT_GE(*std::min_element(alphas.begin(), alphas.end()), 0.0f);
}

TEST_F(ClubRoomObjectRefreshTest, PiecesTheCatalogueLacks)
{
    // Furniture 3 is not in the catalogue; the catalogue without a door mat keeps the mat.
    ClubRoomMasterData::GetInstance().ResetForTests();
    Load({Piece(0, 1, 1), Piece(0, 3, 1)});
    // The piece is added while the catalogue still has it. Swapping the catalogue afterwards
    // leaves a list entry whose furniture can no longer be found, and the refresh has to clear its
    // object and keep it out of the grid.
    const int32_t gone = Add(3, 5, 5);
    ClubRoomMasterData::GetInstance().ResetForTests();
    Load({Piece(0, 1, 1)});
    work.UpdateObjects();
    EXPECT_EQ(work.floorObjects[size_t(gone)].inUse, 0);
    EXPECT_EQ(work.floorObjects[size_t(gone)].id, 0);
    EXPECT_EQ(work.GetCell(5, 5), -1);
    const CLobbyObject& mat = work.floorObjects[0];
    EXPECT_EQ(mat.id, 250);
    EXPECT_EQ(mat.category, 0);
    EXPECT_EQ(mat.GetGridWidth(), 4);

    // Categories 6 and above set nothing up.
    EXPECT_FALSE(work.SetupObject(7, 1, 6, 2, 2));
    EXPECT_EQ(work.floorObjects[7].id, 0);
}

TEST_F(ClubRoomObjectRefreshTest, WallPiecesTakeTheirSlotAndTurnOnTheRightWall)
{
    // Both pieces are added with a turn of 0. The object's turn comes from the slot instead: 3 on
    // the left wall gives 0, 12 on the right wall gives 1.
    const int32_t left = work.wallList.AddItem(1, 2, 3, 0, 0, false);
    const int32_t right = work.wallList.AddItem(1, 2, 12, 0, 0, false);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    work.UpdateObjects();
    EXPECT_EQ(work.wallObjects[size_t(left)].cellA, 3);
    EXPECT_EQ(work.wallObjects[size_t(left)].turned, 0);
    EXPECT_EQ(work.wallObjects[size_t(right)].turned, 1);
    EXPECT_EQ(work.wallObjects[size_t(right)].inUse, 1);
    EXPECT_FLOAT_EQ(work.wallObjects[size_t(right)].nudgeY, 4.0f);
}

TEST_F(ClubRoomObjectRefreshTest, OwnersOfAPlaceOnTheFloorAndTheWall)
{
    const int32_t bench = Add(2, 5, 5);
    const int32_t shelf = work.wallList.AddItem(1, 2, 11, 0, 0, false);
    // The 2 x 2 area from (4, 4) reaches the bench's first cell, (5, 5); the next query starts at
    // (7, 5), one past its last. No refresh has run since the pieces were added, so the lookups
    // must not depend on one.
    EXPECT_EQ(work.FindFloorOwner(4, 4, 2, 2), bench);
    EXPECT_EQ(work.FindFloorOwner(7, 5, 1, 1), -1);
    EXPECT_EQ(work.FindWallOwner(10, 2), shelf);
    EXPECT_EQ(work.FindWallOwner(12, 2), -1);
    // The held piece is not its own obstacle.
    ASSERT_EQ(work.floorList.MarkAt(5, 5, bench), bench);
    EXPECT_EQ(work.FindFloorOwner(5, 5, 1, 1), -1);
}

struct PairCase {
    const char* what;
    bool turned;
    bool firstLower; // the piece found first (the higher row) has the lower index
    // True when the two pieces trade order values. In the four cases this holds just when turned
    // and firstLower differ.
    bool exchanged;
};

// By its name: GoogleTest's fallback prints a record's bytes, its padding too, which
// nothing ever set.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

class DiagonalPairs : public ClubRoomObjectRefreshTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DiagonalPairs, PiecesOnOneDiagonalAreOrderedByTheirTurn)
{
    const PairCase& c = GetParam();
    int32_t first = -1;
    int32_t second = -1;
    if (c.firstLower) {
        // (5, 6) and (6, 5) both sum to 11, which puts them on one diagonal. The branches differ
        // only in which piece is added first and so gets the lower index.
        first = Add(1, 5, 6, c.turned);
        second = Add(1, 6, 5, c.turned);
    } else {
        second = Add(1, 6, 5, c.turned);
        first = Add(1, 5, 6, c.turned);
    }
    work.SortObjects();
    EXPECT_EQ(work.orderTable[first].changed, 1) << c.what;
    EXPECT_EQ(work.orderTable[second].changed, 1) << c.what;
    EXPECT_EQ(work.orderTable[second].link, first) << c.what;
    // With first = 1 and second = 2, an exchange gives first the value 2 and second the value 1,
    // so the sequence is 0, 2, 1. Across the cases, unturned pieces draw (6, 5) first and turned
    // ones (5, 6), whichever was added first.
    const int16_t firstOrder = c.exchanged ? int16_t(second) : int16_t(first);
    const int16_t secondOrder = c.exchanged ? int16_t(first) : int16_t(second);
    EXPECT_EQ(work.orderTable[first].order, firstOrder) << c.what;
    EXPECT_EQ(work.orderTable[second].order, secondOrder) << c.what;
    // The door mat first (unchanged), then by order value: the piece holding the lower
    // value first.
    const std::vector<int16_t> want =
        firstOrder < secondOrder ? std::vector<int16_t>{0, int16_t(first), int16_t(second)}
                                 : std::vector<int16_t>{0, int16_t(second), int16_t(first)};
    EXPECT_EQ(DrawSequence(), want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ClubRoomObjectRefresh, DiagonalPairs,
                         ::testing::Values(PairCase{"unturned, first lower", false, true, true},
                                           PairCase{"unturned, first higher", false, false, false},
                                           PairCase{"turned, first lower", true, true, false},
                                           PairCase{"turned, first higher", true, false, true}));

TEST_F(ClubRoomObjectRefreshTest, NoSharedDiagonalKeepsIndexOrder)
{
    // The cell sums are 10, 12 and 11, so these three share no diagonal.
    const int32_t a = Add(1, 5, 5);
    const int32_t b = Add(1, 6, 6);
    const int32_t c = Add(1, 9, 2);
    const int32_t turned = Add(1, 10, 1, true); // on c's diagonal but turned the other way
    work.SortObjects();
    for (int32_t i : {a, b, c, turned})
        EXPECT_EQ(work.orderTable[i].changed, 0) << i;
    EXPECT_EQ(DrawSequence(), (std::vector<int16_t>{0, int16_t(a), int16_t(b), int16_t(c), int16_t(turned)}));
    EXPECT_EQ(work.orderBase, 1600);
}

TEST_F(ClubRoomObjectRefreshTest, LongPiecesOnADiagonalShareTheirDepth)
{
    // The shelf's origin (4, 8) and the chair (5, 7) both sum to 12. The longer piece takes the
    // chair's depth as its override, while the chair keeps -1, the value for no override.
    const int32_t shelf = Add(9, 4, 8);
    const int32_t chair = Add(1, 5, 7);
    work.SortObjects();
    EXPECT_FLOAT_EQ(work.floorObjects[size_t(shelf)].depthOverride, work.floorObjects[size_t(chair)].depth);
    EXPECT_FLOAT_EQ(work.floorObjects[size_t(chair)].depthOverride, -1.0f);
}

} // namespace
