#pragma once
// Writes stage collision mesh files: vertices, triangles and one attribute byte each, with
// the normals and the 16-unit X/Z cell grid derived here. Coordinates are mesh space (z
// reversed against the world) and stored as fixed point in 1/4096.
#include <array>
#include <cstdint>
#include <vector>

namespace formats3d_tools {

struct CollisionMeshSource {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int32_t, 3>> triangles;
    std::vector<uint8_t> attributes; // one per triangle (missing ones are 0)
};

// Normals are (v1 - v0) x (v2 - v0) normalised, so a floor whose corners run clockwise seen
// from above faces up. The grid spans the vertices' bounds (at least one cell when there is
// a vertex); each triangle is listed in every cell its X/Z extent touches.
std::vector<uint8_t> WriteCollisionMesh(const CollisionMeshSource& source);

// The same file with every field given: the caller's grid and cell lists, for files that
// the derived grid cannot express (empty cells, foreign indices, truncations).
struct CollisionMeshFile {
    std::array<float, 3> boundsMin{}, boundsMax{};
    int32_t gridWidth = 0, gridHeight = 0;
    std::vector<std::array<float, 3>> vertices, normals;
    std::vector<std::array<int32_t, 3>> triangles;
    std::vector<uint8_t> attributes;
    std::vector<int32_t> cellCounts;
    std::vector<int32_t> cellTriangles;
};
std::vector<uint8_t> WriteCollisionMeshFile(const CollisionMeshFile& file);
// The derived layout of a source, before writing.
CollisionMeshFile LayOutCollisionMesh(const CollisionMeshSource& source);

} // namespace formats3d_tools
