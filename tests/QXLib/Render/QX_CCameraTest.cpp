/*
 * Checks the camera's starting values and its direction and plane maths, calling the base methods
 * directly on a small concrete subclass. Each test builds its own camera, sets public fields,
 * calls one method and compares floats.
 */
#include "QXLib/Render/QX_CCamera.h"

#include <gtest/gtest.h>

namespace {

struct Camera : QX_CCamera {
    int Update() override { return 1; }
};

TEST(QX_CCamera, StartsWithTheListedDefaults)
{
    Camera c;
    EXPECT_EQ(c.up[1], 1.0f);
    EXPECT_EQ(c.target[2], 1.0f);
    EXPECT_EQ(c.storedUp[1], 1.0f);
    EXPECT_EQ(c.storedTarget[2], 1.0f);
    EXPECT_FLOAT_EQ(c.fovY, 0.7853982f);
    EXPECT_FLOAT_EQ(c.nearZ, 0.1f);
    EXPECT_FLOAT_EQ(c.farZ, 50000.0f);
    EXPECT_EQ(c.aspect, 0.0f);
    EXPECT_EQ(c.orthoBlend, 0.0f);
    EXPECT_EQ(c.viewWidth, 1920.0f);
    EXPECT_EQ(c.viewHeight, 1080.0f);
}

TEST(QX_CCamera, DirectionIsNormalised)
{
    Camera c;
    c.target[2] = 10.0f;
    float d[3];
    c.GetDirection(d);
    EXPECT_FLOAT_EQ(d[0], 0.0f);
    EXPECT_FLOAT_EQ(d[2], 1.0f);
    // The offset from eye (3, 0, 0) to target (0, 4, 0) is (-3, 4, 0), of length 5, hence -0.6 and
    // 0.8.
    c.eye[0] = 3;
    c.target[0] = 0;
    c.target[1] = 4;
    c.target[2] = 0;
    c.GetDirection(d);
    EXPECT_FLOAT_EQ(d[0], -0.6f);
    EXPECT_FLOAT_EQ(d[1], 0.8f);
}

TEST(QX_CCamera, FrustumPlanesPointOutwardsWithZeroD)
{
    Camera c;
    c.fovY = 1.5707964f;   // 90 degrees
    // The aspect starts at 0, so it must be set before the planes are computed.
    c.aspect = 1.0f;
    c.farZ = 100.0f;
    c.UpdateFrustumPlanes();
    const float h = 0.70710677f;
    const float expected[4][3] = {{-h, 0, -h}, {h, 0, -h}, {0, h, -h}, {0, -h, -h}};
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.planes[p][i], expected[p][i], 1e-6) << "plane " << p;
        EXPECT_EQ(c.planes[p][3], 0.0f);
    }
    // A point on the view axis is inside all four; one far to the left is outside the left plane.
    const float inside[3] = {0, 0, 10}, left[3] = {-50, 0, 10};
    for (auto& pl : c.planes)
        EXPECT_LE(pl[0] * inside[0] + pl[1] * inside[1] + pl[2] * inside[2], 0.0f);
    // 50h - 10h is about 28.3, and a positive result means outside.
    EXPECT_GT(c.planes[0][0] * left[0] + c.planes[0][2] * left[2], 0.0f);
}

TEST(QX_CCamera, PlaneFromPointsHasTheOriginOnIt)
{
    // All three points have z = 5, so the normal is (0, 0, 1) and d is -5.
    const float o[3] = {0, 0, 5}, a[3] = {1, 0, 5}, b[3] = {0, 1, 5};
    float p[4];
    QX_CCamera::PlaneFromPoints(o, a, b, p);
    EXPECT_FLOAT_EQ(p[2], 1.0f);
    EXPECT_FLOAT_EQ(p[3], -5.0f);
}

} // namespace
