// The stage-mesh queries on small meshes written by the format writer: floors, walls,
// steps, court lines, bounds, the cells searched and the side probes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageMeshQueries.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"

namespace {

using namespace collision_test;
using formats3d_tools::CollisionMeshFile;
using plat::math::Vec3;
namespace hits = stage_hits;

constexpr float kLift = 1.0f / 512.0f;

// A wall (see AddWall) with two loose vertices giving the grid room around it: points are
// clamped into the bounds, and a wall alone has none across it.
void AddRoomyWall(CollisionMeshSource& s, float x, float z0, float z1, float y0, float y1, uint8_t attribute)
{
    AddWall(s, x, z0, z1, y0, y1, attribute);
    s.vertices.push_back({0, -8, -16});
    s.vertices.push_back({15, 16, 15});
}

class StageMeshQueries : public ::testing::Test {
protected:
    void SetUp() override { GetCollisionResultRecord() = CollisionResultRecord{}; }
    void TearDown() override { GetCollisionResultRecord() = CollisionResultRecord{}; }
    const Vec3 zero{};
};

TEST_F(StageMeshQueries, TheSegmentLeavesItsHitPointInMeshSpaceWithoutLift)
{
    CollisionMeshSource floor;
    AddFloor(floor, 0, 32, -32, 0, 0); // world z 0..32
    CollisionMesh mesh = Build(floor);
    Vec3 hit{9, 9, 9};
    uint32_t flags = 0;
    EXPECT_EQ(HitCheckStageSegment({5, -1, 9}, {5, 1, 9}, nullptr, &mesh, &flags, &hit), 1);
    EXPECT_EQ(flags, hits::kBasicFloor);
    EXPECT_FLOAT_EQ(hit.x, 5.0f);
    EXPECT_NEAR(hit.y, kLift, 1e-6f) << "no lift beyond the push-out";
    EXPECT_FLOAT_EQ(hit.z, -9.0f) << "Z stays negated";

    Vec3 untouched{7, 7, 7};
    flags = 0;
    EXPECT_EQ(HitCheckStageSegment({5, 2, 9}, {5, 3, 9}, nullptr, &mesh, &flags, &untouched), 0);
    EXPECT_EQ(flags, 0u);
    EXPECT_FLOAT_EQ(untouched.x, 7.0f);
    EXPECT_EQ(HitCheckStageSegment({5, -1, 9}, {5, 1, 9}, nullptr, nullptr, &flags, &untouched), 0) << "no mesh";
    CollisionMesh empty;
    EXPECT_EQ(HitCheckStageSegment({5, -1, 9}, {5, 1, 9}, nullptr, &empty, &flags, &untouched), 0) << "no vertices";
}

TEST_F(StageMeshQueries, EachSurfaceKindSetsItsOwnBit)
{
    struct Case {
        uint8_t attribute;
        uint32_t bit;
        bool pushed;
    };
    const Case cases[] = {
        {0, hits::kBasicFloor, true},   {5, hits::kSoftFloor, true},   {6, hits::kBoostFloor, true},
        {7, hits::kFloorKind7, true},   {8, hits::kFloorKind8, true},  {9, hits::kFloorKind9, true},
        {10, hits::kCourtZone10, false}, {11, hits::kCourtZone11, false}, {12, hits::kCourtZone12, false},
        {13, hits::kCourtZone13, false},
    };
    for (const Case& c : cases) {
        CollisionMeshSource floor;
        AddFloor(floor, 0, 16, -16, 0, 0, c.attribute);
        CollisionMesh mesh = Build(floor);
        Vec3 result;
        uint32_t flags = 0;
        ASSERT_EQ(HitCheckStageSweep({4, -0.5f, 4}, {4, 0.5f, 4}, &mesh, &result, zero, zero, &flags, false, false,
                                     nullptr),
                  1)
            << "attribute " << int(c.attribute);
        EXPECT_EQ(flags, c.bit) << "attribute " << int(c.attribute);
        if (c.pushed)
            EXPECT_NEAR(result.y, kLift + 0.01f, 1e-4f) << "attribute " << int(c.attribute);
        else
            EXPECT_NEAR(result.y, -0.5f + 0.01f, 1e-4f) << "court lines keep the point, attribute " << int(c.attribute);
        EXPECT_FLOAT_EQ(result.z, 4.0f) << "world Z again";
    }
}

TEST_F(StageMeshQueries, TheSweepCutsItsResultAndLiftsItLessWhenRaised)
{
    CollisionMeshSource floor;
    AddFloor(floor, 0, 16, -16, 0, 0.123456f);
    CollisionMesh mesh = Build(floor);
    Vec3 result;
    uint32_t flags = 0;
    ASSERT_EQ(HitCheckStageSweep({3.123456f, -0.5f, 4.987654f}, {3.123456f, 0.5f, 4.987654f}, &mesh, &result, zero,
                                 zero, &flags, false, false, nullptr),
              1);
    EXPECT_FLOAT_EQ(result.x, std::trunc(3.123456f * 10000.0f) * 0.0001f);
    EXPECT_FLOAT_EQ(result.z, -(std::trunc(-4.987654f * 10000.0f) * 0.0001f)) << "cut towards zero in mesh space";
    const float top = mesh.vertices[0].y + kLift;
    EXPECT_NEAR(result.y, float(std::trunc(top * 100000.0f) / 100000.0) + 0.01f, 1e-6f);

    // Raised: the previous point starts 1 higher (a fall from far above still meets the
    // floor) and the lift is 0.005.
    flags = 0;
    ASSERT_EQ(HitCheckStageSweep({3, -0.5f, 5}, {3, -0.2f, 5}, &mesh, &result, zero, zero, &flags, false, true,
                                 nullptr),
              1);
    EXPECT_NEAR(result.y, float(std::trunc(top * 100000.0f) / 100000.0) + 0.005f, 1e-6f);
}

TEST_F(StageMeshQueries, AWallPushesBackHorizontallyAndKeepsItsNormals)
{
    CollisionMeshSource s;
    AddRoomyWall(s, 5, -16, 0, -4, 12, 1); // world z 0..16
    CollisionMesh mesh = Build(s);
    ASSERT_LT(mesh.normals[0].x, 0.0f) << "the wall faces -X";
    Vec3 result;
    uint32_t flags = 0;
    ASSERT_EQ(HitCheckStageBody({6, 1, 5}, {4, 1, 5}, zero, nullptr, &mesh, &result, zero, zero, &flags, false, nullptr),
              1);
    EXPECT_EQ(flags, hits::kBasicWall);
    EXPECT_NEAR(result.x, 5.0f - kLift, 1e-4f);
    EXPECT_FLOAT_EQ(result.y, 1.0f) << "no lift after a wall";
    EXPECT_FLOAT_EQ(result.z, 5.0f);
    const CollisionResultRecord& record = GetCollisionResultRecord();
    EXPECT_FLOAT_EQ(record.floorNormal.x, mesh.normals[0].x) << "the basic wall's normal is the push record";
    EXPECT_FLOAT_EQ(record.wallNormal.x, mesh.normals[0].x);
    EXPECT_FLOAT_EQ(record.ledgeCorner.y, 0.0f) << "no step, no step-wall record";
}

// The step-wall record is the top of the step the probe met, whatever else it met before or
// after it: a runner pressed onto the ground as it reaches a step meets the floor first when
// the floor comes first in the triangle order, and a climb to an earlier step's top ended
// below this one's edge, into the same wall again.
TEST_F(StageMeshQueries, AStepRecordsItsTopCornerWhateverElseTheProbeMet)
{
    constexpr float kStepTop = 0.4f;
    enum Surface { kStepPair, kFloorPair, kSoftFloorPair }; // two triangles each
    struct Case {
        const char* name;
        std::vector<Surface> order; // the triangle order of the mesh
        Vec3 from, to;
        uint32_t flagsBefore, flagsAfter;
    } const cases[] = {
        {"the step alone", {kStepPair}, {4, 0.2f, 5}, {6, 0.2f, 5}, 0, hits::kStepWall},
        {"a basic wall met earlier in the same probe", {kStepPair}, {4, 0.2f, 5}, {6, 0.2f, 5}, hits::kBasicWall,
         hits::kBasicWall | hits::kStepWall},
        {"pressed onto the floor, the floor first", {kFloorPair, kStepPair}, {4, 0.2f, 5}, {6, -0.1f, 5}, 0,
         hits::kBasicFloor | hits::kStepWall},
        {"pressed onto the floor, the step first", {kStepPair, kFloorPair}, {4, 0.05f, 5}, {6, -0.2f, 5}, 0,
         hits::kBasicFloor | hits::kStepWall},
        {"a floor kind met after the step", {kStepPair, kSoftFloorPair}, {4, 0.05f, 5}, {6, -0.2f, 5}, 0,
         hits::kStepWall | hits::kSoftFloor},
    };
    for (const Case& c : cases) {
        CollisionMeshSource s;
        for (Surface surface : c.order) {
            if (surface == kStepPair)
                AddRoomyWall(s, 5, -16, 0, -0.5f, kStepTop, 3); // reaching under the floor
            else
                AddFloor(s, 0, 16, -16, 0, 0, surface == kFloorPair ? 0 : 5);
        }
        CollisionMesh mesh = Build(s);
        // What an earlier, higher step left behind.
        GetCollisionResultRecord().ledgeCorner = {9, 1.5f, 0};
        Vec3 result;
        uint32_t flags = c.flagsBefore;
        ASSERT_EQ(HitCheckStageBody(c.to, c.from, zero, nullptr, &mesh, &result, zero, zero, &flags, false, nullptr),
                  1)
            << c.name;
        EXPECT_EQ(flags, c.flagsAfter) << c.name;
        EXPECT_NEAR(GetCollisionResultRecord().ledgeCorner.y, kStepTop, 1e-3f) << c.name << ": the step's top";
        EXPECT_FLOAT_EQ(GetCollisionResultRecord().ledgeCorner.x, 5.0f) << c.name;
    }
}

TEST_F(StageMeshQueries, CourtLinesMetFromBehindAreNotReported)
{
    CollisionMeshSource s;
    AddFloor(s, 0, 16, -16, 0, 0, 10);
    CollisionMesh mesh = Build(s);
    Vec3 result;
    uint32_t flags = 0;
    // Rising through the line from below: the back face.
    EXPECT_EQ(HitCheckStageBody({4, 0.5f, 4}, {4, -0.5f, 4}, zero, nullptr, &mesh, &result, zero, zero, &flags, false,
                                nullptr),
              0)
        << "the back-face codes are not reported";
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(HitCheckStageBody({4, -0.5f, 4}, {4, 0.5f, 4}, zero, nullptr, &mesh, &result, zero, zero, &flags, false,
                                nullptr),
              1);
    EXPECT_EQ(flags, hits::kCourtZone10);
    EXPECT_NEAR(result.y, -0.5f + 0.01f, 1e-5f) << "not pushed out of";

    // The one-sided lines report their codes (13 for attribute 12) from the front.
    CollisionMeshSource t;
    AddFloor(t, 0, 16, -16, 0, 0, 12);
    CollisionMesh line12 = Build(t);
    flags = 0;
    EXPECT_EQ(HitCheckStageBody({4, -0.5f, 4}, {4, 0.5f, 4}, zero, nullptr, &line12, &result, zero, zero, &flags, false,
                                nullptr),
              1);
    EXPECT_EQ(flags, hits::kCourtZone12);
}

TEST_F(StageMeshQueries, StrictModeRefusesPointsOutsideTheBoundsAndTheBodyWidensThem)
{
    // The floor reaches x 16, the file's bounds stop at 12: points between are outside.
    CollisionMeshSource s;
    AddFloor(s, 0, 16, -16, 0, 0);
    CollisionMeshFile file = formats3d_tools::LayOutCollisionMesh(s);
    file.boundsMax[0] = 12.0f;
    CollisionMesh mesh = Build(formats3d_tools::WriteCollisionMeshFile(file));
    Vec3 result;
    uint32_t flags = 0;
    EXPECT_EQ(HitCheckStageSweep({12.1f, -0.5f, 3}, {12.1f, 0.5f, 3}, &mesh, &result, zero, zero, &flags, true, false,
                                 nullptr),
              0);
    EXPECT_EQ(HitCheckStageSweep({12.1f, -0.5f, 3}, {12.1f, 0.5f, 3}, &mesh, &result, zero, zero, &flags, false,
                                 false, nullptr),
              1)
        << "non-strict: clamped onto the border";
    EXPECT_FLOAT_EQ(result.x, 12.0f);
    // The body widens strict bounds by 0.2 on every side.
    flags = 0;
    result = {};
    EXPECT_EQ(HitCheckStageBody({12.1f, -0.5f, 3}, {11.9f, 0.5f, 3}, zero, nullptr, &mesh, &result, zero, zero, &flags,
                                true, nullptr),
              1)
        << "within 0.2: clamped and tested";
    EXPECT_FLOAT_EQ(result.x, 12.0f);
    flags = 0;
    EXPECT_EQ(HitCheckStageBody({12.3f, -0.5f, 3}, {11.9f, 0.5f, 3}, zero, nullptr, &mesh, &result, zero, zero, &flags,
                                true, nullptr),
              0);
    EXPECT_EQ(HitCheckStageBody({12.3f, -0.5f, 3}, {11.9f, 0.5f, 3}, zero, nullptr, &mesh, &result, zero, zero, &flags,
                                false, nullptr),
              1)
        << "non-strict: clamped";
    EXPECT_EQ(HitCheckStageBody({4, -0.5f, -0.3f}, {4, 0.5f, 0.1f}, zero, nullptr, &mesh, &result, zero, zero, &flags,
                                true, nullptr),
              0)
        << "world z -0.3 is mesh z 0.3, past max Z' by more than 0.2";
}

TEST_F(StageMeshQueries, OffsetsCarryShiftAndTheExtraOffsetMoveTheSegment)
{
    CollisionMeshSource s;
    AddFloor(s, 0, 16, -16, 0, 0);
    CollisionMesh mesh = Build(s);
    Vec3 result;
    uint32_t flags = 0;
    // Standing on the floor: without offsets the segment never crosses it.
    EXPECT_EQ(HitCheckStageSweep({4, 0.001f, 4}, {4, 0.001f, 4}, &mesh, &result, zero, zero, &flags, false, false,
                                 nullptr),
              0);
    // The item probes start half a unit up and may end lower.
    EXPECT_EQ(HitCheckStageSweep({4, 0.001f, 4}, {4, 0.001f, 4}, &mesh, &result, {0, 0.5f, 0}, {0, -0.02f, 0}, &flags,
                                 false, false, nullptr),
              1);
    // The extra offset counts only in strict mode.
    const Vec3 up{0, 1, 0};
    flags = 0;
    EXPECT_EQ(HitCheckStageSweep({4, -0.1f, 4}, {4, -0.2f, 4}, &mesh, &result, zero, zero, &flags, false, false, &up),
              0);
    EXPECT_EQ(HitCheckStageSweep({4, -0.1f, 4}, {4, -0.2f, 4}, &mesh, &result, zero, zero, &flags, true, false, &up),
              1);
    // The carry shift is taken off the previous point: a body carried down by 1 came from
    // above the floor.
    flags = 0;
    EXPECT_EQ(HitCheckStageBody({4, -0.1f, 4}, {4, -0.2f, 4}, {0, -1, 0}, nullptr, &mesh, &result, zero, zero, &flags,
                                false, nullptr),
              1);
    EXPECT_NEAR(result.y, kLift + 0.01f, 1e-5f);
}

TEST_F(StageMeshQueries, OnlyTheTwoEndCellsAreSearchedEachTriangleOnce)
{
    // Three cells in a row, 16 units each; a floor only in the middle one.
    CollisionMeshSource s;
    AddFloor(s, 16, 32, 0, 16, 0);
    s.vertices.push_back({0, 0, 0});
    s.vertices.push_back({48, 0, 16});
    CollisionMesh mesh = Build(s);
    ASSERT_EQ(mesh.gridWidth, 3);
    Vec3 hit;
    uint32_t flags = 0;
    // From cell 0 to cell 2 straight through the floor's cell, crossing its plane there.
    EXPECT_EQ(HitCheckStageSegment({40, -1, -8}, {8, 1, -8}, nullptr, &mesh, &flags, &hit), 0)
        << "the crossed cell is not searched";
    // Within one cell: one visit, two candidates.
    EXPECT_EQ(CollectTriangles({20, 1, 8}, {22, -1, 8}, mesh), 2);
    EXPECT_EQ(HitCheckStageSegment({22, -1, -8}, {20, 1, -8}, nullptr, &mesh, &flags, &hit), 1);
}

TEST_F(StageMeshQueries, PointsOnTheMaximumBoundStayInTheGridWhenItsSizeIsAMultipleOfFour)
{
    // Four by four cells: the cell arrays have no spare room past the last row and column.
    CollisionMeshSource s;
    AddFloor(s, 48, 64, 48, 64, 0);
    s.vertices.push_back({0, 0, 0});
    CollisionMesh mesh = Build(s);
    ASSERT_EQ(mesh.gridWidth, 4);
    ASSERT_EQ(mesh.gridHeight, 4);
    ASSERT_EQ(mesh.cellCounts.size(), 16u);
    Vec3 hit;
    uint32_t flags = 0;
    // Mesh (64, 64) is the maximum corner: it falls in the last cell, not one past it.
    EXPECT_EQ(CollectTriangles({64, 0, 64}, {64, 0, 64}, mesh), 2);
    // World z -64 is mesh z 64.
    EXPECT_EQ(HitCheckStageSegment({62, -1, -60}, {64, 1, -64}, nullptr, &mesh, &flags, &hit), 1)
        << "the last cell's floor is found";
    EXPECT_EQ(mesh.visited.size(), size_t(mesh.triangleCount)) << "one mark per triangle";
}

TEST_F(StageMeshQueries, SideProbesCatchAThinGapAndRemoveTheirOffset)
{
    // The centre line meets the wall exactly on the diagonal both triangles share.
    CollisionMeshSource s;
    AddRoomyWall(s, 5, 0, 8, 0, 8, 1);
    CollisionMesh mesh = Build(s);
    Vec3 result;
    uint32_t flags = 0;
    const Vec3 position{6, 2, -2}, previous{4, 2, -2};
    ASSERT_EQ(HitCheckStageBody(position, previous, zero, nullptr, &mesh, &result, zero, zero, &flags, false, nullptr),
              0)
        << "the centre slips through the seam";
    StageProbe probes[3];
    MakeStageProbes(0.0f, zero, zero, 0.0f, probes);
    EXPECT_FLOAT_EQ(probes[1].positionOffset.x, 0.005f);
    EXPECT_FLOAT_EQ(probes[2].positionOffset.x, -0.005f);
    EXPECT_FLOAT_EQ(probes[2].positionOffset.z, 0.0f) << "the right probe leaves the position's Z";
    EXPECT_FLOAT_EQ(probes[2].previousOffset.z, 0.005f);
    const int32_t which = RunStageProbes(probes, &result, [&](const Vec3& prevOffset, const Vec3& posOffset, Vec3* out) {
        return HitCheckStageBody(position, previous, zero, nullptr, &mesh, out, prevOffset, posOffset, &flags, false,
                                 nullptr);
    });
    EXPECT_EQ(which, 2) << "the left probe";
    EXPECT_EQ(flags, hits::kBasicWall);
    EXPECT_NEAR(result.x, 5.0f - kLift - 0.005f, 1e-4f) << "the side offset comes off again";
    EXPECT_NEAR(result.z, -2.0f, 1e-5f);

    // At heading 90 degrees the left probe's offset is 0.005 (sin) + 0 (cos) on both axes.
    MakeStageProbes(3.1415927f / 2.0f, zero, zero, 0.02f, probes);
    EXPECT_NEAR(probes[1].previousOffset.x, 0.005f, 1e-7f);
    EXPECT_NEAR(probes[2].previousOffset.x, 0.005f, 1e-7f);
    EXPECT_NEAR(probes[2].previousOffset.z, -0.005f, 1e-7f);
    EXPECT_FLOAT_EQ(probes[1].positionOffset.y, 0.02f) << "the pass lift";
}

} // namespace
