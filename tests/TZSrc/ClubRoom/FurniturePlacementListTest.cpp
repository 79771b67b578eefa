// The placement lists: adding, the packed words both ways, marks, lifts, and which piece
// covers a cell.
#include <gtest/gtest.h>

#include <vector>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/FurniturePlacementList.h"
#include "content/ClubRoomContent.h"

namespace {

using Entry = FurniturePlacementEntry;

// The room of the tests: an empty grid but for the cells it is told, and cost limits that
// pass from a set cost on.
class FakeRoom : public FurniturePlacementHost {
public:
    // Adding a piece to a list does not fill in these cells. A test that wants a piece on the grid
    // pushes its cell itself. The first match wins, and -1 means that nobody owns the cell.
    int32_t GetCell(int32_t x, int32_t y) const override
    {
        for (const auto& c : cells)
            if (c.x == x && c.y == y)
                return c.owner;
        return -1;
    }
    // The limit itself already counts as exceeded: with a limit of 10, a cost of 10 is over and a
    // cost of 9 is not.
    bool WouldExceedFloorCost(int32_t cost) const override { return cost >= floorLimit; }
    bool WouldExceedWallCost(int32_t cost) const override { return cost >= wallLimit; }
    // Counted so that a test can tell which calls report a change and how often.
    void OnLayoutChanged() override { ++changes; }

    struct Cell {
        int32_t x, y, owner;
    };
    std::vector<Cell> cells;
    int32_t floorLimit = 1000, wallLimit = 1000;
    int32_t changes = 0;
};

content_tools::CatalogueSourceItem Item(int32_t category, uint16_t id, int32_t sizeType)
{
    content_tools::CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.sizeType = sizeType;
    s.name = "n";
    return s;
}

class FurniturePlacementListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is shared by the whole process, so it is emptied here and in TearDown to
        // keep tests from seeing each other's pieces.
        ClubRoomMasterData::GetInstance().ResetForTests();
        // Floor: 21 is 2 x 1 (cost 9), 146 is 3 x 2 (cost 10), 250 the door mat; wall: 1 one slot,
        // 2 two slots, 250 the door; floor kind 11.
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(
            {Item(0, 250, 12), Item(0, 21, 2), Item(0, 146, 4), Item(2, 250, 2), Item(2, 1, 1), Item(2, 2, 2),
             Item(3, 11, 0)});
        // The lists take footprints and costs from this catalogue, so it has to be in place before
        // pieces are added or looked up.
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
        floor.Init(false);
        wall.Init(true);
    }
    void TearDown() override { ClubRoomMasterData::GetInstance().ResetForTests(); }

    // Declared before the lists, which are constructed with a reference to it.
    FakeRoom room;
    FurniturePlacementList floor{room};
    FurniturePlacementList wall{room};
};

TEST_F(FurniturePlacementListTest, InitAndTheDoor)
{
    EXPECT_EQ(floor.GetCapacity(), 128);
    EXPECT_EQ(wall.GetCapacity(), 16);
    floor.InitDoorEntry(true);
    wall.InitDoorEntry(false);
    EXPECT_EQ(floor.GetUsedCount(), 1);
    // With false the door is not counted as used, yet entry 0 still carries its id, category and
    // flags, as the wall checks below show.
    EXPECT_EQ(wall.GetUsedCount(), 0);
    EXPECT_EQ(floor.GetId(0), 250);
    EXPECT_EQ(floor.GetCategory(0), 0);
    EXPECT_EQ(wall.GetCategory(0), 2);
    EXPECT_TRUE(wall.HasFlags(0, Entry::kPlaced));
    EXPECT_TRUE(wall.HasFlags(0, Entry::kDoor));
    EXPECT_EQ(floor.GetItemSize(0).width, 4);
    EXPECT_EQ(floor.GetItemSize(0).depth, 1);
    // Turning swaps width and depth, so the 4 x 1 mat becomes 1 x 4.
    floor.SetTurnedFlag(0);
    EXPECT_EQ(floor.GetItemSize(0).width, 1);
    EXPECT_EQ(floor.GetItemSize(0).depth, 4);
}

TEST_F(FurniturePlacementListTest, PackThenUnpackKeepsThePlacedPieces)
{
    floor.InitDoorEntry(true);
    // The door holds entry 0, so added pieces begin at 1.
    const int32_t a = floor.AddItem(21, 0, 5, 6, 1, false);
    const int32_t b = floor.AddItem(146, 0, 16, 16, 0, false);
    const int32_t c = floor.AddItem(11, 3, 3, 3, 0, true);
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    ASSERT_EQ(c, 3);
    room.floorLimit = 10; // 146 costs 10: over the limit
    const int32_t d = floor.AddItem(146, 0, 9, 9, 0, false);
    ASSERT_EQ(d, 4);
    // A piece over the cost limit is still added and only noted as such. Entry b is the same
    // piece, added while the limit was 1000.
    EXPECT_EQ(floor.GetEntry(d).overCost, 1);
    EXPECT_TRUE(floor.IsMarked(c)) << "a laid floor kind is picked";
    // Marks a piece so that the copy below can show that marks are not saved.
    floor.MarkAt(5, 6, 0);
    uint32_t words[128];
    floor.Pack(words, 128);
    EXPECT_EQ(words[a], FurniturePlacement::Make(21, 0, 5, 6, Entry::kPlaced | Entry::kTurned));
    // The id and category share the low 11 bits, cell A starts at bit 11 and cell B at bit 17, and
    // the flags begin at bit 26. Saved rooms depend on this layout, so it is spelled out here
    // without the help of Make.
    EXPECT_EQ(words[a], 21u | (5u << 11) | (6u << 17) | (1u << 26) | (1u << 29)) << "the saved word, bit by bit";
    EXPECT_EQ(words[c] >> 26, Entry::kPlaced | Entry::kPending);
    // Entries not in use pack as 0, and a word of 0 unpacks as an unused entry.
    EXPECT_EQ(words[5], 0u);

    FurniturePlacementList copy{room};
    copy.Init(false);
    copy.Unpack(words, 128);
    EXPECT_EQ(copy.GetUsedCount(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copy.IsUsed(i));
        EXPECT_EQ(copy.GetId(i), floor.GetId(i));
        EXPECT_EQ(copy.GetCategory(i), floor.GetCategory(i));
        EXPECT_EQ(copy.GetCellA(i), floor.GetCellA(i));
        EXPECT_EQ(copy.GetCellB(i), floor.GetCellB(i));
        EXPECT_EQ(copy.GetEntry(i).flags, floor.GetEntry(i).flags);
        EXPECT_FALSE(copy.IsMarked(i));
        EXPECT_FALSE(copy.IsLifted(i));
        // Holds for entry 4 too, though its cost is still over the limit of 10: the note is
        // neither saved nor worked out again by Unpack.
        EXPECT_EQ(copy.GetEntry(i).overCost, 0);
    }
}

struct WordCase {
    const char* what;
    uint32_t word;
    bool used;
    int32_t id, category, cellA, cellB;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.what; }

// Joins the list fixture with a parameter, so every word is read against the same catalogue and
// lists.
class PlacementWords : public FurniturePlacementListTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(PlacementWords, UnpackReadsOneWord)
{
    const WordCase& c = GetParam();
    // The list held a piece before: the word replaces it.
    wall.AddItem(1, 2, 4, 0, 0, false);
    // The second word is a valid piece, but the count passed is 1. Reading too far would show up
    // as entry 1 in use.
    const uint32_t words[2] = {c.word, FurniturePlacement::Make(1, 2, 9, 0, Entry::kPlaced)};
    wall.Unpack(words, 1);
    EXPECT_EQ(wall.IsUsed(0), c.used);
    EXPECT_EQ(wall.GetUsedCount(), c.used ? 1 : 0);
    EXPECT_FALSE(wall.IsUsed(1)) << "only the words given are read";
    // For a word without a piece these are all 0, so the earlier piece's fields must be cleared
    // and not just its used state.
    EXPECT_EQ(wall.GetId(0), c.id);
    EXPECT_EQ(wall.GetCategory(0), c.category);
    EXPECT_EQ(wall.GetCellA(0), c.cellA);
    EXPECT_EQ(wall.GetCellB(0), c.cellB);
}

// Cells have 6 bits, so 63 is the largest that survives, 64 comes back as 0 and 65 as 1. Category
// 5 is kept, while 6 and 7 fit the word but read as 0. Without the placed flag the whole word is
// ignored, whatever else it holds.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementWords,
    ::testing::Values(WordCase{"empty", 0, false, 0, 0, 0, 0},
                      WordCase{"no_placed_bit", FurniturePlacement::Make(21, 2, 3, 4, Entry::kTurned), false, 0, 0, 0, 0},
                      WordCase{"category_7_reads_0", FurniturePlacement::Make(21, 7, 3, 4, Entry::kPlaced), true, 21, 0, 3, 4},
                      WordCase{"category_6_reads_0", FurniturePlacement::Make(9, 6, 1, 1, Entry::kPlaced), true, 9, 0, 1, 1},
                      WordCase{"cells_of_63", FurniturePlacement::Make(255, 5, 63, 63, Entry::kPlaced), true, 255, 5, 63, 63},
                      WordCase{"cell_64_does_not_survive", FurniturePlacement::Make(3, 1, 64, 65, Entry::kPlaced), true, 3, 1, 0, 1}));

TEST_F(FurniturePlacementListTest, WideWallPiecesStartOnAnOddSlot)
{
    // An even slot steps back by one for a two-slot piece, so 4 becomes 3, while 7 below is odd
    // and stays.
    EXPECT_EQ(wall.AddItem(2, 2, 4, 0, 0, false), 0);
    EXPECT_EQ(wall.GetCellA(0), 3);
    // The wide piece covers slots 3 and 4, yet this one is added at 4: the host's grid is empty in
    // this test and reports no owner there.
    EXPECT_EQ(wall.AddItem(1, 2, 4, 0, 0, false), 1);
    EXPECT_EQ(wall.GetCellA(1), 4) << "a one-slot piece stays";
    EXPECT_EQ(wall.AddItem(2, 2, 7, 0, 0, false), 2);
    EXPECT_EQ(wall.GetCellA(2), 7);
    room.wallLimit = 9;
    EXPECT_EQ(wall.AddItem(1, 2, 11, 0, 0, false), 3);
    EXPECT_EQ(wall.GetEntry(3).overCost, 1) << "the wall limit is asked for a wall piece";
    // The two-slot piece at 3 is found from slot 4 and lifted from there.
    wall.ClearMarks(false);
    // Zero words leave the list empty, so the one-slot piece at 4 no longer competes with the wide
    // one for that slot.
    wall.Unpack(nullptr, 0);
    const int32_t banner = wall.AddItem(2, 2, 3, 0, 0, false);
    EXPECT_EQ(wall.MarkAt(4, 0, 0), banner);
    EXPECT_EQ(wall.LiftAt(4, 0, false), banner);
    EXPECT_TRUE(wall.IsLifted(banner));
    // The lift is the one call in this test that reports a change; adding and marking do not.
    EXPECT_EQ(room.changes, 1);
}

TEST_F(FurniturePlacementListTest, AFullListRefusesEvenWithLiftedEntries)
{
    for (int32_t i = 0; i < 16; ++i)
        ASSERT_EQ(wall.AddItem(1, 2, i + 1, 0, 0, false), i);
    EXPECT_EQ(wall.AddItem(1, 2, 1, 0, 0, false), -1);
    // Slot 5 belongs to entry 4, because the loop put entry i at slot i + 1.
    wall.MarkAt(5, 0, 0);
    wall.TakeFirstMarked(true);
    // Lifting lowers the count at once but keeps the entry occupied until RemoveAt. A count below
    // the capacity therefore does not mean that there is room.
    EXPECT_EQ(wall.GetUsedCount(), 15);
    EXPECT_TRUE(wall.IsLifted(4));
    EXPECT_EQ(wall.AddItem(1, 2, 5, 0, 0, false), -1) << "the lifted entry is not removed yet";
    wall.RemoveAt(4);
    // The freed entry is used again, so an index is not a lasting name for a piece once its entry
    // has been removed.
    EXPECT_EQ(wall.AddItem(1, 2, 5, 0, 0, false), 4);
    EXPECT_EQ(wall.AddItem(1, 2, 5, 0, 0, false), -1) << "count back at 16";
}

TEST_F(FurniturePlacementListTest, CountPlacedIgnoresPendingPieces)
{
    floor.AddItem(11, 3, 3, 3, 0, true);
    floor.AddItem(11, 3, 5, 3, 0, false);
    floor.AddItem(11, 3, 7, 3, 0, true);
    floor.AddItem(21, 0, 9, 9, 0, false);
    // Of the three panels only the one at (5, 3) was added without being pending. The category has
    // to match as well as the id, which is why category 1 finds no piece 21 below.
    EXPECT_EQ(floor.CountPlaced(3, 11), 1);
    EXPECT_EQ(floor.CountPlaced(0, 21), 1);
    EXPECT_EQ(floor.CountPlaced(1, 21), 0);
    EXPECT_EQ(floor.AddItem(11, 3, 3, 3, 0, true), -1) << "a pending piece at the same anchor refuses another";
    floor.DropPending();
    // The two pending panels leave the count of 4. Their entries are lifted and lose the pending
    // flag, but are not removed yet.
    EXPECT_EQ(floor.GetUsedCount(), 2);
    EXPECT_TRUE(floor.IsLifted(0));
    EXPECT_FALSE(floor.HasFlags(0, Entry::kPending));
}

TEST_F(FurniturePlacementListTest, TheGridsOwnerDecidesWhereAPieceGoes)
{
    floor.InitDoorEntry(true);
    // By its footprint the mat covers only row 0, so (2, 1) lies outside it. The refusal therefore
    // comes from the grid naming entry 0 as the owner.
    room.cells = {{2, 1, 0}};
    EXPECT_EQ(floor.AddItem(21, 0, 2, 1, 0, false), -1) << "the door mat's cell";
    const int32_t a = floor.AddItem(21, 0, 6, 6, 0, false);
    room.cells.push_back({6, 6, a});
    // Only the door's ownership refuses a piece here; a cell owned by an ordinary piece does not.
    EXPECT_EQ(floor.AddItem(21, 0, 6, 6, 0, false), a + 1) << "another piece ends the scan and is added";
}

TEST_F(FurniturePlacementListTest, FindingPiecesByTheirFootprint)
{
    floor.InitDoorEntry(true);
    const int32_t sofa = floor.AddItem(146, 0, 5, 5, 0, false);  // 3 x 2: cells 5-7, 5-6
    const int32_t shelf = floor.AddItem(21, 0, 9, 5, 1, false);  // turned 1 x 2: cells 9, 5-6
    // A rectangle of 0 x 0 asks about the single cell. (7, 6) is the sofa's far corner, and (8, 6)
    // below is one step past it.
    EXPECT_EQ(floor.FindItemAt(7, 6, 0, 0, -1), sofa);
    EXPECT_EQ(floor.FindItemAt(8, 6, 0, 0, -1), -1);
    EXPECT_EQ(floor.FindItemAt(9, 6, 0, 0, -1), shelf);
    EXPECT_EQ(floor.FindItemAt(10, 5, 0, 0, -1), -1);
    EXPECT_EQ(floor.FindItemAt(3, 0, 0, 0, -1), 0) << "the door mat is 4 x 1";
    EXPECT_EQ(floor.FindItemAt(3, 1, 0, 0, -1), -1);
    // The rectangle covers cells 8-9 by 4-5 and meets the shelf at (9, 5), not at its own starting
    // corner.
    EXPECT_EQ(floor.FindItemAt(8, 4, 2, 2, -1), shelf) << "every cell of the rectangle is asked";
    // Cells 7-9 by 4-6 touch both pieces, so without the exclusion the sofa would be a match too.
    EXPECT_EQ(floor.FindItemAt(7, 4, 3, 3, sofa), shelf) << "the excluded piece is passed over";
    EXPECT_EQ(floor.FindAtCell(9, 5), shelf);
    // FindAtCell compares the anchor alone, so a cell the shelf covers further down does not find
    // it. Use FindItemAt for the footprint.
    EXPECT_EQ(floor.FindAtCell(9, 6), -1);
    EXPECT_EQ(floor.MarkAt(5, 5, 0), sofa);
    EXPECT_EQ(floor.FindItemAt(6, 6, 0, 0, -1), -1) << "a marked piece is not found";
    EXPECT_EQ(floor.FindFirstMarked(), sofa);
    EXPECT_EQ(floor.MarkAt(0, 0, 0), -1) << "the door is not marked by its cell";
    // An index other than 0 marks that entry directly, whatever the cell says. 0 means that the
    // piece is looked up by its cell.
    EXPECT_EQ(floor.MarkAt(0, 0, shelf), shelf);
    // With true the marked pieces are lifted: sofa and shelf go, the door remains, and the host
    // hears of one change for both.
    floor.ClearMarks(true);
    EXPECT_EQ(floor.GetUsedCount(), 1);
    EXPECT_EQ(room.changes, 1);
    EXPECT_EQ(floor.LiftAt(1, 0, false), -1) << "the door is never lifted";
}

TEST_F(FurniturePlacementListTest, AFloorKindLaterAtTheSameAnchorWins)
{
    floor.InitDoorEntry(true);
    const int32_t piece = floor.AddItem(21, 0, 3, 3, 0, false);
    const int32_t panel = floor.AddItem(11, 3, 3, 3, 0, false);
    const int32_t other = floor.AddItem(21, 0, 3, 3, 0, false);
    // All three share the anchor (3, 3), and the panel wins although the last piece was added
    // after it.
    EXPECT_EQ(floor.MarkAt(3, 3, 0), panel);
    // With false the marks go but the pieces stay. This is needed because a marked piece is passed
    // over in a lookup.
    floor.ClearMarks(false);
    floor.RemoveAt(panel);
    EXPECT_EQ(floor.MarkAt(3, 3, 0), other) << "otherwise the last match";
    EXPECT_NE(piece, other);
    // Asking for the size of a removed entry is allowed and gives 0.
    EXPECT_EQ(floor.GetItemSize(panel).width, 0) << "a removed entry has no piece";
}

TEST_F(FurniturePlacementListTest, LiftingPendingPanels)
{
    const int32_t panel = floor.AddItem(11, 3, 5, 5, 0, true);
    floor.AddItem(21, 0, 9, 9, 0, false);
    // The cell does hold a piece, but not a pending one, so nothing is lifted.
    EXPECT_EQ(floor.LiftAt(9, 9, true), -1) << "only pending pieces then";
    // From its anchor (5, 5) the panel reaches cells 5-6 both ways, so its far corner finds it.
    EXPECT_EQ(floor.LiftAt(6, 6, true), panel) << "a pending piece counts as 2 x 2";
    EXPECT_TRUE(floor.IsLifted(panel));
}

} // namespace
