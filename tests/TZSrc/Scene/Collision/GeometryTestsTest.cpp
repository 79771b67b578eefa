// The geometry tests: overlaps and push-outs, fixed-point roots, rounding and the move
// segment against single mesh triangles.
#include <gtest/gtest.h>

#include <random>

#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"

namespace {

using namespace collision_test;

// The exact root of v x 4096 by bisection over 128-bit squares.
int64_t ReferenceRoot(int64_t v)
{
    // Zero and negative inputs answer 0, which is also what the -5 case below expects of
    // FixedSqrt.
    if (v <= 0)
        return 0;
    // With 4096 as 1.0, the fixed-point root of v is sqrt(v * 4096). The shift can need 75 bits,
    // hence the 128-bit type.
    const unsigned __int128 n = static_cast<unsigned __int128>(v) << 12;
    // The root of a value below 2^75 is below 2^38, so hi starts out of reach. The loop keeps lo *
    // lo <= n throughout.
    uint64_t lo = 0, hi = uint64_t(1) << 38;
    while (lo < hi) {
        // Rounded up: with hi == lo + 1, a midpoint rounded down would equal lo and the loop would
        // never end.
        const uint64_t mid = lo + (hi - lo + 1) / 2;
        if (static_cast<unsigned __int128>(mid) * mid <= n)
            lo = mid;
        else
            hi = mid - 1;
    }
    return int64_t(lo);
}

TEST(FixedSqrt, EqualsTheExactRootTruncatedToAUnit)
{
    const int64_t fixed[] = {0, -5, 1, 2, 3, 4095, 4096, 16384, 9216, 1 << 24, 123456789, INT64_MAX, INT64_MAX - 1,
                             (int64_t(1) << 62) + 12345};
    for (int64_t v : fixed)
        EXPECT_EQ(FixedSqrt(v), ReferenceRoot(v)) << v;
    EXPECT_EQ(FixedSqrt(4096), 4096) << "the root of 1.0 is 1.0";
    EXPECT_EQ(FixedSqrt(4 * 4096), 2 * 4096);
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(28);
    for (int i = 0; i < 20000; ++i) {
        // Shifting by 0 to 62 bits spreads the values over small and large magnitudes. An
        // unshifted draw with its top bit set turns negative and checks the zero answer.
        const int64_t v = int64_t(random() >> (random() % 63));
        ASSERT_EQ(FixedSqrt(v), ReferenceRoot(v)) << v;
    }
}

TEST(FixedScale, CutsTheShiftedProductTo32BitsAndSignExtends)
{
    // Scaling is (in * scale) >> 12: 4096 * 8192 >> 12 = 8192. For 2^40 the result is 2^41, whose
    // low 32 bits are all zero.
    const int64_t in[3] = {4096, -4096, int64_t(1) << 40};
    int64_t out[3];
    FixedScale(out, in, 8192);
    EXPECT_EQ(out[0], 8192);
    EXPECT_EQ(out[1], -8192);
    EXPECT_EQ(out[2], 0) << "2^41 cut to 32 bits";
    const int64_t half[3] = {int64_t(1) << 31, 3, -3};
    FixedScale(out, half, 4096);
    EXPECT_EQ(out[0], INT32_MIN) << "bit 31 set: sign-extended";
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], -3);
}

TEST(Rounding, CutsTowardZeroAtTheDecimalPlace)
{
    struct Case {
        float x, five, four;
    };
    // The fifth decimal tells cutting from rounding: 0.123456 cuts to 0.12345 but would round to
    // 0.12346, ten times the tolerance away. The negative case also rules out rounding down.
    const Case cases[] = {{0.123456f, 0.12345f, 0.1234f}, {-0.123456f, -0.12345f, -0.1234f}, {2.0f, 2.0f, 2.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Round5(c.x), c.five, 1e-6f) << c.x;
        EXPECT_NEAR(Round5Div(c.x), c.five, 1e-6f) << c.x;
        EXPECT_NEAR(Round4(c.x), c.four, 1e-6f) << c.x;
    }
}

TEST(Boxes, TouchingFacesOverlapAndPushesFollowTheMove)
{
    const Vec3 size{2, 2, 2};
    struct Case {
        Vec3 b;
        int32_t overlap;
    };
    // Sizes are full extents, so two boxes of size 2 touch when their centres are 2 apart on an
    // axis; 2.001 already misses.
    const Case cases[] = {{{2, 0, 0}, 1}, {{2.001f, 0, 0}, 0}, {{0, -2, 0}, 1}, {{1, 1, 1}, 1}, {{0, 0, 2.5f}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap({0, 0, 0}, size, c.b, size), c.overlap) << c.b.x << "," << c.b.y << "," << c.b.z;
        const OrientedBox a{{0, 0, 0}, size, {0, 0, 0}}, b{c.b, size, {0, 0, 0}};
        EXPECT_EQ(OrientedBoxesOverlap(a, b), c.overlap) << "unrotated boxes agree";
    }
    Vec3 pushA, pushB{9, 9, 9};
    // The first point is A's new position and the second its previous one, so the move is +2 in x
    // and half of it is 1.
    EXPECT_EQ(BoxesOverlapPush({2, 0, 0}, {0, 0, 0}, size, {1, 0, 1}, size, &pushA, &pushB), 1);
    EXPECT_FLOAT_EQ(pushA.x, -1.0f) << "A moves back half its move";
    // B lies on the +z side of the move: pushed forward and to that side.
    EXPECT_FLOAT_EQ(pushB.x, 1.0f);
    EXPECT_FLOAT_EQ(pushB.z, 1.0f);
    // On a miss the push keeps its old value, and a null second output is accepted.
    Vec3 untouched{7, 7, 7};
    EXPECT_EQ(BoxesOverlapPush({1, 0, 0}, {0, 0, 0}, size, {5, 0, 0}, size, &untouched, nullptr), 0);
    EXPECT_FLOAT_EQ(untouched.x, 7.0f);
}

TEST(Boxes, ARotatedBoxMissesWhereItsAxisAlignedBoundsWouldTouch)
{
    const float quarter = 0.78539816f; // 45 degrees about y
    const OrientedBox a{{0, 0, 0}, {2, 2, 2}, {0, quarter, 0}};
    EXPECT_EQ(OrientedBoxesOverlap(a, {{2.3f, 0, 0}, {2, 2, 2}, {0, 0, 0}}), 1) << "the corner reaches 1.414";
    // Bounds alone would report a hit: 1.414 + 1 exceeds 2.3 on both x and z. Along the diagonal
    // the centres are 3.25 apart, while A reaches 1 and B 1.414, leaving a gap.
    EXPECT_EQ(OrientedBoxesOverlap(a, {{2.3f, 0, 2.3f}, {2, 2, 2}, {0, 0, 0}}), 0)
        << "diagonally the rotated face stays short";
}

TEST(Spheres, PushOutsMoveEachHalfThePenetration)
{
    Vec3 pushA, pushB;
    // The radii add up to 2 and the centres are 1.5 apart, so the penetration is 0.5 and each
    // sphere moves 0.25.
    EXPECT_EQ(SpheresOverlap({0, 0, 0}, 1, {1.5f, 0, 0}, 1, &pushA, &pushB), 1);
    EXPECT_NEAR(pushA.x, -0.25f, 1e-3f);
    EXPECT_NEAR(pushB.x, 0.25f, 1e-3f);
    EXPECT_EQ(pushA.y, 0.0f);
    // Coincident centres count as a miss when pushes are requested, yet as an overlap when both
    // outputs are null.
    EXPECT_EQ(SpheresOverlap({0, 0, 0}, 1, {0, 0, 0}, 1, &pushA, &pushB), 0) << "no direction to push";
    EXPECT_EQ(SpheresOverlap({0, 0, 0}, 1, {0, 0, 0}, 1, nullptr, nullptr), 1);
    EXPECT_EQ(SpheresOverlap({0, 0, 0}, 1, {2.01f, 0, 0}, 1, nullptr, nullptr), 0);
}

TEST(PointInTriangle, InsideOutsideAndOnACorner)
{
    // The winding v0, v1, v2 gives a normal of +y, matching up; the flipped normal below therefore
    // rejects an inside point.
    const Vec3 up{0, 1, 0}, v0{0, 0, 0}, v1{0, 0, 1}, v2{1, 0, 0};
    EXPECT_EQ(PointInTriangle({0.2f, 0, 0.2f}, up, v0, v1, v2), 1);
    EXPECT_EQ(PointInTriangle({0.8f, 0, 0.8f}, up, v0, v1, v2), 0);
    EXPECT_EQ(PointInTriangle({0.2f, 0, 0.2f}, {0, -1, 0}, v0, v1, v2), 0) << "seen from behind";
    EXPECT_EQ(PointInTriangle(v0, up, v0, v1, v2), 0) << "degenerate on a corner";
}

// Gives each case freshly built meshes and a cleared result record. The record is shared state
// that outlives a case, so it is reset before and after; otherwise normals from an earlier hit
// could satisfy a later check.
class MeshTriangle : public ::testing::Test {
protected:
    void SetUp() override
    {
        CollisionMeshSource floor;
        AddFloor(floor, -4, 4, -4, 4, 0);
        // Each floor adds two triangles, so this one's start at index 2.
        AddFloor(floor, -4, 4, -4, 4, 2, 10); // a pass-through floor (result 11, never slides)
        mesh = Build(floor);
        // A wall of attribute 1 facing -x at x = 3.
        CollisionMeshSource w;
        w.vertices = {{3, -4, -4}, {3, 4, -4}, {3, 4, 4}, {3, -4, 4}};
        // This winding makes the normals point to -x; reversing it would turn the front-face hits
        // on the wall into misses.
        w.triangles = {{0, 2, 1}, {0, 3, 2}};
        w.attributes = {1, 1};
        wall = Build(w);
        GetCollisionResultRecord() = CollisionResultRecord{};
    }
    void TearDown() override { GetCollisionResultRecord() = CollisionResultRecord{}; }
    CollisionMesh mesh, wall;
};

TEST_F(MeshTriangle, ADownwardMoveLandsOneFiveHundredTwelfthAboveTheFloor)
{
    Vec3 out{9, 9, 9};
    // The new position comes first and the previous one second: this move falls from y = 1 to y =
    // -1.
    EXPECT_EQ(HitMeshTriangleFront({0.5f, -1, 1.5f}, {0.5f, 1, 1.5f}, mesh, 0, &out, {}), 1);
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, 1.0f / 512.0f);
    EXPECT_FLOAT_EQ(out.z, 1.5f);
    EXPECT_FLOAT_EQ(GetCollisionResultRecord().lastNormal.y, 1.0f);
    EXPECT_FLOAT_EQ(GetCollisionMaxCorner()->x, 4.0f);
    EXPECT_FLOAT_EQ(GetCollisionMaxCorner()->y, 0.0f);
}

TEST_F(MeshTriangle, MovesThatDoNotCrossThePlaneOrFaceAwayMiss)
{
    // The 9s are a marker: they must survive the misses below, since a miss leaves the output
    // alone.
    Vec3 out{9, 9, 9};
    EXPECT_EQ(HitMeshTriangleFront({0.5f, 0.5f, 1.5f}, {0.5f, 1, 1.5f}, mesh, 0, &out, {}), 0) << "same side";
    EXPECT_EQ(HitMeshTriangleFront({0.5f, 1, 1.5f}, {0.5f, -1, 1.5f}, mesh, 0, &out, {}), 0) << "upward: back face";
    EXPECT_EQ(HitMeshTriangleFront({0.5f, 1, 1.5f}, {0.5f, 1, 1.5f}, mesh, 0, &out, {}), 0) << "no move";
    EXPECT_EQ(HitMeshTriangleFront({5.5f, -1, 1.5f}, {5.5f, 1, 1.5f}, mesh, 0, &out, {}), 0) << "beside it";
    EXPECT_FLOAT_EQ(out.x, 9.0f);
    // The offset shifts the triangle: the same move now passes beside it.
    EXPECT_EQ(HitMeshTriangleFront({0.5f, -1, 1.5f}, {0.5f, 1, 1.5f}, mesh, 0, &out, {10, 0, 0}), 0);
}

TEST_F(MeshTriangle, PassThroughFloorsReportWithoutSlidingAndBackFacesRenumber)
{
    Vec3 out{9, 9, 9};
    // The front result is the attribute plus one, here 10 + 1. The same floor crossed upward
    // through its back face answers 13.
    EXPECT_EQ(HitMeshTriangleFront({0.5f, 1, 1.5f}, {0.5f, 3, 1.5f}, mesh, 2, &out, {}), 11);
    EXPECT_FLOAT_EQ(out.y, 1.0f) << "no slide: the new position";
    EXPECT_EQ(HitMeshTriangleBack({0.5f, 3, 1.5f}, {0.5f, 1, 1.5f}, mesh, 2, &out, {}), 13);
    EXPECT_EQ(HitMeshTriangleBack({0.5f, 1, 1.5f}, {0.5f, -1, 1.5f}, mesh, 0, &out, {}), 0) << "attribute 0";
}

TEST_F(MeshTriangle, WallsRecordTheirNormalAndAnswerAHorizontalResponse)
{
    Vec3 out;
    const int32_t k0 = HitMeshTriangleFront({4, 0.5f, -1.5f}, {2, 0.5f, -1.5f}, wall, 0, &out, {});
    const int32_t k1 = HitMeshTriangleFront({4, 0.5f, -1.5f}, {2, 0.5f, -1.5f}, wall, 1, &out, {});
    // The point lies in one of the wall's two triangles and the other answers 0, so the larger
    // result is the hit: attribute 1 plus one.
    EXPECT_EQ(std::max(k0, k1), 2);
    EXPECT_FLOAT_EQ(GetCollisionWallNormal()->x, -1.0f);
    EXPECT_FLOAT_EQ(GetCollisionFloorNormal()->x, -1.0f) << "attribute 1 also records the floor-kind-1 normal";
    EXPECT_NEAR(out.x, 3.0f - 1.0f / 512.0f, 1e-5f) << "held just in front of the wall";
}

} // namespace
