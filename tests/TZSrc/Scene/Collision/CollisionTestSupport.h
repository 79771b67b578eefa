#pragma once
// Collision meshes for the tests, written by the format writer and read back.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "formats3d/CollisionMeshWriter.h"

namespace collision_test {

using formats3d_tools::CollisionMeshSource;

// A level square floor of attribute `attribute` at height y over [x0, x1] x [z0, z1]
// (mesh space), two triangles wound to face up.
inline void AddFloor(CollisionMeshSource& s, float x0, float x1, float z0, float z1, float y, uint8_t attribute = 0)
{
    const int32_t base = int32_t(s.vertices.size());
    s.vertices.push_back({x0, y, z0});
    s.vertices.push_back({x0, y, z1});
    s.vertices.push_back({x1, y, z1});
    s.vertices.push_back({x1, y, z0});
    s.triangles.push_back({base, base + 1, base + 2});
    s.triangles.push_back({base, base + 2, base + 3});
    s.attributes.push_back(attribute);
    s.attributes.push_back(attribute);
}

// A wall in the mesh plane x = `x` over mesh z [z0, z1] and y [y0, y1], facing -X (a move
// towards +X meets it), split along the diagonal from (y0, z0) to (y1, z1).
inline void AddWall(CollisionMeshSource& s, float x, float z0, float z1, float y0, float y1, uint8_t attribute)
{
    const int32_t base = int32_t(s.vertices.size());
    s.vertices.push_back({x, y0, z0});
    s.vertices.push_back({x, y0, z1});
    s.vertices.push_back({x, y1, z1});
    s.vertices.push_back({x, y1, z0});
    s.triangles.push_back({base, base + 1, base + 2});
    s.triangles.push_back({base, base + 2, base + 3});
    s.attributes.push_back(attribute);
    s.attributes.push_back(attribute);
}

inline CollisionMesh Build(const std::vector<uint8_t>& bytes)
{
    CollisionMesh mesh;
    std::string why;
    EXPECT_TRUE(BuildCollisionMesh(bytes.data(), bytes.size(), &mesh, &why)) << why;
    return mesh;
}

inline CollisionMesh Build(const CollisionMeshSource& source)
{
    return Build(formats3d_tools::WriteCollisionMesh(source));
}

} // namespace collision_test
