// plat::math against values worked out by hand in the row-vector, left-handed convention.
#include "platform/Math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat::math;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-5f;

void ExpectVec(const Vec3& v, float x, float y, float z, float eps = kEps)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

void ExpectMatrix(const Matrix& a, const Matrix& b, float eps = kEps)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << "at " << r << "," << c;
}

Matrix Rows(std::initializer_list<float> v)
{
    Matrix m;
    auto it = v.begin();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = *it++;
    return m;
}

TEST(Math, ProductAppliesTheLeftMatrixFirst)
{
    // (1, 0, 0) moved by (1, 2, 3) is (2, 2, 3); then scaled by 2: (4, 4, 6).
    const Matrix m = Translation(1, 2, 3) * Scaling(2, 2, 2);
    ExpectVec(TransformCoord(Vec3{1, 0, 0}, m), 4, 4, 6);
    // The other order scales first: (2, 0, 0) + (1, 2, 3).
    ExpectVec(TransformCoord(Vec3{1, 0, 0}, Scaling(2, 2, 2) * Translation(1, 2, 3)), 3, 2, 3);
    // Translation lives in the fourth row.
    EXPECT_EQ(Translation(1, 2, 3).m[3][2], 3.0f);
}

TEST(Math, RotationsTurnLeftHanded)
{
    struct Case {
        Matrix m;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {RotationX(kPi / 2), {0, 1, 0}, {0, 0, 1}},
        {RotationY(kPi / 2), {1, 0, 0}, {0, 0, -1}},
        {RotationZ(kPi / 2), {1, 0, 0}, {0, 1, 0}},
        {RotationAxis({0, 2, 0}, kPi / 2), {1, 0, 0}, {0, 0, -1}},   // the axis need not be unit length
        {RotationAxis({1, 1, 1}, 2 * kPi / 3), {1, 0, 0}, {0, 1, 0}}, // a third of a turn about the diagonal
        {RotationYawPitchRoll(kPi / 2, 0, 0), {1, 0, 0}, {0, 0, -1}},
        {RotationAxis({0, 0, 0}, 1.0f), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
        ExpectVec(TransformNormal(c.in, c.m), c.out.x, c.out.y, c.out.z);
}

TEST(Math, YawPitchRollIsRollThenPitchThenYaw)
{
    const float yaw = 0.3f, pitch = -0.7f, roll = 1.1f;
    ExpectMatrix(RotationYawPitchRoll(yaw, pitch, roll), RotationZ(roll) * RotationX(pitch) * RotationY(yaw));
}

TEST(Math, InverseAndDeterminant)
{
    const Matrix m = Scaling(2, 4, 8) * Translation(1, 2, 3);
    Matrix inv;
    float det = 0;
    ASSERT_TRUE(Inverse(m, inv, &det));
    EXPECT_FLOAT_EQ(det, 64.0f);
    ExpectMatrix(inv, Translation(-1, -2, -3) * Scaling(0.5f, 0.25f, 0.125f));
    ExpectMatrix(m * inv, Identity());

    // A general matrix: rotation, scale and translation mixed.
    const Matrix g = RotationAxis({1, 2, 3}, 0.8f) * Scaling(1, 3, 0.5f) * Translation(-4, 5, 6);
    ASSERT_TRUE(Inverse(g, inv, &det));
    EXPECT_NEAR(det, 1.5f, 1e-5f);
    ExpectMatrix(inv * g, Identity(), 1e-5f);

    EXPECT_FLOAT_EQ(Determinant(Rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1})), 24.0f);
    EXPECT_FLOAT_EQ(Determinant(Rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})), -1.0f);

    // Singular: no inverse, output untouched, determinant reported.
    Matrix untouched = Translation(9, 9, 9);
    EXPECT_FALSE(Inverse(Scaling(1, 0, 1), untouched, &det));
    EXPECT_EQ(det, 0.0f);
    ExpectMatrix(untouched, Translation(9, 9, 9));
}

TEST(Math, TransformsWithAndWithoutDivision)
{
    const Matrix m = Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 5, 6, 7, 0});   // w = z
    const Vec4 full = Transform(Vec3{1, 2, 4}, m);
    EXPECT_FLOAT_EQ(full.x, 6);
    EXPECT_FLOAT_EQ(full.y, 8);
    EXPECT_FLOAT_EQ(full.z, 11);
    EXPECT_FLOAT_EQ(full.w, 4);
    ExpectVec(TransformCoord(Vec3{1, 2, 4}, m), 1.5f, 2.0f, 2.75f);
    ExpectVec(TransformNormal(Vec3{1, 2, 4}, m), 1, 2, 4);   // no translation
    ExpectVec(TransformCoord(Vec3{1, 2, 0}, m), 0, 0, 0);    // w = 0
    const Vec4 v4 = Transform(Vec4{1, 1, 1, 0}, Translation(3, 3, 3));
    EXPECT_FLOAT_EQ(v4.x, 1);
    EXPECT_FLOAT_EQ(v4.w, 0);
    const Vec2 v2 = TransformCoord(Vec2{1, 2}, Translation(1, 1, 0) * Scaling(2, 2, 1));
    EXPECT_FLOAT_EQ(v2.x, 4);
    EXPECT_FLOAT_EQ(v2.y, 6);
}

TEST(Math, LookAtPutsTheTargetOnPositiveZ)
{
    const Matrix v = LookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    ExpectMatrix(v, Translation(0, 0, 5));
    // From +x looking at the origin: world +z is the view's right, world -x its depth.
    const Matrix side = LookAtLH({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    ExpectVec(TransformCoord(Vec3{0, 0, 1}, side), 1, 0, 5);
    ExpectVec(TransformCoord(Vec3{0, 1, 0}, side), 0, 1, 5);
    ExpectVec(TransformCoord(Vec3{0, 0, 0}, side), 0, 0, 5);
}

TEST(Math, PerspectiveMapsNearAndFarToZeroAndOne)
{
    const Matrix p = PerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 101.0f);
    EXPECT_NEAR(p.m[0][0], 1.0f, kEps);
    EXPECT_NEAR(p.m[2][2], 1.01f, kEps);
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_NEAR(p.m[3][2], -1.01f, kEps);
    EXPECT_EQ(p.m[3][3], 0.0f);
    ExpectVec(TransformCoord(Vec3{0, 0, 1}, p), 0, 0, 0);
    ExpectVec(TransformCoord(Vec3{0, 0, 101}, p), 0, 0, 1);
    ExpectVec(TransformCoord(Vec3{2, -2, 2}, p), 1, -1, 0.505f);   // on the frustum's edge
    // Aspect 2 halves the x scale.
    EXPECT_NEAR(PerspectiveFovLH(kPi / 2, 2.0f, 1.0f, 10.0f).m[0][0], 0.5f, kEps);
}

TEST(Math, OrthographicProjections)
{
    // The camera's orthographic matrix: a 19.2 x 10.8 view, depth 0.1 .. 50000.
    const Matrix o = OrthoLH(19.2f, 10.8f, 0.1f, 50000.0f);
    EXPECT_NEAR(o.m[0][0], 2.0f / 19.2f, 1e-6f);
    EXPECT_NEAR(o.m[1][1], 2.0f / 10.8f, 1e-6f);
    EXPECT_NEAR(o.m[2][2], 1.0f / 49999.9f, 1e-9f);
    EXPECT_NEAR(o.m[3][2], 0.1f / (0.1f - 50000.0f), 1e-9f);
    EXPECT_EQ(o.m[3][3], 1.0f);
    ExpectVec(TransformCoord(Vec3{9.6f, -5.4f, 0.1f}, o), 1, -1, 0);
    // A pixel grid with y down: (0, 0) is the top-left corner of clip space.
    const Matrix screen = OrthoOffCenterLH(0, 1920, 1080, 0, 0, 1);
    ExpectVec(TransformCoord(Vec3{0, 0, 0}, screen), -1, 1, 0);
    ExpectVec(TransformCoord(Vec3{1920, 1080, 1}, screen), 1, -1, 1);
    ExpectVec(TransformCoord(Vec3{960, 540, 0.5f}, screen), 0, 0, 0.5f);
}

TEST(Math, QuaternionsMatchTheirMatrices)
{
    const float h = std::sqrt(0.5f);
    const Quat qy = QuatRotationAxis({0, 1, 0}, kPi / 2);
    EXPECT_NEAR(qy.y, h, kEps);
    EXPECT_NEAR(qy.w, h, kEps);
    ExpectMatrix(RotationQuaternion(qy), RotationY(kPi / 2));

    const Quat back = QuatRotationMatrix(RotationY(kPi / 2));
    EXPECT_NEAR(std::fabs(Dot(back, qy)), 1.0f, kEps);
    // The other branches of the matrix-to-quaternion conversion (trace not positive).
    for (const Matrix& m : {RotationX(kPi), RotationY(kPi), RotationZ(kPi), RotationAxis({1, 2, 3}, 2.5f)})
        ExpectMatrix(RotationQuaternion(QuatRotationMatrix(m)), m);

    // Multiply(a, b) rotates by a, then by b, as the matrix product does.
    const Quat qx = QuatRotationAxis({1, 0, 0}, kPi / 2);
    ExpectMatrix(RotationQuaternion(Multiply(qx, qy)), RotationQuaternion(qx) * RotationQuaternion(qy));

    const Quat ypr = QuatRotationYawPitchRoll(0.3f, -0.7f, 1.1f);
    ExpectMatrix(RotationQuaternion(ypr), RotationYawPitchRoll(0.3f, -0.7f, 1.1f));

    const Quat n = Normalize(Quat{0, 3, 0, 4});
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    const Quat c = Conjugate(qy);
    EXPECT_FLOAT_EQ(c.y, -qy.y);
}

TEST(Math, SlerpTakesTheShorterArc)
{
    const Quat a = QuatIdentity();
    const Quat b = QuatRotationAxis({0, 1, 0}, kPi / 2);
    const Quat mid = Slerp(a, b, 0.5f);
    const Quat expected = QuatRotationAxis({0, 1, 0}, kPi / 4);
    EXPECT_NEAR(mid.y, expected.y, kEps);
    EXPECT_NEAR(mid.w, expected.w, kEps);
    // -b is the same rotation; the result is the same quarter-way rotation.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    const Quat q = Slerp(a, negB, 0.5f);
    EXPECT_NEAR(std::fabs(Dot(q, expected)), 1.0f, kEps);
    // Ends and nearly equal inputs.
    const Quat end = Slerp(a, b, 1.0f);
    EXPECT_NEAR(end.y, b.y, kEps);
    const Quat near = Slerp(b, b, 0.3f);
    EXPECT_NEAR(near.y, b.y, kEps);
    EXPECT_NEAR(near.w, b.w, kEps);
}

TEST(Math, PlanesFromPointsAndNormalisation)
{
    // The left side plane of a 90-degree, aspect-1 frustum with far distance 10, from the
    // eye and two far corners: its normal points out of the frustum.
    const Plane left = PlaneFromPoints({0, 0, 0}, {-10, -10, 10}, {-10, 10, 10});
    EXPECT_NEAR(left.a, -0.7071068f, kEps);
    EXPECT_NEAR(left.b, 0.0f, kEps);
    EXPECT_NEAR(left.c, -0.7071068f, kEps);
    EXPECT_NEAR(left.d, 0.0f, kEps);
    EXPECT_LT(PlaneDotCoord(left, {0, 0, 5}), 0.0f);    // inside
    EXPECT_GT(PlaneDotCoord(left, {-9, 0, 5}), 0.0f);   // outside

    const Plane p = PlaneFromPoints({0, 0, 3}, {1, 0, 3}, {0, 1, 3});
    EXPECT_NEAR(p.c, 1.0f, kEps);
    EXPECT_NEAR(p.d, -3.0f, kEps);
    const Plane n = PlaneNormalize({0, 0, 2, 4});
    EXPECT_FLOAT_EQ(n.c, 1.0f);
    EXPECT_FLOAT_EQ(n.d, 2.0f);
    EXPECT_FLOAT_EQ(PlaneDotNormal({1, 2, 3, 9}, {1, 1, 1}), 6.0f);
    const Plane pn = PlaneFromPointNormal({0, 2, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(PlaneDotCoord(pn, {5, 3, 5}), 1.0f);
}

TEST(Math, VectorHelpers)
{
    ExpectVec(Cross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
    ExpectVec(Normalize(Vec3{0, 3, 4}), 0, 0.6f, 0.8f);
    ExpectVec(Normalize(Vec3{0, 0, 0}), 0, 0, 0);
    EXPECT_FLOAT_EQ(Length(Vec3{2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(Length(Vec2{3, 4}), 5.0f);
    ExpectVec(Lerp({0, 0, 0}, {2, 4, 6}, 0.25f), 0.5f, 1, 1.5f);
    EXPECT_TRUE(IsIdentity(Identity()));
    EXPECT_FALSE(IsIdentity(Translation(0, 0, 1)));
    const Matrix t = Transpose(Translation(1, 2, 3));
    EXPECT_EQ(t.m[0][3], 1.0f);
    EXPECT_EQ(t.m[2][3], 3.0f);
}

} // namespace
