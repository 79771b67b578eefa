#pragma once
// The stage mesh of the collision benchmarks: a rolling floor 1024 units square, 80 x 100
// quads of two triangles (16,000 triangles, a 64 x 64-cell grid), every third quad's first
// triangle a basic wall.
#include <cmath>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "formats3d/CollisionMeshWriter.h"

// 80 x 100 quads, two triangles each, over [0, 1024] x [-1024, 0] in mesh space.
inline std::vector<uint8_t> RollingFloorMesh()
{
    formats3d_tools::CollisionMeshSource s;
    constexpr int kAcross = 80, kDeep = 100;
    for (int z = 0; z <= kDeep; ++z)
        for (int x = 0; x <= kAcross; ++x) {
            const float fx = 1024.0f * float(x) / kAcross, fz = -1024.0f + 1024.0f * float(z) / kDeep;
            s.vertices.push_back({fx, 2.0f * std::sin(fx * 0.05f) * std::cos(fz * 0.07f), fz});
        }
    for (int z = 0; z < kDeep; ++z)
        for (int x = 0; x < kAcross; ++x) {
            const int32_t a = z * (kAcross + 1) + x, b = a + kAcross + 1;
            s.triangles.push_back({a, b, b + 1});
            s.triangles.push_back({a, b + 1, a + 1});
            s.attributes.push_back(uint8_t((x + z) % 3 == 0 ? 1 : 0));
            s.attributes.push_back(0);
        }
    return formats3d_tools::WriteCollisionMesh(s);
}


// Writes the rolling floor into `file` and builds `mesh` from it (the mesh keeps pointing at
// the file); false when it does not come out as planned.
inline bool BuildRollingFloor(std::vector<uint8_t>& file, CollisionMesh& mesh)
{
    file = RollingFloorMesh();
    return BuildCollisionMesh(file.data(), file.size(), &mesh, nullptr) && mesh.triangleCount == 16000 &&
           mesh.gridWidth == 64 && mesh.gridHeight == 64;
}
