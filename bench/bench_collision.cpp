// One frame of stage collision work: 32 segment tests against a 64 x 64-cell mesh of 16,000
// triangles (a rolling floor 1024 units square), and 64 sphere and box pair tests with
// push-outs.
//
// Target: under 0.1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "CollisionBenchMesh.h"

namespace {

void BM_CollisionFrame(benchmark::State& state)
{
    std::vector<uint8_t> file;
    CollisionMesh mesh;
    if (!BuildRollingFloor(file, mesh)) {
        state.SkipWithError("the mesh did not build as planned");
        return;
    }
    // Characters falling onto and walking over the floor (world z is mesh z negated).
    std::vector<plat::math::Vec3> from, to;
    for (int i = 0; i < 32; ++i) {
        const float x = 20.0f + 31.0f * float(i), z = 15.0f + 29.0f * float(i);
        from.push_back({x, 4.0f, z});
        to.push_back({x + (i % 2 ? 3.0f : 0.0f), -4.0f, z + (i % 3 ? 2.0f : 0.0f)});
    }
    std::vector<plat::math::Vec3> centres;
    for (int i = 0; i < 64; ++i)
        centres.push_back({float(i % 8) * 1.5f, 0.5f * float(i % 3), float(i / 8) * 1.5f});
    for (auto _ : state) {
        int32_t hits = 0;
        for (size_t i = 0; i < from.size(); ++i) {
            plat::math::Vec3 out;
            uint32_t flags = 0;
            hits += TestSegment(from[i], to[i], mesh, &out, &flags, 0);
        }
        for (size_t i = 0; i < 32; ++i) {
            plat::math::Vec3 pushA, pushB;
            const plat::math::Vec3& a = centres[i];
            const plat::math::Vec3& b = centres[i + 32];
            hits += SpheresOverlap(a, 1.0f, {a.x + 1.2f, a.y, a.z + 0.3f}, 0.8f, &pushA, &pushB);
            hits += BoxesOverlapPush({0.1f, 0, 0.05f}, a, {1, 2, 1}, {a.x + 0.9f, a.y, a.z}, {1, 2, 1}, &pushA, &pushB);
            hits += SpheresOverlap(b, 0.5f, {b.x, b.y + 0.7f, b.z}, 0.5f, &pushA, &pushB);
            hits += OrientedBoxesOverlap({b, {1, 1, 1}, {0, 0.4f, 0}}, {{b.x + 1.1f, b.y, b.z}, {1, 1, 1}, {0.2f, 0, 0}});
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CollisionFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
