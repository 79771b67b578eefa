/*
 * Turns a triangle list into a stage collision mesh file in two steps: the layout derives bounds,
 * normals and an X/Z grid of triangle lists, and the writer serialises those fields as they stand.
 * Counts, grid and lists agree because the layout step makes them so; a caller who fills the
 * fields by hand takes over that duty.
 */
#include "formats3d/CollisionMeshWriter.h"

#include <algorithm>
#include <cmath>

#include "formats2d/ByteWriter.h"

namespace formats3d_tools {

namespace {

constexpr float kCell = 16.0f;

// Rounds to the nearest 1/4096: 1.5 becomes 6144 and -1 becomes 0xFFFFF000, two's complement.
void Fixed(formats2d_tools::ByteWriter& out, const std::array<float, 3>& v)
{
    for (float c : v)
        out.U32(uint32_t(int32_t(std::lround(double(c) * 4096.0))));
}

// A triangle without area has a cross product of length 0 and is returned undivided, which avoids
// dividing by zero.
std::array<float, 3> Normal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                            const std::array<float, 3>& c)
{
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    std::array<float, 3> n = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0.0f)
        for (float& x : n)
            x /= length;
    return n;
}

// The clamp matters at the far edge: with 32 units in 2 cells, a vertex on the maximum gives 2 and
// must land in cell 1.
int32_t CellCoordinate(float value, float origin, int32_t cells)
{
    return std::clamp(int32_t((value - origin) / kCell), 0, std::max(cells - 1, 0));
}

} // namespace

// Triangle indices must lie inside source.vertices. Without vertices the result has no normals and
// a 0 x 0 grid.
CollisionMeshFile LayOutCollisionMesh(const CollisionMeshSource& source)
{
    CollisionMeshFile file;
    file.vertices = source.vertices;
    file.triangles = source.triangles;
    file.attributes = source.attributes;
    file.attributes.resize(source.triangles.size(), 0);
    if (source.vertices.empty())
        return file;
    file.boundsMin = file.boundsMax = source.vertices.front();
    for (const auto& v : source.vertices)
        for (int i = 0; i < 3; ++i) {
            file.boundsMin[size_t(i)] = std::min(file.boundsMin[size_t(i)], v[size_t(i)]);
            file.boundsMax[size_t(i)] = std::max(file.boundsMax[size_t(i)], v[size_t(i)]);
        }
    // 40 units make 2.5 cells, rounded up to 3; a mesh with no extent in x still gets one.
    file.gridWidth = std::max(1, int32_t(std::ceil((file.boundsMax[0] - file.boundsMin[0]) / kCell)));
    file.gridHeight = std::max(1, int32_t(std::ceil((file.boundsMax[2] - file.boundsMin[2]) / kCell)));
    std::vector<std::vector<int32_t>> cells(size_t(file.gridWidth) * size_t(file.gridHeight));
    for (size_t t = 0; t < source.triangles.size(); ++t) {
        const auto& tri = source.triangles[t];
        const auto& a = source.vertices[size_t(tri[0])];
        const auto& b = source.vertices[size_t(tri[1])];
        const auto& c = source.vertices[size_t(tri[2])];
        file.normals.push_back(Normal(a, b, c));
        // The cells come from the triangle's X/Z bounding rectangle, so a diagonal triangle is
        // also listed in cells it does not cross.
        const int32_t x0 = CellCoordinate(std::min({a[0], b[0], c[0]}), file.boundsMin[0], file.gridWidth);
        const int32_t x1 = CellCoordinate(std::max({a[0], b[0], c[0]}), file.boundsMin[0], file.gridWidth);
        const int32_t z0 = CellCoordinate(std::min({a[2], b[2], c[2]}), file.boundsMin[2], file.gridHeight);
        const int32_t z1 = CellCoordinate(std::max({a[2], b[2], c[2]}), file.boundsMin[2], file.gridHeight);
        for (int32_t z = z0; z <= z1; ++z)
            for (int32_t x = x0; x <= x1; ++x)
                cells[size_t(z) * size_t(file.gridWidth) + size_t(x)].push_back(int32_t(t));
    }
    // The lists are joined row by row (z, then x), so a cell's list starts at the sum of the
    // counts before it.
    for (const auto& cell : cells) {
        file.cellCounts.push_back(int32_t(cell.size()));
        file.cellTriangles.insert(file.cellTriangles.end(), cell.begin(), cell.end());
    }
    return file;
}

std::vector<uint8_t> WriteCollisionMeshFile(const CollisionMeshFile& file)
{
    formats2d_tools::ByteWriter out;
    out.U32(uint32_t(file.vertices.size()));
    out.U32(uint32_t(file.normals.size()));
    out.U32(uint32_t(file.triangles.size()));
    Fixed(out, file.boundsMin);
    Fixed(out, file.boundsMax);
    out.U32(uint32_t(file.gridWidth));
    out.U32(uint32_t(file.gridHeight));
    for (const auto& v : file.vertices)
        Fixed(out, v);
    for (const auto& n : file.normals)
        Fixed(out, n);
    for (const auto& t : file.triangles)
        for (int32_t index : t)
            out.U32(uint32_t(index));
    out.Bytes(file.attributes.data(), file.attributes.size());
    // Pads the attributes to a multiple of 4: 6 bytes get 2 zeros, and the outer remainder turns 4
    // into 0 for 8.
    out.Zeros((4 - file.attributes.size() % 4) % 4);
    for (int32_t count : file.cellCounts)
        out.U32(uint32_t(count));
    for (int32_t index : file.cellTriangles)
        out.U32(uint32_t(index));
    return out.bytes;
}

std::vector<uint8_t> WriteCollisionMesh(const CollisionMeshSource& source)
{
    return WriteCollisionMeshFile(LayOutCollisionMesh(source));
}

} // namespace formats3d_tools
