#pragma once
// The stage collision mesh: triangles with a surface attribute each, and a uniform grid of
// square cells 16 units wide over X/Z (from bounds min x and min z) listing the triangles
// of each cell. Mesh space has z reversed relative to the world.
//
// File (little-endian int32; "fixed" = signed, units of 1/4096): vertex count V, normal
// count N, triangle count T, bounds min x y z and max x y z (fixed), grid width W and height
// H; V vertices and N normals (3 fixed each); T triangles (3 vertex indices); T attribute
// bytes padded with zeros to a multiple of 4; W x H cell counts; then the cell triangle
// indices, as many as the counts add up to.
//
// Files come from outside the program: every count, grid size and vertex index is checked
// against the data before anything is kept. Cell entries naming no triangle are kept; the
// searches skip them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

struct CollisionMesh {
    static constexpr float kCellSize = 16.0f;

    int32_t vertexCount = 0;
    int32_t triangleCount = 0;
    int32_t normalCount = 0;
    plat::math::Vec3 boundsMin, boundsMax;
    int32_t gridWidth = 0, gridHeight = 0;
    std::vector<plat::math::Vec3> vertices;
    std::vector<int32_t> triangles; // 3 vertex indices per triangle
    std::vector<plat::math::Vec3> normals;
    std::vector<uint8_t> attributes;
    std::vector<int32_t> cellCounts; // sized with both grid sizes rounded up to multiples of 4
    std::vector<int32_t> cellStarts;
    std::vector<int32_t> cellTriangles;
    std::vector<int32_t> candidates; // index-total entries
    std::vector<int32_t> visited;    // one mark per triangle
    int32_t candidateCount = 0;
    const void* source = nullptr;
    int32_t indexTotal = 0;

    bool HasGrid() const { return gridWidth > 0 && gridHeight > 0 && !cellCounts.empty(); }
    const plat::math::Vec3& Vertex(int32_t triangle, int corner) const
    {
        return vertices[size_t(triangles[size_t(triangle) * 3 + size_t(corner)])];
    }
    // The cell index of a mesh-space point, clamped into the grid.
    int32_t CellOf(float x, float z) const;
    void Clear() { *this = CollisionMesh(); }
};

// Builds the mesh from a file. False, with the mesh left empty and the reason in `error`,
// when the file does not hold together.
bool BuildCollisionMesh(const void* data, size_t size, CollisionMesh* mesh, std::string* error);
