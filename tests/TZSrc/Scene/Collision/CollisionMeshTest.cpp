// Collision mesh files from the writer: what a build keeps, the grid it sizes, every
// truncation and bad field refused, and the stage segment test over the grid.
#include <gtest/gtest.h>

#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "platform/ByteReader.h"
#include "support/Corruption.h"

namespace {

using namespace collision_test;
using formats3d_tools::CollisionMeshFile;

// The floor spans x -1..1 and z 0..2 at height 1 with attribute 7, so each asserted value traces
// back to one argument.
TEST(CollisionMesh, AFloorReadsBackExactlyInFixedPoint)
{
    CollisionMeshSource floor;
    AddFloor(floor, -1, 1, 0, 2, 1, 7);
    const std::vector<uint8_t> bytes = formats3d_tools::WriteCollisionMesh(floor);
    // The file keeps coordinates as integers with 4096 to the unit, so a minimum x of -1 reads as
    // -4096 at byte 12 of the header.
    EXPECT_EQ(plat::bytes::I32(bytes.data() + 12), -4096) << "min x stored as fixed";
    const CollisionMesh mesh = Build(bytes);
    ASSERT_EQ(mesh.triangleCount, 2);
    EXPECT_EQ(mesh.vertices[2].x, 1.0f);
    EXPECT_EQ(mesh.vertices[2].y, 1.0f) << "a stored 4096 is exactly 1.0";
    EXPECT_EQ(mesh.normals[0].y, 1.0f);
    EXPECT_EQ(mesh.attributes[1], 7);
    EXPECT_EQ(mesh.gridWidth, 1);
    EXPECT_EQ(mesh.gridHeight, 1);
    EXPECT_EQ(mesh.indexTotal, 2);
    EXPECT_EQ(mesh.visited.size(), 2u);
    // The mesh keeps the address of the caller's buffer here, which is why the bytes sit in a
    // named vector that lives as long as the checks.
    EXPECT_EQ(mesh.source, bytes.data());
}

TEST(CollisionMesh, AThreeByThreeGridAllocatesFourByFourAndStartsAtPrefixSums)
{
    CollisionMeshSource source;
    // Each tile is inset one unit from its 16-unit cell, for example x 17..31 in the middle
    // column, so its two triangles are listed in one cell and no neighbour shares them.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            AddFloor(source, float(x * 16 + 1), float(x * 16 + 15), float(z * 16 + 1), float(z * 16 + 15), 0);
    // No triangle uses these two vertices. They only widen the bounds to 0..48, since the inset
    // tiles alone would span 1..47.
    source.vertices.push_back({0, 0, 0});
    source.vertices.push_back({48, 0, 48}); // bounds of exactly three cells each way
    const CollisionMesh mesh = Build(source);
    ASSERT_EQ(mesh.gridWidth, 3);
    ASSERT_EQ(mesh.gridHeight, 3);
    EXPECT_EQ(mesh.cellCounts.size(), 16u);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(mesh.cellCounts[size_t(c)], 2) << c;
        // A cell's start is the sum of the counts before it: four cells of two entries precede
        // cell 4, so it starts at 8.
        EXPECT_EQ(mesh.cellStarts[size_t(c)], 2 * c) << c;
    }
    for (int c = 9; c < 16; ++c)
        EXPECT_EQ(mesh.cellCounts[size_t(c)], 0) << "unused tail " << c;
}

TEST(CollisionMesh, EveryTruncationAndBadFieldIsRefused)
{
    CollisionMeshSource floor;
    AddFloor(floor, 0, 20, 0, 20, 0); // a 2 x 2 grid: some triangles in several cells
    const std::vector<uint8_t> good = formats3d_tools::WriteCollisionMesh(floor);
    // The callback reports whether the build succeeded. It also checks that a refused build leaves
    // the mesh empty, not half filled.
    test_support::ExpectEveryTruncationRefused(good, [](const uint8_t* data, size_t size) {
        CollisionMesh mesh;
        std::string why;
        const bool built = BuildCollisionMesh(data, size, &mesh, &why);
        if (!built) {
            EXPECT_EQ(mesh.triangleCount, 0) << size;
            EXPECT_TRUE(mesh.vertices.empty()) << size;
        }
        return built;
    });

    struct Case {
        const char* what;
        void (*spoil)(CollisionMeshFile&);
    };
    // Each case spoils one field of an otherwise good file. The floor has four vertices, so index
    // 4 is the first one out of range, and cell 3 exists because the grid is 2 x 2.
    const Case cases[] = {
        {"vertex index past the vertices", [](CollisionMeshFile& f) { f.triangles[1][2] = 4; }},
        {"negative vertex index", [](CollisionMeshFile& f) { f.triangles[0][0] = -1; }},
        {"fewer normals than triangles", [](CollisionMeshFile& f) { f.normals.pop_back(); }},
        {"negative cell count", [](CollisionMeshFile& f) { f.cellCounts[0] = -1; }},
        {"cell counts past the data", [](CollisionMeshFile& f) { f.cellCounts[3] = 0x40000000; }},
        {"grid past the data", [](CollisionMeshFile& f) { f.gridHeight = 0x7fffffff; }},
        {"negative grid", [](CollisionMeshFile& f) { f.gridWidth = -2; }},
    };
    for (const Case& c : cases) {
        // A fresh layout for each case keeps one spoiled field from carrying over into the next.
        CollisionMeshFile file = formats3d_tools::LayOutCollisionMesh(floor);
        c.spoil(file);
        const std::vector<uint8_t> bytes = formats3d_tools::WriteCollisionMeshFile(file);
        CollisionMesh mesh;
        std::string why;
        EXPECT_FALSE(BuildCollisionMesh(bytes.data(), bytes.size(), &mesh, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Counts in the header that pass the end.
    std::vector<uint8_t> bytes = good;
    plat::bytes::Put32(bytes.data(), 0x7fffffff);
    CollisionMesh mesh;
    // The reason pointer is optional: a refusal with null passed for it must still return false.
    EXPECT_FALSE(BuildCollisionMesh(bytes.data(), bytes.size(), &mesh, nullptr));
    EXPECT_FALSE(BuildCollisionMesh(nullptr, 100, &mesh, nullptr));
}

// The result record is shared state that outlives a single test, so it is reset on both sides:
// before, against leftovers from earlier tests, and after, so that none remain for later ones.
class SegmentTest : public ::testing::Test {
protected:
    void SetUp() override { GetCollisionResultRecord() = CollisionResultRecord{}; }
    void TearDown() override { GetCollisionResultRecord() = CollisionResultRecord{}; }
};

TEST_F(SegmentTest, AFallOntoTheFloorLandsJustAboveItInWorldSpace)
{
    CollisionMeshSource floor;
    AddFloor(floor, 0, 32, -32, 0, 0); // mesh z -32..0 is world z 0..32
    CollisionMesh mesh = Build(floor);
    plat::math::Vec3 out{9, 9, 9};
    uint32_t flags = 0;
    // World z 9 becomes mesh z -9, inside the floor's -32..0, and the move from y 1 to -1 crosses
    // the floor at 0.
    EXPECT_EQ(TestSegment({5, 1, 9}, {5, -1, 9}, mesh, &out, &flags, 0), 1);
    EXPECT_EQ(flags, 0x1u);
    EXPECT_FLOAT_EQ(out.x, 5.0f);
    EXPECT_NEAR(out.y, 1.0f / 512.0f + 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(out.z, 9.0f) << "z negated back";

    // Missing the mesh entirely: nothing hit.
    flags = 0;
    // This move ends at y 2, still above the floor. The flags were cleared first because the hit
    // before it had set a bit.
    EXPECT_EQ(TestSegment({5, 3, 9}, {5, 2, 9}, mesh, &out, &flags, 0), 0);
    EXPECT_EQ(flags, 0u);
}

TEST_F(SegmentTest, TheSecondCandidateIsTestedAgainstTheShortenedSegment)
{
    CollisionMeshSource floors;
    // The order matters. The first hit shortens the move to end just above -0.5, which still
    // crosses the floor at 0. With the upper floor first, the shortened move would never reach the
    // lower one, and the second test would go unproved.
    AddFloor(floors, 0, 8, -8, 0, -0.5f); // the lower floor comes first in the cell
    AddFloor(floors, 0, 8, -8, 0, 0.0f);
    CollisionMesh mesh = Build(floors);
    plat::math::Vec3 out;
    uint32_t flags = 0;
    EXPECT_EQ(TestSegment({3, 1, 4}, {3, -1, 4}, mesh, &out, &flags, 0), 1);
    EXPECT_NEAR(out.y, 1.0f / 512.0f + 0.01f, 1e-5f) << "the upper floor stops the shortened move";
}

TEST_F(SegmentTest, PointsOnOrPastTheMaximumBoundUseTheLastCell)
{
    CollisionMeshSource source;
    AddFloor(source, 16, 32, 0, 16, 0); // only in cell 1 of a 2 x 1 grid
    // The unused vertex pulls the minimum x down to 0. Without it the bounds would start at 16 and
    // the grid would be one cell wide.
    source.vertices.push_back({0, 0, 0});
    CollisionMesh mesh = Build(source);
    ASSERT_EQ(mesh.gridWidth, 2);
    // 32 / 16 gives column 2, one past the last, so the lookup has to fall back to column 1.
    // CollectTriangles takes mesh coordinates, so z is positive here.
    EXPECT_EQ(CollectTriangles({32, 0, 8}, {32, 0, 8}, mesh), 2) << "max x falls into cell W - 1";
    EXPECT_EQ(CollectTriangles({0, 0, 16}, {31, 0, 8}, mesh), 2) << "max z too; each triangle once";
    EXPECT_EQ(CollectTriangles({1, 0, 1}, {2, 0, 2}, mesh), 0) << "one cell searched, it is empty";

    // Bounds short of the floor's edge: a point far outside is clamped onto them.
    CollisionMeshFile file = formats3d_tools::LayOutCollisionMesh(source);
    // Only the bound changes after the layout, so the grid stays 2 x 1 and the floor still reaches
    // x 32. A point at x 100 is moved to 30, which lies in column 1.
    file.boundsMax[0] = 30.0f;
    CollisionMesh narrow = Build(formats3d_tools::WriteCollisionMeshFile(file));
    plat::math::Vec3 out;
    uint32_t flags = 0;
    EXPECT_EQ(TestSegment({100, 1, -8}, {100, -1, -8}, narrow, &out, &flags, 0), 1) << "clamped to the border";
    EXPECT_FLOAT_EQ(out.x, 30.0f);
}

TEST_F(SegmentTest, CellEntriesNeedNotCoverEveryTriangle)
{
    // Two triangles, the cell lists only the second: the marks still cover triangle 1.
    CollisionMeshSource source;
    AddFloor(source, 0, 8, 0, 8, 0);
    CollisionMeshFile file = formats3d_tools::LayOutCollisionMesh(source);
    // The count and the list are replaced together so that they still agree: one cell with one
    // entry, naming triangle 1.
    file.cellCounts = {1};
    file.cellTriangles = {1};
    CollisionMesh mesh = Build(formats3d_tools::WriteCollisionMeshFile(file));
    ASSERT_EQ(mesh.indexTotal, 1);
    // The marks are indexed by triangle number, not by cell entry. Sized from the single entry,
    // they would have no slot for triangle 1.
    EXPECT_EQ(mesh.visited.size(), 2u);
    EXPECT_EQ(CollectTriangles({6, 0, 2}, {6, 0, 2}, mesh), 1);
    EXPECT_EQ(mesh.candidates[0], 1);
}

TEST_F(SegmentTest, WithoutAGridNothingIsTestedAndTheOutPositionStays)
{
    CollisionMesh empty;
    plat::math::Vec3 out{9, 9, 9};
    // The flags and the position start with recognisable values, so a call that cleared or
    // overwrote either would show.
    uint32_t flags = 0x100;
    EXPECT_EQ(TestSegment({0, 1, 0}, {0, -1, 0}, empty, &out, &flags, 1), 0);
    EXPECT_EQ(out.x, 9.0f);
    EXPECT_EQ(flags, 0x100u);
}

TEST_F(SegmentTest, AWallHitKeepsItsHeightAndCopiesNoLedge)
{
    CollisionMeshSource w;
    // The last two vertices stretch the x bounds to 0..8. The wall alone has no thickness in x, so
    // both ends of the move would be clamped onto x 3.
    w.vertices = {{3, -4, -4}, {3, 4, -4}, {3, 4, 4}, {3, -4, 4}, {0, 0, 0}, {8, 0, 0}}; // room on both sides
    // Both triangles are wound so that the cross product of their edges points to -x, the side the
    // move starts from.
    w.triangles = {{0, 2, 1}, {0, 3, 2}};
    w.attributes = {1, 1};
    CollisionMesh mesh = Build(w);
    plat::math::Vec3 out;
    uint32_t flags = 0;
    EXPECT_EQ(TestSegment({2, 0.5f, 1.5f}, {4, 0.5f, 1.5f}, mesh, &out, &flags, 0), 1);
    EXPECT_EQ(flags, 0x2u);
    EXPECT_NEAR(out.y, 0.5f, 1e-6f) << "no lift for a wall without raise";
    // The move stops 1/512 short of the wall on the side it came from, the same gap a floor hit
    // leaves before its extra 0.01 of lift.
    EXPECT_NEAR(out.x, 3.0f - 1.0f / 512.0f, 1e-5f);
}

} // namespace
