// libFuzzer target: stage collision mesh files, built and then walked by segment tests
// over the grid (start and end cells inside and outside the bounds).
#include "FuzzSupport3D.h"

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz3d::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    const auto bytes = fuzz3d::Copy(data, size);
    CollisionMesh mesh;
    if (!BuildCollisionMesh(bytes.get(), size, &mesh, nullptr))
        return 0;
    const plat::math::Vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
    const plat::math::Vec3 points[] = {lo, hi, {(lo.x + hi.x) / 2, hi.y + 1, -(lo.z + hi.z) / 2},
                                       {(lo.x + hi.x) / 2, lo.y - 1, -(lo.z + hi.z) / 2}, {-1e9f, 0, 1e9f}};
    for (const auto& a : points)
        for (const auto& b : points) {
            plat::math::Vec3 out;
            uint32_t flags = 0;
            TestSegment(a, b, mesh, &out, &flags, int32_t(flags & 1));
        }
    return 0;
}
