// The furniture objects of the club room: footprints, costs, the grid mapping, use cells,
// the hit tests, animation and depth.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "FakeObjectRoom.h"

namespace {

// Builds furniture pieces in a fake room, calls one behaviour at a time and compares the results
// with fixed numbers. Most tests get a piece from the fixture's helper, change its fields
// directly, run the method and then read the piece back, or read what the room recorded, such as
// sounds played and places asked about. Pieces look at the live room, so a test can change an
// owner or free cell after making a piece and the next call sees it. GoogleTest makes a new
// fixture for each test and each table row, so no recorded state carries over. The tables cover
// footprints, nearest cells, character hits and use cells; the wall slot test needs no room.
class LobbyObjectTest : public ::testing::Test {
protected:
    // The defaults give an ordinary floor piece. Id 250 and categories 2 and 3 lead to special
    // rules, so a test has to ask for them by name.
    CLobbyObject Piece(int32_t sizeType, int32_t a, int32_t b, bool turned = false, int32_t id = 1,
                       int32_t category = 0)
    {
        return MakePiece(room, sizeType, a, b, turned, id, category);
    }

    FakeObjectRoom room;
};

// The catalogue size is held apart from the grid size because the two disagree for some types:
// type 11 covers 2 x 2 cells but is listed as 2 x 1 with 2 cells, and type 8 covers 1 x 2 but is
// listed as 2 x 1.
struct FootprintCase {
    int32_t sizeType;
    int32_t width, depth, turnedWidth, turnedDepth;
    int32_t cost;
    FurnitureCatalogueSize catalogue;
};

// The case records are printed by their fields: GoogleTest's fallback prints a record's
// bytes, its padding too, which nothing ever set.
void PrintTo(const FootprintCase& c, std::ostream* os) { *os << "size type " << c.sizeType; }

class Footprints : public LobbyObjectTest, public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(Footprints, SizeCostAndCatalogueSizeBySizeType)
{
    const FootprintCase& c = GetParam();
    // With id 1 and category 0 neither the door mat's nor the floor kind's fixed footprint
    // applies, so the size type alone decides.
    CLobbyObject o = Piece(c.sizeType, 5, 5);
    EXPECT_EQ(o.GetGridWidth(), c.width);
    EXPECT_EQ(o.GetGridDepth(), c.depth);
    // Turning swaps the two sides: type 4 goes from 3 x 2 to 2 x 3. The cost is read after the
    // turn, so the row's cost is the one a turned piece has.
    o.SetTurned(1);
    EXPECT_EQ(o.GetGridWidth(), c.turnedWidth);
    EXPECT_EQ(o.GetGridDepth(), c.turnedDepth);
    EXPECT_EQ(o.GetCost(), c.cost);
    const FurnitureCatalogueSize s = GetCatalogueSize(c.sizeType);
    EXPECT_EQ(s.width, c.catalogue.width);
    EXPECT_EQ(s.depth, c.catalogue.depth);
    EXPECT_EQ(s.cells, c.catalogue.cells);
    EXPECT_EQ(GetCatalogueCells(c.sizeType), c.catalogue.cells);
}

// Types 0 and 13 lie just outside the known range 1-12 and must give zeros everywhere. Type 12 is
// inside it, with a 4 x 1 footprint, yet has no cost and no catalogue size.
INSTANTIATE_TEST_SUITE_P(LobbyObject, Footprints,
                         ::testing::Values(FootprintCase{1, 1, 1, 1, 1, 9, {1, 1, 1}},
                                           FootprintCase{2, 2, 1, 1, 2, 9, {2, 1, 2}},
                                           FootprintCase{3, 2, 2, 2, 2, 9, {2, 2, 4}},
                                           FootprintCase{4, 3, 2, 2, 3, 10, {3, 2, 6}},
                                           FootprintCase{5, 3, 3, 3, 3, 11, {3, 3, 9}},
                                           FootprintCase{6, 4, 3, 3, 4, 16, {4, 3, 12}},
                                           FootprintCase{7, 4, 4, 4, 4, 20, {4, 4, 16}},
                                           FootprintCase{8, 1, 2, 2, 1, 9, {2, 1, 2}},
                                           FootprintCase{9, 3, 1, 1, 3, 9, {3, 1, 3}},
                                           FootprintCase{10, 1, 1, 1, 1, 7, {1, 1, 1}},
                                           FootprintCase{11, 2, 2, 2, 2, 8, {2, 1, 2}},
                                           FootprintCase{12, 4, 1, 1, 4, 0, {0, 0, 0}},
                                           FootprintCase{0, 0, 0, 0, 0, 0, {0, 0, 0}},
                                           FootprintCase{13, 0, 0, 0, 0, 0, {0, 0, 0}}));

TEST_F(LobbyObjectTest, DoorMatAndFloorKindsHaveFixedFootprints)
{
    // The door mat is 4 x 1 whatever its size type, and never usable.
    CLobbyObject mat = Piece(3, 5, 5, false, 250, 0);
    // Either of these two values would make an ordinary piece usable, as the chair below shows.
    // Setting both proves that id 250 wins over them.
    mat.useWord = 1;
    mat.flags = 2;
    EXPECT_EQ(mat.GetGridWidth(), 4);
    EXPECT_EQ(mat.GetGridDepth(), 1);
    EXPECT_FALSE(mat.IsUsable());
    mat.SetTurned(1);
    EXPECT_EQ(mat.GetGridWidth(), 1);
    EXPECT_EQ(mat.GetGridDepth(), 4);
    // A floor kind lies on one 2 x 2 panel and costs nothing.
    CLobbyObject kind = Piece(7, 5, 5, false, 11, 3);
    // Size type 7 would be 4 x 4 at a cost of 20, so these values can come only from category 3.
    EXPECT_EQ(kind.GetGridWidth(), 2);
    EXPECT_EQ(kind.GetGridDepth(), 2);
    EXPECT_EQ(kind.GetCost(), 0);
    // Usable by its use word or flag bit 1.
    CLobbyObject chair = Piece(1, 5, 5);
    EXPECT_FALSE(chair.IsUsable());
    chair.flags = 2;
    EXPECT_TRUE(chair.IsUsable());
    // The flag is cleared first, so that the use word alone has to make the chair usable.
    chair.flags = 0;
    chair.useWord = 3;
    EXPECT_TRUE(chair.IsUsable());
}

TEST_F(LobbyObjectTest, TurnedPieceCoversItsSwappedFootprint)
{
    // Type 4 turned is 2 x 3, so from anchor (5, 5) it covers a 5-6 and b 5-7. Cell (7, 5) is the
    // telling miss: the unturned 3 x 2 footprint would contain it.
    const CLobbyObject o = Piece(4, 5, 5, true);
    for (int32_t a = 5; a <= 6; ++a)
        for (int32_t b = 5; b <= 7; ++b)
            EXPECT_TRUE(o.ContainsCell(a, b)) << a << "," << b;
    EXPECT_FALSE(o.ContainsCell(7, 5));
    EXPECT_FALSE(o.ContainsCell(5, 8));
    EXPECT_FALSE(o.ContainsCell(4, 5));
}

TEST_F(LobbyObjectTest, EveryCellsCentreMapsBackToTheCell)
{
    // Both view kinds are walked over the whole 16 x 16 grid, since each has its own cell size and
    // an error could show only near one edge.
    for (int32_t viewKind : {1, 2})
        for (int32_t a = 1; a <= 16; ++a)
            for (int32_t b = 1; b <= 16; ++b) {
                // The anchor is the top corner of the cell's diamond; its centre lies one
                // slope step lower.
                const float x = float(LobbyCellOffsetX(viewKind, a, b));
                // The offset has already been truncated to a whole pixel. Aiming at the middle of
                // the diamond keeps that lost fraction from tipping the point into a neighbouring
                // cell.
                const float y = float(LobbyCellOffsetY(viewKind, a, b)) + 0.956f * float(GetLobbyCellHeight(viewKind));
                EXPECT_EQ(ScreenToCellX(viewKind, x, y), a) << viewKind << ":" << a << "," << b;
                EXPECT_EQ(ScreenToCellY(viewKind, x, y), b) << viewKind << ":" << a << "," << b;
            }
}

TEST_F(LobbyObjectTest, CellMappingAndScreenPoints)
{
    EXPECT_EQ(LobbyCellOffsetX(1, 1, 1), 0);
    EXPECT_EQ(LobbyCellOffsetY(1, 1, 1), 45);   // trunc(24 * 2 * 0.956)
    // Each step of b moves 48 to the right and each step of a 48 to the left in view kind 1, so
    // (16, 1) gives (1 - 16) * 48 = -720. In view kind 2 the step is 66, hence 132 for two steps.
    EXPECT_EQ(LobbyCellOffsetX(1, 16, 1), -720);
    EXPECT_EQ(LobbyCellOffsetY(1, 16, 1), 390); // trunc(24 * 17 * 0.956)
    EXPECT_EQ(LobbyCellOffsetX(2, 1, 3), 132);

    CLobbyObject o = Piece(1, 2, 4);
    // Cell (2, 4) gives (4 - 2) * 48 = 96 across and trunc(24 * 6 * 0.956) = trunc(137.664) = 137
    // down.
    EXPECT_FLOAT_EQ(o.offX, 96.0f);
    EXPECT_FLOAT_EQ(o.offY, 137.0f);
    // The two nudges differ so that using the wrong one shows: 3 leads to 706 on screen, and 30,
    // which replaces it once the piece is turned, to 724.
    o.nudgeX = 3;
    o.nudgeTurnedX = 30;
    EXPECT_FLOAT_EQ(o.GetScreenX(), (960.0f + 96.0f + 3.0f) * 2.0f / 3.0f);
    o.SetTurned(1);
    EXPECT_FLOAT_EQ(o.GetScreenX(), (960.0f + 96.0f + 30.0f) * 2.0f / 3.0f);
    // The cell's draw point leaves the nudges out: the piece is turned with a nudge of 30 here,
    // yet x is 1056 * 2 / 3 = 704.
    EXPECT_FLOAT_EQ(o.CellDrawX(2, 4), (96.0f + 960.0f) * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(o.CellDrawY(2, 4), (270.0f + 137.0f) * 2.0f / 3.0f - 43.0f);
}

// The corner is a set of bits: 1 for first a and first b, 2 for last a and last b, 4 for last a
// and first b, 8 for first a and last b. A single cell is all four corners at once, 15, and a cell
// between corners gives 0.
struct NearestCase {
    const char* what;
    int32_t sizeType, anchorA, anchorB;
    int32_t a, b;
    bool found;
    int32_t na, nb, distance, corner;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.what; }

class NearestCells : public LobbyObjectTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestCells, NearestFootprintCell)
{
    const NearestCase& c = GetParam();
    const CLobbyObject o = Piece(c.sizeType, c.anchorA, c.anchorB);
    LobbyCell cell;
    // Both start at -1, a value no row expects, so a result left unwritten cannot pass.
    int32_t distance = -1;
    int32_t corner = -1;
    ASSERT_EQ(o.FindNearestCell(c.a, c.b, &cell, &distance, &corner), c.found) << c.what;
    // Rows that find nothing carry zeros only as fillers; the outputs are not checked for them.
    if (!c.found)
        return;
    EXPECT_EQ(cell, (LobbyCell{int16_t(c.na), int16_t(c.nb)})) << c.what;
    EXPECT_EQ(distance, c.distance) << c.what;
    EXPECT_EQ(corner, c.corner) << c.what;
}

// The reach is one cell along each axis, not a total distance: a diagonal neighbour is found at
// distance 2, while a cell two straight out is not. The last three rows ask right beside the piece
// and still find nothing, because the anchor lies outside the grid's 1-16.
INSTANTIATE_TEST_SUITE_P(
    LobbyObject, NearestCells,
    ::testing::Values(NearestCase{"diagonal off the first corner", 3, 5, 5, 4, 4, true, 5, 5, 2, 1},
                      NearestCase{"diagonal off the last corner", 3, 5, 5, 7, 7, true, 6, 6, 2, 2},
                      NearestCase{"beside the first a, last b", 3, 5, 5, 4, 6, true, 5, 6, 1, 8},
                      NearestCase{"beside the last a, first b", 3, 5, 5, 7, 5, true, 6, 5, 1, 4},
                      NearestCase{"inside", 4, 5, 5, 6, 6, true, 6, 6, 0, 0},
                      NearestCase{"two straight out", 3, 5, 5, 3, 5, false, 0, 0, 0, 0},
                      NearestCase{"one cell sets every corner", 1, 5, 5, 5, 6, true, 5, 5, 1, 15},
                      NearestCase{"anchor 0", 1, 0, 5, 1, 5, false, 0, 0, 0, 0},
                      NearestCase{"anchor 17", 1, 5, 17, 5, 16, false, 0, 0, 0, 0},
                      NearestCase{"mat along row 0", 12, 3, 0, 4, 1, false, 0, 0, 0, 0}));

TEST_F(LobbyObjectTest, CharacterHitsOnlyNearTheFootprint)
{
    const CLobbyObject o = Piece(3, 8, 8);
    int32_t side = -1;
    // A character far from the piece meets nothing and is told no side.
    const float farX = o.CellDrawX(2, 2);
    const float farY = o.CellDrawY(2, 2);
    EXPECT_FALSE(o.HitTestCharacter(farX, farY, &side, 1.0f, 0.0f, false, 0));
    // Side 4 stands for no side. It is written even on a miss, so the caller's old value does not
    // survive.
    EXPECT_EQ(side, 4);
    // A character standing in a footprint cell is in the piece.
    int32_t a = 0;
    int32_t b = 0;
    // The screen is searched for a point that the mapping itself places in (8, 9), a cell of the 2
    // x 2 footprint at (8, 8). This way the test holds no pixel position that a change of the
    // mapping would make stale.
    for (float y = 0; y < 1080; y += 2)
        for (float x = 0; x < 1920; x += 2) {
            LobbyPointToCell(x, y, room.originY, &a, &b);
            if (a == 8 && b == 9) {
                EXPECT_TRUE(o.HitTestCharacter(x, y, &side, 0.0f, 0.0f, false, 0));
                // The call before left side at 4, so any other value shows that this call wrote
                // it.
                EXPECT_NE(side, 4);
                return;
            }
        }
    FAIL() << "no screen point maps to cell (8, 9)";
}

// Points round a 2 x 2 piece at (8, 8), each in the middle of the region where the step
// named decides (pixel points as a character stands; the cell of a point is its foot's).
struct CharacterHitCase {
    // The side is expected on misses too: a character beside the piece gets 0-3 without a hit, and
    // 4 only when far off. The direction matters in the rows that set checkDirection.
    const char* what;
    float x, y;
    float dirX, dirY;
    bool checkDirection;
    int32_t shorten;
    bool hit;
    int32_t side;
};

void PrintTo(const CharacterHitCase& c, std::ostream* os) { *os << c.what; }

class CharacterHits : public LobbyObjectTest, public ::testing::WithParamInterface<CharacterHitCase> {};

TEST_P(CharacterHits, ProbeAndAngleSteps)
{
    const CharacterHitCase& c = GetParam();
    const CLobbyObject o = Piece(3, 8, 8);
    int32_t side = -1;
    EXPECT_EQ(o.HitTestCharacter(c.x, c.y, &side, c.dirX, c.dirY, c.checkDirection, c.shorten), c.hit) << c.what;
    EXPECT_EQ(side, c.side) << c.what;
}

// Three rows share the point (603, 319): it hits without a direction check and when walking
// towards the piece, but not when walking away, though side 0 is reported each time. In the
// shortened row the probe misses and side 1 is still told.
INSTANTIATE_TEST_SUITE_P(
    LobbyObject, CharacterHits,
    ::testing::Values(CharacterHitCase{"probe on side 0", 603, 319, 0, 0, false, 0, true, 0},
                      CharacterHitCase{"probe on side 1", 519, 359, 0, 0, false, 0, true, 1},
                      CharacterHitCase{"probe on side 2", 520, 338, 0, 0, false, 0, true, 2},
                      CharacterHitCase{"probe on side 3", 556, 355, 0, 0, false, 0, true, 3},
                      CharacterHitCase{"corner probe by the angle, side 1", 507, 365, 0, 0, false, 0, true, 1},
                      CharacterHitCase{"corner probe by the angle, side 2", 508, 346, 0, 0, false, 0, true, 2},
                      CharacterHitCase{"a shortened probe falls short", 506, 365, 0, 0, false, 6, false, 1},
                      CharacterHitCase{"standing in the footprint", 539, 350, 0, 0, false, 0, true, 3},
                      CharacterHitCase{"beside side 0, probe outside", 571, 304, 0, 0, false, 0, false, 0},
                      CharacterHitCase{"beside side 1, probe outside", 539, 380, 0, 0, false, 0, false, 1},
                      CharacterHitCase{"beside side 2, probe outside", 475, 350, 0, 0, false, 0, false, 2},
                      CharacterHitCase{"beside side 3, probe outside", 617, 387, 0, 0, false, 0, false, 3},
                      CharacterHitCase{"walking away asks only its own cell", 603, 319, 1, -1, true, 0, false, 0},
                      CharacterHitCase{"walking towards it probes", 603, 319, -1, 1, true, 0, true, 0},
                      CharacterHitCase{"far off", 450, 250, 0, 0, false, 0, false, 4}));

// Each list holds the cells along one edge in the order they are stored, at most four per side.
struct UseCellCase {
    const char* what;
    int32_t sizeType;
    bool turned;
    std::vector<LobbyCell> front, back, left, right;
};

void PrintTo(const UseCellCase& c, std::ostream* os) { *os << c.what; }

class UseCells : public LobbyObjectTest, public ::testing::WithParamInterface<UseCellCase> {};

TEST_P(UseCells, CellsBesideEachEdge)
{
    const UseCellCase& c = GetParam();
    CLobbyObject o = Piece(c.sizeType, 5, 5, c.turned);
    o.UpdateUseCells(5, 5);
    // This order fixes the side numbers: front 0, back 1, left 2, right 3. Side s owns the slots
    // from s * 4, so the right side starts at slot 12.
    const std::vector<LobbyCell>* lists[4] = {&c.front, &c.back, &c.left, &c.right};
    for (int32_t side = 0; side < 4; ++side) {
        const std::vector<LobbyCell>& want = *lists[side];
        EXPECT_EQ(o.useCellCounts[side], want.size()) << c.what << " side " << side;
        // Slots past the side's count must hold the default cell, so a shorter side cannot leave
        // old cells behind.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(o.useCells[side * 4 + i], i < int32_t(want.size()) ? want[size_t(i)] : LobbyCell{})
                << c.what << " side " << side << " cell " << i;
    }
}

// The sides turn with the piece. Unturned, the front lies past the last b: a 2 x 1 piece at (5, 5)
// has it at b 6. Turned, it covers a 5 and b 5-6, and the front lies past the last a, at a 6.
INSTANTIATE_TEST_SUITE_P(
    LobbyObject, UseCells,
    ::testing::Values(UseCellCase{"2 x 1", 2, false, {{5, 6}, {6, 6}}, {{5, 4}, {6, 4}}, {{4, 5}}, {{7, 5}}},
                      UseCellCase{"2 x 1 turned", 2, true, {{6, 5}, {6, 6}}, {{4, 5}, {4, 6}}, {{5, 7}}, {{5, 4}}},
                      UseCellCase{"3 x 2",
                                  4,
                                  false,
                                  {{5, 7}, {6, 7}, {7, 7}},
                                  {{5, 4}, {6, 4}, {7, 4}},
                                  {{4, 5}, {4, 6}},
                                  {{8, 5}, {8, 6}}},
                      UseCellCase{"no footprint", 0, false, {}, {}, {}, {}}));

TEST_F(LobbyObjectTest, PickUseCellTakesOnlyAFreeFrontCell)
{
    CLobbyObject o = Piece(4, 5, 5);
    o.UpdateUseCells(5, 5);
    EXPECT_EQ(o.PickUseCell(), LobbyCell{});
    // Of the two free cells, (6, 7) is on the front and (4, 5) on the left side. Repeating the
    // pick would expose a choice that sometimes took the side cell.
    room.free = {{6, 7}, {4, 5}};
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(o.PickUseCell(), (LobbyCell{6, 7}));
    CLobbyObject none = Piece(0, 5, 5);
    none.UpdateUseCells(5, 5);
    EXPECT_EQ(none.PickUseCell(), LobbyCell{});
}

TEST_F(LobbyObjectTest, AnimationRunsContinuouslyOrOnce)
{
    CLobbyObject o = Piece(1, 5, 5);
    // Three frames of two ticks make a cycle of six updates. The first update only uses up a tick
    // of frame 0, so the frame changes on updates 2, 4 and 6, the last one back to 0.
    o.SetAnimation(1, 0, 3, 2);
    EXPECT_EQ(o.frame, 0);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 7; ++i) {
        o.Update();
        frames.push_back(o.frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 0, 0}));

    // Not continuous: nothing moves until PlayOnce, which runs one cycle and plays the sound.
    CLobbyObject still = Piece(1, 5, 5);
    still.SetAnimation(0, 0, 2, 1);
    still.soundId = 42;
    still.Update();
    EXPECT_EQ(still.frame, 0);
    still.PlayOnce();
    // The sound is sent by PlayOnce itself, before any update has run.
    EXPECT_EQ(room.sounds, std::vector<int32_t>{42});
    still.Update();
    EXPECT_EQ(still.frame, 1);
    still.Update();
    EXPECT_EQ(still.frame, 0);
    // Coming back to the first frame clears the request, which is why the next update leaves the
    // frame at 0.
    EXPECT_EQ(still.playOnce, 0);
    still.Update();
    EXPECT_EQ(still.frame, 0);

    // Mode 3 keeps its extra word; a mode of 4 or more animates as mode 0.
    CLobbyObject three = Piece(1, 5, 5);
    three.SetAnimation(3, 5, 1, 1);
    EXPECT_EQ(three.animExtra, 2);
    three.SetAnimation(4, 0, 1, 1);
    EXPECT_EQ(three.animMode, 0);
    // The frame is still the 5 set by the call before, although this call passes 0.
    EXPECT_EQ(three.frame, 5);
    three.ResetAnimationAndFree();
    EXPECT_EQ(three.frame, -1);
    EXPECT_EQ(three.inUse, 0);
    EXPECT_EQ(three.Update(), 0);
}

TEST_F(LobbyObjectTest, WallDoorSoundsOpenAndClose)
{
    // Category 2 with id 250 is the door. It starts its swing without PlayOnce, and 200 updates
    // must yield each of the two sounds exactly once, so the swing does not repeat by itself.
    CLobbyObject door = Piece(2, 8, 0, false, 250, 2);
    for (int32_t i = 0; i < 200; ++i)
        door.Update();
    EXPECT_EQ(room.sounds, (std::vector<int32_t>{509, 510}));
    door.PlayOnce(); // no sound of its own (-1), and the swing starts again
    door.Update();
    // The room's list keeps growing, so the first swing's two sounds stay in front. The -1 comes
    // from PlayOnce and the second 509 from the update after it.
    EXPECT_EQ(room.sounds, (std::vector<int32_t>{509, 510, -1, 509}));
}

TEST_F(LobbyObjectTest, DepthFromTheScreenYAndBias)
{
    CLobbyObject o = Piece(1, 2, 4);
    o.UpdateDepth();
    // For cell (2, 4) this is -10000 - 271.33 - 45.33 = -10316.67, which gives a depth of about
    // 0.2421. A point further down the screen gets a smaller depth and so lies in front.
    const float k = -10000.0f - (270.0f + 137.0f) * 2.0f / 3.0f - 68.0f * 2.0f / 3.0f;
    EXPECT_FLOAT_EQ(o.depth, (k + 20000.0f) / 40000.0f);
    EXPECT_FLOAT_EQ(o.GetDrawDepth(), o.depth);
    // A depth override replaces the computed value entirely; neither the screen y nor the bias is
    // added to it.
    o.depthOverride = 0.25f;
    o.UpdateDepth();
    EXPECT_FLOAT_EQ(o.depth, 0.25f);
    // Floor kinds lie under everything else.
    CLobbyObject kind = Piece(0, 2, 4, false, 11, 3);
    EXPECT_FLOAT_EQ(kind.GetDrawDepth(), (k + 20000.0f) / 40000.0f + 0.5f);
    // Per piece corrections of the draw.
    CLobbyObject p26 = Piece(1, 2, 4, false, 26, 0);
    // Piece 26 is drawn slightly nearer, by 28 / 3 / 40000, about 0.00023. Piece 147 takes a bias
    // of 55.9 in place of 68, which puts it about 0.0002 further back.
    EXPECT_FLOAT_EQ(p26.GetDrawDepth(), (k - 28.0f / 3.0f + 20000.0f) / 40000.0f);
    CLobbyObject p147 = Piece(1, 2, 4, false, 147, 0);
    EXPECT_FLOAT_EQ(p147.GetDrawDepth(),
                    (-10000.0f - (270.0f + 137.0f) * 2.0f / 3.0f - 55.9f * 2.0f / 3.0f + 20000.0f) / 40000.0f);
}

TEST_F(LobbyObjectTest, AvatarFootTestIsStrictWithANearBand)
{
    CLobbyObject o = Piece(1, 1, 1);
    o.id = 77;
    const float cx = o.baseX * 2.0f / 3.0f;
    const float cy = (o.baseY + o.offY) * 2.0f / 3.0f;
    // The box is 270 wide before the 2/3 screen scale, so its edge lies 90 pixels from the middle.
    const float right = cx + 270.0f / 2.0f * 2.0f / 3.0f;
    int32_t id = 0;
    EXPECT_TRUE(o.HitTestPoint(cx, cy, &id));
    EXPECT_EQ(id, 77);
    // The mark is cleared by hand before each call, so that the value read afterwards belongs to
    // that call.
    o.near = 0;
    id = 0;
    // A point exactly on the edge is not a hit, but it falls in the near band: the mark is set and
    // the id is still handed out. Callers cannot take a written id as a sign of a hit.
    EXPECT_FALSE(o.HitTestPoint(right, cy, &id));
    EXPECT_EQ(o.near, 1);
    EXPECT_EQ(id, 77);
    o.near = 0;
    EXPECT_FALSE(o.HitTestPoint(right + 10.0f, cy, &id));
    EXPECT_EQ(o.near, 0);
    // Turned narrow pieces move the box 50 to the left.
    o.sizeType = 2;
    o.SetTurned(1);
    // One pixel inside the old edge is now outside, because the box has moved left. The call also
    // shows that the id pointer may be null on a miss.
    EXPECT_FALSE(o.HitTestPoint(right - 1.0f, cy, nullptr));
}

TEST_F(LobbyObjectTest, NamesAndInit)
{
    CLobbyObject o = Piece(1, 1, 1, false, 7, 2);
    // The number is padded to three digits, so 7 becomes 007 while 300 stays as it is. Category 2
    // gives the letter D, and category 5 gives F, the same letter as category 0.
    EXPECT_STREQ(o.GetName(), "FURNITURE_D_007");
    o.category = 5;
    o.SetFurnitureId(300);
    EXPECT_STREQ(o.GetName(), "FURNITURE_F_300");
    // The room's origin is changed after the piece was made, so a baseY of 300 proves that Init
    // reads it again. Init also drops the cell, the name and the in-use number and makes the piece
    // opaque.
    room.originY = 300;
    o.alpha = 0.0f;
    o.Init();
    EXPECT_EQ(o.inUse, 0);
    EXPECT_EQ(o.cellA, -1);
    EXPECT_FLOAT_EQ(o.alpha, 1.0f);
    EXPECT_FLOAT_EQ(o.baseY, 300.0f);
    EXPECT_EQ(o.name[0], '\0');
}

TEST_F(LobbyObjectTest, PreviewIsValidOnAFreePlaceOrItsOwnAndPulses)
{
    struct Case {
        int32_t owner;
        int32_t valid;
    };
    CLobbyObject o = Piece(4, 5, 6, true);
    o.SetInUse(7);
    // The piece's in-use number is 7. Owner -1 means the place is free and 7 is the piece itself,
    // so both are valid; 3 is another piece and blocks it.
    for (const Case& c : {Case{-1, 1}, Case{7, 1}, Case{3, 0}}) {
        room.floorOwner = c.owner;
        o.Update();
        EXPECT_EQ(o.preview.valid, c.valid) << c.owner;
        // The room is asked for the anchor and then the turned footprint: type 4 turned is 2 x 3,
        // so the last two numbers are 2 and 3.
        EXPECT_EQ(room.asked, (std::vector<int32_t>{5, 6, 2, 3}));
    }
    // The pulse runs 0..89: 0.4, up to 1.0 half-way and back.
    o.preview.pulse = 89;
    o.Update();
    EXPECT_EQ(o.preview.pulse, 0);
    EXPECT_FLOAT_EQ(o.preview.GetPulseOpacity(), 0.4f);
    o.preview.pulse = 45;
    EXPECT_FLOAT_EQ(o.preview.GetPulseOpacity(), 1.0f);

    // A wall piece asks the wall by its catalogue width; without a slot it has no place.
    CLobbyWallObject w(room);
    EXPECT_EQ(w.preview.kind, 1);
    w.category = 2;
    w.sizeType = 2;
    w.cellA = 9;
    w.SetInUse(2);
    room.wallOwner = 4;
    w.Update();
    EXPECT_EQ(w.preview.valid, 0);
    // The wall is asked with the slot, taken from cellA, and the width of 2; the other two entries
    // stay 0.
    EXPECT_EQ(room.asked, (std::vector<int32_t>{9, 2, 0, 0}));
    room.wallOwner = -1;
    w.Update();
    EXPECT_EQ(w.preview.valid, 1);
    // The wall is still reported free from the step before, so only the slot number, outside 1-16,
    // can make the preview invalid.
    for (int16_t slot : {int16_t(0), int16_t(17), int16_t(63)}) {
        w.cellA = slot;
        w.Update();
        EXPECT_EQ(w.preview.valid, 0) << slot;
        EXPECT_FALSE(w.HasSlot());
    }
    w.Init();
    // Init must not turn a wall piece's preview back into a floor preview.
    EXPECT_EQ(w.preview.kind, 1);
}

TEST(WallSlotOffsets, SixteenSlotsAndNothingOutside)
{
    // The table counts from 0 while a piece's slots count from 1, so slot 1 is entry 0. The two
    // ends mirror each other about the room's middle: x -679 and 679 at the same y.
    EXPECT_EQ(GetWallSlotOffset(0).x, -679);
    EXPECT_EQ(GetWallSlotOffset(0).y, 329);
    EXPECT_EQ(GetWallSlotOffset(7).x, 0);
    EXPECT_EQ(GetWallSlotOffset(15).x, 679);
    EXPECT_EQ(GetWallSlotOffset(15).y, 329);
    // Slots 0 and 17 become -1 and 16 once 1 is taken off, and must give zeros. An x of 0 alone
    // does not mark a bad slot, since entry 7 has it too.
    for (int32_t slot : {-1, 16, 63}) {
        EXPECT_EQ(GetWallSlotOffset(slot).x, 0);
        EXPECT_EQ(GetWallSlotOffset(slot).y, 0);
    }
}

} // namespace
