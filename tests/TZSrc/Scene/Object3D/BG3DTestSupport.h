#pragma once
// The made-up background of the test content set (content/test/src/bg/bgtest.json), built
// by the content tools as the game's content set builds it.
#include <gtest/gtest.h>

#include "Object3DTestSupport.h"
#include "content/TestContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Render/QX_CCamera.h"
#include "platform/Math.h"
#include "support/SourcePaths.h"

namespace object3d_test {

struct FixtureBackground {
    content_tools::BackgroundPack pack;
    std::unique_ptr<OpenPackage> models, images;

    FixtureBackground()
    {
        std::string error;
        EXPECT_TRUE(content_tools::BuildBackgroundPack(test_support::SourceDir() + "/content/test/src/bg/bgtest.json",
                                                       &pack, &error))
            << error;
        models = std::make_unique<OpenPackage>(pack.modelPack);
        images = std::make_unique<OpenPackage>(pack.imagePack);
    }
};

// What the description sets.
constexpr uint32_t kFixtureColour = 0xFF40C080u;
constexpr int32_t kFixtureLoop = 40;
constexpr float kFixtureHalfSize = 32.0f;

// The target pixel of a world point through a camera's view and projection, on a target of
// w x h pixels.
inline void ProjectToTarget(const QX_CCamera& camera, const float p[3], float w, float h, float* x, float* y)
{
    float v[4], c[4];
    for (int j = 0; j < 4; ++j)
        v[j] = p[0] * camera.view[j] + p[1] * camera.view[4 + j] + p[2] * camera.view[8 + j] + camera.view[12 + j];
    for (int j = 0; j < 4; ++j)
        c[j] = v[0] * camera.projection[j] + v[1] * camera.projection[4 + j] + v[2] * camera.projection[8 + j] +
               v[3] * camera.projection[12 + j];
    *x = (c[0] / c[3] * 0.5f + 0.5f) * w;
    *y = (0.5f - c[1] / c[3] * 0.5f) * h;
}

// Which pixels of a w x h target a convex quad (corners in order, target pixels) covers: 1
// inside, 0 outside, 2 within 1.5 pixels of an edge (either way).
inline std::vector<uint8_t> QuadCoverage(const float sx[4], const float sy[4], uint32_t w, uint32_t h)
{
    std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            bool pos = true, neg = true, near = false;
            for (int e = 0; e < 4; ++e) {
                const int a = e, b = (e + 1) % 4;
                const float ex = sx[b] - sx[a], ey = sy[b] - sy[a];
                const float d = (ex * (py - sy[a]) - ey * (px - sx[a])) / std::sqrt(ex * ex + ey * ey);
                pos = pos && d >= 0;
                neg = neg && d <= 0;
                near = near || std::fabs(d) < 1.5f;
            }
            out[size_t(y) * size_t(w) + x] = near ? 2 : ((pos || neg) ? 1 : 0);
        }
    return out;
}

// Which pixels show the floor (|x|, |z| within the half size on y = 0): 1 inside, 0
// outside, 2 near an edge. Each pixel corner's ray runs from the near to the far plane
// through the inverse view-projection; a pixel whose corners disagree, and its
// neighbours, may go either way.
inline std::vector<uint8_t> ExpectedFloor(const QX_CCamera& camera, uint32_t w, uint32_t h, float half)
{
    plat::math::Matrix vp, inverse;
    std::copy(camera.viewProjection, camera.viewProjection + 16, vp.data());
    EXPECT_TRUE(plat::math::Inverse(vp, inverse));
    const auto unproject = [&](double nx, double ny, double nz, double out[3]) {
        double r[4];
        for (int c = 0; c < 4; ++c)
            r[c] = nx * inverse.m[0][c] + ny * inverse.m[1][c] + nz * inverse.m[2][c] + inverse.m[3][c];
        for (int c = 0; c < 3; ++c)
            out[c] = r[c] / r[3];
    };
    std::vector<uint8_t> corner(size_t(w + 1) * (h + 1), 0);
    for (uint32_t y = 0; y <= h; ++y)
        for (uint32_t x = 0; x <= w; ++x) {
            const double nx = double(x) / w * 2.0 - 1.0, ny = 1.0 - double(y) / h * 2.0;
            double p0[3], p1[3];
            unproject(nx, ny, 0.0, p0);
            unproject(nx, ny, 1.0, p1);
            bool inside = false;
            if ((p0[1] >= 0.0) != (p1[1] >= 0.0)) {
                const double t = p0[1] / (p0[1] - p1[1]);
                const double hx = p0[0] + (p1[0] - p0[0]) * t, hz = p0[2] + (p1[2] - p0[2]) * t;
                inside = std::fabs(hx) <= half && std::fabs(hz) <= half;
            }
            corner[size_t(y) * (w + 1) + x] = inside ? 1 : 0;
        }
    std::vector<uint8_t> out(size_t(w) * h, 0);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t a = corner[size_t(y) * (w + 1) + x], b = corner[size_t(y) * (w + 1) + x + 1];
            const uint8_t c = corner[size_t(y + 1) * (w + 1) + x], d = corner[size_t(y + 1) * (w + 1) + x + 1];
            out[size_t(y) * w + x] = (a == b && b == c && c == d) ? a : 2;
        }
    std::vector<uint8_t> widened = out;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            if (out[size_t(y) * w + x] == 2)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int64_t nx = int64_t(x) + dx, ny = int64_t(y) + dy;
                        if (nx >= 0 && ny >= 0 && nx < int64_t(w) && ny < int64_t(h))
                            widened[size_t(ny) * w + size_t(nx)] = 2;
                    }
    return widened;
}

} // namespace object3d_test
